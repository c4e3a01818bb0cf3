/*
 * Checks how basDBProcs moves values between the database and XML documents and how it passes
 * failures on. Rows from a DbFixture go through OpenRsForwardReadOnly and ConvertRsToXMLDoc, and
 * the document is compared element by element; the Rec functions are tried on a document written
 * by hand. The failure tests follow the source text of a KalmoError as it gets longer on its way
 * up. Each test that needs a database makes its own fixture, so none depends on the rows of
 * another.
 */
#include "dblib/basDBProcs.h"
#include "dblib/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/TestMain.h"

class TestBasDBProcs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readDocumentShapes()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        // A Null in one column shows below that the column still gets its element.
        f.Conn().Execute(QStringLiteral("UPDATE tbSchues SET Konf = NULL WHERE SchueID = ?"), {id});
        // One font size is a fraction and the other whole, so both number forms appear in the same
        // record. The column name with an ö is put in quotes.
        f.Conn().Execute(
            QStringLiteral("UPDATE tbKlas SET \"Namen_Schriftgröße\" = 12.5, FormularLabels_Fontsize = 9 "
                           "WHERE Klassen_ID = ?"),
            {kla});

        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            f.Conn(), QStringLiteral("SELECT s.SchueID, s.Geschl, s.Konf, s.Name, k.\"Namen_Schriftgröße\", "
                                     "k.FormularLabels_Fontsize, k.KlaSt FROM tbSchues s "
                                     "JOIN tbKlas k ON k.Klassen_ID = s.KlaID"));
        const QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        const QDomElement recs = doc.documentElement();
        QCOMPARE(recs.tagName(), QStringLiteral("Recs"));
        // One pupil joined to one class gives a single row, and so a single Rec.
        QCOMPARE(recs.childNodes().count(), 1);
        const QDomElement rec = recs.firstChildElement(QStringLiteral("Rec"));
        // Walks the children in document order: the elements must follow the SELECT list and carry
        // the bare column names, without the table aliases s and k.
        QStringList names;
        for (QDomElement e = rec.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        QCOMPARE(names,
                 QStringList({QStringLiteral("SchueID"), QStringLiteral("Geschl"), QStringLiteral("Konf"),
                              QStringLiteral("Name"), QStringLiteral("Namen_Schriftgröße"),
                              QStringLiteral("FormularLabels_Fontsize"), QStringLiteral("KlaSt")}));
        QCOMPARE(rec.firstChildElement(QStringLiteral("SchueID")).text(), id);
        // Braces around capital hex digits in groups of 8, 4, 4, 4 and 12; the {3} covers the
        // three middle groups.
        QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                    .match(id)
                    .hasMatch());
        QCOMPARE(rec.firstChildElement(QStringLiteral("Geschl")).text(), QStringLiteral("0"));
        const QDomElement konf = rec.firstChildElement(QStringLiteral("Konf"));
        // text() of an element that does not exist is empty as well, so its presence has to be
        // checked before its text.
        QVERIFY(!konf.isNull());
        QCOMPARE(konf.text(), QString());
        // The document carries a decimal comma, where the SQL above was written with a point.
        QCOMPARE(rec.firstChildElement(QStringLiteral("Namen_Schriftgröße")).text(), QStringLiteral("12,5"));
        QCOMPARE(rec.firstChildElement(QStringLiteral("FormularLabels_Fontsize")).text(),
                 QStringLiteral("9"));

        // WHERE 0 matches no row: the root must still be there, but without a Rec in it.
        ado::Recordset none =
            basDBProcs::OpenRsForwardReadOnly(f.Conn(), QStringLiteral("SELECT * FROM tbSchues WHERE 0"));
        const QDomDocument empty = basDBProcs::ConvertRsToXMLDoc(none);
        QCOMPARE(empty.documentElement().tagName(), QStringLiteral("Recs"));
        QVERIFY(!empty.documentElement().hasChildNodes());
    }

    void fractionsReadInDecimalForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << QStringLiteral("12");
        QTest::newRow("fraction") << 12.5 << QStringLiteral("12,5");
        // Values like 100000 and 0.0001 are where a short number format tends to change over to an
        // exponent.
        QTest::newRow("large whole") << 100000.0 << QStringLiteral("100000");
        QTest::newRow("small fraction") << 0.0001 << QStringLiteral("0,0001");
        QTest::newRow("negative") << -0.5 << QStringLiteral("-0,5");
    }
    void fractionsReadInDecimalForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The shortest decimal form, never an exponent ("1E+05").
        QCOMPARE(basDBProcs::ValueText(value), text);
    }

    void truthValuesReadAs255And0()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        f.AddSchue(kla, QStringLiteral("A"), QStringLiteral("Ben"), true);
        ado::Recordset rs =
            basDBProcs::OpenRsForwardReadOnly(f.Conn(), QStringLiteral("SELECT Geschl FROM tbSchues"));
        // With one row and one column, the text of the whole document is that single value.
        QCOMPARE(basDBProcs::ConvertRsToXMLDoc(rs).documentElement().text(), QStringLiteral("255"));
    }

    void reRaiseChain_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("expected");
        // The new place goes in front and the earlier source follows after " : "; with an empty
        // source the separator is left out as well.
        QTest::newRow("with source") << QStringLiteral("SQLite")
                                     << QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::GetAllFasFromDB : SQLite");
        QTest::newRow("empty source")
            << QString() << QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::GetAllFasFromDB");
    }
    void reRaiseChain()
    {
        QFETCH(QString, previous);
        QFETCH(QString, expected);
        try {
            try {
                throw KalmoError(3021, QStringLiteral("Kein aktueller Datensatz."), previous);
            } catch (...) {
                // ReRaiseError is given two names and no exception, so it has to be called inside
                // a catch block, where the current exception can still be reached. Number and
                // description must come through unchanged; only the source grows.
                basDBProcs::ReRaiseError(QStringLiteral("cZgnDB"), QStringLiteral("GetAllFasFromDB"));
            }
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), expected);
            QCOMPARE(e.Number(), 3021L);
            QCOMPARE(e.Description(), QStringLiteral("Kein aktueller Datensatz."));
        }
    }

    void providerFailureCarriesTheWholeChain()
    {
        DbFixture f;
        try {
            f.ZgnData().GetRSetReadForwardOnly(QStringLiteral("SELECT * FROM tbGibtsNicht"));
            QFAIL("no failure");
        } catch (const KalmoError& e) {
            // The place named is the shared function that opens the recordset, not the method
            // called on ZgnData; GetRSetDynamic below appears under its own class name instead.
            QCOMPARE(e.Source(),
                     QStringLiteral("OVXKalmoDB72.Dll::basDBProcs::OpenRsForwardReadOnly : SQLite"));
            // SQLite's words, with the table it did not find, are the detail for the service report.
            QVERIFY(e.Detail().contains(QStringLiteral("tbGibtsNicht")));
            // The description stays free of the engine's name, which the source does carry.
            QVERIFY(!e.Description().contains(QStringLiteral("SQLite")));
        }
        try {
            f.ZgnData().GetRSetDynamic(QStringLiteral("SELECT * FROM tbGibtsNicht"));
            QFAIL("no failure");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cZgnDB::GetRSetDynamic : SQLite"));
        }
    }

    void escapeDoublesApostrophesOnly_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien") << QStringLiteral("O''Brien");
        // The bar comes back unchanged, so the apostrophe is the one character of these samples
        // that is doubled.
        QTest::newRow("bar kept") << QStringLiteral("a|b") << QStringLiteral("a|b");
    }
    void escapeDoublesApostrophesOnly()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(basDBProcs::EscapeSQLStr(in), out);
    }

    void writeDocumentValues()
    {
        QDomDocument doc;
        doc.setContent(
            QStringLiteral("<Rec><A>12</A><B>255</B><C>1.5</C><D>{0a1b2c3d-0000-4000-8000-00000000abcd}</D>"
                           "<E>nix</E></Rec>"));
        QCOMPARE(basDBProcs::RecLng(doc, QStringLiteral("A")), 12);
        // The truth value comes back as the number 255, the same form that the read document uses
        // for true.
        QCOMPARE(basDBProcs::RecBool(doc, QStringLiteral("B")), 255);
        // A fraction is read here with a decimal point, while ValueText writes a comma.
        QCOMPARE(basDBProcs::RecDbl(doc, QStringLiteral("C")), 1.5);
        // The small letters of the GUID come back as capitals, the form in which the fixture's ids
        // are written.
        QCOMPARE(basDBProcs::RecGuid(doc, QStringLiteral("D")),
                 QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000ABCD}"));
        // A text that is no number or no GUID throws, so a wrong value is not taken for 0 or an
        // empty id. An element that is not there throws too, even when it is read as plain text.
        QVERIFY_THROWS_EXCEPTION(KalmoError, basDBProcs::RecLng(doc, QStringLiteral("E")));
        QVERIFY_THROWS_EXCEPTION(KalmoError, basDBProcs::RecGuid(doc, QStringLiteral("E")));
        QVERIFY_THROWS_EXCEPTION(KalmoError, basDBProcs::RecText(doc, QStringLiteral("Fehlt")));
    }
};

KALMORA_TEST_MAIN(TestBasDBProcs)
#include "tst_basDBProcs.moc"
