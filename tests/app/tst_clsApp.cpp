#include "app/KeptAsideOffers.h"
#include "app/TypedKept.h"
#include "app/ZgnRecovery.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/frmKlaExp.h"
#include "core/CritErrorHandler.h"
#include "core/DispatchFolders.h"
#include "core/GlobalTexts.h"
#include "core/HomeKeepFolder.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "dblib/ZgnDBCheck.h"
#include "dblib/basDBSchema.h"
#include "mainwindow/KeepAtEnd.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "model/clsTextKrits.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/forms/Unattended.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "support/AccountStart.h"
#include "support/AppFixture.h"
#include "support/CopyAtHerPath.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/FailingFlush.h"
#include "support/FixedDrives.h"
#include "support/FuseStick.h"
#include "support/KilledWrite.h"
#include "support/PlantedEntries.h"
#include "support/RegistryFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "textbank/frmTexteImp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

int klasIn(const QString& dbFile)
{
    ado::Connection conn;
    conn.Open(dbFile);
    return conn.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM tbKlas")).toInt();
}

// A class 3a of forty pupils with long first names, so that her database spans many pages; its ID.
int addClassOfForty(DbFixture& db)
{
    const int kla = db.AddKla(QStringLiteral("3a"), 3);
    for (int i = 0; i < 40; ++i)
        db.AddSchue(kla, QStringLiteral("Name %1").arg(i), QStringLiteral("Vorname ").repeated(40));
    return kla;
}

QStringList hiddenLeftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
}

// A stick pulled at a step of the engine's in the middle of a restore, as the teacher pulls it: when
// the engine opens the database's new copy (its hidden name), once it has written it whole
// (its journal removed), when her database's file is closed for the copy to take its place, or when
// the database in its place is opened again, or while that database's pages are read (its reads
// answered cut short, as a medium going away answers them); or, once the safety copy of her database
// is written, when the backup is opened for the copy that takes the database's place; or when the
// engine first opens a backup of that name (the restore's look at it, once her folder was judged). A
// callback may arm the next moment. Installed over the engine's file layer for the rest of the test
// program, before her database is opened.
class PullAtEngineStep {
public:
    enum class Moment {
        None,
        CopyOpened,
        CopyWritten,
        HersClosed,
        PlaceOpened,
        PlaceRead,
        AfterSafetyCopy,
        SafetyCopyWritten,
        BackupOpened,
        SafetyCopyOpened
    };

    static void Install()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            ado::Connection probe;
            s_below = sqlite3_vfs_find(nullptr);
            s_vfs = *s_below;
            s_vfs.zName = "kalmora-test-pull-at-step";
            s_vfs.pNext = nullptr;
            s_vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                             int* outFlags) {
                const QString fileName = name ? QFileInfo(QFile::decodeName(name)).fileName() : QString();
                const bool copy = fileName.startsWith(QStringLiteral(".Kalmo7.qmd.")) &&
                                  fileName.endsWith(QStringLiteral(".tmp"));
                const bool place = fileName == QLatin1String("Kalmo7.qmd");
                // The restore's safety copy of her data, written under an automatic backup's hidden name.
                const bool safetyCopy = fileName.startsWith(QStringLiteral(".Kalmo7_")) &&
                                        fileName.endsWith(QStringLiteral(".tmp"));
                if ((s_moment == Moment::CopyOpened && copy) || (s_moment == Moment::PlaceOpened && place) ||
                    (s_moment == Moment::SafetyCopyOpened && safetyCopy) ||
                    ((s_moment == Moment::SafetyCopyWritten || s_moment == Moment::BackupOpened) &&
                     fileName == QLatin1String("Kalmo7.qmd.bak")))
                    pull();
                const int rc = s_below->xOpen(s_below, name, file, flags, outFlags);
                if (rc == SQLITE_OK && place && s_moment == Moment::PlaceRead)
                    s_reading = file;
                // Her database's file tells when it is closed.
                if (rc == SQLITE_OK && place && file->pMethods) {
                    if (!s_methods) {
                        s_wrapped = *file->pMethods;
                        s_methods = file->pMethods;
                        s_wrapped.xRead = [](sqlite3_file* f, void* buffer, int amount,
                                             sqlite3_int64 offset) {
                            if (f == s_reading && offset > 0) {
                                s_reading = nullptr;
                                pull();
                                std::memset(buffer, 0, size_t(amount));
                                return SQLITE_IOERR_SHORT_READ;
                            }
                            return s_methods->xRead(f, buffer, amount, offset);
                        };
                        s_wrapped.xClose = [](sqlite3_file* f) {
                            if (f == s_reading)
                                s_reading = nullptr;
                            const int closed = s_methods->xClose(f);
                            if (s_moment == Moment::HersClosed)
                                pull();
                            return closed;
                        };
                    }
                    if (file->pMethods == s_methods)
                        file->pMethods = &s_wrapped;
                }
                return rc;
            };
            s_vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
                const int rc = s_below->xDelete(s_below, name, syncFolder);
                const QString fileName = name ? QFileInfo(QFile::decodeName(name)).fileName() : QString();
                if (s_moment == Moment::CopyWritten && fileName.startsWith(QStringLiteral(".Kalmo7.qmd.")) &&
                    fileName.endsWith(QStringLiteral(".tmp-journal")))
                    pull();
                // The safety copy of her database written whole (an automatic backup's name): the next
                // opening of the backup to restore is the copy that takes the database's place.
                if (s_moment == Moment::AfterSafetyCopy && fileName.startsWith(QStringLiteral(".Kalmo7_")) &&
                    fileName.endsWith(QStringLiteral(".tmp-journal")))
                    s_moment = Moment::SafetyCopyWritten;
                return rc;
            };
            sqlite3_vfs_register(&s_vfs, 1);
        });
    }
    static void Arm(Moment moment, std::function<void()> pullStick)
    {
        s_moment = moment;
        s_pull = std::move(pullStick);
    }

private:
    static void pull()
    {
        s_moment = Moment::None;
        // Run from a copy of its own: it may arm the next moment.
        if (const std::function<void()> run = s_pull)
            run();
    }

    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_vfs* s_below = nullptr;
    static inline const sqlite3_io_methods* s_methods = nullptr;
    static inline sqlite3_io_methods s_wrapped{};
    static inline Moment s_moment = Moment::None;
    static inline sqlite3_file* s_reading = nullptr;
    static inline std::function<void()> s_pull;
};

} // namespace

class tst_clsApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixtureConnects();
    void autoBackupName();
    void textNames();
    void failingCompactionLeavesDatabase();
    void compactionOfADamagedDatabaseSaysSo();
    void compactionReplacesDatabase();
    void backupReplacesOldBackup();
    void autoBackupKeepsTheNewest_data();
    void autoBackupKeepsTheNewest();
    void startStepRunningOutOfRoom_data();
    void startStepRunningOutOfRoom();
    void restoreRefusesForeignFile_data();
    void restoreRefusesForeignFile();
    void restorePutsBackupInPlace_data();
    void restorePutsBackupInPlace();
    void restoreRefusesColleaguesEntry_data();
    void restoreRefusesColleaguesEntry();
    void compactTextDatabase();
    void textBankOpenedAnewIsTheOneSheHad_data();
    void textBankOpenedAnewIsTheOneSheHad();
    void aBankEqualToHersInAnOlderCopyOfHerFolder_data();
    void aBankEqualToHersInAnOlderCopyOfHerFolder();
    void aRestoreBrokenOffByAPulledStick_data();
    void aRestoreBrokenOffByAPulledStick();
    void aFolderPutInPlaceDuringTheRestoreGetsNothing();
    void aBackupInHerFolderIsReadInTheFolderHeld_data();
    void aBackupInHerFolderIsReadInTheFolderHeld();
    void aRestoreIsSaidDoneOnlyOnceLasting_data();
    void aRestoreIsSaidDoneOnlyOnceLasting();
    // Her folder replaced by an older copy before she chose a backup from her own automatic backups:
    // the copy is said, not the backup as missing, and the copy stays as it was.
    void aCopyAlreadyInPlaceIsSaidBeforeTheBackupChosen();
    // Her folder gone from its path during the restore, its empty mount point left: said as a medium
    // gone, not as a folder put in its place, and nothing is written into the mount point.
    void aMediumGoneDuringTheRestoreIsSaidAsSuch_data();
    void aMediumGoneDuringTheRestoreIsSaidAsSuch();
    void aRestoreOverHerOwnFileDamagedInPlace_data();
    void aRestoreOverHerOwnFileDamagedInPlace();
    void anotherFileOntoHerDamagedFileStaysAsItIs_data();
    void anotherFileOntoHerDamagedFileStaysAsItIs();
    void aFolderPutInPlaceAfterTheCompactionsRenameGetsNothing_data();
    void aFolderPutInPlaceAfterTheCompactionsRenameGetsNothing();
    void bankCompactedWhileTheStickIsOut();
    void oldMailAttachmentsGoAtStart();
    void newClassesFollowSchoolFlags();
    void printerSetUp();
    void autoBackupOntoAnotherAccountsLink();
    void rotationTakesOnlyHerOwnBackups_data();
    void rotationTakesOnlyHerOwnBackups();
    void autoBackupFolderLinkIsNotEntered();
    void autoBackupFolderOutOfReachOrNone_data();
    void autoBackupFolderOutOfReachOrNone();
    void linkInTheDatabasesPlaceAtStart_data();
    void linkInTheDatabasesPlaceAtStart();
    void plantedAtTheTextBank_data();
    void plantedAtTheTextBank();
    void colleaguesTextFolderLinkAtStart();
    void colleaguesTextFolderLinkLeadingNowhereAtStart();
    void aLinkOnTheWayIsToldInOneSentence_data();
    void aLinkOnTheWayIsToldInOneSentence();
    void aJournalSwappedAtTheCommitLeavesNoClassBehind();
    void aRefusedReconnectLeavesNoClosedConnection_data();
    void aRefusedReconnectLeavesNoClosedConnection();
    void aCopyNotHersInItsPlaceIsLeftAsItWas_data();
    void aCopyNotHersInItsPlaceIsLeftAsItWas();
    void herJournalGoesIntoNoOtherFile_data();
    void herJournalGoesIntoNoOtherFile();
    void theEndKeepsHerDataAndTheNextStartAsks_data();
    void theEndKeepsHerDataAndTheNextStartAsks();
    void theCompactionsLetGoKeepsHerFile();
    void aFileRenamedOntoHerNameDuringAStepIsSaidWithHerDataKept_data();
    void aFileRenamedOntoHerNameDuringAStepIsSaidWithHerDataKept();
    void theEndLeavesTheOtherDatabaseItsOwnJournal();
    void herJournalBesideAnotherDatabaseGoesWithHerData_data();
    void herJournalBesideAnotherDatabaseGoesWithHerData();
    void theSameFileAndJournalAreKeptOnceOverRefusedStarts();
    void anotherAccountsJournalIsKeptOnceAndSaid_data();
    void anotherAccountsJournalIsKeptOnceAndSaid();
    void aFailingKeepAsideIsSaidAndKeepsHerConnection_data();
    void aFailingKeepAsideIsSaidAndKeepsHerConnection();
    void aJudgementForASentenceKeepsNothingAside();
    void aKeptCopyOutOfReachIsOfferedOnceItIsBack_data();
    void aKeptCopyOutOfReachIsOfferedOnceItIsBack();
    void aKeptCopyWhoseOwnFolderIsReplacedIsOfferedOnceItIsBack_data();
    void aKeptCopyWhoseOwnFolderIsReplacedIsOfferedOnceItIsBack();
    void aKeptCopyRemovedFromAStickMountedAnewIsAskedAbout();
    void aKeptCopyNotFoundIsAskedAboutUntilSheAnswers_data();
    void aKeptCopyNotFoundIsAskedAboutUntilSheAnswers();
    void aStickNotPluggedInIsTheOneCauseTheStartSays();
    void anEndThatKeepsHerDataNowhereIsSaidAtTheNextStart_data();
    void anEndThatKeepsHerDataNowhereIsSaidAtTheNextStart();
    void aKeptCopyIsOfferedInItsOwnDataFolderOnly();
    void aJaThatCannotBeCarriedOutKeepsTheOffer();
    void whereTheBackupFolderTakesNothingHerDataComeBack_data();
    void whereTheBackupFolderTakesNothingHerDataComeBack();
    void theStartLeavesTheFileAtHerNameWhileAnOfferWaits();
    void herOwnBackupsStayWhileAnOfferWaits();
    void herHomeFoldersCopyGoneIsAskedAboutOnce();
    void eachCauseOfTheStartHasABoxOfItsOwn();
    void aKeptCopyIsOfferedWhateverMomentTheEndCame_data();
    void aKeptCopyIsOfferedWhateverMomentTheEndCame();
    void aKeptCopyWhoseFolderWasNotFlushedIsSaidAndKeptOnce();
    void aJournalNotHersStaysOutOfHerFile_data();
    void aJournalNotHersStaysOutOfHerFile();
    void aHotJournalAtTheStartIsKeptFirst_data();
    void aHotJournalAtTheStartIsKeptFirst();
    void anotherDatabaseBesideAJournalNotItsOwnIsThatDatabase();
    void aRestoreWithoutHerStateKeepsHerDamagedFile();
    void herFileDamagedInPlaceIsSaidAsDamaged_data();
    void herFileDamagedInPlaceIsSaidAsDamaged();
    void aCopyAtTheReconnectGetsNothing_data();
    void aCopyAtTheReconnectGetsNothing();
    void aCopyArrivingBeforeTheBanksCompactionGetsNothing();
    void theRestoresWorkCopyFailingNamesItsMedium_data();
    void theRestoresWorkCopyFailingNamesItsMedium();
    void aHotJournalAtTheStartWithoutItsBackupFolder_data();
    void aHotJournalAtTheStartWithoutItsBackupFolder();
};

void tst_clsApp::fixtureConnects()
{
    ErrorCatcher errors;
    AppFixture app;
    QVERIFY(mod_Main::gobjApp);
    QVERIFY(!app.App()->IsFailed());
    QVERIFY(app.ZgnData());
    QVERIFY(app.ZgnData()->IsDBOpen());
    QVERIFY(app.App()->TxtData());
    const int kla = app.Db().AddKla(QStringLiteral("O'Brien 3a"), 3);
    ado::Recordset rs = app.ZgnData()->GetZgnDataReadForward(
        QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas WHERE Klassen_ID = ?"), {kla});
    QVERIFY(!rs.Eof());
    QCOMPARE(rs.Value(QStringLiteral("Klassenbezeichnung")).toString(), QStringLiteral("O'Brien 3a"));
    QCOMPARE(app.DbFile(), app.DataDir() + QStringLiteral("Kalmo7.qmd"));
    QCOMPARE(errors.Count(), 0);
}

void tst_clsApp::autoBackupName()
{
    QCOMPARE(clsApp::AutoBackupFileName(QDateTime(QDate(2014, 9, 25), QTime(14, 3, 7))),
             QStringLiteral("Kalmo7_2014-09-25_14-03-07.qmd.bak"));
    QCOMPARE(clsApp::AutoBackupFileName(QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0))),
             QStringLiteral("Kalmo7_2024-01-02_00-00-00.qmd.bak"));
}

void tst_clsApp::textNames()
{
    ErrorCatcher errors;
    AppFixture app;
    QCOMPARE(app.App()->GetTextBerBez(1), mod_Main::gTextBerBez(1));
    QVERIFY(!app.App()->GetTextBerBez(6).isEmpty());
    QCOMPARE(app.App()->GetTextBerBez(0), QString());
    QCOMPARE(app.App()->GetTextBerBez(7), QString());
    QVERIFY(!app.App()->GetTextArtBez(4).isEmpty());
    QCOMPARE(app.App()->GetTextArtBez(0), QString());
    QCOMPARE(app.App()->GetTextArtBez(5), QString());
    QCOMPARE(errors.Count(), 0);
}

void tst_clsApp::failingCompactionLeavesDatabase()
{
    ErrorCatcher errors;
    AppFixture app;
    app.Db().AddKla(QStringLiteral("3a"), 3);
    const QByteArray before = fileHash(app.DbFile());
    app.App()->DisconnectZgnDB();
    // Another connection in the middle of a write keeps the compaction from reading the database.
    app.Db().Conn().Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    QVERIFY(!app.App()->CompactZgnDB());
    app.Db().Conn().Execute(QStringLiteral("ROLLBACK"));
    // Another program in the way is no fault of the program: said in one sentence, not reported.
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().at(0).text.contains(QStringLiteral("von einem anderen Programm verwendet")),
             qPrintable(errors.Boxes().at(0).text));
    QCOMPARE(fileHash(app.DbFile()), before);
    app.App()->ConnectZgnDB();
    QVERIFY(!app.App()->IsFailed());
    QVERIFY(app.ZgnData()->IsDBOpen());
    QVERIFY(hiddenLeftovers(app.DataDir()).isEmpty());
}

// Her database damaged under the running program (a FAT driver cut its cluster chain short): the
// compaction says in one sentence that it is damaged, her last backup and how to restore it, never in
// the service report; the file stays as it was.
void tst_clsApp::compactionOfADamagedDatabaseSaysSo()
{
    ErrorCatcher errors;
    AppFixture app;
    app.Db().AddKla(QStringLiteral("3a"), 3);
    const QString backupFolder = app.App()->Settings()->Optionen()->FolderBackup();
    QVERIFY(app.App()->BackupDB(backupFolder));
    QVERIFY(DamagedFile::CutChainShort(app.DbFile()));
    const QByteArray before = fileHash(app.DbFile());
    errors.Clear();
    QVERIFY(!app.App()->CompactZgnDB());
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString text = errors.Boxes().at(0).text;
    QVERIFY2(text.startsWith(QStringLiteral("Die Zeugnisdatenbank im Ordner '%1' ist beschädigt; Ihre letzte "
                                            "Datensicherung ist die ")
                                 .arg(app.DataDir())) &&
                 text.endsWith(QStringLiteral(", die Sie mit „Daten wiederherstellen...“ im Menü „Extras“ an "
                                              "ihre Stelle setzen.")),
             qPrintable(text));
    QCOMPARE(fileHash(app.DbFile()), before);
}

void tst_clsApp::compactionReplacesDatabase()
{
    ErrorCatcher errors;
    AppFixture app;
    app.App()->DisconnectZgnDB();
    QVERIFY(app.App()->CompactZgnDB());
    QVERIFY(hiddenLeftovers(app.DataDir()).isEmpty());
    app.App()->ConnectZgnDB();
    // A write through the new connection reaches the file under the real name.
    app.App()->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral(
            "INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 1, 20102011, 1)"),
        {QStringLiteral("1b")});
    QCOMPARE(klasIn(app.DbFile()), 1);
    QCOMPARE(errors.Count(), 0);
}

void tst_clsApp::backupReplacesOldBackup()
{
    ErrorCatcher errors;
    AppFixture app;
    app.Db().AddKla(QStringLiteral("4c"), 4);
    QTemporaryDir target;
    const auto own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QVERIFY(QFile::setPermissions(target.path(), own | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                     QFileDevice::ExeGroup));
    const QString bak = target.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    writeFile(bak, "alte Sicherung");
    // What a backup broken off part-way left there goes with the next backup into that folder; one
    // whose write holds its lock is a backup running now (another program of hers, on another data
    // folder), and stays.
    const QString leftover = target.filePath(QStringLiteral(".Kalmo7.qmd.bak.1a2b3c4d.tmp"));
    writeFile(leftover, "halbe Sicherung");
    writeFile(leftover + QStringLiteral("-journal"), "Journal");
    const QString running = QStringLiteral(".Kalmo7.qmd.bak.5e6f7a8b.tmp");
    writeFile(target.filePath(running), "laufende Sicherung");
    const int runningFd =
        ::open(QFile::encodeName(target.filePath(running)).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(runningFd >= 0 && ::flock(runningFd, LOCK_EX | LOCK_NB) == 0);
    QVERIFY(app.App()->BackupDB(target.path()));
    QCOMPARE(klasIn(bak), 1);
    QCOMPARE(DbFixture::Content(bak), DbFixture::Content(app.DbFile()));
    // Compared as they lie: no journal left beside the copy for Content to roll back.
    QVERIFY(DbFixture::NoHotJournal(bak));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{running, QStringLiteral("Kalmo7.qmd.bak")}));
    // Reconnected: the facade is a new one, so it is fetched anew.
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    // Once that backup ended, the next backup takes it.
    ::close(runningFd);
    QVERIFY(app.App()->BackupDB(target.path()));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Kalmo7.qmd.bak")});
    // A folder that does not exist fails and leaves the database connected.
    QVERIFY(!app.App()->BackupDB(target.filePath(QStringLiteral("fehlt/ordner"))));
    // Not reported by the application object: the backup dialog tells the teacher.
    QCOMPARE(errors.Places(), QStringList());
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
}

void tst_clsApp::autoBackupKeepsTheNewest_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("three kept") << 3;
    QTest::newRow("one kept") << 1;
}

// The start's backup is written, then the oldest automatic backups beyond the number kept go. What the
// program keeps there besides them (her data kept aside, what lay at her database's name before a
// restore, her file and journal as they lay at a start, a journal kept aside, a damaged file) is older
// than all of them and stays, as do names of no kind of the program's.
void tst_clsApp::autoBackupKeepsTheNewest()
{
    QFETCH(int, count);
    ErrorCatcher errors;
    AppFixture app(false);
    QTemporaryDir folder;
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setIsAutoBackupDbOn(true);
    opt->setCountAutoBackups(count);
    opt->setFolderAutoBackup(folder.filePath(QStringLiteral("Sicherungen")));
    const QString dir = folder.filePath(QStringLiteral("Sicherungen/"));
    QDir().mkpath(dir);
    const QStringList old = {QStringLiteral("Kalmo7_2019-01-01_08-00-00.qmd.bak"),
                             QStringLiteral("Kalmo7_2020-01-01_08-00-00.qmd.bak"),
                             QStringLiteral("Kalmo7_2021-01-01_08-00-00.qmd.bak"),
                             QStringLiteral("Kalmo7_2022-01-01_08-00-00.qmd.bak"),
                             QStringLiteral("Kalmo7_2023-01-01_08-00-00.qmd.bak")};
    for (const QString& name : old)
        writeFile(dir + name, "alt");
    const QStringList offPattern = {QStringLiteral("Kalmo7.qmd.bak"),
                                    QStringLiteral("Kalmo7_2018-01-01.qmd.bak"),
                                    QStringLiteral("kalmo7_2000-01-01_08-00-00.qmd.bak")};
    for (const QString& name : offPattern)
        writeFile(dir + name, "fremd");
    const QStringList otherKinds = {QStringLiteral("Kalmo7_2017-01-01_08-00-00_gesichert.qmd.bak"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-00_gesichert.qmd.bak.journal"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-01_gesichert.qmd.defekt"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-02_ersetzt.qmd.bak"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-03_beim-Start.qmd.bak"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-03_beim-Start.qmd.bak-journal"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-04.qmd-journal.nicht-angewendet"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-05.qmd.defekt"),
                                    QStringLiteral("Kalmo7_2017-01-01_08-00-05.qmd.defekt-journal")};
    for (const QString& name : otherKinds)
        writeFile(dir + name, "behalten");

    app.App()->InitData();
    QVERIFY(!app.App()->IsFailed());
    QStringList kept;
    for (const QString& f : QDir(dir).entryList(QDir::Files, QDir::Name))
        if (f.startsWith(QLatin1String("Kalmo7_20")) && f.size() == 34)
            kept << f;
    QCOMPARE(kept.size(), count);
    QCOMPARE(kept.mid(0, count - 1), old.mid(old.size() - (count - 1)));
    QCOMPARE(DbFixture::Content(dir + kept.last()), DbFixture::Content(app.DbFile()));
    // Compared as they lie: no journal left beside the copy for Content to roll back.
    QVERIFY(DbFixture::NoHotJournal(dir + kept.last()));
    for (const QString& name : offPattern + otherKinds)
        QVERIFY2(QFile::exists(dir + name), qPrintable(name));
    QCOMPARE(errors.Count(), 0);
}

// A step at start whose copy runs the disk full part-way (the disk said it had room: another
// program wrote meanwhile): the start goes on with the sound database, says in one sentence what was
// left out, and no copy or journal stays behind.
void tst_clsApp::startStepRunningOutOfRoom_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("compaction")
        << "IsAutoCheckDbOn"
        << "Die Zeugnisdatenbank wurde beim Programmstart nicht geprüft und komprimiert";
    QTest::newRow("automatic backup")
        << "IsAutoBackupDbOn"
        << "Beim Programmstart wurde keine automatische Datensicherung angelegt";
}

