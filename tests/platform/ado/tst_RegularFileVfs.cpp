#include "platform/ado/Connection.h"
#include "platform/ado/JournalJudge.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/base/EntryWay.h"
#include "platform/base/KalmoError.h"
#include "support/AnotherProgram.h"
#include "support/DamagedFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// The file layer is the one gate through which the engine meets anything beside a database: a log is never
// opened but on a database let through (the start's own work copy), whatever database it was written for and
// at whatever moment it appears; a file that carries the log's mark is read as the rollback-journal database
// it is without its log; a journal is rolled back only where the one judge calls it the file's own.

namespace {

// A database of the program's at file with the names given.
void makeDatabase(const QString& file, const QStringList& names)
{
    ado::Connection c;
    c.Open(file, ado::Connection::OpenMode::Create);
    c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
    for (const QString& name : names)
        c.Execute(QStringLiteral("INSERT INTO t VALUES (?)"), {name});
}

QStringList namesIn(ado::Connection& c)
{
    QStringList names;
    const QVariant all = c.ExecuteScalar(QStringLiteral("SELECT group_concat(name, ',') FROM t"));
    if (!all.toString().isEmpty())
        names = all.toString().split(QLatin1Char(','));
    return names;
}

// The log and its index of another database, as another program leaves them beside its file while it works.
struct Log {
    QByteArray wal;
    QByteArray shm;
};
Log anotherDatabasesLog(const QString& folder)
{
    const QString other = folder + QStringLiteral("/andere.db");
    AnotherProgram program(other);
    program.Run({QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                 QStringLiteral("CREATE TABLE t (name TEXT)"),
                 QStringLiteral("INSERT INTO t VALUES ('fremd')")});
    return {DamagedFile::Read(other + QStringLiteral("-wal")),
            DamagedFile::Read(other + QStringLiteral("-shm"))};
}

// The database at file switched to a log by another program, with a commit of it ('NurImProtokoll') still in
// the log: the log, and the file as it lay meanwhile (the other program's close writes the log into the
// file).
struct SwitchedToLog {
    QByteArray wal;
    QByteArray lying;
};
SwitchedToLog switchedToLog(const QString& file)
{
    AnotherProgram other(file);
    if (!other.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                    QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                    QStringLiteral("INSERT INTO t VALUES ('NurImProtokoll')")}))
        return {};
    return {DamagedFile::Read(file + QStringLiteral("-wal")), DamagedFile::Read(file)};
}

bool wholeThroughout(ado::Connection& c)
{
    return c.IsWholeThroughout();
}

} // namespace

class tst_RegularFileVfs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anotherDatabasesLogNeverEntersTheFile_data();
    void anotherDatabasesLogNeverEntersTheFile();
    void aFileWithTheLogsMarkIsReadWithoutItsLog();
    void onlyTheDatabaseLetThroughMeetsItsLog();
    void aJournalThatRollsNothingBackIsTheFilesOwn_data();
    void aJournalThatRollsNothingBackIsTheFilesOwn();
};

void tst_RegularFileVfs::anotherDatabasesLogNeverEntersTheFile_data()
{
    // Whether the log lies there before the opening, or appears while the database is open.
    QTest::addColumn<bool>("beforeOpening");
    QTest::newRow("beside the file when it is opened") << true;
    QTest::newRow("put beside the open file") << false;
}

// Read, written, and closed with another database's log and index beside it: the file is hers throughout,
// her store goes into it, and the log and its index stay byte for byte as they lay.
void tst_RegularFileVfs::anotherDatabasesLogNeverEntersTheFile()
{
    QFETCH(bool, beforeOpening);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
    makeDatabase(file, {QStringLiteral("Anja"), QStringLiteral("Ben")});
    const Log log = anotherDatabasesLog(dir.path());
    QVERIFY(!log.wal.isEmpty() && !log.shm.isEmpty());
    const auto layLog = [&] {
        QVERIFY(DamagedFile::Write(file + QStringLiteral("-wal"), log.wal));
        QVERIFY(DamagedFile::Write(file + QStringLiteral("-shm"), log.shm));
    };
    if (beforeOpening)
        layLog();
    {
        ado::Connection c;
        c.Open(file);
        if (!beforeOpening)
            layLog();
        QCOMPARE(namesIn(c), (QStringList{QStringLiteral("Anja"), QStringLiteral("Ben")}));
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO t VALUES ('Cem')"));
        c.CommitTrans();
        QCOMPARE(namesIn(c),
                 (QStringList{QStringLiteral("Anja"), QStringLiteral("Ben"), QStringLiteral("Cem")}));
    }
    // Closed, the engine checkpoints no log into the file.
    QCOMPARE(DamagedFile::Read(file + QStringLiteral("-wal")), log.wal);
    QCOMPARE(DamagedFile::Read(file + QStringLiteral("-shm")), log.shm);
    ado::Connection again;
    again.Open(file, ado::Connection::OpenMode::ReadOnly);
    QCOMPARE(namesIn(again),
             (QStringList{QStringLiteral("Anja"), QStringLiteral("Ben"), QStringLiteral("Cem")}));
    QVERIFY(wholeThroughout(again));
}

