#pragma once

#include "dblib/ZgnDBCheck.h"
#include "platform/base/Clock.h"
#include "platform/base/FolderEntries.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// Puts a sound report-card database in place: at the start, when the database is found damaged,
// foreign or missing, and when the teacher restores a backup. It looks for the newest sound backup,
// sets the current file aside and writes the backup in its place. It asks nothing: the application
// object puts its questions to the teacher with the texts given here and runs the step she chose,
// so every path works the same with or without a dialog.
class ZgnRecovery {
public:
    // Writes a consistent copy of the database source in place of target; a failure raises and
    // leaves target as it was.
    using CopyWriter = std::function<void(const QString& source, const QString& target)>;
    // Writes a copy of her database, read through her open connection, in place of target.
    using KeepWriter = std::function<void(const QString& target)>;

    // A backup that may take the report-card database's place: its file and the time it was made.
    struct Backup {
        QString path;
        QDateTime made;
        bool automatic = false;
    };

    // What the start finds: the database's health and the newest sound backup that may take its
    // place. For a missing database only backups inside the data folder count: without them it is
    // the first start on this data folder.
    struct Finding {
        ZgnDBHealth health = ZgnDBHealth::Sound;
        std::optional<Backup> backup;
    };

    // dataPath ends in a separator; the backup folders may be empty (none set). now: the time the names
    // of what is kept aside are made from.
    ZgnRecovery(const QString& dataPath, const QString& autoFolder, const QString& manualFolder,
                CopyWriter writeCopy, Clock now = WallClock);

    // The report-card database of the data folder.
    QString DbFile() const;
    // Looks at the database (rolling back what a killed program left unfinished) and, when it is
    // not sound, for the backup to offer. Changes nothing else.
    Finding Look() const;

    // The question for a missing database with a backup ("Ja" restores, "Nein" starts empty,
    // "Abbrechen" ends).
    QString MissingQuestion(const Backup& backup) const;
    // The question for a missing database without a backup in a data folder the teacher chose ("Ja"
    // makes an empty one, "Nein" ends): an empty folder there is most often the mount point of a
    // stick that is not plugged in.
    QString NoDatabaseQuestion() const;
    // The sentence saying why a damaged or foreign database cannot be opened.
    QString Problem(ZgnDBHealth health) const;
    // The question offering the backup for that problem ("Ja"/"Nein", which ends the start: said no more).
    static QString RestoreQuestion(const QString& problem, const Backup& backup);
    // The backup as a sentence names it: "die automatische Datensicherung vom 05.03.2014 um 07:45 Uhr".
    static QString Named(const Backup& backup);
    // The sentence after the backup was put in place, naming it with its date and time.
    static QString Restored(const Backup& backup);

    // Makes an empty report-card database in place of the missing one.
    void StartEmpty() const;
    // Where a step keeps what lies at her database's name before it puts another file there: the
    // automatic-backup folder where it takes a file of hers (made when missing), else the folder of her
    // home that takes her data where that folder takes nothing (HomeKeepFolder), as the end's own keep
    // does. autoRefused: why the automatic-backup folder takes nothing, as the system's error code
    // (ENOTDIR for something else in its place); 0 where it is that folder.
    struct KeepPlace {
        QString folder;
        bool inHome = false;
        int autoRefused = 0;
    };
    // Looks only: nothing is made, and a copy kept there later is the step's to make.
    KeepPlace WhereKept() const;

