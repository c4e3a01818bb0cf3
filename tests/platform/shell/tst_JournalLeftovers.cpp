#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/JournalLeftovers.h"
#include "support/KilledWrite.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(content) == content.size(), qPrintable(path));
}

// A small database with one table of three rows.
void makeDb(const QString& file)
{
    ado::Connection conn;
    conn.Open(file, ado::Connection::OpenMode::Create);
    conn.Execute(QStringLiteral("CREATE TABLE tbKlas (Bez TEXT)"));
    for (const char* bez : {"1a", "2b", "3c"})
        conn.Execute(QStringLiteral("INSERT INTO tbKlas (Bez) VALUES (?)"), {QString::fromLatin1(bez)});
}

// The tables of a database, read without writing to it.
QStringList tables(const QString& file)
{
    ado::Connection conn;
    conn.Open(file, ado::Connection::OpenMode::ReadOnly);
    QStringList names;
    ado::Recordset rs = conn.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"));
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Value(QStringLiteral("name")).toString();
    return names;
}

// A super-journal naming the journals of a transaction over several files.
QByteArray superJournal(const QStringList& journals)
{
    QByteArray bytes;
    for (const QString& j : journals)
        bytes += QFile::encodeName(j) + '\0';
    return bytes;
}

// Runs work in a thread of its own; false when it is still waiting after a minute (on a FIFO, which
// is then opened for writing and closed, so that the waiting read ends and the thread with it).
bool finishes(const std::function<void()>& work, const QString& fifo)
{
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::minutes(1)) == std::future_status::ready)
        return true;
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    done.wait();
    return false;
}

using PlantedEntries::Kind;

} // namespace