// Another program switched her file to a log, and its last commit is still in that log: the program reads the
// file as it lies, without the log, makes no log or index beside it, and its first store writes the rollback
// journal's mark back into the file.
void tst_RegularFileVfs::aFileWithTheLogsMarkIsReadWithoutItsLog()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
    makeDatabase(file, {QStringLiteral("Anja")});
    const SwitchedToLog switched = switchedToLog(file);
    const QByteArray& wal = switched.wal;
    const QByteArray& lying = switched.lying;
    // The file as it lay while the other program worked, its log gone.
    QVERIFY(!wal.isEmpty());
    QVERIFY(DamagedFile::Write(file, lying));
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    const QByteArray header = DamagedFile::Read(file).left(20);
    QVERIFY(ado::RegularFileVfs::CarriesLogMark(header.constData(), std::size_t(header.size())));
    {
        ado::Connection c;
        c.Open(file);
        QCOMPARE(namesIn(c), QStringList{QStringLiteral("Anja")});
        QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral("-shm")));
        c.BeginTrans();
        c.Execute(QStringLiteral("INSERT INTO t VALUES ('Ben')"));
        c.CommitTrans();
    }
    const QByteArray after = DamagedFile::Read(file).left(20);
    QVERIFY(!ado::RegularFileVfs::CarriesLogMark(after.constData(), std::size_t(after.size())));
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-wal")));
    ado::Connection again;
    again.Open(file, ado::Connection::OpenMode::ReadOnly);
    QCOMPARE(namesIn(again), (QStringList{QStringLiteral("Anja"), QStringLiteral("Ben")}));
    QVERIFY(wholeThroughout(again));
}

// The same log beside two copies of one database: the copy let through reads the log's commit, the other
// reads its file as it lies, and its log stays.
void tst_RegularFileVfs::onlyTheDatabaseLetThroughMeetsItsLog()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Protokoll.qmd"));
    makeDatabase(file, {QStringLiteral("Anja")});
    const SwitchedToLog switched = switchedToLog(file);
    const QByteArray& wal = switched.wal;
    const QByteArray& lying = switched.lying;
    const QString other = dir.filePath(QStringLiteral("Blick.qmd"));
    for (const QString& copy : {file, other}) {
        QVERIFY(DamagedFile::Write(copy, lying));
        QVERIFY(DamagedFile::Write(copy + QStringLiteral("-wal"), wal));
        QFile::remove(copy + QStringLiteral("-shm"));
    }
    {
        const ado::RegularFileVfs::LogLetThrough letThrough(file);
        ado::Connection c;
        c.Open(file);
        QCOMPARE(namesIn(c), (QStringList{QStringLiteral("Anja"), QStringLiteral("NurImProtokoll")}));
    }
    ado::Connection c;
    c.Open(other);
    QCOMPARE(namesIn(c), QStringList{QStringLiteral("Anja")});
    c.Close();
    QCOMPARE(DamagedFile::Read(other + QStringLiteral("-wal")), wal);
}

void tst_RegularFileVfs::aJournalThatRollsNothingBackIsTheFilesOwn_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<bool>("own");
    QTest::newRow("no bytes") << QByteArray() << true;
    QTest::newRow("a header never made valid (zeroed), pages after it")
        << QByteArray(28, '\0') + QByteArray(4096, '\x17') << true;
    // A header whose image of the first page is another database's, with the engine's own magic.
    QTest::newRow("another database's") << QByteArray() << false;
}

// The judge for any database: a journal the engine rolls nothing back with never keeps her from her file;
// one written for another database is none of the file's own.
void tst_RegularFileVfs::aJournalThatRollsNothingBackIsTheFilesOwn()
{
    QFETCH(QByteArray, journal);
    QFETCH(bool, own);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
    makeDatabase(file, {QStringLiteral("Anja")});
    if (!own) {
        // Another database's store broken off (its first page written first, and pages spilled into the file
        // before the commit): its journal, as the engine wrote it, with the image of a first page of another
        // page size than hers.
        const QString other = dir.filePath(QStringLiteral("andere.db"));
        AnotherProgram program(other);
        QVERIFY(program.Run(
            {QStringLiteral("PRAGMA page_size = 1024"), QStringLiteral("CREATE TABLE t (name TEXT)"),
             QStringLiteral("INSERT INTO t VALUES ('fremd')"), QStringLiteral("PRAGMA cache_size = 1"),
             QStringLiteral("BEGIN"), QStringLiteral("PRAGMA user_version = 5"),
             QStringLiteral("INSERT INTO t SELECT randomblob(3000) FROM (WITH RECURSIVE n(i) AS "
                            "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) SELECT i FROM n)")}));
        journal = DamagedFile::Read(other + QStringLiteral("-journal"));
        QVERIFY(!journal.isEmpty());
    }
    QVERIFY(DamagedFile::Write(file + QStringLiteral("-journal"), journal));
    const FolderEntries::Entry f = EntryWay::Open(file, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
    const FolderEntries::Entry j =
        EntryWay::Open(file + QStringLiteral("-journal"), EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
    QCOMPARE(ado::JournalJudge::IsFilesOwn(f, j), own);
    // One that rolls nothing back never keeps the file from being read; one not its own never reaches it: the
    // opening that meets it fails, and the file and the journal stay as they lay.
    const QByteArray fileBefore = DamagedFile::Read(file);
    ado::Connection c;
    try {
        c.Open(file);
        QVERIFY(own);
        QCOMPARE(namesIn(c), QStringList{QStringLiteral("Anja")});
    } catch (const KalmoError&) {
        QVERIFY(!own);
        QCOMPARE(DamagedFile::Read(file), fileBefore);
        QCOMPARE(DamagedFile::Read(file + QStringLiteral("-journal")), journal);
    }
}

KALMORA_TEST_MAIN(tst_RegularFileVfs)
#include "tst_RegularFileVfs.moc"
