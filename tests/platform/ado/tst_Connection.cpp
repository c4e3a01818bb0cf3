#include "platform/ado/Attachment.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/ado/SqliteError.h"
#include "platform/ado/Transaction.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/KalmoError.h"
#include "support/DamagedFile.h"
#include "support/FailingCommit.h"
#include "support/FailingOpen.h"
#include "support/Failure.h"
#include "support/KilledWrite.h"
#include "support/PlantedEntries.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An account as the sentences name it.
QString accountOf(uid_t uid)
{
    const struct passwd* entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

void makeBank(const QString& file)
{
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    ado::Connection c;
    c.Open(file, ado::Connection::OpenMode::Create);
    c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
    c.Execute(QStringLiteral("INSERT INTO t VALUES ('Anja')"));
}

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    ado::Connection makeDb(const QString& name)
    {
        ado::Connection c;
        c.Open(m_dir.filePath(name), ado::Connection::OpenMode::Create);
        c.ExecuteScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "name TEXT COLLATE DE, flag TINYINT, size REAL, n INTEGER)"));
        return c;
    }

private Q_SLOTS:
    void textSurvivesInsertAndRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        QTest::newRow("sql punctuation") << QStringLiteral("a|b \"c\"; -- d ] [e]");
        QTest::newRow("unicode") << QStringLiteral("Łukasz Gül, Fleiß");
        QTest::newRow("empty") << QString(QLatin1String(""));
    }
    void textSurvivesInsertAndRead()
    {
        QFETCH(QString, text);
        ado::Connection c =
            makeDb(QStringLiteral("text-%1.db").arg(QTest::currentDataTag()).replace(' ', '_'));
        QCOMPARE(c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {text}), 1);
        ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT name FROM t WHERE name = ?"), {text});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Value(QStringLiteral("name")).toString(), text);
    }

    void germanCollation()
    {
        ado::Connection c = makeDb(QStringLiteral("collation.db"));
        for (const char* n : {"Pauli", "Özdemir", "Ober", "Äpfel", "zander"})
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QString::fromUtf8(n)});
        ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT name FROM t ORDER BY name"));
        QStringList order;
        for (; !rs.Eof(); rs.MoveNext())
            order << rs.Value(QStringLiteral("name")).toString();
        QCOMPARE(order,
                 QStringList({QStringLiteral("Äpfel"), QStringLiteral("Ober"), QStringLiteral("Özdemir"),
                              QStringLiteral("Pauli"), QStringLiteral("zander")}));
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t WHERE name = ?"),
                                 {QStringLiteral("äpfel")})
                     .toInt(),
                 1);
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t WHERE name LIKE ?"),
                                 {QStringLiteral("öz%")})
                     .toInt(),
                 1);
    }

    void forwardOnlyStaysReadableAfterClose()
    {
        ado::Connection c = makeDb(QStringLiteral("detached.db"));
        c.Execute(QStringLiteral("INSERT INTO t (name, n) VALUES ('a', 1), ('b', 2)"));
        ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT name, n FROM t ORDER BY n"));
        c.Close();
        QVERIFY(!c.IsOpen());
        QCOMPARE(rs.RecordCount(), 2);
        rs.MoveNext();
        QCOMPARE(rs.Value(QStringLiteral("n")).toInt(), 2);
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QVERIFY_THROWS_EXCEPTION(KalmoError, rs.Value(QStringLiteral("n")));
    }

    void updatableAddNewGivesAutoNumberAndConverts()
    {
        ado::Connection c = makeDb(QStringLiteral("dynamic.db"));
        ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT * FROM t"), {}, ado::CursorType::Keyset,
                                            ado::LockType::Optimistic);
        rs.AddNew();
        rs.Fields(QStringLiteral("name")).setValue(QStringLiteral("Gül"));
        rs.Fields(QStringLiteral("flag")).setValue(QStringLiteral("True"));
        rs.Fields(QStringLiteral("size")).setValue(QStringLiteral(" 1 2.5abc"));
        rs.Fields(QStringLiteral("n")).setValue(QStringLiteral("2.5"));
        rs.Update();
        QVERIFY(rs.Value(QStringLiteral("id")).toInt() > 0);
        QCOMPARE(rs.Value(QStringLiteral("flag")).toInt(), 255);
        for (const QVariant& truth : {QVariant(1), QVariant(-1), QVariant(true)}) {
            rs.Fields(QStringLiteral("flag")).setValue(truth);
            QCOMPARE(rs.Value(QStringLiteral("flag")).toInt(), 255);
        }
        QCOMPARE(rs.Value(QStringLiteral("size")).toDouble(), 12.5);
        QCOMPARE(rs.Value(QStringLiteral("n")).toInt(), 2); // half to even
        QVERIFY_THROWS_EXCEPTION(KalmoError, rs.Fields(QStringLiteral("n")).setValue(QStringLiteral("abc")));
        rs.CancelUpdate();

        // A change to a read row is written back by key.
        rs.MoveFirst();
        rs.Fields(QStringLiteral("name")).setValue(QStringLiteral("Öl"));
        rs.Update();
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT name FROM t")).toString(), QStringLiteral("Öl"));
    }

    void updatableWithoutKeyFindsRowByValues()
    {
        ado::Connection c = makeDb(QStringLiteral("nokey.db"));
        c.ExecuteScript(
            QStringLiteral("CREATE TABLE s (a TEXT, b INTEGER); INSERT INTO s VALUES (NULL, 1);"));
        ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT * FROM s"), {}, ado::CursorType::Keyset,
                                            ado::LockType::Optimistic);
        rs.Fields(QStringLiteral("a")).setValue(QStringLiteral("Schule"));
        rs.Update();
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT a FROM s WHERE b = 1")).toString(),
                 QStringLiteral("Schule"));
    }

    void transactionRollsBackUnlessCommitted()
    {
        ado::Connection c = makeDb(QStringLiteral("trans.db"));
        try {
            ado::Transaction t(c);
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES ('x')"));
            throw KalmoError(1, QStringLiteral("mitten drin"));
        } catch (const KalmoError&) {
        }
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
        {
            ado::Transaction outer(c);
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES ('a')"));
            {
                ado::Transaction inner(c);
                c.Execute(QStringLiteral("INSERT INTO t (name) VALUES ('b')"));
            }
            outer.Commit();
        }
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT group_concat(name) FROM t")).toString(),
                 QStringLiteral("a"));
    }

    void attachBindsOddPaths()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("O'Brien [Schule]"));
        const QString other = m_dir.filePath(QStringLiteral("O'Brien [Schule]/x.db"));
        {
            ado::Connection o;
            o.Open(other, ado::Connection::OpenMode::Create);
            o.ExecuteScript(QStringLiteral("CREATE TABLE u (v TEXT); INSERT INTO u VALUES ('drüben');"));
        }
        ado::Connection c = makeDb(QStringLiteral("attach.db"));
        {
            ado::Attachment a(c, other);
            QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT v FROM xdb.u")).toString(),
                     QStringLiteral("drüben"));
        }
        QVERIFY_THROWS_EXCEPTION(KalmoError, c.ExecuteScalar(QStringLiteral("SELECT v FROM xdb.u")));
    }

    // A damaged file's failure names the file, never its folder or what SQLite read from it.
    void attachOfDamagedFileNamesTheFileOnly_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("damaged schema") << "schema";
        QTest::newRow("folder under the name") << "folder";
    }
    void attachOfDamagedFileNamesTheFileOnly()
    {
        QFETCH(QString, damage);
        QDir(m_dir.path()).mkpath(QStringLiteral("Geheimer Ordner"));
        const QString other = m_dir.filePath(QStringLiteral("Geheimer Ordner/Kaputt-%1.qmd").arg(damage));
        if (damage == QLatin1String("folder")) {
            QDir().mkpath(other);
        } else {
            ado::Connection o;
            o.Open(other, ado::Connection::OpenMode::Create);
            o.ExecuteScript(
                QStringLiteral("CREATE TABLE u (v TEXT); PRAGMA writable_schema = ON; "
                               "UPDATE sqlite_schema SET sql = 'CREATE TABLE u (v TEXT) Rohbytes' "
                               "WHERE name = 'u';"));
        }
        const QString own = QStringLiteral("attach-%1.db").arg(damage);
        ado::Connection c = makeDb(own);
        try {
            ado::Attachment a(c, other);
            QFAIL("attached a damaged file");
        } catch (const KalmoError& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("„Kaputt-%1.qmd“").arg(damage)),
                     qPrintable(e.Description()));
            QVERIFY2(!e.Description().contains(QStringLiteral("Geheimer Ordner")),
                     qPrintable(e.Description()));
            QVERIFY2(!e.Description().contains(QStringLiteral("Rohbytes")), qPrintable(e.Description()));
            QVERIFY2(!e.Description().contains(QStringLiteral("SQLite")), qPrintable(e.Description()));
            QVERIFY2(e.Detail().startsWith(QStringLiteral("SQLite: ")), qPrintable(e.Detail()));
            QVERIFY2(!e.Detail().contains(QStringLiteral("Geheimer Ordner")), qPrintable(e.Detail()));
            QVERIFY2(!e.Detail().contains(QStringLiteral("Rohbytes")), qPrintable(e.Detail()));
            QVERIFY(e.SystemError() != 0);
        }
        // The alias is free again.
        ado::Attachment ok(c, m_dir.filePath(own));
    }

    void lastHandleClosesTheFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("handles.db"));
        {
            ado::Connection c;
            c.Open(file, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (v TEXT)"));
            c.BeginTrans();
            c.Execute(QStringLiteral("INSERT INTO t VALUES ('offen')"));
        }
        // The dropped handle took its open transaction and its lock with it.
        ado::Connection again;
        again.Open(file);
        QCOMPARE(again.Execute(QStringLiteral("INSERT INTO t VALUES ('neu')")), 1);
        QCOMPARE(again.ExecuteScalar(QStringLiteral("SELECT group_concat(v) FROM t")).toString(),
                 QStringLiteral("neu"));
    }

    void refusesFilesThatAreNoDatabase()
    {
        const QString text = m_dir.filePath(QStringLiteral("notes.qmd"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        ado::Connection c;
        try {
            c.Open(text);
            QFAIL("opened a text file");
        } catch (const KalmoError& e) {
            // One German sentence; SQLite's English words only in the detail for the service report.
            QCOMPARE(
                e.Description(),
                QStringLiteral("Die Datei ist keine Kalmora-Datenbank oder sie ist beschädigt. „notes.qmd“"));
            QCOMPARE(e.Detail(), QStringLiteral("SQLite: file is not a database"));
            QCOMPARE(e.Source(), QStringLiteral("SQLite"));
        }
        QVERIFY(!c.IsOpen());
        QVERIFY_THROWS_EXCEPTION(KalmoError, c.Open(m_dir.filePath(QStringLiteral("missing.qmd"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing.qmd"))));
    }

    void doubleQuotesNameOnlyColumns_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a missing column read") << "SELECT \"Klassenlehrer\" FROM t";
        QTest::newRow("a missing column in a condition") << "DELETE FROM t WHERE name = \"Klassenlehrer\"";
        QTest::newRow("a missing column copied") << "INSERT INTO t (name) SELECT \"Klassenlehrer\" FROM t";
        QTest::newRow("a text in a table definition")
            << "CREATE TABLE u (a TEXT, CHECK (a <> \"Klassenlehrer\"))";
    }
    void doubleQuotesNameOnlyColumns()
    {
        QFETCH(QString, sql);
        for (const auto mode : {ado::Connection::OpenMode::ReadWrite, ado::Connection::OpenMode::Create}) {
            ado::Connection c =
                makeDb(QStringLiteral("dqs-%1.db").arg(QTest::currentDataTag()).replace(' ', '_'));
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES ('Frau Berg')"));
            const QString file = c.FileName();
            c.Close();
            c.Open(file, mode);
            QVERIFY_THROWS_EXCEPTION(KalmoError, c.Execute(sql));
            QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT group_concat(name) FROM t")).toString(),
                     QStringLiteral("Frau Berg"));
            c.Close();
            QFile::remove(file);
        }
    }

    // One reading of the engine's result code, whatever places re-raised the failure since: every
    // check (damaged, foreign, locked, full) and the cause in messages read it alike.
    void resultCodeOfReRaisedFailures_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<long>("number");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("cause");
        QTest::addColumn<long>("systemError");
        const int other = int(FailureCause::Other);
        QTest::newRow("raised") << "SQLite" << long(SQLITE_FULL) << SQLITE_FULL << int(FailureCause::DiskFull)
                                << 0L;
        QTest::newRow("re-raised once") << "OVXKalmoDB72.Dll::clsSchues::Sync : SQLite"
                                        << long(SQLITE_CORRUPT) << SQLITE_CORRUPT << other << 0L;
        QTest::newRow("re-raised twice")
            << "cSchues::Save : OVXKalmoDB72.Dll::clsSchues::Sync : SQLite" << long(SQLITE_BUSY | (1 << 8))
            << SQLITE_BUSY << int(FailureCause::InUse) << 0L;
        QTest::newRow("program's own number") << "FileReplace" << long(SQLITE_FULL) << 0 << other << 0L;
        QTest::newRow("a name ending alike") << "MySQLite" << long(SQLITE_READONLY) << 0 << other << 0L;
        QTest::newRow("no source") << "" << long(SQLITE_CORRUPT) << 0 << other << 0L;
        // The system's error code behind an open or I/O failure tells a stick pulled from a full
        // disk or a missing right; the program's own file failures are read by it alone.
        // Which of the two is missing, the file or its folder, the folder tells (CauseInFolder).
        QTest::newRow("file or folder missing") << "SQLite" << long(SQLITE_CANTOPEN) << SQLITE_CANTOPEN
                                                << int(FailureCause::FileMissing) << long(ENOENT);
        QTest::newRow("cannot open, medium write-protected")
            << "SQLite" << long(SQLITE_CANTOPEN) << SQLITE_CANTOPEN << int(FailureCause::ReadOnlyMedium)
            << long(EROFS);
        QTest::newRow("cannot open, no right") << "SQLite" << long(SQLITE_CANTOPEN) << SQLITE_CANTOPEN
                                               << int(FailureCause::NoWriteAccess) << long(EACCES);
        QTest::newRow("device gone") << "x : SQLite" << long(SQLITE_IOERR | (3 << 8)) << SQLITE_IOERR
                                     << int(FailureCause::NotReachable) << long(ENODEV);
        QTest::newRow("I/O, broken medium")
            << "SQLite" << long(SQLITE_IOERR) << SQLITE_IOERR << int(FailureCause::MediumError) << long(EIO);
        // A flush or write the disk refused, whatever system code was left by the time the engine
        // was asked; a file shorter than its pages is a damaged file, no disk's error.
        QTest::newRow("flush refused, no code") << "x : SQLite" << long(SQLITE_IOERR_FSYNC) << SQLITE_IOERR
                                                << int(FailureCause::MediumError) << 0L;
        QTest::newRow("write refused, no code")
            << "SQLite" << long(SQLITE_IOERR_WRITE) << SQLITE_IOERR << int(FailureCause::MediumError) << 0L;
        QTest::newRow("short read") << "SQLite" << long(SQLITE_IOERR_SHORT_READ) << SQLITE_IOERR << other
                                    << 0L;
        // A look, a lock or a removal that a medium going away failed: the medium's failure too.
        QTest::newRow("look refused, no code") << "x : SQLite" << long(SQLITE_IOERR_FSTAT) << SQLITE_IOERR
                                               << int(FailureCause::MediumError) << 0L;
        QTest::newRow("lock refused, no code")
            << "SQLite" << long(SQLITE_IOERR_LOCK) << SQLITE_IOERR << int(FailureCause::MediumError) << 0L;
        QTest::newRow("journal not removed, no code")
            << "SQLite" << long(SQLITE_IOERR_DELETE) << SQLITE_IOERR << int(FailureCause::MediumError) << 0L;
        QTest::newRow("no memory") << "SQLite" << long(SQLITE_IOERR_NOMEM) << SQLITE_IOERR << other << 0L;
        // Rights are judged at the opening: a write or flush on the file held open that the file system
        // refuses as not permitted is the medium's failure; a journal not removed for want of the
        // folder's right is hers to mend.
        QTest::newRow("write on the open file not permitted")
            << "x : SQLite" << long(SQLITE_IOERR_WRITE) << SQLITE_IOERR << int(FailureCause::MediumError)
            << long(EPERM);
        QTest::newRow("flush on the open file refused")
            << "SQLite" << long(SQLITE_IOERR_FSYNC) << SQLITE_IOERR << int(FailureCause::MediumError)
            << long(EACCES);
        QTest::newRow("journal not removed, no right")
            << "SQLite" << long(SQLITE_IOERR_DELETE) << SQLITE_IOERR << int(FailureCause::NoWriteAccess)
            << long(EACCES);
        // SQLite refuses to write a file that is no longer under its name: its folder went away.
        QTest::newRow("database moved away") << "x : SQLite" << long(SQLITE_READONLY_DBMOVED)
                                             << SQLITE_READONLY << int(FailureCause::NotReachable) << 0L;
        QTest::newRow("read-only database")
            << "SQLite" << long(SQLITE_READONLY) << SQLITE_READONLY << int(FailureCause::NoWriteAccess) << 0L;
        QTest::newRow("I/O, disk full")
            << "SQLite" << long(SQLITE_IOERR) << SQLITE_IOERR << int(FailureCause::DiskFull) << long(ENOSPC);
        QTest::newRow("own file, disk full") << "FileReplace" << long(KalmoError::DiskFull) << 0
                                             << int(FailureCause::DiskFull) << long(ENOSPC);
        QTest::newRow("own file, stick pulled") << "FileReplace" << long(KalmoError::PathNotFound) << 0
                                                << int(FailureCause::NotReachable) << long(ENODEV);
    }
    void resultCodeOfReRaisedFailures()
    {
        QFETCH(QString, source);
        QFETCH(long, number);
        QFETCH(int, code);
        QFETCH(int, cause);
        QFETCH(long, systemError);
        const KalmoError e(number, QStringLiteral("x"), source, systemError);
        QCOMPARE(ado::ResultCodeOf(e), code);
        QCOMPARE(int(ado::CauseOf(e)), cause);
    }

    // A database on a medium that takes no writes (a stick's write-protect switch): a change to it,
    // or a new database there, fails for that medium, not for a right or a folder out of reach.
    void writeOnAWriteProtectedMedium_data()
    {
        QTest::addColumn<bool>("newFile");
        QTest::newRow("change to a database there") << false;
        QTest::newRow("new database there") << true;
    }
    void writeOnAWriteProtectedMedium()
    {
        QFETCH(bool, newFile);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Stick")) + QLatin1Char('/');
        const SmallDisk stick(folder, QStringLiteral("4m"));
        if (!stick.Mounted())
            QSKIP("No right to mount a small file system: a write to a database on a write-protected medium "
                  "was not tried.");
        {
            ado::Connection c;
            c.Open(folder + QStringLiteral("Kalmo7.qmd"), ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        }
        QVERIFY(stick.MakeReadOnly());
        const auto failure = FailureOf([&] {
            ado::Connection c;
            if (newFile) {
                c.Open(folder + QStringLiteral("Neu.qmd"), ado::Connection::OpenMode::Create);
            } else {
                c.Open(folder + QStringLiteral("Kalmo7.qmd"));
                c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")});
            }
        });
        QVERIFY(failure);
        QCOMPARE(CauseInFolder(ado::CauseOf(*failure), folder), FailureCause::ReadOnlyMedium);
    }
    // Every change that a connection commits to its file sets a new stamp there, which the connection
    // keeps: inside nested transactions at the outermost commit, outside one with the statement
    // itself, through an updatable recordset too. A copy made before a change, a copy changed apart
    // and a rolled-back change keep another or the old stamp; reads, and rows written into an
    // attached file, leave the file's stamp alone.
    void stampFollowsEveryCommittedChange()
    {
        ado::Connection c = makeDb(QStringLiteral("stamp.qmd"));
        const QString file = c.FileName();
        const QString copy = m_dir.filePath(QStringLiteral("stamp-kopie.qmd"));
        QCOMPARE(c.StampInFile(), c.Stamp());
        QList<qint32> seen{c.Stamp()};
        const auto changedAgain = [&] {
            const qint32 now = c.StampInFile();
            const bool fresh = now == c.Stamp() && !seen.contains(now);
            seen << now;
            return fresh;
        };
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Adler")});
        QVERIFY(changedAgain());
        QVERIFY(QFile::copy(file, copy));
        {
            ado::Transaction outer(c);
            c.Execute(QStringLiteral("UPDATE t SET n = 1"));
            ado::Transaction inner(c);
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")});
            inner.Commit();
            QCOMPARE(c.Stamp(), seen.last());
            outer.Commit();
        }
        QVERIFY(changedAgain());
        {
            ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT id, name FROM t"), {},
                                                ado::CursorType::Keyset, ado::LockType::Optimistic);
            rs.AddNew();
            rs.Fields(QStringLiteral("name")).setValue(QStringLiteral("Christ"));
            rs.Update();
        }
        QVERIFY(changedAgain());
        {
            ado::Transaction dropped(c);
            c.Execute(QStringLiteral("DELETE FROM t"));
        }
        c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t"));
        {
            ado::Connection exchange;
            exchange.Open(m_dir.filePath(QStringLiteral("stamp-export.qmd")),
                          ado::Connection::OpenMode::Create);
            exchange.Execute(QStringLiteral("CREATE TABLE u (name TEXT)"));
        }
        c.Attach(m_dir.filePath(QStringLiteral("stamp-export.qmd")), QStringLiteral("xdb"));
        {
            ado::Transaction exported(c);
            c.Execute(QStringLiteral("INSERT INTO xdb.u SELECT name FROM t"));
            exported.Commit();
        }
        c.Detach(QStringLiteral("xdb"));
        QCOMPARE(c.StampInFile(), seen.last());
        QCOMPARE(c.Stamp(), seen.last());
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);

        // The copy is an older state; changed apart, it still carries a stamp of its own.
        ado::Connection old;
        old.Open(copy);
        QCOMPARE(old.Stamp(), seen[1]);
        old.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Dorn")});
        QVERIFY(!seen.contains(old.Stamp()));
        c.Close();
        c.Open(file);
        QCOMPARE(c.Stamp(), seen.last());
    }

    // An opening after the first of the run starts from the state the run saw and judges the file
    // before the engine writes anything into it: her file (also with a hot journal of hers beside it,
    // rolled back by the opening) is taken, any other is only looked at and refused, byte for byte as
    // it was, its hot journal too, and the connection stays closed knowing her state. A whole database
    // beside a journal not written for it (one that would break it) is the other database it is.
    void judgedOpeningOnlyLooksAtACopyNotHers_data()
    {
        QTest::addColumn<QString>("placed");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("found");
        const int hers = int(ado::Verdict::Hers);
        const QString none;
        const QString own = QStringLiteral("own");
        QTest::newRow("her file") << QStringLiteral("hers") << none << hers;
        QTest::newRow("her file, hot journal") << QStringLiteral("hers") << own << hers;
        QTest::newRow("older copy") << QStringLiteral("older") << none << int(ado::Verdict::OtherState);
        QTest::newRow("older copy, hot journal")
            << QStringLiteral("older") << own << int(ado::Verdict::OtherState);
        QTest::newRow("older copy, another database's journal")
            << QStringLiteral("older") << QStringLiteral("another") << int(ado::Verdict::OtherState);
        QTest::newRow("copy cut short") << QStringLiteral("cut") << none << int(ado::Verdict::Damaged);
    }
    void judgedOpeningOnlyLooksAtACopyNotHers()
    {
        QFETCH(QString, placed);
        QFETCH(QString, journal);
        QFETCH(int, found);
        const bool hot = journal == QLatin1String("own");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        const QString older = dir.filePath(QStringLiteral("aelter.qmd"));
        ado::Connection c;
        c.Open(file, ado::Connection::OpenMode::Create);
        c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        QVERIFY(QFile::copy(file, older));
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Adler")});
        const ado::SeenState seen = c.Seen();
        c.Close();
        const QString at = dir.filePath(QStringLiteral("Daten/Kalmo7.qmd"));
        QVERIFY(QDir().mkpath(QFileInfo(at).path()));
        const QString source = placed == QLatin1String("older") ? older : file;
        if (hot)
            QVERIFY(KilledWrite::CopyMidTransaction(source, at));
        else
            QVERIFY(QFile::copy(source, at));
        if (placed == QLatin1String("cut"))
            QVERIFY(QFile::resize(at, QFileInfo(at).size() / 2));
        if (journal == QLatin1String("another")) {
            // A database of many pages, of which a write broken off changed few: rolled back into the
            // small copy, its journal leaves pages of neither.
            const QString third = dir.filePath(QStringLiteral("dritte.qmd"));
            ado::Connection other;
            other.Open(third, ado::Connection::OpenMode::Create);
            other.Execute(QStringLiteral("CREATE TABLE u (inhalt BLOB)"));
            for (int i = 0; i < 100; ++i)
                other.Execute(QStringLiteral("INSERT INTO u VALUES (?)"), {QByteArray(2000, 'u')});
            other.Close();
            const QString mid = dir.filePath(QStringLiteral("mitten.qmd"));
            QVERIFY(KilledWrite::CopyMidTransaction(third, mid));
            QVERIFY(QFile::copy(mid + QStringLiteral("-journal"), at + QStringLiteral("-journal")));
        }
        const QByteArray before = contentOf(at);
        const QByteArray journalBefore = contentOf(at + QStringLiteral("-journal"));

        QCOMPARE(int(ado::Connection::Look(at, seen)), found);
        QCOMPARE(contentOf(at), before);
        QCOMPARE(contentOf(at + QStringLiteral("-journal")), journalBefore);
        ado::Connection again;
        const auto failure = FailureOf([&] { again.Open(at, ado::Connection::OpenMode::ReadWrite, seen); });
        if (found == int(ado::Verdict::Hers)) {
            QVERIFY2(!failure, failure ? qPrintable(failure->Description()) : "");
            QCOMPARE(again.Stamp(), seen.stamp);
            QVERIFY(!again.TableExists(QStringLiteral("tbRest")));
            QVERIFY(!QFile::exists(at + QStringLiteral("-journal")));
            QCOMPARE(again.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
            return;
        }
        QVERIFY(failure);
        QCOMPARE(int(ado::Connection::NotHersFound(*failure).value_or(ado::Verdict::Hers)), found);
        QVERIFY2(failure->Description().contains(
                     QStringLiteral("„Kalmo7.qmd“ im Ordner '%1/'").arg(QFileInfo(at).absolutePath())),
                 qPrintable(failure->Description()));
        QVERIFY(again.IsKeptClosed());
        QCOMPARE(again.Seen().stamp, seen.stamp);
        QCOMPARE(contentOf(at), before);
        QCOMPARE(contentOf(at + QStringLiteral("-journal")), journalBefore);
    }

    // Every transaction reads the stamp of the file it runs on through its own connection: where that
    // file holds another state than the one the run saw (a driver that finds an open file by its path
    // reaches a copy put in its place), nothing is written. A bank that other programs may write
    // takes their stores as seen.
    void transactionJudgesTheFileItRunsOn_data()
    {
        QTest::addColumn<bool>("othersWrite");
        QTest::newRow("her own file") << false;
        QTest::newRow("a file others write") << true;
    }
    void transactionJudgesTheFileItRunsOn()
    {
        QFETCH(bool, othersWrite);
        ado::Connection c =
            makeDb(othersWrite ? QStringLiteral("judged-shared.qmd") : QStringLiteral("judged.qmd"));
        c.FollowOtherWriters(othersWrite);
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Adler")});
        {
            // Another program's store, which this run never saw.
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(c.FileName()).constData(), &other,
                                     SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            QCOMPARE(
                sqlite3_exec(other, "DELETE FROM t; PRAGMA user_version = 4711", nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(other);
        }
        const auto failure = FailureOf(
            [&] { c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")}); });
        QCOMPARE(c.TransactionDepth(), 0);
        if (othersWrite) {
            QVERIFY(!failure);
            QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
            return;
        }
        QVERIFY(failure);
        QCOMPARE(ado::Connection::NotHersFound(*failure), std::optional(ado::Verdict::OtherState));
        // Nor is anything read from it.
        const auto read = FailureOf([&] { c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")); });
        QVERIFY(read);
        QCOMPARE(ado::Connection::NotHersFound(*read), std::optional(ado::Verdict::OtherState));
        const auto judged = FailureOf([&] { c.Judge(); });
        QVERIFY(judged);
    }

    // A file she may write but not replace takes a whole database into itself, or is compacted in place:
    // the same file (its number and mode), judged first as every transaction begins, and the connection
    // knows the state it holds afterwards (a compaction's under a new stamp), so that her next store goes
    // into it. A file in another state than
    // the one the run saw gets nothing, and neither does one while a transaction is open.
    void wholeDatabaseWrittenInPlace_data()
    {
        QTest::addColumn<QString>("step");    // "take": TakeAllFrom; "compact": CompactInPlace
        QTest::addColumn<bool>("otherState"); // another program's store in the file meanwhile
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("taken from a backup") << QStringLiteral("take") << false << false;
        QTest::newRow("compacted") << QStringLiteral("compact") << false << false;
        QTest::newRow("taken, a file in another state") << QStringLiteral("take") << true << false;
        QTest::newRow("compacted, a file in another state") << QStringLiteral("compact") << true << false;
        QTest::newRow("taken inside a transaction") << QStringLiteral("take") << false << true;
        QTest::newRow("compacted inside a transaction") << QStringLiteral("compact") << false << true;
    }
    void wholeDatabaseWrittenInPlace()
    {
        QFETCH(QString, step);
        QFETCH(bool, otherState);
        QFETCH(bool, inTransaction);
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        ado::Connection backup = makeDb(tag + QStringLiteral("-sicherung.qmd"));
        backup.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Sicherung")});
        const qint32 backupStamp = backup.Stamp();
        backup.Close();
        ado::Connection c = makeDb(tag + QStringLiteral(".qmd"));
        c.Execute(QStringLiteral("CREATE TABLE tbWeg (Inhalt BLOB)"));
        for (int i = 0; i < 200; ++i)
            c.Execute(QStringLiteral("INSERT INTO tbWeg (Inhalt) VALUES (?)"), {QByteArray(4000, 'x')});
        c.Execute(QStringLiteral("DROP TABLE tbWeg"));
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Ihre")});
        QVERIFY(QFile::setPermissions(c.FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::WriteGroup));
        const qint32 herStamp = c.Stamp();
        if (otherState) {
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(c.FileName()).constData(), &other,
                                     SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "PRAGMA user_version = 4711", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        }
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(c.FileName()).constData(), &before), 0);
        const QByteArray bytes = contentOf(c.FileName());
        if (inTransaction)
            c.BeginTrans();
        const auto failure = FailureOf([&] {
            if (step == QLatin1String("take"))
                c.TakeAllFrom(backup.FileName());
            else
                c.CompactInPlace();
        });
        if (inTransaction) {
            QVERIFY(failure);
            c.RollbackTrans();
        }
        if (otherState || inTransaction) {
            QVERIFY(failure);
            if (otherState)
                QCOMPARE(ado::Connection::NotHersFound(*failure), std::optional(ado::Verdict::OtherState));
            QCOMPARE(contentOf(c.FileName()), bytes);
            return;
        }
        QVERIFY2(!failure, failure ? qPrintable(failure->Description()) : "");
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(c.FileName()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QVERIFY(after.st_size < before.st_size);
        QVERIFY(!QFileInfo::exists(c.FileName() + QStringLiteral("-journal")));
        // The backup's state, or her state compacted under a stamp of its own.
        if (step == QLatin1String("take"))
            QCOMPARE(c.Stamp(), backupStamp);
        else
            QVERIFY(c.Stamp() != herStamp && c.Stamp() != 0);
        QCOMPARE(c.StampInFile(), c.Stamp());
        // Her next store goes into the file, and a connection of the run made anew on it finds it hers.
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Weiter")});
        QCOMPARE(
            c.ExecuteScalar(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM t ORDER "
                                           "BY id)"))
                .toString(),
            step == QLatin1String("take") ? QStringLiteral("Sicherung,Weiter")
                                          : QStringLiteral("Ihre,Weiter"));
        const ado::SeenState seen = c.Seen();
        c.Close();
        ado::Connection again;
        again.Open(c.FileName(), ado::Connection::OpenMode::ReadWrite, seen);
        QVERIFY(again.IsWholeThroughout());
    }

    // An older copy written over her file in place (the same file, other content): every way of
    // reading outside a transaction is judged as a store is, and reads nothing of the copy; with her
    // content back, the same read gives her rows.
    void readsAreJudged_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a query run") << "execute";
        QTest::newRow("a single value") << "scalar";
        QTest::newRow("a recordset") << "recordset";
    }
    void readsAreJudged()
    {
        QFETCH(QString, way);
        ado::Connection c = makeDb(QStringLiteral("read-") + way + QStringLiteral(".qmd"));
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Adler")});
        const QByteArray older = contentOf(c.FileName());
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")});
        const QByteArray hers = contentOf(c.FileName());
        const auto overwrite = [&](const QByteArray& content) {
            QFile f(c.FileName());
            QVERIFY(f.open(QIODevice::ReadWrite) && f.write(content) == content.size());
            QVERIFY(f.resize(content.size()));
        };
        const auto names = [&] {
            QStringList found;
            if (way == QLatin1String("scalar"))
                found << c.ExecuteScalar(QStringLiteral("SELECT group_concat(name) FROM t")).toString();
            else if (way == QLatin1String("execute"))
                c.Execute(QStringLiteral("SELECT name FROM t"));
            else
                for (ado::Recordset rs = c.OpenRecordset(QStringLiteral("SELECT name FROM t ORDER BY id"));
                     !rs.Eof(); rs.MoveNext())
                    found << rs.Fields(QStringLiteral("name")).Value().toString();
            return found;
        };
        overwrite(older);
        const auto read = FailureOf(names);
        QVERIFY(read);
        QCOMPARE(ado::Connection::NotHersFound(*read), std::optional(ado::Verdict::OtherState));
        QCOMPARE(c.TransactionDepth(), 0);
        overwrite(hers);
        const QStringList found = names();
        if (way == QLatin1String("scalar"))
            QCOMPARE(found, QStringList{QStringLiteral("Adler,Berg")});
        if (way == QLatin1String("recordset"))
            QCOMPARE(found, (QStringList{QStringLiteral("Adler"), QStringLiteral("Berg")}));
        QCOMPARE(contentOf(c.FileName()), hers);
    }

    // Her folder renamed aside while her database is open, and an older copy of it put at its name,
    // with the hot journal of a write broken off beside it: the engine looks for, opens and removes
    // journals only in her folder, so the copy's journal is never rolled back into her file, the copy
    // stays as it was, and the step says that another folder lies in hers' place.
    void journalOnlyBesideTheFileOpened_data()
    {
        QTest::addColumn<bool>("store");
        QTest::newRow("a read") << false;
        QTest::newRow("a store begun before") << true;
    }
    void journalOnlyBesideTheFileOpened()
    {
        QFETCH(bool, store);
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("Daten"));
        const QString db = data + QStringLiteral("/Kalmo7.qmd");
        makeBank(db);
        // The older copy: her file as it was, with a write broken off in it.
        const QString older = home.filePath(QStringLiteral("alt/Kalmo7.qmd"));
        QVERIFY(QDir().mkpath(QFileInfo(older).path()));
        QVERIFY(QFile::copy(db, older));
        const QString copy = home.filePath(QStringLiteral("Kopie"));
        QVERIFY(QDir().mkpath(copy));
        QVERIFY(KilledWrite::CopyMidTransaction(older, copy + QStringLiteral("/Kalmo7.qmd")));
        const QByteArray copyFile = contentOf(copy + QStringLiteral("/Kalmo7.qmd"));
        const QByteArray copyJournal = contentOf(copy + QStringLiteral("/Kalmo7.qmd-journal"));

        ado::Connection c;
        c.Open(db);
        c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')"));
        if (store)
            c.BeginTrans();
        QVERIFY(QDir(home.path()).rename(QStringLiteral("Daten"), QStringLiteral("Daten.weg")));
        QVERIFY(QDir(home.path()).rename(QStringLiteral("Kopie"), QStringLiteral("Daten")));
        const auto failure = FailureOf([&] {
            if (store) {
                c.Execute(QStringLiteral("INSERT INTO t VALUES ('Cleo')"));
                c.CommitTrans();
            } else
                c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t"));
        });
        QVERIFY(failure);
        // A read is told by the folder's look, a store already by the engine's look at its file.
        if (!store)
            QVERIFY2(failure->Description().contains(QStringLiteral("anderer Ordner")),
                     qPrintable(failure->Description()));
        QCOMPARE(ado::CauseOf(*failure), FailureCause::NotReachable);
        c.RollbackTrans();
        c.Close();

        QCOMPARE(contentOf(data + QStringLiteral("/Kalmo7.qmd")), copyFile);
        QCOMPARE(contentOf(data + QStringLiteral("/Kalmo7.qmd-journal")), copyJournal);
        QVERIFY(QDir(home.path()).rename(QStringLiteral("Daten"), QStringLiteral("Kopie")));
        QVERIFY(QDir(home.path()).rename(QStringLiteral("Daten.weg"), QStringLiteral("Daten")));
        ado::Connection back;
        back.Open(db);
        QVERIFY(back.IsWhole());
        QCOMPARE(back.ExecuteScalar(QStringLiteral("SELECT group_concat(name) FROM t")).toString(),
                 QStringLiteral("Anja,Bea"));
    }

    // A commit that fails may still have reached the file: the next judgement takes the state before
    // it or the one it would have written, whichever the file holds, on this connection and on one
    // made anew from the state seen; the file is never refused after a failed commit of its own.
    void commitOfUnknownOutcomeIsSettled_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::newRow("the commit reached the file") << int(FailingCommit::Reached::Yes) << 2;
        QTest::newRow("the commit did not reach it") << int(FailingCommit::Reached::No) << 1;
    }
    void commitOfUnknownOutcomeIsSettled()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        FailingCommit::Install();
        for (bool anew : {false, true}) {
            ado::Connection c = makeDb(QStringLiteral("ungewiss-%1-%2.qmd").arg(kind).arg(anew));
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Adler")});
            const qint32 before = c.Stamp();
            FailingCommit::Arm(c.FileName(), FailingCommit::Reached(kind));
            const auto failure = FailureOf([&] {
                ado::Transaction t(c);
                c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")});
                t.Commit();
            });
            QVERIFY(failure);
            QCOMPARE(c.Stamp(), before);
            QVERIFY(c.Seen().unsure);
            if (anew) {
                const ado::SeenState seen = c.Seen();
                const QString file = c.FileName();
                c.Close();
                c.Open(file, ado::Connection::OpenMode::ReadWrite, seen);
            }
            const auto next = FailureOf([&] {
                c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Christ")});
            });
            QVERIFY2(!next, next ? qPrintable(next->Description()) : "");
            QVERIFY(!c.Seen().unsure);
            QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), rows + 1);
            QCOMPARE(c.StampInFile(), c.Stamp());
        }
    }

    // A stick put back is mounted anew: the file at the database's path is another one, though it may
    // bear the old one's number, and a change through the old connection would be lost with the
    // medium that went away. The transaction is refused as a folder out of reach, and the file
    // there keeps what it held.
    void transactionOnAFileNoLongerAtItsPath_data()
    {
        QTest::addColumn<bool>("remount");
        QTest::newRow("file replaced by a copy") << false;
        QTest::newRow("disk mounted anew with the same files") << true;
    }
    void transactionOnAFileNoLongerAtItsPath()
    {
        QFETCH(bool, remount);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Stick")) + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder));
        std::optional<SmallDisk> first;
        std::optional<SmallDisk> second;
        if (remount) {
            first.emplace(folder, QStringLiteral("4m"));
            if (!first->Mounted())
                QSKIP("No right to mount a small file system: a change through a connection whose stick was "
                      "put back and mounted anew was not tried.");
        }
        const QString file = folder + QStringLiteral("Kalmo7.qmd");
        const QString kept = home.filePath(QStringLiteral("Kopie.qmd"));
        ado::Connection c;
        c.Open(file, ado::Connection::OpenMode::Create);
        c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        QVERIFY(QFile::copy(file, kept));
        if (remount) {
            QCOMPARE(QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder}), 0);
            second.emplace(folder, QStringLiteral("4m"));
            QVERIFY(second->Mounted());
        } else {
            QVERIFY(QFile::remove(file));
        }
        QVERIFY(QFile::copy(kept, file));
        QVERIFY(!c.IsFileAtPath());
        const auto failure = FailureOf([&] {
            ado::Transaction t(c);
            c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")});
            t.Commit();
        });
        QVERIFY(failure);
        QCOMPARE(ado::CauseOf(*failure), FailureCause::NotReachable);
        c.Close();
        c.Open(file);
        QVERIFY(c.IsFileAtPath());
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    }

    // Her stick comes back on a new mount (her folder with the same files, or her file replaced by a copy
    // of it) right as a statement of hers is prepared: the use's one question to its take-back comes
    // after that, and the take-back opens the connection anew on her file. The statement runs there,
    // prepared anew, never on the handle closed under it: no misuse of the engine is said (it was said
    // as a write-protected database), and the change lands in her file taken back alone.
    void takeBackBetweenPrepareAndStep_data()
    {
        QTest::addColumn<bool>("remount");
        QTest::addColumn<QString>("use");
        for (const bool remount : {false, true})
            for (const char* use : {"Execute", "ExecuteScalar", "OpenRecordset"})
                QTest::addRow("%s, %s", remount ? "disk mounted anew" : "file replaced by a copy", use)
                    << remount << QString::fromLatin1(use);
    }
    void takeBackBetweenPrepareAndStep()
    {
        QFETCH(bool, remount);
        QFETCH(QString, use);
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("Stick"));
        QVERIFY(QDir().mkpath(data));
        std::optional<SmallDisk> disk;
        if (remount) {
            disk.emplace(data, QStringLiteral("4m"));
            if (!disk->Mounted())
                QSKIP("No right to mount a small file system: her stick mounted anew as a statement is "
                      "prepared was not tried.");
        }
        DataFolder::Current().Choose(data);
        const auto unchoose = qScopeGuard([] { DataFolder::Current().Choose(QString()); });
        const QString file = data + QStringLiteral("/Kalmo7.qmd");
        const QString saved = home.filePath(QStringLiteral("Kopie.qmd"));
        const QString old = data + QStringLiteral("/Alt.qmd");
        ado::Connection c;
        c.Open(file, ado::Connection::OpenMode::Create);
        c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES ('Adler')"));
        QVERIFY(QFile::copy(file, saved));

        // The statement names a collation the engine asks for while it prepares it: her stick comes
        // back right then, once, on the handle the statement is first prepared on.
        struct Back {
            std::function<void()> now;
            bool done = false;
        } back;
        back.now = [&] {
            if (remount) {
                disk.reset();
                disk.emplace(data, QStringLiteral("4m"));
                QVERIFY(disk->Mounted());
            } else {
                // The file the connection opened stays reachable under another name.
                QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(old).constData()), 0);
                QVERIFY(QFile::remove(file));
            }
            QVERIFY(QFile::copy(saved, file));
        };
        const auto comesBack = [](void* arg, sqlite3* db, int, const char* name) {
            auto* b = static_cast<Back*>(arg);
            if (!b->done) {
                b->done = true;
                b->now();
            }
            sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr,
                                     [](void*, int n1, const void* s1, int n2, const void* s2) {
                                         const int n = std::memcmp(s1, s2, size_t(std::min(n1, n2)));
                                         return n != 0 ? n : n1 - n2;
                                     });
        };
        QCOMPARE(sqlite3_collation_needed(c.Handle(), &back, comesBack), SQLITE_OK);
        int takenBack = 0;
        c.SetTakeBack([&] {
            ++takenBack;
            c.Open(file, ado::Connection::OpenMode::ReadWrite, c.Seen());
            sqlite3_collation_needed(c.Handle(), &back, comesBack);
        });

        QVariant read;
        const auto failure = FailureOf([&] {
            if (use == QLatin1String("Execute"))
                c.Execute(QStringLiteral("INSERT INTO t (name) SELECT ? WHERE ? <> '' COLLATE Sofort"),
                          {QStringLiteral("Berg"), QStringLiteral("Berg")});
            else if (use == QLatin1String("ExecuteScalar"))
                read = c.ExecuteScalar(QStringLiteral("SELECT name FROM t WHERE name = ? COLLATE Sofort"),
                                       {QStringLiteral("Adler")});
            else
                read = c.OpenRecordset(QStringLiteral("SELECT name FROM t WHERE name = ? COLLATE Sofort"),
                                       {QStringLiteral("Adler")})
                           .Fields(0)
                           .Value();
        });
        QVERIFY2(!failure, qPrintable(failure ? failure->Description() : QString()));
        QVERIFY(back.done);
        QCOMPARE(takenBack, 1);
        QVERIFY(c.IsFileAtPath());
        const bool changes = use == QLatin1String("Execute");
        if (!changes)
            QCOMPARE(read.toString(), QStringLiteral("Adler"));
        c.Close();

        // Her file taken back holds the change; the file the connection had opened does not.
        ado::Connection hers;
        hers.Open(file, ado::Connection::OpenMode::ReadOnly);
        QCOMPARE(hers.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t WHERE name = 'Berg'")).toInt(),
                 changes ? 1 : 0);
        hers.Close();
        if (!remount) {
            ado::Connection opened;
            opened.Open(old, ado::Connection::OpenMode::ReadOnly);
            QCOMPARE(
                opened.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t WHERE name = 'Berg'")).toInt(),
                0);
        }
    }

    // A file that could not be looked at when it was opened (a folder she may enter and write but not
    // list) is not taken for the one at its path: a copy put in its place is not written through the
    // connection as if it were hers.
    void fileNotLookedAtIsNotKnownAtItsPath()
    {
        if (::geteuid() != 0)
            QSKIP("Needs the administrator, to open the file as another account.");
        QTemporaryDir home;
        QVERIFY(QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ExeOther));
        const QString folder = home.filePath(QStringLiteral("Ordner"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Texte.qmt");
        {
            ado::Connection c;
            c.Open(file, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        }
        const QByteArray path = QFile::encodeName(file);
        QCOMPARE(::chmod(path.constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0333), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int code = 3;
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                try {
                    ado::Connection c;
                    c.Open(file);
                    code = c.IsFileAtPath() ? 1 : 0;
                } catch (...) {
                    code = 2;
                }
            }
            ::_exit(code);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2)
            QSKIP("The file in a folder that cannot be listed was not opened at all.");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // A database of hers outside the data folder (a backup, a restore from it) is reached by her own
    // way: another account's link on it, in a folder that others may write, leads where he chose and
    // is refused naming it; his link where only he writes is his folder's way and is followed.
    void herDatabaseElsewhereIsReachedByHerOwnWay_data()
    {
        QTest::addColumn<int>("folderMode"); // of his folder holding the link "sicherung"
        QTest::addColumn<QString>("said");   // the refusal, or empty: opened
        const QString colleague = Accounts::NameOf(PlantedEntries::OtherAccount);
        QTest::newRow("a colleague's link in a folder others may write")
            << 01777
            << QStringLiteral("Auf dem Weg zur Datenbankdatei „Kalmo7.qmd.bak“ liegt unter dem Namen "
                              "„sicherung“ eine Verknüpfung, die dem Benutzerkonto „%1“ gehört, in einem "
                              "Ordner, in den auch andere schreiben dürfen; ihr wird nicht gefolgt, und die "
                              "Datei wird nicht geöffnet; Ihre Daten bleiben unverändert.")
                   .arg(colleague);
        QTest::newRow("a colleague's link in a folder only he writes") << 0755 << QString();
    }
    void herDatabaseElsewhereIsReachedByHerOwnWay()
    {
        QFETCH(int, folderMode);
        QFETCH(QString, said);
        if (::geteuid() != 0)
            QSKIP("Needs the administrator, to plant another account's link.");
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("privat")) && d.mkpath(QStringLiteral("seins")) &&
                d.mkpath(QStringLiteral("daten")));
        const QByteArray his = QFile::encodeName(d.filePath(QStringLiteral("seins")));
        QCOMPARE(::chown(his.constData(), PlantedEntries::OtherAccount, PlantedEntries::OtherAccount), 0);
        QCOMPARE(::chmod(his.constData(), mode_t(folderMode)), 0);
        const QString link = d.filePath(QStringLiteral("seins/sicherung"));
        QVERIFY(QFile::link(d.filePath(QStringLiteral("privat")), link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
        const QString privat = d.filePath(QStringLiteral("privat/Kalmo7.qmd.bak"));
        {
            ado::Connection c;
            c.Open(privat, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        }
        const QByteArray before = [&] {
            QFile f(privat);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        DataFolder::Current().Choose(d.filePath(QStringLiteral("daten")));
        const auto chooseNone = qScopeGuard([] { DataFolder::Current().Choose(QString()); });

        const QString backup = link + QStringLiteral("/Kalmo7.qmd.bak");
        QCOMPARE(ado::Connection::Refusal(backup), said);
        const auto failure = FailureOf([&] {
            ado::Connection c;
            c.Open(backup, ado::Connection::OpenMode::ReadWrite);
            c.Execute(QStringLiteral("INSERT INTO t VALUES ('Berg')"));
        });
        QCOMPARE(bool(failure), !said.isEmpty());
        QFile f(privat);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll() == before, !said.isEmpty());
    }

    // A FIFO or device put under the name of one of the engine's journals is not opened: reading the
    // database fails at once instead of waiting for a writer for ever (or reading without end).
    void journalThatIsNoFileIsNotOpened_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO as rollback journal") << "-journal" << true;
        QTest::newRow("FIFO as write-ahead log") << "-wal" << true;
        QTest::newRow("device as rollback journal") << "-journal" << false;
    }
    void journalThatIsNoFileIsNotOpened()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, fifo);
        QTemporaryDir data;
        const QString file = data.filePath(QStringLiteral("Kalmo7.qmd"));
        {
            ado::Connection c;
            c.Open(file, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
            c.Execute(QStringLiteral("INSERT INTO t VALUES ('Anja')"));
        }
        const QByteArray planted = QFile::encodeName(file + suffix);
        if (fifo)
            QCOMPARE(::mkfifo(planted.constData(), 0666), 0);
        else
            QCOMPARE(::mknod(planted.constData(), S_IFCHR | 0666, makedev(1, 5)), 0); // /dev/zero
        // A read that waits is released by a writer after a while, and the test fails.
        QProcess release;
        if (fifo)
            release.start(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("sleep 20; : > '%1'").arg(QString::fromLocal8Bit(planted))});
        const auto failure = FailureOf([&] {
            ado::Connection c;
            c.Open(file, ado::Connection::OpenMode::ReadWrite);
            c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t"));
        });
        release.kill();
        release.waitForFinished();
        QVERIFY(failure);
        struct stat st {};
        QCOMPARE(::lstat(planted.constData(), &st), 0);
        QVERIFY(!S_ISREG(st.st_mode));
    }

    // A link put in a database's place (by another account of a shared folder) is never followed:
    // neither opened, attached nor made through, and said in one sentence. Nor is a FIFO there
    // waited on. The folder itself may be reached through a link (the one the teacher chose).
    void linkInTheDatabasesPlaceIsRefused_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("sentence");
        const QString link = QStringLiteral("Die Datenbankdatei „Kalmo7.qmd“ ist eine Verknüpfung zu einer "
                                            "anderen Datei und wird nicht geöffnet; Ihre Daten bleiben "
                                            "unverändert.");
        QTest::newRow("link to a database elsewhere") << "link" << link;
        QTest::newRow("link that leads nowhere") << "dangling" << link;
        QTest::newRow("FIFO") << "fifo"
                              << QStringLiteral(
                                     "Die Datenbankdatei „Kalmo7.qmd“ ist keine Datei, sondern eine "
                                     "Pipe (FIFO), die dem Benutzerkonto „%1“ gehört, und wird nicht "
                                     "geöffnet; Ihre Daten bleiben unverändert.")
                                     .arg(Accounts::NameOf(::geteuid()));
    }
    void linkInTheDatabasesPlaceIsRefused()
    {
        QFETCH(QString, plant);
        QFETCH(QString, sentence);
        QTemporaryDir data;
        QTemporaryDir home;
        const QString outside = home.filePath(QStringLiteral("Eigene.qmd"));
        {
            ado::Connection c;
            c.Open(outside, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        }
        QFile f(outside);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QString file = data.filePath(QStringLiteral("Kalmo7.qmd"));
        if (plant == QLatin1String("link"))
            QVERIFY(QFile::link(outside, file));
        else if (plant == QLatin1String("dangling"))
            QVERIFY(QFile::link(home.filePath(QStringLiteral("Neu.qmd")), file));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        for (const auto mode : {ado::Connection::OpenMode::ReadWrite, ado::Connection::OpenMode::ReadOnly,
                                ado::Connection::OpenMode::Create}) {
            const auto failure = FailureOf([&] {
                ado::Connection c;
                c.Open(file, mode);
                c.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS u (name TEXT)"));
            });
            QVERIFY(failure);
            QCOMPARE(failure->Description(), sentence);
        }
        QCOMPARE(ado::Connection::Refusal(file), sentence);
        ado::Connection main;
        main.Open(data.filePath(QStringLiteral("Haupt.qmd")), ado::Connection::OpenMode::Create);
        const auto attached = FailureOf([&] { main.Attach(file, QStringLiteral("fremd")); });
        QVERIFY(attached);
        QCOMPARE(attached->Description(), sentence);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Eigene.qmd")});

        // The folder reached through a link of the teacher's is no link in the file's place.
        const QString folderLink = home.filePath(QStringLiteral("Daten"));
        QVERIFY(QFile::link(data.path(), folderLink));
        ado::Connection c;
        c.Open(folderLink + QStringLiteral("/Ordner.qmd"), ado::Connection::OpenMode::Create);
        c.Execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
        c.Attach(folderLink + QStringLiteral("/Haupt.qmd"), QStringLiteral("haupt"));
        QVERIFY(QFileInfo(data.filePath(QStringLiteral("Ordner.qmd"))).isFile());
    }
    // The data folder may be reached through a link (the one the teacher chose); what lies inside it
    // never is: a link at one of its folders or at the file is refused whatever the mode, attached
    // neither, and the teacher's folder it leads to, which holds a database of that very name, stays
    // as it was to the byte.
    void linkInsideTheDataFolderIsRefused_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("sentence");
        const QString folder = QStringLiteral(
            "Der Ordner „%1“, in dem die Datenbankdatei „%2“ liegt, ist eine Verknüpfung zu einem anderen "
            "Ordner, die dem Benutzerkonto „%3“ gehört; die Datei wird nicht geöffnet und Ihre Daten bleiben "
            "unverändert.");
        const QString me = accountOf(::geteuid());
        const QString bank = QStringLiteral("Kalmora-Text-DB-7.qmt");
        const QString backup = QStringLiteral("Kalmo7.qmd.bak");
        const QString autoBackup = QStringLiteral("Kalmo7_2025-03-14_08-15-00.qmd.bak");
        QTest::newRow("Texte") << "Texte/" + bank << "Texte" << folder.arg(QStringLiteral("Texte"), bank, me);
        QTest::newRow("Backup") << "Backup/" + backup << "Backup"
                                << folder.arg(QStringLiteral("Backup"), backup, me);
        QTest::newRow("AutoBackup") << "AutoBackup/" + autoBackup << "AutoBackup"
                                    << folder.arg(QStringLiteral("AutoBackup"), autoBackup, me);
        QTest::newRow("the file in Texte")
            << "Texte/" + bank << "Texte/" + bank << ado::LinkedDatabaseSentence("„" + bank + "“");
    }
    void linkInsideTheDataFolderIsRefused()
    {
        QFETCH(QString, relative);
        QFETCH(QString, linked);
        QFETCH(QString, sentence);
        QTemporaryDir real;
        QTemporaryDir home;
        // The teacher's own folder, holding a database of the name that the link leads to.
        const QString own = home.filePath(QStringLiteral("Eigene"));
        makeBank(QDir(own).filePath(QFileInfo(relative).fileName()));
        const QString data = home.filePath(QStringLiteral("Daten"));
        QVERIFY(QFile::link(real.path(), data));
        QVERIFY(QDir().mkpath(QFileInfo(real.filePath(linked)).path()));
        QVERIFY(QFile::link(linked == relative ? QDir(own).filePath(QFileInfo(relative).fileName()) : own,
                            real.filePath(linked)));
        const PlantedEntries::OutsideSnapshot before(own);
        const QString file = data + QLatin1Char('/') + relative;
        DataFolder::Current().Choose(data);
        const auto unchoose = qScopeGuard([] { DataFolder::Current().Choose(QString()); });

        for (const auto mode : {ado::Connection::OpenMode::ReadWrite, ado::Connection::OpenMode::ReadOnly,
                                ado::Connection::OpenMode::Create}) {
            const auto failure = FailureOf([&] {
                ado::Connection c;
                c.Open(file, mode);
                c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')"));
            });
            QVERIFY(failure);
            QCOMPARE(failure->Description(), sentence);
        }
        QCOMPARE(ado::Connection::Refusal(file), sentence);
        ado::Connection main;
        main.Open(data + QStringLiteral("/Kalmo7.qmd"), ado::Connection::OpenMode::Create);
        const auto attached = FailureOf([&] {
            main.Attach(file, QStringLiteral("fremd"));
            main.Execute(QStringLiteral("INSERT INTO fremd.t VALUES ('Bea')"));
        });
        QVERIFY(attached);
        QCOMPARE(attached->Description(), sentence);
        QCOMPARE(before.Changes(), QStringList());

        // A real folder in its place is opened, in the data folder the teacher's link leads to.
        QVERIFY(QFile::remove(real.filePath(linked)));
        makeBank(file);
        QVERIFY(ado::Connection::Refusal(file).isEmpty());
        QVERIFY(QFileInfo(real.filePath(relative)).isFile());
        QCOMPARE(before.Changes(), QStringList());
    }

    // Another account swaps a link in for the text folder while the bank is open: whatever the engine
    // does later by name (a write's journal made or removed, a compacted copy) stays in the real folder
    // or is refused naming the link, and nothing in the folder the link leads to changes.
    void linkSwappedInForTheFolderWhileOpen_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("a write after the swap") << "write";
        QTest::newRow("a commit removing its journal after the swap") << "commit";
        QTest::newRow("a compacted copy after the swap") << "copy";
    }
    void linkSwappedInForTheFolderWhileOpen()
    {
        QFETCH(QString, step);
        QTemporaryDir home;
        const QString name = QStringLiteral("Kalmora-Text-DB-7.qmt");
        const QString data = home.filePath(QStringLiteral("Daten"));
        const QString bank = data + QStringLiteral("/Texte/") + name;
        makeBank(bank);
        // Her own folder elsewhere, holding a bank and a journal of the same names.
        const QString own = home.filePath(QStringLiteral("Eigene"));
        makeBank(QDir(own).filePath(name));
        QFile letter(QDir(own).filePath(name + QStringLiteral("-journal")));
        QVERIFY(letter.open(QIODevice::WriteOnly) && letter.write("Brief") == 5);
        letter.close();
        const PlantedEntries::OutsideSnapshot before(own);
        DataFolder::Current().Choose(data);
        const auto unchoose = qScopeGuard([] { DataFolder::Current().Choose(QString()); });

        ado::Connection c;
        c.Open(bank);
        const auto swap = [&] {
            QVERIFY(QDir(data).rename(QStringLiteral("Texte"), QStringLiteral("Texte.echt")));
            QVERIFY(QFile::link(own, data + QStringLiteral("/Texte")));
        };
        std::optional<KalmoError> failure;
        if (step == QLatin1String("write")) {
            swap();
            failure = FailureOf([&] { c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')")); });
        } else if (step == QLatin1String("commit")) {
            c.BeginTrans();
            c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')"));
            swap();
            failure = FailureOf([&] { c.CommitTrans(); });
        } else {
            swap();
            failure = FailureOf([&] {
                c.Execute(QStringLiteral("VACUUM INTO ?"),
                          {ado::Connection::EnginePath(data + QStringLiteral("/Texte/.") + name +
                                                       QStringLiteral(".1a2b3c4d.tmp"))});
            });
        }
        QVERIFY(failure);
        // Said as the link it is, whether the program or the engine met it.
        QVERIFY2(failure->Description().contains(QStringLiteral("„Texte“")) &&
                     failure->Description().contains(QStringLiteral("Verknüpfung")),
                 qPrintable(failure->Description()));
        QCOMPARE(ado::CauseOf(*failure), FailureCause::Other);
        c.Close();
        QCOMPARE(before.Changes(), QStringList());

        // Her bank, back in its place, opens whole.
        QVERIFY(QFile::remove(data + QStringLiteral("/Texte")));
        QVERIFY(QDir(data).rename(QStringLiteral("Texte.echt"), QStringLiteral("Texte")));
        c.Open(bank);
        QCOMPARE(c.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // Another program exchanges the way to the copy's file for a moment while the engine opens it
    // for writing: the engine would open it for reading only and say the copy's failure as a
    // write-protected database. It is said as the exchange it is, and nothing is written.
    void copyIntoAFileWhoseWayWasExchangedWhileOpened()
    {
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("Daten"));
        const QString bank = data + QStringLiteral("/Kalmo7.qmd");
        makeBank(bank);
        DataFolder::Current().Choose(data);
        const auto unchoose = qScopeGuard([] { DataFolder::Current().Choose(QString()); });
        const QString name = QStringLiteral(".Kalmo7.qmd.bak.1a2b3c4d.tmp");
        // Made empty for the copy, as the backup makes it.
        QFile made(data + QLatin1Char('/') + name);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();

        ado::Connection c;
        c.Open(bank);
        FailingOpen::Arm(name);
        const auto disarm = qScopeGuard([] { FailingOpen::Disarm(); });
        const std::optional<KalmoError> failure = FailureOf([&] { c.CopyInto(made.fileName()); });
        QVERIFY(FailingOpen::Failed());
        QVERIFY(failure);
        QCOMPARE(failure->Description(), ado::RegularFileVfs::ExchangedSentence());
        QCOMPARE(failure->SystemError(), long(ELOOP));
        QCOMPARE(ado::PlantedSentence(*failure), failure->Description());
        QCOMPARE(QFileInfo(made.fileName()).size(), qint64(0));

        // The way whole again, the copy is made.
        c.CopyInto(made.fileName());
        QVERIFY(QFileInfo(made.fileName()).size() > 0);
    }

    // What is put at the journal's name after the bank was opened, and met only by a read (the engine
    // looks there for a journal to roll back), is neither followed nor waited on: the read goes on or
    // fails naming it, and her file that a link leads to stays as it was.
    void plantedAtTheJournalAfterOpening_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::newRow("link to her file") << "link";
        QTest::newRow("FIFO") << "fifo";
    }
    void plantedAtTheJournalAfterOpening()
    {
        QFETCH(QString, plant);
        QTemporaryDir home;
        const QString name = QStringLiteral("Kalmora-Text-DB-7.qmt");
        const QString bank = home.filePath(QStringLiteral("Daten/Texte/")) + name;
        makeBank(bank);
        const QString own = home.filePath(QStringLiteral("Eigene"));
        QVERIFY(QDir().mkpath(own));
        QFile letter(QDir(own).filePath(QStringLiteral("Brief.odt")));
        QVERIFY(letter.open(QIODevice::WriteOnly) && letter.write(QByteArray(4096, 'B')) == 4096);
        letter.close();
        const PlantedEntries::OutsideSnapshot before(own);

        ado::Connection c;
        c.Open(bank);
        const QString journal = bank + QStringLiteral("-journal");
        if (plant == QLatin1String("link"))
            QVERIFY(QFile::link(letter.fileName(), journal));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        const auto failure = FailureOf(
            [&] { QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1); });
        if (failure)
            QVERIFY2(
                failure->Description().contains(QStringLiteral("„") + name + QStringLiteral("-journal“")),
                qPrintable(failure->Description()));
        c.Close();
        QCOMPARE(before.Changes(), QStringList());
        QVERIFY(QFileInfo(journal).isSymLink() || QFileInfo(journal).exists());
    }

    // A colleague's store broken off beside her open file, in a journal of his she may read but not write:
    // the engine could neither roll it back nor read past it. Her connection goes on reading through a copy
    // of both rolled back (her data as she stored them last), refuses a change in one sentence that names
    // the journal and its owner, and leaves the file and the journal byte for byte as they lie.
    void colleaguesJournalSheMayOnlyReadIsReadThroughACopy()
    {
        if (::geteuid() != 0)
            QSKIP("Another account's journal takes the administrator to make.");
        ado::Connection c = makeDb(QStringLiteral("kollege.qmd"));
        c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Adler")});
        const QString file = c.FileName();
        const QString mid = m_dir.filePath(QStringLiteral("kollege-mitten.qmd"));
        QVERIFY(KilledWrite::CopyMidTransaction(file, mid));
        // His writer changed her very file before it was killed.
        QVERIFY(DamagedFile::Write(file, DamagedFile::Read(mid)));
        const QString journal = file + QStringLiteral("-journal");
        QVERIFY(QFile::copy(mid + QStringLiteral("-journal"), journal));
        const uid_t colleague = 4242;
        QCOMPARE(::chown(QFile::encodeName(journal).constData(), colleague, colleague), 0);
        QCOMPARE(::chmod(QFile::encodeName(journal).constData(), 0644), 0);
        const QByteArray fileBefore = DamagedFile::Read(file);
        const QByteArray journalBefore = DamagedFile::Read(journal);

        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT group_concat(name) FROM t")).toString(),
                 QStringLiteral("Adler"));
        QVERIFY(c.WriteRefusal());
        const auto refused = FailureOf(
            [&] { c.Execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {QStringLiteral("Berg")}); });
        QVERIFY(refused);
        QCOMPARE(ado::PlantedSentence(*refused), refused->Description());
        for (const QString& named : {QStringLiteral("„kollege.qmd-journal“"), accountOf(colleague)})
            QVERIFY2(refused->Description().contains(named), qPrintable(refused->Description()));
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
        c.Close();
        QCOMPARE(DamagedFile::Read(file), fileBefore);
        QCOMPARE(DamagedFile::Read(journal), journalBefore);
    }

    // A colleague's database that is not shared with her for what she asks: refused in one sentence that
    // names the account that can change that (its owner, or the administrator) and whom to ask, and left
    // byte for byte. One she may read is looked at all the same; only a write is refused.
    void colleaguesDatabaseNamesWhoCanShareIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("sentence"); // %1 his account
        QTest::newRow("his database, hers to read only")
            << 0644
            << QStringLiteral(
                   "Die Datenbankdatei „Kalmo7.qmd“ gehört dem Benutzerkonto „%1“ und ist für Sie nur "
                   "zum Lesen freigegeben, nicht zum Ändern; sie wird nicht geöffnet und bleibt "
                   "unverändert. » Bitten Sie die Person mit dem Benutzerkonto „%1“ oder Ihren "
                   "Administrator, sie für Sie zum Ändern freizugeben, und versuchen Sie es dann "
                   "noch einmal.");
        QTest::newRow("his database, not shared")
            << 0600
            << QStringLiteral(
                   "Die Datenbankdatei „Kalmo7.qmd“ gehört dem Benutzerkonto „%1“ und ist nicht für "
                   "Sie freigegeben; sie wird nicht geöffnet und bleibt unverändert. » Bitten Sie die "
                   "Person mit dem Benutzerkonto „%1“ oder Ihren Administrator, sie für Sie "
                   "freizugeben, und versuchen Sie es dann noch einmal.");
    }
    void colleaguesDatabaseNamesWhoCanShareIt()
    {
        QFETCH(int, mode);
        QFETCH(QString, sentence);
        if (::geteuid() != 0)
            QSKIP("Another account's database takes the administrator to make.");
        QTemporaryDir data;
        const QString file = data.filePath(QStringLiteral("Kalmo7.qmd"));
        makeBank(file);
        const uid_t colleague = 4242;
        QCOMPARE(::chown(QFile::encodeName(file).constData(), colleague, colleague), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const QByteArray before = contentOf(file);
        const QString said = sentence.arg(accountOf(colleague));

        QCOMPARE(ado::Connection::Refusal(file), said);
        const auto written = FailureOf([&] {
            ado::Connection c;
            c.Open(file);
            c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')"));
        });
        QVERIFY(written);
        QCOMPARE(written->Description(), said);
        const auto looked = FailureOf([&] {
            ado::Connection look;
            look.Open(file, ado::Connection::OpenMode::ReadOnly);
            QCOMPARE(look.ExecuteScalar(QStringLiteral("SELECT name FROM t")).toString(),
                     QStringLiteral("Anja"));
        });
        QCOMPARE(looked.has_value(), mode == 0600);
        if (looked)
            QCOMPARE(looked->Description(), said);
        QCOMPARE(contentOf(file), before);
    }

    // What another account put at the name of a text bank's journal is said in one sentence with its
    // owner, at the opening and at the first write after it, before the engine would follow it, wait on
    // it or fail on it, and the bank stays as it was. A journal that a colleague of the group shares
    // with this account (a write of hers broken off) is the engine's to roll back. Who can remove it
    // is judged as at the start: she herself where the folder lets her, a colleague's file (his
    // journal, maybe still needed) or anything in another account's folder with the sticky bit only
    // the administrator.
    void journalPlantedBesideTheBank_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("sticky"); // the text folder another account's, with the sticky bit
        QTest::addColumn<bool>("herself");
        QTest::newRow("link") << "link"
                              << "eine Verknüpfung, die dem Benutzerkonto „%1“ gehört" << false << true;
        QTest::newRow("dangling link")
            << "dangling"
            << "eine Verknüpfung, die dem Benutzerkonto „%1“ gehört" << false << true;
        QTest::newRow("FIFO") << "fifo"
                              << "eine Pipe (FIFO), die dem Benutzerkonto „%1“ gehört" << false << true;
        QTest::newRow("another account's file")
            << "file"
            << "eine Datei, die dem Benutzerkonto „%1“ gehört und nicht für Sie freigegeben ist" << false
            << false;
        QTest::newRow("link in a colleague's folder with the sticky bit")
            << "link"
            << "eine Verknüpfung, die dem Benutzerkonto „%1“ gehört" << true << false;
        QTest::newRow("a journal the group shares") << "shared" << QString() << false << false;
    }
    void journalPlantedBesideTheBank()
    {
        QFETCH(QString, plant);
        QFETCH(QString, what);
        QFETCH(bool, sticky);
        QFETCH(bool, herself);
        const bool administrator = ::geteuid() == 0;
        if (!administrator && (plant == QLatin1String("file") || plant == QLatin1String("shared") || sticky))
            QSKIP("Only the administrator can plant another account's file: that journal was not tried.");
        QTemporaryDir data;
        const QString bank = data.filePath(QStringLiteral("Texte/Kalmora-Text-DB-7.qmt"));
        const QString journal = bank + QStringLiteral("-journal");
        makeBank(bank);
        const QByteArray texte = QFile::encodeName(data.filePath(QStringLiteral("Texte")));
        if (sticky) {
            QCOMPARE(::chown(texte.constData(), PlantedEntries::OtherAccount, PlantedEntries::OtherAccount),
                     0);
            QCOMPARE(::chmod(texte.constData(), 01777), 0);
        }
        const QByteArray content = contentOf(bank);
        const PlantedEntries::Outside outside;
        const PlantedEntries::OutsideSnapshot before(outside.Path());
        const auto plantJournal = [&] {
            const QByteArray native = QFile::encodeName(journal);
            if (plant == QLatin1String("shared")) {
                QFile f(journal);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.close();
                QCOMPARE(::chown(native.constData(), PlantedEntries::OtherAccount, ::getegid()), 0);
                QCOMPARE(::chmod(native.constData(), 0660), 0);
                return;
            }
            const PlantedEntries::Kind kind =
                plant == QLatin1String("link")       ? PlantedEntries::Kind::LinkToOutsideFile
                : plant == QLatin1String("dangling") ? PlantedEntries::Kind::DanglingLink
                : plant == QLatin1String("fifo")     ? PlantedEntries::Kind::Fifo
                                                     : PlantedEntries::Kind::OtherAccountFile;
            QCOMPARE(PlantedEntries::Plant(kind, data.path(),
                                           QStringLiteral("Texte/Kalmora-Text-DB-7.qmt-journal"), outside),
                     QString());
            if (administrator)
                QCOMPARE(
                    ::lchown(native.constData(), PlantedEntries::OtherAccount, PlantedEntries::OtherAccount),
                    0);
        };
        const QString owner =
            administrator ? QString::number(PlantedEntries::OtherAccount) : accountOf(::geteuid());
        const QString sentence =
            what.isEmpty()
                ? QString()
                : QStringLiteral("Neben der Datenbankdatei „Kalmora-Text-DB-7.qmt“ liegt unter dem Namen "
                                 "„Kalmora-Text-DB-7.qmt-journal“ %1; die Datenbank wird daher nicht "
                                 "geöffnet und bleibt unverändert. » ")
                          .arg(what.arg(owner)) +
                      (herself ? QStringLiteral("Ihr Benutzerkonto darf „Kalmora-Text-DB-7.qmt-journal“ dort "
                                                "löschen: Löschen Sie „Kalmora-Text-DB-7.qmt-journal“ und "
                                                "versuchen Sie es dann noch einmal.")
                               : QStringLiteral("Lassen Sie „Kalmora-Text-DB-7.qmt-journal“ von Ihrem "
                                                "Administrator entfernen."));

        // Planted before the opening.
        plantJournal();
        QCOMPARE(ado::Connection::Refusal(bank), sentence);
        const auto opening = FailureOf([&] {
            ado::Connection c;
            c.Open(bank);
            c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')"));
        });
        if (sentence.isEmpty()) {
            QVERIFY2(!opening, opening ? qPrintable(opening->Description()) : "");
            return;
        }
        QVERIFY(opening);
        QCOMPARE(opening->Description(), sentence);
        QCOMPARE(contentOf(bank), content);

        // Planted while the bank is open.
        QVERIFY(::unlink(QFile::encodeName(journal).constData()) == 0);
        ado::Connection c;
        c.Open(bank);
        plantJournal();
        const auto writing = FailureOf([&] { c.Execute(QStringLiteral("INSERT INTO t VALUES ('Bea')")); });
        QVERIFY(writing);
        QCOMPARE(writing->Description(), sentence);
        c.Close();
        QCOMPARE(contentOf(bank), content);
        QCOMPARE(before.Changes(), QStringList());
    }
};

KALMORA_TEST_MAIN(TestConnection)
#include "tst_Connection.moc"