class TestJournalLeftovers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // SQLite applies a journal only when its header was written: one a write broke off before its
    // first flush is empty or zeroed.
    void hotJournals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hot");
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("zeroed") << "zeroed" << false;
        QTest::newRow("killed inside a transaction") << "killed" << true;
    }
    void hotJournals()
    {
        QFETCH(QString, kind);
        QFETCH(bool, hot);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        const QString journal = db + QStringLiteral("-journal");
        if (kind == QLatin1String("killed")) {
            const QString source = dir.filePath(QStringLiteral("quelle.qmd"));
            makeDb(source);
            QVERIFY(KilledWrite::CopyMidTransaction(source, db));
        } else {
            makeDb(db);
            write(journal, kind == QLatin1String("empty") ? QByteArray() : QByteArray(4096, '\0'));
        }
        QCOMPARE(shell::IsHotJournal(journal), hot);
        // Before SQLite opened the database a hot journal stays, and after it only one it passes by.
        shell::RemoveSettledJournals(db);
        QCOMPARE(QFile::exists(journal), hot);
    }

    // A hot journal goes only by SQLite's own hand: opening the database rolls the broken-off change
    // back and removes it; what is left then is settled.
    void hotJournalIsRolledBackFirst()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("quelle.qmt"));
        const QString bank = dir.filePath(QStringLiteral("Eigene.qmt"));
        makeDb(source);
        QVERIFY(KilledWrite::CopyMidTransaction(source, bank));
        shell::RemoveSettledJournals(bank);
        QVERIFY(QFile::exists(bank + QStringLiteral("-journal")));
        {
            ado::Connection conn;
            conn.Open(bank);
        }
        QVERIFY(!QFile::exists(bank + QStringLiteral("-journal")));
        QCOMPARE(tables(bank), QStringList{QStringLiteral("tbKlas")});
    }

    // A super-journal ties the journals of a transaction over several files: while one of them lies
    // beside the database, SQLite still needs it to know whether to apply that journal. A journal
    // elsewhere is an exchange file's in the account's own folder (a send killed part-way), which
    // nothing rolls back: her own super-journal goes at the next start, a colleague's stays.
    void superJournalGoesWhenNoJournalIsLeftBesideTheDatabase_data()
    {
        QTest::addColumn<QString>("left"); // where a journal the super-journal names is still lying
        QTest::addColumn<bool>("colleagues");
        QTest::addColumn<bool>("stays");
        QTest::newRow("every journal gone") << "" << false << false;
        QTest::newRow("a journal left in her own folder") << "elsewhere" << false << false;
        QTest::newRow("a journal left beside the database") << "beside" << false << true;
        QTest::newRow("a colleague's, a journal left in her folder") << "elsewhere" << true << true;
    }
    void superJournalGoesWhenNoJournalIsLeftBesideTheDatabase()
    {
        QFETCH(QString, left);
        QFETCH(bool, colleagues);
        QFETCH(bool, stays);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString db = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        makeDb(db);
        const QString other = elsewhere.filePath(QStringLiteral("Kalmora-Klassendaten.qmd-journal"));
        const QString beside = dir.filePath(QStringLiteral("Kalmo7.qsy-journal"));
        if (left == QLatin1String("elsewhere"))
            write(other, QByteArray(512, 'x'));
        if (left == QLatin1String("beside"))
            write(beside, QByteArray(512, 'x'));
        const QString super = db + QStringLiteral("-mj0A1B2C93F");
        write(super, superJournal({db + QStringLiteral("-journal"), beside, other}));
        if (colleagues) {
            if (::geteuid() != 0)
                QSKIP("Not the administrator: no super-journal of another account was planted.");
            QCOMPARE(::chown(QFile::encodeName(super).constData(), PlantedEntries::OtherAccount,
                             PlantedEntries::OtherAccount),
                     0);
        }
        // Files of other names stay, whatever they look like.
        const QStringList others = {db + QStringLiteral("-mjnotiz"), db + QStringLiteral("-journal.alt"),
                                    dir.filePath(QStringLiteral("Kalmo7.qsy-mj0A1B2C93F"))};
        for (const QString& f : others)
            write(f, QByteArray(16, '\0'));
        shell::RemoveSettledJournals(db);
        QCOMPARE(QFile::exists(super), stays);
        for (const QString& f : others)
            QVERIFY2(QFile::exists(f), qPrintable(f));
    }

    // Another account may put anything under a journal's or super-journal's name in a shared folder:
    // only a regular file is read, and no more of it than a super-journal holds; nothing else is
    // removed, and the start does not wait on a FIFO.
    void plantedJournalsAreNeitherReadNorRemoved_data()
    {
        QTest::addColumn<QString>("name"); // after the database's name
        QTest::addColumn<int>("kind"); // what is planted; -1: a regular file larger than any super-journal
        for (const Kind kind :
             {Kind::Fifo, Kind::LinkToOutsideFile, Kind::DanglingLink, Kind::LinkToDevice, Kind::Folder})
            QTest::addRow("%s as super-journal", qPrintable(PlantedEntries::NameOf(kind)))
                << QStringLiteral("-mj0000009AA") << int(kind);
        QTest::newRow("super-journal larger than any") << QStringLiteral("-mj0000009AA") << -1;
        QTest::newRow("link as journal") << QStringLiteral("-journal") << int(Kind::LinkToOutsideFile);
    }
    void plantedJournalsAreNeitherReadNorRemoved()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QTemporaryDir dir;
        const PlantedEntries::Outside elsewhere;
        const QString db = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        makeDb(db);
        // The letter a link leads to names no journal that is left, and starts with a zero byte, as a
        // settled super-journal does.
        QVERIFY(elsewhere.WriteLetter(QByteArray(1, '\0') +
                                      superJournal({elsewhere.Path() + QStringLiteral("/fehlt")})));
        const PlantedEntries::OutsideSnapshot before(elsewhere.Path());
        const QString planted = db + name;
        if (kind < 0) {
            write(planted, superJournal({db + QStringLiteral("-journal")}) + QByteArray(1 << 20, '\0'));
        } else {
            const QString why =
                PlantedEntries::Plant(Kind(kind), dir.path(), QFileInfo(planted).fileName(), elsewhere);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        QVERIFY(finishes([&] { shell::RemoveSettledJournals(db); }, planted));
        if (kind < 0)
            QVERIFY(QFileInfo(planted).isFile());
        else
            QVERIFY2(PlantedEntries::Stays(Kind(kind), planted), qPrintable(planted));
        QCOMPARE(before.Changes(), QStringList());
    }

    // A file removed with its journal takes only her own regular journal along: what another account
    // put under the journal's name stays, and with it the file it would be applied to.
    void removalWithJournalLeavesPlanted_data()
    {
        QTest::addColumn<int>("kind");
        for (const Kind kind :
             {Kind::LinkToOutsideFile, Kind::DanglingLink, Kind::Fifo, Kind::Folder, Kind::OtherAccountFile})
            QTest::addRow("%s", qPrintable(PlantedEntries::NameOf(kind))) << int(kind);
    }
    void removalWithJournalLeavesPlanted()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const PlantedEntries::Outside elsewhere;
        const QString file = dir.filePath(QStringLiteral(".Kalmo7.qmd.1a2b3c4d.tmp"));
        write(file, "Kopie");
        const QString why = PlantedEntries::Plant(
            Kind(kind), dir.path(), QStringLiteral(".Kalmo7.qmd.1a2b3c4d.tmp-journal"), elsewhere);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const PlantedEntries::OutsideSnapshot before(elsewhere.Path());
        QVERIFY(!shell::RemoveWithJournal(file));
        QVERIFY(PlantedEntries::Stays(Kind(kind), file + QStringLiteral("-journal")));
        QVERIFY(QFileInfo(file).isFile());
        QCOMPARE(before.Changes(), QStringList());
    }
};

KALMORA_TEST_MAIN(TestJournalLeftovers)
#include "tst_JournalLeftovers.moc"
