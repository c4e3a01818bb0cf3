#include "app/StartTable.h"
#include "app/clsApp.h"
#include "core/HomeKeepFolder.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/base/KalmoError.h"
#include "support/AppFixture.h"
#include "support/DamagedFile.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FailingCommit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

// What lies at her database's name at the start is judged by one table, each row tried with real files at
// three page sizes: in every row each byte of each file that lay there is at her name or kept, the file at
// her name passes SQLite's full check or the program has not opened it for work, and one sentence names
// what stays and where the rest is.

namespace {

// Runs the statements on the database at file as another program does, through the engine alone, each
// group in a connection of its own (so that a changed schema is read anew).
bool asAnotherProgram(const QString& file, const QStringList& statements)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return false;
    bool ok = true;
    for (const QString& sql : statements) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            qWarning("%s: %s", qPrintable(sql), error ? error : sqlite3_errmsg(db));
            ok = false;
        }
        sqlite3_free(error);
        if (!ok)
            break;
    }
    sqlite3_close(db);
    return ok;
}

// Her store broken off after the table's pages reached the file but before its index's did: rows of
// tbSchues that the index ixSchuesKla lacks. SQLite's quick check passes such a file; only the full one sees
// it.
bool halfStore(const QString& file, int otherKla)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage, sql FROM sqlite_schema WHERE name = 'ixSchuesKla'", -1, &st,
                       nullptr);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    const int root = found ? sqlite3_column_int(st, 0) : 0;
    const QString sql =
        found ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) : QString();
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!found)
        return false;
    return asAnotherProgram(file, {QStringLiteral("PRAGMA writable_schema = ON"),
                                   QStringLiteral("DELETE FROM sqlite_schema WHERE name = 'ixSchuesKla'")}) &&
           asAnotherProgram(
               file,
               {QStringLiteral("UPDATE tbSchues SET KlaID = %1, Name = Name || ' neu' WHERE rowid <= 11")
                    .arg(otherKla)}) &&
           asAnotherProgram(file, {QStringLiteral("PRAGMA writable_schema = ON"),
                                   QStringLiteral("INSERT INTO sqlite_schema VALUES ('index', 'ixSchuesKla', "
                                                  "'tbSchues', %1, '%2')")
                                       .arg(root)
                                       .arg(QString(sql).replace(QLatin1Char('\''), QStringLiteral("''")))});
}

// The write-ahead log of another database, as another program leaves it beside its file while it works:
// the log and its index, read while that program still holds them.
struct Log {
    QByteArray wal;
    QByteArray shm;
};
Log anotherDatabasesLog(const QString& folder, int pageSize)
{
    const QString other = folder + QStringLiteral("/andere.qmd");
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(other).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    const QByteArray script =
        QStringLiteral("PRAGMA page_size = %1; PRAGMA journal_mode = WAL; "
                       "PRAGMA wal_autocheckpoint = 0; CREATE TABLE tbAndere (Inhalt TEXT); "
                       "INSERT INTO tbAndere VALUES ('fremd');")
            .arg(pageSize)
            .toUtf8();
    sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
    Log log{DamagedFile::Read(other + QStringLiteral("-wal")),
            DamagedFile::Read(other + QStringLiteral("-shm"))};
    sqlite3_close(db);
    return log;
}

// Every file below the folders with its bytes.
QList<QByteArray> everyFileBelow(const QStringList& folders)
{
    QList<QByteArray> files;
    for (const QString& folder : folders)
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << DamagedFile::Read(it.next());
    return files;
}

bool wholeThroughout(const QString& file)
{
    try {
        return ado::Connection::OpenToLook(file).IsWholeThroughout();
    } catch (const KalmoError&) {
        return false;
    }
}

} // namespace

class tst_StartAtHerName : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCaseFindsARow();
    void everyRowKeepsEveryByte_data();
    void everyRowKeepsEveryByte();
};

