/*
 * Prints the blank report cards of levels 1 and 2, landscape and portrait, into a PrintEngine and
 * checks the recorded operations instead of an image. BlankClass puts a class and its pupils into
 * the fixture's database and runs one of the two forms; ops(), text() and linesFrom() then pick
 * operations by kind, wording or left edge. Coordinates are tenths of a millimetre, so a margin of
 * 15 mm is 150. Engine, database and the school's global settings are set up anew by init() for
 * each data row. A test that prints both orientations with output closes and reopens the document
 * in between, so that pages count from 1 again.
 */
#include "app/clsApp.h"
#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level12/print/BlankCard12Landscape.h"
#include "reportforms/level12/print/BlankCard12Portrait.h"
#include "reportforms/level12/print/Card12Geometry.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using print::PrintOp;

namespace {

using Rect = QList<int>;

// Two corners, not a corner and a size: a width has to be taken as x2 - x.
Rect rect(const PrintOp& op)
{
    return {op.x, op.y, op.x2, op.y2};
}

// Pages count from 1 here, hence the page - 1, and the page must exist. The operations keep their
// drawing order, so a test that compares a whole list also fixes the order in which the form
// draws.
QList<PrintOp> ops(const PrintEngine& vpe, int page, PrintOp::Kind kind)
{
    QList<PrintOp> found;
    for (const PrintOp& op : vpe.Pages().at(page - 1).ops)
        if (op.kind == kind)
            found << op;
    return found;
}

// Whether a text operation reads as the text, however its rows broke.
bool reads(const PrintOp& op, const QString& joined)
{
    // simplified() trims the ends and turns each run of white space, line feeds included, into one
    // blank. "Schulleiter\nHerr Berg" thus matches however it was broken, and blanks around a name
    // do not count. The whole operation has to match, not a part of it. A blank text equals an
    // empty one, so blank names and dates are found by position instead.
    return op.Joined() == joined || op.Joined().simplified() == joined.simplified();
}

// The text operation of a page that reads as the text; an empty one when there is none.
PrintOp text(const PrintEngine& vpe, int page, const QString& joined)
{
    // The first match in drawing order wins. A missing text comes back as a default PrintOp, so a
    // test notices it through its coordinates; where that is not clear enough, hasText() asks
    // directly.
    for (const PrintOp& op : ops(vpe, page, PrintOp::Text))
        if (reads(op, joined))
            return op;
    return {};
}

bool hasText(const PrintEngine& vpe, int page, const QString& joined)
{
    for (const PrintOp& op : ops(vpe, page, PrintOp::Text))
        if (reads(op, joined))
            return true;
    return false;
}

// The lines of a page that start at x.
QList<PrintOp> linesFrom(const PrintEngine& vpe, int page, int x)
{
    // The match on x is exact, but length and direction are free, so lines with different purposes
    // can share a list. Callers narrow it by y, by x2 or by taking the first one.
    QList<PrintOp> found;
    for (const PrintOp& op : ops(vpe, page, PrintOp::Line))
        if (op.x == x)
            found << op;
    return found;
}

// A class of levels 1-2 as the blank forms read it, with its pupils in the database.
struct BlankClass {
    BlankClass(DbFixture& db, int klaSt, int hj, int randAussen, int pupils)
    {
        // The id links the parts: the pupils are stored under it, kla takes it over, and schues
        // loads by it. Pupils have to be stored before OpenFromDB() at the end reads them.
        const int id = db.AddKla(QStringLiteral("2a"), klaSt, 20102011, hj);
        for (int i = 1; i <= pupils; ++i)
            db.AddSchue(id, QStringLiteral("Name%1").arg(i), QStringLiteral("Vor%1").arg(i));
        kla.setKlaID(id);
        kla.setKlaBez(QStringLiteral("2a"));
        kla.setKlaSt(klaSt);
        kla.setHJahr(hj);
        kla.setSJahr(20102011);
        kla.setRandAussen(randAussen);
        // The sizes of the delivered class standards.
        kla.setZgnLablesFontSize(9);
        kla.setZgnTexteFont(QStringLiteral("Arial"));
        kla.setKlaBezFontSize(11);
        kla.setNameFontSize(12);
        kla.setSNameFontSize(18);
        kla.setZgnTitleFontSize(16);
        kla.setZgnTitle1(QStringLiteral("Schulbericht"));
        kla.setDatum(QStringLiteral("01.07.2011"));
        kla.setKlaLehrer(QStringLiteral("  Frau Lind "));
        // Code 2 gives the female ending, which landscape() reads back as "Klassenlehrerin".
        kla.setKlaLehrerGeschl(2);
        // kla is initialised first because schues.Init() is given its DataType().
        kla.Init(db.ZgnDataPtr(), 1);
        schues.Init(db.ZgnDataPtr(), kla.DataType(), id, 1);
        schues.OpenFromDB();
    }