void tst_clsApp::startStepRunningOutOfRoom()
{
    QFETCH(QString, option);
    QFETCH(QString, sentence);
    QTemporaryDir home;
    const QString stick = home.filePath(QStringLiteral("Stick"));
    const SmallDisk disk(stick, QStringLiteral("24m"));
    if (!disk.Mounted())
        QSKIP("No right to mount a small file system: a start step running out of room on the data folder's "
              "disk was not tried.");
    const QString data = stick + QLatin1Char('/');
    constexpr qint64 MB = qint64(1) << 20;
    basDBSchema::CreateZgnDB(data + QStringLiteral("Kalmo7.qmd"));
    {
        ado::Connection conn;
        conn.Open(data + QStringLiteral("Kalmo7.qmd"));
        conn.Execute(QStringLiteral("CREATE TABLE tbBallast (Inhalt BLOB)"));
        conn.BeginTrans();
        for (int i = 0; i < 16; ++i)
            conn.Execute(QStringLiteral("INSERT INTO tbBallast (Inhalt) VALUES (?)"), {QByteArray(MB, 'x')});
        conn.CommitTrans();
    }
    QVERIFY(QFileInfo(data + QStringLiteral("Kalmo7.qmd")).size() >= 16 * MB);
    disk.Fill(2 * MB);
    QVERIFY(QStorageInfo(stick).bytesAvailable() <= 2 * MB);

    ErrorCatcher errors;
    AppFixture app(false);
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
    RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"), option, QStringLiteral("1"));
    // An account that had no bank yet: the start has nothing to say of one.
    RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"), QString());
    clsApp* a = app.App();
    a->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
    QCOMPARE(a->DataPath(), data);
    a->SetFreeSpaceSource([](const QString&) { return qint64(1) << 40; });
    a->InitData();
    QVERIFY(!a->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().first().text.startsWith(sentence), qPrintable(errors.Boxes().first().text));
    QVERIFY(a->ZgnData() && a->ZgnData()->IsDBOpen());
    const QStringList copies = {QStringLiteral("*.tmp*"), QStringLiteral(".*.tmp*"),
                                QStringLiteral("Kalmo7_*")};
    QCOMPARE(QDir(data).entryList(copies, QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(data + QStringLiteral("AutoBackup")).entryList(copies, QDir::Files | QDir::Hidden),
             QStringList());
    a->DisconnectZgnDB();
}

void tst_clsApp::restoreRefusesForeignFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sentence");
    const QString damaged = QStringLiteral(
        "Die Datei „Kalmo7.qmd.bak“ ist beschädigt oder keine Sicherungskopie einer Kalmora-Datenbank und "
        "wird nicht wiederhergestellt.");
    QTest::newRow("text") << "text" << damaged;
    QTest::newRow("cut short") << "cut" << damaged;
    QTest::newRow("schema page overwritten") << "overwritten" << damaged;
    QTest::newRow("text-proposal database")
        << "textdb"
        << QStringLiteral(
               "Die Datei „Kalmo7.qmd.bak“ ist keine Sicherungskopie einer Kalmora-Datenbank und wird "
               "nicht wiederhergestellt.");
    QTest::newRow("missing") << "missing"
                             << QStringLiteral("Die Sicherungskopie „Kalmo7.qmd.bak“ wurde nicht gefunden.");
}

void tst_clsApp::restoreRefusesForeignFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, sentence);
    ErrorCatcher errors;
    AppFixture app;
    app.Db().AddKla(QStringLiteral("2a"), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    if (kind == QLatin1String("text")) {
        writeFile(file, "Nur ein Text.");
    } else if (kind == QLatin1String("textdb")) {
        basDBSchema::CreateTxtDB(file);
    } else if (kind != QLatin1String("missing")) {
        // A real backup, then damaged as a broken copy or a bad medium leaves it.
        QVERIFY(app.App()->BackupDB(dir.path()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (kind == QLatin1String("cut")) {
            QVERIFY(f.resize(f.size() / 2));
        } else {
            QVERIFY(f.seek(100));
            f.write(QByteArray(3000, '\xff'));
        }
    }
    const QByteArray before = fileHash(app.DbFile());
    QVERIFY(!app.App()->RebuildZgnDB(file));
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text, sentence);
    QCOMPARE(errors.Boxes().first().title, QStringLiteral("Zeugnisdaten wiederherstellen"));
    QCOMPARE(fileHash(app.DbFile()), before);
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    QVERIFY(!QDir(app.DataDir() + QStringLiteral("AutoBackup")).exists());
}

void tst_clsApp::restorePutsBackupInPlace_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::newRow("a backup") << false;
    // Her file and its hot journal as a start kept them: the restore reads the two together, and what it
    // puts in place is the state they roll back to, never the half of the write broken off.
    QTest::newRow("her file and journal as they lay at a start") << true;
}

void tst_clsApp::restorePutsBackupInPlace()
{
    QFETCH(bool, atStart);
    ErrorCatcher errors;
    AppFixture app;
    QTemporaryDir dir;
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QString made = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    basDBSchema::CreateZgnDB(made);
    {
        ado::Connection conn;
        conn.Open(made);
        conn.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) "
                                    "VALUES ('aus der Sicherung', 1, 20102011, 1)"));
    }
    QString backup = made;
    QByteArray pair;
    if (atStart) {
        QVERIFY(QDir().mkpath(autoDir));
        backup = autoDir + QStringLiteral("Kalmo7_2024-01-02_08-00-00_beim-Start.qmd.bak");
        QVERIFY(KilledWrite::CopyMidTransaction(made, backup));
        pair = fileHash(backup) + fileHash(backup + QStringLiteral("-journal"));
    }
    app.Db().AddKla(QStringLiteral("heute"), 3);
    const QStringList current = DbFixture::Content(app.DbFile());
    QVERIFY(app.App()->RebuildZgnDB(backup));
    QCOMPARE(errors.Count(), 0);
    ado::Recordset rs =
        app.ZgnData()->GetZgnDataReadForward(QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas"));
    QCOMPARE(rs.Value(QStringLiteral("Klassenbezeichnung")).toString(), QStringLiteral("aus der Sicherung"));
    QCOMPARE(DbFixture::Content(app.DbFile()), DbFixture::Content(made));
    QVERIFY(!app.ZgnData()->ZgnDB()->Connection().TableExists(QStringLiteral("tbRest")));
    // The database before the restore waits in the automatic-backup folder as its newest automatic backup;
    // the pair restored lies there as it did.
    QStringList safety =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files, QDir::Name);
    safety.removeIf([](const QString& name) { return !ZgnRecovery::IsAutoBackupName(name); });
    QCOMPARE(safety.size(), 1);
    QCOMPARE(DbFixture::Content(autoDir + safety.first()), current);
    // Compared as they lie: no journal left beside the copy for Content to roll back.
    QVERIFY(DbFixture::NoHotJournal(autoDir + safety.first()));
    QCOMPARE(QDir(autoDir).entryList(QDir::Files).size(), atStart ? 3 : 1);
    if (atStart)
        QCOMPARE(fileHash(backup) + fileHash(backup + QStringLiteral("-journal")), pair);
}

// A colleague of the group put a link to the teacher's private file, or a FIFO, at the journal's
// name or in the database's own place, and she restores a backup: one sentence names the entry and
// its owner, no service report follows (nor a second one from the reconnection), the database stays
// as it was and connected, and nothing of hers is copied into the group's backup folder.
void tst_clsApp::restoreRefusesColleaguesEntry_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("plant"); // "link" to her private file, or "fifo"
    for (const QString at : {QStringLiteral("Kalmo7.qmd-journal"), QStringLiteral("Kalmo7.qmd")})
        for (const QString plant : {QStringLiteral("link"), QStringLiteral("fifo")})
            QTest::addRow("%s at %s", qPrintable(plant), qPrintable(at)) << at << plant;
    // A journal of his that he shares with her: no link, but not hers to remove either.
    QTest::newRow("his shared file at Kalmo7.qmd-journal") << "Kalmo7.qmd-journal"
                                                           << "shared";
}

void tst_clsApp::restoreRefusesColleaguesEntry()
{
    QFETCH(QString, at);
    QFETCH(QString, plant);
    if (::geteuid() != 0)
        QSKIP("Only the administrator can make an entry of another account.");
    ErrorCatcher errors;
    AppFixture app;
    app.Db().AddKla(QStringLiteral("heute"), 3);
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    basDBSchema::CreateZgnDB(backup);
    QTemporaryDir home;
    const QString privat = home.filePath(QStringLiteral("privat.txt"));
    const QByteArray secret = QByteArrayLiteral("Nur fuer mich: Notizen zu Elterngespraechen");
    writeFile(privat, secret);
    QVERIFY(QFile::setPermissions(privat, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString planted = app.DataDir() + at;
    // The database in its place stays hers, moved aside where a link or FIFO takes its name.
    const QString kept = dir.filePath(QStringLiteral("Kalmo7.qmd"));
    if (at == QLatin1String("Kalmo7.qmd"))
        QVERIFY(QFile::rename(app.DbFile(), kept));
    const QByteArray before = fileHash(at == QLatin1String("Kalmo7.qmd") ? kept : app.DbFile());
    const QByteArray native = QFile::encodeName(planted);
    if (plant == QLatin1String("link")) {
        QVERIFY(QFile::link(privat, planted));
    } else if (plant == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), 0666), 0);
    } else {
        writeFile(planted, "Journal des Kollegen");
        QCOMPARE(::chmod(native.constData(), 0666), 0);
    }
    QCOMPARE(::lchown(native.constData(), PlantedEntries::OtherAccount, PlantedEntries::OtherAccount), 0);

    QVERIFY(!app.App()->RebuildZgnDB(backup));
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString text = errors.Boxes().first().text;
    QVERIFY2(text.contains(QStringLiteral("„%1“").arg(at)) &&
                 text.contains(QStringLiteral("„%1“").arg(Accounts::NameOf(PlantedEntries::OtherAccount))) &&
                 !text.contains(QLatin1Char('\n')),
             qPrintable(text));
    QCOMPARE(errors.Boxes().first().title, QStringLiteral("Zeugnisdaten wiederherstellen"));
    QCOMPARE(fileHash(at == QLatin1String("Kalmo7.qmd") ? kept : app.DbFile()), before);
    QVERIFY(!QDir(app.DataDir() + QStringLiteral("AutoBackup")).exists());
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    QDirIterator it(app.DataDir(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains(secret), qPrintable(f.fileName()));
    }
}

void tst_clsApp::compactTextDatabase()
{
    ErrorCatcher errors;
    AppFixture app(false);
    const QString folder = app.App()->Settings()->Optionen()->FolderTextDB();
    QDir().mkpath(folder);
    basDBSchema::CreateTxtDB(folder + QStringLiteral("/Eigene.qmt"));
    app.App()->SetNewTextDB(QStringLiteral("Eigene"));
    app.App()->InitData();
    QVERIFY(app.App()->TxtData()->IsDBOpen());
    QCOMPARE(app.App()->TxtData()->CurrentDBFile(), QStringLiteral("Eigene.qmt"));
    // The text folder may be shared: what another account's compaction is writing there stays.
    const QString othersCopy = folder + QStringLiteral("/Kalmo7.tmp");
    writeFile(othersCopy, "Kopie eines anderen Programms");
    QVERIFY(app.App()->CompactTxtDB(QStringLiteral("Eigene.qmt")));
    // A fresh, closed facade that opens the same database on its next use.
    QVERIFY(app.App()->TxtData()->IsDBOpen());
    QCOMPARE(fileHash(othersCopy),
             QCryptographicHash::hash("Kopie eines anderen Programms", QCryptographicHash::Sha256));
    QVERIFY(hiddenLeftovers(folder).isEmpty());
    QVERIFY(!app.App()->CompactTxtDB(QStringLiteral("Fehlt.qmt")));
    QCOMPARE(errors.Places(), QStringList{QStringLiteral("cAPP :: CompactTxtDB")});
    QVERIFY(app.App()->TxtData());
}

// The compaction copies from her bank and replaces only it; the bank opened anew after it is judged
// as well. An older copy or her copy cut short at the bank's path is refused in one sentence and
// stays byte for byte as it was; her bank put back is taken again, with what she stored.
void tst_clsApp::textBankOpenedAnewIsTheOneSheHad_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<bool>("compacted");
    QTest::addColumn<QString>("said");
    const QString other = QStringLiteral("nicht den Stand enthält, den Sie zuletzt gespeichert haben");
    const QString cut = QStringLiteral("beschädigt oder unvollständig ist");
    QTest::newRow("older copy at the compaction") << "older copy" << false << other;
    QTest::newRow("cut short at the compaction") << "cut short" << false << cut;
    QTest::newRow("older copy after the compaction") << "older copy" << true << other;
}

void tst_clsApp::textBankOpenedAnewIsTheOneSheHad()
{
    QFETCH(QString, at);
    QFETCH(bool, compacted);
    QFETCH(QString, said);
    AppFixture app(false);
    const QString folder = app.App()->Settings()->Optionen()->FolderTextDB();
    QVERIFY(QDir().mkpath(folder));
    const QString bank = folder + QStringLiteral("/Eigene.qmt");
    basDBSchema::CreateTxtDB(bank);
    app.App()->SetNewTextDB(QStringLiteral("Eigene"));
    app.App()->InitData();
    ErrorCatcher errors;
    clsDBTextData* txt = app.App()->TxtData();
    QVERIFY(txt && txt->IsDBOpen());
    const auto krits = txt->GetTextKrits(4, 1);
    QVERIFY(krits);
    for (int i = 0; i < 30; ++i)
        QVERIFY(txt->AddZusatzText(krits->AddNew(QStringLiteral("Kriterium %1").arg(i))->KritID(),
                                   QStringLiteral("Er liest gern. ").repeated(20), QString()));
    const QString older = folder + QStringLiteral("/../Aelter.qmt");
    QVERIFY(QFile::copy(bank, older));
    QVERIFY(app.App()->TxtData()->AddZusatzText(1, QStringLiteral("ihr neuer"), QString()));
    if (compacted)
        QVERIFY(app.App()->CompactTxtDB(QStringLiteral("Eigene.qmt")));

    const QString kept = folder + QStringLiteral("/../Ihre.qmt");
    QVERIFY(QFile::rename(bank, kept));
    QVERIFY(QFile::copy(at == QLatin1String("older copy") ? older : kept, bank));
    if (at == QLatin1String("cut short")) {
        QFile cut(bank);
        QVERIFY(cut.open(QIODevice::ReadWrite) && cut.resize(cut.size() / 2));
    }
    const QByteArray before = fileHash(bank);
    QCOMPARE(errors.Count(), 0);
    if (compacted)
        QVERIFY(!app.App()->TxtData()->IsDBOpen());
    else
        QVERIFY(!app.App()->CompactTxtDB(QStringLiteral("Eigene.qmt")));
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().first().text.contains(said), qPrintable(errors.Boxes().first().text));
    QCOMPARE(fileHash(bank), before);
    QVERIFY(hiddenLeftovers(folder).isEmpty());

    QVERIFY(QFile::remove(bank));
    QVERIFY(QFile::rename(kept, bank));
    errors.Clear();
    txt = app.App()->TxtData();
    QVERIFY(txt && txt->IsDBOpen());
    QCOMPARE(txt->GetTextByID(4, 31, true), QStringLiteral("ihr neuer"));
    QCOMPARE(errors.Boxes().size(), 0);
}

void tst_clsApp::aBankEqualToHersInAnOlderCopyOfHerFolder_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("a proposal added") << QStringLiteral("add proposal");
    QTest::newRow("a criterion added") << QStringLiteral("add criterion");
    QTest::newRow("the criteria read") << QStringLiteral("read criteria");
}

// The bank in her data folder is hers only while the report-card database beside it is: an older
// copy of her folder (a copy of her stick) whose bank is still equal to hers takes nothing of hers
// and shows nothing as hers. Her folder back, the bank works and holds what was said stored.
void tst_clsApp::aBankEqualToHersInAnOlderCopyOfHerFolder()
{
    QFETCH(QString, step);
    AppFixture app(false);
    clsApp* a = app.App();
    const QString folder = a->Settings()->Optionen()->FolderTextDB();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(DataFolder::Current().Contains(folder));
    const QString bank = folder + QStringLiteral("/Eigene.qmt");
    basDBSchema::CreateTxtDB(bank);
    a->SetNewTextDB(QStringLiteral("Eigene"));
    a->InitData();
    ErrorCatcher errors;
    clsDBTextData* txt = a->TxtData();
    QVERIFY(txt && txt->IsDBOpen());
    const std::shared_ptr<clsTextKrits> krits = txt->GetTextKrits(4, 1);
    QVERIFY(krits);
    const qint32 krit = krits->AddNew(QStringLiteral("Lesen"))->KritID();
    QVERIFY(txt->AddZusatzText(krit, QStringLiteral("PROPeins"), QString()));
    // The copy of her folder: its bank as hers, its report-card database older than hers.
    QTemporaryDir copyDir;
    const QString olderDb = copyDir.filePath(QStringLiteral("Kalmo7.qmd"));
    const QString sameBank = copyDir.filePath(QStringLiteral("Eigene.qmt"));
    QVERIFY(QFile::copy(app.DbFile(), olderDb));
    QVERIFY(QFile::copy(bank, sameBank));
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    const QString dbAside = copyDir.filePath(QStringLiteral("ihre.qmd"));
    const QString bankAside = copyDir.filePath(QStringLiteral("ihre.qmt"));
    QVERIFY(QFile::rename(app.DbFile(), dbAside));
    QVERIFY(QFile::rename(bank, bankAside));
    QVERIFY(QFile::copy(olderDb, app.DbFile()));
    QVERIFY(QFile::copy(sameBank, bank));
    const QByteArray dbThere = fileHash(app.DbFile());
    const QByteArray bankThere = fileHash(bank);
    errors.Clear();

    if (step == QLatin1String("add proposal"))
        QVERIFY(!txt->AddZusatzText(krit, QStringLiteral("PROPzwei"), QString()));
    else if (step == QLatin1String("add criterion"))
        QVERIFY(!krits->AddNew(QStringLiteral("Schreiben")));
    else
        QVERIFY(!txt->GetTextKrits(4, 1));
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden, weil die "
                       "Zeugnisdatenbank im Ordner '%1' nicht den Stand enthält, den Sie zuletzt "
                       "gespeichert haben (etwa eine ältere Kopie); sie können erst gelesen und "
                       "gespeichert werden, wenn dort wieder die Zeugnisdatenbank mit diesem Stand liegt.")
            .arg(app.DataDir()));
    QCOMPARE(fileHash(app.DbFile()), dbThere);
    QCOMPARE(fileHash(bank), bankThere);
    QVERIFY(!QFile::exists(bank + QStringLiteral("-journal")));

    // Her folder back: the bank is hers again, takes the proposal and holds everything stored.
    QVERIFY(QFile::remove(app.DbFile()));
    QVERIFY(QFile::remove(bank));
    QVERIFY(QFile::rename(dbAside, app.DbFile()));
    QVERIFY(QFile::rename(bankAside, bank));
    errors.Clear();
    QVERIFY(txt->AddZusatzText(krit, QStringLiteral("PROPzwei"), QString()));
    QVERIFY(txt->GetTextKrits(4, 1));
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
    ado::Connection check;
    check.Open(bank, ado::Connection::OpenMode::ReadOnly);
    QCOMPARE(check.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbTexteAll WHERE TextM LIKE 'PROP%'"))
                 .toInt(),
             2);
}

void tst_clsApp::aRestoreBrokenOffByAPulledStick_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("classes");     // hers 2, the backup's 1
    QTest::addColumn<bool>("keptClosed"); // her database kept closed with the sentence said
    const QString notRestored = QStringLiteral(
        "Die Sicherungskopie wurde nicht wiederhergestellt, weil der Ordner '%1' nicht erreichbar ist "
        "(USB-Stick eingesteckt?); Ihre Daten sind unverändert. Eine Kopie davon ist im Ordner "
        "'%1AutoBackup/' gesichert. Ist der USB-Stick eingesteckt oder das Netzlaufwerk verbunden? "
        "Versuchen Sie es dann noch einmal.");
    const QString inPlaceAway =
        QStringLiteral("Die Sicherungskopie wurde wiederhergestellt, die Zeugnisdatenbank kann aber nicht "
                       "geöffnet werden, weil der Ordner '%1' nicht erreichbar ist (USB-Stick eingesteckt?). "
                       "Ihre Daten von vor der Wiederherstellung sind im Ordner '%1AutoBackup/' gesichert. "
                       "Beenden Sie das Programm und starten Sie es neu, sobald der USB-Stick mit Ihrem "
                       "Datenordner wieder eingesteckt ist.");
    QTest::newRow("pulled as the backup is copied in")
        << int(PullAtEngineStep::Moment::CopyOpened) << notRestored << 2 << false;
    QTest::newRow("pulled once the backup is copied")
        << int(PullAtEngineStep::Moment::CopyWritten) << notRestored << 2 << false;
    QTest::newRow("pulled as her database is let go")
        << int(PullAtEngineStep::Moment::HersClosed)
        << QStringLiteral(
               "Die Wiederherstellung wurde unterbrochen, weil der Ordner '%1' nicht erreichbar ist "
               "(USB-Stick eingesteckt?); ob die Sicherungskopie schon an die Stelle Ihrer Daten "
               "getreten ist, zeigt sich erst, wenn der Ordner wieder erreichbar ist. Ihre Daten "
               "von vor der Wiederherstellung sind im Ordner '%1AutoBackup/' gesichert. Beenden Sie "
               "das Programm und starten Sie es neu, sobald der USB-Stick mit Ihrem Datenordner "
               "wieder eingesteckt ist; es arbeitet dann mit der Zeugnisdatenbank, die dort liegt.")
        << 2 << true;
    QTest::newRow("pulled once the backup is in place")
        << int(PullAtEngineStep::Moment::PlaceOpened) << inPlaceAway << 1 << true;
    // Pages read cut short while the medium goes away are the medium's failure, no damaged file.
    QTest::newRow("pulled while the backup in place is read")
        << int(PullAtEngineStep::Moment::PlaceRead) << inPlaceAway << 1 << true;
}

// The stick with her data folder pulled in the middle of a restore: the restore says once what
// became of it, where her data are and what she can do, with no service report; nothing asks again.
// With the stick back her database is connected, holding what she had.
void tst_clsApp::aRestoreBrokenOffByAPulledStick()
{
    QFETCH(int, moment);
    QFETCH(QString, said);
    QFETCH(int, classes);
    QFETCH(bool, keptClosed);
    PullAtEngineStep::Install();
    QTemporaryDir home;
    FuseStick stick(FuseStick::Kind::Fat, home.filePath(QStringLiteral("stick.img")),
                    home.filePath(QStringLiteral("Stick")));
    if (!stick.Missing().isEmpty())
        QSKIP(qPrintable(stick.Missing()));
    AppFixture app(false);
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    const QString data = home.filePath(QStringLiteral("Stick/Kalmora/"));
    QVERIFY(app.StartOnCopyIn(data));
    clsApp* a = app.App();
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    ErrorCatcher errors;
    PullAtEngineStep::Arm(PullAtEngineStep::Moment(moment), [&] { QVERIFY(stick.Pull()); });
    QVERIFY(!a->RebuildZgnDB(backup));
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text, said.arg(data));

    // Where the database is kept closed, every step that opens a class says the restore's sentence
    // once, however often the step asks, never in a service report.
    QCOMPARE(a->ZgnData()->ZgnDB()->Connection().IsKeptClosed(), keptClosed);
    for (int step = 0; keptClosed && step < 2; ++step) {
        errors.Clear();
        const std::shared_ptr<clsKlas> klas = a->ZgnData()->KlasOpen();
        klas->AddNewFromDB(kla);
        klas->AddNewFromDB(kla);
        QVERIFY(!klas->IsHeld(kla));
        QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
                 QString());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, said.arg(data));
        QCoreApplication::processEvents();
    }

    // The stick back: the database that lies there is connected, hers or the restored one.
    QVERIFY(stick.PutBack());
    errors.Clear();
    a->DisconnectZgnDB();
    a->ConnectZgnDB();
    QVERIFY(!a->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             classes);
}

namespace {

// Every file below folder with its content's hash, by its path inside it.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        found.insert(QDir(folder).relativeFilePath(file), fileHash(file));
    }
    return found;
}

} // namespace

// An older copy of her data folder put at its path right after the restore's safety copy is written
// (her folder renamed aside, the copy put at its name): the restore goes on in her folder, which it
// reached first, and the copy gets nothing; one sentence says where her folder and her data are, and
// the database stays closed, so that nothing she stores goes into the copy.
void tst_clsApp::aFolderPutInPlaceDuringTheRestoreGetsNothing()
{
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const QString data = QDir::cleanPath(app.DataDir());
    // The older copy: her folder as it was before she stored the class 4b, with a lock of its own.
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QDir().mkpath(copy));
    QVERIFY(QFile::copy(app.DbFile(), copy + QStringLiteral("/Kalmo7.qmd")));
    writeFile(copy + QStringLiteral("/Kalmora72.lock"), "alte Sperre");
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    const QMap<QString, QByteArray> copyBefore = filesIn(copy);
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    ErrorCatcher errors;
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::AfterSafetyCopy, [&] { QVERIFY(atPath.In()); });
    const bool restored = a->RebuildZgnDB(backup);
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!restored);
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Die Sicherungskopie wurde in Ihrem Datenordner, der jetzt unter '%1' liegt, "
                       "wiederhergestellt, die Zeugnisdatenbank kann aber nicht geöffnet werden, weil an "
                       "die Stelle des Datenordners '%2/' während der Wiederherstellung ein anderer Ordner "
                       "getreten ist, in den nichts geschrieben wurde. Ihre Daten von vor der "
                       "Wiederherstellung sind im Ordner '%1/AutoBackup/' gesichert. Die Zeugnisdatenbank "
                       "bleibt geschlossen: Beenden Sie das Programm, legen Sie Ihren Datenordner wieder "
                       "an seinen Platz und starten Sie das Programm neu.")
            .arg(aside, data));
    // The copy as it was: no backup in its database's place, no safety copy, no leftover.
    QCOMPARE(filesIn(data), copyBefore);
    // Her folder: the backup in her database's place, her data of before kept beside it.
    QCOMPARE(klasIn(aside + QStringLiteral("/Kalmo7.qmd")), 1);
    const QStringList safety = QDir(aside + QStringLiteral("/AutoBackup")).entryList(QDir::Files);
    QCOMPARE(safety.size(), 1);
    QCOMPARE(klasIn(aside + QStringLiteral("/AutoBackup/") + safety.first()), 2);
    // What she stores now goes nowhere: the copy stays as it was.
    errors.Clear();
    bool stored = true;
    try {
        a->ZgnData()->ZgnDB()->Connection().Execute(
            QStringLiteral(
                "INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                "20102011, 1)"),
            {QStringLiteral("4c")});
    } catch (const KalmoError&) {
        stored = false;
    }
    QVERIFY(!stored);
    QCOMPARE(filesIn(data), copyBefore);
}

