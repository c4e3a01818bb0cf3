/*
 * Runs the class table access against a database built afresh by DbFixture in each test that needs
 * one, so the tests share no rows and may run in any order. A write document from klaDoc goes
 * through AddNew or Update, and the result is read back with GetKlaByID, a direct query or a row
 * count. Where a call must fail, the test checks both the KalmoError and that the stored rows
 * stayed as they were. The remaining tests cover lookup by criteria, deletion with dependent rows,
 * the list of classes per subject and the row of defaults.
 */
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBKlasDefs.h"
#include "dblib/clsDBSchues.h"
#include "platform/ado/Recordset.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

class TestClsDBKlas : public QObject {
    Q_OBJECT

    // A complete write document of a class as the class record builds it.
    static QDomDocument klaDoc(const QString& bez, int klaSt = 3, int hj = 2)
    {
        // Values go in as text, as in a real write document. Klassen_ID is 0 because AddNew
        // ignores it; a test of Update must put the real ID there first. Flags are written as 255
        // or 0, and fractions with a decimal point, so 12.5 here is read back as 12,5.
        return RecDoc({{QStringLiteral("Klassen_ID"), QStringLiteral("0")},
                       {QStringLiteral("Klassenbezeichnung"), bez},
                       {QStringLiteral("KlaSt"), QString::number(klaSt)},
                       {QStringLiteral("Schuljahr"), QStringLiteral("20102011")},
                       {QStringLiteral("Halbjahr"), QString::number(hj)},
                       {QStringLiteral("ZgnTitle1"), QStringLiteral("Zeugnis")},
                       {QStringLiteral("ZgnTitle2"), QStringLiteral("der Grundschule")},
                       {QStringLiteral("ZgnTitleNv1"), QStringLiteral("Zeugnis")},
                       {QStringLiteral("ZgnTitleNv2"), QStringLiteral("")},
                       {QStringLiteral("ZgnTexteFont"), QStringLiteral("Arial")},
                       {QStringLiteral("Klassenkennung_Schriftgröße"), QStringLiteral("12.5")},
                       {QStringLiteral("Klassenkennung_Fettschrift"), QStringLiteral("255")},
                       {QStringLiteral("Fächernoten_Schriftgröße"), QStringLiteral("11")},
                       {QStringLiteral("Fächernoten_Fettschrift"), QStringLiteral("0")},
                       {QStringLiteral("Fächernoten_Align"), QStringLiteral("1")},
                       {QStringLiteral("Namen_Schriftgröße"), QStringLiteral("14")},
                       {QStringLiteral("Namen_Fettschrift"), QStringLiteral("255")},
                       {QStringLiteral("Notenbezeichnungsart"), QStringLiteral("4")},
                       {QStringLiteral("Datum"), QStringLiteral("01.07.2011")},
                       {QStringLiteral("Klassenlehrer"), QStringLiteral("Frau O'Neill")},
                       {QStringLiteral("Klassenlehrer_Geschlecht"), QStringLiteral("2")},
                       {QStringLiteral("FormularLabels_Fontsize"), QStringLiteral("8")},
                       {QStringLiteral("PapierFormat"), QStringLiteral("0")},
                       {QStringLiteral("Lochung_Typ"), QStringLiteral("1")},
                       {QStringLiteral("Rand_Aussen"), QStringLiteral("15")},
                       {QStringLiteral("FasDist"), QStringLiteral("60")},
                       {QStringLiteral("SNameFontSize"), QStringLiteral("16")},
                       {QStringLiteral("SNameFontBold"), QStringLiteral("255")},
                       {QStringLiteral("ZgnTitleFontSize"), QStringLiteral("20")},
                       {QStringLiteral("ZgnTitleFontBold"), QStringLiteral("255")},
                       {QStringLiteral("ULKlaDaten"), QStringLiteral("0")},
                       {QStringLiteral("ULSchueDaten"), QStringLiteral("255")},
                       {QStringLiteral("ULNoDaten"), QStringLiteral("0")},
                       {QStringLiteral("ULDate"), QStringLiteral("255")},
                       {QStringLiteral("IsFaCombExistInKlaFas"), QStringLiteral("0")}});
    }

