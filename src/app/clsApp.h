#pragma once

#include "core/AppFolders.h"
#include "platform/ado/SqliteError.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class clsDBTextData;
class clsDBZgnData;
class clsSettings;
class clsZeugnisDBs;
class PrintEngine;
class ProgramInfo;
class ZgnRecovery;
namespace shell {
class Drives;
}
namespace ZgnReconnect {
enum class Outcome;
}

// The one application object of the run (mod_Main::gobjApp): it knows the program and data
// folders, owns the settings, the program-information component, the database library's entry
// object and the two database facades, and opens, compacts, backs up and restores the report-card
// database. Windows reach the data through ZgnData(), TxtData() and Settings(), and the drives they
// offer through Drives().
class clsApp {
public:
    // The drives are those the start was given (the machine's in the program); they outlive the
    // object.
    explicit clsApp(const shell::Drives& drives);
    // Releases the text facade, then the report-card facade, then the library's entry object.
    ~clsApp();
    clsApp(const clsApp&) = delete;
    clsApp& operator=(const clsApp&) = delete;

    // The program folder, ending in a separator.
    QString AppPath() const { return m_appPath; }
    // The data folder of this run, ending in a separator (known after Init).
    QString DataPath() const { return m_dataPath; }
    // The report-card facade; none while disconnected. Fetch it anew after a restore or compaction.
    clsDBZgnData* ZgnData() const { return m_zgnData.get(); }
    // The text facade, opening the current text-proposal database first when none is open.
    clsDBTextData* TxtData();
    clsSettings* Settings() const { return m_settings.get(); }
    ProgramInfo* ProgInfos() const { return m_progInfos.get(); }
    // The drives the windows of this run offer.
    const shell::Drives& Drives() const { return *m_drives; }
    // The library's entry object (after InitData).
    clsZeugnisDBs* ZeugnisDBs() const { return m_dbs.get(); }

    // Makes the settings and the program-information component and removes a left-over printer
    // set-up file of the data folder.
    void Init(const QString& vAppName, qint32 vAppCode, const QString& vLogoFileName, qint32 vSplashTime);
    // Opens the databases: removes what writes broken off part-way left behind, looks at the
    // report-card database (rolling back an unfinished transaction of a killed program; a damaged
    // or missing one is offered the newest sound backup), compacts and backs it up when the options
    // ask for it, connects it and prepares the text facade. A compaction or backup without room on
    // its disk is left out with one sentence saying so, and the start goes on. A failure, or a
    // damaged database the teacher does not restore, marks IsFailed.
    void InitData();
    // Connects the report-card database of the data folder through a new facade (IsFailed after a
    // failure). What another account put on the database's way (a link at its journal) keeps it
    // closed: that is said once, with what she can do, and every later step that needs the database
    // is refused with the same sentence until it is connected anew. After the first connection of the
    // run only her database is connected again (ZgnReconnect::Judge): a file in its place that is not
    // hers (an older copy, another database, a copy cut short, nothing at all) is said in one
    // sentence and left as it was; the connection stays as it was, and IsFailed.
    void ConnectZgnDB();
    void DisconnectZgnDB();
    // Compacts the report-card database. The file is replaced only by a complete compacted copy: a
    // compaction that fails leaves the file, and a connection to it, as they were. The copy is read
    // through her open connection and replaces only the file that connection is to, and the
    // connection is made anew on the compacted file. Without one (at the start, or after
    // DisconnectZgnDB) the file at the path is read, once judged hers. A file in its place that is
    // not hers is said in one sentence and stays byte for byte as it was; so is a folder out of reach.
    bool CompactZgnDB();
    // Compacts the text-proposal database vTextDBFile (name with extension) of the text folder.
    bool CompactTxtDB(const QString& vTextDBFile);
    // Writes a copy of the report-card database through SQLite to "Kalmo7.qmd.bak" in the folder
    // vPath, replacing an old one. False when that failed, with its cause in cause when given and, in
    // said, the failure's own sentence where it names what another account put on the way
    // (ado::PlantedSentence); the caller tells the user (nothing is reported here). The connection
    // in use stays as it is.
    bool BackupDB(const QString& vPath, FailureCause* cause = nullptr, QString* said = nullptr);
    bool IsFailed() const { return m_isFailed; }
    void SetNewTextDB(const QString& vstrTextDBName);
    QString GetTextBerBez(qint32 vudtTextBer) const;
    QString GetTextArtBez(qint32 vudtTextArt) const;
    // Sets up the printer of the print engine before printing: from this run's printer set-up file
    // when there is one (letting the user choose when it names no usable printer), else the default
    // printer. False when no printer could be set up.
    bool IsPrinterOk(PrintEngine& robjVPE);
    // The printer set-up file of this run ("printer.ini"): the printer chosen holds until the
    // program ends. It lies in a work folder of the run in the account's own folder (OwnFolder),
    // never in the data folder that colleagues may write; empty when that folder cannot be had (the
    // choice then holds for one print).
    QString PrinterSetupFile();
    // Puts the report-card database sDBFile in place of the current one, after a safety copy of the
    // current one in the automatic-backup folder. A file that is damaged or no report-card database
    // is refused with one message before anything is touched, and so is a file in the current one's
    // place that is not hers (ZgnReconnect::Judge). The connection is let go only once the backup is
    // in place: after a failure or a refusal (false) the program works on with the connection and the
    // database as they were. Where the database in place is then not the restored one, one sentence
    // says that the backup is in place, where her data before it are kept, and that the database
    // stays closed (false).
    bool RebuildZgnDB(const QString& sDBFile);

