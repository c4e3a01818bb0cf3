/*
 * Tests the report database connection from several sides: connecting, closing and reconnecting,
 * reading and writing through recordsets, refusing unsuitable files, compacting, checking a file
 * without touching it, and deleting a class. Most tests start from a DbFixture, which supplies a
 * database file and helpers that add rows; clsDBZgnData or an ado connection then works on that
 * file. Expected counts therefore rest on what the fixture starts with plus what the test itself
 * adds.
 */
#include "dblib/ZgnDBCheck.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBKlaGesNos.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBUsers.h"
#include "dblib/clsDBZgnData.h"
#include "dblib/clsZeugnisDBs.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/Failure.h"
#include "support/KilledWrite.h"
#include "support/TestMain.h"

#include <QFile>

using OVXKalmoDBDll72::clsDBZgnData;

class TestClsDBZgnData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closeNeverFails()
    {
        // Without a connection CloseDB answers false instead of throwing, and a second call
        // changes nothing. The refusal test below relies on the same answer after a failed
        // connect.
        clsDBZgnData never;
        QCOMPARE(never.CloseDB(), false);
        QCOMPARE(never.CloseDB(), false);
    }

    void reconnectGivesNewTableObjects()
    {
        DbFixture f;
        clsZeugnisDBs entry;
        entry.Init(QString(), QStringLiteral("vdyin"), QString());
        QCOMPARE(entry.ZgnData(), entry.ZgnData());
        clsDBZgnData& zgn = *entry.ZgnData();
        QVERIFY(zgn.ConnectDB(f.DbFile(), QString()));
        const auto klas = zgn.Klas();
        const auto gesNos = zgn.KlaGesNos();
        // While one connection stands, Klas() hands out the same object again. The two handles are
        // kept so that they can be compared with the objects handed out after the reconnect.
        QCOMPARE(zgn.Klas(), klas);
        zgn.CloseDB();
        QVERIFY(zgn.ConnectDB(f.DbFile(), QString()));
        QVERIFY(zgn.Klas() != klas);
        QVERIFY(zgn.KlaGesNos() != gesNos);
        // No user was added here, so the two records are the ones the fixture's database starts
        // with. Reading them shows that the new table object works on the reopened file.
        QCOMPARE(zgn.Users()->GetAll().documentElement().childNodes().count(), 2);

        // Connecting again without closing first must not leave table objects on the old file.
        DbFixture other;
        other.AddKla(QStringLiteral("9z"), 4);
        const auto before = zgn.Klas();
        QVERIFY(zgn.ConnectDB(other.DbFile(), QString()));
        QVERIFY(zgn.Klas() != before);
        // The first file has no class and the other one has just 9z, so a count of 1 instead of 0
        // shows that queries now go to the other file.
        QCOMPARE(zgn.GetRSetReadForwardOnly(QStringLiteral("SELECT * FROM tbKlas")).RecordCount(), 1);
    }

    void forwardOnlyReadableAfterCloseDB()
    {
        DbFixture f;
        f.AddKla(QStringLiteral("4b"), 4);
        clsDBZgnData& zgn = f.ZgnData();
        ado::Recordset rs =
            zgn.GetRSetReadForwardOnly(QStringLiteral("SELECT Klassenbezeichnung FROM tbKlas"));
        // The connection closes before the first row is looked at, so the recordset has to hold
        // its rows itself.
        zgn.CloseDB();
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(QStringLiteral("Klassenbezeichnung")).toString(), QStringLiteral("4b"));
    }

    void dynamicRecordsetWritesBack()
    {
        DbFixture f;
        clsDBZgnData& zgn = f.ZgnData();
        ado::Recordset rs = zgn.GetRSetDynamic(QStringLiteral("SELECT * FROM tbSchule"));
        rs.Fields(QStringLiteral("Schulname1")).setValue(QStringLiteral("Grundschule „Am Bach“"));
        rs.Update();
        rs.Close();
        // A new query after Close reads the stored value, not the recordset's own copy of it.
        QCOMPARE(f.Conn().ExecuteScalar(QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(),
                 QStringLiteral("Grundschule „Am Bach“"));
    }

    void refusesForeignFiles_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("text file") << QByteArray("text");
        QTest::newRow("foreign sqlite") << QByteArray("sqlite");
        QTest::newRow("missing") << QByteArray("missing");
    }
    void refusesForeignFiles()
    {
        QFETCH(QByteArray, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Fremd.qmd"));
        if (kind == "text") {
            QFile t(file);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("Dies ist keine Datenbank, sondern ein Brief an die Eltern.\n");
        } else if (kind == "sqlite") {
            // This is a valid SQLite database with an unrelated table, so the refusal has to come
            // from the content and not from the file format.
            ado::Connection c;
            c.Open(file, ado::Connection::OpenMode::Create);
            c.Execute(QStringLiteral("CREATE TABLE rezepte (name TEXT)"));
        }
        clsDBZgnData zgn;
        try {
            zgn.ConnectDB(file, QString());
            QFAIL("connected to a foreign file");
        } catch (const KalmoError& e) {
            QVERIFY(e.Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::ConnectZgnDB")));
            QVERIFY(!e.Description().isEmpty());
        }
        // A refused file must leave the object as if it had never been connected. For the missing
        // kind the attempt must not create the file either, which an SQLite open can do.
        QVERIFY(!zgn.Connection().IsOpen());
        QCOMPARE(zgn.CloseDB(), false);
        QCOMPARE(QFile::exists(file), kind != "missing");
    }

    void compactedCopyHoldsTheSameRows()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("2c"), 2);
        // Report kind 1 puts its text into tbZgn12Texte, the table that the join on the copy reads
        // below.
        f.AddZgn(f.AddSchue(kla, QStringLiteral("Gül"), QStringLiteral("Łukasz")), 1,
                 QStringLiteral("Fleiß {gut}"));
        clsZeugnisDBs entry;
        const QString dest = f.Path(QStringLiteral("Kalmo7.tmp"));
        entry.CompactDB(f.DbFile(), QString(), dest);
        // The destination must be new: compacting onto an existing file is refused.
        QVERIFY_THROWS_EXCEPTION(KalmoError, entry.CompactDB(f.DbFile(), QString(), dest));

        clsDBZgnData copy;
        QVERIFY(copy.ConnectDB(dest, QString()));
        ado::Recordset rs = copy.GetRSetReadForwardOnly(QStringLiteral(
            "SELECT s.Name, t.BeurtLernen FROM tbSchues s JOIN tbZgn12Texte t ON t.SchueID = s.SchueID"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Value(QStringLiteral("BeurtLernen")).toString(), QStringLiteral("Fleiß {gut}"));
        QCOMPARE(copy.GetRSetReadForwardOnly(QStringLiteral("SELECT * FROM tbDefKlas")).RecordCount(), 8);
    }

    // The check of a database file before a start or a restore only looks: an older copy in her
    // database's place, with the hot journal of a write broken off beside it, stays byte for byte as it
    // was, and does not become hers for the run: her connection made anew refuses it.
    void checkOfACopyInHerPlaceOnlyLooks()
    {
        DbFixture f;
        f.AddKla(QStringLiteral("3a"), 3);
        const QString older = f.Path(QStringLiteral("alt.qmd"));
        QVERIFY(QFile::copy(f.DbFile(), older));
        f.AddKla(QStringLiteral("3b"), 3);
        // The remembered state includes class 3b, which the older copy lacks. Handing it to Open
        // at the end is what lets the connection tell the two files apart.
        const ado::SeenState seen = f.Conn().Seen();
        f.Conn().Close();
        QVERIFY(QFile::rename(f.DbFile(), f.Path(QStringLiteral("ihre.qmd"))));
        QVERIFY(KilledWrite::CopyMidTransaction(older, f.DbFile()));
        const auto content = [](const QString& file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        const QByteArray copy = content(f.DbFile());
        const QByteArray journal = content(f.DbFile() + QStringLiteral("-journal"));

        // An ordinary SQLite open would roll the hot journal back, changing the file and removing
        // the journal. The check must report Sound and leave both as they are.
        QCOMPARE(ZgnDBCheck::Check(f.DbFile()), ZgnDBHealth::Sound);
        QCOMPARE(content(f.DbFile()), copy);
        QCOMPARE(content(f.DbFile() + QStringLiteral("-journal")), journal);
        ado::Connection again;
        const auto refused =
            FailureOf([&] { again.Open(f.DbFile(), ado::Connection::OpenMode::ReadWrite, seen); });
        QVERIFY(refused);
        QCOMPARE(ado::Connection::NotHersFound(*refused), std::optional(ado::Verdict::OtherState));
        QCOMPARE(content(f.DbFile()), copy);
    }

    void deletingAClassLeavesNoOrphans()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString s = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        f.AddZgn(s, 2);
        f.AddKlaFa(kla, 2, f.AddFa(3, QStringLiteral("Deutsch")));
        f.AddKlaGesNo(kla, QStringLiteral("Schnitt"));
        // Only the class row is deleted by name; pupils, report rows, subject positions and
        // averages have to go with it. The subject itself belongs to the catalogue, not to the
        // class, so tbFas keeps its one row.
        f.Conn().Execute(QStringLiteral("DELETE FROM tbKlas WHERE Klassen_ID = ?"), {kla});
        for (const char* t : {"tbSchues", "tbZgn34Data", "tbZgn34Texte", "tbKlaFas", "tbKlaGesNos"})
            QCOMPARE(f.Count(QString::fromLatin1(t)), 0);
        QCOMPARE(f.Count(QStringLiteral("tbFas")), 1);
    }
};

KALMORA_TEST_MAIN(TestClsDBZgnData)
#include "tst_clsDBZgnData.moc"
