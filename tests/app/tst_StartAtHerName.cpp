#include "app/StartAtHerName.h"
#include "app/StartTable.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/HomeKeepFolder.h"
#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/base/KalmoError.h"
#include "support/AnotherProgram.h"
#include "support/AppFixture.h"
#include "support/DamagedFile.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FailingCommit.h"
#include "support/FixedDrives.h"
#include "support/LockFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <unistd.h>

// What lies at her database's name at the start is judged by one table, each row tried with real files at
// three page sizes: the way on and each companion's fate are the ones the case calls for, each byte of each
// file that lay there is at her name or kept, the file at her name passes SQLite's full check or the program
// has not opened it for work, and one sentence names what stays and where the rest is.

namespace {

// Runs the statements on the database at file as another program does, through the engine alone, each
// group in a connection of its own (so that a changed schema is read anew).
bool asAnotherProgram(const QString& file, const QStringList& statements)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK)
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
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, "unix");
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
                    "unix");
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

// Her store broken off part-way: a change too large for the engine's cache spills pages into the file before
// its commit; the file and the journal as they lie then are what a program killed at that moment leaves.
bool brokenOffStore(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK)
        return false;
    const char* store =
        "PRAGMA cache_size = 10; BEGIN; CREATE TABLE tbFuellung (Inhalt BLOB); "
        "INSERT INTO tbFuellung SELECT randomblob(20000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 60) SELECT i FROM n); UPDATE tbSchues SET Name = Name || ' neu';";
    const bool begun = sqlite3_exec(db, store, nullptr, nullptr, nullptr) == SQLITE_OK;
    const QByteArray lying = DamagedFile::Read(file);
    const QByteArray journal = DamagedFile::Read(file + QStringLiteral("-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return begun && !journal.isEmpty() && DamagedFile::Write(file, lying) &&
           DamagedFile::Write(file + QStringLiteral("-journal"), journal);
}

void putBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// A hot rollback journal as the engine writes one, for a database of pageCount pages of pageSize bytes,
// holding the images of pages: another database's journal, as another program leaves it beside its file.
QByteArray hotJournal(int pageSize, int pageCount, const QList<std::pair<quint32, QByteArray>>& pages)
{
    const int sector = 512;
    const quint32 nonce = 0x1234567u;
    QByteArray journal(sector, '\0');
    const char magic[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    journal.replace(0, 8, QByteArray(magic, 8));
    putBigEndian(journal, 8, quint32(pages.size()));
    putBigEndian(journal, 12, nonce);
    putBigEndian(journal, 16, quint32(pageCount));
    putBigEndian(journal, 20, quint32(sector));
    putBigEndian(journal, 24, quint32(pageSize));
    for (const auto& [number, image] : pages) {
        QByteArray record(4 + pageSize + 4, '\0');
        putBigEndian(record, 0, number);
        record.replace(4, pageSize, image.left(pageSize).leftJustified(pageSize, '\0'));
        // The engine's check sum: the nonce and every 200th byte of the page, from its end.
        quint32 sum = nonce;
        for (int i = pageSize - 200; i > 0; i -= 200)
            sum += quint32(quint8(image.at(i)));
        putBigEndian(record, 4 + pageSize, sum);
        journal += record;
    }
    return journal;
}

// Another database's first page, of the same page size as hers: a header whose counters are not hers.
QByteArray anotherDatabasesFirstPage(const QString& folder, int pageSize)
{
    const QString other = folder + QStringLiteral("/andere-seite.qmd");
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(other).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    "unix");
    const QByteArray script = QStringLiteral("PRAGMA page_size = %1; CREATE TABLE tbAndere (Inhalt TEXT); "
                                             "INSERT INTO tbAndere VALUES ('fremd'); INSERT INTO tbAndere "
                                             "VALUES ('noch fremder');")
                                  .arg(pageSize)
                                  .toUtf8();
    sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return DamagedFile::Read(other).left(pageSize);
}

// Her database in write-ahead-log mode with its last store still in the log, and a page of the file that the
// log holds anew broken: the file alone is damaged, with its log it is whole (names ending in " neu").
// brokenPage and wasBytes, where given, get the page broken and its bytes before.
bool ownLog(const QString& file, int pageSize, quint32* brokenPage = nullptr, QByteArray* wasBytes = nullptr)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK)
        return false;
    const bool stored = sqlite3_exec(db,
                                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                     "UPDATE tbSchues SET Name = Name || ' neu'; REINDEX;",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
    QByteArray lying = DamagedFile::Read(file);
    const QByteArray wal = DamagedFile::Read(file + QStringLiteral("-wal"));
    const QByteArray shm = DamagedFile::Read(file + QStringLiteral("-shm"));
    // Closing moves the log into the file: the files as they lay before are written back below.
    sqlite3_close(db);
    // The frames after the log's header: a page number and the page.
    quint32 broken = 0;
    for (qsizetype at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        const quint32 page = quint32(quint8(wal.at(at))) << 24 | quint32(quint8(wal.at(at + 1))) << 16 |
                             quint32(quint8(wal.at(at + 2))) << 8 | quint32(quint8(wal.at(at + 3)));
        if (page > 1 && qsizetype(page) * pageSize <= lying.size())
            broken = page;
    }
    if (!stored || wal.isEmpty() || broken == 0)
        return false;
    if (brokenPage)
        *brokenPage = broken;
    if (wasBytes)
        *wasBytes = lying.mid(qsizetype(broken - 1) * pageSize, pageSize);
    lying.replace(qsizetype(broken - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
    return DamagedFile::Write(file, lying) && DamagedFile::Write(file + QStringLiteral("-wal"), wal) &&
           DamagedFile::Write(file + QStringLiteral("-shm"), shm);
}

// What lies at her database's name, file by file: the file and each companion beside it.
QList<QByteArray> lyingAt(const QString& db)
{
    QList<QByteArray> files;
    for (const QString& ending :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(db + ending))
            files << DamagedFile::Read(db + ending);
    return files;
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

#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            qWarning("%s", #condition);                                                                      \
            return false;                                                                                    \
        }                                                                                                    \
    } while (false)

// Lays at her name what a row names (lying), her database filled and at pageSize, with a whole backup where
// backup; folder takes the other databases' files. Her data before anything lay there, and the backup's.
bool lay(AppFixture& app, const QString& lying, int pageSize, bool backup, const QString& folder,
         QStringList* contentBefore, QStringList* backupContent)
{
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
    if (backup) {
        CHECK(QDir().mkpath(autoDir));
        CHECK(QFile::copy(app.DbFile(), autoDir + QStringLiteral("Kalmo7_2020-01-02_08-00-00.qmd.bak")));
        *backupContent = DbFixture::Content(app.DbFile());
    }
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    *contentBefore = DbFixture::Content(app.DbFile());
    if (lying.startsWith(QLatin1String("half"))) {
        CHECK(halfStore(app.DbFile(), other));
        // The quick check, which the program trusted before, finds nothing.
        CHECK(ado::Connection::OpenToLook(app.DbFile()).IsWhole());
        CHECK(!wholeThroughout(app.DbFile()));
        QByteArray zeroed(512, '\0');
        CHECK(DamagedFile::Write(journal, lying == QLatin1String("half zeroed") ? zeroed : QByteArray()));
    } else if (lying.startsWith(QLatin1String("log"))) {
        if (lying == QLatin1String("log half"))
            CHECK(halfStore(app.DbFile(), other));
        const Log log = anotherDatabasesLog(folder, pageSize);
        CHECK(!log.wal.isEmpty());
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-wal"), log.wal));
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-shm"), log.shm));
    } else if (lying == QLatin1String("damaged")) {
        QByteArray bytes = DamagedFile::Read(app.DbFile());
        bytes.replace(pageSize, bytes.size() - pageSize, QByteArray(bytes.size() - pageSize, '\xa5'));
        CHECK(DamagedFile::Write(app.DbFile(), bytes));
    } else if (lying == QLatin1String("empty")) {
        CHECK(DamagedFile::Write(app.DbFile(), QByteArray()));
    } else if (lying == QLatin1String("store log")) {
        CHECK(brokenOffStore(app.DbFile()));
        const Log log = anotherDatabasesLog(folder, pageSize);
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-wal"), log.wal));
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-shm"), log.shm));
    } else if (lying == QLatin1String("journal log") || lying == QLatin1String("no first page")) {
        const int pages = int(QFileInfo(app.DbFile()).size() / pageSize);
        QList<std::pair<quint32, QByteArray>> images{{2, QByteArray(pageSize, '\xa5')}};
        if (lying == QLatin1String("journal log"))
            images.prepend({1, anotherDatabasesFirstPage(folder, pageSize)});
        CHECK(DamagedFile::Write(journal, hotJournal(pageSize, pages, images)));
        if (lying == QLatin1String("journal log")) {
            const Log log = anotherDatabasesLog(folder, pageSize);
            CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-wal"), log.wal));
            CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-shm"), log.shm));
        }
    } else if (lying == QLatin1String("zeroed")) {
        const QByteArray whole = DamagedFile::Read(app.DbFile());
        CHECK(brokenOffStore(app.DbFile()));
        QByteArray zeroed = DamagedFile::Read(journal);
        zeroed.replace(0, 28, QByteArray(28, '\0'));
        CHECK(DamagedFile::Write(journal, zeroed));
        CHECK(DamagedFile::Write(app.DbFile(), whole));
    } else if (lying == QLatin1String("own log")) {
        CHECK(ownLog(app.DbFile(), pageSize));
    } else if (lying == QLatin1String("own journal and log")) {
        // Her own log, and her own journal whose rollback puts the broken page back as it was.
        quint32 broken = 0;
        QByteArray was;
        CHECK(ownLog(app.DbFile(), pageSize, &broken, &was));
        const int pages = int(QFileInfo(app.DbFile()).size() / pageSize);
        CHECK(DamagedFile::Write(journal, hotJournal(pageSize, pages, {{broken, was}})));
    } else if (lying == QLatin1String("kept log")) {
        // Her own log, which an earlier start kept aside as not shown to be hers (she answered „Nein“ then).
        CHECK(ownLog(app.DbFile(), pageSize));
        CHECK(QDir().mkpath(autoDir));
        CHECK(QFile::rename(app.DbFile() + QStringLiteral("-wal"),
                            autoDir + QStringLiteral("Kalmo7_2020-01-02_09-00-00.qmd-wal.nicht-angewendet")));
        CHECK(QFile::remove(app.DbFile() + QStringLiteral("-shm")));
    } else if (lying == QLatin1String("applied log")) {
        // A log an earlier start applied and kept as applied, left beside the file by a start ended right
        // after.
        const Log log = anotherDatabasesLog(folder, pageSize);
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-wal"), log.wal));
        CHECK(QDir().mkpath(autoDir));
        CHECK(DamagedFile::Write(autoDir + QStringLiteral("Kalmo7_2020-01-02_09-00-00.qmd-wal.angewendet"),
                                 log.wal));
    } else if (lying.startsWith(QLatin1String("colleague's whole log"))) {
        // A colleague's whole report-card database (his names, his stamp) in a log beside her damaged file:
        // one broken in a page his log holds anew, one cut short (as a medium that lost its last writes
        // leaves it), or another SQLite database at her name.
        const QString his = folder + QStringLiteral("/seine.qmd");
        CHECK(QFile::copy(app.DbFile(), his));
        QByteArray wal;
        {
            AnotherProgram colleague(his);
            CHECK(colleague.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                                 QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                                 QStringLiteral("UPDATE tbSchues SET Name = 'Kollegin ' || Name"),
                                 QStringLiteral("PRAGMA user_version = 777")}));
            wal = DamagedFile::Read(his + QStringLiteral("-wal"));
        }
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-wal"), wal));
        QByteArray bytes = DamagedFile::Read(app.DbFile());
        quint32 broken = 0;
        for (qsizetype at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
            const quint32 page = quint32(quint8(wal.at(at))) << 24 | quint32(quint8(wal.at(at + 1))) << 16 |
                                 quint32(quint8(wal.at(at + 2))) << 8 | quint32(quint8(wal.at(at + 3)));
            if (page > 1 && qsizetype(page) * pageSize <= bytes.size())
                broken = page;
        }
        CHECK(broken != 0);
        if (lying.endsWith(QLatin1String("cut short"))) {
            bytes.truncate(bytes.size() / pageSize / 2 * pageSize);
        } else if (lying.endsWith(QLatin1String("another file"))) {
            anotherDatabasesFirstPage(folder, pageSize);
            bytes = DamagedFile::Read(folder + QStringLiteral("/andere-seite.qmd"));
        } else {
            // With his log it is whole, and his.
            bytes.replace(qsizetype(broken - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
        }
        CHECK(DamagedFile::Write(app.DbFile(), bytes));
    } else if (lying == QLatin1String("both whole")) {
        // Her whole file one commit on from another whole state, stamped by another program, and a journal
        // that rolls it back to that state: the headers cannot tell whose either is.
        const QByteArray before = DamagedFile::Read(app.DbFile());
        CHECK(AnotherProgram::RunOn(app.DbFile(),
                                    {QStringLiteral("BEGIN"),
                                     QStringLiteral("UPDATE tbSchues SET Vorname = 'Geändert'"),
                                     QStringLiteral("PRAGMA user_version = 999"), QStringLiteral("COMMIT")}));
        QList<std::pair<quint32, QByteArray>> images;
        for (qsizetype at = 0; at < before.size(); at += pageSize)
            images.append({quint32(at / pageSize + 1), before.mid(at, pageSize)});
        CHECK(DamagedFile::Write(journal, hotJournal(pageSize, int(before.size() / pageSize), images)));
        *contentBefore = DbFixture::Content(app.DbFile());
    } else if (lying == QLatin1String("marked")) {
        // Another program switched her whole file to a log and left no log behind.
        AnotherProgram other(app.DbFile());
        CHECK(other.Run({QStringLiteral("PRAGMA journal_mode = WAL")}));
    } else if (lying == QLatin1String("index alone")) {
        const Log log = anotherDatabasesLog(folder, pageSize);
        CHECK(DamagedFile::Write(app.DbFile() + QStringLiteral("-shm"), log.shm));
    } else if (lying == QLatin1String("journal alone")) {
        CHECK(DamagedFile::Write(journal, QByteArray(2048, '\x17')));
        CHECK(QFile::remove(app.DbFile()));
    }
    return true;
}
#undef CHECK

// The child mode "start": starts on the data folder the parent's settings name (its environment); every box
// it is shown is written to its output, a line each. The parent's preloaded stand-ins end it before a step,
// as a kill does (exit code 9); exit code 0: the start went through.
int childMain(int argc, char** argv)
{
    if (argc < 3 || QByteArray(argv[2]) != "start")
        return 200;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QApplication::setApplicationName(QStringLiteral("Kalmora72"));
    ErrorCatcher answers([](const forms::MsgBoxRequest& r) {
        std::printf("%s\n", qPrintable(QString(r.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
        return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
    });
    mod_Main::gobjSystem = new clsSystem();
    mod_Main::gobjApp = new clsApp(TestDrives());
    mod_Main::gobjApp->Init(QStringLiteral("OVX Kalmora"), 0, QString(), 0);
    mod_Main::gobjApp->InitData();
    std::fflush(stdout);
    ::_exit(0);
}

// The start's judgement of what lies at her name, as its table decides it: the way on, then each companion's
// fate in the order the judgement found them ("Work: Aside Aside"). backup: whether a whole backup is there,
// as the start counts it for a file she may replace.
QString judged(clsApp& app, bool backup)
{
    using namespace StartTable;
    static const QStringList ways{
        QStringLiteral("Work"),          QStringLiteral("BackToJournal"), QStringLiteral("ApplyLog"),
        QStringLiteral("StoresRefused"), QStringLiteral("OfferBackup"),   QStringLiteral("OfferNew"),
        QStringLiteral("Missing"),       QStringLiteral("EndOwnerCan"),   QStringLiteral("EndNothingKept")};
    static const QStringList fates{QStringLiteral("Engine"),  QStringLiteral("WithFile"),
                                   QStringLiteral("Aside"),   QStringLiteral("Applied"),
                                   QStringLiteral("Stays"),   QStringLiteral("Blocks"),
                                   QStringLiteral("Emptied"), QStringLiteral("KeptBefore"),
                                   QStringLiteral("Named"),   QStringLiteral("ReadThrough")};
    const StartAtHerName::AtHerName at = StartAtHerName(app).Judge();
    FileCase found = at.found;
    if (found.file != File::Whole && found.file != File::Missing && found.helped == Helped::None &&
        found.held == Held::Free && found.rights == Rights::Hers)
        found.backups = backup ? Backups::Whole : Backups::None;
    QString said = ways.value(int(Find(found).way)) + QLatin1Char(':');
    for (const StartAtHerName::Companion& c : at.beside)
        said += QLatin1Char(' ') + fates.value(int(c.row->fate));
    return said;
}

} // namespace

class tst_StartAtHerName : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyReachableCaseFindsItsRow();
    void everyRowKeepsEveryByte_data();
    void everyRowKeepsEveryByte();
    void killedBetweenStepsLosesNothing_data();
    void killedBetweenStepsLosesNothing();
};

// The tables decide every case that what lies at her name can be: none ends in a fault row, every companion's
// fate is one its file's way carries out, and every row decides some case (none is hidden behind the rows
// before it, none is reached by no state). The cases are those the start's judgement can give: each file
// state with what she may do with it, each companion with each verdict its judgement can give beside that
// file, the journals judged before the logs.
void tst_StartAtHerName::everyReachableCaseFindsItsRow()
{
    using namespace StartTable;
    using V = Verdict;
    const QList<Rights> rights{Rights::Hers, Rights::MayWrite, Rights::MayRead};
    const auto journalVerdicts = [](File file) -> QList<V> {
        if (file == File::Missing)
            return {V::Empty, V::Zeroed, V::NotOwn};
        if (file == File::Whole)
            return {V::Own, V::Spent, V::NotOwn, V::Undecided, V::Empty, V::Zeroed};
        return {V::Own, V::Useless, V::NotOwn, V::Empty, V::Zeroed};
    };
    const auto logVerdicts = [](File file) -> QList<V> {
        if (file == File::Missing)
            return {V::Empty, V::NotOwn};
        if (file == File::Whole)
            return {V::Empty, V::NotOwn, V::Applied};
        return {V::Empty, V::NotOwn, V::Own, V::Unproven};
    };
    // A companion: none, or its verdict and her rights over it.
    struct One {
        bool lies = false;
        V verdict = V::NotOwn;
        Rights rights = Rights::Hers;
    };
    const auto each = [&rights](const QList<V>& verdicts, bool onlyHers = false) {
        QList<One> all{One{}};
        for (const V v : verdicts)
            for (const Rights r : rights)
                if (!onlyHers || r == Rights::Hers || v != V::Applied)
                    all << One{true, v, r};
        return all;
    };
    QSet<const CompanionRow*> companionRowsFound;
    QSet<const FileRow*> fileRowsFound;
    int cases = 0;
    for (const File file : {File::Whole, File::Damaged, File::Foreign, File::Empty, File::Missing})
        for (const Rights over : file == File::Missing ? QList<Rights>{Rights::Hers} : rights)
            for (const Mark mark :
                 file == File::Missing ? QList<Mark>{Mark::Journal} : QList<Mark>{Mark::Journal, Mark::Log})
                for (const One& journal : each(journalVerdicts(file)))
                    for (const One& log : each(logVerdicts(file), true))
                        for (const bool index : {false, true})
                            for (const Rights indexRights : rights)
                                for (const bool superJournal : {false, true})
                                    for (const std::optional<V> kept :
                                         file == File::Whole || file == File::Missing
                                             ? QList<std::optional<V>>{std::nullopt}
                                             : QList<std::optional<V>>{std::nullopt, V::Own, V::Unproven}) {
                                        if (!index && indexRights != Rights::Hers)
                                            continue;
                                        QList<const CompanionRow*> rows;
                                        const auto find = [&](Kind kind, V verdict, Rights r) {
                                            const CompanionRow& row =
                                                Find(CompanionCase{file, kind, verdict, r, over});
                                            rows << &row;
                                            return row.fate;
                                        };
                                        bool journalHelps = false;
                                        if (journal.lies) {
                                            const Fate fate =
                                                find(Kind::Journal, journal.verdict, journal.rights);
                                            journalHelps =
                                                (fate == Fate::Engine || fate == Fate::ReadThrough) &&
                                                file != File::Whole;
                                        }
                                        const auto downgraded = [journalHelps](V v) {
                                            return journalHelps && v == V::Own ? V::Unproven : v;
                                        };
                                        std::optional<V> logVerdict;
                                        if (log.lies) {
                                            logVerdict = downgraded(log.verdict);
                                            find(Kind::Log, *logVerdict, log.rights);
                                        }
                                        if (index)
                                            find(Kind::Index, logVerdict ? *logVerdict : V::Alone,
                                                 indexRights);
                                        if (superJournal)
                                            find(Kind::SuperJournal, V::Alone, Rights::Hers);
                                        if (kept)
                                            find(Kind::KeptLog, downgraded(*kept), Rights::Hers);
                                        QList<Fate> fates;
                                        for (const CompanionRow* row : rows) {
                                            QVERIFY(row->sentence != Sentence::NoRow);
                                            fates << row->fate;
                                            companionRowsFound << row;
                                        }
                                        FileCase found = Leaves(FileCase{file, Helped::None, over,
                                                                         Backups::None, Held::Free, mark},
                                                                fates);
                                        // Backups count only for a file she may replace, that nothing helps
                                        // or holds.
                                        const bool counted = file != File::Whole && file != File::Missing &&
                                                             found.helped == Helped::None &&
                                                             found.held == Held::Free && over == Rights::Hers;
                                        for (const Backups backups :
                                             counted ? QList<Backups>{Backups::Whole, Backups::None,
                                                                      Backups::KeepTakesNothing}
                                                     : QList<Backups>{Backups::None}) {
                                            found.backups = backups;
                                            const FileRow& row = Find(found);
                                            QVERIFY(row.sentence != Sentence::NoRow);
                                            for (const Fate fate : fates)
                                                QVERIFY2(Carries(row.way, fate),
                                                         qPrintable(QStringLiteral("file %1 way %2 fate %3")
                                                                        .arg(int(file))
                                                                        .arg(int(row.way))
                                                                        .arg(int(fate))));
                                            // A file that is not whole is worked with only where her journal
                                            // makes it whole, and what blocks is never worked past.
                                            if (file != File::Whole && file != File::Missing &&
                                                row.way == Way::Work)
                                                QCOMPARE(found.helped, Helped::Journal);
                                            if (found.held == Held::Blocked)
                                                QVERIFY(row.way == Way::StoresRefused ||
                                                        row.way == Way::EndOwnerCan);
                                            fileRowsFound << &row;
                                            ++cases;
                                        }
                                        // What is not hers is never removed, and only what is the file's own,
                                        // or rolls nothing back, meets the engine.
                                        const QList<std::pair<Rights, const CompanionRow*>> whose{
                                            {journal.rights, journal.lies ? rows.value(0) : nullptr}};
                                        for (const auto& [r, row] : whose)
                                            if (row && r != Rights::Hers)
                                                QVERIFY(row->fate != Fate::Aside &&
                                                        row->fate != Fate::WithFile &&
                                                        row->fate != Fate::KeptBefore);
                                        if (journal.lies && rows.first()->fate == Fate::Engine)
                                            QVERIFY(journal.verdict == V::Own || journal.verdict == V::Spent);
                                    }
    QVERIFY(cases > 0);
    for (const CompanionRow& row : CompanionRows())
        QVERIFY2(
            companionRowsFound.contains(&row),
            qPrintable(
                QStringLiteral("companion row %1 decides nothing").arg(&row - CompanionRows().constData())));
    for (const FileRow& row : FileRows())
        QVERIFY2(
            fileRowsFound.contains(&row),
            qPrintable(QStringLiteral("file row %1 decides nothing").arg(&row - FileRows().constData())));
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
    // The way the start's table decides and each companion's fate, as judged() gives them.
    QTest::addColumn<QString>("decided");
    for (const int size : {1024, 4096, 65536}) {
        const QByteArray at = " (" + QByteArray::number(size) + ")";
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(QByteArray(name + at).constData());
        };
        // A medium that lost its last writes, or another program, left the journal of her half store empty.
        row("half store, journal emptied, no backup, begun anew")
            << size << QStringLiteral("half emptied") << false << true << true << QStringLiteral("ist leer")
            << QStringLiteral("OfferNew: WithFile");
        row("half store, journal zeroed, a backup put back")
            << size << QStringLiteral("half zeroed") << true << true << true
            << QStringLiteral("Datensicherung") << QStringLiteral("OfferBackup: WithFile");
        row("half store, journal zeroed, a backup declined")
            << size << QStringLiteral("half zeroed") << true << false << false
            << QStringLiteral("Datensicherung") << QStringLiteral("OfferBackup: WithFile");
        row("another database's log beside her whole file")
            << size << QStringLiteral("log") << false << true << true << QStringLiteral("Schreibprotokoll")
            << QStringLiteral("Work: Aside Aside");
        row("another database's log beside her half store, a backup put back")
            << size << QStringLiteral("log half") << true << true << true
            << QStringLiteral("nicht zu ihr gehört") << QStringLiteral("OfferBackup: Aside Aside");
        row("a damaged file, no backup, declined")
            << size << QStringLiteral("damaged") << false << false << false << QStringLiteral("")
            << QStringLiteral("OfferNew:");
        row("a damaged file, a backup put back") << size << QStringLiteral("damaged") << true << true << true
                                                 << QStringLiteral("") << QStringLiteral("OfferBackup:");
        row("an empty file, no backup, begun anew")
            << size << QStringLiteral("empty") << false << true << true << QStringLiteral("")
            << QStringLiteral("OfferNew:");
        row("a journal without its file") << size << QStringLiteral("journal alone") << false << true << true
                                          << QStringLiteral("fehlt") << QStringLiteral("Missing: Aside");
        // Her journal makes her store whole; the log of another database beside it changes nothing of that.
        row("her broken-off store with another database's log")
            << size << QStringLiteral("store log") << false << true << true
            << QStringLiteral("Schreibprotokoll") << QStringLiteral("Work: Engine Aside Aside");
        row("another database's journal and log beside her whole file")
            << size << QStringLiteral("journal log") << false << true << true
            << QStringLiteral("Journaldatei, die nicht zu ihr gehört")
            << QStringLiteral("Work: Aside Aside Aside");
        row("a zeroed journal still holding pages beside her whole file")
            << size << QStringLiteral("zeroed") << false << true << true << QStringLiteral("Kopf gelöscht")
            << QStringLiteral("Work: Aside");
        row("her own log that makes her damaged file whole")
            << size << QStringLiteral("own log") << false << true << true
            << QStringLiteral("Es wurde angewendet") << QStringLiteral("ApplyLog: Applied Applied");
        row("a journal without its first page beside her whole file")
            << size << QStringLiteral("no first page") << false << true << true
            << QStringLiteral("Journaldatei, die nicht zu ihr gehört") << QStringLiteral("Work: Aside");
        // Her journal makes the file whole; her log, which no longer shows itself hers once the journal
        // changes the file, is kept and said, never applied unsaid.
        row("her own journal and her own log beside her damaged file")
            << size << QStringLiteral("own journal and log") << false << true << true
            << QStringLiteral("nicht zu sagen ist, ob es zu ihr gehört")
            << QStringLiteral("Work: Engine Aside Aside");
        row("her own log kept aside at an earlier start, beside her damaged file")
            << size << QStringLiteral("kept log") << false << true << true
            << QStringLiteral("Es wurde angewendet") << QStringLiteral("ApplyLog: Applied");
        row("a log applied at an earlier start, still beside her whole file")
            << size << QStringLiteral("applied log") << false << true << true
            << QStringLiteral("schon angewendet") << QStringLiteral("Work: KeptBefore");
        // A colleague's whole database in a log never takes the place of hers: kept, named in the question.
        row("a colleague's whole database in a log beside her damaged file, begun anew")
            << size << QStringLiteral("colleague's whole log") << false << true << true
            << QStringLiteral("Mit ihm wäre sie wieder vollständig") << QStringLiteral("OfferNew: Aside");
        row("a colleague's whole database in a log beside her file cut short, begun anew")
            << size << QStringLiteral("colleague's whole log, cut short") << false << true << true
            << QStringLiteral("Schreibprotokoll „Kalmo7.qmd-wal“") << QStringLiteral("OfferNew: Aside");
        row("a colleague's whole database in a log beside another SQLite database at her name, begun anew")
            << size << QStringLiteral("colleague's whole log, another file") << false << true << true
            << QStringLiteral("Schreibprotokoll „Kalmo7.qmd-wal“") << QStringLiteral("OfferNew: Aside");
        // Two whole states the headers cannot tell apart: her whole file stays, the journal is kept and said.
        row("a journal that rolls her whole file back to another whole state")
            << size << QStringLiteral("both whole") << false << true << true
            << QStringLiteral("ebenfalls vollständigen Stand") << QStringLiteral("Work: Aside");
        row("her whole file with the log's mark")
            << size << QStringLiteral("marked") << false << true << true
            << QStringLiteral("auf sein eigenes Journal zurückgestellt") << QStringLiteral("BackToJournal:");
        row("an index without its log") << size << QStringLiteral("index alone") << false << true << true
                                        << QStringLiteral("(nichts)") << QStringLiteral("Work: Stays");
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
    QFETCH(QString, decided);
    AppFixture app(false);
    clsApp* a = app.App();
    QTemporaryDir dir;
    const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup/");
    const QString journal = app.DbFile() + QStringLiteral("-journal");
    QStringList contentBefore;
    QStringList backupContent;
    QVERIFY(lay(app, lying, pageSize, backup, dir.path(), &contentBefore, &backupContent));
    // What lay there, file by file.
    const QList<QByteArray> inputs = lyingAt(app.DbFile());
    const QByteArray before = DamagedFile::Read(app.DbFile());
    QCOMPARE(judged(*a, backup), decided);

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
    // Her whole file is never written over by what lay beside it, and her broken-off store comes back.
    if (lying == QLatin1String("journal log") || lying == QLatin1String("no first page") ||
        lying == QLatin1String("zeroed") || lying == QLatin1String("both whole"))
        QCOMPARE(DamagedFile::Read(app.DbFile()), before);
    if (lying == QLatin1String("store log") || lying == QLatin1String("journal log") ||
        lying == QLatin1String("no first page") || lying == QLatin1String("zeroed")) {
        QCOMPARE(DbFixture::Content(app.DbFile()), contentBefore);
        for (const QString& ending :
             {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY2(!QFileInfo::exists(app.DbFile() + ending) ||
                         QFileInfo(app.DbFile() + ending).size() == 0,
                     qPrintable(ending));
    }
    if (lying == QLatin1String("own log"))
        QCOMPARE(a->ZgnData()
                     ->GetZgnDataReadForward(
                         QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues WHERE Name LIKE '% neu'"))
                     .Value(QStringLiteral("n"))
                     .toInt(),
                 30);
    if (lying == QLatin1String("log")) {
        // Her file stays as it lay, and her data with it.
        QCOMPARE(DamagedFile::Read(app.DbFile()), before);
        QCOMPARE(a->ZgnData()
                     ->GetZgnDataReadForward(QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues"))
                     .Value(QStringLiteral("n"))
                     .toInt(),
                 30);
    }
    if (lying == QLatin1String("own journal and log") || lying == QLatin1String("kept log"))
        QCOMPARE(a->ZgnData()
                     ->GetZgnDataReadForward(
                         QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues WHERE Name LIKE '% neu'"))
                     .Value(QStringLiteral("n"))
                     .toInt(),
                 lying == QLatin1String("kept log") ? 30 : 0);
    if (lying.startsWith(QLatin1String("colleague's whole log")))
        QCOMPARE(a->ZgnData()
                     ->GetZgnDataReadForward(
                         QStringLiteral("SELECT COUNT(*) AS n FROM tbSchues WHERE Name LIKE 'Kollegin %'"))
                     .Value(QStringLiteral("n"))
                     .toInt(),
                 0);
    if (lying == QLatin1String("marked")) {
        const QByteArray header = DamagedFile::Read(app.DbFile()).left(20);
        QVERIFY(!ado::RegularFileVfs::CarriesLogMark(header.constData(), std::size_t(header.size())));
        QCOMPARE(DbFixture::Content(app.DbFile()), contentBefore);
    }
    // One sentence names what stays and where the rest is; where nothing was kept, nothing is said.
    QString said;
    for (const forms::MsgBoxRequest& box : errors.Boxes())
        said += box.text + QLatin1Char('|');
    if (says == QLatin1String("(nichts)")) {
        QVERIFY2(errors.Boxes().isEmpty(), qPrintable(said));
        return;
    }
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

void tst_StartAtHerName::killedBetweenStepsLosesNothing_data()
{
    QTest::addColumn<QString>("lying");
    QTest::addColumn<bool>("backup");
    QTest::newRow("her broken-off store with another database's log") << QStringLiteral("store log") << false;
    QTest::newRow("another database's journal and log") << QStringLiteral("journal log") << false;
    QTest::newRow("a zeroed journal holding pages") << QStringLiteral("zeroed") << false;
    QTest::newRow("another database's log beside her half store, a backup")
        << QStringLiteral("log half") << true;
    QTest::newRow("a damaged file with its emptied journal, begun anew")
        << QStringLiteral("half emptied") << false;
    QTest::newRow("her own log applied") << QStringLiteral("own log") << false;
}

// The start ended (as by a kill) before each of its changes at her name and where it keeps things, in turn:
// the next start loses no byte of what lay there, opens nothing that is not whole, and every file kept is
// named in a box of one of the two starts.
void tst_StartAtHerName::killedBetweenStepsLosesNothing()
{
    QFETCH(QString, lying);
    QFETCH(bool, backup);
    bool through = false;
    for (int step = 1; step < 200 && !through; ++step) {
        AppFixture app(false);
        QTemporaryDir dir;
        QStringList contentBefore;
        QStringList backupContent;
        QVERIFY(lay(app, lying, 4096, backup, dir.path(), &contentBefore, &backupContent));
        const QList<QByteArray> inputs = lyingAt(app.DbFile());

        QProcess child;
        QProcessEnvironment env = PreloadedEnvironment(QProcessEnvironment::systemEnvironment());
        env.insert(QStringLiteral("KALMORA_KILL_AT_STEP"), QString::number(step));
        env.insert(QStringLiteral("KALMORA_KILL_UNDER"), QDir::cleanPath(app.DataDir()) + QLatin1Char(':') +
                                                             QDir::cleanPath(HomeKeepFolder::Path()));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("start")});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(child.readAllStandardError()));
        through = child.exitCode() == 0;
        QVERIFY2(through || child.exitCode() == 9, qPrintable(child.readAllStandardError()));
        QString said = QString::fromLocal8Bit(child.readAllStandardOutput());

        ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        });
        app.App()->InitData();
        for (const forms::MsgBoxRequest& box : errors.Boxes())
            said += box.text + QLatin1Char('|');
        const QString at = QStringLiteral("%1, before step %2: %3").arg(lying).arg(step).arg(said);
        const QList<QByteArray> now = everyFileBelow({app.DataDir(), HomeKeepFolder::Path()});
        for (const QByteArray& input : inputs)
            QVERIFY2(now.contains(input), qPrintable(at));
        if (!app.App()->IsFailed())
            QVERIFY2(wholeThroughout(app.DbFile()), qPrintable(at));
        // Nothing said both applied and not applied of one log.
        QVERIFY2(
            !(said.contains(QStringLiteral("Es wurde angewendet")) &&
              said.contains(QStringLiteral("Schreibprotokoll „Kalmo7.qmd-wal“, das dieses Programm nie"))),
            qPrintable(at));
        for (const QString& kept : QDir(app.DataDir() + QStringLiteral("AutoBackup/"))
                                       .entryList({QStringLiteral("Kalmo7_*")}, QDir::Files))
            if (!kept.startsWith(QLatin1String("Kalmo7_2020")) && !kept.endsWith(QLatin1String("-journal")) &&
                !kept.endsWith(QLatin1String("-wal")) && !kept.endsWith(QLatin1String("-shm")) &&
                !kept.endsWith(QLatin1String(".qmd-shm.angewendet")) &&
                !kept.endsWith(QLatin1String(".qmd.bak")))
                QVERIFY2(said.contains(kept), qPrintable(kept + QStringLiteral(" | ") + at));
    }
    QVERIFY(through);
}

KALMORA_TEST_MAIN_WITH_CHILD(tst_StartAtHerName, childMain)
#include "tst_StartAtHerName.moc"
