#include "app/ZgnRecovery.h"

#include "app/AutoBackupKinds.h"
#include "app/HotJournalAtStart.h"
#include "core/AppFolders.h"
#include "core/HomeKeepFolder.h"
#include "core/OwnFolder.h"
#include "core/Version.h"
#include "dblib/basDBSchema.h"
#include "platform/ado/JournalJudge.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/Drives.h"
#include "platform/shell/FileReplace.h"

#include <cerrno>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString Module = QStringLiteral("cAPP");
const QString ZgnDBName = QStringLiteral("Kalmo7.qmd");

[[noreturn]] void fail(long number, const QString& description)
{
    throw KalmoError(number, description, Module);
}

// Why the entry name in the data folder stayed when it was to be removed, as the end of a sentence.
QString whyItStays(const QString& dataPath, const QString& name)
{
#ifdef Q_OS_UNIX
    const FolderEntries::Entry entry = EntryWay::OpenItself(
        QDir(dataPath).filePath(name), EntryWay::Rule::Shared, FolderEntries::Kind::File);
    if (entry.What() == FolderEntries::Found::Link)
        return QStringLiteral("weil dort eine Verknüpfung liegt. » Lassen Sie sie von Ihrem Administrator "
                              "entfernen.");
    if (entry.What() == FolderEntries::Found::Other)
        return QStringLiteral("weil dort keine Datei liegt. » Lassen Sie den Eintrag von Ihrem Administrator "
                              "entfernen.");
    if (entry && !entry.IsOwn())
        return QStringLiteral("weil sie dem Benutzerkonto „%1“ gehört. » Lassen Sie sie von der Person mit "
                              "diesem Benutzerkonto oder Ihrem Administrator entfernen.")
            .arg(Accounts::NameOf(entry.Stat().st_uid));
#else
    Q_UNUSED(dataPath);
    Q_UNUSED(name);
#endif
    return QStringLiteral("weil Ihnen das Recht dazu fehlt. » Lassen Sie sie von Ihrem Administrator "
                          "entfernen.");
}

// A journal left beside the database would be applied to the next database of its name; only her
// own journal is removed, never what another account put under its name.
void removeJournalOf(const QString& dataPath)
{
    const QString journal = ZgnDBName + QStringLiteral("-journal");
#ifdef Q_OS_UNIX
    // Another account's journal that rolls nothing back (none, or a header the engine takes for none) is no
    // journal of the new database's: the engine writes its own into it and never applies it.
    if (const FolderEntries::Entry entry = EntryWay::OpenItself(
            QDir(dataPath).filePath(journal), EntryWay::Rule::Shared, FolderEntries::Kind::File);
        entry && !entry.IsOwn() && ado::JournalJudge::RollsNothingBack(entry))
        return;
#endif
    if (!EntryWay::RemoveOwn(QDir(dataPath).filePath(journal), EntryWay::Rule::Shared))
        fail(KalmoError::PermissionDenied,
             QStringLiteral("Die Datei „%1“ im Datenordner wurde nicht gelöscht, %2")
                 .arg(journal, whyItStays(dataPath, journal)));
}

// The time an automatic backup was made, as its name holds it; the file's time when the name holds
// none that can be read.
QDateTime autoBackupTime(const QFileInfo& file)
{
    const std::optional<AutoBackupKinds::Named> named = AutoBackupKinds::Read(file.fileName());
    return named && named->made.isValid() ? named->made : file.lastModified();
}

// The backup as a sentence names it: "die automatische Datensicherung vom 05.03.2014 um 07:45 Uhr".
QString backupText(const ZgnRecovery::Backup& b)
{
    const QString when =
        QStringLiteral("vom %1 um %2 Uhr")
            .arg(b.made.toString(QStringLiteral("dd.MM.yyyy")), b.made.toString(QStringLiteral("HH:mm")));
    return b.automatic
               ? QStringLiteral("die automatische Datensicherung ") + when
               : QStringLiteral("die Sicherungskopie „%1“ %2").arg(QFileInfo(b.path).fileName(), when);
}

#ifdef Q_OS_UNIX
// Why the folder, where it lies inside the data folder, takes nothing there as the system's error code
// (ENOTDIR for a link or something else in its place); 0 where it is a folder there, or lies elsewhere.
// Inside the data folder it is made and entered from the data folder's descriptor, no link followed
// (AutoBackupFolder): a link there, hers too, takes nothing.
int refusedInsideDataFolder(const QString& folder)
{
    const std::optional<QString> inside = DataFolder::Current().NamedRelativeOf(folder);
    if (!inside || inside->isEmpty())
        return 0;
    const FolderEntries::Entry opened = DataFolder::Current().OpenFolder(*inside);
    if (opened || opened.What() == FolderEntries::Found::Nothing)
        return 0;
    return opened.What() == FolderEntries::Found::Failed && opened.Error() != 0 ? opened.Error() : ENOTDIR;
}
#endif

} // namespace