    // The file name of an automatic backup made at that moment: "Kalmo7_2014-09-25_14-03-07.qmd.bak".
    static QString AutoBackupFileName(const QDateTime& at);

    // The free bytes of the disk holding a folder.
    using FreeSpaceSource = std::function<qint64(const QString& folder)>;
    // Tests: where the start learns how much room the disks have, instead of asking the system.
    void SetFreeSpaceSource(FreeSpaceSource source) { m_freeSpace = std::move(source); }

    // The fixed file names of the data folder.
    static QString ZgnDBFileName() { return AppFolders::ZgnDBFileName(); }

private:
    // The steps at start that the options ask for; each answers the sentence saying it was left
    // out for want of room (empty when it ran or failed otherwise; a failed compaction marks
    // IsFailed).
    QString compactAtStart();
    QString autoBackupAtStart();
    void compactZgnDB();
    // The stamp of the last store this run saw in the report-card database (ado::Connection::Stamp):
    // of her open connection, else of the one let go last; none before the first connection.
    std::optional<qint32> herStamp() const;
    // Connects the report-card database through a new facade once Judge finds it hers by stamp
    // (none: the first connection of the run). Answers the outcome; nothing is said of a refusal.
    ZgnReconnect::Outcome connectZgnDB(std::optional<qint32> stamp);
    void removeLeftovers() const;
    // Removes the journals that broken-off writes left beside the databases of the data folder,
    // once SQLite has opened each database and so applied a journal it would apply.
    void removeSettledJournals() const;
    // Removes the program's own leftovers named after targetNames in folder: of any age inside the
    // data folder, which this run holds locked, else only old ones.
    void removeLeftoversOf(const QString& folder, const QStringList& targetNames) const;
    // Looks at the report-card database before anything else reads it; false when the start ends
    // (the teacher has been told why, or chose to end it).
    bool prepareZgnDB();
    // The recovery over this run's data and backup folders, writing its copies through SQLite.
    ZgnRecovery recovery() const;
    // A consistent copy of the database source, put in place of target through tempPath (a hidden
    // name of its own when empty); a copy broken off goes with its journal.
    // letGo runs once the copy is whole, right before it takes target's place (shell::ReplaceFile).
    void writeDbCopy(const QString& source, const QString& target, const QString& tempPath = QString(),
                     const std::function<void()>& letGo = {}) const;
    // Whether the disk of folder has room for a copy of file.
    bool hasRoomForCopy(const QString& file, const QString& folder) const;
    // A copy of the report-card database that the start makes in folder through copy (the
    // compaction, the automatic backup). Where the folder's disk has no room for it, before or
    // part-way, the copy is left out and the database is as it was: the answer is then the sentence
    // that says so, leftOut ("Beim Programmstart wurde … nicht …") and why, naming the copy as
    // forWhat. Empty when the copy was made; any other failure is raised.
    QString copyAtStart(const QString& folder, const QString& leftOut, const QString& forWhat,
                        const std::function<void()>& copy) const;
    void initTextData();
    QString textFolder() const;
    // The automatic-backup folder of the options, made when missing, ending in a separator.
    QString autoBackupFolder() const;

    QString m_appPath;
    QString m_dataPath;
    // The run's work folder in the account's own folder, made when first needed.
    QString m_runFolder;
    std::unique_ptr<clsSettings> m_settings;
    std::unique_ptr<ProgramInfo> m_progInfos;
    std::unique_ptr<clsZeugnisDBs> m_dbs;
    std::unique_ptr<clsDBZgnData> m_zgnData;
    std::unique_ptr<clsDBTextData> m_txtData;
    FreeSpaceSource m_freeSpace;
    const shell::Drives* m_drives;
    bool m_isFailed = false;
    // The stamp of the report-card database when its connection was let go.
    std::optional<qint32> m_letGoStamp;
};