    // Goes through GetKlaByID, so it sees the text as a reader of the document gets it, with
    // numbers in German form. An unknown class or a misspelt column yields a null element and
    // therefore an empty text, not an error, so an empty result alone does not show that the
    // column exists.
    static QString column(DbFixture& f, int klaId, const QString& col)
    {
        const QDomDocument doc = f.ZgnData().Klas()->GetKlaByID(klaId);
        return doc.documentElement().firstChildElement(QStringLiteral("Rec")).firstChildElement(col).text();
    }

private Q_SLOTS:
    // Qt Test calls this function before the test of the same name and then runs that test once
    // per row. Each failing row differs from the stored class 3'a, level 3, 20102011, half-year 2,
    // in one criterion, so a wrong hit points at the criterion that was not compared.
    void getKlaIdByCrits_data()
    {
        QTest::addColumn<QString>("bez");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("sjahr");
        QTest::addColumn<int>("hj");
        QTest::addColumn<bool>("found");
        QTest::newRow("apostrophe") << QStringLiteral("3'a") << 3 << 20102011 << 2 << true;
        QTest::newRow("letter case ignored") << QStringLiteral("3'A") << 3 << 20102011 << 2 << true;
        QTest::newRow("other designation") << QStringLiteral("3a") << 3 << 20102011 << 2 << false;
        QTest::newRow("other level") << QStringLiteral("3'a") << 4 << 20102011 << 2 << false;
        QTest::newRow("other year") << QStringLiteral("3'a") << 3 << 20112012 << 2 << false;
        QTest::newRow("other half-year") << QStringLiteral("3'a") << 3 << 20102011 << 1 << false;
    }
    void getKlaIdByCrits()
    {
        QFETCH(QString, bez);
        QFETCH(int, klaSt);
        QFETCH(int, sjahr);
        QFETCH(int, hj);
        QFETCH(bool, found);
        DbFixture f;
        // The extra class comes first, so a lookup that simply returned the first row would give
        // the wrong ID. Rows with found set to false expect -1, the answer for no match.
        f.AddKla(QStringLiteral("3b"), 3);
        const int id = f.AddKla(QStringLiteral("3'a"), 3, 20102011, 2);
        QCOMPARE(f.ZgnData().Klas()->GetKlaIdByCrits(bez, klaSt, sjahr, hj), found ? id : -1);
    }

    void addNewReturnsTheNewIdAndStoresTheDocument()
    {
        DbFixture f;
        // This class lends its ID to the document below. If AddNew used that ID, the new ID would
        // not be greater than the old one, or the designation 1a would be lost.
        const int before = f.AddKla(QStringLiteral("1a"), 1);
        QDomDocument doc = klaDoc(QStringLiteral("3'a"));
        SetRecText(doc, QStringLiteral("Klassen_ID"), QString::number(before)); // not used
        const qint32 id = f.ZgnData().Klas()->AddNew(doc);
        QVERIFY(id > before);
        // The lookup must give the same ID that AddNew returned, which ties the return value to
        // the row really stored and not just to some new number.
        QCOMPARE(f.ZgnData().Klas()->GetKlaIdByCrits(QStringLiteral("3'a"), 3, 20102011, 2), id);
        QCOMPARE(column(f, id, QStringLiteral("Klassenlehrer")), QStringLiteral("Frau O'Neill"));
        QCOMPARE(column(f, id, QStringLiteral("Klassenkennung_Fettschrift")), QStringLiteral("255"));
        QCOMPARE(column(f, id, QStringLiteral("FasDist")), QStringLiteral("60"));
        // Read documents give fractions in the user's (German) form.
        QCOMPARE(column(f, id, QStringLiteral("Klassenkennung_Schriftgröße")), QStringLiteral("12,5"));
        QCOMPARE(column(f, before, QStringLiteral("Klassenbezeichnung")), QStringLiteral("1a"));
    }