namespace {

// The names of the classes in a database file.
QStringList klasNamesIn(const QString& dbFile)
{
    ado::Connection conn;
    conn.Open(dbFile, ado::Connection::OpenMode::ReadOnly);
    QStringList names;
    for (ado::Recordset rs = conn.OpenRecordset(
             QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas ORDER BY Klassenbezeichnung"));
         !rs.Eof(); rs.MoveNext())
        names << rs.Value(QStringLiteral("Klassenbezeichnung")).toString();
    return names;
}

} // namespace

void tst_clsApp::aBackupInHerFolderIsReadInTheFolderHeld_data()
{
    QTest::addColumn<int>("moment");   // the copy put at her folder's path
    QTest::addColumn<bool>("putBack"); // her folder put back before the backup takes her file's place
    const int keptAside = int(PullAtEngineStep::Moment::AfterSafetyCopy);
    const int copyWritten = int(PullAtEngineStep::Moment::CopyWritten);
    QTest::newRow("once her data are kept aside, left there") << keptAside << false;
    QTest::newRow("once her data are kept aside, her folder put back") << keptAside << true;
    QTest::newRow("once the backup's copy is written, left there") << copyWritten << false;
    QTest::newRow("once the backup's copy is written, her folder put back") << copyWritten << true;
}

// She chose a backup in her own folder's „Backup“, and an older copy of her folder, holding a backup of
// its own under the same name, is put at her folder's path while the restore runs: her database gets
// the backup she chose, read in her folder, never the copy's; the copy stays byte for byte, with nothing
// new in it, and one sentence says where her folder and her data are (none where her folder came back
// in time and the restore went through).
void tst_clsApp::aBackupInHerFolderIsReadInTheFolderHeld()
{
    QFETCH(int, moment);
    QFETCH(bool, putBack);
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    const QString data = QDir::cleanPath(app.DataDir());
    QVERIFY(a->BackupDB(data + QStringLiteral("/Backup")));
    const QString backup = data + QStringLiteral("/Backup/Kalmo7.qmd.bak");
    QTemporaryDir dir;
    // The older copy of her folder, with a backup of its own under the name of hers.
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QDir().mkpath(copy + QStringLiteral("/Backup")));
    QVERIFY(QFile::copy(app.DbFile(), copy + QStringLiteral("/Kalmo7.qmd")));
    basDBSchema::CreateZgnDB(copy + QStringLiteral("/Backup/Kalmo7.qmd.bak"));
    {
        ado::Connection conn;
        conn.Open(copy + QStringLiteral("/Backup/Kalmo7.qmd.bak"));
        conn.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) "
                                    "VALUES ('aus der Kopie', 1, 20102011, 1)"));
    }
    writeFile(copy + QStringLiteral("/Kalmora72.lock"), "alte Sperre");
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    const QMap<QString, QByteArray> copyBefore = filesIn(copy);
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    ErrorCatcher errors;
    PullAtEngineStep::Arm(PullAtEngineStep::Moment(moment), [&] {
        QVERIFY(atPath.In());
        // Her folder back as her connection is let go for the backup to take her file's place.
        if (putBack)
            PullAtEngineStep::Arm(PullAtEngineStep::Moment::HersClosed, [&] { QVERIFY(atPath.Out()); });
    });
    const bool restored = a->RebuildZgnDB(backup);
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    if (putBack) {
        QVERIFY(!QFileInfo::exists(aside));
        QVERIFY(restored);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(klasNamesIn(app.DbFile()), QStringList{QStringLiteral("3a")});
        QCOMPARE(filesIn(copy), copyBefore);
        return;
    }
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!restored);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Die Sicherungskopie wurde in Ihrem Datenordner, der jetzt unter '%1' liegt, "
                       "wiederhergestellt, die Zeugnisdatenbank kann aber nicht geöffnet werden, weil an "
                       "die Stelle des Datenordners '%2/' während der Wiederherstellung ein anderer Ordner "
                       "getreten ist, in den nichts geschrieben wurde. Ihre Daten von vor der "
                       "Wiederherstellung sind im Ordner '%1/AutoBackup/' gesichert. Die Zeugnisdatenbank "
                       "bleibt geschlossen: Beenden Sie das Programm, legen Sie Ihren Datenordner wieder "
                       "an seinen Platz und starten Sie das Programm neu.")
            .arg(aside, data));
    QCOMPARE(filesIn(data), copyBefore);
    QCOMPARE(klasNamesIn(aside + QStringLiteral("/Kalmo7.qmd")), QStringList{QStringLiteral("3a")});
}

void tst_clsApp::aRestoreIsSaidDoneOnlyOnceLasting_data()
{
    QTest::addColumn<int>("flush"); // the flush below her data folder that fails, counted from 1
    // The restore flushes her folder's files and folders four times: the safety copy and the folder
    // that names it, the backup's copy and the data folder once it took her file's name. The fifth
    // fails none.
    for (int flush = 1; flush <= 5; ++flush)
        QTest::addRow("flush %d", flush) << flush;
}

// A flush of the restore that the medium refuses: the restore is never said done, and the one sentence
// says what she has, naming her data folder's medium. Where the data folder's flush after the backup took
// her file's name failed, the backup lies in place, connected, but not made lasting, and the sentence says
// so and where her data of before are.
void tst_clsApp::aRestoreIsSaidDoneOnlyOnceLasting()
{
    QFETCH(int, flush);
    AppFixture app;
    clsApp* a = app.App();
    app.Db().AddKla(QStringLiteral("3a"), 3);
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    const QString data = app.DataDir();
    ErrorCatcher errors;
    FailingFlush::Arm(data, flush);
    const bool restored = a->RebuildZgnDB(backup);
    FailingFlush::Disarm();
    const QString failed = FailingFlush::Failed();
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    for (const forms::MsgBoxRequest& box : errors.Boxes())
        QVERIFY2(!box.text.contains(QStringLiteral("erfolgreich")), qPrintable(box.text));
    if (failed.isEmpty()) {
        // Every flush of the restore had its row.
        QVERIFY2(flush > FailingFlush::Seen(), qPrintable(QString::number(FailingFlush::Seen())));
        QVERIFY(restored);
        QCOMPARE(errors.Boxes().size(), 0);
        return;
    }
    QVERIFY2(!restored, qPrintable(failed));
    QCOMPARE(errors.Boxes().size(), 1);
    if (QDir(failed) != QDir(data)) {
        // The safety copy in her automatic-backup folder, or the backup's copy beside her database, not
        // made lasting: her data folder's medium, named as her own folder's is; her data as they were.
        const bool keptBefore = !failed.startsWith(data + QStringLiteral("AutoBackup"));
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt, weil der Datenträger des "
                           "Ordners '%1' einen Lese- oder Schreibfehler meldet; Ihre Daten sind "
                           "unverändert.%2 Versuchen Sie es noch einmal. Kehrt der Fehler wieder, ist der "
                           "Datenträger womöglich beschädigt: Sichern Sie Ihre Daten auf einem anderen "
                           "Datenträger.")
                .arg(data, keptBefore ? QStringLiteral(" Eine Kopie davon ist im Ordner '%1AutoBackup/' "
                                                       "gesichert.")
                                            .arg(data)
                                      : QString()));
        QCOMPARE(klasNamesIn(app.DbFile()), (QStringList{QStringLiteral("3a"), QStringLiteral("4b")}));
        return;
    }
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Die Sicherungskopie liegt jetzt an der Stelle Ihrer Zeugnisdatenbank im Ordner "
                       "'%1', ist aber nicht sicher gespeichert, weil der Datenträger des Ordners '%1' "
                       "einen Schreibfehler meldet. Ihre Daten von vor der Wiederherstellung sind im "
                       "Ordner '%1AutoBackup/' gesichert. Versuchen Sie es noch einmal. Kehrt der Fehler "
                       "wieder, ist der Datenträger womöglich beschädigt: Sichern Sie Ihre Daten auf "
                       "einem anderen Datenträger.")
            .arg(data));
    QVERIFY(!a->IsFailed());
    QCOMPARE(klasNamesIn(app.DbFile()), QStringList{QStringLiteral("3a")});
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             1);
}

void tst_clsApp::aMediumGoneDuringTheRestoreIsSaidAsSuch_data()
{
    QTest::addColumn<bool>("ownBackup");
    QTest::newRow("a backup elsewhere") << false;
    QTest::newRow("a backup in her folder") << true;
}

void tst_clsApp::aMediumGoneDuringTheRestoreIsSaidAsSuch()
{
    QFETCH(bool, ownBackup);
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    app.Db().AddKla(QStringLiteral("3a"), 3);
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const QString data = QDir::cleanPath(app.DataDir());
    if (ownBackup) {
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Backup")));
        const QString own = data + QStringLiteral("/Backup/Kalmo7.qmd.bak");
        QVERIFY(QFile::rename(backup, own));
        backup = own;
    }
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    ErrorCatcher errors;
    // Her folder goes from its path, and the empty mount point stays, as a stick unmounted while in use.
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::AfterSafetyCopy, [&] {
        QVERIFY(QDir().rename(data, aside));
        QVERIFY(QDir().mkdir(data));
    });
    QVERIFY(!a->RebuildZgnDB(backup));
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    const auto putBack = qScopeGuard([&] {
        QDir().rmdir(data);
        QDir().rename(aside, data);
    });
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(QStringLiteral("nicht erreichbar")) && !said.contains(QStringLiteral("ersetzt")) &&
                 !said.contains(QStringLiteral("anderer Ordner")),
             qPrintable(said));
    QVERIFY(QDir(data).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void tst_clsApp::aCopyAlreadyInPlaceIsSaidBeforeTheBackupChosen()
{
    AppFixture app;
    clsApp* a = app.App();
    app.Db().AddKla(QStringLiteral("3a"), 3);
    const QString data = QDir::cleanPath(app.DataDir());
    QVERIFY(QDir().mkpath(data + QStringLiteral("/AutoBackup")));
    const QString backup = data + QStringLiteral("/AutoBackup/Kalmo7_2014-03-05_07-45-09.qmd.bak");
    QVERIFY(QFile::copy(app.DbFile(), backup));
    QTemporaryDir dir;
    // The older copy of her folder, made before that backup, put at its path before she chooses it.
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QDir().mkpath(copy));
    QVERIFY(QFile::copy(app.DbFile(), copy + QStringLiteral("/Kalmo7.qmd")));
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    QVERIFY(atPath.In());
    const QMap<QString, QByteArray> copyBefore = filesIn(data);
    ErrorCatcher errors;
    QVERIFY(!a->RebuildZgnDB(backup));
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("nicht den Stand enthält")),
             qPrintable(errors.Boxes().first().text));
    QCOMPARE(filesIn(data), copyBefore);
    QCOMPARE(klasIn(aside + QStringLiteral("/Kalmo7.qmd")), 2);
}

void tst_clsApp::aFolderPutInPlaceAfterTheCompactionsRenameGetsNothing_data()
{
    QTest::addColumn<bool>("hotJournal");
    QTest::newRow("a copy with a hot journal") << true;
    QTest::newRow("a copy in her very state, its bank older") << false;
}

// A copy of her data folder put at its path right after the compaction put the compacted database in
// her database's place (her folder renamed aside, the copy put at its name): her connection is made
// anew on the compacted file in her folder, the copy gets nothing (no journal of it rolled back, no
// lock, nothing new), and one sentence says where her folder lies and that the database stays closed,
// so that nothing she stores goes into the copy. Her folder put back, she works on with it.
void tst_clsApp::aFolderPutInPlaceAfterTheCompactionsRenameGetsNothing()
{
    QFETCH(bool, hotJournal);
    PullAtEngineStep::Install();
    AppFixture app(false);
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    // Her bank in her folder.
    const QString texts = a->Settings()->Optionen()->FolderTextDB();
    QVERIFY(QDir().mkpath(texts));
    basDBSchema::CreateTxtDB(texts + QStringLiteral("/Eigene.qmt"));
    a->SetNewTextDB(QStringLiteral("Eigene"));
    a->InitData();
    QVERIFY(!a->IsFailed());
    ado::Connection hers = a->ZgnData()->ZgnDB()->Connection();
    // Room the compaction gives back.
    hers.Execute(QStringLiteral("CREATE TABLE tbPlatz (Inhalt BLOB)"));
    for (int i = 0; i < 100; ++i)
        hers.Execute(QStringLiteral("INSERT INTO tbPlatz (Inhalt) VALUES (?)"), {QByteArray(4000, 'x')});
    hers.Execute(QStringLiteral("DROP TABLE tbPlatz"));
    const QString data = QDir::cleanPath(app.DataDir());
    const qint64 sizeBefore = QFileInfo(app.DbFile()).size();
    QTemporaryDir dir;
    // The copy of her folder, its database in her very state.
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data, copy}) == 0);
    if (hotJournal) {
        // Her database as a program killed in the middle of a store leaves it, the journal hot beside it.
        const QString state = dir.filePath(QStringLiteral("stand.qmd"));
        QVERIFY(QFile::copy(app.DbFile(), state));
        QVERIFY(QFile::remove(copy + QStringLiteral("/Kalmo7.qmd")));
        QVERIFY(KilledWrite::CopyMidTransaction(state, copy + QStringLiteral("/Kalmo7.qmd")));
    } else {
        // Her bank goes on after the copy was taken.
        clsDBTextData* txt = a->TxtData();
        QVERIFY(txt && txt->IsDBOpen());
        const std::shared_ptr<clsTextKrits> krits = txt->GetTextKrits(4, 1);
        QVERIFY(krits);
        QVERIFY(krits->AddNew(QStringLiteral("Lesen")));
    }
    const QMap<QString, QByteArray> copyBefore = filesIn(copy);
    QCOMPARE(copyBefore.contains(QStringLiteral("Kalmo7.qmd-journal")), hotJournal);
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    ErrorCatcher errors;
    // Her database's place opened again once the compacted copy is in it.
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::PlaceOpened, [&] { QVERIFY(atPath.In()); });
    const bool compacted = a->CompactZgnDB();
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!compacted);
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Die Zeugnisdatenbank wurde in Ihrem Datenordner, der jetzt unter '%1' liegt, "
                       "komprimiert und bleibt geschlossen, weil an die Stelle des Datenordners '%2/' "
                       "während der Komprimierung ein anderer Ordner getreten ist, in den nichts "
                       "geschrieben wurde und so auch nichts gelangt, was Sie speichern. Beenden Sie das "
                       "Programm, legen Sie Ihren Datenordner wieder an seinen Platz und starten Sie das "
                       "Programm neu.")
            .arg(aside, data));
    // The copy byte for byte, its journal still beside its database, nothing new in it.
    QCOMPARE(filesIn(data), copyBefore);
    // Her folder: the compacted database with her data, nothing left beside it.
    QVERIFY(QFileInfo(aside + QStringLiteral("/Kalmo7.qmd")).size() < sizeBefore);
    QCOMPARE(hiddenLeftovers(aside), QStringList());
    QVERIFY(!QFile::exists(aside + QStringLiteral("/Kalmo7.qmd-journal")));
    // What she stores now goes nowhere.
    bool stored = true;
    try {
        a->ZgnData()->ZgnDB()->Connection().Execute(
            QStringLiteral(
                "INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                "20102011, 1)"),
            {QStringLiteral("4c")});
    } catch (const KalmoError&) {
        stored = false;
    }
    QVERIFY(!stored);
    QCOMPARE(filesIn(data), copyBefore);

    // Her folder back: she works on with the compacted database, and what she stores goes into it.
    QVERIFY(atPath.Out());
    errors.Clear();
    a->DisconnectZgnDB();
    a->ConnectZgnDB();
    QVERIFY(!a->IsFailed());
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             2);
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
    QCOMPARE(klasIn(app.DbFile()), 2);
}

void tst_clsApp::aRestoreOverHerOwnFileDamagedInPlace_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut to nothing") << "cut";
    QTest::newRow("pages broken") << "pages";
    // The engine finds no database in it at all.
    QTest::newRow("header overwritten") << "header";
    // A journal of hers beside it, as a write broken off leaves it: it holds pages of hers.
    QTest::newRow("cut to nothing, her journal beside") << "cut, journal";
}

// Her very database, the file her connection opened, damaged where it lies: the restore, there to mend
// it, keeps it aside byte for byte and puts the backup in its place, with no refusal and no service
// report.
void tst_clsApp::aRestoreOverHerOwnFileDamagedInPlace()
{
    QFETCH(QString, damage);
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    QByteArray journal;
    if (damage.endsWith(QLatin1String("journal"))) {
        QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), dir.filePath(QStringLiteral("mitten.qmd"))));
        journal = DamagedFile::Read(dir.filePath(QStringLiteral("mitten.qmd-journal")));
    }
    {
        // In place: the same file, as a medium that fails or a program that writes over it leaves it.
        QFile f(app.DbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (damage.startsWith(QLatin1String("cut"))) {
            QVERIFY(f.resize(0));
        } else if (damage == QLatin1String("header")) {
            QCOMPARE(f.write(QByteArray(2 * 4096, '\xa5')), 2 * 4096);
        } else {
            QVERIFY(f.size() > 3 * 4096);
            QVERIFY(f.seek(4096));
            QCOMPARE(f.write(QByteArray(int(f.size()) - 4096, '\xa5')), f.size() - 4096);
        }
    }
    if (!journal.isEmpty())
        QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), journal));
    const QByteArray damaged = fileHash(app.DbFile());
    ErrorCatcher errors;
    QVERIFY(a->RebuildZgnDB(backup));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 0);
    QVERIFY(!a->IsFailed());
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             1);
    // Her file as she had it, kept for the service under a name no restore offers.
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept = QDir(autoDir).entryList({QStringLiteral("*.defekt")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fileHash(autoDir + kept.first()), damaged);
    if (!journal.isEmpty())
        QCOMPARE(DamagedFile::Read(autoDir + kept.first() + QStringLiteral("-journal")), journal);
}

void tst_clsApp::anotherFileOntoHerDamagedFileStaysAsItIs_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("when");
    for (const char* damage : {"cut", "pages", "header"})
        for (const char* when : {"before", "judged", "let go"})
            QTest::addRow("%s, renamed onto it %s", damage, when)
                << QString::fromLatin1(damage) << QString::fromLatin1(when);
}

// Her very database damaged where it lies, and another database renamed onto its name: before the
// restore judged her file, once it did (when the backup chosen is opened), or once her connection was let
// go for the backup to take her file's place. Her very bytes are kept aside, the other database stays as
// it is, and one sentence says that the backup was not restored, where her data are and how she goes on;
// no service report.
void tst_clsApp::anotherFileOntoHerDamagedFileStaysAsItIs()
{
    QFETCH(QString, damage);
    QFETCH(QString, when);
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    basDBSchema::CreateZgnDB(other);
    const QByteArray otherBytes = fileHash(other);
    {
        QFile f(app.DbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (damage == QLatin1String("cut")) {
            QVERIFY(f.resize(0));
        } else if (damage == QLatin1String("header")) {
            QCOMPARE(f.write(QByteArray(100, '\xa5')), 100);
        } else {
            QVERIFY(f.seek(4096));
            QCOMPARE(f.write(QByteArray(int(f.size()) - 4096, '\xa5')), f.size() - 4096);
        }
    }
    const QByteArray damaged = fileHash(app.DbFile());
    const auto renameOnto = [&] {
        QCOMPARE(
            std::rename(QFile::encodeName(other).constData(), QFile::encodeName(app.DbFile()).constData()),
            0);
    };
    ErrorCatcher errors;
    if (when == QLatin1String("before"))
        renameOnto();
    else
        PullAtEngineStep::Arm(when == QLatin1String("judged") ? PullAtEngineStep::Moment::BackupOpened
                                                              : PullAtEngineStep::Moment::HersClosed,
                              renameOnto);
    const bool restored = a->RebuildZgnDB(backup);
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QVERIFY(!QFileInfo::exists(other));
    QVERIFY(!restored);
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    const QStringList kept = QDir(autoDir).entryList({QStringLiteral("*.defekt")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fileHash(autoDir + kept.first()), damaged);
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    if (when == QLatin1String("before")) {
        QCOMPARE(said, QStringLiteral(
                           "Die Sicherungskopie kann nicht wiederhergestellt werden, weil an die Stelle "
                           "Ihrer Zeugnisdatenbank im Ordner '%1' eine andere Datei getreten ist; Ihre "
                           "Daten, die nur noch das Programm geöffnet hatte, sind als „%2“ im Ordner "
                           "'%3' gesichert; sie kann erst wiederhergestellt werden, wenn Sie das Programm "
                           "neu gestartet haben.")
                           .arg(app.DataDir(), kept.first(), autoDir));
    } else if (when == QLatin1String("judged")) {
        QCOMPARE(said, QStringLiteral(
                           "Die Sicherungskopie wurde nicht wiederhergestellt, weil während der "
                           "Wiederherstellung eine andere Datei an die Stelle Ihrer Zeugnisdatenbank im "
                           "Ordner '%1' gelegt wurde; diese Datei bleibt, wie sie ist. Ihre Daten von vor "
                           "der Wiederherstellung sind im Ordner '%2' gesichert.")
                           .arg(app.DataDir(), autoDir));
    } else {
        QCOMPARE(said, QStringLiteral(
                           "Die Sicherungskopie wurde nicht wiederhergestellt, weil während der "
                           "Wiederherstellung eine andere Datei an die Stelle Ihrer Zeugnisdatenbank im "
                           "Ordner '%1' gelegt wurde; diese Datei bleibt, wie sie ist. Ihre Daten von vor "
                           "der Wiederherstellung sind im Ordner '%2' gesichert. Die Zeugnisdatenbank "
                           "bleibt geschlossen: Beenden Sie das Programm, nehmen Sie die andere Datei aus "
                           "dem Ordner und starten Sie das Programm neu.")
                           .arg(app.DataDir(), autoDir));
        // Every step that needs the database says it.
        errors.Clear();
        try {
            a->ZgnData()->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"));
            QFAIL("A read went into the other database.");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Description(), said);
        }
    }
}

// The bank compacted with the stick of her data folder out: one sentence of the folder out of reach,
// no service report; with the stick back the compaction goes through.
void tst_clsApp::bankCompactedWhileTheStickIsOut()
{
    QTemporaryDir home;
    FuseStick stick(FuseStick::Kind::Fat, home.filePath(QStringLiteral("stick.img")),
                    home.filePath(QStringLiteral("Stick")));
    if (!stick.Missing().isEmpty())
        QSKIP(qPrintable(stick.Missing()));
    AppFixture app(false);
    const QString data = home.filePath(QStringLiteral("Stick/Kalmora/"));
    QVERIFY(app.StartOnCopyIn(data));
    clsApp* a = app.App();
    const QString bank = QFileInfo(a->TxtData()->CurrentDBFile()).fileName();
    ErrorCatcher errors;
    QVERIFY(stick.Pull());
    QVERIFY(!a->CompactTxtDB(bank));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().first().text.startsWith(
                 QStringLiteral(
                     "Die Textdatenbank wurde nicht komprimiert und bleibt, wie sie war, weil der Ordner "
                     "'%1Texte/' nicht erreichbar ist")
                     .arg(data)),
             qPrintable(errors.Boxes().first().text));
    QVERIFY(stick.PutBack());
    errors.Clear();
    QVERIFY(a->CompactTxtDB(bank));
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
}

// Class data sent by e-mail stays for the mail program a week; then the start removes it from the
// account's own folder, even when no send follows. Sends of earlier versions in the data folder,
// which other accounts may write, are left alone.
void tst_clsApp::oldMailAttachmentsGoAtStart()
{
    ErrorCatcher errors;
    AppFixture app(false);
    QString refusal;
    const QString old = DispatchFolders::Make(QDateTime::currentDateTime().addDays(-8), &refusal);
    const QString recent = DispatchFolders::Make(QDateTime::currentDateTime().addDays(-1), &refusal);
    const QString earlier = app.DataDir() + QStringLiteral("TempVersand/2000-01-01_00-00-00/");
    QVERIFY(QDir().mkpath(earlier));
    for (const QString& folder : {old, recent, earlier}) {
        QVERIFY2(!folder.isEmpty(), qPrintable(refusal));
        writeFile(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), "Anhang");
    }
    app.App()->InitData();
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(recent + QStringLiteral("Kalmora-Klassendaten.qmd")));
    QVERIFY(QFileInfo::exists(earlier + QStringLiteral("Kalmora-Klassendaten.qmd")));
    QCOMPARE(errors.Count(), 0);
}

void tst_clsApp::newClassesFollowSchoolFlags()
{
    ErrorCatcher errors;
    AppFixture app;
    app.Db().Conn().Execute(
        QStringLiteral("UPDATE tbSchule SET IsFaCombExistInKlaSt3 = 0, IsFaCombExistInKlaSt4 = 255"));
    QVERIFY(mod_Main::ReadSchulData());
    std::shared_ptr<clsKlas> klas = app.ZgnData()->KlasOpen();
    QVERIFY(klas);
    const qint32 kla3 = klas->AddNewByDef(3, 2, QStringLiteral("3a"), 20102011, 0);
    const qint32 kla4 = klas->AddNewByDef(4, 2, QStringLiteral("4a"), 20102011, 0);
    QCOMPARE(errors.Count(), 0);
    QVERIFY(!klas->Item(kla3)->IsFaCombExistInKlaFas());
    QVERIFY(klas->Item(kla4)->IsFaCombExistInKlaFas());
}