ZgnRecovery::ZgnRecovery(const QString& dataPath, const QString& autoFolder, const QString& manualFolder,
                         CopyWriter writeCopy, Clock now)
    : m_dataPath(dataPath), m_autoFolder(autoFolder), m_manualFolder(manualFolder),
      m_writeCopy(std::move(writeCopy)), m_now(std::move(now))
{
}

QString ZgnRecovery::DbFile() const
{
    return m_dataPath + ZgnDBName;
}

ZgnRecovery::Finding ZgnRecovery::Look() const
{
    Finding found;
    found.health = ZgnDBCheck::Check(DbFile());
    switch (found.health) {
    case ZgnDBHealth::Sound:
        break;
    case ZgnDBHealth::Missing: {
        // A first start, or a data folder chosen anew, gets an empty database of its own; but where
        // backups lie in the data folder, the database has gone missing.
        const auto inData = [&](const QString& folder) {
            return !folder.trimmed().isEmpty() && AppFolders::IsInside(folder, m_dataPath) ? folder
                                                                                           : QString();
        };
        found.backup = NewestSoundBackup(inData(m_autoFolder), inData(m_manualFolder));
        break;
    }
    case ZgnDBHealth::Damaged:
    case ZgnDBHealth::Foreign:
        found.backup = NewestSoundBackup(m_autoFolder, m_manualFolder);
        break;
    }
    return found;
}

QString ZgnRecovery::MissingQuestion(const Backup& backup) const
{
    return QStringLiteral("Im Datenordner '%1' fehlt die Zeugnisdatenbank „%2“.\n\nSoll %3 wiederhergestellt "
                          "werden? Mit „Nein“ beginnen Sie mit einer leeren Zeugnisdatenbank, mit "
                          "„Abbrechen“ wird das Programm beendet.")
        .arg(m_dataPath, ZgnDBName, backupText(backup));
}

QString ZgnRecovery::NoDatabaseQuestion() const
{
    // A stick not plugged in is asked about only where a medium can be away: a group folder on the school
    // server or a folder of her home is no stick.
    return QStringLiteral(
               "Im Datenordner '%1' gibt es keine Zeugnisdatenbank.%2 Neue, leere Datenbank anlegen?")
        .arg(m_dataPath, shell::IsWhereMediaAreMounted(m_dataPath)
                             ? QStringLiteral(" Ist der USB-Stick eingesteckt?")
                             : QString());
}

QString ZgnRecovery::Problem(ZgnDBHealth health) const
{
    if (health == ZgnDBHealth::Foreign)
        return QStringLiteral("Die Datei „%1“ im Ordner '%2' ist keine Zeugnisdatenbank von %3 und kann "
                              "nicht geöffnet werden.")
            .arg(ZgnDBName, m_dataPath, Version::ProductName());
    return QStringLiteral("Die Zeugnisdatenbank „%1“ im Ordner '%2' ist beschädigt und kann nicht "
                          "geöffnet werden.")
        .arg(ZgnDBName, m_dataPath);
}

QString ZgnRecovery::Named(const Backup& backup)
{
    return backupText(backup);
}

QString ZgnRecovery::RestoreQuestion(const QString& problem, const Backup& backup)
{
    return problem +
           QStringLiteral("\n\nSoll %1 wiederhergestellt werden? Mit „Nein“ wird das Programm beendet, "
                          "und die Datei bleibt, wie sie ist.")
               .arg(backupText(backup));
}

QString ZgnRecovery::Restored(const Backup& backup)
{
    QString which = backupText(backup);
    which[0] = which.at(0).toUpper();
    return which + QStringLiteral(" wurde erfolgreich wiederhergestellt.");
}

void ZgnRecovery::StartEmpty() const
{
    // A journal without its database would be applied to the new one: hers goes first. Another account's that
    // rolls nothing back stays (the new database's engine writes its own journal into it), and only the file
    // itself goes then.
    removeJournalOf(m_dataPath);
    if (!EntryWay::RemoveOwn(QDir(m_dataPath).filePath(ZgnDBName), EntryWay::Rule::Shared))
        fail(KalmoError::PermissionDenied,
             QStringLiteral("Die Datei „%1“ im Datenordner wurde nicht gelöscht, %2")
                 .arg(ZgnDBName, whyItStays(m_dataPath, ZgnDBName)));
    basDBSchema::CreateZgnDB(DbFile());
}

