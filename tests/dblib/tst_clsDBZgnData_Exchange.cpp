/*
 * Tests how clsDBZgnData exchanges data with other database files: class files, files of
 * standards, version reads and font lists, followed by the pupil and subject searches on the open
 * database. The usual path is to fill a DbFixture, create a template file, export into it with the
 * Exp calls, and read it back with the FromDB calls or take it over with the Imp calls. An
 * exchange attaches the other file to the open connection and has to detach it again, so many
 * tests end by checking that only "main" is left. Failure tests also compare the data before and
 * after, since a refused exchange must change nothing.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "platform/ado/Transaction.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/Failure.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <optional>

using OVXKalmoDBDll72::clsDBZgnData;

namespace {

// Counts the Rec elements below the root. A query without rows still gives a document, so an empty
// result counts as 0 and needs no special case.
int recCount(const QDomDocument& doc)
{
    return doc.documentElement().elementsByTagName(QStringLiteral("Rec")).count();
}

// Gives the expected side of a comparison: it queries a connection directly and uses the same kind
// of record document as the exchange reads. Comparing two such documents as text covers column
// names, column order and values in one step.
QDomDocument readDoc(ado::Connection& conn, const QString& sql, const QVariantList& params = {})
{
    ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(conn, sql, params);
    return basDBProcs::ConvertRsToXMLDoc(rs);
}

// Names of the databases the connection has open: "main" and whatever is attached.
QStringList databases(ado::Connection conn)
{
    QStringList names;
    ado::Recordset rs = conn.OpenRecordset(QStringLiteral("SELECT name FROM pragma_database_list"));
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Value(QStringLiteral("name")).toString();
    return names;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data at its end
// supplies. A test builds its fixtures inside the slot, so no row sees what another one wrote.
class TestExchange : public QObject {
    Q_OBJECT

    // A class with every kind of row, under IDs that are not the first ones, so that a copy which
    // renumbered would show.
    struct FilledClass {
        int klaId = 0;
        int faId = 0;
        // Holds the IDs in the order of adding: index 0 is O'Brien and index 1 is Özdemir. They
        // are texts, unlike the numeric IDs of class and subject.
        QStringList schueIds;
    };

    FilledClass fillClass(DbFixture& f)
    {
        FilledClass c;
        f.AddFa(3, QStringLiteral("Sport"));
        f.AddFa(3, QStringLiteral("Musik"));
        c.faId = f.AddFa(3, QStringLiteral("Sachunterricht"));
        // A class is added and deleted, then 3b is added before the wanted 3a. Even if the number
        // of the deleted class were given out again, 3b would take it, so 3a cannot end up with
        // the first ID.
        const int gone = f.AddKla(QStringLiteral("alt"), 3);
        f.Conn().Execute(QStringLiteral("DELETE FROM tbKlas WHERE Klassen_ID = ?"), {gone});
        f.AddKla(QStringLiteral("3b"), 3);
        // The school year is one number made of both years, 20102011 for 2010/2011, followed by
        // the half-year.
        c.klaId = f.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
        f.AddKlaFa(c.klaId, 2, c.faId);
        f.AddKlaGesNo(c.klaId, QStringLiteral("Hauptfächer"));
        c.schueIds << f.AddSchue(c.klaId, QStringLiteral("O'Brien"), QStringLiteral("Seán"));
        c.schueIds << f.AddSchue(c.klaId, QStringLiteral("Özdemir"), QStringLiteral("Ayşe"), false);
        // The report texts carry braces, backslash codes, a pipe, quotes and letters beyond ASCII.
        // They must arrive character for character, because the tests compare the stored text and
        // not a cleaned form of it.
        f.AddZgn(c.schueIds[0], 2, QStringLiteral("{\\cf1 Seán arbeitet \\'fcberlegt.}{\\par}"));
        f.AddZgn(c.schueIds[1], 2, QStringLiteral("Ayşe | liest \"gern\""));
        return c;
    }

    // Fills a class-data file as the facade does: catalogue, then class, averages, positions,
    // pupils and each pupil's report rows.
    void exportClass(clsDBZgnData& zgn, const FilledClass& c, const QString& file)
    {
        // The order puts a row before those that refer to it: subjects before positions, the class
        // before its pupils, pupils before their reports. The templates are created without a
        // password, and a call that passes one still has to succeed.
        QVERIFY(zgn.ExpFasToDB(file, QStringLiteral("pwd")));
        QVERIFY(zgn.ExpKlaToDB(c.klaId, file, QString()));
        QVERIFY(zgn.ExpKlaGesNosToDB(c.klaId, file, QString()));
        QVERIFY(zgn.ExpKlaFasToDB(c.klaId, file, QString()));
        QVERIFY(zgn.ExpSchuesToDB(c.klaId, file, QString()));
        for (const QString& id : c.schueIds)
            QVERIFY(zgn.ExpZgnToDB(id, 2, file, QString()));
    }

private Q_SLOTS:
    void exportedClassComesBackWhole()
    {
        DbFixture src;
        const FilledClass c = fillClass(src);
        QVERIFY(c.klaId > 1);
        QVERIFY(c.faId > 1);
        // The folder name holds what SQL text would choke on.
        const QString dir = src.Path(QStringLiteral("O'Brien [Schule]"));
        QVERIFY(QDir().mkpath(dir));
        // The semicolon and the DATABASE= part would break a path pasted into a connection string,
        // just as the quote in the folder name would break one pasted into SQL text.
        const QString file = dir + QStringLiteral("/Klasse 3a; DATABASE=x.qmd");
        basDBSchema::CreateKlaTemplate(file);
        exportClass(src.ZgnData(), c, file);
        // Seven export calls have run by now, five for the class and one for each of the two
        // pupils. Each attached the file for itself, so a single missed detach would show here.
        QCOMPARE(databases(src.ZgnData().Connection()), QStringList{QStringLiteral("main")});

        // Another installation reads the file back through its own connection.
        DbFixture dst;
        clsDBZgnData& zgn = dst.ZgnData();
        const QDomDocument kla = zgn.GetKlaByIDFromDB(file, QString(), c.klaId);
        QCOMPARE(RecsColumn(kla, QStringLiteral("Klassen_ID")), QStringList{QString::number(c.klaId)});
        // The whole record is compared and not just the ID, so a column that was dropped,
        // reordered or converted on the way through the file would be noticed.
        QCOMPARE(kla.toString(),
                 readDoc(src.Conn(), QStringLiteral("SELECT * FROM tbKlas WHERE Klassen_ID = ?"), {c.klaId})
                     .toString());
        QCOMPARE(zgn.GetSchuesInKlaFromDB(file, QString(), c.klaId).toString(),
                 readDoc(src.Conn(), QStringLiteral("SELECT * FROM tbSchues WHERE KlaID = ?"), {c.klaId})
                     .toString());
        QCOMPARE(zgn.GetKlaGesNosInKlaFromDB(file, QString(), c.klaId).toString(),
                 readDoc(src.Conn(), QStringLiteral("SELECT * FROM tbKlaGesNos WHERE KlaID = ?"), {c.klaId})
                     .toString());
        QCOMPARE(zgn.GetAllFasFromDB(file, QString()).toString(),
                 readDoc(src.Conn(), QStringLiteral("SELECT * FROM tbFas")).toString());

        // A position row refers to its subject by FaID, while FaBez and IsLong describe the
        // subject. The read therefore has to bring both together from the file. The third subject
        // stands at position 2, so subject ID and position cannot be mistaken for each other.
        const QDomDocument fas = zgn.GetKlaFasInKlaFromDB(file, QString(), c.klaId);
        QCOMPARE(RecsColumn(fas, QStringLiteral("FaID")), QStringList{QString::number(c.faId)});
        QCOMPARE(RecsColumn(fas, QStringLiteral("FaBez")), QStringList{QStringLiteral("Sachunterricht")});
        QCOMPARE(RecsColumn(fas, QStringLiteral("Fach_Pos")), QStringList{QStringLiteral("2")});
        QCOMPARE(RecsColumn(fas, QStringLiteral("IsLong")), QStringList{QStringLiteral("0")});

        for (const QString& id : c.schueIds) {
            QCOMPARE(zgn.GetZgnDataFromDB(file, QString(), id, 2).toString(),
                     readDoc(src.Conn(), QStringLiteral("SELECT * FROM tbZgn34Data WHERE SchueID = ?"), {id})
                         .toString());
            const auto texte = zgn.GetZgnTexteFromDB(file, QString(), id, 2);
            QVERIFY(texte.has_value());
            // Report kind 2 has two texts, Beurt and Bem. Keys count from 1, so Key(2) is the last
            // one, and looking up an item by name ignores case: "beurt" finds Beurt.
            QCOMPARE(texte->Count(), 2);
            const QString stored =
                src.Conn()
                    .ExecuteScalar(QStringLiteral("SELECT Beurt FROM tbZgn34Texte WHERE SchueID = ?"), {id})
                    .toString();
            QCOMPARE(texte->Item(QStringLiteral("beurt")), stored);
            QCOMPARE(texte->Key(2), QStringLiteral("Bem"));
        }
        // Pins the text form of a fraction in a record document: it has a decimal comma, "40,5",
        // not a point. Code that turns such a value back into a number has to expect that.
        QCOMPARE(RecsColumn(zgn.GetZgnDataFromDB(file, QString(), c.schueIds[0], 2),
                            QStringLiteral("TextBeurtHeight")),
                 QStringList{QStringLiteral("40,5")});
        QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
    }

    void batchWritesAllOrNothingInOneAttachment_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("written") << true;
        QTest::newRow("dropped") << false;
    }

    // A batch keeps one attachment and one transaction over many export calls. BeginExportBatch
    // opens them, the Exp calls in between use them, and EndExportBatch either keeps everything or
    // drops everything, and detaches in both cases.
    void batchWritesAllOrNothingInOneAttachment()
    {
        QFETCH(bool, commit);
        DbFixture src;
        const FilledClass c = fillClass(src);
        const QString file = src.Path(QStringLiteral("O'Brien.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData& zgn = src.ZgnData();
        zgn.BeginExportBatch(file);
        QCOMPARE(databases(zgn.Connection()), (QStringList{QStringLiteral("main"), QStringLiteral("xdb")}));
        // The same helper runs unchanged inside the batch. It has already written the class row
        // when the class is exported once more below, and that repeated row is what makes the
        // extra call fail.
        exportClass(zgn, c, file);
        // A failing call inside the batch leaves nothing of itself and the batch goes on.
        QVERIFY(FailureOf([&] { zgn.ExpKlaToDB(c.klaId, file, QString()); }).has_value());
        zgn.EndExportBatch(commit);
        QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
        DbFixture dst;
        // Another fixture's connection does the reading, so it sees only what really reached the
        // file: one class and two pupils after a commit, nothing after a drop. The failed extra
        // call changes neither result.
        QCOMPARE(recCount(dst.ZgnData().GetKlaByIDFromDB(file, QString(), c.klaId)), commit ? 1 : 0);
        QCOMPARE(recCount(dst.ZgnData().GetSchuesInKlaFromDB(file, QString(), c.klaId)), commit ? 2 : 0);
        // Without a batch every call attaches on its own again.
        QVERIFY(zgn.ExpKlaToDB(c.klaId + 100, file, QString()));
        QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
    }

    void exportOfAnEmptyOrUnknownClassCopiesOnlyWhatThereIs()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        const QString file = f.Path(QStringLiteral("x.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData& zgn = f.ZgnData();
        QVERIFY(zgn.ExpKlaToDB(kla, file, QString()));
        QVERIFY(zgn.ExpSchuesToDB(kla, file, QString()));
        // No class has this ID. That is not an error: the export reports success and copies no
        // row, and the reads below give documents without records instead of failing.
        QVERIFY(zgn.ExpKlaToDB(kla + 100, file, QString()));
        QCOMPARE(recCount(zgn.GetKlaByIDFromDB(file, QString(), kla)), 1);
        QCOMPARE(recCount(zgn.GetSchuesInKlaFromDB(file, QString(), kla)), 0);
        QCOMPARE(recCount(zgn.GetKlaByIDFromDB(file, QString(), kla + 100)), 0);
        QCOMPARE(recCount(zgn.GetKlaFasInKlaFromDB(file, QString(), kla + 100)), 0);
    }

    // A report consists of a data row and a text row in two tables. The export has to write both
    // or neither, because a data row without its texts would look like a report that has been
    // emptied.
    void reportRowsTravelTogetherOrNotAtAll()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("4a"), 4);
        const QString schue = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        f.AddZgn(schue, 2);
        const QString file = f.Path(QStringLiteral("x.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData& zgn = f.ZgnData();
        QVERIFY(zgn.ExpKlaToDB(kla, file, QString()));
        QVERIFY(zgn.ExpSchuesToDB(kla, file, QString()));
        {
            // The text row is already there, so the second copy fails.
            ado::Connection x;
            x.Open(file);
            // Only the text row is planted, so the data row on its own could still be written. The
            // count of 0 in the data table afterwards shows that it was taken back when the text
            // row failed.
            x.Execute(QStringLiteral("INSERT INTO tbZgn34Texte (SchueID, Beurt) VALUES (?, 'alt')"), {schue});
            x.Close();
        }
        const auto e = FailureOf([&] { zgn.ExpZgnToDB(schue, 2, file, QString()); });
        QVERIFY(e.has_value());
        QVERIFY2(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::ExpZgnToDB")),
                 qPrintable(e->Source()));
        QCOMPARE(recCount(zgn.GetZgnDataFromDB(file, QString(), schue, 2)), 0);
        QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
        // The connection is usable again: no transaction was left open.
        QCOMPARE(zgn.Connection().TransactionDepth(), 0);
        // A further export attaches the file again and starts its own work, which would fail if
        // the broken one had left the file attached or a transaction open.
        QVERIFY(zgn.ExpKlaFasToDB(kla, file, QString()));
    }

    // The report kinds used in these tests are 1, 2 and 3, each with its own tables. The numbers
    // on either side, 0 and 4, must be refused with an error that names the report kind, for
    // reading as well as for writing.
    void unknownReportKindFails()
    {
        DbFixture f;
        const QString file = f.Path(QStringLiteral("x.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        const QString id =
            f.AddSchue(f.AddKla(QStringLiteral("1a"), 1), QStringLiteral("A"), QStringLiteral("B"));
        const auto e = FailureOf([&] { f.ZgnData().ExpZgnToDB(id, 4, file, QString()); });
        QVERIFY(e.has_value());
        QVERIFY(e->Description().contains(QStringLiteral("Zeugnisart")));
        QVERIFY(FailureOf([&] { f.ZgnData().GetZgnTexteFromDB(file, QString(), id, 0); }).has_value());
    }

    // Tells apart a text row whose text is NULL and a text row that does not exist. It also looks
    // a pupil up by an altered ID: mid(1, 36) cuts the 36 characters between the braces out of a
    // text of 38.
    void reportTextsOfAPupilWithoutTextRow()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3, 20102011, 1);
        const QString with = f.AddSchue(kla, QStringLiteral("Mit"), QStringLiteral("Text"));
        const QString without = f.AddSchue(kla, QStringLiteral("Ohne"), QStringLiteral("Text"));
        f.AddZgn(with, 3, QStringLiteral("Bemerkung"));
        // Only one pupil has a report so far, so the update without a WHERE touches just that row.
        f.Conn().Execute(QStringLiteral("UPDATE tbZgnHjTexte SET Bem = NULL"));
        const QString file = f.Path(QStringLiteral("x.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData& zgn = f.ZgnData();
        QVERIFY(zgn.ExpKlaToDB(kla, file, QString()));
        QVERIFY(zgn.ExpSchuesToDB(kla, file, QString()));
        QVERIFY(zgn.ExpZgnToDB(with, 3, file, QString()));
        // This pupil has no report rows. The export still succeeds and copies nothing, so a whole
        // class can be exported before all its reports are written.
        QVERIFY(zgn.ExpZgnToDB(without, 3, file, QString()));

        const auto texte = zgn.GetZgnTexteFromDB(file, QString(), with, 3);
        QVERIFY(texte.has_value());
        // Kind 3 has the single text Bem. Its NULL comes back as an entry with empty text, so the
        // count stays 1 and the key is still there.
        QCOMPARE(texte->Count(), 1);
        QCOMPARE(texte->Key(1), QStringLiteral("Bem"));
        QCOMPARE(texte->Item(1), QString());
        // A pupil ID in lower case or without braces names the same pupil.
        QVERIFY(zgn.GetZgnTexteFromDB(file, QString(), with.toLower().mid(1, 36), 3).has_value());
        // Without a text row there is no collection at all, while the data read answers with an
        // empty document. Callers have to test the first for a value and the second for records.
        QVERIFY(!zgn.GetZgnTexteFromDB(file, QString(), without, 3).has_value());
        QCOMPARE(recCount(zgn.GetZgnDataFromDB(file, QString(), without, 3)), 0);
    }

    void foreignFilesAreRefusedClearly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("no database") << QStringLiteral("text");
        QTest::newRow("text database") << QStringLiteral("qmt");
        QTest::newRow("open database itself") << QStringLiteral("self");
    }
    // Tries to export into four targets that cannot take a class: no file, a text file, a database
    // of another kind and the open database itself. In each case the error must be clear, keep
    // folder and password to itself, and leave the data as it was.
    void foreignFilesAreRefusedClearly()
    {
        QFETCH(QString, kind);
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        QString file = f.Path(QStringLiteral("Geheim-Ordner/fremd.qmd"));
        // The folder is made for each kind, so in the missing case it is really the file that is
        // absent and not its folder.
        QDir().mkpath(f.Path(QStringLiteral("Geheim-Ordner")));
        if (kind == QLatin1String("text")) {
            QFile t(file);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("Dies ist keine Datenbank, sondern ein Brief an die Eltern.\n");
        } else if (kind == QLatin1String("qmt")) {
            basDBSchema::CreateTxtDB(file);
        } else if (kind == QLatin1String("self")) {
            file = f.DbFile();
        }
        QByteArray before;
        // The content is remembered for the files made by this test. A missing file leaves it
        // empty, which skips the comparison at the end; the open database is checked by its class
        // count instead.
        if (kind != QLatin1String("self") && QFile::exists(file)) {
            QFile r(file);
            QVERIFY(r.open(QIODevice::ReadOnly));
            before = r.readAll();
        }
        clsDBZgnData& zgn = f.ZgnData();
        // The password is a striking word, so finding it anywhere in the error text would prove
        // that it had leaked.
        const auto e = FailureOf([&] { zgn.ExpKlaToDB(kla, file, QStringLiteral("Kennwort123")); });
        QVERIFY(e.has_value());
        QVERIFY2(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::ExpKlaToDB")),
                 qPrintable(e->Source()));
        // The file is named by its name alone; the folder and the password never appear.
        QVERIFY2(e->Description().contains(QFileInfo(file).fileName()), qPrintable(e->Description()));
        QVERIFY(!e->Description().contains(QStringLiteral("Geheim-Ordner")));
        QVERIFY(!e->Description().contains(QStringLiteral("Kennwort123")));
        QVERIFY(!e->Source().contains(QStringLiteral("Kennwort123")));
        QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
        if (kind != QLatin1String("self") && !before.isEmpty()) {
            QFile r(file);
            QVERIFY(r.open(QIODevice::ReadOnly));
            QCOMPARE(r.readAll(), before);
        }
        // Matters most for the open database as its own target: the class must not have been
        // copied onto itself or lost.
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 1);
    }

    void exchangeReadInsideATransactionIsRefused()
    {
        // SQLite attaches inside a transaction but cannot detach there: a read that went through
        // would leave the file attached, and every later exchange on the connection would fail.
        DbFixture f;
        f.AddFa(3, QStringLiteral("Sport"));
        const QString file = f.Path(QStringLiteral("x.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData& zgn = f.ZgnData();
        QVERIFY(zgn.ExpFasToDB(file, QString()));
        {
            // The transaction lasts to the end of this block and is not committed. The reads after
            // the block then run without one, on the same connection.
            ado::Transaction t(zgn.Connection());
            const auto e = FailureOf([&] { zgn.GetAllFasFromDB(file, QString()); });
            QVERIFY(e.has_value());
            QVERIFY2(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::GetAllFasFromDB")),
                     qPrintable(e->Source()));
            // The version read reports the same refusal as an empty optional, whereas the subject
            // read throws. Both must leave nothing attached.
            QVERIFY(!zgn.GetVerFromDB(file, QString()).has_value());
            QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
        }
        // Reading twice is deliberate: the first read shows that the connection can attach again,
        // the second that the first one detached the file.
        QCOMPARE(recCount(zgn.GetAllFasFromDB(file, QString())), 1);
        QCOMPARE(recCount(zgn.GetAllFasFromDB(file, QString())), 1);
    }

    // There are three outcomes: a document with a version, a document without records, and no
    // document. An empty version table gives the second; a file that cannot be read or has no such
    // table gives the third.
    void versionRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("hasDoc");
        QTest::addColumn<QString>("version");
        QTest::newRow("class template") << QStringLiteral("kla") << true << QStringLiteral("7.2");
        QTest::newRow("standards template") << QStringLiteral("stnd") << true << QStringLiteral("7.2");
        QTest::newRow("empty version table") << QStringLiteral("norows") << true << QString();
        QTest::newRow("connected file itself") << QStringLiteral("self") << true << QStringLiteral("7.2");
        QTest::newRow("missing file") << QStringLiteral("missing") << false << QString();
        QTest::newRow("not a database") << QStringLiteral("text") << false << QString();
        QTest::newRow("no version table") << QStringLiteral("qmt") << false << QString();
        // The file for this row is a good standards template, so the missing result can only come
        // from the closed connection.
        QTest::newRow("not connected") << QStringLiteral("closed") << false << QString();
    }
    void versionRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, hasDoc);
        QFETCH(QString, version);
        DbFixture f;
        QString file = f.Path(QStringLiteral("x.qmd"));
        if (kind == QLatin1String("kla") || kind == QLatin1String("norows")) {
            basDBSchema::CreateKlaTemplate(file);
        } else if (kind == QLatin1String("stnd") || kind == QLatin1String("closed")) {
            basDBSchema::CreateStndTemplate(file);
        } else if (kind == QLatin1String("qmt")) {
            basDBSchema::CreateTxtDB(file);
        } else if (kind == QLatin1String("text")) {
            QFile t(file);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write(QByteArray(4096, 'x'));
        } else if (kind == QLatin1String("self")) {
            file = f.DbFile();
        }
        // The table stays and only its rows go, which sets this case apart from the database that
        // has no version table.
        if (kind == QLatin1String("norows")) {
            ado::Connection x;
            x.Open(file);
            x.Execute(QStringLiteral("DELETE FROM tbDBVer"));
            x.Close();
        }
        clsDBZgnData& zgn = f.ZgnData();
        if (kind == QLatin1String("closed"))
            zgn.CloseDB();
        const std::optional<QDomDocument> doc = zgn.GetVerFromDB(file, QStringLiteral("pwd"));
        QCOMPARE(doc.has_value(), hasDoc);
        if (!hasDoc)
            return;
        QCOMPARE(doc->documentElement().tagName(), QStringLiteral("Recs"));
        if (version.isEmpty()) {
            QCOMPARE(recCount(*doc), 0);
        } else {
            // Builds the version from its two columns: "7", a point and "2" give "7.2". All rows
            // are joined, so a second version row would lengthen the text and fail the comparison.
            QCOMPARE(RecsColumn(*doc, QStringLiteral("MajorVer")).join(QString()) + QLatin1Char('.') +
                         RecsColumn(*doc, QStringLiteral("MinorVer")).join(QString()),
                     version);
        }
        QCOMPARE(databases(zgn.Connection()), QStringList{QStringLiteral("main")});
    }

    // Carries the standards from one installation to another. One row is changed first, so source
    // and target differ before the import and equal tables afterwards mean that something was
    // really taken over.
    void classStandardsAreReplacedWhole()
    {
        DbFixture src;
        src.Conn().Execute(
            QStringLiteral("UPDATE tbDefKlas SET ZgnTitle1 = 'Jahreszeugnis', ZgnTexteFont = 'Verdana' "
                           "WHERE KlaSt = 3 AND Halbjahr = 2"));
        const QString file = src.Path(QStringLiteral("Standards.qmd"));
        basDBSchema::CreateStndTemplate(file);
        QVERIFY(src.ZgnData().ExpSDataToDB(file, QString()));
        QVERIFY(src.ZgnData().ExpFasToDB(file, QString()));
        QVERIFY(src.ZgnData().ExpKlasDefsToDB(file, QString()));
        QVERIFY(src.ZgnData().ExpKlaFasDefsToDB(file, QString()));

        DbFixture dst;
        QVERIFY(dst.ZgnData().ImpKlasDefsFromDB(file, QString()));
        // The target has its own 8 rows before the import. Still 8 afterwards means that they were
        // replaced; adding to them would have given 16.
        QCOMPARE(dst.Count(QStringLiteral("tbDefKlas")), 8);
        // The sorting makes the comparison independent of the order in which the import inserted
        // the rows.
        const QString all = QStringLiteral("SELECT * FROM tbDefKlas ORDER BY KlaSt, Halbjahr");
        QCOMPARE(readDoc(dst.Conn(), all).toString(), readDoc(src.Conn(), all).toString());
    }

    void failedStandardsImportKeepsTheOldOnes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("duplicate row half-way") << QStringLiteral("duplicate");
        QTest::newRow("no standards in the file") << QStringLiteral("empty");
        QTest::newRow("wrong columns") << QStringLiteral("columns");
    }
    // Feeds the import files that it cannot take over completely. Replacing the standards means
    // that the old rows have to go, so a failure at any point must bring all of them back.
    void failedStandardsImportKeepsTheOldOnes()
    {
        QFETCH(QString, kind);
        DbFixture f;
        f.Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTitle2 = 'eigener Titel'"));
        const QString all = QStringLiteral("SELECT * FROM tbDefKlas ORDER BY KlaSt, Halbjahr");
        // The title set just before marks the rows as this database's own. With the text taken
        // here, a lost or mixed row shows up afterwards.
        const QString before = readDoc(f.Conn(), all).toString();

        const QString file = f.Path(QStringLiteral("Standards.qmd"));
        {
            // A file made elsewhere: its tbDefKlas has no key, so it may hold a row twice.
            ado::Connection x;
            x.Open(file, ado::Connection::OpenMode::Create);
            x.Attach(f.DbFile(), QStringLiteral("src"));
            if (kind == QLatin1String("columns")) {
                x.Execute(QStringLiteral(
                    "CREATE TABLE tbDefKlas AS SELECT KlaSt, Halbjahr, ZgnTitle1 FROM src.tbDefKlas"));
            } else {
                // CREATE TABLE AS copies columns and rows but no keys, so this table accepts the
                // repeated rows added below. The target's table does not, and the import meets the
                // repeats only after other rows.
                x.Execute(
                    QStringLiteral("CREATE TABLE tbDefKlas AS SELECT * FROM src.tbDefKlas WHERE KlaSt <= 2"));
                // The foreign title differs from the one in the open database, so a single row
                // left over from the failed import would give itself away.
                x.Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTitle2 = 'fremd'"));
                if (kind == QLatin1String("duplicate"))
                    x.Execute(
                        QStringLiteral("INSERT INTO tbDefKlas SELECT * FROM tbDefKlas WHERE KlaSt = 2"));
                else
                    x.Execute(QStringLiteral("DELETE FROM tbDefKlas"));
            }
            x.Detach(QStringLiteral("src"));
            x.Close();
        }
        const auto e = FailureOf([&] { f.ZgnData().ImpKlasDefsFromDB(file, QString()); });
        QVERIFY(e.has_value());
        QVERIFY(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::ImpKlasDefsFromDB")));
        QCOMPARE(f.Count(QStringLiteral("tbDefKlas")), 8);
        QCOMPARE(readDoc(f.Conn(), all).toString(), before);
        QCOMPARE(databases(f.ZgnData().Connection()), QStringList{QStringLiteral("main")});
    }

    void schoolDataImport_data()
    {
        QTest::addColumn<bool>("withSName");
        QTest::newRow("with school name") << true;
        QTest::newRow("without school name") << false;
    }
    // Imports the school's data with and without its name. The flag decides over the three name
    // lines only; head teacher, fonts, year format and the other settings are taken over in both
    // cases.
    void schoolDataImport()
    {
        QFETCH(bool, withSName);
        DbFixture src;
        src.Conn().Execute(QStringLiteral(
            "UPDATE tbSchule SET Schulname1 = 'Grundschule am Bach', Schulname2 = NULL, Schulname3 = "
            "'O''Brien-Weg', "
            "Schulleiter = 'Frau Gül', Schulleiter_Geschlecht = 2, Klassenlehrer_Geschlecht = 1, "
            "SNameFont = 'Verdana', ZgnTitleFont = 'Georgia', SJahrFormat = 3, "
            "IsFaCombExistInKlaSt3 = 255, IsFaCombExistInKlaSt4 = NULL"));
        const QString file = src.Path(QStringLiteral("Standards.qmd"));
        basDBSchema::CreateStndTemplate(file);
        QVERIFY(src.ZgnData().ExpSDataToDB(file, QString()));

        DbFixture dst;
        // The target gets values that differ from the source, so it can be seen for each column
        // whether it was overwritten or kept.
        dst.Conn().Execute(
            QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Eigene Schule', Schulname2 = 'Zeile 2', "
                           "IsFaCombExistInKlaSt4 = 255"));
        QVERIFY(dst.ZgnData().ImpSDataFromDB(file, QString(), withSName));
        const QDomDocument got = readDoc(dst.Conn(), QStringLiteral("SELECT * FROM tbSchule"));
        // Reads one column of the single record. value(0) gives an empty text when the column has
        // no entry, so a gap fails the comparison instead of the index.
        const auto value = [&](const char* c) { return RecsColumn(got, QLatin1String(c)).value(0); };
        QCOMPARE(value("Schulname1"),
                 withSName ? QStringLiteral("Grundschule am Bach") : QStringLiteral("Eigene Schule"));
        // The source has NULL here. With the flag that clears the target's "Zeile 2", because the
        // name lines are taken over as a set; without it the line stays.
        QCOMPARE(value("Schulname2"), withSName ? QString() : QStringLiteral("Zeile 2"));
        QCOMPARE(value("Schulname3"), withSName ? QStringLiteral("O'Brien-Weg") : QString());
        QCOMPARE(value("Schulleiter"), QStringLiteral("Frau Gül"));
        QCOMPARE(value("Schulleiter_Geschlecht"), QStringLiteral("2"));
        QCOMPARE(value("Klassenlehrer_Geschlecht"), QStringLiteral("1"));
        QCOMPARE(value("SNameFont"), QStringLiteral("Verdana"));
        QCOMPARE(value("ZgnTitleFont"), QStringLiteral("Georgia"));
        QCOMPARE(value("SJahrFormat"), QStringLiteral("3"));
        QCOMPARE(value("IsFaCombExistInKlaSt3"), QStringLiteral("255"));
        // NULL in the source does not mean "leave as it is": the target's 255 is replaced by 0.
        QCOMPARE(value("IsFaCombExistInKlaSt4"), QStringLiteral("0"));
        QCOMPARE(dst.Count(QStringLiteral("tbSchule")), 1);
    }

    void damagedSchoolDataIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("no row") << QStringLiteral("DELETE FROM tbSchule");
        QTest::newRow("no school-year format") << QStringLiteral("UPDATE tbSchule SET SJahrFormat = NULL");
        // SQLite keeps a text in a numeric column when it cannot be converted, so a file can
        // really hold such a value and the import has to check for it.
        QTest::newRow("title form not a number")
            << QStringLiteral("UPDATE tbSchule SET Schulleiter_Geschlecht = 'x'");
    }
    void damagedSchoolDataIsRefused()
    {
        QFETCH(QString, damage);
        DbFixture f;
        const QString file = f.Path(QStringLiteral("Standards.qmd"));
        basDBSchema::CreateStndTemplate(file);
        // The file receives Neu and format 2, then the open database is set to Alt and 4. After
        // the refused import both old values must still stand, so a half-done takeover of either
        // column would show.
        f.Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Neu', SJahrFormat = 2"));
        QVERIFY(f.ZgnData().ExpSDataToDB(file, QString()));
        f.Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Alt', SJahrFormat = 4"));
        {
            ado::Connection x;
            x.Open(file);
            x.Execute(damage);
            x.Close();
        }
        const auto e = FailureOf([&] { f.ZgnData().ImpSDataFromDB(file, QString(), true); });
        QVERIFY(e.has_value());
        QVERIFY2(e->Description().contains(QStringLiteral("Standards.qmd")), qPrintable(e->Description()));
        const QDomDocument got = readDoc(f.Conn(), QStringLiteral("SELECT * FROM tbSchule"));
        QCOMPARE(RecsColumn(got, QStringLiteral("Schulname1")), QStringList{QStringLiteral("Alt")});
        QCOMPARE(RecsColumn(got, QStringLiteral("SJahrFormat")), QStringList{QStringLiteral("4")});
    }

    // Collects the font names from the school data and the class standards of a file, each name
    // once and in alphabetical order, then resets the fonts of the open database.
    void fontsOfTheStandardsEachOnce()
    {
        DbFixture f;
        f.Conn().Execute(
            QStringLiteral("UPDATE tbSchule SET SNameFont = 'Georgia', ZgnTitleFont = 'Georgia'"));
        f.Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTexteFont = 'Verdana' WHERE KlaSt = 4"));
        // Levels 2 and 3 keep the fixture's font, level 4 has Verdana and level 1 has none. The
        // expected list has no empty name, so NULL must be left out; Georgia stands in two columns
        // and is listed once.
        f.Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTexteFont = NULL WHERE KlaSt = 1"));
        const QString file = f.Path(QStringLiteral("Standards.qmd"));
        basDBSchema::CreateStndTemplate(file);
        QVERIFY(f.ZgnData().ExpSDataToDB(file, QString()));
        QVERIFY(f.ZgnData().ExpKlasDefsToDB(file, QString()));
        const Collection<QString> fonts = f.ZgnData().GetFontsInStndsFromDB(file, QString());
        QStringList names;
        for (const QString& n : fonts)
            names << n;
        QCOMPARE(names, QStringList(
                            {QStringLiteral("Arial"), QStringLiteral("Georgia"), QStringLiteral("Verdana")}));

        // The two resets work on the open database and not on the file. Afterwards all 8 class
        // standards have Arial, including those that had no font.
        f.ZgnData().ResetFontsInSData();
        f.ZgnData().ResetFontsInDefKlas();
        QCOMPARE(f.Count(QStringLiteral("tbSchule"),
                         QStringLiteral("SNameFont = 'Arial' AND ZgnTitleFont = 'Arial'")),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbDefKlas"), QStringLiteral("ZgnTexteFont = 'Arial'")), 8);
    }

    // Reads the default subject positions from a file. The position row holds only level, position
    // and subject ID, so the subjects are exported too; the names in the result come from there.
    void defaultSubjectPositionsFromTheFile()
    {
        DbFixture f;
        const int fa = f.AddFa(4, QStringLiteral("Englisch"), QStringLiteral("mündlich"), true);
        f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (4, 5, ?)"),
                         {fa});
        const QString file = f.Path(QStringLiteral("Standards.qmd"));
        basDBSchema::CreateStndTemplate(file);
        QVERIFY(f.ZgnData().ExpFasToDB(file, QString()));
        QVERIFY(f.ZgnData().ExpKlaFasDefsToDB(file, QString()));
        const QDomDocument doc = f.ZgnData().GetAllKlaFasDefsFromDB(file, QString());
        QCOMPARE(recCount(doc), 1);
        QStringList names;
        // Walks through the columns of the only record and writes each as name=value. This pins
        // the column order as well as the values, and shows that a true IsLong is stored as 255.
        for (QDomElement c = doc.documentElement().firstChildElement().firstChildElement(); !c.isNull();
             c = c.nextSiblingElement())
            names << c.tagName() + QLatin1Char('=') + c.text();
        QCOMPARE(names,
                 QStringList({QStringLiteral("KlaSt=4"), QStringLiteral("Fach_Pos=5"),
                              QStringLiteral("FaID=") + QString::number(fa), QStringLiteral("FaBez=Englisch"),
                              QStringLiteral("FaBez2=mündlich"), QStringLiteral("IsLong=255")}));
    }

    // A 0 or an empty text means that the criterion is not used. The criteria that are given must
    // all hold at once.
    void pupilSearch_data()
    {
        QTest::addColumn<int>("sjahr");
        QTest::addColumn<int>("hjahr");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<QString>("klaBez");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QStringList>("expected");
        // The list is in the expected order: year, half-year, class, surname, first name. Äbi
        // comes before O'Brien, so Ä sorts with A and not behind Z as its character code would
        // place it. The rows below pick from this list by index.
        const QStringList all{
            QStringLiteral("2009/1/3a: Müller Jan"),   QStringLiteral("2010/1/1a: Ober Anna"),
            QStringLiteral("2010/2/1a: Äbi Zoe"),      QStringLiteral("2010/2/1a: O'Brien Seán"),
            QStringLiteral("2010/2/1a: Ober Anna"),    QStringLiteral("2010/2/1a: Ober Ben"),
            QStringLiteral("2010/2/1b: O'Brien Mary"), QStringLiteral("2010/2/4a: Zander Ute")};
        QTest::newRow("no criterion") << 0 << 0 << 0 << QString() << QString() << QString() << all;
        QTest::newRow("O'Brien by name") << 0 << 0 << 0 << QString() << QStringLiteral("O'Brien") << QString()
                                         << QStringList({all[3], all[6]});
        QTest::newRow("case ignored") << 0 << 0 << 0 << QString() << QStringLiteral("o'BRIEN")
                                      << QStringLiteral("SEÁN") << QStringList({all[3]});
        // SQLite's own NOCASE folds only the letters A to Z, so this row fails if the search
        // relies on it alone.
        QTest::newRow("umlaut case ignored")
            << 0 << 0 << 0 << QString() << QStringLiteral("äBI") << QString() << QStringList({all[2]});
        // O'B is the beginning of two surnames but equal to none, so the result is empty.
        QTest::newRow("whole texts only")
            << 0 << 0 << 0 << QString() << QStringLiteral("O'B") << QString() << QStringList();
        // Ober Anna is in class 1a in both half-years; only the entry of the first one may be
        // found.
        QTest::newRow("school year and half-year")
            << 20102011 << 1 << 0 << QString() << QString() << QString() << QStringList({all[1]});
        QTest::newRow("class level and designation")
            << 0 << 0 << 1 << QStringLiteral("1B") << QString() << QString() << QStringList({all[6]});
        QTest::newRow("all together") << 20102011 << 2 << 1 << QStringLiteral("1a") << QStringLiteral("Ober")
                                      << QStringLiteral("Ben") << QStringList({all[5]});
    }
    void pupilSearch()
    {
        QFETCH(int, sjahr);
        QFETCH(int, hjahr);
        QFETCH(int, klaSt);
        QFETCH(QString, klaBez);
        QFETCH(QString, name);
        QFETCH(QString, vorname);
        QFETCH(QStringList, expected);
        DbFixture f;
        // Classes and pupils are added out of order, so the expected sequence can only come from
        // the search's own sorting.
        const int k4a = f.AddKla(QStringLiteral("4a"), 4, 20102011, 2);
        const int k1b = f.AddKla(QStringLiteral("1b"), 1, 20102011, 2);
        const int k1a = f.AddKla(QStringLiteral("1a"), 1, 20102011, 2);
        const int k1aHj1 = f.AddKla(QStringLiteral("1a"), 1, 20102011, 1);
        const int k3a = f.AddKla(QStringLiteral("3a"), 3, 20092010, 1);
        f.AddKla(QStringLiteral("2c"), 2, 20102011, 2); // no pupils: not listed
        f.AddSchue(k4a, QStringLiteral("Zander"), QStringLiteral("Ute"), false);
        f.AddSchue(k1a, QStringLiteral("Ober"), QStringLiteral("Ben"));
        f.AddSchue(k1a, QStringLiteral("O'Brien"), QStringLiteral("Seán"));
        f.AddSchue(k1a, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        f.AddSchue(k1a, QStringLiteral("Äbi"), QStringLiteral("Zoe"), false);
        f.AddSchue(k1b, QStringLiteral("O'Brien"), QStringLiteral("Mary"), false);
        f.AddSchue(k1aHj1, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        f.AddSchue(k3a, QStringLiteral("Müller"), QStringLiteral("Jan"));

        const QDomDocument doc = f.ZgnData().GetAllSchuesByCrit(sjahr, hjahr, klaSt, klaBez, name, vorname);
        QStringList got;
        for (QDomElement rec = doc.documentElement().firstChildElement(); !rec.isNull();
             rec = rec.nextSiblingElement()) {
            QStringList tags;
            for (QDomElement c = rec.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                tags << c.tagName();
            // The names and the order of the columns are part of the result, so they are checked
            // for each record before its values are read.
            QCOMPARE(tags, QStringList({QStringLiteral("Klassen_ID"), QStringLiteral("Schuljahr"),
                                        QStringLiteral("Halbjahr"), QStringLiteral("KlaSt"),
                                        QStringLiteral("Klassenbezeichnung"), QStringLiteral("SchueID"),
                                        QStringLiteral("Name"), QStringLiteral("Vorname")}));
            const auto v = [&](const char* c) { return rec.firstChildElement(QLatin1String(c)).text(); };
            // Shortens a record to one line: 20102011 is cut to 2010, giving for example
            // "2010/2/1a: Ober Ben".
            got << v("Schuljahr").left(4) + QLatin1Char('/') + v("Halbjahr") + QLatin1Char('/') +
                       v("Klassenbezeichnung") + QStringLiteral(": ") + v("Name") + QLatin1Char(' ') +
                       v("Vorname");
        }
        QCOMPARE(got, expected);
    }

    void subjectsByName_data()
    {
        QTest::addColumn<QString>("bez");
        QTest::addColumn<QString>("bez2");
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<QStringList>("expected");
        // The additional name matches no subject, yet both Deutsch entries are found, so it plays
        // no part for single-column subjects. Level 3 comes first although level 4 was added
        // first.
        QTest::newRow("single-column ignores the additional name")
            << QStringLiteral("deutsch") << QStringLiteral("egal") << false
            << QStringList({QStringLiteral("3 Deutsch -"), QStringLiteral("4 Deutsch -")});
        QTest::newRow("multi-column with additional name")
            << QStringLiteral("Englisch") << QStringLiteral("MÜNDLICH") << true
            << QStringList({QStringLiteral("3 Englisch mündlich"), QStringLiteral("4 Englisch mündlich")});
        // The first hit has NULL as additional name and is written with a dash, the second has an
        // empty text and ends in a blank. The single-column Englisch of level 4 has NULL too but
        // must stay out, because isLong differs.
        QTest::newRow("multi-column without additional name finds Null and empty alike")
            << QStringLiteral("Englisch") << QString() << true
            << QStringList({QStringLiteral("3 Englisch -"), QStringLiteral("4 Englisch ")});
        QTest::newRow("apostrophe") << QStringLiteral("Schüler's Wahl") << QString() << false
                                    << QStringList({QStringLiteral("4 Schüler's Wahl -")});
    }
    // Searches the catalogue by subject name, ignoring case. Only multi-column subjects are also
    // compared by their additional name.
    void subjectsByName()
    {
        QFETCH(QString, bez);
        QFETCH(QString, bez2);
        QFETCH(bool, isLong);
        QFETCH(QStringList, expected);
        DbFixture f;
        f.AddFa(4, QStringLiteral("Deutsch"));
        f.AddFa(3, QStringLiteral("Deutsch"));
        f.AddFa(4, QStringLiteral("Englisch"), QStringLiteral("mündlich"), true);
        f.AddFa(3, QStringLiteral("Englisch"), QStringLiteral("mündlich"), true);
        f.AddFa(3, QStringLiteral("Englisch"), QVariant(), true);
        // An empty text here and an invalid QVariant above give an empty column and a NULL column,
        // the two cases that the search has to treat alike.
        f.AddFa(4, QStringLiteral("Englisch"), QStringLiteral(""), true);
        f.AddFa(4, QStringLiteral("Englisch"), QVariant(), false);
        f.AddFa(4, QStringLiteral("Schüler's Wahl"));
        const QDomDocument doc = f.ZgnData().GetAllFasByFaBez(bez, bez2, isLong);
        QStringList got;
        for (QDomElement rec = doc.documentElement().firstChildElement(); !rec.isNull();
             rec = rec.nextSiblingElement()) {
            // In the document NULL and an empty text look the same. The database is therefore
            // asked by FaID whether the column is NULL, and only then is the dash written.
            const QDomElement b2 = rec.firstChildElement(QStringLiteral("FaBez2"));
            got << rec.firstChildElement(QStringLiteral("KlaSt")).text() + QLatin1Char(' ') +
                       rec.firstChildElement(QStringLiteral("FaBez")).text() + QLatin1Char(' ') +
                       (f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ? AND FaBez2 IS NULL"),
                                {rec.firstChildElement(QStringLiteral("FaID")).text().toInt()}) == 1
                            ? QStringLiteral("-")
                            : b2.text());
        }
        QCOMPARE(got, expected);
    }

    void deleteFachRemovesOnlyTheCatalogueRow()
    {
        DbFixture f;
        const int fa = f.AddFa(3, QStringLiteral("Kunst"));
        const int other = f.AddFa(3, QStringLiteral("Musik"));
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        f.AddKlaFa(kla, 4, fa);
        QVERIFY(f.ZgnData().DeleteFach(fa));
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ?"), {fa}), 0);
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ?"), {other}), 1);
        // The class keeps its position row although the subject it names is gone. Deleting a
        // subject does not reach into the classes, so code that reads positions must not count on
        // finding the subject.
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas")), 1);
    }
};

// The test class with its Q_OBJECT is defined in this source file and not in a header, so the
// generated moc code has to be included here, after the class.
KALMORA_TEST_MAIN(TestExchange)
#include "tst_clsDBZgnData_Exchange.moc"