void tst_clsApp::printerSetUp()
{
    int chooserShown = 0;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        ++chooserShown;
        d.reject();
    });
    AppFixture app;
    PrintEngine vpe;
    // Without a set-up file the default printer (at least the PDF printer) is taken.
    QVERIFY(app.App()->IsPrinterOk(vpe));
    QVERIFY(!vpe.PrinterName().isEmpty());
    QCOMPARE(chooserShown, 0);
    // A set-up file naming a printer that is gone lets the user choose; cancelling fails.
    QSettings ini(app.App()->PrinterSetupFile(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Printer/Name"), QStringLiteral("Weg"));
    ini.sync();
    QVERIFY(!app.App()->IsPrinterOk(vpe));
    QCOMPARE(chooserShown, 1);
    QCOMPARE(errors.Count(), 0);
}

// Another account put links to a file of the teacher's under the names of the coming automatic
// backups: the start says so in its own box, not a missing right with the cause under the details,
// and the file stays as it was.
void tst_clsApp::autoBackupOntoAnotherAccountsLink()
{
    if (::geteuid() != 0)
        QSKIP("Only the administrator can make a link of another account.");
    ErrorCatcher errors;
    AppFixture app(false);
    QTemporaryDir folder;
    QTemporaryDir home;
    const QString letter = home.filePath(QStringLiteral("wichtig.txt"));
    writeFile(letter, "Brief");
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setIsAutoBackupDbOn(true);
    opt->setFolderAutoBackup(folder.path());
    // The link lies under the name of the backup of the second the start runs in.
    const QDateTime now(QDate(2024, 3, 5), QTime(7, 45, 12));
    app.App()->SetClock([now] { return now; });
    const QString link = folder.filePath(clsApp::AutoBackupFileName(now));
    QVERIFY(QFile::link(letter, link));
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);
    app.App()->InitData();
    QVERIFY(!app.App()->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt. Die Datei "
                       "„Kalmo7_2024-03-05_07-45-12.qmd.bak“ ist eine Verknüpfung, die dem Benutzerkonto "
                       "„%1“ gehört, und wird nicht ersetzt.")
            .arg(Accounts::NameOf(4242)));
    QCOMPARE(fileHash(letter), QCryptographicHash::hash("Brief", QCryptographicHash::Sha256));
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
}

// Another account put something under the name of an old automatic backup in the data folder's
// backup folder, or a link under the name of its journal: the rotation takes away only her own
// backups (one whose journal cannot go stays with it); what was planted stays, nothing outside
// changes, and nothing is reported.
void tst_clsApp::rotationTakesOnlyHerOwnBackups_data()
{
    using PlantedEntries::Kind;
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("asJournal"); // planted as the journal of her oldest backup
    for (const Kind kind :
         {Kind::OtherAccountFile, Kind::LinkToOutsideFile, Kind::DanglingLink, Kind::Fifo, Kind::Folder})
        QTest::addRow("%s as a backup", qPrintable(PlantedEntries::NameOf(kind))) << int(kind) << false;
    QTest::newRow("link as a backup's journal") << int(Kind::LinkToOutsideFile) << true;
    QTest::newRow("colleague's file as a backup's journal") << int(Kind::OtherAccountFile) << true;
}

void tst_clsApp::rotationTakesOnlyHerOwnBackups()
{
    QFETCH(int, kind);
    QFETCH(bool, asJournal);
    ErrorCatcher errors;
    AppFixture app(false);
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setIsAutoBackupDbOn(true);
    opt->setCountAutoBackups(2);
    opt->setFolderAutoBackup(app.DataDir() + QStringLiteral("AutoBackup"));
    const QString dir = app.DataDir() + QStringLiteral("AutoBackup/");
    QVERIFY(QDir().mkpath(dir));
    const QStringList own = {QStringLiteral("Kalmo7_2019-01-01_08-00-00.qmd.bak"),
                             QStringLiteral("Kalmo7_2020-01-01_08-00-00.qmd.bak"),
                             QStringLiteral("Kalmo7_2021-01-01_08-00-00.qmd.bak")};
    for (const QString& name : own)
        writeFile(dir + name, "alt");
    const QString planted = asJournal ? own.first() + QStringLiteral("-journal")
                                      : QStringLiteral("Kalmo7_2018-01-01_08-00-00.qmd.bak");
    const PlantedEntries::Outside home;
    const QString why = PlantedEntries::Plant(PlantedEntries::Kind(kind), dir, planted, home);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const PlantedEntries::OutsideSnapshot before(home.Path());

    app.App()->InitData();
    QVERIFY(!app.App()->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
    QVERIFY(PlantedEntries::Stays(PlantedEntries::Kind(kind), dir + planted));
    QCOMPARE(before.Changes(), QStringList());
    // Her two newest stay: the one made now and the last before it; the oldest also where its
    // journal's name holds what is not hers to remove.
    QCOMPARE(QFileInfo::exists(dir + own.at(0)), asJournal);
    QVERIFY(!QFileInfo::exists(dir + own.at(1)));
    QVERIFY(QFileInfo::exists(dir + own.at(2)));
}

// Another account put a link to a folder of the teacher's, with backups of her own in it, in the
// place of the backup folder inside the data folder: the start makes no backup and takes none away
// through it, and says so in one box.
void tst_clsApp::autoBackupFolderLinkIsNotEntered()
{
    ErrorCatcher errors;
    AppFixture app(false);
    const PlantedEntries::Outside home;
    for (const QString& name : {QStringLiteral("Kalmo7_2019-01-01_08-00-00.qmd.bak"),
                                QStringLiteral("Kalmo7_2020-01-01_08-00-00.qmd.bak")})
        writeFile(home.Path() + QLatin1Char('/') + name, "ihre");
    const QString why = PlantedEntries::Plant(PlantedEntries::Kind::LinkToOutsideFolder, app.DataDir(),
                                              QStringLiteral("AutoBackup"), home);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setIsAutoBackupDbOn(true);
    opt->setCountAutoBackups(1);
    opt->setFolderAutoBackup(app.DataDir() + QStringLiteral("AutoBackup"));
    const PlantedEntries::OutsideSnapshot before(home.Path());

    app.App()->InitData();
    QVERIFY(!app.App()->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().first().text.startsWith(
                 QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt")),
             qPrintable(errors.Boxes().first().text));
    QCOMPARE(before.Changes(), QStringList());
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
}

// The automatic backup's folder behind the teacher's own link (to a network folder not connected, to
// a write-protected stick) gets one true sentence naming that folder's cause, never that a link lies
// there; behind her link the backup is made like anywhere else, and an old backup that cannot be
// removed simply stays. Only what is no folder of hers (a file, another account's link) is said to lie
// in the folder's place.
void tst_clsApp::autoBackupFolderOutOfReachOrNone_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("because"); // empty: nothing to say
    // What lies there is named as it is, with its owner, and the advice names it again.
    const QString placed = QStringLiteral("weil unter dem Namen des Ordners '%1' kein Ordner liegt, sondern "
                                          "%2. » Lassen Sie %3 von Ihrem Administrator entfernen.");
    const QString hers =
        QStringLiteral("weil unter dem Namen des Ordners '%1' kein Ordner liegt, sondern %2. » "
                       "Ihr Benutzerkonto darf die Datei dort löschen: Löschen Sie die Datei "
                       "oder verschieben Sie sie an einen anderen Ort, dann legt das Programm den "
                       "Ordner an.");
    const QString mine = QStringLiteral("„%1“").arg(Accounts::NameOf(::geteuid()));
    QTest::newRow("her link to a network folder not connected")
        << "offline"
        << "weil der Ordner '%1' eine Verknüpfung ist, deren Ziel nicht da ist (etwa auf einem Datenträger, "
           "der "
           "nicht angeschlossen ist, oder einem Netzlaufwerk, das nicht verbunden ist).";
    QTest::newRow("her link to a write-protected stick")
        << "read-only"
        << "weil der Datenträger des Ordners '%1' schreibgeschützt ist.";
    QTest::newRow("her link, an old backup that cannot be removed") << "stuck"
                                                                    << "";
    QTest::newRow("her file in the folder's place")
        << "file"
        << hers.arg(QStringLiteral("%1"),
                    QStringLiteral("eine Datei, die dem Benutzerkonto %1 gehört").arg(mine));
    QTest::newRow("another account's file in the folder's place")
        << "others file"
        << placed.arg(QStringLiteral("%1"), QStringLiteral("eine Datei, die dem Benutzerkonto „4242“ gehört"),
                      QStringLiteral("die Datei"));
    QTest::newRow("another account's link to a folder")
        << "others"
        << placed.arg(QStringLiteral("%1"),
                      QStringLiteral("eine Verknüpfung, die dem Benutzerkonto „4242“ gehört"),
                      QStringLiteral("die Verknüpfung"));
}

void tst_clsApp::autoBackupFolderOutOfReachOrNone()
{
    QFETCH(QString, place);
    QFETCH(QString, because);
    if (place.startsWith(QLatin1String("others")) && ::geteuid() != 0)
        QSKIP("Only the administrator can make an entry of another account.");
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Sicherungen"));
    const QString target = home.filePath(QStringLiteral("Netz/Sicherungen"));
    std::optional<SmallDisk> stick;
    const QString old = target + QStringLiteral("/Kalmo7_2019-01-01_08-00-00.qmd.bak");
    auto unstick = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), old});
    });
    if (place.endsWith(QLatin1String("file"))) {
        writeFile(folder, "kein Ordner");
        if (place == QLatin1String("others file"))
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 4242, 4242), 0);
    } else {
        QVERIFY(QFile::link(target, folder));
        if (place == QLatin1String("others"))
            QCOMPARE(::lchown(QFile::encodeName(folder).constData(), 4242, 4242), 0);
        if (place != QLatin1String("offline"))
            QVERIFY(QDir().mkpath(target));
        if (place == QLatin1String("read-only")) {
            stick.emplace(target, QStringLiteral("4m"));
            if (!stick->Mounted() || !stick->MakeReadOnly())
                QSKIP("No right to mount a small file system: a backup behind a link to a write-protected "
                      "stick was not tried.");
        } else if (place == QLatin1String("stuck")) {
            writeFile(old, "alt");
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), old}) != 0)
                QSKIP("No right to make a file undeletable: a backup whose rotation fails was not tried.");
        }
    }
    ErrorCatcher errors;
    AppFixture app(false);
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    opt->setIsAutoBackupDbOn(true);
    opt->setCountAutoBackups(1);
    opt->setFolderAutoBackup(folder);
    app.App()->InitData();
    QVERIFY(!app.App()->IsFailed());
    QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    if (because.isEmpty()) {
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 0);
        // The new backup lies beside the old one that could not go.
        const QStringList backups =
            QDir(target).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files | QDir::Hidden);
        QCOMPARE(backups.size(), 2);
        QVERIFY(QFileInfo::exists(old));
        return;
    }
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text,
             QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt, ") +
                 because.arg(folder));
    QVERIFY(QFileInfo(folder).isSymLink() || QFileInfo(folder).isFile());
}

// A link (or a FIFO) in the database's place stops the start with one sentence that says so: no
// database is made or restored through it, and the file it leads to stays as it was.
void tst_clsApp::linkInTheDatabasesPlaceAtStart_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("sentence");
    const QString link =
        QStringLiteral("Die Datenbankdatei „Kalmo7.qmd“ ist eine Verknüpfung zu einer anderen "
                       "Datei und wird nicht geöffnet; Ihre Daten bleiben unverändert.");
    QTest::newRow("link to a database elsewhere") << "link" << link;
    QTest::newRow("link that leads nowhere") << "dangling" << link;
    QTest::newRow("FIFO") << "fifo"
                          << QStringLiteral(
                                 "Die Datenbankdatei „Kalmo7.qmd“ ist keine Datei, sondern eine Pipe "
                                 "(FIFO), die dem Benutzerkonto „%1“ gehört, und wird nicht geöffnet; "
                                 "Ihre Daten bleiben unverändert.")
                                 .arg(Accounts::NameOf(::geteuid()));
}

void tst_clsApp::linkInTheDatabasesPlaceAtStart()
{
    QFETCH(QString, plant);
    QFETCH(QString, sentence);
    QTemporaryDir home;
    QTemporaryDir dataDir;
    const QString data = dataDir.path() + QLatin1Char('/');
    const QString outside = home.filePath(QStringLiteral("Eigene.qmd"));
    basDBSchema::CreateZgnDB(outside);
    const QByteArray before = fileHash(outside);
    const QString db = data + QStringLiteral("Kalmo7.qmd");
    if (plant == QLatin1String("link"))
        QVERIFY(QFile::link(outside, db));
    else if (plant == QLatin1String("dangling"))
        QVERIFY(QFile::link(home.filePath(QStringLiteral("Neu.qmd")), db));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(db).constData(), 0600), 0);

    ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
    AppFixture app(false);
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
    clsApp* a = app.App();
    a->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
    QCOMPARE(a->DataPath(), data);
    a->InitData();
    QVERIFY(a->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text, sentence);
    QCOMPARE(fileHash(outside), before);
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Eigene.qmd")});
}

// What a colleague put at the name of the text bank's journal (a file of hers, a link, a FIFO), or her
// file in the bank's place, is said in one sentence that names it and her account, at the start, at
// the compaction and at the text import: no service report, and the bank, what was planted and the
// teacher's folder a link leads to stay as they were.
void tst_clsApp::plantedAtTheTextBank_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kindNumber");
    QTest::addColumn<QString>("sentence");
    const QString bank = QStringLiteral("Kalmora-Text-DB-7.qmt");
    // A link or FIFO in her own folder is hers to remove; a colleague's file (his journal, maybe
    // still needed) the administrator's.
    const QString besideStart =
        QStringLiteral("Neben der Datenbankdatei „Kalmora-Text-DB-7.qmt“ liegt unter dem Namen "
                       "„Kalmora-Text-DB-7.qmt-journal“ "
                       "%1; die Datenbank wird daher nicht geöffnet und bleibt unverändert. » ");
    const QString beside =
        besideStart + QStringLiteral("Ihr Benutzerkonto darf „Kalmora-Text-DB-7.qmt-journal“ dort löschen: "
                                     "Löschen Sie „Kalmora-Text-DB-7.qmt-journal“ und versuchen Sie es dann "
                                     "noch einmal.");
    const QString besideForTheAdministrator =
        besideStart +
        QStringLiteral("Lassen Sie „Kalmora-Text-DB-7.qmt-journal“ von Ihrem Administrator entfernen.");
    for (const QString stage :
         {QStringLiteral("start"), QStringLiteral("compaction"), QStringLiteral("import")}) {
        const QByteArray at = stage.toUtf8() + ": ";
        QTest::newRow(QByteArray(at + "another account's file at the journal").constData())
            << stage << bank + QStringLiteral("-journal") << int(PlantedEntries::Kind::OtherAccountFile)
            << besideForTheAdministrator.arg(QStringLiteral(
                   "eine Datei, die dem Benutzerkonto „4242“ gehört und nicht für Sie freigegeben ist"));
        QTest::newRow(QByteArray(at + "link at the journal").constData())
            << stage << bank + QStringLiteral("-journal") << int(PlantedEntries::Kind::LinkToOutsideFile)
            << beside.arg(QStringLiteral("eine Verknüpfung, die dem Benutzerkonto „4242“ gehört"));
        QTest::newRow(QByteArray(at + "FIFO at the journal").constData())
            << stage << bank + QStringLiteral("-journal") << int(PlantedEntries::Kind::Fifo)
            << beside.arg(QStringLiteral("eine Pipe (FIFO), die dem Benutzerkonto „4242“ gehört"));
        QTest::newRow(QByteArray(at + "another account's file in the bank's place").constData())
            << stage << bank << int(PlantedEntries::Kind::OtherAccountFile)
            << QStringLiteral(
                   "Die Datenbankdatei „Kalmora-Text-DB-7.qmt“ gehört dem Benutzerkonto „4242“ und "
                   "ist nicht für Sie freigegeben; sie wird nicht geöffnet und bleibt unverändert. » Bitten "
                   "Sie die Person mit dem Benutzerkonto „4242“ oder Ihren Administrator, sie für Sie "
                   "freizugeben, und versuchen Sie es dann noch einmal.");
    }
}

void tst_clsApp::plantedAtTheTextBank()
{
    QFETCH(QString, stage);
    QFETCH(QString, name);
    QFETCH(int, kindNumber);
    const auto kind = PlantedEntries::Kind(kindNumber);
    QFETCH(QString, sentence);
    if (::geteuid() != 0)
        QSKIP("Only the administrator can plant as another account: the text bank beside a colleague's "
              "entries was not tried.");
    ErrorCatcher errors;
    AppFixture app(false);
    const QString folder = app.App()->Settings()->Optionen()->FolderTextDB();
    QCOMPARE(QFileInfo(folder).fileName(), QStringLiteral("Texte"));
    QVERIFY(QDir().mkpath(folder));
    // The delivered bank, as the first start copies it.
    const QString bank = folder + QStringLiteral("/Kalmora-Text-DB-7.qmt");
    if (!QFileInfo::exists(bank))
        basDBSchema::CreateTxtDB(bank);
    app.App()->SetNewTextDB(QStringLiteral("Kalmora-Text-DB-7"));
    // The colleague's file to import, a bank as the teacher's.
    QTemporaryDir exchange;
    QVERIFY(QFile::copy(bank, exchange.filePath(QStringLiteral("Kollegin.qmt"))));
    const QByteArray bankBefore = fileHash(bank);
    const PlantedEntries::Outside outside;
    const PlantedEntries::OutsideSnapshot outsideBefore(outside.Path());
    const QString planted = folder + QLatin1Char('/') + name;
    const auto plant = [&] {
        if (name == QFileInfo(bank).fileName())
            QVERIFY(QFile::remove(bank));
        QCOMPARE(PlantedEntries::Plant(kind, folder, name, outside), QString());
        QCOMPARE(::lchown(QFile::encodeName(planted).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
    };

    if (stage == QLatin1String("start"))
        plant();
    app.App()->InitData();
    if (stage == QLatin1String("start")) {
        QVERIFY(!app.App()->TxtData()->IsDBOpen());
    } else {
        QVERIFY(app.App()->TxtData()->IsDBOpen());
        QCOMPARE(errors.Boxes().size(), 0);
        plant();
    }
    if (stage == QLatin1String("compaction")) {
        QVERIFY(!app.App()->CompactTxtDB(QStringLiteral("Kalmora-Text-DB-7.qmt")));
    } else if (stage == QLatin1String("import")) {
        frmTexteImp dlg;
        dlg.show();
        dlg.findChild<QLineEdit*>(QStringLiteral("txtFolder"))->setText(exchange.path() + QLatin1Char('/'));
        dlg.findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("Kollegin.qmt"));
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    }
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text, sentence);
    QVERIFY(PlantedEntries::Stays(kind, planted));
    if (name != QFileInfo(bank).fileName())
        QCOMPARE(fileHash(bank), bankBefore);
    QCOMPARE(outsideBefore.Changes(), QStringList());
}

namespace {

// How the start's box names a link at "Texte" of owner's.
QString textFolderLinkOf(uid_t owner)
{
    return QStringLiteral("Der Ordner „Texte“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört;")
        .arg(Accounts::NameOf(owner));
}

} // namespace

// A colleague put a link at "Texte" to a folder of the teacher's that holds journals of text banks:
// the start lists, judges and removes the text folder's journals from the data folder's descriptor, so
// it lists nothing there, and none of her files where the link leads is removed or changed. The
// delivered bank is not copied through it either, and the one box says so naming the link's owner.
void tst_clsApp::colleaguesTextFolderLinkAtStart()
{
    ErrorCatcher errors;
    AppFixture app(false);
    const PlantedEntries::Outside home;
    // A settled journal without its bank (the start would remove it in the text folder), and one
    // beside a bank of hers.
    QVERIFY(home.Hold(QStringLiteral("Verloren.qmt-journal"), QByteArray(512, '\0')));
    QVERIFY(home.Hold(QStringLiteral("Eigene.qmt-journal"), QByteArray(512, '\0')));
    QVERIFY(home.Hold(QStringLiteral("Eigene.qmt"), "ihre Bank"));
    QVERIFY(QDir(app.DataDir() + QStringLiteral("Texte")).removeRecursively());
    const QString why = PlantedEntries::Plant(PlantedEntries::Kind::LinkToOutsideFolder, app.DataDir(),
                                              QStringLiteral("Texte"), home);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // The colleague's where the administrator can make it so; the teacher's own elsewhere, which is
    // no more followed inside the data folder.
    const QByteArray link = QFile::encodeName(app.DataDir() + QStringLiteral("Texte"));
    const uid_t owner = ::geteuid() == 0 ? PlantedEntries::OtherAccount : ::geteuid();
    QCOMPARE(::lchown(link.constData(), owner, gid_t(-1)), 0);
    app.App()->Settings()->Optionen()->setFolderTextDB(app.DataDir() + QStringLiteral("Texte"));
    const PlantedEntries::OutsideSnapshot before(home.Path());

    // The start's steps: the delivered bank for a text folder without one, then the data.
    app.App()->Settings()->InitTextDB();
    app.App()->InitData();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(textFolderLinkOf(owner)), qPrintable(said));
    QCOMPARE(before.Changes(), QStringList());
    QVERIFY(QFileInfo(home.Path() + QStringLiteral("/Verloren.qmt-journal")).isFile());
    QVERIFY(QFileInfo(app.DataDir() + QStringLiteral("Texte")).isSymLink());
}

// A colleague's link at "Texte" that leads nowhere she can reach (to nothing, or into a folder of his
// closed to her): the start makes nothing through it, and its one box names the link and its owner,
// not a folder that cannot be made.
void tst_clsApp::colleaguesTextFolderLinkLeadingNowhereAtStart()
{
    ErrorCatcher errors;
    AppFixture app(false);
    QVERIFY(QDir(app.DataDir() + QStringLiteral("Texte")).removeRecursively());
    const QTemporaryDir elsewhere;
    const QString gone = elsewhere.filePath(QStringLiteral("weg"));
    const QByteArray link = QFile::encodeName(app.DataDir() + QStringLiteral("Texte"));
    QCOMPARE(::symlink(QFile::encodeName(gone).constData(), link.constData()), 0);
    const uid_t owner = ::geteuid() == 0 ? PlantedEntries::OtherAccount : ::geteuid();
    QCOMPARE(::lchown(link.constData(), owner, gid_t(-1)), 0);
    app.App()->Settings()->Optionen()->setFolderTextDB(app.DataDir() + QStringLiteral("Texte"));

    app.App()->Settings()->InitTextDB();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(textFolderLinkOf(owner)), qPrintable(said));
    QVERIFY(!QFileInfo::exists(gone));
    QVERIFY(QFileInfo(app.DataDir() + QStringLiteral("Texte")).isSymLink());
}

// A link that a colleague put on the engine's way (the text folder, the database's journal) since the
// program looked, met by whatever operation runs: one sentence that names it and her account, never
// the service report; nothing of the refused step stays in memory, and what the link leads to stays as
// it was.
void tst_clsApp::aLinkOnTheWayIsToldInOneSentence_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    const QString text = QStringLiteral("Texte");
    const QString journal = QStringLiteral("Kalmo7.qmd-journal");
    QTest::newRow("text criterion added, text folder a link") << "criterion" << text;
    QTest::newRow("text proposal added, text folder a link") << "proposal" << text;
    QTest::newRow("class made, journal a link") << "class" << journal;
    QTest::newRow("database compacted, journal a link") << "compaction" << journal;
    QTest::newRow("start, journal a link") << "start" << journal;
}

void tst_clsApp::aLinkOnTheWayIsToldInOneSentence()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    if (::geteuid() != 0)
        QSKIP("Only the administrator can plant as another account: links on the engine's way were not "
              "tried.");
    ErrorCatcher errors;
    AppFixture app(false);
    clsApp* a = app.App();
    const QString folder = a->Settings()->Optionen()->FolderTextDB();
    QVERIFY(QDir().mkpath(folder));
    const QString bank = folder + QStringLiteral("/Kalmora-Text-DB-7.qmt");
    if (!QFileInfo::exists(bank))
        basDBSchema::CreateTxtDB(bank);
    a->SetNewTextDB(QStringLiteral("Kalmora-Text-DB-7"));
    // The colleague's link leads to the teacher's own folder outside, which holds her bank too.
    const PlantedEntries::Outside outside;
    QFile bankFile(bank);
    QVERIFY(bankFile.open(QIODevice::ReadOnly));
    QVERIFY(outside.Hold(QFileInfo(bank).fileName(), bankFile.readAll()));
    bankFile.close();
    const PlantedEntries::OutsideSnapshot before(outside.Path());
    const QString planted = app.DataDir() + name;
    const PlantedEntries::Kind kind = name == QLatin1String("Texte")
                                          ? PlantedEntries::Kind::LinkToOutsideFolder
                                          : PlantedEntries::Kind::LinkToOutsideFile;
    QTemporaryDir aside;
    const auto plant = [&] {
        // Her own folder goes aside, the link takes its place.
        if (QFileInfo(planted).isDir())
            QVERIFY(QDir().rename(planted, aside.filePath(name)));
        QCOMPARE(PlantedEntries::Plant(kind, app.DataDir(), name, outside), QString());
        QCOMPARE(::lchown(QFile::encodeName(planted).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
    };

    if (operation == QLatin1String("start")) {
        plant();
        a->InitData();
        QVERIFY(a->IsFailed());
    } else {
        a->InitData();
        QVERIFY(!a->IsFailed());
        QVERIFY(a->TxtData() && a->TxtData()->IsDBOpen());
        const auto krits = a->TxtData()->GetTextKrits(4, 1);
        QVERIFY(krits);
        const auto krit = krits->AddNew(QStringLiteral("Fleiß"));
        QVERIFY(krit);
        QCOMPARE(errors.Boxes().size(), 0);
        plant();
        if (operation == QLatin1String("criterion")) {
            QVERIFY(!krits->AddNew(QStringLiteral("Lesen")));
            QCOMPARE(krits->Count(), 1);
        } else if (operation == QLatin1String("proposal")) {
            QVERIFY(!a->TxtData()->AddZusatzText(krit->KritID(), QStringLiteral("Er liest."),
                                                 QStringLiteral("Sie liest.")));
        } else if (operation == QLatin1String("class")) {
            const auto klas = a->ZgnData()->KlasOpen();
            QCOMPARE(klas->AddNewByDef(1, 1, QStringLiteral("1a"), 20102011, 0), 0);
            QCOMPARE(klas->Count(), 0);
        } else {
            a->DisconnectZgnDB();
            QVERIFY(!a->CompactZgnDB());
        }
    }
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(QStringLiteral("Verknüpfung")) && said.contains(QStringLiteral("„4242“")),
             qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("„„")), qPrintable(said));
    QVERIFY(PlantedEntries::Stays(kind, planted));
    QCOMPARE(before.Changes(), QStringList());
    // The file holds no class either, once the link is gone.
    a->DisconnectZgnDB();
    QVERIFY(QFile::remove(planted));
    QCOMPARE(klasIn(app.DbFile()), 0);
}

