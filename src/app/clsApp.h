#pragma once

#include "app/KeptAsideOffers.h"
#include "app/RestoreRecord.h"
#include "core/AppFolders.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/Clock.h"
#include "platform/base/DataFolder.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
    // run the connection starts from the state the run saw, and its opening judges the file: a file in
    // its place that is not hers (an older copy, another database, a copy cut short, nothing at all) is
    // said in one sentence and left as it was, only looked at; no facade is made, and IsFailed. Where
    // her connection is open already (a compaction made it anew in the folder it held), the new facade
    // takes it as it is, and nothing is opened by the path.
    void ConnectZgnDB();
    void DisconnectZgnDB();
    // Compacts the report-card database. The file is replaced only by a complete compacted copy: a
    // compaction that fails leaves the file, and a connection to it, as they were. The copy is read
    // through her judged connection (one of its own, judged the same way, after DisconnectZgnDB) and
    // replaces only the file that connection is to, once every connection to that file is closed; her
    // connection is then made anew on the compacted file. A file in its place that is not hers is said
    // in one sentence and stays byte for byte as it was; so is a folder out of reach.
    bool CompactZgnDB();
    // Compacts the text-proposal database vTextDBFile (name with extension) of the text folder.
    bool CompactTxtDB(const QString& vTextDBFile);
    // Writes a copy of the report-card database to "Kalmo7.qmd.bak" in the folder vPath, replacing an
    // old one. The copy is read through her judged connection, as the compaction reads it: a file in
    // the database's place that is not hers is refused, and nothing is written. False when that
    // failed, with its cause in cause when given and, in said, the failure's own sentence where it
    // names what another account put on the way (ado::PlantedSentence) or the refusal of a file not
    // hers; atDatabase tells whether what failed lies at the database (another folder would not help).
    // The caller tells the user (nothing is reported here). The connection in use stays as it is.
    // A database the engine finds damaged is said in DamagedText (in said, atDatabase). A backup put
    // in place that the medium did not make lasting (the flush of its folder failed) is no backup done:
    // false, its cause the medium's, said the sentence naming the file there, and leftInPlace true.
    bool BackupDB(const QString& vPath, FailureCause* cause = nullptr, QString* said = nullptr,
                  bool* atDatabase = nullptr, bool* leftInPlace = nullptr);
    // The sentence with which a backup is refused before anything is asked or written: the file in the
    // database's place is not hers (an older or another copy, one cut short; ZgnReconnect), or her very
    // file is damaged (DamagedText). Empty where it may be copied, or where the judgement failed: the
    // copy then says why.
    QString BackupRefusal();
    // The one sentence of her report-card database found damaged during the day: that it is damaged,
    // in which folder, her last backup (the newest sound one of the automatic and the options' backup
    // folder, else those folders) and how to restore it („Daten wiederherstellen...“).
    QString DamagedText() const;
    // Whether folder is the options' own backup folder, not made yet: BackupDB makes it, once her
    // database was judged.
    bool IsOwnBackupFolderToMake(const QString& folder) const;
    bool IsFailed() const { return m_isFailed; }
    // Whether path lies in the data folder while the report-card database in its place is not the
    // one she stored last (an older copy of her stick, another database, a damaged file, nothing): the
    // judgement's outcome then (ZgnReconnect::Judge), and whatever lies in that folder is not hers to
    // read. None where the database is hers, where path lies outside the data folder, and before the
    // first connection of the run. What keeps the look from the database is raised.
    // keepsAside false: the judgement for a sentence alone, which keeps nothing aside (ZgnReconnect::Look).
    std::optional<ZgnReconnect::Outcome> NotHersAt(const QString& path, bool keepsAside = true);
    // Whether her connection is open on the very file that lies in the database's place (by device and
    // number), whatever state it holds now: her own file, damaged or changed where it lies, which a
    // restore is there to mend.
    bool HersInPlace() const;
    // Keeps aside what only her connection to the report-card database holds now: its file has no name
    // left, another file having been renamed onto her database's name. Her file is copied byte for byte
    // from the connection's own descriptor into intoFolder (empty: the automatic-backup folder), flushed,
    // under a name that no rotation removes and that the restore and the next start offer
    // (ZgnRecovery::KeptAsideFileName; a damaged one as ".defekt"), with her journal: beside it where the
    // two roll back into a state she saw, else under a name the engine never takes for a journal; either
    // way her journal then goes from her folder, where it would be rolled back into the other file. Done
    // once for that file (but for a folder of her choice), before anything lets her connection go; its
    // sentence is ZgnReconnect::KeptAsideText. The next start's offer (KeptAsideOffers) is noted before
    // the copy is written, so that a program ended at any moment leaves a whole copy offered. A
    // keep-aside that fails is noted for that sentence and raised as KalmoError::NotKept, whose
    // description says where and why; nothing is let go then, and nothing is offered. A copy whose folder
    // the medium did not flush is kept and offered all the same, and raised as NotKept saying that it lies
    // there unconfirmed (IsKeptUnconfirmed).
    void KeepWhatOnlyHerConnectionHolds(const QString& intoFolder = {});
    // Whether her connection holds a file that has no name left and was not kept aside yet, or whose
    // copy kept aside the medium did not confirm (IsKeptUnconfirmed).
    bool HoldsWhatIsNotKept() const;
    // Whether what only her connection holds lies kept aside whole, but the medium did not confirm the
    // write (the flush of the copy's folder failed; a power cut may take it): KeepWhatOnlyHerConnectionHolds
    // then raises KalmoError::NotKept saying so, keeps no second copy in that folder, and keeps one in a
    // folder of her choice, which is then the one offered.
    bool IsKeptUnconfirmed() const { return !m_keptUnconfirmed.isEmpty(); }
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
    // current one in the automatic-backup folder, read through her judged connection. A file that is
    // damaged or no report-card database is refused with one message before anything is touched, and
    // so is a file in the current one's place that is not hers (ZgnReconnect::Judge). The connection is
    // let go only right before the backup takes the file's place: after a failure or a refusal (false)
    // the program works on with the connection and the database as they were. A failure on the way
    // (a stick pulled) is said once: what became of the restore, where her data are, what she can do.
    // Where the database in place is then not the restored one, one sentence says that the backup is
    // in place, where her data before it are kept, and that the database stays closed (false).
    // Every part is done in the data folder as the restore found it, the folder that holds her judged
    // file: another folder put at the path meanwhile gets nothing, and one sentence says where her
    // folder and her data are; once her connection was let go the database then stays closed. The backup
    // chosen is read once (through the folder held where it lies in her folder), and its check, its stamp
    // and the copy put in place read that one copy. Her very file, the one her connection opened, damaged
    // where it lies, is kept aside byte for byte with its journal and restored over; another file in its
    // place, or put under its name meanwhile, stays refused.
    // keptSaid gets, where her data of before were kept, the sentence that says as what and in which folder
    // (in the folder of her home, the automatic-backup folder taking nothing of hers, why); empty where
    // nothing lay at her name.
    bool RebuildZgnDB(const QString& sDBFile, QString* keptSaid = nullptr);

    // The file name of an automatic backup made at that moment: "Kalmo7_2014-09-25_14-03-07.qmd.bak".
    static QString AutoBackupFileName(const QDateTime& at);

    // The free bytes of the disk holding a folder; -1 where the disk tells nothing of its room.
    using FreeSpaceSource = std::function<qint64(const QString& folder)>;
    // Tests: where the start learns how much room the disks have, instead of asking the system.
    void SetFreeSpaceSource(FreeSpaceSource source) { m_freeSpace = std::move(source); }
    // Tests: the time the names of automatic backups are made from, at the start and in a restore,
    // instead of the wall clock.
    void SetClock(Clock now) { m_now = std::move(now); }

    // The fixed file names of the data folder.
    static QString ZgnDBFileName() { return AppFolders::ZgnDBFileName(); }