    // A preview by default: a print would ask for the PDF file.
    void print(PrintEngine& vpe, bool landscape, const BlankCard12Options& options, bool preview = true)
    {
        if (landscape)
            BlankCard12Landscape::PrintZgnEmpty(QStringLiteral("frm_Zgn12_2010"), kla, &schues, vpe, preview,
                                                options);
        else
            BlankCard12Portrait::PrintZgnEmpty(QStringLiteral("frm_Zgn12_A4_2010"), kla, &schues, vpe,
                                               preview, options);
    }

    // Both are given the fixture's data pointer. A BlankClass is a local of one test function, so
    // it is gone before cleanup() drops the database.
    clsKla kla;
    clsSchues schues;
};

// Options for cards without names: count is the number of copies, dist the distance of the guide
// lines in millimetres. The default of 0 draws no guide lines, which keeps them out of the line
// lists of tests that look at other lines.
BlankCard12Options unnamed(qint32 count = 1, qint32 dist = 0)
{
    BlankCard12Options o;
    o.ForAllSchues = false;
    o.CountZgns = count;
    o.TextLinesDist = dist;
    return o;
}

} // namespace

class TestBlankCard12 : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Declared after m_app and so destroyed before it, the same order that cleanup() follows.
    std::unique_ptr<PrintEngine> m_vpe;