// A colleague exchanges the database's journal for a link while a new class is committed, and puts
// it back after: the class is refused, as the file holds none once the journal is back, and no class
// is left in memory for the pupils to be stored in.
void tst_clsApp::aJournalSwappedAtTheCommitLeavesNoClassBehind()
{
    ErrorCatcher errors;
    AppFixture app;
    QTemporaryDir outside;
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    const QString away = journal + QStringLiteral(".tausch");
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("Brief")), away));
    const auto swap = [](void* names) {
        const auto* pair = static_cast<const QPair<QByteArray, QByteArray>*>(names);
        ::renameat2(AT_FDCWD, pair->first.constData(), AT_FDCWD, pair->second.constData(), RENAME_EXCHANGE);
        return 0;
    };
    const QPair<QByteArray, QByteArray> names{QFile::encodeName(journal), QFile::encodeName(away)};
    sqlite3* db = app.ZgnData()->ZgnDB()->Connection().Handle();
    sqlite3_commit_hook(db, swap, const_cast<QPair<QByteArray, QByteArray>*>(&names));
    const auto klas = app.ZgnData()->KlasOpen();
    const qint32 kla = klas->AddNewByDef(1, 1, QStringLiteral("1a"), 20102011, 0);
    sqlite3_commit_hook(db, nullptr, nullptr);
    // The journal back in its place, as the colleague's next exchange puts it.
    if (QFileInfo(journal).isSymLink())
        QCOMPARE(::renameat2(AT_FDCWD, names.first.constData(), AT_FDCWD, names.second.constData(),
                             RENAME_EXCHANGE),
                 0);
    else if (!QFileInfo::exists(journal) && QFileInfo(away).isFile() && !QFileInfo(away).isSymLink())
        QVERIFY(QFile::rename(away, journal));
    QCOMPARE(kla, 0);
    QCOMPARE(klas->Count(), 0);
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("Verknüpfung")),
             qPrintable(errors.Boxes().first().text));
    // Her link stays, and the file holds what memory holds.
    QVERIFY(QFileInfo(away).isSymLink());
    QCOMPARE(klasIn(app.DbFile()), 0);
    QCOMPARE(app.ZgnData()->KlasOpen()->Count(), 0);
}

// A colleague's link lies at the database's journal when a step lets the database go and connects it
// anew. A compaction, restore or backup that it refuses leaves the file and the connection as they
// were: the refusal is said once, the class opens and the export lists it. A connection made anew after the
// file was put in place (the link put there meanwhile) is refused once, with what she can do, and
// leaves no closed connection that a later step meets: the class opened and the export next are
// refused in the same sentence, never with a service report; the next compaction, once the link is
// gone, connects the database again.
void tst_clsApp::aRefusedReconnectLeavesNoClosedConnection_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("compaction refused") << "compaction";
    QTest::newRow("restore refused") << "restore";
    QTest::newRow("backup refused") << "backup";
    QTest::newRow("connected anew after the file was put in place") << "reconnect";
}

void tst_clsApp::aRefusedReconnectLeavesNoClosedConnection()
{
    QFETCH(QString, step);
    if (::geteuid() != 0)
        QSKIP("Only the administrator can plant as another account: a refused reconnect was not tried.");
    int listed = -1;
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")))
            listed = list->topLevelItemCount();
        d.reject();
    });
    AppFixture app;
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const PlantedEntries::Outside outside;
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    QCOMPARE(PlantedEntries::Plant(PlantedEntries::Kind::LinkToOutsideFile, app.DataDir(),
                                   QFileInfo(journal).fileName(), outside),
             QString());
    QCOMPARE(::lchown(QFile::encodeName(journal).constData(), PlantedEntries::OtherAccount,
                      PlantedEntries::OtherAccount),
             0);
    const QByteArray before = fileHash(app.DbFile());
    errors.Clear();

    // The backup dialog tells what the copy answers; every other step tells it itself.
    QString said;
    if (step == QLatin1String("compaction")) {
        QVERIFY(!a->CompactZgnDB());
    } else if (step == QLatin1String("restore")) {
        QVERIFY(!a->RebuildZgnDB(backup));
    } else if (step == QLatin1String("backup")) {
        QVERIFY(!a->BackupDB(dir.path(), nullptr, &said));
    } else {
        a->DisconnectZgnDB();
        a->ConnectZgnDB();
        QVERIFY(a->IsFailed());
    }
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), said.isEmpty() ? 1 : 0);
    if (said.isEmpty())
        said = errors.Boxes().first().text;
    QVERIFY2(said.contains(QStringLiteral("Verknüpfung")) && said.contains(QStringLiteral("„4242“")),
             qPrintable(said));
    const bool closed = step == QLatin1String("reconnect");
    // Closed, she is told what she can do.
    QCOMPARE(said.contains(QStringLiteral("starten Sie es neu")), closed);
    QCOMPARE(fileHash(app.DbFile()), before);

    errors.Clear();
    const auto klas = a->ZgnData()->KlasOpen();
    QVERIFY(klas);
    klas->AddNewFromDB(kla);
    {
        frmKlaExp exp;
        exp.Init(a->ZgnData());
        forms::Exec(exp);
    }
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(klas->IsHeld(kla), !closed);
    if (closed) {
        QCOMPARE(listed, 0);
        QCOMPARE(errors.Boxes().size(), 2);
        for (const forms::MsgBoxRequest& r : errors.Boxes())
            QCOMPARE(r.text, said);
    } else {
        QCOMPARE(listed, 1);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(klas->Item(kla)->Schues()->Count(), 1);
    }

    // The link gone, a compaction connects the database anew.
    QVERIFY(QFile::remove(journal));
    errors.Clear();
    QVERIFY(a->CompactZgnDB());
    a->ConnectZgnDB();
    QVERIFY(!a->IsFailed());
    a->ZgnData()->KlasOpen()->AddNewFromDB(kla);
    QVERIFY(a->ZgnData()->KlasOpen()->IsHeld(kla));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
}

// Her database is moved aside for a moment and something else lies in its place (an older copy of her
// stick, another teacher's database, her database copied but cut short) while she compacts, connects
// the database anew or restores a backup. The step is refused in one sentence, no service report; the
// file in her database's place and her own file stay byte for byte as they were, and nothing of hers
// is kept aside. Her file back in its place, the same step goes through.
void tst_clsApp::aCopyNotHersInItsPlaceIsLeftAsItWas_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("copy");
    for (const char* step : {"compaction", "reconnect", "restore", "backup"})
        for (const char* copy : {"older", "older with a hot journal", "other", "cut"})
            QTest::addRow("%s, %s copy", step, copy)
                << QString::fromLatin1(step) << QString::fromLatin1(copy);
}

void tst_clsApp::aCopyNotHersInItsPlaceIsLeftAsItWas()
{
    QFETCH(QString, step);
    QFETCH(QString, copy);
    ErrorCatcher errors;
    AppFixture app;
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const QString older = dir.filePath(QStringLiteral("älter.qmd"));
    QVERIFY(QFile::copy(app.DbFile(), older));
    // Stored after the copy was made, through the program's own connection.
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    QString placed = older;
    if (copy == QLatin1String("other")) {
        DbFixture other;
        other.AddKla(QStringLiteral("3a"), 3);
        other.Conn().Close();
        placed = dir.filePath(QStringLiteral("andere.qmd"));
        QVERIFY(QFile::copy(other.DbFile(), placed));
    } else if (copy == QLatin1String("cut")) {
        placed = dir.filePath(QStringLiteral("abgebrochen.qmd"));
        QVERIFY(QFile::copy(app.DbFile(), placed));
        QVERIFY(QFile::resize(placed, QFileInfo(placed).size() / 2));
    }
    if (step == QLatin1String("reconnect"))
        a->DisconnectZgnDB();
    const QString aside = app.DataDir() + QStringLiteral("beiseite.qmd");
    QVERIFY(QFile::rename(app.DbFile(), aside));
    // A hot journal beside the copy would roll it back at an opening for writing: it is only looked at.
    const bool hot = copy == QLatin1String("older with a hot journal");
    if (hot)
        QVERIFY(KilledWrite::CopyMidTransaction(placed, app.DbFile()));
    else
        QVERIFY(QFile::copy(placed, app.DbFile()));
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    const QByteArray hers = fileHash(aside);
    const QByteArray there = fileHash(app.DbFile());
    const QByteArray journalThere = fileHash(journal);
    // Her backup of before stays as it was, and nothing is written beside it.
    QTemporaryDir backupDir;
    QVERIFY(QFile::copy(backup, backupDir.filePath(QStringLiteral("Kalmo7.qmd.bak"))));
    const QByteArray backupBefore = fileHash(backupDir.filePath(QStringLiteral("Kalmo7.qmd.bak")));
    errors.Clear();

    bool done = true;
    QString said;
    bool atDatabase = false;
    if (step == QLatin1String("compaction")) {
        done = a->CompactZgnDB();
    } else if (step == QLatin1String("reconnect")) {
        a->ConnectZgnDB();
        done = !a->IsFailed();
    } else if (step == QLatin1String("restore")) {
        done = a->RebuildZgnDB(backup);
    } else {
        done = a->BackupDB(backupDir.path(), nullptr, &said, &atDatabase);
    }
    QVERIFY(!done);
    const QString what = step == QLatin1String("restore")  ? QStringLiteral("Die Sicherungskopie")
                         : step == QLatin1String("backup") ? QStringLiteral("Die Datensicherung")
                                                           : QStringLiteral("Die Zeugnisdatenbank");
    const QString verb = step == QLatin1String("compaction")  ? QStringLiteral("komprimiert")
                         : step == QLatin1String("reconnect") ? QStringLiteral("geöffnet")
                         : step == QLatin1String("backup")    ? QStringLiteral("angelegt")
                                                              : QStringLiteral("wiederhergestellt");
    const QString because =
        copy == QLatin1String("cut")
            ? QStringLiteral("die Zeugnisdatenbank im Ordner '%1' beschädigt oder unvollständig ist (etwa "
                             "eine abgebrochene Kopie)")
            : QStringLiteral("die Zeugnisdatenbank im Ordner '%1' nicht den Stand enthält, den Sie zuletzt "
                             "gespeichert haben (etwa eine ältere Kopie)");
    const QString until =
        copy == QLatin1String("cut")
            ? QStringLiteral("dort wieder die Zeugnisdatenbank mit dem Stand liegt, den Sie zuletzt "
                             "gespeichert haben")
            : QStringLiteral("dort wieder die Zeugnisdatenbank mit diesem Stand liegt");
    const QString sentence =
        QStringLiteral("%1 kann nicht %2 werden, weil %3; sie kann erst %2 werden, wenn %4.")
            .arg(what, verb, because.arg(app.DataDir()), until);
    QCOMPARE(errors.Places(), QStringList());
    if (step == QLatin1String("backup")) {
        // The backup dialog says it, as every failure of the backup.
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(said, sentence);
        QVERIFY(atDatabase);
    } else {
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, sentence);
    }
    QCOMPARE(fileHash(app.DbFile()), there);
    QCOMPARE(fileHash(journal), journalThere);
    QCOMPARE(QFile::exists(journal), hot);
    QCOMPARE(fileHash(aside), hers);
    QCOMPARE(hiddenLeftovers(app.DataDir()), QStringList());
    QCOMPARE(QDir(app.DataDir() + QStringLiteral("AutoBackup")).entryList(QDir::Files), QStringList());
    QCOMPARE(fileHash(backupDir.filePath(QStringLiteral("Kalmo7.qmd.bak"))), backupBefore);
    QCOMPARE(QDir(backupDir.path()).entryList(QDir::Files | QDir::Hidden),
             {QStringLiteral("Kalmo7.qmd.bak")});

    // Her own file back in its place: the step goes through, and the database holds her classes.
    QVERIFY(QFile::remove(app.DbFile()));
    QFile::remove(journal);
    QVERIFY(QFile::rename(aside, app.DbFile()));
    errors.Clear();
    if (step == QLatin1String("compaction")) {
        QVERIFY(a->CompactZgnDB());
        a->ConnectZgnDB();
    } else if (step == QLatin1String("reconnect")) {
        a->ConnectZgnDB();
    } else if (step == QLatin1String("restore")) {
        QVERIFY(a->RebuildZgnDB(backup));
    } else {
        QVERIFY(a->BackupDB(backupDir.path()));
        QCOMPARE(klasIn(backupDir.filePath(QStringLiteral("Kalmo7.qmd.bak"))), 2);
    }
    QVERIFY(!a->IsFailed());
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(errors.Boxes().size(), 0);
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             step == QLatin1String("restore") ? 1 : 2);
}

namespace {

// The classes of a database file that may have a journal beside it, read on a rolled-back copy.
QStringList klasNamesLookedAt(const QString& dbFile)
{
    ado::Connection conn = ado::Connection::OpenToLook(dbFile);
    QStringList names;
    for (ado::Recordset rs = conn.OpenRecordset(
             QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas ORDER BY Klassenbezeichnung"));
         !rs.Eof(); rs.MoveNext())
        names << rs.Value(QStringLiteral("Klassenbezeichnung")).toString();
    return names;
}

} // namespace

void tst_clsApp::herJournalGoesIntoNoOtherFile_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("a read") << "read";
    QTest::newRow("a store") << "store";
    QTest::newRow("the compaction") << "compaction";
    QTest::newRow("a restore") << "restore";
}

// Her hot journal beside her database, as a write of hers broken off leaves it, and another report-card
// database renamed onto her database's name: rolled back into a copy, her journal gives the other file
// her stamp. The next step judges the file itself before the engine may touch it: the other database
// stays byte for byte, her journal goes into no file, and her data, which only her connection holds now,
// are kept aside with her journal before anything can let that connection go.
void tst_clsApp::herJournalGoesIntoNoOtherFile()
{
    QFETCH(QString, step);
    AppFixture app;
    clsApp* a = app.App();
    const int kla = addClassOfForty(app.Db());
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    // The other database: a colleague's copy of hers, changed since, in a state of its own. Her journal
    // rolled back into it gives a whole database with her stamp.
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    QVERIFY(QFile::copy(app.DbFile(), other));
    {
        ado::Connection colleague;
        colleague.Open(other);
        colleague.Execute(QStringLiteral("UPDATE tbSchues SET Name = ? WHERE Name = ?"),
                          {QStringLiteral("Anders"), QStringLiteral("Name 7")});
    }
    const QByteArray otherBytes = DamagedFile::Read(other);
    QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), dir.filePath(QStringLiteral("mitten.qmd"))));
    const QByteArray journal = DamagedFile::Read(dir.filePath(QStringLiteral("mitten.qmd-journal")));
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), journal));
    QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(app.DbFile()).constData()),
             0);
    ErrorCatcher errors;
    QString refused;
    try {
        if (step == QLatin1String("read")) {
            a->ZgnData()->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"));
        } else if (step == QLatin1String("store")) {
            a->ZgnData()->DeleteKla(kla);
        } else if (step == QLatin1String("compaction")) {
            QVERIFY(!a->CompactZgnDB());
        } else {
            QVERIFY(!a->RebuildZgnDB(backup));
        }
    } catch (const KalmoError& e) {
        refused = e.Description();
    }
    QCOMPARE(errors.Places(), QStringList());
    if (step == QLatin1String("read") || step == QLatin1String("store")) {
        QCOMPARE(errors.Boxes().size(), 0);
        QVERIFY2(!refused.isEmpty(), "The step went through on another database.");
    } else {
        QCOMPARE(errors.Boxes().size(), 1);
        refused = errors.Boxes().first().text;
    }
    QCOMPARE(DamagedFile::Read(app.DbFile()), otherBytes);
    QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-journal")));
    // Her data and her journal, kept aside as an automatic backup that a restore offers.
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept = QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(DamagedFile::Read(autoDir + kept.first() + QStringLiteral("-journal")), journal);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    QVERIFY2(refused.contains(autoDir) && refused.contains(kept.first()), qPrintable(refused));
}

void tst_clsApp::aJournalNotHersStaysOutOfHerFile_data()
{
    QTest::addColumn<QString>("journal");
    QTest::newRow("another database's journal") << "other";
    QTest::newRow("her journal of an earlier state") << "earlier";
}

// A hot journal put beside her database while the program runs, her file in its place: another
// database's, whose pages would break hers, or her own of an earlier state, which would put her current
// pages under an older stamp. The next read judges the journal on a copy first: it goes into her file
// only where that gives the state she stored last. Here it does not: her file stays byte for byte, the
// journal is kept in her AutoBackup folder under a name that says what it is, the read gives her data,
// and the steps after it go on. One box, once the read has ended, says where the journal is kept.
void tst_clsApp::aJournalNotHersStaysOutOfHerFile()
{
    QFETCH(QString, journal);
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    const int second = app.Db().AddKla(QStringLiteral("4b"), 4);
    QTemporaryDir dir;
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    if (journal == QLatin1String("other")) {
        const QString other = dir.filePath(QStringLiteral("andere.qmd"));
        basDBSchema::CreateZgnDB(other);
        QVERIFY(KilledWrite::CopyMidTransaction(other, mid));
    } else {
        QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), mid));
        // A store after it: the journal holds her pages of before.
        QVERIFY(a->ZgnData()->DeleteKla(second));
    }
    const QByteArray planted = DamagedFile::Read(mid + QStringLiteral("-journal"));
    const QByteArray hers = DamagedFile::Read(app.DbFile());
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), planted));
    const int klas = journal == QLatin1String("other") ? 2 : 1;

    ErrorCatcher errors;
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             klas);
    QCOMPARE(DamagedFile::Read(app.DbFile()), hers);
    QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-journal")));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd-journal.nicht-angewendet")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(DamagedFile::Read(autoDir + kept.first()), planted);
    // Nothing kept aside offers itself as a backup of hers.
    QCOMPARE(QDir(autoDir).entryList({QStringLiteral("*.bak*")}, QDir::Files), QStringList());
    // The steps after it go on on her file.
    QVERIFY(a->ZgnData()->DeleteKla(app.Db().AddKla(QStringLiteral("2c"), 2)));
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             klas);
    QCoreApplication::processEvents();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(kept.first()) && said.contains(autoDir) && said.contains(app.DataDir()),
             qPrintable(said));
    QVERIFY(DbFixture::NoHotJournal(app.DbFile()));
    ado::Connection look = ado::Connection::OpenToLook(app.DbFile());
    QVERIFY(look.IsWhole());
}

void tst_clsApp::aHotJournalAtTheStartIsKeptFirst_data()
{
    QTest::addColumn<QString>("journal");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("backup"); // one sound automatic backup lies there, and one is kept
    QTest::newRow("another database's journal") << "other" << false << false;
    QTest::newRow("her own write broken off") << "own" << false << false;
    QTest::newRow("another database's journal, her file damaged") << "other" << true << false;
    QTest::newRow("her file damaged, one sound backup kept") << "other" << true << true;
    QTest::newRow("her own write broken off, one sound backup kept") << "own" << false << true;
}

// A hot journal beside her database at the start, when no state of hers is known to judge it by. Her own
// write broken off: her file and the journal are kept first as they lay, under a name of their own beside
// the automatic backups, whose rotation they do not enter, and the journal is rolled back as always.
// Another database's journal (its image of the first page is not her file's) is no half of her database:
// it is kept aside as a journal, goes from beside her file, which stays as it lay, and the start says so.
// Where the file is damaged all the same, the start says so and what it kept where, and offers her sound
// automatic backup, which keeping them did not take away.
void tst_clsApp::aHotJournalAtTheStartIsKeptFirst()
{
    QFETCH(QString, journal);
    QFETCH(bool, damaged);
    QFETCH(bool, backup);
    AppFixture app(false);
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    app.Db().Conn().Close();
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QString sound = autoDir + QStringLiteral("Kalmo7_2020-01-02_08-00-00.qmd.bak");
    QByteArray soundBytes;
    if (backup) {
        QVERIFY(a->Settings()->Optionen()->setCountAutoBackups(1));
        QVERIFY(QDir().mkpath(autoDir));
        QVERIFY(QFile::copy(app.DbFile(), sound));
        soundBytes = fileHash(sound);
    }
    QTemporaryDir dir;
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    if (journal == QLatin1String("other")) {
        const QString other = dir.filePath(QStringLiteral("andere.qmd"));
        basDBSchema::CreateZgnDB(other);
        QVERIFY(KilledWrite::CopyMidTransaction(other, mid));
    } else {
        QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), mid));
        QVERIFY(QFile::remove(app.DbFile()));
        QVERIFY(QFile::copy(mid, app.DbFile()));
    }
    if (damaged) {
        QFile f(app.DbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(4096));
        QCOMPARE(f.write(QByteArray(int(f.size()) - 4096, '\xa5')), f.size() - 4096);
    }
    const QByteArray file = DamagedFile::Read(app.DbFile());
    const QByteArray planted = DamagedFile::Read(mid + QStringLiteral("-journal"));
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), planted));

    ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
        return r.buttons == forms::Buttons::YesNo ? forms::Answer::No : forms::Answer::OK;
    });
    a->InitData();
    const bool own = journal == QLatin1String("own");
    const QStringList pair =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*_beim-Start.qmd.bak")}, QDir::Files);
    const QStringList aside =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd-journal.nicht-angewendet")}, QDir::Files);
    QCOMPARE(pair.size(), own ? 1 : 0);
    QCOMPARE(aside.size(), own ? 0 : 1);
    const QStringList kept = own ? pair : aside;
    if (own) {
        QCOMPARE(DamagedFile::Read(autoDir + kept.first()), file);
        QCOMPARE(DamagedFile::Read(autoDir + kept.first() + QStringLiteral("-journal")), planted);
    } else {
        QCOMPARE(DamagedFile::Read(autoDir + kept.first()), planted);
        // A start that goes on opens her file; one refused leaves it as it lay.
        if (damaged)
            QCOMPARE(DamagedFile::Read(app.DbFile()), file);
    }
    QCOMPARE(errors.Places(), QStringList());
    // Her sound backup stays, whatever number of backups is kept.
    if (backup)
        QCOMPARE(fileHash(sound), soundBytes);
    if (damaged) {
        QVERIFY(a->IsFailed());
        // The sound backup is offered (answered „Nein“, which ends the start, as the question says), or the
        // start ends with what was said; a journal kept aside is said in a box of its own before.
        QCOMPARE(errors.Boxes().size(), own ? 1 : 2);
        QString said;
        for (const forms::MsgBoxRequest& box : errors.Boxes())
            said += box.text + QLatin1Char('|');
        QVERIFY2(errors.Boxes().last().text.contains(QStringLiteral("beschädigt")) &&
                     said.contains(kept.first()) && said.contains(autoDir),
                 qPrintable(said));
        if (backup)
            QVERIFY2(said.contains(QStringLiteral("automatische Datensicherung vom 02.01.2020 um 08:00 Uhr")),
                     qPrintable(said));
        return;
    }
    QVERIFY(!a->IsFailed());
    // The start's one box says the journal kept aside; her own write rolled back is nothing to say.
    QCOMPARE(errors.Boxes().size(), own ? 0 : 1);
    if (!own) {
        const QString said = errors.Boxes().first().text;
        QVERIFY2(said.contains(kept.first()) && said.contains(autoDir) && said.contains(app.DataDir()),
                 qPrintable(said));
    }
    QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-journal")));
    QCOMPARE(klasIn(app.DbFile()), 1);
    QCOMPARE(a->ZgnData()
                 ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues"))
                 .Value(QStringLiteral("n"))
                 .toInt(),
             40);
    ado::Connection look = ado::Connection::OpenToLook(app.DbFile());
    QVERIFY(look.IsWhole());
    QVERIFY(!look.TableExists(QStringLiteral("tbRest")));
}

// Another report-card database renamed onto her database's name, whole, with a journal beside it that was
// not written for it (a database's of many pages, of which a write broken off changed few): rolled back
// together the two give a broken file, but the file at her name is the whole other database it is. The
// next step says it as that other database, never as a damaged one; the other file stays as it is, and
// the journal goes with her data kept aside.
void tst_clsApp::anotherDatabaseBesideAJournalNotItsOwnIsThatDatabase()
{
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    QVERIFY(QFile::copy(app.DbFile(), other));
    {
        ado::Connection colleague;
        colleague.Open(other);
        colleague.Execute(QStringLiteral("DELETE FROM tbSchues WHERE Name <> ?"), {QStringLiteral("Name 7")});
        colleague.Execute(QStringLiteral("VACUUM"));
    }
    const QString third = dir.filePath(QStringLiteral("dritte.qmd"));
    basDBSchema::CreateZgnDB(third);
    {
        ado::Connection conn;
        conn.Open(third);
        conn.Execute(QStringLiteral("CREATE TABLE tbBallast (Inhalt BLOB)"));
        for (int i = 0; i < 100; ++i)
            conn.Execute(QStringLiteral("INSERT INTO tbBallast (Inhalt) VALUES (?)"),
                         {QByteArray(2000, 'x')});
    }
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    QVERIFY(KilledWrite::CopyMidTransaction(third, mid));
    const QByteArray otherBytes = DamagedFile::Read(other);
    const QByteArray journal = DamagedFile::Read(mid + QStringLiteral("-journal"));
    QVERIFY(DamagedFile::Write(other + QStringLiteral("-journal"), journal));
    // The run's judge of journals keeps the journal from the engine: the file reads as the whole other
    // database it is, never as one rolled back into a broken file.
    QCOMPARE(ZgnDBCheck::Check(other), ZgnDBHealth::Sound);
    QVERIFY(QFile::rename(other + QStringLiteral("-journal"), app.DbFile() + QStringLiteral("-journal")));
    QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(app.DbFile()).constData()),
             0);
    ErrorCatcher errors;
    QString refused;
    try {
        a->ZgnData()->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"));
    } catch (const KalmoError& e) {
        refused = e.Description();
    }
    QCOMPARE(errors.Places(), QStringList());
    QVERIFY2(refused.contains(QStringLiteral("nicht den Stand")) &&
                 !refused.contains(QStringLiteral("beschädigt")),
             qPrintable(refused));
    QCOMPARE(DamagedFile::Read(app.DbFile()), otherBytes);
    // The journal at her database's name goes with her data kept aside, never into the other file, under
    // a name the engine takes for nobody's journal: it rolls her file back into no state she saw.
    QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-journal")));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList keptJournal =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*_gesichert.qmd.bak.journal")}, QDir::Files);
    QCOMPARE(keptJournal.size(), 1);
    QCOMPARE(DamagedFile::Read(autoDir + keptJournal.first()), journal);
}

