// The height rules of the class-3/4 and half-year report texts, and the grade-block places they
// stand below.
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "reportforms/level34/GradeBlockLayout.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "support/TestMain.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace Zgn34Heights;

namespace {

// A column of the current data row, read where a value is needed.
template <typename T> T fetch(const char* name)
{
    // The cast is unchecked by the compiler, so T must be exactly the type the column was added
    // with, for example double and not float.
    return *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
}

// A class in memory with the row distance and the filled positions given.
void fillKla(clsKla& kla, int fasDist, const QList<int>& filled)
{
    // A position counts as filled through its subject id, so the ids only have to be non-zero; 100
    // + p also keeps them distinct.
    kla.setFasDist(fasDist);
    for (int p : filled)
        kla.KlaFas()->Item(p)->setFachID(100 + p);
}

// The tables give twips with two decimals, so half a unit of the last place is the largest error
// that rounding the expected value can cause.
bool near(double a, double b, double eps = 0.005)
{
    return std::abs(a - b) < eps;
}

} // namespace

// Feeds class settings and stored heights into the free functions of Zgn34Heights and compares the
// results with tables. Two units meet here: heights of the rules are tenths of a millimetre,
// places on the sheet are twips (1440 to the inch, about 56.69 to the millimetre). Stored heights
// are millimetres. The shown text areas are a little taller than the heights they come from, so
// the tables differ by 20 or 30 tenths where both appear.
class tst_Zgn34Heights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("rows");
        // Position 1 is left out of the list; the highest filled position alone decides the
        // result.
        QList<int> all;
        for (int p = 2; p <= 20; ++p)
            all << p;
        QTest::newRow("all") << all << 20 << 10;
        QTest::newRow("only 2") << QList<int>{2} << 2 << 1;
        // A class without subjects has last position 0 but still takes up one row.
        QTest::newRow("none") << QList<int>{} << 0 << 1;
        // Two positions share a row, the even one on the same row as the odd one before the next:
        // 2 is in row 1, 3 in row 2, 7 in row 4.
        QTest::newRow("last 7") << QList<int>{2, 3, 7} << 7 << 4;
        // Empty positions in between keep their rows: 2 and 9 alone give five rows, as if 3 to 8
        // were filled.
        QTest::newRow("gap counts") << QList<int>{2, 9} << 9 << 5;
        QTest::newRow("only 3") << QList<int>{3} << 3 << 2;
    }
    void rows()
    {
        QFETCH(QList<int>, filled);
        clsKla kla;
        fillKla(kla, 60, filled);
        QCOMPARE(LastFaPos(kla), fetch<int>("last"));
        QCOMPARE(SubjectRows(kla), fetch<int>("rows"));
    }

    void halfYear_data()
    {
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("hA4");
        QTest::addColumn<double>("areaA4");
        // The unclamped values fit 895 - (rows + 0.5) * distance for landscape and 1100 - (rows +
        // 1) * distance for portrait: 895 - 90 = 805 and 1100 - 120 = 980. The area adds 3 mm in
        // landscape and 2 mm in portrait, so 80.5 mm shows as 83.5 mm, which is 4733.86 twips.
        QTest::newRow("60, 1 row") << 60 << 1 << 805.0 << 4733.86 << 980.0 << 5669.29;
        QTest::newRow("60, 5 rows") << 60 << 5 << 565.0 << TwipsOfMm(59.5) << 740.0 << TwipsOfMm(76);
        QTest::newRow("60, 10 rows") << 60 << 10 << 265.0 << 1672.44 << 440.0 << 2607.87;
        // The odd distance tells the two rules apart: 895 - 3.5 * 75 = 632.5, but 1100 - 4 * 75 =
        // 800.
        QTest::newRow("75, 3 rows") << 75 << 3 << 632.5 << TwipsOfMm(66.25) << 800.0 << TwipsOfMm(82);
        // Too many rows for the card: the box keeps 5 mm.
        QTest::newRow("100, 10 rows") << 100 << 10 << 50.0 << 453.54 << 50.0 << 396.85;
        // A distance far beyond any sheet must end at the same lower limit and not wrap or turn
        // negative.
        QTest::newRow("huge distance") << 100000 << 10 << 50.0 << 453.54 << 50.0 << 396.85;
    }
    void halfYear()
    {
        QFETCH(int, rows);
        clsKla kla;
        // No positions are filled because the row count is handed to the height functions
        // directly; only the distance is read from the class.
        fillKla(kla, fetch<int>("fasDist"), {});
        const float h = HjBemerkHeight(kla, rows);
        const float hA4 = HjA4BemerkHeight(kla, rows);
        QCOMPARE(double(h), fetch<double>("h"));
        QCOMPARE(double(hA4), fetch<double>("hA4"));
        QVERIFY2(near(HjBemerkAreaTwips(h), fetch<double>("area")),
                 qPrintable(QString::number(HjBemerkAreaTwips(h))));
        QVERIFY2(near(HjA4BemerkAreaTwips(hA4), fetch<double>("areaA4")),
                 qPrintable(QString::number(HjA4BemerkAreaTwips(hA4))));
    }

    // Class 3 portrait: one text space for assessment and remarks.
    void zgn3Portrait_data()
    {
        QTest::addColumn<int>("fasDist");
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("stored");
        QTest::addColumn<int>("texteHeight");
        QTest::addColumn<double>("beurt");
        QTest::addColumn<double>("bem");
        // The remarks get the stored 10 mm plus 2 mm, the assessment what is left plus 2 mm: 660 -
        // 100 + 20 = 580. The space itself shrinks by the distance per row, so nine rows fewer at
        // 70 give 660 + 630 = 1290.
        QTest::newRow("new report") << 70 << 10 << 10.0f << 660 << 580.0 << 120.0;
        // Only the assessment is rounded to whole tenths: 660 - 122.5 + 20 = 557.5 becomes 558,
        // while the remarks keep 122.5 + 20.
        QTest::newRow("12.25 rounds up") << 70 << 10 << 12.25f << 660 << 558.0 << 142.5;
        // The tie goes to the even number: 660 - 127.5 + 20 = 552.5 becomes 552, not 553.
        QTest::newRow("12.75 rounds to even") << 70 << 10 << 12.75f << 660 << 552.0 << 147.5;
        QTest::newRow("one row") << 70 << 1 << 10.0f << 1290 << 1210.0 << 120.0;
        // The remarks taller than the space keep their height; the assessment keeps 10 mm.
        QTest::newRow("remarks too tall") << 70 << 10 << 100.0f << 660 << 120.0 << 1020.0;
        QTest::newRow("space at least 10 mm") << 200 << 10 << 10.0f << 100 << 120.0 << 120.0;
        // Heights no divider can make show clamped.
        QTest::newRow("damaged small") << 70 << 10 << -5.0f << 660 << 610.0 << 90.0;
        QTest::newRow("damaged large") << 70 << 1 << 500.0f << 1290 << 120.0 << 1340.0;
        // NaN passes no range comparison, so it needs its own case; it gives the same areas as a
        // stored 10 mm.
        QTest::newRow("no number") << 70 << 10 << std::numeric_limits<float>::quiet_NaN() << 660 << 580.0
                                   << 120.0;
    }
    void zgn3Portrait()
    {
        QFETCH(int, rows);
        clsKla kla;
        fillKla(kla, fetch<int>("fasDist"), {});
        const qint32 th = TexteHeight(kla, rows);
        QCOMPARE(th, fetch<int>("texteHeight"));
        const PortraitTexts t = Zgn3A4Texts(th, fetch<float>("stored"));
        QCOMPARE(t.Beurt, fetch<double>("beurt"));
        QCOMPARE(t.Bem, fetch<double>("bem"));
    }

    // Class 4 portrait: the text space depends on the promotion.
    void zgn4Portrait_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("promoted");
        QTest::addColumn<float>("stored");
        QTest::addColumn<int>("space");
        QTest::addColumn<double>("beurt");
        QTest::addColumn<double>("bem");
        // At equal rows a promoted pupil has 27 mm less text space, 310 instead of 580. The split
        // is as in class 3: 310 - 100 + 20 = 230.
        QTest::newRow("promoted") << 10 << true << 10.0f << 310 << 230.0 << 120.0;
        QTest::newRow("not promoted") << 10 << false << 10.0f << 580 << 500.0 << 120.0;
        QTest::newRow("stored 25") << 10 << false << 25.0f << 580 << 350.0 << 270.0;
        // Unlike class 3, the stored height itself is rounded first, 122.5 to 122, and both areas
        // follow from it: 580 - 122 + 20 = 478 and 122 + 20 = 142.
        QTest::newRow("stored 12.25 rounds") << 10 << false << 12.25f << 580 << 478.0 << 142.0;
        QTest::newRow("assessment at least 10 mm") << 10 << true << 30.0f << 310 << 120.0 << 320.0;
        // Four rows more than above at 8 mm each would take 32 mm from the 31 mm left, so the
        // lower limit of 10 mm applies.
        QTest::newRow("space at least 10 mm") << 14 << true << 10.0f << 100 << 120.0 << 120.0;
    }
    void zgn4Portrait()
    {
        QFETCH(bool, promoted);
        clsKla kla;
        fillKla(kla, 80, {});
        const qint32 s = Zgn4TextSpace(kla, fetch<int>("rows"), promoted);
        QCOMPARE(s, fetch<int>("space"));
        const PortraitTexts t = Zgn4A4Texts(s, fetch<float>("stored"));
        QCOMPARE(t.Beurt, fetch<double>("beurt"));
        QCOMPARE(t.Bem, fetch<double>("bem"));
    }

    void landscape_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<double>("beurt");
        QTest::addColumn<double>("divider");
        QTest::addColumn<double>("bemTop");
        QTest::addColumn<double>("bemHeight");
        // The stored 111 mm show as 113 mm, or 6406.30 twips; the remarks get the rest of 135.5
        // mm, 22.5 mm or 1275.59 twips.
        QTest::newRow("default 111") << 111.0f << 6406.30 << 6960.0 << 7200.0 << 1275.59;
        // 12.7 mm less than the default is exactly half an inch, so divider and remarks move up by
        // 720 twips.
        QTest::newRow("98.3") << 98.3f << 5686.30 << 6240.0 << 6480.0 << 1995.59;
        // Stored heights are held between 7 and 124 mm: 150 shows as 124 + 2 = 126 mm, and the
        // divider goes down by 124 - 111 = 13 mm.
        QTest::newRow("150 shows 124") << 150.0f << TwipsOfTenths(1260) << 6960 + TwipsOfTenths(130)
                                       << 7200 + TwipsOfTenths(130) << TwipsOfTenths(95);
        QTest::newRow("2 shows 7") << 2.0f << TwipsOfTenths(90) << 6960 - TwipsOfTenths(1040)
                                   << 7200 - TwipsOfTenths(1040) << TwipsOfTenths(1265);
        // NaN falls back to the default of 111 mm.
        QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << 6406.30 << 6960.0 << 7200.0
                                   << 1275.59;
    }
    void landscape()
    {
        const LandscapeTexts g = LandscapeGeometry(fetch<float>("stored"));
        QVERIFY2(near(g.BeurtHeight, fetch<double>("beurt"), 0.01),
                 qPrintable(QString::number(g.BeurtHeight)));
        QVERIFY2(near(g.DividerTop, fetch<double>("divider"), 0.01),
                 qPrintable(QString::number(g.DividerTop)));
        QVERIFY(near(g.BemTop, fetch<double>("bemTop"), 0.01));
        QVERIFY(near(g.BemLabelTop, g.BemTop - 60, 0.01));
        QVERIFY2(near(g.BemHeight, fetch<double>("bemHeight"), 0.01),
                 qPrintable(QString::number(g.BemHeight)));
        // Both areas together always show 131.5 + 4 mm, and keep more than 500 twips each.
        QVERIFY(near(g.BeurtHeight + g.BemHeight, TwipsOfTenths(1355), 0.01));
        // The limits just satisfy this: 7 mm stored shows 9 mm, about 510 twips, and 124 mm leaves
        // the remarks 9.5 mm, about 539 twips.
        QVERIFY(g.BeurtHeight > 500 && g.BemHeight > 500);
    }

    // A shown height stored back and shown again gives the same area.
    void storedRoundTrip()
    {
        const LandscapeTexts g = LandscapeGeometry(111);
        // StoredMm takes the 2 mm of the shown area off again: 5686.30 twips are 100.3 mm, stored
        // as 98.3. Without that, each show and save would let the area grow.
        const float up = StoredMm(g.BeurtHeight - 720);
        QVERIFY2(std::abs(up - 98.3f) < 0.01f, qPrintable(QString::number(up)));
        QVERIFY(near(LandscapeGeometry(up).DividerTop, 6960 - 720, 0.01));
        QCOMPARE(StoredMm(TwipsOfTenths(270)), 25.0f);
    }

    void gradeBlock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("longWidth");
        QTest::addColumn<double>("field3Long");
        QTest::addColumn<double>("top9");
        QTest::addColumn<double>("label2Left");
        // Against class 4 the label starts 6 further left and is 6 wider, so both end at the same
        // place: 3810 + 1684 = 3816 + 1678 = 5494.
        QTest::newRow("class 3") << int(GradeBlockLayout::Zgn3) << 1684.0 << 5416.0 << 5556.0 << 2784.0
                                 << 3810.0;
        QTest::newRow("class 4") << int(GradeBlockLayout::Zgn4) << 1678.0 << 5410.0 << 5556.0 << 4224.0
                                 << 3816.0;
        QTest::newRow("half-year") << int(GradeBlockLayout::HJ) << 1690.0 << 5230.0 << 5340.0 << 2760.0
                                   << 3612.0;
    }
    void gradeBlock()
    {
        const auto& g = GradeBlockLayout::Of(GradeBlockLayout::Kind(fetch<int>("kind")));
        QCOMPARE(g.NormalLabelWidth(), fetch<double>("normal"));
        QCOMPARE(g.LongLabelWidth(), fetch<double>("longWidth"));
        QCOMPARE(g.FieldLeft(3, true), fetch<double>("field3Long"));
        // A subject that is not long keeps its field in the column of position 1; only the long
        // form moves the field of position 3.
        QCOMPARE(g.FieldLeft(3, false), g.Field[1].Left);
        QCOMPARE(g.Field[9].Top, fetch<double>("top9"));
        QCOMPARE(g.Label[2].Left, fetch<double>("label2Left"));
        // Rows run down the sheet; the two columns of a row stand side by side.
        for (int p = 3; p <= 20; ++p) {
            QVERIFY(g.Label[p].Top > g.Label[p - 2].Top);
            QVERIFY(g.Field[p].Left == g.Field[p % 2 == 0 ? 2 : 1].Left);
        }
    }

    // The class-4 block is the class-3 block below the birth fields.
    void zgn4BelowBirthFields()
    {
        const auto& z3 = GradeBlockLayout::Of(GradeBlockLayout::Zgn3);
        const auto& z4 = GradeBlockLayout::Of(GradeBlockLayout::Zgn4);
        QCOMPARE(z4.Leistungen.Top, 1500.0);
        QCOMPARE(z4.Leistungen.Width, 6852.0);
        QCOMPARE(z4.Konfess.Top, 2076.0);
        QCOMPARE(z4.KonfessL.Top, 2100.0);
        for (int p = 1; p <= 20; ++p) {
            // Only the tops move by the height of the birth fields, one inch; the left edges of
            // the class-4 labels are fixed separately below.
            QCOMPARE(z4.Label[p].Top, z3.Label[p].Top + 1440);
            QCOMPARE(z4.Field[p].Top, z3.Field[p].Top + 1440);
            QCOMPARE(z4.Label[p].Left, p % 2 == 0 ? 3816.0 : 96.0);
        }
    }
};

KALMORA_TEST_MAIN(tst_Zgn34Heights)
#include "tst_Zgn34Heights.moc"