private Q_SLOTS:
    // Qt Test calls this before each data row, not just once per function. The mod_Main values are
    // globals that outlive a test: suffixes() changes gSchulleiterGeschlecht, and without the
    // reset here the captions in later tests would change with it.
    void init()
    {
        m_app = std::make_unique<AppFixture>();
        m_vpe = std::make_unique<PrintEngine>();
        m_vpe->OpenDocument();
        mod_Main::gSchulname1 = QStringLiteral("Grundschule am Park");
        mod_Main::gSchulleiter = QStringLiteral(" Herr Berg ");
        mod_Main::gSchulleiterGeschlecht = 1;
        mod_Main::gSJahrFormat = 1;
    }
    void cleanup()
    {
        // The engine goes before the application fixture it was created under.
        m_vpe.reset();
        m_app.reset();
    }

    void genderSuffix_data()
    {
        // Codes 1 and 2 have an ending of their own; the other values tried, negative ones
        // included, fall back to the open form "/in". suffixes() checks the same rule on the
        // printed cards.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("open") << 0 << "/in";
        QTest::newRow("male") << 1 << "";
        QTest::newRow("female") << 2 << "in";
        QTest::newRow("unknown") << 7 << "/in";
        QTest::newRow("negative") << -1 << "/in";
    }
    void genderSuffix()
    {
        QFETCH(int, code);
        QFETCH(QString, suffix);
        QCOMPARE(ZgnPrintFrame::GenderSuffix(code), suffix);
    }

    void landscape_data()
    {
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<Rect>("signatures"); // head x, x2, class x, x2
        QTest::addColumn<int>("captionWidth");
        QTest::addColumn<Rect>("seal");
        QTest::addColumn<int>("sjahrLabelX");
        QTest::addColumn<int>("sjahrValueX");
        QTest::addColumn<int>("parentsY");
        // With margin 15 the right half runs from 1660 to 2820, 1160 wide. A signature line is a
        // third of that, 387: 1660 to 2047 and 2433 to 2820. The head's caption takes 40 percent,
        // 464. The seal text is 130 wide around the middle, 2240: 2175 to 2305.
        QTest::newRow("margin 15, level 2")
            << 15 << 2 << Rect{1660, 2047, 2433, 2820} << 464 << Rect{2175, 2305} << 645 << 795 << 1870;
        // Level 1 has no footnote and no grade legend below the parents' line, so that line stands
        // 105 lower, at 1975. The school year moves right, and its value starts 200 after the
        // label instead of 150.
        QTest::newRow("margin 15, level 1")
            << 15 << 1 << Rect{1660, 2047, 2433, 2820} << 464 << Rect{2175, 2305} << 750 << 950 << 1975;
        // A margin of 20 takes 50 off the right half, leaving 1110: a third is 370, 40 percent is
        // 444, and the middle moves from 2240 to 2215. On the left half the school year shifts by
        // half of the 50, from 645 to 670.
        QTest::newRow("margin 20, level 2")
            << 20 << 2 << Rect{1660, 2030, 2400, 2770} << 444 << Rect{2150, 2280} << 670 << 820 << 1870;
    }
    void landscape()
    {
        QFETCH(int, rand);
        QFETCH(int, klaSt);
        QFETCH(Rect, signatures);
        QFETCH(int, captionWidth);
        QFETCH(Rect, seal);
        QFETCH(int, sjahrLabelX);
        QFETCH(int, sjahrValueX);
        QFETCH(int, parentsY);
        BlankClass c(m_app->Db(), klaSt, 2, rand, 0);
        ErrorCatcher errors;
        c.print(*m_vpe, true, unnamed());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(m_vpe->PageCount(), 1);
        QCOMPARE(m_vpe->PageOrientation(), 2);
        // The margin is given in millimetres. 2970 is the width of an A4 sheet laid crosswise, so
        // W is the right edge of the printed area: 2820 for a margin of 15.
        const int X0 = 10 * rand;
        const int W = 2970 - X0;

        QList<Rect> boxes;
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Box))
            boxes << rect(op);
        // The two left boxes share the edge at 1230. Their right side, 1310, and the left side of
        // the third box, 1660, lie 175 on either side of the sheet's middle at 1485.
        QCOMPARE(boxes, (QList<Rect>{{X0, 800, 1310, 1230}, {X0, 1230, 1310, 2000}, {1660, 100, W, 950}}));

        QList<Rect> signatureLines;
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Line))
            if (op.y == 1790 && op.y2 == 1790)
                signatureLines << rect(op);
        QCOMPARE(signatureLines, (QList<Rect>{{signatures[0], 1790, signatures[1], 1790},
                                              {signatures[2], 1790, signatures[3], 1790}}));
        const PrintOp head = text(*m_vpe, 1, QStringLiteral("Schulleiter\nHerr Berg"));
        // Title and name are one text operation, starting 5 below the signature line at 1790.
        QCOMPARE(QList<int>({head.x, head.y, head.x2 - head.x}), QList<int>({1660, 1795, captionWidth}));
        const PrintOp teacher = text(*m_vpe, 1, QStringLiteral("Klassenlehrerin\nFrau Lind"));
        QCOMPARE(QList<int>({teacher.x, teacher.x2}), QList<int>({signatures[2], W}));
        const PrintOp sealText = text(*m_vpe, 1, QStringLiteral("(Dienstsiegel der Schule)"));
        QCOMPARE(QList<int>({sealText.x, sealText.x2}), seal);

        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Schuljahr")).x, sjahrLabelX);
        const PrintOp sjahr = text(*m_vpe, 1, mod_Main::GetSchuljahrText(20102011, mod_Main::gSJahrFormat));
        QCOMPARE(sjahr.x, sjahrValueX);
        const QList<PrintOp> sjahrLine = linesFrom(*m_vpe, 1, sjahrValueX);
        QCOMPARE(sjahrLine.size(), 1);
        // The writing line lies exactly on the bottom of the printed value, so it follows the font
        // size and has no fixed y to compare with.
        QCOMPARE(sjahrLine.at(0).y, sjahr.y2);
        QCOMPARE(sjahrLine.at(0).x2 - sjahrLine.at(0).x, 250);
        // The name and class lines start at the values' x.
        QCOMPARE(linesFrom(*m_vpe, 1, X0 + 300).size(), 3); // school name, class, name

        const PrintOp parents = text(*m_vpe, 1, QStringLiteral("Gesehen! Erziehungsberechtigte/r:"));
        QCOMPARE(QList<int>({parents.x, parents.y, parents.y2 - parents.y}),
                 QList<int>({1660, parentsY, 50}));
        // The parents' line runs at half the height of their caption, 25 of 50; on the portrait
        // card it lies at the caption's bottom.
        QCOMPARE(linesFrom(*m_vpe, 1, 2200).value(0).y, parentsY + 25);

        // Level 2 only: grade labels, their lines in the second half-year, the footnote and the legend.
        QCOMPARE(hasText(*m_vpe, 1, QStringLiteral("Deutsch *)")), klaSt == 2);
        if (klaSt == 2) {
            const PrintOp ma = text(*m_vpe, 1, QStringLiteral("Mathematik *)"));
            QCOMPARE(QList<int>({ma.x, ma.y, ma.x2 - ma.x}), QList<int>({2260, 1000, 250}));
            // The German grade's line is checked against the bottom of the Mathematics label, so
            // both grades stand on one level. The date's line starts at 1905 as well and is also
            // 300 long; value(0) relies on the grade's line being drawn first.
            QCOMPARE(rect(linesFrom(*m_vpe, 1, 1905).value(0)), Rect({1905, ma.y2, 2205, ma.y2}));
            QCOMPARE(rect(linesFrom(*m_vpe, 1, 2480).value(0)), Rect({2480, ma.y2, W, ma.y2}));
            QCOMPARE(text(*m_vpe, 1, Card12Geometry::FootnoteText()).y, 1926);
            QCOMPARE(text(*m_vpe, 1, Card12Geometry::GradeLegendHeading()).y, 1952);
            QCOMPARE(text(*m_vpe, 1, QStringLiteral("Hinweise:")).y, 1080);
            QCOMPARE(text(*m_vpe, 1, QStringLiteral("2. Schulhalbjahr")).align, 1);
        } else {
            QVERIFY(!hasText(*m_vpe, 1, Card12Geometry::FootnoteText()));
            QVERIFY(!hasText(*m_vpe, 1, QStringLiteral("2. Schulhalbjahr")));
            // Without the row of grades at 1000 the notes move up into its place, from 1080 to
            // 1000.
            QCOMPARE(text(*m_vpe, 1, QStringLiteral("Hinweise:")).y, 1000);
        }
    }

    void firstHalfYear()
    {
        // Level 2, first half-year: grade labels without lines, a one-line footnote at 1950, no legend.
        BlankClass c(m_app->Db(), 2, 1, 15, 0);
        c.print(*m_vpe, true, unnamed());
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("Mathematik *)")));
        // 2480 is where the line for the Mathematics grade starts in the second half-year.
        QVERIFY(linesFrom(*m_vpe, 1, 2480).isEmpty());
        QCOMPARE(text(*m_vpe, 1, Card12Geometry::FootnoteText()).y, 1950);
        QVERIFY(!hasText(*m_vpe, 1, Card12Geometry::GradeLegendHeading()));
        QVERIFY(hasText(*m_vpe, 1, QStringLiteral("1. Schulhalbjahr")));
    }

    void portrait_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("parentsY");
        QTest::newRow("level 2, half-year 2") << 2 << 2 << 2700;
        QTest::newRow("level 2, half-year 1") << 2 << 1 << 2700;
        QTest::newRow("level 1") << 1 << 2 << 2740;
    }
    void portrait()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, parentsY);
        // The card's left edge is not ten times the margin as in landscape: that would give 100,
        // while the boxes start at 250.
        BlankClass c(m_app->Db(), klaSt, hj, 10, 0);
        c.print(*m_vpe, false, unnamed(1, 5));
        QCOMPARE(m_vpe->PageOrientation(), 1);
        QList<Rect> boxes;
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Box))
            boxes << rect(op);
        QCOMPARE(boxes,
                 (QList<Rect>{{250, 630, 2000, 980}, {250, 980, 2000, 1460}, {250, 1460, 2000, 2030}}));
        QList<Rect> signatureLines;
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Line))
            if (op.y == 2580 && op.y2 == 2580)
                signatureLines << rect(op);
        // The same division as in landscape, over 250 to 2000: a third of 1750 is 583, which gives
        // 833 and 1417. The caption below is 40 percent, 700, and the seal text lies 65 to either
        // side of the middle at 1125.
        QCOMPARE(signatureLines, (QList<Rect>{{250, 2580, 833, 2580}, {1417, 2580, 2000, 2580}}));
        const PrintOp head = text(*m_vpe, 1, QStringLiteral("Schulleiter\nHerr Berg"));
        QCOMPARE(head.x2 - head.x, 700);
        const PrintOp seal = text(*m_vpe, 1, QStringLiteral("(Dienstsiegel der Schule)"));
        QCOMPARE(QList<int>({seal.x, seal.x2}), QList<int>({1060, 1190}));
        // The title hangs 60 below the school name's bottom.
        const PrintOp school = text(*m_vpe, 1, mod_Main::gSchulname1);
        QCOMPARE(text(*m_vpe, 1, QStringLiteral("Schulbericht")).y, school.y2 + 60);

        const PrintOp sjahr = text(*m_vpe, 1, mod_Main::GetSchuljahrText(20102011, mod_Main::gSJahrFormat));
        if (klaSt == 2) {
            QCOMPARE(text(*m_vpe, 1, QStringLiteral("Schuljahr")).x, 1100);
            QCOMPARE(sjahr.x, 1350);
            const PrintOp half = text(*m_vpe, 1, QStringLiteral("%1. Schulhalbjahr").arg(hj));
            QCOMPARE(QList<int>({half.x, half.x2, half.align}), QList<int>({1500, 2000, 1}));
            // The grade scale is the footnote's second line, in the second half-year only.
            QCOMPARE(hasText(*m_vpe, 1, Card12Geometry::FootnoteWithScalePortrait()), hj == 2);
            // In the second half-year footnote and scale are one text operation. As the whole
            // operation has to match, the footnote alone is then not found.
            QCOMPARE(hasText(*m_vpe, 1, Card12Geometry::FootnoteText()), hj == 1);
            QCOMPARE(linesFrom(*m_vpe, 1, 1450).size(), hj == 2 ? 1 : 0);
        } else {
            QCOMPARE(text(*m_vpe, 1, QStringLiteral("Schuljahr")).x, 1100);
            QCOMPARE(sjahr.x, 1350);
            QVERIFY(!hasText(*m_vpe, 1, QStringLiteral("Deutsch *)")));
        }
        QCOMPARE(linesFrom(*m_vpe, 1, 1350).value(0).y, sjahr.y2);

        // Behaviour guide lines from 280 to 1970, one distance below the label.
        const PrintOp verh = text(*m_vpe, 1, QStringLiteral("Verhalten:"));
        QList<PrintOp> guides;
        // Keeps the lines of the behaviour box, which ends at 980. Guide lines stay 30 away from
        // the box's sides, hence 280 to 1970.
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 280))
            if (op.y > verh.y && op.y <= 980)
                guides << op;
        QVERIFY(!guides.isEmpty());
        QCOMPARE(rect(guides.first()), Rect({280, verh.y2 + 50, 1970, verh.y2 + 50}));
        // The last line stays at least 10 above the box's bottom, and one more step of 50 would
        // cross that limit. The second half catches lines that stop too early.
        QVERIFY(guides.last().y <= 970 && guides.last().y + 50 > 970);

        const PrintOp parents = text(*m_vpe, 1, QStringLiteral("Gesehen! Erziehungsberechtigte/r:"));
        QCOMPARE(QList<int>({parents.x, parents.y}), QList<int>({250, parentsY}));
        QCOMPARE(rect(linesFrom(*m_vpe, 1, 790).value(0)), Rect({790, parents.y2, 2000, parents.y2}));
    }

    void guideLines_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("d");
        QTest::addColumn<QList<int>>("ys");
        // The limit is 1220: after 1210 the next line would be at 1270 and is left out. The
        // following row ends on 1220 itself, which still counts.
        QTest::newRow("6 mm below 850") << 850 + 60 << 60 << QList<int>{910, 970, 1030, 1090, 1150, 1210};
        QTest::newRow("5 mm below 870, last on the limit")
            << 870 + 50 << 50 << QList<int>{920, 970, 1020, 1070, 1120, 1170, 1220};
        // Stepping by 0 would never reach the limit, and a negative step would move away from it,
        // so both have to be caught before the loop and draw nothing.
        QTest::newRow("none for 0") << 850 << 0 << QList<int>{};
        QTest::newRow("none for negative") << 850 << -30 << QList<int>{};
    }
    void guideLines()
    {
        QFETCH(int, start);
        QFETCH(int, d);
        QFETCH(QList<int>, ys);
        // An empty Run is enough, as GuideLines() gets its numbers as arguments: left edge, first
        // line, lower limit, right edge, distance. It draws into the document that init() has
        // opened.
        ZgnPrintFrame frame(*m_vpe, ZgnPrintFrame::Run{});
        frame.GuideLines(180, start, 1220, 1280, d);
        QList<int> drawn;
        for (const PrintOp& op : ops(*m_vpe, 1, PrintOp::Line)) {
            QCOMPARE(QList<int>({op.x, op.x2, op.y2}), QList<int>({180, 1280, op.y}));
            drawn << op.y;
        }
        QCOMPARE(drawn, ys);
    }

    void guideLinesOnTheCard_data()
    {
        QTest::addColumn<int>("dist");
        QTest::newRow("3 mm") << 3;
        QTest::newRow("8 mm") << 8;
        QTest::newRow("none") << 0;
    }
    void guideLinesOnTheCard()
    {
        QFETCH(int, dist);
        BlankClass c(m_app->Db(), 2, 2, 15, 0);
        c.print(*m_vpe, true, unnamed(1, dist));
        const int d = 10 * dist;
        // Behaviour: one distance below the label, to 1280, while not below 1220.
        const PrintOp verh = text(*m_vpe, 1, QStringLiteral("Verhalten:"));
        QList<int> ys;
        for (const PrintOp& op : linesFrom(*m_vpe, 1, 180))
            if (op.x2 == 1280)
                ys << op.y;
        QList<int> expected;
        // Testing d > 0 first keeps this loop from running forever in the row without guide lines.
        for (int y = verh.y2 + d; d > 0 && y <= 1220; y += d)
            expected << y;
        // Lines with the same two edges may follow further down the card, so just the first ones,
        // as many as expected here, are compared.
        QCOMPARE(ys.mid(0, expected.size()), expected);
        // Notes and remarks: from the label's own bottom, 1905 to W.
        for (const auto& [label, limit] : {std::pair{"Hinweise:", 1390}, std::pair{"Bemerkungen:", 1560}}) {
            // These two blocks start differently from the behaviour block: the first line lies on
            // the label's bottom, not one distance below it.
            const PrintOp l = text(*m_vpe, 1, QString::fromUtf8(label));
            QList<int> got;
            // The right edge 2820 leaves out shorter lines from the same x, such as the German
            // grade's, which ends at 2205. The y range keeps the two blocks apart.
            for (const PrintOp& op : linesFrom(*m_vpe, 1, 1905))
                if (op.x2 == 2820 && op.y >= l.y2 && op.y <= limit)
                    got << op.y;
            QList<int> want;
            for (int y = l.y2; d > 0 && y <= limit; y += d)
                want << y;
            QCOMPARE(got, want);
        }
    }

    void options_data()
    {
        QTest::addColumn<bool>("forAll");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("klaDaten");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("klaBold");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("dateShown"); // null: not written
        // With a page for each pupil the count has no effect: 9 is set, and three pupils give
        // three pages.
        QTest::newRow("a page per pupil, in class order")
            << true << 9 << true << true << "01.07.2011" << false
            << QStringList{"Vor1 Name1", "Vor2 Name2", "Vor3 Name3"} << "01.07.2011";
        QTest::newRow("without class data")
            << true << 1 << false << true << "01.07.2011" << false
            << QStringList{"Vor1 Name1", "Vor2 Name2", "Vor3 Name3"} << "01.07.2011";
        // An empty date is still written, as a blank, and its line hangs under that blank text.
        // The next row gives a null QString instead, for which options() expects no text at all
        // and the line under the label.
        QTest::newRow("empty date") << false << 1 << true << true << "" << false << QStringList{" "} << " ";
        QTest::newRow("without date")
            << false << 1 << true << false << "01.07.2011" << false << QStringList{" "} << QString();
        QTest::newRow("bold class data, date not bold")
            << false << 1 << true << true << "01.07.2011" << true << QStringList{" "} << "01.07.2011";
        QTest::newRow("two unnamed copies")
            << false << 2 << true << true << "01.07.2011" << false << QStringList{" ", " "} << "01.07.2011";
    }
    void options()
    {
        QFETCH(bool, forAll);
        QFETCH(int, count);
        QFETCH(bool, klaDaten);
        QFETCH(bool, date);
        QFETCH(QString, datum);
        QFETCH(bool, klaBold);
        QFETCH(QStringList, names);
        QFETCH(QString, dateShown);
        for (const bool landscape : {true, false}) {
            // Closing and reopening gives the second orientation an empty document; otherwise its
            // pages would follow those of the first and PageCount() would not match.
            m_vpe->CloseDocument();
            m_vpe->OpenDocument();
            // The second pass stores another class 2a in the same database. Its own id keeps the
            // pupils apart, so the page count stays at three.
            BlankClass c(m_app->Db(), 2, 2, 15, 3);
            c.kla.setDatum(datum);
            c.kla.setKlaBezFontBold(klaBold);
            BlankCard12Options o;
            o.ForAllSchues = forAll;
            o.CountZgns = count;
            o.DoPrnKlaDaten = klaDaten;
            o.DoPrnDate = date;
            ErrorCatcher errors;
            c.print(*m_vpe, landscape, o);
            QCOMPARE(errors.Count(), 0);
            QCOMPARE(m_vpe->PageCount(), names.size());
            const int valueX = landscape ? 450 : 650;
            const int dateX = landscape ? 1905 : 650;
            const QString sjahr = mod_Main::GetSchuljahrText(20102011, mod_Main::gSJahrFormat);
            for (int page = 1; page <= names.size(); ++page) {
                // The name: its font, and the line under it.
                QList<PrintOp> atName;
                // Found by place and font size, since the name may be blank. Size 12 is the
                // name's; the class data at the same x has size 11.
                for (const PrintOp& op : ops(*m_vpe, page, PrintOp::Text))
                    if (op.x == valueX && op.layout->Font().size == 12)
                        atName << op;
                QCOMPARE(atName.size(), 1);
                // A blank and an empty text both count as unnamed, as they look alike on paper.
                QCOMPARE(atName.at(0).Joined().isEmpty() ? QStringLiteral(" ") : atName.at(0).Joined(),
                         names.at(page - 1));
                // Labels, the half-year and every writing line, whatever the options.
                for (const char* label :
                     {"Klasse", "Schuljahr", "2. Schulhalbjahr", "Datum", "Vor- und Zuname"})
                    QVERIFY2(hasText(*m_vpe, page, QString::fromUtf8(label)), label);
                QCOMPARE(hasText(*m_vpe, page, QStringLiteral("2a")), klaDaten);
                QCOMPARE(hasText(*m_vpe, page, sjahr), klaDaten);
                if (klaDaten) {
                    // hasText() has passed just above, so text() returns a drawn operation here
                    // and its layout can be read.
                    QCOMPARE(text(*m_vpe, page, QStringLiteral("2a")).layout->Font().bold, klaBold);
                    QCOMPARE(text(*m_vpe, page, sjahr).layout->Font().bold, klaBold);
                }
                // The date: class-data name and size, never bold; its line under it or under the label.
                QList<PrintOp> atDate;
                // In portrait the date shares x and size with the class data, so the height tells
                // them apart. The tolerance of 100 allows for a value that starts above its
                // smaller label.
                for (const PrintOp& op : ops(*m_vpe, page, PrintOp::Text))
                    if (op.x == dateX && op.y > text(*m_vpe, page, QStringLiteral("Datum")).y - 100 &&
                        op.layout->Font().size == 11)
                        atDate << op;
                const QList<PrintOp> dateLine = linesFrom(*m_vpe, page, dateX);
                const PrintOp dateLabel = text(*m_vpe, page, QStringLiteral("Datum"));
                if (dateShown.isNull()) {
                    QVERIFY(atDate.isEmpty());
                    // The length of 300 alone is not enough: in landscape the German grade's line
                    // has the same start and length. The y of the label, or of the date below,
                    // settles which line it is.
                    QVERIFY(std::any_of(dateLine.begin(), dateLine.end(), [&](const PrintOp& l) {
                        return l.y == dateLabel.y2 && l.x2 - l.x == 300;
                    }));
                } else {
                    QCOMPARE(atDate.size(), 1);
                    QVERIFY(!atDate.at(0).layout->Font().bold);
                    QCOMPARE(atDate.at(0).Joined().isEmpty() ? QStringLiteral(" ") : atDate.at(0).Joined(),
                             dateShown);
                    QVERIFY(std::any_of(dateLine.begin(), dateLine.end(), [&](const PrintOp& l) {
                        return l.y == atDate.at(0).y2 && l.x2 - l.x == 300;
                    }));
                }
            }
        }
    }

    void suffixes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("teacher");
        QTest::newRow("0") << 0 << "Schulleiter/in"
                           << "Klassenlehrer/in";
        QTest::newRow("1") << 1 << "Schulleiter"
                           << "Klassenlehrer";
        QTest::newRow("2") << 2 << "Schulleiterin"
                           << "Klassenlehrerin";
        QTest::newRow("other") << 5 << "Schulleiter/in"
                               << "Klassenlehrer/in";
    }
    void suffixes()
    {
        QFETCH(int, code);
        QFETCH(QString, head);
        QFETCH(QString, teacher);
        for (const bool landscape : {true, false}) {
            m_vpe->CloseDocument();
            m_vpe->OpenDocument();
            BlankClass c(m_app->Db(), 1, 2, 15, 0);
            // Set after the class is built and before printing, so the card has to take up the
            // value current at print time. init() puts it back to 1 for the next row.
            mod_Main::gSchulleiterGeschlecht = qint16(code);
            c.kla.setKlaLehrerGeschl(code);
            BlankCard12Options o = unnamed();
            o.DoPrnKlaDaten = false; // the teachers' names are printed all the same
            c.print(*m_vpe, landscape, o);
            // The caption has to match as a whole, so "Schulleiterin" does not pass for
            // "Schulleiter", nor the other way round.
            QVERIFY(hasText(*m_vpe, 1, head + QStringLiteral("\nHerr Berg")));
            QVERIFY(hasText(*m_vpe, 1, teacher + QStringLiteral("\nFrau Lind")));
        }
    }

    void emptyRun_data()
    {
        QTest::addColumn<bool>("forAll");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("preview");
        // The count of 5 has no effect, since names are asked for and the class has no pupils.
        QTest::newRow("names without pupils, preview") << true << 5 << true;
        QTest::newRow("count 0, print") << false << 0 << false;
        QTest::newRow("negative count, preview") << false << -2 << true;
    }
    void emptyRun()
    {
        QFETCH(bool, forAll);
        QFETCH(int, count);
        QFETCH(bool, preview);
        BlankClass c(m_app->Db(), 2, 2, 15, 0);
        // Watches for job signals: a run without cards has to end before a print job or a preview
        // begins.
        QSignalSpy status(m_vpe.get(), &PrintEngine::JobStatusChanged);
        ErrorCatcher errors;
        BlankCard12Options o = unnamed(count);
        o.ForAllSchues = forAll;
        // No reopening is needed between the orientations, as neither may leave output behind.
        // Each shows its own message, which makes the two boxes counted below.
        for (const bool landscape : {true, false})
            c.print(*m_vpe, landscape, o, preview);
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().at(0).text, QStringLiteral("Es gibt keine Zeugnisse zu drucken."));
        QVERIFY(!m_vpe->HasOutput());
        QVERIFY(!m_vpe->Preview());
        QCOMPARE(status.size(), 0);
    }

    void preview_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void preview()
    {
        QFETCH(bool, landscape);
        BlankClass c(m_app->Db(), 2, 2, 15, 3);
        // The default options print a card for each pupil, hence the three pages; the preview
        // opens on the first.
        BlankCard12Options o;
        c.print(*m_vpe, landscape, o, true);
        QCOMPARE(m_vpe->PageCount(), 3);
        QVERIFY(m_vpe->Preview() && m_vpe->Preview()->isVisible());
        QCOMPARE(m_vpe->Preview()->Page(), 1);
        // The expected zoom is worked out from the screen size that ReadRun() finds, so the check
        // does not depend on the machine. The last check uses a fixed size instead, to pin the
        // numbers themselves: 1.11 for landscape, 0.84 for portrait.
        const ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(QString(), c.kla, landscape);
        QCOMPARE(m_vpe->Zoom(), ZgnPrintFrame::PreviewZoom(run.ScreenWidth, run.ScreenHeight, landscape));
        QCOMPARE(ZgnPrintFrame::PreviewZoom(19200, 15360, landscape), landscape ? 1.11 : 0.84);
    }
};

KALMORA_TEST_MAIN(TestBlankCard12)
#include "tst_BlankCard12.moc"