// The table decides every case there is: none ends in its fault row.
void tst_StartAtHerName::everyCaseFindsARow()
{
    using namespace StartTable;
    int cases = 0;
    for (int file = 0; file <= int(File::Missing); ++file)
        for (int beside = 0; beside <= int(Beside::SuperJournal); ++beside)
            for (int rights = 0; rights <= int(Rights::MayRead); ++rights)
                for (int backups = 0; backups <= int(Backups::KeepTakesNothing); ++backups) {
                    const Row& row = Find({File(file), Beside(beside), Rights(rights), Backups(backups)});
                    QVERIFY2(
                        row.sentence != Sentence::NoRow,
                        qPrintable(
                            QStringLiteral("%1 %2 %3 %4").arg(file).arg(beside).arg(rights).arg(backups)));
                    // A file that is not whole is never worked with as it lies.
                    if (File(file) != File::Whole && File(file) != File::Missing)
                        QVERIFY(row.way != Way::Work && row.way != Way::Aside);
                    ++cases;
                }
    QCOMPARE(cases, 5 * 10 * 3 * 3);
}

void tst_StartAtHerName::everyRowKeepsEveryByte_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("lying");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("yes");
    // Whether the program opened what then lies at her name for work.
    QTest::addColumn<bool>("opened");
    // What the sentence names besides the kept file ("" for nothing).
    QTest::addColumn<QString>("says");
    for (const int size : {1024, 4096, 65536}) {
        const QByteArray at = " (" + QByteArray::number(size) + ")";
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(QByteArray(name + at).constData());
        };
        // A medium that lost its last writes, or another program, left the journal of her half store empty.
        row("half store, journal emptied, no backup, begun anew")
            << size << QStringLiteral("half emptied") << false << true << true << QStringLiteral("ist leer");
        row("half store, journal zeroed, a backup put back")
            << size << QStringLiteral("half zeroed") << true << true << true
            << QStringLiteral("Datensicherung");
        row("half store, journal zeroed, a backup declined")
            << size << QStringLiteral("half zeroed") << true << false << false
            << QStringLiteral("Datensicherung");
        row("another database's log beside her whole file")
            << size << QStringLiteral("log") << false << true << true << QStringLiteral("Schreibprotokoll");
        row("another database's log beside her half store, a backup put back")
            << size << QStringLiteral("log half") << true << true << true
            << QStringLiteral("nicht zu ihr gehört");
        row("a damaged file, no backup, declined")
            << size << QStringLiteral("damaged") << false << false << false << QStringLiteral("");
        row("a damaged file, a backup put back")
            << size << QStringLiteral("damaged") << true << true << true << QStringLiteral("");
        row("an empty file, no backup, begun anew")
            << size << QStringLiteral("empty") << false << true << true << QStringLiteral("");
        row("a journal without its file")
            << size << QStringLiteral("journal alone") << false << true << true << QStringLiteral("fehlt");
    }
}