QString ZgnRecovery::AutoBackupFolder() const
{
    if (m_autoFolder.trimmed().isEmpty())
        fail(KalmoError::PathNotFound,
             QStringLiteral("Es ist kein Ordner für Sicherungskopien eingestellt."));
    // A link in the folder's place inside the data folder is never entered, whoever made it, and one of
    // another account is no folder of hers elsewhere either, wherever it leads. The failure carries why
    // it is none (NoFolderError), for the teacher to be told what she can do.
    // One inside the data folder is made and judged from the data folder's descriptor: the folder at the
    // path may be another one by now (held for a restore), and a look by the path would judge that one.
    const bool made = FolderShare::MakePath(m_autoFolder, m_dataPath);
    const bool inside = DataFolder::Current().NamedRelativeOf(m_autoFolder).has_value();
    if (!made || (!inside && NoFolderError(m_autoFolder) != 0)) {
        const int why = NoFolderError(m_autoFolder);
        throw KalmoError(KalmoError::PathNotFound,
                         QStringLiteral("Der Ordner '%1' für Sicherungskopien konnte nicht angelegt werden.")
                             .arg(m_autoFolder),
                         Module, why != 0 ? why : ENOTDIR);
    }
    return AppFolders::WithTrailingSeparator(m_autoFolder);
}

ZgnRecovery::KeepPlace ZgnRecovery::WhereKept() const
{
    KeepPlace place;
    if (m_autoFolder.trimmed().isEmpty()) {
        place.autoRefused = ENOENT;
    } else {
        // A folder that is there takes a file where she may write in it (not one set to 500, nor the
        // administrator's, nor one on a medium that takes no writes, nor a link inside the data folder); a
        // missing one where she may make it, but not where her link leads nowhere now (its medium gone).
        place.autoRefused = NoFolderError(m_autoFolder);
        if (place.autoRefused == ENOENT && !IsLinkWithoutTarget(m_autoFolder))
            place.autoRefused = 0;
#ifdef Q_OS_UNIX
        else if (place.autoRefused == 0) {
            place.autoRefused = refusedInsideDataFolder(m_autoFolder);
            if (place.autoRefused == 0 &&
                ::faccessat(AT_FDCWD, QFile::encodeName(QDir::cleanPath(m_autoFolder)).constData(),
                            W_OK | X_OK, AT_EACCESS) != 0)
                place.autoRefused = errno;
        }
#endif
    }
    place.inHome = place.autoRefused != 0;
    place.folder = place.inHome ? HomeKeepFolder::Path() : AppFolders::WithTrailingSeparator(m_autoFolder);
    return place;
}

QString ZgnRecovery::PlantedEntry() const
{
    try {
        const AsIs opened = OpenAsIs();
        const FolderEntries::Entry& journal = opened.journal;
        // Another account's journal, shared with her, is no link, but only its owner removes it: a
        // journal left beside the restored database would be applied to it, so nothing starts.
        if (journal && !journal.IsOwn())
            return QStringLiteral("Die Datei „%1-journal“ im Datenordner gehört dem Benutzerkonto „%2“ und "
                                  "wird vom Programm nicht gelöscht; die Sicherungskopie wird daher nicht "
                                  "wiederhergestellt.")
                .arg(ZgnDBName, Accounts::NameOf(journal.Stat().st_uid));
    } catch (const KalmoError& e) {
        return e.Description();
    }
    return {};
}

ZgnRecovery::AsIs ZgnRecovery::OpenAsIs() const
{
    // Opened without following a link and judged on the descriptor: what another account put under
    // either name (a link to a private file of the teacher's, a FIFO, a file of its own) is said as it
    // is, in one sentence with its owner, before anything is copied into the group's backup folder.
    const QString db = DbFile();
    return {shell::OpenCopySource(db, EntryWay::Rule::Shared, true),
            shell::OpenCopySource(db + QStringLiteral("-journal"), EntryWay::Rule::Shared, true)};
}

void ZgnRecovery::PutBackupInPlace(const QString& backupFile) const
{
    PutBackupInPlace(backupFile, InRun());
}