private:
    // The start's judgement of what lies at her name and the offers of her kept data work on this run's
    // folders and connection as the start does.
    friend class StartAtHerName;
    friend class OffersAtStart;
    friend class StartLeftovers;

    // The steps at start that the options ask for; each answers the sentence saying it was left
    // out for want of room (empty when it ran or failed otherwise; a failed compaction marks
    // IsFailed).
    QString compactAtStart();
    QString autoBackupAtStart();
    void compactZgnDB();
    // DamagedText where dbFile is her report-card database and a look of its own finds it damaged; empty
    // for any other file, a database found whole, or a folder out of reach (the medium's failure).
    QString damagedTextFor(const QString& dbFile) const;
    // The judgement's sentence of what lies at her database's path where it is not hers (an older copy,
    // another database, one cut short); empty where her folder is away or holds her database.
    QString notHersInPlaceText();
    // The state this run saw last in the report-card database (ado::Connection::Seen): of her
    // connection, open or kept closed, else of the one let go last; none before the first connection.
    std::optional<ado::SeenState> herSeen() const;
    // A new facade over the library's report-card interface, not connected.
    std::unique_ptr<clsDBZgnData> newFacade() const;
    // Connects the report-card database through a new facade, judged by seen (none: the first
    // connection of the run). Answers the outcome; nothing is said of a refusal.
    ZgnReconnect::Outcome connectZgnDB(std::optional<ado::SeenState> seen);
    // Her connection to the report-card database, judged: the one she works with, taken back first
    // where its file is no longer at the path; without one, own opened read-only and judged by the
    // state the run saw. A file not hers raises NotHers; what keeps the judgement from the file, its
    // failure.
    ado::Connection judgedConnection(ado::Connection& own);
    // Writes a copy of her database, read through her judged connection, in place of target (a file
    // outside the database's own place): a copy that is not of the state judged is not put there.
    // writingIn: the engine writes the copy in the account's own folder, named in *writingIn while it
    // writes there, and it takes target's place through the descriptor of target's folder (a restore's, in
    // the data folder it holds).
    void copyHers(const QString& target, const std::function<void()>& beforeWrite = {},
                  QString* writingIn = nullptr);
    // KeepWhatOnlyHerConnectionHolds for file, the very file a connection opened (held by a descriptor of
    // its own), judged by seen.
    // tempName: file is a step's copy of her data under that temporary name in her folder (the compaction's,
    // left there when another file took her database's name once her connection let go), kept and removed.
    void keepAside(const FolderEntries::Entry& file, const ado::SeenState& seen,
                   const QString& intoFolder = {}, const QString& tempName = {});
    // keepAside for the copy of her data a step left under tempName in her folder (or held, the copy it put
    // at her database's name that lost that name, her file before under tempName): one that fails is held
    // (m_unkept) until it is kept.
    void keepLetGo(const QString& tempName, const ado::SeenState& seen, FolderEntries::Entry held = {});
    // The one close of her connection to the report-card database (the library's), for a copy to take its
    // place, a facade made anew, the end: what only that connection holds is kept first
    // (KeepWhatOnlyHerConnectionHolds), and where that fails KalmoError::NotKept is raised and nothing is let
    // go. Her state stays known (herSeen).
    void letGoHers();
    // The parts of a restore (RebuildZgnDB) in the folder held, recorded in record as they are done: how
    // it ended, done or not (a refusal before anything was touched, the backup in place but not opened,
    // another folder at the path). A failure on the way is raised, what record notes of it with it.
    RestoreRecord::End restore(const QString& sDBFile, RestoreRecord& record, const DataFolder::Hold& held,
                               QString& work);
    // The restore's last part where her folder keeps her from replacing her database (another account's
    // file in a class folder): the backup read once into source is written into the file itself, in one
    // transaction of the engine's; the file keeps its owner, group and mode. A failure is raised, what record
    // notes of it with it (another file put under its name, her file of before no longer there).
    void writeBackupInto(const QString& source, RestoreRecord& record);
    // The restore's judgement of her database by seen (ZgnReconnect::Judge): her very file in its place that
    // the engine finds no database in is Damaged; where another file was put under its name right then,
    // that file is judged.
    ZgnReconnect::Outcome judgedForRestore(const ado::SeenState& seen);
    // Ends a restore that was not done, as end says: where it broke off once her connection was let go,
    // whichever database lies in her database's place is connected (hers or the backup); where neither is,
    // or the backup is in place but not opened, or another folder took her folder's place, the database
    // stays closed with the restore's sentence. That sentence (RestoreRecord::Said) is said once, but for a
    // fault reported already.
    void endRestore(RestoreRecord& record, RestoreRecord::End end);
    // Whether her database, open on the file in its place, is whole (the engine's quick check): pages
    // broken where it lies leave its stamp readable. True where no such connection is open.
    bool isWholeIfHers();
    // Judges the report-card database beside the text bank bankFile, where the bank lies in the data
    // folder: a bank is hers only while that database is. Raises the bank's refusal.
    void judgeFolderOfBank(const QString& bankFile);
    // Removes the program's own leftovers named after targetNames in folder: of any age inside the
    // data folder, which this run holds locked, else only old ones.
    void removeLeftoversOf(const QString& folder, const QStringList& targetNames) const;
    // The recovery over this run's data and backup folders, writing its copies through SQLite.
    ZgnRecovery recovery() const;
    // The same, for a restore within the run: the copy that takes the database's place is put there
    // only after letGo has closed every handle on the file it replaces. The copies go through her own
    // folder, noted in record (RestoreRecord::writingIn) while they are written there, as is another file
    // found under her database's name once letGo ran (RestoreRecord::replaced).
    ZgnRecovery recovery(const std::function<void()>& letGo, RestoreRecord* record) const;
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
    // Whether the automatic-backup folder of the options lies in the data folder, by its name.
    bool autoBackupInDataFolder() const;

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
    // The folders of her kept copies found out of reach at this start (a stick not plugged in): whatever
    // else the start meets there is said as that.
    QStringList m_keptFoldersAway;
    Clock m_now = WallClock;
    const shell::Drives* m_drives;
    bool m_isFailed = false;
    // The state of the report-card database when its connection was let go.
    std::optional<ado::SeenState> m_letGoSeen;
    // The copy of her data that a step left under a temporary name in her folder, once another file took
    // her database's name, which could not be kept aside: held by its own descriptor until it is
    // (KeepWhatOnlyHerConnectionHolds), with the state she saw in it.
    struct Unkept {
        FolderEntries::Entry file;
        ado::SeenState seen;
        QString tempName;
    };
    Unkept m_unkept;
    // The file (device, number) that only her connection held, once it was kept aside.
    std::optional<std::pair<quint64, quint64>> m_keptAsideOf;
    // That file's copy where the medium did not confirm its write (the flush of its folder failed), and
    // the clause that says so; both empty once a copy of it was confirmed.
    QString m_keptUnconfirmedFile;
    QString m_keptUnconfirmed;
};