void tst_StartAtHerName::everyRowKeepsEveryByte()
{
    QFETCH(int, pageSize);
    QFETCH(QString, lying);
    QFETCH(bool, backup);
    QFETCH(bool, yes);
    QFETCH(bool, opened);
    QFETCH(QString, says);
    AppFixture app(false);
    clsApp* a = app.App();
    const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
    const int other = app.Db().AddKla(QStringLiteral("4b"), 4);
    for (int i = 0; i < 30; ++i)
        app.Db().AddSchue(kla, QStringLiteral("Name %1").arg(i), QStringLiteral("Vorname"));
    app.Db().Conn().Close();
    {
        ado::Connection c;
        c.Open(app.DbFile());
        c.Execute(QStringLiteral("PRAGMA page_size = %1").arg(pageSize));
        c.Execute(QStringLiteral("VACUUM"));
    }
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    QStringList backupContent;
    if (backup) {
        QVERIFY(QDir().mkpath(autoDir));
        QVERIFY(QFile::copy(app.DbFile(), autoDir + QStringLiteral("Kalmo7_2020-01-02_08-00-00.qmd.bak")));
        backupContent = DbFixture::Content(app.DbFile());
    }
    QTemporaryDir dir;
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    if (lying.startsWith(QLatin1String("half"))) {
        QVERIFY(halfStore(app.DbFile(), other));
        // The quick check, which the program trusted before, finds nothing.
        QVERIFY(ado::Connection::OpenToLook(app.DbFile()).IsWhole());
        QVERIFY(!wholeThroughout(app.DbFile()));
        QByteArray zeroed(512, '\0');
        QVERIFY(DamagedFile::Write(journal, lying == QLatin1String("half zeroed") ? zeroed : QByteArray()));
    } else if (lying.startsWith(QLatin1String("log"))) {
        if (lying == QLatin1String("log half"))
            QVERIFY(halfStore(app.DbFile(), other));
        const Log log = anotherDatabasesLog(dir.path(), pageSize);
        QVERIFY(!log.wal.isEmpty());
        QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-wal"), log.wal));
        QVERIFY(DamagedFile::Write(app.DbFile() + QStringLiteral("-shm"), log.shm));
    } else if (lying == QLatin1String("damaged")) {
        QByteArray bytes = DamagedFile::Read(app.DbFile());
        bytes.replace(pageSize, bytes.size() - pageSize, QByteArray(bytes.size() - pageSize, '\xa5'));
        QVERIFY(DamagedFile::Write(app.DbFile(), bytes));
    } else if (lying == QLatin1String("empty")) {
        QVERIFY(DamagedFile::Write(app.DbFile(), QByteArray()));
    } else if (lying == QLatin1String("journal alone")) {
        QVERIFY(DamagedFile::Write(journal, QByteArray(2048, '\x17')));
        QVERIFY(QFile::remove(app.DbFile()));
    }
    // What lay there, file by file.
    QList<QByteArray> inputs;
    for (const QString& ending :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(app.DbFile() + ending))
            inputs << DamagedFile::Read(app.DbFile() + ending);
    const QByteArray before = DamagedFile::Read(app.DbFile());

    ErrorCatcher errors([yes](const forms::MsgBoxRequest& r) {
        return r.buttons == forms::Buttons::YesNo ? (yes ? forms::Answer::Yes : forms::Answer::No)
                                                  : forms::Answer::OK;
    });
    a->InitData();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(!a->IsFailed(), opened);

    // Nothing of any input is lost: each is at her name or kept.
    const QList<QByteArray> now = everyFileBelow({app.DataDir(), HomeKeepFolder::Path()});
    for (const QByteArray& input : inputs)
        QVERIFY2(now.contains(input), qPrintable(QString::number(input.size())));
    if (opened) {
        QVERIFY(wholeThroughout(app.DbFile()));
        QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-wal")));
    } else {
        QCOMPARE(DamagedFile::Read(app.DbFile()), before);
    }
    if (backup && yes && lying != QLatin1String("log"))
        QCOMPARE(DbFixture::Content(app.DbFile()), backupContent);
    if (lying == QLatin1String("log")) {
        // Her file stays as it lay, and her data with it.
        QCOMPARE(DamagedFile::Read(app.DbFile()), before);
        QCOMPARE(a->ZgnData()
                     ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues"))
                     .Value(QStringLiteral("n"))
                     .toInt(),
                 30);
    }
    // One sentence names what stays and where the rest is.
    QString said;
    for (const forms::MsgBoxRequest& box : errors.Boxes())
        said += box.text + QLatin1Char('|');
    QVERIFY2(!errors.Boxes().isEmpty(), "nothing said");
    QVERIFY2(said.contains(app.DataDir()), qPrintable(said));
    QVERIFY2(says.isEmpty() || said.contains(says), qPrintable(said));
    const QStringList kept = QDir(autoDir).entryList({QStringLiteral("Kalmo7_*")}, QDir::Files);
    QVERIFY2(!kept.isEmpty(), qPrintable(said));
    bool named = false;
    for (const QString& k : kept)
        named = named || said.contains(k);
    QVERIFY2(named, qPrintable(said + kept.join(QLatin1Char(' '))));
}

KALMORA_TEST_MAIN(tst_StartAtHerName)
#include "tst_StartAtHerName.moc"