// Her database damaged at the start, so that the run knows no state of hers, and a copy of her folder
// put at its path once the restore opens the backup she chose: what is kept aside of hers is her very
// file, opened where the restore held her folder and judged on a copy of it; nothing of the copy goes
// into her automatic backups, where a later restore would offer it as her newest.
void tst_clsApp::aRestoreWithoutHerStateKeepsHerDamagedFile()
{
    PullAtEngineStep::Install();
    AppFixture app(false);
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    app.Db().Conn().Close();
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    QVERIFY(QFile::copy(app.DbFile(), backup));
    const QString data = QDir::cleanPath(app.DataDir());
    // The copy: her folder with a sound database of its own.
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data, copy}) == 0);
    {
        QFile f(app.DbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(4096));
        QCOMPARE(f.write(QByteArray(int(f.size()) - 4096, '\xa5')), f.size() - 4096);
    }
    const QByteArray damaged = fileHash(app.DbFile());
    // She restores a while after the start: what the start kept is not kept again under a later name.
    const QDateTime startedAt = QDateTime::currentDateTime();
    a->SetClock([startedAt] { return startedAt; });
    {
        // The start finds it damaged; she does not restore there.
        ErrorCatcher start([](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::No : forms::Answer::OK;
        });
        a->InitData();
        QVERIFY(a->IsFailed());
    }
    const QMap<QString, QByteArray> copyBefore = filesIn(copy);
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    a->SetClock([startedAt] { return startedAt.addSecs(40); });
    ErrorCatcher errors;
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::BackupOpened, [&] { QVERIFY(atPath.In()); });
    const bool restored = a->RebuildZgnDB(backup);
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!restored);
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    // The copy as it was.
    QCOMPARE(filesIn(data), copyBefore);
    // Her folder: the backup in her database's place, her damaged file kept aside byte for byte, and
    // no backup of anybody's beside it.
    QCOMPARE(klasIn(aside + QStringLiteral("/Kalmo7.qmd")), 1);
    const QDir autoDir(aside + QStringLiteral("/AutoBackup"));
    const QStringList kept = autoDir.entryList({QStringLiteral("*.defekt")}, QDir::Files);
    QVERIFY2(kept.size() == 1, qPrintable(autoDir.entryList(QDir::Files).join(QLatin1Char(' '))));
    QCOMPARE(fileHash(autoDir.filePath(kept.first())), damaged);
    QCOMPARE(autoDir.entryList({QStringLiteral("*.bak")}, QDir::Files), QStringList());
}

void tst_clsApp::herFileDamagedInPlaceIsSaidAsDamaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("step");
    const QStringList damages{QStringLiteral("cut"), QStringLiteral("header")};
    for (const QString& damage : damages) {
        for (const char* step : {"read", "store", "compaction"})
            QTest::newRow(qPrintable(damage + QLatin1Char(' ') + QLatin1String(step)))
                << damage << QString::fromLatin1(step);
    }
}

// Her very database, the file her connection holds, damaged where it lies (cut to nothing or to its first
// page by a medium's driver): every step says it is damaged and how she puts a backup in its place, never
// that it waits for her state to lie there again, which cannot come.
void tst_clsApp::herFileDamagedInPlaceIsSaidAsDamaged()
{
    QFETCH(QString, damage);
    QFETCH(QString, step);
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    const int kla = app.Db().AddKla(QStringLiteral("2c"), 2);
    QVERIFY(a->BackupDB(a->Settings()->Optionen()->FolderBackup()));
    {
        QFile f(app.DbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(damage == QLatin1String("cut") ? 0 : 4096));
    }
    const QByteArray before = fileHash(app.DbFile());
    ErrorCatcher errors;
    if (step == QLatin1String("read")) {
        // Said as a window says what it cannot show.
        try {
            a->ZgnData()->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"));
            QFAIL("the read gave a result");
        } catch (const KalmoError&) {
            CritErrorHandler::ShowCritError(QStringLiteral("frm_Main"), QStringLiteral("Klasse öffnen"));
        }
    } else if (step == QLatin1String("store")) {
        try {
            a->ZgnData()->DeleteKla(kla);
            QFAIL("the store went through");
        } catch (const KalmoError&) {
            CritErrorHandler::ShowCritError(QStringLiteral("frmKlaOpenDel"), QStringLiteral("KlaOpenDel"));
        }
    } else {
        QVERIFY(!a->CompactZgnDB());
    }
    const QString said = (errors.Descriptions() +
                          [&] {
                              QStringList texts;
                              for (const auto& box : errors.Boxes())
                                  texts << box.text;
                              return texts;
                          }())
                             .join(QLatin1Char('|'));
    QVERIFY2(said.contains(
                 QStringLiteral("Die Zeugnisdatenbank im Ordner '%1' ist beschädigt").arg(app.DataDir())) &&
                 said.contains(QStringLiteral("„Daten wiederherstellen...“")) &&
                 !said.contains(QStringLiteral(" erst ")),
             qPrintable(said));
    QCOMPARE(fileHash(app.DbFile()), before);
}

void tst_clsApp::aCopyAtTheReconnectGetsNothing_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("the restore's reconnect") << "restore";
    QTest::newRow("the connect after the compaction from the menu") << "compaction";
}

// A copy of her folder in the very state of what the step put in her database's place (the backup
// restored, the database compacted), its database with a hot journal beside it, put at the folder's
// path when her database is connected anew: the step connects the file it put in place, in the folder it
// held, and the copy stays byte for byte, its journal still beside its database.
void tst_clsApp::aCopyAtTheReconnectGetsNothing()
{
    QFETCH(QString, step);
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    app.Db().AddSchue(kla, QStringLiteral("Adler"), QStringLiteral("Anna"));
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const QString data = QDir::cleanPath(app.DataDir());
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data, copy}) == 0);
    const QString state = dir.filePath(QStringLiteral("stand.qmd"));
    if (step == QLatin1String("restore")) {
        QVERIFY(QFile::copy(backup, state));
    } else {
        QVERIFY(a->CompactZgnDB());
        QVERIFY(QFile::copy(app.DbFile(), state));
    }
    QVERIFY(QFile::remove(copy + QStringLiteral("/Kalmo7.qmd")));
    QVERIFY(KilledWrite::CopyMidTransaction(state, copy + QStringLiteral("/Kalmo7.qmd")));
    const QMap<QString, QByteArray> copyBefore = filesIn(copy);
    QVERIFY(copyBefore.contains(QStringLiteral("Kalmo7.qmd-journal")));
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    ErrorCatcher errors;
    if (step == QLatin1String("restore")) {
        // Once the backup's copy is written, the next opening of her database's place is its connection.
        PullAtEngineStep::Arm(PullAtEngineStep::Moment::CopyWritten, [&] {
            PullAtEngineStep::Arm(PullAtEngineStep::Moment::PlaceOpened, [&] { QVERIFY(atPath.In()); });
        });
        QVERIFY(!a->RebuildZgnDB(backup));
        PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().first().text.contains(QStringLiteral("in den nichts geschrieben wurde")),
                 qPrintable(errors.Boxes().first().text));
    } else {
        QVERIFY(atPath.In());
        a->ConnectZgnDB();
        QCOMPARE(errors.Boxes().size(), 0);
    }
    QVERIFY(QFileInfo::exists(aside));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(filesIn(data), copyBefore);
}

namespace {

// The files the program holds open below folder, by their names as the system gives them now.
QStringList openBelow(const QString& folder)
{
    QStringList open;
    const QString prefix = QDir::cleanPath(folder) + QLatin1Char('/');
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd);
        if (target == QDir::cleanPath(folder) || target.startsWith(prefix))
            open << target;
    }
    return open;
}

} // namespace

// An older copy of her folder put at its path after the report-card database was compacted, before her
// bank is: the bank's compaction says the copy as what it is, writes nothing into it (no temporary in its
// „Texte“), and keeps nothing of it open, so that its medium can be ejected at once.
void tst_clsApp::aCopyArrivingBeforeTheBanksCompactionGetsNothing()
{
    AppFixture app(false);
    clsApp* a = app.App();
    app.Db().AddKla(QStringLiteral("3a"), 3);
    const QString texts = a->Settings()->Optionen()->FolderTextDB();
    QVERIFY(QDir().mkpath(texts));
    basDBSchema::CreateTxtDB(texts + QStringLiteral("/Eigene.qmt"));
    a->SetNewTextDB(QStringLiteral("Eigene"));
    a->InitData();
    QVERIFY(!a->IsFailed());
    QVERIFY(a->TxtData() && a->TxtData()->IsDBOpen());
    const QString data = QDir::cleanPath(app.DataDir());
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Kopie"));
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data, copy}) == 0);
    a->ZgnData()->ZgnDB()->Connection().Execute(
        QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES (?, 4, "
                       "20102011, 1)"),
        {QStringLiteral("4b")});
    QVERIFY(a->CompactZgnDB());
    a->ConnectZgnDB();
    const QMap<QString, QByteArray> copyBefore = filesIn(copy);
    const QString aside = dir.filePath(QStringLiteral("Ihr Ordner"));
    const CopyAtHerPath atPath(data, copy, aside);
    QVERIFY(atPath.In());
    ErrorCatcher errors;
    QVERIFY(!a->CompactTxtDB(QStringLiteral("Eigene.qmt")));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        QStringLiteral("Die Textdatenbank kann nicht komprimiert werden, weil die Zeugnisdatenbank im "
                       "Ordner '%1/' nicht den Stand enthält, den Sie zuletzt gespeichert haben (etwa eine "
                       "ältere Kopie); sie kann erst komprimiert werden, wenn dort wieder die "
                       "Zeugnisdatenbank mit diesem Stand liegt.")
            .arg(data));
    QCOMPARE(filesIn(data), copyBefore);
    QCOMPARE(openBelow(data), QStringList());
}

void tst_clsApp::theRestoresWorkCopyFailingNamesItsMedium_data()
{
    QTest::addColumn<bool>("full");
    // The flush in her own folder that fails: the backup's work copy's, or the journal's of the copy of
    // her data written there to be kept aside.
    QTest::addColumn<int>("flush");
    QTest::newRow("her own folder's disk full") << true << 0;
    QTest::newRow("her own folder's medium failing") << false << 1;
    QTest::newRow("her own folder's medium failing as her data are kept aside") << false << 3;
}

// The backup chosen is read into a work folder of her own (below her home), not onto her stick, and her
// data kept aside are written there first: where that folder's disk is full or its medium fails, the one
// sentence names that folder, so that she does not clear her stick for nothing. Her database stays as it
// was.
void tst_clsApp::theRestoresWorkCopyFailingNamesItsMedium()
{
    QFETCH(bool, full);
    QFETCH(int, flush);
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    const QString own = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/');
    std::optional<SmallDisk> disk;
    if (full) {
        disk.emplace(QFile::decodeName(qgetenv("XDG_CACHE_HOME")), QStringLiteral("1m"));
        if (!disk->Mounted())
            QSKIP("No right to mount a small file system: a full disk below her home was not tried.");
        QVERIFY(QDir().mkpath(own));
        disk->Fill(64 * 1024);
    } else {
        FailingFlush::Arm(own, flush);
    }
    const QByteArray before = fileHash(app.DbFile());
    ErrorCatcher errors;
    const bool restored = a->RebuildZgnDB(backup);
    FailingFlush::Disarm();
    QVERIFY(!restored);
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(
        errors.Boxes().first().text,
        full ? QStringLiteral(
                   "Die Sicherungskopie wurde nicht wiederhergestellt, weil auf dem Datenträger des "
                   "Ordners '%1' nicht genügend Speicherplatz frei ist; Ihre Daten sind "
                   "unverändert. Schaffen Sie dort Platz und versuchen Sie es noch einmal.")
                   .arg(own)
             : QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt, weil der Datenträger des "
                              "Ordners '%1' einen Lese- oder Schreibfehler meldet; Ihre Daten sind "
                              "unverändert. Versuchen Sie es noch einmal. Kehrt der Fehler wieder, ist der "
                              "Datenträger womöglich beschädigt: Sichern Sie Ihre Daten auf einem anderen "
                              "Datenträger.")
                   .arg(own));
    QCOMPARE(fileHash(app.DbFile()), before);
    QVERIFY(!a->IsFailed());
}

namespace {

// Starts the program anew on the data folder of the fixture, as the next start after the end of the
// run before: its automatic backup named at at. The boxes are answered by answer and kept in said.
void startAnew(const QDateTime& at, QStringList& said, forms::Answer answer)
{
    // Answered from the settings on: a data folder without its text bank says so there.
    ErrorCatcher start([&](const forms::MsgBoxRequest& r) {
        said << r.text;
        return r.buttons == forms::Buttons::YesNo ? answer : forms::Answer::OK;
    });
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = new clsApp(TestDrives());
    mod_Main::gobjApp->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
    mod_Main::gobjApp->SetClock([at] { return at; });
    mod_Main::gobjApp->InitData();
    QCOMPARE(start.Places(), QStringList());
}

QStringList keptIn(const QString& autoDir)
{
    return QDir(autoDir).entryList({QStringLiteral("Kalmo7_*_gesichert.qmd.bak")}, QDir::Files);
}

// Another report-card database, made in dir, and its bytes.
QString anotherDatabase(const QTemporaryDir& dir, QByteArray& bytes)
{
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    basDBSchema::CreateZgnDB(other);
    bytes = fileHash(other);
    return other;
}

// Renames file onto target's name, as a file manager's „Ersetzen“ or a sync program does.
bool renamedOnto(const QString& file, const QString& target)
{
    return std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

void tst_clsApp::theEndKeepsHerDataAndTheNextStartAsks_data()
{
    QTest::addColumn<bool>("putBack");
    QTest::addColumn<int>("count"); // automatic backups kept
    QTest::newRow("Ja") << true << 2;
    QTest::newRow("Nein") << false << 2;
    QTest::newRow("Ja, one automatic backup kept") << true << 1;
    QTest::newRow("Nein, one automatic backup kept") << false << 1;
}

// Another database renamed onto her database's name, and the program ended with no step after it: her
// data, which only the program still held, are kept aside before the end lets them go, and she is told
// where. The next start asks once whether they take the other file's place; Ja puts them back (the other
// file kept as the restore's safety copy, under a name of its own), Nein starts with the other file and
// does not ask again. No rotation of the automatic backups removes her kept data, nor the other file kept
// at Ja (perhaps a colleague's only copy), with two backups kept or one, and six starts.
void tst_clsApp::theEndKeepsHerDataAndTheNextStartAsks()
{
    QFETCH(bool, putBack);
    QFETCH(int, count);
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    clsSettingsOpt* opt = a->Settings()->Optionen();
    QVERIFY(opt->setIsAutoBackupDbOn(true));
    QVERIFY(opt->setCountAutoBackups(count));
    QTemporaryDir dir;
    QByteArray otherBytes;
    const QString other = anotherDatabase(dir, otherBytes);
    {
        ado::Connection colleague;
        colleague.Open(other);
        colleague.Execute(
            QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) "
                           "VALUES ('4b der Kollegin', 4, 20102011, 1)"));
    }
    otherBytes = fileHash(other);
    QVERIFY(renamedOnto(other, app.DbFile()));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QStringList said;
    {
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            return forms::Answer::OK;
        });
        QVERIFY(KeepAtEnd::Keep(a, nullptr));
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = nullptr;
        QCOMPARE(errors.Places(), QStringList());
    }
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(kept.first()) && said.first().contains(autoDir), qPrintable(said.first()));

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, putBack ? forms::Answer::Yes : forms::Answer::No);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()), qPrintable(said.join(QLatin1Char('|'))));
    const QString klas = mod_Main::gobjApp->ZgnData()
                             ->GetZgnDataReadForward(QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas"))
                             .Value(QStringLiteral("Klassenbezeichnung"))
                             .toString();
    QCOMPARE(klas, putBack ? QStringLiteral("3a") : QStringLiteral("4b der Kollegin"));
    for (int start = 2; start <= 6; ++start) {
        said.clear();
        startAnew(later.addSecs(60 * start), said, forms::Answer::Yes);
        QVERIFY(!mod_Main::gobjApp->IsFailed());
        QCOMPARE(said, QStringList());
    }
    // Her kept data, still there beside the automatic backups kept, and at Ja what lay at her name.
    QCOMPARE(keptIn(autoDir), kept);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    const QStringList replaced =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*_ersetzt.qmd.bak")}, QDir::Files);
    QCOMPARE(replaced.size(), putBack ? 1 : 0);
    // Kept byte for byte as it lay, never written anew page by page.
    if (putBack)
        QCOMPARE(fileHash(autoDir + replaced.first()), otherBytes);
    QCOMPARE(QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files).size(),
             count + 1 + (putBack ? 1 : 0));
}

// Another database renamed onto her database's name the moment the compaction has let her connection
// go, before its copy takes the name: her file, which has no name left then, is the only copy of her data
// and is kept aside; the compaction's sentence says where, and the other file stays as it is.
void tst_clsApp::theCompactionsLetGoKeepsHerFile()
{
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    QByteArray otherBytes;
    const QString other = anotherDatabase(dir, otherBytes);
    ErrorCatcher errors;
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::HersClosed,
                          [&] { QVERIFY(renamedOnto(other, app.DbFile())); });
    QVERIFY(!a->CompactZgnDB());
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(kept.first()) && said.contains(autoDir), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("wenn dort wieder")), qPrintable(said));
}

void tst_clsApp::aFileRenamedOntoHerNameDuringAStepIsSaidWithHerDataKept_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("moment");
    QTest::newRow("during the compaction's copy")
        << "compaction" << int(PullAtEngineStep::Moment::CopyOpened);
    // Her compacted file has taken her database's name, and her connection is not made on it yet.
    QTest::newRow("right after the compaction's exchange of names")
        << "compaction" << int(PullAtEngineStep::Moment::PlaceOpened);
    QTest::newRow("during the restore's safety copy")
        << "restore" << int(PullAtEngineStep::Moment::SafetyCopyOpened);
}

// Another database renamed onto her database's name in the middle of a step that copies her data: during
// the copy, or the moment the compaction's copy has taken her database's name (before her connection is
// made on it again). Her data, which only the program holds then, are kept aside; the other file stays as
// it is, and the step's one sentence says where her data are and how she goes on, never that she waits
// until her database lies there again, which it cannot.
void tst_clsApp::aFileRenamedOntoHerNameDuringAStepIsSaidWithHerDataKept()
{
    QFETCH(QString, step);
    QFETCH(int, moment);
    PullAtEngineStep::Install();
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    QVERIFY(a->BackupDB(dir.path()));
    const QString backup = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
    QByteArray otherBytes;
    const QString other = anotherDatabase(dir, otherBytes);
    const auto rename = [&] { QVERIFY(renamedOnto(other, app.DbFile())); };
    ErrorCatcher errors;
    if (PullAtEngineStep::Moment(moment) == PullAtEngineStep::Moment::PlaceOpened)
        // Armed once the copy is whole: the next opening of her database's name is her connection made
        // anew, after the exchange.
        PullAtEngineStep::Arm(PullAtEngineStep::Moment::CopyWritten,
                              [&] { PullAtEngineStep::Arm(PullAtEngineStep::Moment::PlaceOpened, rename); });
    else
        PullAtEngineStep::Arm(PullAtEngineStep::Moment(moment), rename);
    if (step == QLatin1String("compaction"))
        QVERIFY(!a->CompactZgnDB());
    else
        QVERIFY(!a->RebuildZgnDB(backup));
    PullAtEngineStep::Arm(PullAtEngineStep::Moment::None, {});
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(errors.Places().join(QLatin1Char('|')) + errors.Descriptions().join(QLatin1Char('|')),
             QString());
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    QVERIFY(DbFixture::NoHotJournal(app.DbFile()));
    QCOMPARE(hiddenLeftovers(app.DataDir()), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(said.contains(kept.first()) && said.contains(autoDir), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("wenn dort wieder")), qPrintable(said));
    QVERIFY(!a->HoldsWhatIsNotKept());
}

// Another report-card database renamed onto her database's name together with its own hot journal (a
// folder sync puts both down), and the program ended: her connection holds no open transaction, so the
// journal at her name, which rolls the file lying there back into a whole database, is that file's. It
// stays with it; her data are kept aside alone, and nothing of that journal goes with them.
void tst_clsApp::theEndLeavesTheOtherDatabaseItsOwnJournal()
{
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    basDBSchema::CreateZgnDB(other);
    {
        ado::Connection colleague;
        colleague.Open(other);
        colleague.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, "
                                         "Halbjahr) VALUES (?, 1, 20102011, 1)"),
                          {QStringLiteral("1b")});
    }
    const QStringList otherContent = DbFixture::Content(other);
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    QVERIFY(KilledWrite::CopyMidTransaction(other, mid));
    const QByteArray midBytes = DamagedFile::Read(mid);
    const QByteArray journal = DamagedFile::Read(mid + QStringLiteral("-journal"));
    QVERIFY(QFile::rename(mid + QStringLiteral("-journal"), app.DbFile() + QStringLiteral("-journal")));
    QVERIFY(renamedOnto(mid, app.DbFile()));
    QStringList said;
    {
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            return forms::Answer::OK;
        });
        QVERIFY(KeepAtEnd::Keep(a, nullptr));
        QCOMPARE(errors.Places(), QStringList());
    }
    // The other database and its journal, as they lay: together the whole other database.
    QCOMPARE(DamagedFile::Read(app.DbFile()), midBytes);
    QCOMPARE(DamagedFile::Read(app.DbFile() + QStringLiteral("-journal")), journal);
    QCOMPARE(DbFixture::Content(app.DbFile()), otherContent);
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    QVERIFY(DbFixture::NoHotJournal(autoDir + kept.first()));
    QCOMPARE(QDir(autoDir).entryList({QStringLiteral("*journal*")}, QDir::Files), QStringList());
    QCOMPARE(said.size(), 1);
}

void tst_clsApp::herJournalBesideAnotherDatabaseGoesWithHerData_data()
{
    QTest::addColumn<QStringList>("stored"); // what the colleague stored into the copy, one store each
    QTest::newRow("two stores") << QStringList{QStringLiteral("1a der Kollegin"),
                                               QStringLiteral("1b der Kollegin")};
    // Its change counter one on from her journal's image of the first page, its stamp the colleague's.
    QTest::newRow("one store, its counter one on") << QStringList{QStringLiteral("1a der Kollegin")};
}

// Her hot journal of an earlier state (a write broken off before her last store) left at her database's
// name, and another database renamed onto that name: a copy of hers from that time, changed by another
// program since, so that rolling her journal into it still leaves a whole database. It was not written for
// that file (its image of the first page is not that file's, in the stamp whatever the counter): a store
// refused, the end and the next start leave the other file byte for byte, nothing of her journal rolled into
// it, and the journal is kept with her data.
void tst_clsApp::herJournalBesideAnotherDatabaseGoesWithHerData()
{
    QFETCH(QStringList, stored);
    AppFixture app;
    clsApp* a = app.App();
    const int kla = addClassOfForty(app.Db());
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    QVERIFY(QFile::copy(app.DbFile(), other));
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), mid));
    const QByteArray herJournal = DamagedFile::Read(mid + QStringLiteral("-journal"));
    app.Db().AddKla(QStringLiteral("4c"), 4);
    {
        ado::Connection colleague;
        colleague.Open(other);
        for (const QString& name : stored)
            colleague.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, "
                                             "Halbjahr) VALUES (?, 1, 20102011, 1)"),
                              {name});
    }
    const QByteArray otherBytes = fileHash(other);
    const QStringList otherContent = DbFixture::Content(other);
    QVERIFY(QFile::rename(mid + QStringLiteral("-journal"), app.DbFile() + QStringLiteral("-journal")));
    QVERIFY(renamedOnto(other, app.DbFile()));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    {
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::OK; });
        try {
            a->ZgnData()->DeleteKla(kla);
        } catch (const KalmoError&) {
        }
        QVERIFY(KeepAtEnd::Keep(a, nullptr));
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = nullptr;
        QCOMPARE(errors.Places(), QStringList());
    }
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-journal")));
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()),
             (QStringList{QStringLiteral("3a"), QStringLiteral("4c")}));
    const QStringList journals =
        QDir(autoDir).entryList({kept.first() + QStringLiteral("*journal*")}, QDir::Files);
    QCOMPARE(journals.size(), 1);
    QCOMPARE(DamagedFile::Read(autoDir + journals.first()), herJournal);

    QStringList said;
    startAnew(QDateTime::currentDateTime().addSecs(3600), said, forms::Answer::No);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(DbFixture::Content(app.DbFile()), otherContent);
}

// Her own write broken off, and her file damaged besides, so that the rollback makes it no whole database
// either: each start keeps her file and journal as the damaged pair they are before it asks, then is
// refused with the damage. Started again, the same file and journal are kept once, and the sentence names
// the pair kept before.
void tst_clsApp::theSameFileAndJournalAreKeptOnceOverRefusedStarts()
{
    AppFixture app;
    addClassOfForty(app.Db());
    QTemporaryDir dir;
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), mid));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    app.Db().Conn().Close();
    QVERIFY(QFile::remove(app.DbFile()));
    QVERIFY(QFile::copy(mid, app.DbFile()));
    {
        QFile f(app.DbFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(4096));
        QCOMPARE(f.write(QByteArray(int(f.size()) - 4096, '\xa5')), f.size() - 4096);
    }
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"),
                               DamagedFile::Read(mid + QStringLiteral("-journal"))));
    const QDateTime at = QDateTime::currentDateTime();
    QStringList said;
    for (int start = 0; start < 2; ++start) {
        said.clear();
        startAnew(at.addSecs(60 * start), said, forms::Answer::No);
        QVERIFY(mod_Main::gobjApp->IsFailed());
    }
    const QStringList kept = QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.defekt*")}, QDir::Files);
    QCOMPARE(kept.size(), 2);
    QVERIFY2(said.join(QLatin1Char('|')).contains(kept.first()), qPrintable(said.join(QLatin1Char('|'))));
}