    // Unlike an empty or non-numeric level, a bad font size does not make AddNew fail. Reading
    // stops at the first character that does not fit: 10,5 is stored as 10, and a text without a
    // leading number as 0.
    void addNewReadsFontSizesWithAPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");
        QTest::newRow("point keeps the fraction") << QStringLiteral("10.5") << 10.5;
        QTest::newRow("comma ends the number") << QStringLiteral("10,5") << 10.0;
        QTest::newRow("no number") << QStringLiteral("groß") << 0.0;
    }
    void addNewReadsFontSizesWithAPoint()
    {
        QFETCH(QString, text);
        QFETCH(double, stored);
        DbFixture f;
        QDomDocument doc = klaDoc(QStringLiteral("3a"));
        SetRecText(doc, QStringLiteral("Namen_Schriftgröße"), text);
        const qint32 id = f.ZgnData().Klas()->AddNew(doc);
        QCOMPARE(
            f.Conn()
                .ExecuteScalar(
                    QStringLiteral("SELECT \"Namen_Schriftgröße\" FROM tbKlas WHERE Klassen_ID = ?"), {id})
                .toDouble(),
            stored);
    }

    // Two kinds of defect are covered: an element that is absent, and one that is present but
    // holds no usable number. With remove set to true the text column is ignored; otherwise text
    // replaces the content of the element.
    void addNewFailsWithoutStoring_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("remove");
        QTest::newRow("missing designation") << QStringLiteral("Klassenbezeichnung") << QString() << true;
        QTest::newRow("missing flag") << QStringLiteral("ULDate") << QString() << true;
        QTest::newRow("level no number") << QStringLiteral("KlaSt") << QStringLiteral("drei") << false;
        QTest::newRow("empty year") << QStringLiteral("Schuljahr") << QString() << false;
    }
    void addNewFailsWithoutStoring()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(bool, remove);
        DbFixture f;
        QDomDocument doc = klaDoc(QStringLiteral("3a"));
        if (remove)
            RemoveRecChild(doc, element);
        else
            SetRecText(doc, element, text);
        // If AddNew returns normally, QFAIL ends the test as failed. The source is compared only
        // by its beginning, so text after the method path is allowed.
        try {
            f.ZgnData().Klas()->AddNew(doc);
            QFAIL("AddNew stored an incomplete class");
        } catch (const KalmoError& e) {
            QVERIFY2(e.Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cDBKlas::AddNew")),
                     qPrintable(e.Source()));
        }
        // A fresh fixture has no class, so a count of 0 shows that no row was left behind by the
        // failed call.
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 0);
    }

    // Level and half-year are fixed once a class is stored. The document asks for level 4 and
    // half-year 2, yet the row keeps 3 and 1, while designation and label font size from the same
    // document are taken over. Both kinds of quotation mark in the designation check that it
    // reaches the column unaltered.
    void updateKeepsLevelAndHalfYear()
    {
        DbFixture f;
        const qint32 id = f.ZgnData().Klas()->AddNew(klaDoc(QStringLiteral("3a"), 3, 1));
        QDomDocument doc = klaDoc(QStringLiteral("4'b \"neu\""), 4, 2);
        SetRecText(doc, QStringLiteral("Klassen_ID"), QString::number(id));
        SetRecText(doc, QStringLiteral("FormularLabels_Fontsize"), QStringLiteral("9.5"));
        QVERIFY(f.ZgnData().Klas()->Update(doc));
        QCOMPARE(column(f, id, QStringLiteral("Klassenbezeichnung")), QStringLiteral("4'b \"neu\""));
        QCOMPARE(column(f, id, QStringLiteral("FormularLabels_Fontsize")), QStringLiteral("9,5"));
        QCOMPARE(column(f, id, QStringLiteral("KlaSt")), QStringLiteral("3"));
        QCOMPARE(column(f, id, QStringLiteral("Halbjahr")), QStringLiteral("1"));
    }

    // The document carries a valid new designation along with the empty Rand_Aussen. Reading back
    // 3a and not 3x shows that the valid part was not written on its own before the error.
    void updateFailsOnAnEmptyNumberAndChangesNothing()
    {
        DbFixture f;
        const qint32 id = f.ZgnData().Klas()->AddNew(klaDoc(QStringLiteral("3a")));
        QDomDocument doc = klaDoc(QStringLiteral("3x"));
        SetRecText(doc, QStringLiteral("Klassen_ID"), QString::number(id));
        SetRecText(doc, QStringLiteral("Rand_Aussen"), QString());
        QVERIFY_THROWS_EXCEPTION(KalmoError, f.ZgnData().Klas()->Update(doc));
        QCOMPARE(column(f, id, QStringLiteral("Klassenbezeichnung")), QStringLiteral("3a"));
    }

    // True from Update means that no error occurred, not that a row was changed. A caller that
    // must know whether the class exists has to look it up, since Update does not insert it
    // either.
    void updateOfAnUnknownClassAnswersTrue()
    {
        DbFixture f;
        QDomDocument doc = klaDoc(QStringLiteral("3a"));
        SetRecText(doc, QStringLiteral("Klassen_ID"), QStringLiteral("4711"));
        QVERIFY(f.ZgnData().Klas()->Update(doc));
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 0);
    }

    // No match is reported as an empty Recs root and not as an error, so callers must check for a
    // Rec before they read columns.
    void getKlaByIDOfAnUnknownClassHasNoRec()
    {
        DbFixture f;
        const QDomDocument doc = f.ZgnData().Klas()->GetKlaByID(4711);
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Recs"));
        QVERIFY(!doc.documentElement().hasChildNodes());
    }

    void deleteKlaLeavesNoRowOfTheClass()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        const int fa = f.AddFa(3, QStringLiteral("Sport"));
        QStringList pupils;
        // Kinds 1 to 3 stand for the table pairs tbZgn12, tbZgn34 and tbZgnHj. One pupil for each
        // kind puts rows into all six report tables before the class is deleted.
        for (int kind = 1; kind <= 3; ++kind) {
            const QString s = f.AddSchue(kla, QStringLiteral("Schüler%1").arg(kind), QStringLiteral("Anna"));
            f.AddZgn(s, kind);
            pupils << s;
        }
        f.AddKlaFa(kla, 2, fa);
        f.AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
        // The second class uses the same subject at the same position 2, so a deletion that
        // matched by subject or position and not by class would remove its row too.
        const QString keep = f.AddSchue(other, QStringLiteral("Bleibt"), QStringLiteral("Ben"));
        f.AddZgn(keep, 2);
        f.AddKlaFa(other, 2, fa);
        f.AddKlaGesNo(other, QStringLiteral("Alle"));

        QVERIFY(f.ZgnData().Klas()->DeleteKla(kla));

        QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID = ?"), {kla}), 0);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {kla}), 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {kla}), 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ?"), {kla}), 0);
        // Report rows know only their pupil, not the class, and the pupils are gone by now.
        // Counting the rows of anyone but the kept pupil therefore finds orphans that a search
        // through tbSchues would miss.
        for (const char* t :
             {"tbZgn12Data", "tbZgn12Texte", "tbZgn34Data", "tbZgn34Texte", "tbZgnHjData", "tbZgnHjTexte"})
            QCOMPARE(f.Count(QString::fromLatin1(t), QStringLiteral("SchueID <> ?"), {keep}), 0);
        // The other class keeps everything.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {other}), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Texte"), QStringLiteral("SchueID = ?"), {keep}), 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {other}), 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ?"), {other}), 1);

        // A class made afterwards never takes the old ID, so it inherits nothing.
        const qint32 fresh = f.ZgnData().Klas()->AddNew(klaDoc(QStringLiteral("3a")));
        QVERIFY(fresh != kla);
        QCOMPARE(f.ZgnData().Schues()->GetAllInKla(fresh, 1).documentElement().childNodes().count(), 0);
    }

    // Deleting a class that is not there counts as success and touches nothing else. Delete in
    // clsDBSchues differs: it answers false for an unknown pupil.
    void deleteKlaOfAnUnknownClassAnswersTrue()
    {
        DbFixture f;
        f.AddKla(QStringLiteral("3a"), 3);
        QVERIFY(f.ZgnData().Klas()->DeleteKla(4711));
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 1);
    }

    // The result has one entry per use of the subject, not per class: 3a holds it at positions 3
    // and 5 and appears twice. 3c drops out because it has another subject, 4a because of its
    // level. The order goes by designation, although 3b was added first.
    void getAllKlaBezsByFachListsEachPosition()
    {
        DbFixture f;
        const int fa = f.AddFa(3, QStringLiteral("Sport"));
        const int other = f.AddFa(3, QStringLiteral("Musik"));
        const int b = f.AddKla(QStringLiteral("3b"), 3);
        const int a = f.AddKla(QStringLiteral("3a"), 3);
        const int c = f.AddKla(QStringLiteral("3c"), 3);
        const int four = f.AddKla(QStringLiteral("4a"), 4);
        f.AddKlaFa(b, 2, fa);
        f.AddKlaFa(a, 3, fa);
        f.AddKlaFa(a, 5, fa);
        f.AddKlaFa(c, 2, other);
        f.AddKlaFa(four, 2, fa);
        const QDomDocument doc = f.ZgnData().Klas()->GetAllKlaBezsByFach(3, fa);
        QCOMPARE(RecsColumn(doc, QStringLiteral("Klassenbezeichnung")),
                 QStringList({QStringLiteral("3a"), QStringLiteral("3a"), QStringLiteral("3b")}));
        // Each record carries the designation alone, so a caller cannot tell the two entries of 3a
        // apart.
        QCOMPARE(doc.documentElement().firstChildElement().childNodes().count(), 1);
    }

    // A fresh fixture already holds the rows of defaults. GetDef picks one by level and half-year,
    // and a pair without a row, such as level 5, gives an empty root as GetKlaByID does.
    void getDefReadsTheStandardsRow()
    {
        DbFixture f;
        const QDomDocument doc = f.ZgnData().KlasDefs()->GetDef(3, 2);
        QCOMPARE(RecsColumn(doc, QStringLiteral("KlaSt")), QStringList({QStringLiteral("3")}));
        QCOMPARE(RecsColumn(doc, QStringLiteral("Halbjahr")), QStringList({QStringLiteral("2")}));
        QVERIFY(!f.ZgnData().KlasDefs()->GetDef(5, 2).documentElement().hasChildNodes());
        ado::Recordset rs = f.ZgnData().KlasDefs()->GetKlaDefaultsRSet(1, 1);
        // The database is closed before the recordset is read. It must hold its row by itself,
        // because callers go on using it after the connection is gone.
        f.ZgnData().CloseDB();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Value(QStringLiteral("KlaSt")).toInt(), 1);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header. Without it the code generated for its meta-object would be missing
// when linking.
KALMORA_TEST_MAIN(TestClsDBKlas)
#include "tst_clsDBKlas.moc"