    // Her own file, the one her connection opened, found changed where it lies (cut short, its pages or
    // its header broken), with the journal beside it: opened when it was judged hers (OpenAsIs) and kept
    // aside from these descriptors byte for byte, never opened by its name again.
    struct AsIs {
        FolderEntries::Entry file;
        FolderEntries::Entry journal;
    };
    // How a restore within the run puts the backup in place.
    struct InRun {
        // Her database kept aside as she works with it, read through her open connection (judged hers
        // before), never looked at again by its name.
        KeepWriter keep;
        // Her own file found changed where it lies: kept aside as it is, as a damaged one is, never read
        // through the engine; its descriptors are taken over, and closed before the backup takes the
        // file's place.
        AsIs* asIs = nullptr;
        // The backup as it was read once, a copy in her own folder of the file chosen: the database put in
        // place is written from it, and backupFile only names the file chosen.
        QString readFrom;
        // Gets the folder her data of before were kept in, as soon as they are.
        QString* keptIn = nullptr;
        // Gets the file they were kept as, at the same moment.
        QString* keptAs = nullptr;
        // Her data kept aside put back at her „Ja“: what lies at her name may be another's database and its
        // only copy, kept byte for byte as it lies (with a journal beside it), as what her data replaced.
        bool putsBackHerKeptData = false;
        // Where what lies at her name is kept, as her question named it; none: looked at here (WhereKept).
        const KeepPlace* keepAt = nullptr;
        // A damaged file at her name kept already, as the start keeps one before it asks: not kept again.
        bool damagedKept = false;
        // Where her folder keeps her from replacing the file (another account's in a class folder), the
        // backup (its copy read once) is written into the file itself through this writer, once her data
        // were kept aside: nothing is renamed, and the engine's own journal beside it stays the engine's.
        KeepWriter writeInto;
    };
    // The database and its journal as they lie in the data folder now, opened to be judged and kept
    // aside (AsIs); either not open where nothing is there. What another account put under either name
    // raises its one sentence.
    AsIs OpenAsIs() const;
    // Puts the report-card database backupFile in place of the current one. A database that is
    // there is kept first in the automatic-backup folder, or in the folder of her home where that one
    // takes nothing (WhereKept): a sound one as an automatic backup (in the automatic-backup folder the
    // newest, rotated as any); at her „Ja“ to her data kept aside, whatever lies there, as "_ersetzt.qmd.bak"
    // byte for byte, which no rotation removes; a damaged one as ".defekt" for the service, with its journal.
    // A missing one needs no such folder. A failure raises; the current database is then as it was. What
    // another account put in the place of the database or its journal is refused first (PlantedEntry), and
    // nothing is copied.
    void PutBackupInPlace(const QString& backupFile) const;
    void PutBackupInPlace(const QString& backupFile, const InRun& run) const;
    // The one sentence, naming the entry and its owner, with which a restore is refused because
    // another account put something in the place of the database or of its journal (a link, a FIFO, a
    // file not shared with this account, or a journal of its own that only it may remove); empty where
    // nothing is.
    QString PlantedEntry() const;

    // The sentence refusing a file as a backup to restore; empty for a sound backup.
    static QString Refusal(const QString& file);
    // The newest backup in the two folders (either may be empty) that passes the restore check: the
    // kinds of the automatic-backup folder that the start offers (AutoBackupKinds) by the time in their
    // names, the manual ones by the time of their files.
    static std::optional<Backup> NewestSoundBackup(const QString& autoFolder, const QString& manualFolder);

    // The automatic-backup folder, made when missing, ending in a separator; raises when none is set
    // or it cannot be made, or a link of another account lies in its place, with NoFolderError's code.
    QString AutoBackupFolder() const;

    // The file name of an automatic backup made at that moment: "Kalmo7_2014-09-25_14-03-07.qmd.bak".
    static QString AutoBackupFileName(const QDateTime& at);
    // "Kalmo7_<yyyy-MM-dd_HH-mm-ss>" followed by ending: the name of a file the program keeps in the
    // automatic-backup folder at that moment (the endings of its kinds: AutoBackupKinds).
    static QString StampedFileName(const QDateTime& at, const QString& ending);
    // Whether a file name is one of an automatic backup, the only kind the rotation removes.
    static bool IsAutoBackupName(const QString& name);
    // The name nameAt gives the first second from at on under which no file lies in folder yet: a copy
    // made never takes the place of a backup made the same second (nor of the backup being restored).
    static QString FreeName(const QString& folder, QDateTime at,
                            const std::function<QString(const QDateTime&)>& nameAt);
    // The file name under which her data that only the program still held are kept at that moment:
    // "Kalmo7_2014-09-25_14-03-07_gesichert.qmd.bak", or ".qmd.defekt" for a file found damaged. No
    // rotation removes it; the restore lists it beside the automatic backups.
    static QString KeptAsideFileName(const QDateTime& at, bool damaged = false);
    // Whether a file name is one of her data kept so (not a damaged one).
    static bool IsKeptAsideName(const QString& name);

private:
    QString m_dataPath;
    QString m_autoFolder;
    QString m_manualFolder;
    CopyWriter m_writeCopy;
    Clock m_now;
};