void tst_clsApp::anotherAccountsJournalIsKeptOnceAndSaid_data()
{
    QTest::addColumn<bool>("storeFirst");
    QTest::newRow("a read first") << false;
    QTest::newRow("a store first") << true;
}

// A hot journal not written for her file, put beside it by another account in a folder they share, where
// the program may not remove it: each step is refused while it lies there, a store as a read, but it is
// kept aside once (three steps, one copy), and the one sentence says where it is kept, whose it is and
// what she can do.
void tst_clsApp::anotherAccountsJournalIsKeptOnceAndSaid()
{
    QFETCH(bool, storeFirst);
    if (::geteuid() != 0)
        QSKIP("Another account's journal in a shared folder takes the administrator to make.");
    AppFixture app;
    clsApp* a = app.App();
    const int kla = addClassOfForty(app.Db());
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("andere.qmd"));
    basDBSchema::CreateZgnDB(other);
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    QVERIFY(KilledWrite::CopyMidTransaction(other, mid));
    const QByteArray hers = DamagedFile::Read(app.DbFile());
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    QVERIFY(DamagedFile::Write(journal, DamagedFile::Read(mid + QStringLiteral("-journal"))));
    // The colleague's journal in her data folder, which keeps each entry to its owner.
    const uid_t colleague = 4242;
    QCOMPARE(::chown(QFile::encodeName(journal).constData(), colleague, colleague), 0);
    QCOMPARE(::chmod(QFile::encodeName(journal).constData(), 0644), 0);
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(app.DataDir()));
    struct stat before {};
    QCOMPARE(::stat(folder.constData(), &before), 0);
    QCOMPARE(::chmod(folder.constData(), 01777), 0);
    const auto restoreMode = qScopeGuard([&] { ::chmod(folder.constData(), before.st_mode & 07777); });

    ErrorCatcher errors;
    QStringList refused;
    for (int read = 0; read < 3; ++read) {
        try {
            if (storeFirst && read == 0)
                a->ZgnData()->DeleteKla(kla);
            else
                a->ZgnData()->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"));
        } catch (const KalmoError& e) {
            refused << e.Description();
            // As a window that read meets it: the sentence alone, no missing right, no service report.
            if (read == 2)
                CritErrorHandler::ShowCritError(QStringLiteral("frmKlaOpenDel"), QStringLiteral("fActivate"));
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes().first().text, refused.first());
    QCOMPARE(DamagedFile::Read(app.DbFile()), hers);
    QVERIFY(QFileInfo::exists(journal));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QStringList kept =
        QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd-journal.nicht-angewendet")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(refused.size(), 3);
    refused.removeDuplicates();
    QCOMPARE(refused.size(), 1);
    const QString said = refused.first();
    QVERIFY2(said.contains(kept.first()) && said.contains(autoDir) && said.contains(QStringLiteral("4242")) &&
                 said.contains(QStringLiteral("Administrator")),
             qPrintable(said));
}

// The judgement asked for a sentence alone (the error handler's) writes nothing: with another database
// at her name it finds that database as every step does, but keeps nothing aside; the judgement of a
// step keeps her data aside.
void tst_clsApp::aJudgementForASentenceKeepsNothingAside()
{
    AppFixture app;
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    ErrorCatcher errors;
    QCOMPARE(a->NotHersAt(app.DbFile(), false), std::optional(ZgnReconnect::Outcome::NotLastSaved));
    QCOMPARE(keptIn(autoDir), QStringList());
    QVERIFY(a->HoldsWhatIsNotKept());
    QCOMPARE(a->NotHersAt(app.DbFile()), std::optional(ZgnReconnect::Outcome::NotLastSaved));
    QCOMPARE(keptIn(autoDir).size(), 1);
    QVERIFY(!a->HoldsWhatIsNotKept());
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    QCOMPARE(errors.Count(), 0);
}

void tst_clsApp::aFailingKeepAsideIsSaidAndKeepsHerConnection_data()
{
    QTest::addColumn<QString>("inPlace");
    QTest::addColumn<QString>("because");
    QTest::newRow("a file") << "file"
                            << "kein Ordner liegt, sondern eine Datei";
    // Inside the data folder no link is followed, hers neither.
    QTest::newRow("her link to a folder of hers") << "link"
                                                  << "kein Ordner liegt, sondern eine Verknüpfung";
    QTest::newRow("her link whose target is gone") << "dangling"
                                                   << "eine Verknüpfung ist, deren Ziel nicht da ist";
}

// Another database renamed onto her database's name while a file or a link lies in the place of her
// automatic-backup folder: her data cannot be kept aside. The store says that, with the folder and why, and
// her connection is not let go; so does the end's box when she closes the program. Once the folder can be
// made, the end keeps them there.
void tst_clsApp::aFailingKeepAsideIsSaidAndKeepsHerConnection()
{
    QFETCH(QString, inPlace);
    QFETCH(QString, because);
    AppFixture app;
    clsApp* a = app.App();
    const int kla = addClassOfForty(app.Db());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QDir(autoDir).removeRecursively();
    QTemporaryDir hers;
    if (inPlace == QLatin1String("file"))
        writeFile(QDir::cleanPath(autoDir), "kein Ordner");
    else
        QVERIFY(
            QFile::link(inPlace == QLatin1String("link") ? hers.path() : hers.filePath(QStringLiteral("weg")),
                        QDir::cleanPath(autoDir)));
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    ErrorCatcher errors;
    QString refused;
    try {
        a->ZgnData()->DeleteKla(kla);
    } catch (const KalmoError& e) {
        refused = e.Description();
    }
    QVERIFY2(refused.contains(QStringLiteral("konnten nicht im Ordner '%1' gesichert werden").arg(autoDir)),
             qPrintable(refused));
    QVERIFY2(!refused.contains(QStringLiteral("nicht erreichbar")), qPrintable(refused));
    QVERIFY2(refused.contains(because) && !refused.contains(QStringLiteral("nicht angelegt werden")),
             qPrintable(refused));
    QCOMPARE(fileHash(app.DbFile()), otherBytes);
    QVERIFY(a->HoldsWhatIsNotKept());
    {
        // She closes the program: the end's box names the same cause, and „Abbrechen“ keeps it open.
        QStringList asked;
        ErrorCatcher end([&](const forms::MsgBoxRequest& r) {
            asked << r.text;
            return forms::Answer::Cancel;
        });
        QVERIFY(!KeepAtEnd::Keep(a, nullptr));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(because) && !asked.first().contains(QStringLiteral("nicht angelegt")),
                 qPrintable(asked.first()));
    }
    QVERIFY(a->HoldsWhatIsNotKept());
    // Room made: the end keeps them where they belong.
    QVERIFY(QFile::remove(QDir::cleanPath(autoDir)));
    QStringList said;
    QStringList titles;
    {
        ErrorCatcher end([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            titles << r.title;
            return forms::Answer::OK;
        });
        QVERIFY(KeepAtEnd::Keep(a, nullptr));
    }
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(klasNamesLookedAt(autoDir + kept.first()), QStringList{QStringLiteral("3a")});
    QCOMPARE(said.size(), 1);
    // A box of the program's own, without a title of its own.
    QCOMPARE(titles, QStringList{QStringLiteral("OVX Kalmora")});
    QVERIFY2(said.first().contains(kept.first()), qPrintable(said.first()));
    QVERIFY(!a->HoldsWhatIsNotKept());
}

namespace {

// Another database renamed onto her database's name, and the program ended as „Beenden“ ends it: her
// data kept aside in the automatic-backup folder the options name. The boxes of the end in said.
void endWithHerDataKept(AppFixture& app, const QTemporaryDir& dir, QStringList& said)
{
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    ErrorCatcher end([&](const forms::MsgBoxRequest& r) {
        said << r.text;
        return forms::Answer::OK;
    });
    QVERIFY(KeepAtEnd::Keep(app.App(), nullptr));
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    QCOMPARE(end.Places(), QStringList());
}

// The classes in the database the run started with.
int klasNow()
{
    return mod_Main::gobjApp->ZgnData()
        ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas"))
        .Value(QStringLiteral("n"))
        .toInt();
}

} // namespace

void tst_clsApp::aKeptCopyOutOfReachIsOfferedOnceItIsBack_data()
{
    QTest::addColumn<bool>("mountPoint");
    // A folder made anew at its path meanwhile, holding what a start wrote there (an automatic backup).
    QTest::addColumn<bool>("madeAnew");
    QTest::newRow("Ordner fehlt") << false << false;
    QTest::newRow("Einhängepunkt ohne Datenträger") << true << false;
    QTest::newRow("anderer Ordner am selben Ort") << false << true;
}

// Her data kept aside on a stick (the automatic-backup folder she chose), and the next start without
// it: its folder missing, a mount point with nothing mounted, or another folder made at its path. That
// start says where the copy is expected, asks whether to look again (Ja) and goes on with the other file;
// the start with the stick back asks, and Ja brings her classes back. Answered, it is asked no more.
void tst_clsApp::aKeptCopyOutOfReachIsOfferedOnceItIsBack()
{
    QFETCH(bool, mountPoint);
    QFETCH(bool, madeAnew);
    AppFixture app;
    addClassOfForty(app.Db());
    QTemporaryDir home;
    const QString stick = home.filePath(QStringLiteral("Stick"));
    const QString content = home.filePath(QStringLiteral("Inhalt"));
    QVERIFY(QDir().mkpath(stick));
    bool mounted = false;
    auto unmount = qScopeGuard([&] {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), stick});
    });
    if (mountPoint) {
        QVERIFY(QDir().mkpath(content));
        mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), content, stick}) == 0;
        if (!mounted)
            QSKIP(
                "No right to mount a folder: a kept copy on a mount point without its medium was not tried.");
    }
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    QVERIFY(opt->setIsAutoBackupDbOn(false));
    opt->setFolderAutoBackup(stick);
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QString folder = stick + QLatin1Char('/');
    const QStringList kept = keptIn(folder);
    QCOMPARE(kept.size(), 1);

    if (mountPoint) {
        QCOMPARE(QProcess::execute(QStringLiteral("umount"), {stick}), 0);
        mounted = false;
    } else {
        QVERIFY(QDir().rename(stick, stick + QStringLiteral("-weg")));
        if (madeAnew) {
            QVERIFY(QDir().mkpath(stick));
            writeFile(stick + QStringLiteral("/Kalmo7_2000-01-01_00-00-00.qmd.bak"), "eine andere Sicherung");
        }
    }
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(kept.first()) && said.first().contains(folder) &&
                 said.first().contains(madeAnew ? QStringLiteral("liegt ein anderer")
                                                : QStringLiteral("nicht erreichbar")) &&
                 said.first().contains(QStringLiteral("beim nächsten Start")),
             qPrintable(said.first()));
    QCOMPARE(klasNow(), 0);

    if (mountPoint) {
        mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), content, stick}) == 0;
        QVERIFY(mounted);
    } else {
        if (madeAnew)
            QVERIFY(QDir(stick).removeRecursively());
        QVERIFY(QDir().rename(stick + QStringLiteral("-weg"), stick));
    }
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()) &&
                 said.first().contains(QStringLiteral("Sollen Ihre Daten")),
             qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(klasNow(), 1);
    said.clear();
    startAnew(later.addSecs(120), said, forms::Answer::Yes);
    QCOMPARE(said, QStringList());
}

void tst_clsApp::aKeptCopyWhoseOwnFolderIsReplacedIsOfferedOnceItIsBack_data()
{
    QTest::addColumn<bool>("file");
    QTest::newRow("eine Datei an seiner Stelle") << true;
    QTest::newRow("ein anderer Ordner an seiner Stelle") << false;
}

// Her data kept aside in the automatic-backup folder inside her data folder, and the next start with that
// folder replaced: a file in its place, or another folder at its path (the start's automatic backup on).
// That start says that the copy is not found there and asks whether to look again; „Ja“ keeps the offer,
// and the start with her folder back asks, and „Ja“ brings her classes back.
void tst_clsApp::aKeptCopyWhoseOwnFolderIsReplacedIsOfferedOnceItIsBack()
{
    QFETCH(bool, file);
    AppFixture app;
    addClassOfForty(app.Db());
    QVERIFY(app.App()->Settings()->Optionen()->setIsAutoBackupDbOn(true));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QString away = app.DataDir() + QStringLiteral("AutoBackup-weg");
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);

    QVERIFY(QDir().rename(QDir::cleanPath(autoDir), away));
    if (file)
        writeFile(QDir::cleanPath(autoDir), "kein Ordner");
    else
        QVERIFY(QDir().mkpath(autoDir));
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    // The start's automatic backup waits with the offer (whatever lies in the folder's place), said in the
    // start's box.
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.filter(QStringLiteral("nicht automatisch gesichert")).size(), 1);
    QVERIFY2(said.first().contains(kept.first()) &&
                 said.first().contains(QStringLiteral("beim nächsten Start")),
             qPrintable(said.first()));
    QCOMPARE(klasNow(), 0);

    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    if (file)
        QVERIFY(QFile::remove(QDir::cleanPath(autoDir)));
    else
        QVERIFY(QDir(autoDir).removeRecursively());
    QVERIFY(QDir().rename(away, QDir::cleanPath(autoDir)));
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()) &&
                 said.first().contains(QStringLiteral("Sollen Ihre Daten")),
             qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(klasNow(), 1);
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// Her data kept aside on a FAT stick reached through fusefat, the stick pulled, another FUSE mount made
// meanwhile (so that the stick comes back under other numbers), the stick put back without the copy she
// removed herself: the next start asks whether to look for it again, never saying that its folder is out
// of reach; her „Nein“ ends the offer, and the start after says nothing.
void tst_clsApp::aKeptCopyRemovedFromAStickMountedAnewIsAskedAbout()
{
    AppFixture app;
    addClassOfForty(app.Db());
    QTemporaryDir home;
    auto stick = std::make_unique<FuseStick>(FuseStick::Kind::Fat, home.filePath(QStringLiteral("stick.img")),
                                             home.filePath(QStringLiteral("Stick")));
    if (!stick->Missing().isEmpty())
        QSKIP(qPrintable(stick->Missing()));
    const QString folder = home.filePath(QStringLiteral("Stick/Sicherung/"));
    QVERIFY(QDir().mkpath(folder));
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    QVERIFY(opt->setIsAutoBackupDbOn(false));
    opt->setFolderAutoBackup(folder);
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(folder);
    QCOMPARE(kept.size(), 1);

    QVERIFY(stick->Pull());
    FuseStick other(FuseStick::Kind::Fat, home.filePath(QStringLiteral("other.img")),
                    home.filePath(QStringLiteral("Anderer")));
    QVERIFY2(other.Missing().isEmpty(), qPrintable(other.Missing()));
    QVERIFY(stick->PutBack());
    QVERIFY(QFile::remove(folder + kept.first()));
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, forms::Answer::No);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(kept.first()) &&
                 said.first().contains(QStringLiteral("liegen sie jetzt nicht")) &&
                 said.first().contains(QStringLiteral("nachsehen")) &&
                 !said.first().contains(QStringLiteral("nicht erreichbar")),
             qPrintable(said.first()));
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QCOMPARE(said, QStringList());
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

void tst_clsApp::aKeptCopyNotFoundIsAskedAboutUntilSheAnswers_data()
{
    QTest::addColumn<QString>("found");
    QTest::newRow("ihr Ordner entfernt und neu angelegt") << QStringLiteral("made anew");
    QTest::newRow("nach Gerät und Nummer notiert, Kopie fehlt") << QStringLiteral("numbers");
    QTest::newRow("Kopie des Ordners mit seiner Kennung an seiner Stelle") << QStringLiteral("copy");
}

// Her data kept aside in the automatic-backup folder of her data folder, and the copy not found there at
// the next start: her folder removed by her and made anew (as the next automatic backup makes it), the
// copy gone from a folder that an earlier version noted by device and number, or a copy of her folder, its
// marker with it, put at its path while hers is away. Each start asks whether the next looks again; nobody
// there to answer and „Ja“ keep the offer, „Nein“ ends it. Her own folder back, the copy is offered, and
// once answered it is asked about no more.
void tst_clsApp::aKeptCopyNotFoundIsAskedAboutUntilSheAnswers()
{
    QFETCH(QString, found);
    AppFixture app;
    addClassOfForty(app.Db());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QString away = app.DataDir() + QStringLiteral("AutoBackup-weg/");
    const QString marker = QStringLiteral(".Kalmora-Ordnerkennung");
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    if (found == QLatin1String("made anew")) {
        QVERIFY(QDir(autoDir).removeRecursively());
        QVERIFY(QDir().mkpath(autoDir));
        writeFile(autoDir + QStringLiteral("Kalmo7_2000-01-01_00-00-00.qmd.bak"), "eine andere Sicherung");
    } else if (found == QLatin1String("numbers")) {
        const QList<KeptAsideOffers::Offer> offers = KeptAsideOffers::All(app.DataDir());
        QCOMPARE(offers.size(), 1);
        KeptAsideOffers::Offer earlier = offers.first();
        earlier.folderId = QStringLiteral("1:2");
        QVERIFY(KeptAsideOffers::Note(earlier));
        QVERIFY(QFile::remove(autoDir + kept.first()));
    } else {
        QVERIFY(QDir().rename(QDir::cleanPath(autoDir), QDir::cleanPath(away)));
        QVERIFY(QDir().mkpath(autoDir));
        QVERIFY(QFile::copy(away + marker, autoDir + marker));
    }
    const auto asked = [&](const QStringList& boxes) {
        return boxes.size() == 1 && boxes.first().contains(kept.first()) &&
               boxes.first().contains(QStringLiteral("beim nächsten Start wieder nachsehen")) &&
               !boxes.first().contains(QStringLiteral("nicht erreichbar"));
    };
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    {
        // The session ending while the start asks: nobody answers, and nothing is given up.
        const forms::Unattended session;
        said.clear();
        startAnew(later, said, forms::Answer::No);
        QVERIFY2(asked(forms::Unattended::Said()),
                 qPrintable(forms::Unattended::Said().join(QLatin1Char('|'))));
    }
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QVERIFY2(asked(said), qPrintable(said.join(QLatin1Char('|'))));
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(klasNow(), 0);
    if (found == QLatin1String("copy")) {
        // Her own folder back: the copy in it is offered, and her „Ja“ brings her classes back.
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = nullptr;
        QVERIFY(QDir(autoDir).removeRecursively());
        QVERIFY(QDir().rename(QDir::cleanPath(away), QDir::cleanPath(autoDir)));
        said.clear();
        startAnew(later.addSecs(120), said, forms::Answer::Yes);
        QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()) &&
                     said.first().contains(QStringLiteral("Sollen Ihre Daten")),
                 qPrintable(said.join(QLatin1Char('|'))));
        QCOMPARE(klasNow(), 1);
    } else {
        said.clear();
        startAnew(later.addSecs(120), said, forms::Answer::No);
        QVERIFY2(asked(said), qPrintable(said.join(QLatin1Char('|'))));
    }
    said.clear();
    startAnew(later.addSecs(180), said, forms::Answer::Yes);
    QCOMPARE(said, QStringList());
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// Her automatic-backup folder on a stick, her data kept aside there, and a start with the stick not
// plugged in: its mount point is there, empty, and takes no writes (here a read-only mount; for an
// ordinary account, a mount point of the administrator's). The start asks about the copy, saying the
// folder is out of reach, and says the automatic backup was left out while the copy's offer waits: nothing
// of a medium that takes no writes or of a right she lacks, which no one need mend.
void tst_clsApp::aStickNotPluggedInIsTheOneCauseTheStartSays()
{
    AppFixture app;
    addClassOfForty(app.Db());
    QTemporaryDir home;
    const QString stick = home.filePath(QStringLiteral("Stick"));
    const QString content = home.filePath(QStringLiteral("Inhalt"));
    QVERIFY(QDir().mkpath(stick));
    QVERIFY(QDir().mkpath(content));
    int mounts = 0;
    auto unmount = qScopeGuard([&] {
        for (; mounts > 0; --mounts)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), stick});
    });
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), content, stick}) != 0)
        QSKIP(
            "No right to mount a folder: a start with the stick of the automatic backups out was not tried.");
    ++mounts;
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    QVERIFY(opt->setIsAutoBackupDbOn(true));
    opt->setFolderAutoBackup(stick);
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QString folder = stick + QLatin1Char('/');
    const QStringList kept = keptIn(folder);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(QProcess::execute(QStringLiteral("umount"), {stick}), 0);
    --mounts;
    // The empty mount point, which takes nothing.
    QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), stick, stick}), 0);
    ++mounts;
    QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                               {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), stick}),
             0);

    said.clear();
    startAnew(QDateTime::currentDateTime().addSecs(3600), said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.first().contains(kept.first()) && said.first().contains(QStringLiteral("nicht erreichbar")),
             qPrintable(said.first()));
    // The automatic backup waits with the offer, said without the stick once more.
    QCOMPARE(said.last(),
             QStringLiteral("Die Zeugnisdatenbank wurde beim Programmstart nicht automatisch gesichert: "
                            "Bis Sie entschieden haben, ob Ihre gesicherten Daten wieder an ihre Stelle "
                            "treten, bleibt die Datei dort, wie sie ist, und Ihre automatischen "
                            "Sicherungen bleiben alle erhalten."));
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

void tst_clsApp::anEndThatKeepsHerDataNowhereIsSaidAtTheNextStart_data()
{
    // What lies in the place of the folder of her home that would take her data instead.
    QTest::addColumn<bool>("homeALink");
    // The automatic-backup folder takes the copy, but its medium does not confirm the write.
    QTest::addColumn<bool>("unconfirmed");
    QTest::newRow("her folder a file") << false << false;
    QTest::newRow("her folder a link") << true << false;
    QTest::newRow("AutoBackup unconfirmed, her folder a link") << true << true;
}

// Another database renamed onto her database's name, and the session's end with a file in the place of
// her automatic-backup folder and a file or a link in the place of the folder of her home that would take
// her data instead: nothing can be kept. The next start says so once, with why each folder took nothing,
// and what became of her data: they went with the end, and only a backup holds an earlier state. Where a
// copy lies in AutoBackup whose write the medium did not confirm, nothing is lost: that copy is offered.
void tst_clsApp::anEndThatKeepsHerDataNowhereIsSaidAtTheNextStart()
{
    QFETCH(bool, homeALink);
    QFETCH(bool, unconfirmed);
    AppFixture app;
    addClassOfForty(app.Db());
    QVERIFY(app.App()->Settings()->Optionen()->setIsAutoBackupDbOn(false));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
    QDir(autoDir).removeRecursively();
    if (unconfirmed)
        QVERIFY(QDir().mkpath(autoDir));
    else
        writeFile(autoDir, "kein Ordner");
    const QString home = QDir::cleanPath(HomeKeepFolder::Path());
    QTemporaryDir linked;
    if (homeALink)
        QVERIFY(QFile::link(linked.path(), home));
    else
        writeFile(home, "kein Ordner");
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    {
        const forms::Unattended session;
        // The copy's own flush, then its folder's.
        if (unconfirmed)
            FailingFlush::Arm(autoDir, 2);
        QVERIFY(KeepAtEnd::Keep(app.App(), nullptr));
        FailingFlush::Disarm();
    }
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    QVERIFY(QFile::remove(home));

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    QStringList said;
    startAnew(later, said, forms::Answer::No);
    const QString all = said.join(QLatin1Char('|'));
    if (unconfirmed) {
        const QStringList kept = keptIn(autoDir);
        QCOMPARE(kept.size(), 1);
        QVERIFY2(all.contains(kept.first()) && !all.contains(QStringLiteral("verloren")) &&
                     !all.contains(QStringLiteral("nirgends")),
                 qPrintable(all));
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QStringLiteral("nirgends gesichert")) &&
                     said.first().contains(autoDir) && said.first().contains(home) &&
                     said.first().contains(QStringLiteral("sind mit dem Beenden verloren gegangen")) &&
                     said.first().contains(QStringLiteral("„Daten wiederherstellen…“")) &&
                     !said.first().contains(QStringLiteral("unverändert")) &&
                     !said.first().contains(QStringLiteral("Arbeitsdateien")),
                 qPrintable(said.first()));
    }
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::No);
    QCOMPARE(said.filter(QStringLiteral("nirgends gesichert")), QStringList());
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// Her data kept aside, and the next start in another data folder she chose: nothing is offered there,
// where „Ja“ would put them over that folder's database. Back in her folder, they are offered.
void tst_clsApp::aKeptCopyIsOfferedInItsOwnDataFolderOnly()
{
    AppFixture app;
    addClassOfForty(app.Db());
    const QString data = app.DataDir();
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(data + QStringLiteral("AutoBackup/"));
    QCOMPARE(kept.size(), 1);

    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("Daten/"));
    QVERIFY(QDir().mkpath(other));
    const QString otherDb = other + QStringLiteral("Kalmo7.qmd");
    basDBSchema::CreateZgnDB(otherDb);
    const QByteArray otherBytes = fileHash(otherDb);
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), other);
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, forms::Answer::Yes);
    QCOMPARE(mod_Main::gobjApp->DataPath(), other);
    for (const QString& box : said)
        QVERIFY2(!box.contains(kept.first()), qPrintable(box));
    QCOMPARE(klasNow(), 0);
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    QCOMPARE(fileHash(otherDb), otherBytes);

    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QCOMPARE(mod_Main::gobjApp->DataPath(), data);
    QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()), qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(klasNow(), 1);
}

