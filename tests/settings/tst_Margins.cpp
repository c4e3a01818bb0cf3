/*
 * Checks the margin rules, the margin panel, the page preview and the printed test page against
 * fixed numbers. The rules are tested as plain functions, the panel through clicks, arrows and
 * keys, the preview through the list of shapes it computes, and the test page through the
 * operations recorded in the print engine. The same geometry recurs at each level: lengths in 0.1
 * mm, an A5 pair 2970 wide with its fold at 1485, a single A4 page 2100 wide. A change to one of
 * these numbers therefore usually has to be followed through several tests.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsKla.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/print/PrintEngine.h"
#include "settings/MarginPanel.h"
#include "settings/MarginRules.h"
#include "settings/MarginTestPage.h"
#include "settings/PagePreview.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

using MarginRules::MarginCase;
using Shape = PagePreview::Shape;
using print::PrintOp;

namespace {

// The margin stepper's arrows as the user clicks them.
void arrow(MarginPanel& p, bool up)
{
    // Up is the subtracting action: the slider's value falls while the margin is expected to grow.
    // Swapping the two would turn every limit test in the panel section round.
    p.Stepper()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                  : QAbstractSlider::SliderSingleStepAdd);
}

// The x positions (in page units, 0.1 mm) of the vertical lines of a role.
QList<double> verticals(const PagePreview::PageRect& r, const QList<Shape>& shapes, Shape::Role role, bool a4)
{
    // Pixels per page unit. The A4 picture shows one page of 2100 units, the A5 picture two pages
    // side by side with 2970 units together, so a wrong flag scales every result.
    const double s = r.Width / (a4 ? 2100.0 : 2970.0);
    // Keeps the order of the shapes and rounds to a tenth of a unit, so that the lists can be
    // compared with whole numbers despite the division by the scale. Only the start point of each
    // line is read, so the role must be one drawn with lines.
    QList<double> xs;
    for (const Shape& sh : shapes)
        if (sh.role == role)
            xs << std::round((sh.line.x1() - r.Left) / s * 10) / 10;
    return xs;
}

// Filters without sorting: tests that take at(0) or at(1) from the result depend on the order in
// which the picture adds its shapes.
QList<Shape> ofRole(const QList<Shape>& shapes, Shape::Role role)
{
    QList<Shape> out;
    for (const Shape& s : shapes)
        if (s.role == role)
            out << s;
    return out;
}

// Page units of a pixel x.
double unitX(const PagePreview::PageRect& r, double px, bool a4 = false)
{
    // Unrounded, unlike verticals(), so callers compare with a tolerance. For an A4 rectangle the
    // flag has to be passed, since the default divides by the 2970 units of the A5 pair.
    return (px - r.Left) / (r.Width / (a4 ? 2100.0 : 2970.0));
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot once for each row of the
// slot named like it plus "_data". The class has no fields, so each test builds its own panel,
// preview or engine and none relies on an earlier one.
class tst_Margins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- the rules ----------------------------------------------------------------------------
    void rules_data()
    {
        // The rows use 1 for A4 and 0 for A5. The first four columns are the input, the others the
        // expected results, looked up by column name, so a renamed column must be renamed in
        // rules() as well.
        QTest::addColumn<int>("pf");
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<bool>("outer");
        QTest::addColumn<bool>("outerOffered");
        QTest::addColumn<bool>("innerOffered");
        QTest::addColumn<int>("preset"); // -1: the margin stays
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("inner"); // empty: the field keeps its text
        QTest::addColumn<int>("max");       // -1: no stepping
        QTest::addColumn<int>("newLochung");
        QTest::addColumn<int>("newRand");
        QTest::newRow("A4 level 1") << 1 << 1 << 2 << false << false << true << 15 << false << "25,0 mm" << 30
                                    << 1 << 15;
        // Level 3 with half-year 1 gives the ordinary A4 results here, while the same pair on A5
        // is the half-year information of the last row. The paper format therefore decides before
        // level and half-year do.
        QTest::newRow("A4 level 3 half-year 1")
            << 1 << 3 << 1 << false << false << true << 15 << false << "25,0 mm" << 30 << 1 << 15;
        // Half-year 1 makes no difference at level 2: the row still expects the limit of 24 and
        // the fixed inner text of the lower levels.
        QTest::newRow("A5 level 2 inner")
            << 0 << 2 << 1 << false << false << true << 6 << false << "17,5 mm" << 24 << 1 << 6;
        // Outer punching is not offered for this case, so asking for it yields neither a preset
        // nor an inner text. The last two columns still hold 1 and 6, because they belong to the
        // change of paper format, which doesn't look at the requested punching.
        QTest::newRow("A5 level 1 outer")
            << 0 << 1 << 2 << true << false << true << -1 << false << "" << 24 << 1 << 6;
        // At the upper levels outer and inner margin add up to 31,5 mm: 6 leaves 25,5 and the 25
        // of the next row leaves 6,5. The format change gives punching 2 and margin 25 even in
        // this row for inner punching.
        QTest::newRow("A5 level 3 inner")
            << 0 << 3 << 2 << false << true << true << 6 << false << "25,5 mm" << 17 << 2 << 25;
        QTest::newRow("A5 level 4 outer")
            << 0 << 4 << 2 << true << true << true << 25 << true << "6,5 mm" << 17 << 2 << 25;
        QTest::newRow("A5 half-year information")
            << 0 << 3 << 1 << false << false << false << -1 << false << "" << -1 << 0 << 0;
    }
    void rules()
    {
        QFETCH(int, pf);
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(bool, outer);
        const MarginCase c = MarginRules::CaseOf(pf, klaSt, hj);
        const MarginRules::Offer offer = MarginRules::OfferedPunching(c);
        QTEST(offer.outer, "outerOffered");
        QTEST(offer.inner, "innerOffered");
        const auto preset = MarginRules::PresetForPunching(c, outer);
        // A missing preset is mapped to -1 to fit the int column; "fixed" then counts as false.
        QTEST(preset ? preset->margin : -1, "preset");
        QTEST(preset && preset->fixed, "fixed");
        QFETCH(int, max);
        QCOMPARE(MarginRules::MaxMargin(c).value_or(-1), max);
        QFETCH(QString, inner);
        // The half-year case is left out, so its "inner" column is not compared. Without a preset
        // the margin 6 stands in, as in the row for outer punching at level 1. A missing text
        // becomes a null QString, which compares equal to the empty one in the table.
        if (c != MarginCase::A5HalfYearInfo)
            QCOMPARE(MarginRules::InnerMarginText(c, outer, preset ? preset->margin : 6).value_or(QString()),
                     inner);
        // The permitted range runs from 5 to the maximum, both included. A step that would leave
        // it gives nullopt instead of a clamped value: with a maximum of 17, up from 17 gives
        // nothing and down gives 16. Cases without stepping have -1 and skip this block.
        if (max > 0) {
            QCOMPARE(MarginRules::Step(c, max, true), std::nullopt);
            QCOMPARE(MarginRules::Step(c, max, false).value_or(-1), max - 1);
            QCOMPARE(MarginRules::Step(c, 5, false), std::nullopt);
            QCOMPARE(MarginRules::Step(c, 5, true).value_or(-1), 6);
        }
        // A class whose paper format changes to this case.
        clsKla kla;
        kla.setKlaSt(klaSt);
        kla.setHJahr(hj);
        // 7 and 99 occur in no expected result, so a value that the format change failed to
        // overwrite would show up.
        kla.setLochungTyp(7);
        kla.setRandAussen(99);
        MarginRules::SetMarginsForPapierFormat(kla, pf);
        QTEST(kla.LochungTyp(), "newLochung");
        QTEST(kla.RandAussen(), "newRand");
    }

    // --- the panel ----------------------------------------------------------------------------
    void panelUpperLevelsA5()
    {
        ErrorCatcher errors;
        // Declared before the listener that captures it by reference, so the counter outlives the
        // listener.
        int beeps = 0;
        forms::ScopedBeepListener beep([&] { ++beeps; });
        // ErrorCatcher and beep listener are in place before the panel exists, so they also cover
        // what happens while it is built and set up.
        MarginPanel p(MarginPanel::Settings{QStringLiteral("dlg_EKlaStnd")});
        p.setPage(false, 3);
        p.ResetPunching(true);
        p.SelectPunching(false);
        QCOMPARE(p.OuterField()->text(), QStringLiteral("6,0 mm"));
        QCOMPARE(p.InnerField()->text(), QStringLiteral("25,5 mm"));
        QVERIFY(p.Stepper()->isEnabled());
        // Eleven steps lead from 6 to the limit of 17, and the inner margin falls by the same 11
        // mm, from 25,5 to 14,5. The silence up to here shows that reaching the limit is still a
        // valid step; only the twelfth click beeps.
        for (int i = 0; i < 11; ++i)
            arrow(p, true);
        QCOMPARE(p.RandAussen(), 17);
        QCOMPARE(p.InnerField()->text(), QStringLiteral("14,5 mm"));
        QCOMPARE(beeps, 0);
        arrow(p, true);
        QCOMPARE(beeps, 1);
        QCOMPARE(p.RandAussen(), 17);
        // The refused click must not leave the stepper displaced either: its value is expected to
        // read 1 afterwards.
        QCOMPARE(p.Stepper()->value(), 1);
        // "Außen" fixes 25 mm.
        p.OuterButton()->click();
        QCOMPARE(p.OuterField()->text(), QStringLiteral("25,0 mm"));
        QCOMPARE(p.InnerField()->text(), QStringLiteral("6,5 mm"));
        QVERIFY(!p.Stepper()->isEnabled());
        QCOMPARE(p.LochungTyp(), 2);
        // Down in the field does nothing while the margin is fixed.
        QTest::keyClick(p.OuterField(), Qt::Key_Down);
        QCOMPARE(p.RandAussen(), 25);
        // The count is still 1: a key press on a fixed margin is ignored silently, unlike a step
        // beyond the limit.
        QCOMPARE(beeps, 1);
        p.InnerButton()->click();
        // Going back to inner punching loads its preset of 6; the 17 reached before "Außen" was
        // chosen is not restored.
        QCOMPARE(p.RandAussen(), 6);
        QVERIFY(p.Stepper()->isEnabled());
        QTest::keyClick(p.OuterField(), Qt::Key_Up);
        QCOMPARE(p.RandAussen(), 7);
        QTest::keyClick(p.OuterField(), Qt::Key_Down);
        QTest::keyClick(p.OuterField(), Qt::Key_Down);
        QCOMPARE(p.RandAussen(), 5);
        // Choosing the button already chosen runs its rule again.
        p.SelectPunching(false);
        QCOMPARE(p.RandAussen(), 6);
        QCOMPARE(errors.Count(), 0);
    }

    void panelStoredMarginBeyondTheLimit()
    {
        int beeps = 0;
        forms::ScopedBeepListener beep([&] { ++beeps; });
        MarginPanel p(MarginPanel::Settings{QStringLiteral("frmFormMarg")});
        p.setPage(false, 1);
        p.ResetPunching(false);
        p.SelectPunching(false);
        QCOMPARE(p.InnerField()->text(), QStringLiteral("17,5 mm"));
        // The limit at level 1 is 24, yet a value set from code is taken and shown unchanged. The
        // limit applies to steps only: up from 30 is refused with a beep, while down gives 29,
        // which is still above it. That lets the user walk an old value back into range.
        p.SetRandAussen(30);
        QCOMPARE(p.OuterField()->text(), QStringLiteral("30,0 mm"));
        arrow(p, true);
        QCOMPARE(beeps, 1);
        QCOMPARE(p.RandAussen(), 30);
        arrow(p, false);
        QCOMPARE(p.RandAussen(), 29);
        // At the lower levels the inner margin is fixed at 17,5 mm and does not follow the outer
        // one, in contrast to the upper levels.
        QCOMPARE(p.InnerField()->text(), QStringLiteral("17,5 mm"));
    }

    void panelA4()
    {
        int beeps = 0;
        forms::ScopedBeepListener beep([&] { ++beeps; });
        MarginPanel p(MarginPanel::Settings{QStringLiteral("frmFormMarg")});
        p.setPage(true, 3);
        p.ResetPunching(false);
        // A restored outer punching where only "Innen" is offered chooses "Innen".
        p.SelectPunching(true);
        QVERIFY(p.IsInnerSelected());
        QVERIFY(!p.OuterButton()->isChecked() && !p.OuterButton()->isEnabled());
        QCOMPARE(p.RandAussen(), 15);
        QCOMPARE(p.InnerField()->text(), QStringLiteral("25,0 mm"));
        // Ten steps from the preset 15 reach the lower limit of 5 without a beep; the eleventh is
        // refused and leaves the margin at 5.
        for (int i = 0; i < 10; ++i)
            arrow(p, false);
        QCOMPARE(p.RandAussen(), 5);
        QCOMPARE(beeps, 0);
        arrow(p, false);
        QCOMPARE(beeps, 1);
        QCOMPARE(p.RandAussen(), 5);
    }

    // --- the page preview ---------------------------------------------------------------------
    void boxSizes()
    {
        // The picture tests below pass these same sizes to ComputePageRect as literals, so a
        // changed box size has to be changed there too.
        QCOMPARE(PagePreview::BoxSize(PagePreview::Member::Standards), QSize(326, 209));
        QCOMPARE(PagePreview::BoxSize(PagePreview::Member::Margins), QSize(370, 209));
        QCOMPARE(PagePreview::BoxSize(PagePreview::Member::Hint), QSize(358, 201));
    }

    void pageRectangle()
    {
        // The last argument rounds to whole pixels. The page is centred in the box: (326 -
        // 281.386) / 2 = 22.307, which becomes 22, with the width becoming 281.
        const auto a5 = PagePreview::ComputePageRect(326, 209, false, true);
        QCOMPARE(QList<double>({a5.Left, a5.Top, a5.Width, a5.Height}), QList<double>({22, 4, 281, 201}));
        const auto a4 = PagePreview::ComputePageRect(326, 209, true, true);
        QCOMPARE(QList<double>({a4.Left, a4.Top, a4.Width, a4.Height}), QList<double>({93, 4, 141, 201}));
        const auto exact = PagePreview::ComputePageRect(326, 209, false, false);
        QVERIFY(qAbs(exact.Left - 22.307) < 1e-9);
        QVERIFY(qAbs(exact.Width - 281.386) < 1e-9);
        // The dialogs' boxes draw with these rectangles.
        PagePreview box(PagePreview::Member::Standards);
        box.setInput({});
        // 281 and not 281.386, so this box works with the rounded rectangle; an empty input is
        // drawn as the A5 pair, since A4 would be 141 wide.
        QCOMPARE(box.pageRect().Width, 281.0);
    }

    void pictureUpperLevels()
    {
        const auto r = PagePreview::ComputePageRect(370, 209, false, false);
        const auto shapes = PagePreview::Picture(PagePreview::Member::Margins, r, {false, 3, 25, 25, false});
        // The inner margin lies 6.5 mm on either side of the fold, 1485 - 65 and 1485 + 65, from
        // 31.5 - 25. The outer lines mirror each other: 250 and 2970 - 250.
        QCOMPARE(verticals(r, shapes, Shape::InnerMargin, false), QList<double>({1420, 1550}));
        QCOMPARE(verticals(r, shapes, Shape::OuterMargin, false), QList<double>({250, 2720}));
        QCOMPARE(ofRole(shapes, Shape::Fold).size(), 1);
        QCOMPARE(ofRole(shapes, Shape::Fold).at(0).kind, Shape::DashDotLine);
        QCOMPARE(ofRole(shapes, Shape::Fold).at(0).line.x1(), r.Left + r.Width / 2);
        // Outer holes 11 mm from the edges.
        const auto holes = ofRole(shapes, Shape::PunchHole);
        // Two holes for each page. The first entry belongs to the left page and the second to the
        // right one, 2970 - 110 = 2860, so the order of the list matters here.
        QCOMPARE(holes.size(), 4);
        QVERIFY(qAbs(unitX(r, holes.at(0).center.x()) - 110) < 1e-6);
        QVERIFY(qAbs(unitX(r, holes.at(1).center.x()) - 2860) < 1e-6);
        QCOMPARE(holes.at(0).color, QColor(0, 0, 0));
        // Grey fields in the margins dialog.
        QCOMPARE(ofRole(shapes, Shape::Field).at(0).color, QColor(128, 128, 128));
    }

    void pictureLowerLevels()
    {
        const auto r = PagePreview::ComputePageRect(326, 209, false, true);
        const auto shapes = PagePreview::Picture(PagePreview::Member::Standards, r, {false, 1, 6, 25, true});
        // 17.5 mm on either side of the fold gives 1485 - 175 and 1485 + 175; the margin of 6 mm
        // gives 60 and 2970 - 60.
        QCOMPARE(verticals(r, shapes, Shape::InnerMargin, false), QList<double>({1310, 1660}));
        QCOMPARE(verticals(r, shapes, Shape::OuterMargin, false), QList<double>({60, 2910}));
        // The signature lines and the seal of the right page.
        QList<QLineF> lines;
        QList<QRectF> boxes;
        // Fields come as lines and as boxes, and the two kinds keep their geometry in different
        // members, so they are separated before positions are read.
        for (const Shape& s : ofRole(shapes, Shape::Field)) {
            if (s.kind == Shape::Line)
                lines << s.line;
            else
                boxes << s.rect;
        }
        // The expected positions are written with one decimal, so 0.05 of a unit is the tolerance
        // that fits them.
        const auto near = [](double a, double b) { return qAbs(a - b) < 0.05; };
        // The right page's text runs from 1660 to 2910. One line starts at its left end, the other
        // stops at its right end, both about 423.3 long, and the seal's box from 2215 to 2355 is
        // centred between them at 2285. The search with any_of keeps the test independent of the
        // drawing order.
        QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const QLineF& l) {
            return near(unitX(r, l.x1()), 1660) && near(unitX(r, l.x2()), 2083.3);
        }));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const QLineF& l) {
            return near(unitX(r, l.x1()), 2486.7) && near(unitX(r, l.x2()), 2910);
        }));
        QVERIFY(std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& b) {
            return near(unitX(r, b.left()), 2215) && near(unitX(r, b.right()), 2355);
        }));
        // Inner holes beside the fold; light grey fields in the standards dialog.
        const auto holes = ofRole(shapes, Shape::PunchHole);
        // 1375 is 110 units, or 11 mm, left of the fold at 1485: the same distance that outer
        // holes keep from the paper's edge.
        QVERIFY(qAbs(unitX(r, holes.at(0).center.x()) - 1375) < 1e-6);
        QCOMPARE(ofRole(shapes, Shape::Field).at(0).color, QColor(192, 192, 192));
    }

    void pictureA4()
    {
        const auto r = PagePreview::ComputePageRect(326, 209, true, true);
        // Both punching flags must give the same picture, because on A4 the holes stay 100 units
        // from the left edge either way.
        for (bool innerHoles : {true, false}) {
            const auto shapes =
                PagePreview::Picture(PagePreview::Member::Standards, r, {true, 4, 15, 25, innerHoles});
            // One line for each margin, as there is a single page without a fold: the inner margin
            // on the left, and the outer one at 2100 - 150 = 1950.
            QCOMPARE(verticals(r, shapes, Shape::InnerMargin, true), QList<double>({250}));
            QCOMPARE(verticals(r, shapes, Shape::OuterMargin, true), QList<double>({1950}));
            // The state line starts at V = E1 + 400.
            QVERIFY(qAbs(unitX(r, ofRole(shapes, Shape::Field).at(0).rect.left(), true) - 650) < 1e-6);
            const auto holes = ofRole(shapes, Shape::PunchHole);
            QCOMPARE(holes.size(), 2);
            QVERIFY(qAbs(unitX(r, holes.at(0).center.x(), true) - 100) < 1e-6);
            QVERIFY(ofRole(shapes, Shape::Fold).isEmpty());
        }
    }

    void pictureOfTheHint()
    {
        const auto r = PagePreview::ComputePageRect(358, 201, false, false);
        // The hint draws its fixed picture whatever it is given.
        const auto shapes = PagePreview::Picture(PagePreview::Member::Hint, r, {true, 4, 25, 25, false});
        // The input asks for A4, level 4 and outer holes, contrary to what is expected below: four
        // holes, the first at 1375 beside the fold. A picture that used the input would fail here.
        QVERIFY(ofRole(shapes, Shape::OuterMargin).isEmpty());
        QVERIFY(ofRole(shapes, Shape::InnerMargin).isEmpty());
        QVERIFY(qAbs(unitX(r, ofRole(shapes, Shape::Field).at(0).rect.left()) - 400) < 1e-6);
        const auto holes = ofRole(shapes, Shape::PunchHole);
        QCOMPARE(holes.size(), 4);
        QVERIFY(qAbs(unitX(r, holes.at(0).center.x()) - 1375) < 1e-6);
        const auto strips = ofRole(shapes, Shape::MarginStrip);
        QCOMPARE(strips.size(), 2);
        QCOMPARE(strips.at(0).kind, Shape::HatchedBox);
        QCOMPARE(strips.at(0).color, QColor(255, 0, 0));
        // The strip ends 100 units from the page's left edge, less 3. That 3 is in pixels and is
        // not scaled with the page.
        QCOMPARE(strips.at(0).rect.right(), r.Left + r.Width / 2970 * 100 - 3);
        QCOMPARE(ofRole(shapes, Shape::Field).at(0).color, QColor(128, 128, 128));
        PagePreview box(PagePreview::Member::Hint);
        box.setInput({});
        box.show();
        SaveScreenshot(&box, QStringLiteral("PagePreview_Hint"));
    }

    // --- the test page ------------------------------------------------------------------------
    void testPage_data()
    {
        // The enum travels as an int, which Qt Test can store without further registration;
        // testPage() casts it back.
        QTest::addColumn<int>("member");
        // In tenths of a millimetre, so 60 means 6 mm, whereas the panel and the preview take
        // whole millimetres.
        QTest::addColumn<int>("m");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<QList<int>>("frame1"); // x and x2 of the first frame
        QTest::addColumn<QList<int>>("pq");     // P (end of the left page), Q and R (right page)
        // The first frame starts 300 units right of the margin, 60 + 300 = 360. P and Q are 1485 -
        // 175 and 1485 + 175, and R is 2970 - 60.
        QTest::newRow("margins, 6 mm, level 1") << int(MarginTestPage::Member::Margins) << 60 << false << true
                                                << QList<int>{360, 860} << QList<int>{1310, 1660, 2910};
        QTest::newRow("standards, 25 mm, level 3")
            << int(MarginTestPage::Member::Standards) << 250 << true << false << QList<int>{550, 1048}
            << QList<int>{1420, 1550, 2720};
        // Gets the upper-level input of the row before but expects the numbers of the 6 mm row,
        // since the hint's page is fixed.
        QTest::newRow("hint, whatever given") << int(MarginTestPage::Member::Hint) << 250 << true << false
                                              << QList<int>{360, 860} << QList<int>{1310, 1660, 2910};
    }
    void testPage()
    {
        QFETCH(int, member);
        QFETCH(int, m);
        QFETCH(bool, upper);
        QFETCH(bool, inner);
        QFETCH(QList<int>, frame1);
        QFETCH(QList<int>, pq);
        AppFixture app;
        // The temporary QSettings is destroyed at the end of the statement and writes its change
        // to the file then, so the entry is there before printing starts.
        QSettings(app.App()->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        PrintEngine vpe;
        // Print has to cope with a document that is already open: the text "alt" written into it
        // must not turn up on the test page.
        vpe.OpenDocument(); // left open by another print
        vpe.WriteText(0, 0, -100, -1, QStringLiteral("alt"));
        QList<print::PrintPage> pages;
        const QString pdf = QDir(app.DataDir()).filePath(QStringLiteral("Testseite.pdf"));
        // Runs while the file dialog is open. The pages are copied at this point because the
        // document is closed again when Print returns. The name check comes before the cast: on a
        // mismatch QCOMPARE returns from the lambda, so the cast to QFileDialog isn't reached.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("dlgPdfFile"));
            pages = vpe.Pages();
            static_cast<QFileDialog&>(d).selectFile(pdf);
            d.accept();
        });
        const auto mem = MarginTestPage::Member(member);
        QVERIFY(MarginTestPage::Print(vpe, {m, upper, inner}, mem, QStringLiteral("frmFormMarg")));
        QCOMPARE(errors.Count(), 0);
        QVERIFY(!vpe.IsDocumentOpen());
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].width, 2970);
        QCOMPARE(pages[0].height, 2100);
        const QList<PrintOp>& ops = pages[0].ops;
        QVERIFY(!PageOps::Text(ops, QStringLiteral("alt")));
        // Each entry lists x, y, x2 and y2 in page units, so indexes 0 and 2 are the left and
        // right ends.
        const auto boxes = PageOps::Shapes(ops, PrintOp::Box);
        const auto lines = PageOps::Shapes(ops, PrintOp::Line);
        QCOMPARE(QList<int>({boxes[0][0], boxes[0][2]}), frame1);
        // Left page from the margin to P, right page from Q to R.
        const int mm = mem == MarginTestPage::Member::Hint ? 60 : m;
        QVERIFY(boxes.contains(QList<int>{mm + 300, 180, pq[0], 300}));
        QVERIFY(boxes.contains(QList<int>{mm, 700, mm + 240, 740}));
        QVERIFY(boxes.contains(QList<int>{pq[1], 1420, pq[1] + 210, 1460}));
        QVERIFY(boxes.contains(QList<int>{pq[1] + 250, 1420, pq[2], 1550}));
        // Ruler ticks: 5 mm at whole centimetres, 3 mm at half, 2 mm else; on both edges.
        QVERIFY(lines.contains(QList<int>{0, 1000, 0, 1100}));
        // Ticks reach equally far above and below the axis at y = 1050: 50, 30 or 20 units. The
        // right ruler counts from its own edge, so 2920 is 50 units in, a half centimetre, and its
        // tick runs from 1020 to 1080.
        QVERIFY(lines.contains(QList<int>{2920, 1020, 2920, 1080}));
        QVERIFY(lines.contains(QList<int>{10, 1030, 10, 1070}));
        QVERIFY(lines.contains(QList<int>{0, 1050, 250, 1050}));
        QVERIFY(PageOps::Text(ops, QStringLiteral("20")));
        QVERIFY(PageOps::Text(ops, QStringLiteral("mm")));
        // The fold only on the standards' page.
        QCOMPARE(lines.contains(QList<int>{1485, 0, 1485, 2100}), mem == MarginTestPage::Member::Standards);
        const auto ellipses = PageOps::Shapes(ops, PrintOp::Ellipse);
        QCOMPARE(ellipses.size(), 4);
        // The boxes are 50 wide, centred at 1375 or 110, which matches the hole positions in the
        // preview. The parentheses around the lists are needed because the preprocessor would
        // otherwise split the macro's arguments at the commas inside the braces.
        QCOMPARE(ellipses[0], (inner || mem == MarginTestPage::Member::Hint)
                                  ? (QList<int>{1350, 620, 1400, 670})
                                  : (QList<int>{85, 620, 135, 670}));
        // The member's texts.
        if (mem == MarginTestPage::Member::Standards) {
            QVERIFY(PageOps::Text(ops, QStringLiteral("T E S T D R U C K  !!!!")));
            QVERIFY(PageOps::Text(ops, QStringLiteral("B l a t t r a n d e s !!!!")));
            QVERIFY(!PageOps::Text(ops, QStringLiteral("nicht geschlossen sind.")));
        } else {
            QVERIFY(PageOps::Text(ops, QStringLiteral("T E S T D R U C K")));
            QVERIFY(PageOps::Text(ops, QStringLiteral("B l a t t r a n d e s.")));
            const PrintOp* advice = PageOps::Text(
                ops,
                QStringLiteral("Vergrößern Sie den äußeren Rand,\nwenn die Textrahmen links bzw. rechts\n"
                               "nicht geschlossen sind."));
            QVERIFY(advice);
            // The two line breaks in the text make three rows within a single print operation.
            QCOMPARE(advice->Rows().size(), 3);
            QCOMPARE(QList<int>({advice->x, advice->y}), QList<int>({280, 1500}));
        }
        QVERIFY(
            PageOps::Text(ops, QStringLiteral("Dies ist ein Maßstab zur Ermittlung des nicht bedruckbaren")));
    }

    void failedPrinterCheckLeavesNoDocument()
    {
        AppFixture app;
        // With this printer name Print is expected to open a dialog, which the handler below
        // rejects.
        QSettings(app.App()->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("Verschwunden"));
        PrintEngine vpe;
        int choosers = 0;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            ++choosers;
            d.reject(); // the printer choice cancelled
        });
        QVERIFY(!MarginTestPage::Print(vpe, {60, false, true}, MarginTestPage::Member::Margins,
                                       QStringLiteral("frmFormMarg")));
        // Exactly one dialog: after the cancel Print gives up without asking again, returns false,
        // leaves no document open and reports no error.
        QCOMPARE(choosers, 1);
        QVERIFY(!vpe.IsDocumentOpen());
        QCOMPARE(errors.Count(), 0);
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a source file
// needs its generated meta-object code compiled into that same file.
KALMORA_TEST_MAIN(tst_Margins)
#include "tst_Margins.moc"