void ZgnRecovery::PutBackupInPlace(const QString& backupFile, const InRun& run) const
{
    const QString db = DbFile();
    const auto kept = [&](const QString& folder, const QString& file) {
        if (run.keptIn)
            *run.keptIn = folder;
        if (run.keptAs)
            *run.keptAs = file;
    };
    // Where what lies there is kept, made only once something is to be kept there.
    QString keepFolder;
    const auto keepIn = [&]() -> QString {
        if (!keepFolder.isEmpty())
            return keepFolder;
        const KeepPlace place = run.keepAt ? *run.keepAt : WhereKept();
        if (!place.inHome)
            return keepFolder = AutoBackupFolder();
        QString refusal;
        keepFolder = HomeKeepFolder::Provide(&refusal);
        if (keepFolder.isEmpty())
            fail(KalmoError::PathNotFound, refusal);
        return keepFolder;
    };
    {
        // Open only while what is there is kept aside: the backup takes the database's place once
        // no handle of the program is open on the file it replaces. Her own file judged changed where it
        // lies is kept through the descriptors opened at its judgement: whatever was put under its name
        // since is not taken for it.
        const AsIs opened = run.asIs ? std::move(*run.asIs) : OpenAsIs();
        const FolderEntries::Entry& file = opened.file;
        const FolderEntries::Entry& journal = opened.journal;
        // Her open database is sound and hers: kept as a backup, read through her connection. The file
        // is never opened anew for a look of its own, which would roll back a journal beside it.
        // Where no state of hers is known (her database found damaged at the start), what is there is
        // judged on a copy of the files opened, read once: whatever is put under the name meanwhile is
        // neither judged nor kept in their place.
        QString work;
        const auto removeWork = qScopeGuard([&] { OwnFolder::RemoveRunFolder(work); });
        QString looked;
        ZgnDBHealth found = ZgnDBHealth::Missing;
        if (!file) {
            found = ZgnDBHealth::Missing;
        } else if (run.asIs) {
            found = ZgnDBHealth::Damaged;
        } else if (run.keep) {
            found = ZgnDBHealth::Sound;
        } else if (run.putsBackHerKeptData) {
            // Whatever lies at her name at her „Ja“ (another's database, one of another program, one cut
            // short) is kept byte for byte as what her data replaced, never judged into a damaged one.
            found = ZgnDBHealth::Sound;
        } else {
            QString refusal;
            work = OwnFolder::MakeWorkFolder(&refusal);
            if (work.isEmpty())
                fail(KalmoError::PathNotFound, refusal);
            looked = work + ZgnDBName;
            if (journal)
                shell::ReplaceFileByCopy(journal, looked + QStringLiteral("-journal"));
            shell::ReplaceFileByCopy(file, looked);
            found = ZgnDBCheck::Check(looked);
        }
        switch (found) {
        case ZgnDBHealth::Missing:
            // Nothing to keep, so no folder to keep it in.
            break;
        case ZgnDBHealth::Sound: {
            // A restore's copy of the database it replaces is an automatic backup, the newest, rotated as
            // any in the automatic-backup folder (in her home's, where that takes nothing, none rotates it).
            // What lay at her name at her „Ja“ may be another's database and its only copy: under a
            // name of its own, which no rotation removes and no start offers as hers, kept byte for byte
            // as it lay, read from the files opened above. Neither takes the place of what was kept the
            // same second.
            const AutoBackupKinds::Kind kind =
                run.putsBackHerKeptData ? AutoBackupKinds::Kind::Replaced : AutoBackupKinds::Kind::AutoBackup;
            const QString aside = keepIn() + FreeName(keepIn(), m_now(), [kind](const QDateTime& at) {
                                      return AutoBackupKinds::FileName(kind, at);
                                  });
            if (run.keep) {
                run.keep(aside);
            } else if (run.putsBackHerKeptData) {
                // The journal first: the file is never there without the journal that lay beside it.
                if (journal)
                    shell::ReplaceFileByCopy(journal, aside + QStringLiteral("-journal"));
                shell::ReplaceFileByCopy(file, aside);
            } else {
                m_writeCopy(looked, aside);
            }
            kept(keepIn(), aside);
            break;
        }
        case ZgnDBHealth::Damaged:
        case ZgnDBHealth::Foreign: {
            if (run.damagedKept)
                break;
            // Kept as it is for the service, under a name that no rotation deletes and no restore
            // offers; the copies read the files opened above, never their names again. The same bytes
            // kept by the start that found the file damaged are kept once.
            std::vector<HotJournalAtStart::Companion> beside;
            if (journal)
                beside.push_back({QStringLiteral("-journal"), FolderEntries::SameFile(journal.Fd())});
            kept(keepIn(), HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind::Damaged, keepIn(), m_now(),
                                                       file, beside));
            break;
        }
        }
    }
    if (run.writeInto) {
        run.writeInto(run.readFrom.isEmpty() ? backupFile : run.readFrom);
        return;
    }
    // A journal left beside the old file would be applied to the restored one.
    removeJournalOf(m_dataPath);
    shell::RemoveLeftoverTemps(m_dataPath, ZgnDBName, shell::LeftoverScope::LockedFolder);
    m_writeCopy(run.readFrom.isEmpty() ? backupFile : run.readFrom, db);
}