// „Ja“ to her kept data that cannot be carried out: the program's work folder lies in a folder that every
// account may write. One sentence says it with the folder, the start goes on with what lies there (no
// service report, no end), and the next start asks again. (An automatic-backup folder that takes nothing
// is no such case: what lies at her name is kept in the folder of her home then.)
void tst_clsApp::aJaThatCannotBeCarriedOutKeepsTheOffer()
{
    AppFixture app;
    addClassOfForty(app.Db());
    const QString folder = app.DataDir() + QStringLiteral("AutoBackup/");
    QVERIFY(app.App()->Settings()->Optionen()->setIsAutoBackupDbOn(false));
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(folder);
    QCOMPARE(kept.size(), 1);
    // Every write into the folder that would keep what lies at her name fails (a medium that reports
    // errors): her „Ja“ cannot be carried out.
    FailingFlush::ArmEvery({folder}, EIO);
    auto disarm = qScopeGuard([] { FailingFlush::Disarm(); });
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    const QStringList refused = said.filter(QStringLiteral("nicht wieder an die Stelle"));
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().contains(kept.first()) &&
                 refused.first().contains(QStringLiteral("Lese- oder Schreibfehler")) &&
                 refused.first().contains(QStringLiteral("beim nächsten Start")) &&
                 !refused.first().contains(QStringLiteral("Administrator")),
             qPrintable(refused.first()));
    QCOMPARE(klasNow(), 0);

    disarm.dismiss();
    FailingFlush::Disarm();
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()), qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(klasNow(), 1);
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

namespace {

// An ordinary account of the test's own, made up of its number alone.
constexpr uid_t Teacher = 5011;

// Runs the test function of this test program with the data row tag as the ordinary account Teacher, in a
// child process with a home of its own; its output when it did not pass, else empty.
QString runAsTeacher(const char* function, const char* tag)
{
    QTemporaryDir home;
    if (!home.isValid() || ::chown(QFile::encodeName(home.path()).constData(), Teacher, Teacher) != 0)
        return QStringLiteral("Kein Ordner für das Benutzerkonto");
    QProcessEnvironment env = AccountStart::HomeEnvironment(home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        const gid_t groups[] = {Teacher};
        if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
            ::_exit(97);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("%1:%2").arg(QLatin1String(function), QString::fromUtf8(tag))});
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
    }
    const QString out = QString::fromLocal8Bit(child.readAll());
    const QString passed =
        QStringLiteral("PASS   : tst_clsApp::%1(%2)").arg(QLatin1String(function), QString::fromUtf8(tag));
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && out.contains(passed)
               ? QString()
               : out;
}

} // namespace

void tst_clsApp::whereTheBackupFolderTakesNothingHerDataComeBack_data()
{
    QTest::addColumn<QString>("refusing");
    QTest::newRow("Sicherungsordner 500, gewöhnliches Konto") << QStringLiteral("500");
    QTest::newRow("eine Datei an seiner Stelle") << QStringLiteral("file");
    QTest::newRow("schreibgeschützter Datenträger") << QStringLiteral("read-only");
    QTest::newRow("ihre Verknüpfung auf einen Ordner von ihr") << QStringLiteral("link");
    QTest::newRow("ihre Verknüpfung, deren Ziel fehlt") << QStringLiteral("dangling");
}

// Her automatic-backup folder takes nothing of hers (set to 500 as an ordinary account, a file in its
// place, a write-protected medium), another database is put at her database's name, and the program ends
// with nobody there: her data are kept in the folder of her home. The next start's question says that what
// lies at her name will be kept there, not in the automatic-backup folder, and why; „Ja“ brings her classes
// back, what lay there kept byte for byte as „…_ersetzt.qmd.bak“ beside them; and the restore of her kept
// copy keeps her data of before there too. One sentence each, no service report.
void tst_clsApp::whereTheBackupFolderTakesNothingHerDataComeBack()
{
    QFETCH(QString, refusing);
    if (refusing == QLatin1String("500") && ::geteuid() == 0) {
        const QString failed =
            runAsTeacher("whereTheBackupFolderTakesNothingHerDataComeBack", QTest::currentDataTag());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        return;
    }
    AppFixture app;
    addClassOfForty(app.Db());
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    // The start after her „Ja“ tries its automatic backup, which the folder takes no more than her kept data.
    QVERIFY(opt->setIsAutoBackupDbOn(true));
    QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
    QTemporaryDir stickHome;
    std::optional<SmallDisk> disk;
    if (refusing == QLatin1String("read-only")) {
        autoDir = stickHome.filePath(QStringLiteral("Stick"));
        disk.emplace(autoDir, QStringLiteral("16m"));
        if (!disk->Mounted())
            QSKIP("No right to mount a small file system: a write-protected backup folder was not tried.");
        opt->setFolderAutoBackup(autoDir);
        QVERIFY(disk->MakeReadOnly());
    } else if (refusing == QLatin1String("file")) {
        QDir(autoDir).removeRecursively();
        writeFile(autoDir, "kein Ordner");
    } else if (refusing == QLatin1String("link")) {
        // Inside the data folder no link is followed, hers neither: the folder it leads to gets nothing.
        QDir(autoDir).removeRecursively();
        QVERIFY(QDir().mkpath(stickHome.filePath(QStringLiteral("Ihre"))));
        QVERIFY(QFile::link(stickHome.filePath(QStringLiteral("Ihre")), autoDir));
    } else if (refusing == QLatin1String("dangling")) {
        // Her link to a folder on a stick not plugged in: a medium gone, and no folder to make.
        QDir(autoDir).removeRecursively();
        QVERIFY(QFile::link(stickHome.filePath(QStringLiteral("Stick/AutoBackup")), autoDir));
    } else {
        QVERIFY(QDir().mkpath(autoDir));
        QCOMPARE(::chmod(QFile::encodeName(autoDir).constData(), 0500), 0);
    }
    // The home's folder is every test's of this program: what this one leaves there goes with it.
    const QString home = QDir::cleanPath(HomeKeepFolder::Path());
    QDir(home).removeRecursively();
    const auto removeHome = qScopeGuard([&] { QDir(home).removeRecursively(); });
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    otherBytes = DamagedFile::Read(app.DbFile());
    {
        ErrorCatcher end;
        const forms::Unattended session;
        // What she typed, which the end could not store, kept in a file as well.
        QVERIFY(!TypedKept::Keep(
                     app.App(), {{QStringLiteral("Noten eingeben"),
                                  {{{QStringLiteral("Klasse: 3a")},
                                    {{QStringLiteral("Bemerkungen"), QStringLiteral("Anna liest gern.")}}}}}})
                     .isEmpty());
        QVERIFY(KeepAtEnd::Keep(app.App(), nullptr));
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = nullptr;
        QCOMPARE(end.Places(), QStringList());
    }
    const QStringList kept = keptIn(home);
    QCOMPARE(kept.size(), 1);

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    QStringList said;
    startAnew(later, said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    const QStringList asked = said.filter(QStringLiteral("Sollen Ihre Daten"));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(
        asked.first().contains(QStringLiteral("Was dort jetzt liegt, wird dabei im Ordner '%1/' gesichert, "
                                              "nicht im Ordner '%2/' für Sicherungskopien, weil")
                                   .arg(home, autoDir)),
        qPrintable(asked.first()));
    QVERIFY2(said.filter(QStringLiteral("nicht wieder an die Stelle")).isEmpty(), qPrintable(said.join('|')));
    QCOMPARE(klasNow(), 1);
    const QStringList replaced =
        QDir(home).entryList({QStringLiteral("Kalmo7_*_ersetzt.qmd.bak")}, QDir::Files);
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(DamagedFile::Read(QDir(home).filePath(replaced.first())), otherBytes);
    // One box for each cause: the question, where what lay at her name is, where her typed text lies, and the
    // automatic backup left out; no removable medium is asked for where her home's folder takes it.
    QCOMPARE(said.size(), 4);
    QVERIFY2(said.at(2).startsWith(QStringLiteral("Was Sie vor dem letzten Beenden")) &&
                 !said.at(2).contains(QStringLiteral("automatische")),
             qPrintable(said.at(2)));
    QVERIFY2(
        said.at(3).startsWith(QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung")),
        qPrintable(said.at(3)));
    // A link is said as a link, wherever it leads; one whose target is gone as that, in the question too.
    if (refusing == QLatin1String("link") || refusing == QLatin1String("dangling"))
        QVERIFY2(said.at(3).contains(QStringLiteral("Verknüpfung")), qPrintable(said.at(3)));
    if (refusing == QLatin1String("dangling"))
        for (const QString& box : {asked.first(), said.at(3)})
            QVERIFY2(box.contains(QStringLiteral("eine Verknüpfung ist, deren Ziel nicht da ist")),
                     qPrintable(box));
    QCOMPARE(said.at(1),
             QStringLiteral("Ihre Daten aus „%1“ sind wieder an der Stelle der Zeugnisdatenbank. Was "
                            "dort lag, ist als „%2“ im Ordner '%3/' gesichert.")
                 .arg(kept.first(), replaced.first(), home));
    QVERIFY2(said.filter(QStringLiteral("USB-Stick")).isEmpty(), qPrintable(said.join('|')));

    // „Extras → Daten wiederherstellen…“ on her kept copy: her data of before are kept in her home's
    // folder as the restore's copy.
    // The restore says where, with why not in the automatic-backup folder.
    QString keptSaid;
    {
        ErrorCatcher restore;
        QVERIFY(mod_Main::gobjApp->RebuildZgnDB(QDir(home).filePath(kept.first()), &keptSaid));
        QCOMPARE(restore.Places(), QStringList());
        QCOMPARE(restore.Boxes().size(), 0);
    }
    QCOMPARE(klasNow(), 1);
    QStringList before;
    for (const QString& name : QDir(home).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files))
        if (ZgnRecovery::IsAutoBackupName(name))
            before << name;
    QCOMPARE(before.size(), 1);
    QCOMPARE(klasIn(QDir(home).filePath(before.first())), 1);
    QVERIFY2(
        keptSaid.startsWith(QStringLiteral("Ihre Daten von vorher sind als „%1“ im Ordner '%2/' gesichert, "
                                           "nicht im Ordner '%3/' für Sicherungskopien, weil")
                                .arg(before.first(), home, autoDir)),
        qPrintable(keptSaid));
    if (!disk && refusing != QLatin1String("file"))
        QCOMPARE(QDir(autoDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    if (refusing == QLatin1String("link") || refusing == QLatin1String("dangling"))
        QVERIFY(QFileInfo(autoDir).isSymLink());
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// With „prüfen und komprimieren“ on at the start (and the automatic backup), while her data kept aside wait
// for her answer (the stick with their copy not plugged in, and she asked to look again): the start leaves
// the other database at her name byte for byte as it lies, and says why it was not compacted. Once the
// stick is back, „Ja“ keeps that file as it was put there.
void tst_clsApp::theStartLeavesTheFileAtHerNameWhileAnOfferWaits()
{
    AppFixture app;
    addClassOfForty(app.Db());
    QTemporaryDir home;
    const QString stick = home.filePath(QStringLiteral("Stick"));
    QVERIFY(QDir().mkpath(stick));
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    QVERIFY(opt->setIsAutoBackupDbOn(true));
    QVERIFY(opt->setIsAutoCheckDbOn(true));
    opt->setFolderAutoBackup(stick);
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(stick);
    QCOMPARE(kept.size(), 1);
    const QByteArray atHerName = DamagedFile::Read(app.DbFile());
    QVERIFY(QDir().rename(stick, stick + QStringLiteral("-weg")));

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    said.clear();
    startAnew(later, said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(DamagedFile::Read(app.DbFile()), atHerName);
    QCOMPARE(said.filter(kept.first()).size(), 1);
    QCOMPARE(said.filter(QStringLiteral("nicht geprüft und komprimiert")).size(), 1);

    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
    QDir(stick).removeRecursively();
    QVERIFY(QDir().rename(stick + QStringLiteral("-weg"), stick));
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QCOMPARE(klasNow(), 1);
    const QStringList replaced =
        QDir(stick).entryList({QStringLiteral("Kalmo7_*_ersetzt.qmd.bak")}, QDir::Files);
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(DamagedFile::Read(QDir(stick).filePath(replaced.first())), atHerName);
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// Two automatic backups kept, and her data kept aside waiting for her answer (another folder at the path of
// the folder they were kept in, and „Ja“ to look again): four starts make no copy of what lies at her name,
// another's database, and both of her own backups remain, each start saying so once.
void tst_clsApp::herOwnBackupsStayWhileAnOfferWaits()
{
    AppFixture app;
    addClassOfForty(app.Db());
    clsSettingsOpt* opt = app.App()->Settings()->Optionen();
    QVERIFY(opt->setIsAutoBackupDbOn(true));
    QVERIFY(opt->setCountAutoBackups(2));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QTemporaryDir dir;
    QStringList said;
    endWithHerDataKept(app, dir, said);
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QTemporaryDir elsewhere;
    const QString away = elsewhere.filePath(QStringLiteral("AutoBackup"));
    QVERIFY(QDir().rename(QDir::cleanPath(autoDir), away));
    // Her own two backups, in a folder made anew at the path.
    const QStringList hers = {QStringLiteral("Kalmo7_2020-01-01_08-00-00.qmd.bak"),
                              QStringLiteral("Kalmo7_2020-01-02_08-00-00.qmd.bak")};
    QVERIFY(QDir().mkpath(autoDir));
    for (const QString& name : hers)
        QVERIFY(QFile::copy(away + QLatin1Char('/') + kept.first(), autoDir + name));

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    for (int start = 1; start <= 4; ++start) {
        said.clear();
        startAnew(later.addSecs(60 * start), said, forms::Answer::Yes);
        QVERIFY(!mod_Main::gobjApp->IsFailed());
        QCOMPARE(said.filter(kept.first()).size(), 1);
        QCOMPARE(said.filter(QStringLiteral("nicht automatisch gesichert")).size(), 1);
        QCOMPARE(QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files), hers);
    }
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// Her automatic-backup folder a link of hers, another database at her name, and the end keeps her data in
// the folder of her home; that folder is removed before the next start. One question says that her copy is
// not there any more (no stick to plug in), one box says what the start left out, and nothing is said twice.
void tst_clsApp::herHomeFoldersCopyGoneIsAskedAboutOnce()
{
    AppFixture app;
    addClassOfForty(app.Db());
    QVERIFY(app.App()->Settings()->Optionen()->setIsAutoBackupDbOn(true));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
    QDir(autoDir).removeRecursively();
    QTemporaryDir hers;
    QVERIFY(QFile::link(hers.path(), autoDir));
    const QString home = QDir::cleanPath(HomeKeepFolder::Path());
    QDir(home).removeRecursively();
    const auto removeHome = qScopeGuard([&] { QDir(home).removeRecursively(); });
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    {
        const forms::Unattended session;
        QVERIFY(KeepAtEnd::Keep(app.App(), nullptr));
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = nullptr;
    }
    const QStringList kept = keptIn(home);
    QCOMPARE(kept.size(), 1);
    QVERIFY(QDir(home).removeRecursively());

    QStringList said;
    startAnew(QDateTime::currentDateTime().addSecs(3600), said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    const QString all = said.join(QLatin1Char('|'));
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.first().contains(kept.first()) &&
                 said.first().contains(QStringLiteral("weil es den Ordner nicht mehr gibt")),
             qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("USB-Stick")), qPrintable(all));
    QCOMPARE(said.filter(QStringLiteral("nicht automatisch gesichert")).size(), 1);
    QCOMPARE(said.filter(QStringLiteral("kann nicht geöffnet werden")).size(), 0);
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

// What she typed that an end could not store, its box at the next start closed unread by the session's end,
// and an automatic backup that her AutoBackup folder (a file in its place) takes nothing of: the start after
// says each in a box of its own, the file of what she typed once more, and the one after that no more.
void tst_clsApp::eachCauseOfTheStartHasABoxOfItsOwn()
{
    AppFixture app;
    addClassOfForty(app.Db());
    QVERIFY(app.App()->Settings()->Optionen()->setIsAutoBackupDbOn(true));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
    QDir(autoDir).removeRecursively();
    writeFile(autoDir, "kein Ordner");
    const QString home = QDir::cleanPath(HomeKeepFolder::Path());
    QDir(home).removeRecursively();
    const auto removeHome = qScopeGuard([&] { QDir(home).removeRecursively(); });
    QVERIFY(!TypedKept::Keep(app.App(),
                             {{QStringLiteral("Noten eingeben"),
                               {{{QStringLiteral("Klasse: 3a")},
                                 {{QStringLiteral("Bemerkungen"), QStringLiteral("Anna liest gern.")}}}}}})
                 .isEmpty());
    const QString typed = QStringLiteral("_nicht-gespeichert.txt");
    const QString backup = QStringLiteral("keine automatische Datensicherung");
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    {
        // The session ends at the box of the typed file: the start goes no further.
        std::optional<forms::Unattended> session;
        ErrorCatcher start([&](const forms::MsgBoxRequest& r) {
            if (r.text.contains(typed))
                session.emplace();
            return forms::Answer::OK;
        });
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = new clsApp(TestDrives());
        mod_Main::gobjApp->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
        mod_Main::gobjApp->SetClock([later] { return later; });
        mod_Main::gobjApp->InitData();
        QVERIFY(session.has_value());
        QVERIFY(mod_Main::gobjApp->IsFailed());
    }
    QStringList said;
    startAnew(later.addSecs(60), said, forms::Answer::No);
    const QString all = said.join(QLatin1Char('|'));
    QCOMPARE(said.filter(typed).size(), 1);
    QCOMPARE(said.filter(backup).size(), 1);
    QVERIFY2(!said.filter(typed).first().contains(backup), qPrintable(all));
    said.clear();
    startAnew(later.addSecs(120), said, forms::Answer::No);
    QCOMPARE(said.filter(typed).size(), 0);
    QCOMPARE(said.filter(backup).size(), 1);
    delete mod_Main::gobjApp;
    mod_Main::gobjApp = nullptr;
}

void tst_clsApp::aKeptCopyIsOfferedWhateverMomentTheEndCame_data()
{
    QTest::addColumn<bool>("withJournal");
    QTest::addColumn<int>("killedAtFlush");
    QTest::addColumn<bool>("offered");
    // The flushes in the automatic-backup folder: the copy's own, then the folder's once it has its name.
    QTest::newRow("die Kopie hat ihren Namen") << false << 2 << true;
    QTest::newRow("die Kopie ist geschrieben, ohne Namen") << false << 1 << false;
    // Her journal is copied first: its name, then the copy's own flush.
    QTest::newRow("nur das Journal hat seinen Namen") << true << 3 << false;
}

// The program killed while her data are kept aside (a slow flush, a logout), in a child process: a copy
// that had its name is offered at the next start, and Ja brings her classes back; one that had none is
// said as not kept, and nothing is offered: a copy of her journal without its file neither, which is gone.
void tst_clsApp::aKeptCopyIsOfferedWhateverMomentTheEndCame()
{
    QFETCH(bool, withJournal);
    QFETCH(int, killedAtFlush);
    QFETCH(bool, offered);
    AppFixture app;
    addClassOfForty(app.Db());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QVERIFY(QDir().mkpath(autoDir));
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    if (withJournal)
        writeFile(app.DbFile() + QStringLiteral("-journal"), QByteArray(512, '\0'));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        FailingFlush::ArmKill(autoDir, killedAtFlush);
        try {
            app.App()->KeepWhatOnlyHerConnectionHolds();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), FailingFlush::KilledStatus);
    // The run that was killed ends nothing more: its object is never destroyed, as the killed program's.
    static std::vector<clsApp*> killedRuns;
    killedRuns.push_back(mod_Main::gobjApp);
    mod_Main::gobjApp = nullptr;
    QCOMPARE(keptIn(autoDir).size(), offered ? 1 : 0);

    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    QStringList said;
    startAnew(later, said, forms::Answer::Yes);
    QVERIFY(!mod_Main::gobjApp->IsFailed());
    QVERIFY2(!said.isEmpty(), "nothing said");
    if (offered) {
        QVERIFY2(said.first().contains(QStringLiteral("Sollen Ihre Daten")), qPrintable(said.first()));
        QCOMPARE(klasNow(), 1);
    } else {
        QVERIFY2(said.first().contains(QStringLiteral("bevor Ihre Daten")) &&
                     said.first().contains(autoDir) &&
                     !said.join(QLatin1Char('|')).contains(QStringLiteral("Sollen")),
                 qPrintable(said.join(QLatin1Char('|'))));
        QCOMPARE(klasNow(), 0);
        QCOMPARE(QDir(autoDir).entryList({QStringLiteral("*_gesichert*")}, QDir::Files), QStringList());
    }
    said.clear();
    startAnew(later.addSecs(60), said, forms::Answer::Yes);
    QCOMPARE(said, QStringList());
}

// Her data kept aside at the end in a folder whose medium then refuses to flush it (the copy has its name,
// the write is not confirmed): the end's box says that they lie there and may still be lost, not that
// they could not be kept; „Nein“ keeps no second copy, and the next start offers the one there.
void tst_clsApp::aKeptCopyWhoseFolderWasNotFlushedIsSaidAndKeptOnce()
{
    AppFixture app;
    addClassOfForty(app.Db());
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QVERIFY(QDir().mkpath(autoDir));
    QTemporaryDir dir;
    QByteArray otherBytes;
    QVERIFY(renamedOnto(anotherDatabase(dir, otherBytes), app.DbFile()));
    QStringList said;
    {
        ErrorCatcher end([&](const forms::MsgBoxRequest& r) {
            said << r.text;
            return r.buttons == forms::Buttons::YesNoCancel ? forms::Answer::No : forms::Answer::OK;
        });
        // The copy's own flush, then its folder's.
        FailingFlush::Arm(autoDir, 2);
        const bool ended = KeepAtEnd::Keep(app.App(), nullptr);
        FailingFlush::Disarm();
        QVERIFY(ended);
        QVERIFY(app.App()->IsKeptUnconfirmed());
        delete mod_Main::gobjApp;
        mod_Main::gobjApp = nullptr;
        QCOMPARE(end.Places(), QStringList());
    }
    const QStringList kept = keptIn(autoDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(kept.first()) && said.first().contains(autoDir) &&
                 said.first().contains(QStringLiteral("nicht bestätigt")) &&
                 !said.first().contains(QStringLiteral("konnten nicht")),
             qPrintable(said.first()));
    said.clear();
    startAnew(QDateTime::currentDateTime().addSecs(3600), said, forms::Answer::Yes);
    QVERIFY2(!said.isEmpty() && said.first().contains(kept.first()), qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(klasNow(), 1);
}

void tst_clsApp::aHotJournalAtTheStartWithoutItsBackupFolder_data()
{
    QTest::addColumn<bool>("ownFolder"); // her own folder takes what the backup folder did not
    QTest::newRow("kept in her own folder") << true;
    QTest::newRow("her own folder no folder either") << false;
}

// A hot journal of hers beside her database at the start, and a file where her automatic-backup folder
// belongs: no service report. Her file and journal as they lay are kept in a folder of her own, said in
// the start's one sentence with the backup folder and why it took nothing, and the start goes on with her
// write broken off rolled back. Where her own folder takes nothing either, the start ends in one sentence,
// her file and journal left as they lay.
void tst_clsApp::aHotJournalAtTheStartWithoutItsBackupFolder()
{
    QFETCH(bool, ownFolder);
    AppFixture app(false);
    clsApp* a = app.App();
    addClassOfForty(app.Db());
    app.Db().Conn().Close();
    QTemporaryDir dir;
    const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
    QVERIFY(KilledWrite::CopyMidTransaction(app.DbFile(), mid));
    QVERIFY(QFile::remove(app.DbFile()));
    QVERIFY(QFile::copy(mid, app.DbFile()));
    const QByteArray file = DamagedFile::Read(app.DbFile());
    const QByteArray journal = DamagedFile::Read(mid + QStringLiteral("-journal"));
    QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-journal"), journal));
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
    QDir(autoDir).removeRecursively();
    QVERIFY(DamagedFile::Write(autoDir, "keine Sicherung"));
    const QString own = QDir::cleanPath(HomeKeepFolder::Path());
    if (!ownFolder) {
        QDir(own).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        QVERIFY(DamagedFile::Write(own, "kein Ordner"));
    }

    ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
        return r.buttons == forms::Buttons::YesNo ? forms::Answer::No : forms::Answer::OK;
    });
    a->InitData();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(errors.Boxes().size(), 1);
    const QString said = errors.Boxes().first().text;
    QVERIFY2(
        said.contains(QStringLiteral("nicht im Ordner '%1' für Sicherungskopien, weil unter dem Namen des "
                                     "Ordners '%1' kein Ordner liegt, sondern")
                          .arg(autoDir)),
        qPrintable(said));
    if (!ownFolder) {
        QVERIFY(a->IsFailed());
        QVERIFY2(said.contains(QStringLiteral("wird beendet, ohne etwas zu ändern")), qPrintable(said));
        QCOMPARE(DamagedFile::Read(app.DbFile()), file);
        QCOMPARE(DamagedFile::Read(app.DbFile() + QStringLiteral("-journal")), journal);
        return;
    }
    QVERIFY(!a->IsFailed());
    QString kept;
    QDirIterator it(own, {QStringLiteral("Kalmo7_*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!f.endsWith(QStringLiteral("-journal")))
            kept = f;
    }
    QVERIFY(!kept.isEmpty());
    QVERIFY2(said.contains(QStringLiteral("„%1“ und „%1-journal“ im Ordner '%2/'")
                               .arg(QFileInfo(kept).fileName(), QFileInfo(kept).absolutePath())),
             qPrintable(said));
    QCOMPARE(DamagedFile::Read(kept), file);
    QCOMPARE(DamagedFile::Read(kept + QStringLiteral("-journal")), journal);
    // Her write broken off is rolled back as always.
    QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-journal")));
    QCOMPARE(klasIn(app.DbFile()), 1);
}

KALMORA_TEST_MAIN(tst_clsApp)
#include "tst_clsApp.moc"