QString ZgnRecovery::Refusal(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    switch (ZgnDBCheck::Check(file)) {
    case ZgnDBHealth::Sound:
        return {};
    case ZgnDBHealth::Missing:
        return QStringLiteral("Die Sicherungskopie „%1“ wurde nicht gefunden.").arg(name);
    case ZgnDBHealth::Damaged:
        return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Sicherungskopie einer "
                              "Kalmora-Datenbank und wird nicht wiederhergestellt.")
            .arg(name);
    case ZgnDBHealth::Foreign:
        break;
    }
    return QStringLiteral("Die Datei „%1“ ist keine Sicherungskopie einer Kalmora-Datenbank und wird nicht "
                          "wiederhergestellt.")
        .arg(name);
}

std::optional<ZgnRecovery::Backup> ZgnRecovery::NewestSoundBackup(const QString& autoFolder,
                                                                  const QString& manualFolder)
{
    QList<Backup> found;
    // Other accounts may write the backup folders: a link there is no backup of this folder's, and
    // one in the place of a backup folder inside the data folder leads to nothing listed.
    if (!autoFolder.trimmed().isEmpty())
        for (const QString& name : EntryWay::FilesIn(autoFolder, EntryWay::Rule::OwnWay))
            if (AutoBackupKinds::IsOfferedAtStart(name)) {
                const QFileInfo f(QDir(autoFolder).filePath(name));
                found.append({f.absoluteFilePath(), autoBackupTime(f), true});
            }
    if (!manualFolder.trimmed().isEmpty())
        for (const QString& name : EntryWay::FilesIn(manualFolder, EntryWay::Rule::OwnWay))
            if (name.endsWith(QStringLiteral(".qmd.bak"), Qt::CaseInsensitive)) {
                const QFileInfo f(QDir(manualFolder).filePath(name));
                found.append({f.absoluteFilePath(), f.lastModified(), false});
            }
    std::stable_sort(found.begin(), found.end(),
                     [](const Backup& a, const Backup& b) { return a.made > b.made; });
    // One that cannot be read is passed over.
    for (const Backup& b : found) {
        try {
            if (ZgnDBCheck::Check(b.path) == ZgnDBHealth::Sound)
                return b;
        } catch (const KalmoError&) {
        }
    }
    return std::nullopt;
}

QString ZgnRecovery::StampedFileName(const QDateTime& at, const QString& ending)
{
    return AutoBackupKinds::Stamped(at, ending);
}

QString ZgnRecovery::AutoBackupFileName(const QDateTime& at)
{
    return AutoBackupKinds::FileName(AutoBackupKinds::Kind::AutoBackup, at);
}

bool ZgnRecovery::IsAutoBackupName(const QString& name)
{
    const std::optional<AutoBackupKinds::Named> named = AutoBackupKinds::Read(name);
    return named && named->kind == AutoBackupKinds::Kind::AutoBackup;
}

QString ZgnRecovery::KeptAsideFileName(const QDateTime& at, bool damaged)
{
    return AutoBackupKinds::FileName(
        damaged ? AutoBackupKinds::Kind::KeptAsideDamaged : AutoBackupKinds::Kind::KeptAside, at);
}

bool ZgnRecovery::IsKeptAsideName(const QString& name)
{
    const std::optional<AutoBackupKinds::Named> named = AutoBackupKinds::Read(name);
    return named && named->kind == AutoBackupKinds::Kind::KeptAside;
}

QString ZgnRecovery::FreeName(const QString& folder, QDateTime at,
                              const std::function<QString(const QDateTime&)>& nameAt)
{
    // A file of that name is passed over; anything else there (another account's link) is the copy's to
    // refuse, in its own sentence. Looked at the way the copy is written: inside the data folder through
    // the folder held, which a folder put at its path since does not change.
    const auto aFileAt = [&folder](const QString& name) {
#ifdef Q_OS_UNIX
        const EntryWay::Reached there = EntryWay::To(folder + name, EntryWay::Rule::Shared);
        struct stat st {};
        return there.folder &&
               ::fstatat(there.folder.Fd(), QFile::encodeName(there.name).constData(), &st,
                         AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(st.st_mode);
#else
        const QFileInfo there(folder + name);
        return there.isFile() && !there.isSymLink();
#endif
    };
    while (aFileAt(nameAt(at)))
        at = at.addSecs(1);
    return nameAt(at);
}
