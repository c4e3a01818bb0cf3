/*
 * Checks the geometry behind the paper view: sizes kept in twips against the whole pixels of real
 * widgets, then the mod_Main helpers that place scroll bars, desk, sheet shadow and frame lines.
 * The tests build plain widgets without showing them, bind TwipsGeometry objects to them, call a
 * helper and read the twips back from the same objects. Expected positions are worked out by hand;
 * pixel size and bar thickness come from mod_Main instead of being written as constants.
 */
#include "platform/forms/Twips.h"
#include "platform/forms/TwipsGeometry.h"
#include "reportforms/common/mod_MainPaperView.h"
#include "support/TestMain.h"

#include <QScrollBar>

// The paper view: the desk follows the form, the bars appear only where the sheet does not fit,
// and shadow and frames lie where the sheet's and the areas' twips say.
class tst_mod_MainPaperView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twipsReadBackExactly()
    {
        QWidget parent;
        auto* w = new QWidget(&parent);
        TwipsGeometry g(w);
        const double h = 37 / 25.4 * 1440; // a stored 35 mm shown 2 mm taller
        g.Move(120, 372, 7260, h);
        QCOMPARE(g.Height(), h);
        QCOMPARE(g.Bottom(), 372 + h);
        // The widget follows in whole pixels; edges that meet in twips meet in pixels.
        QCOMPARE(w->geometry().top(), TwipsGeometry::PixelsY(372));
        // Top plus height is used because QRect::bottom() is one less. The pixel bottom comes from
        // converting 372 + h as one value; converting top and height apart could miss the next
        // area's top by a pixel.
        QCOMPARE(w->geometry().top() + w->geometry().height(), TwipsGeometry::PixelsY(372 + h));
    }

    void scrollBars_data()
    {
        QTest::addColumn<double>("ww");
        QTest::addColumn<double>("wh");
        QTest::addColumn<bool>("h");
        QTest::addColumn<bool>("v");
        const double pw = 15000, ph = 8600;
        const double bar = mod_Main::HScrollBarHeight();
        QTest::newRow("fits") << pw << ph << false << false;
        // With the horizontal bar shown, a height of ph + bar leaves exactly ph, so the sheet
        // still fits and no vertical bar appears. The last row is one twip lower, and there the
        // first bar forces the second.
        QTest::newRow("too narrow, tall enough") << pw - 1000 << ph + bar << true << false;
        QTest::newRow("too low, wide enough")
            << pw + mod_Main::VScrollBarWidth() << ph - 1000 << false << true;
        QTest::newRow("too narrow, too low for the bar") << pw - 1000 << ph + bar - 1 << true << true;
    }
    void scrollBars()
    {
        QFETCH(double, ww);
        QFETCH(double, wh);
        QFETCH(bool, h);
        QFETCH(bool, v);
        QWidget box;
        auto* hbar = new QScrollBar(Qt::Horizontal, &box);
        auto* vbar = new QScrollBar(Qt::Vertical, &box);
        auto* fill = new QWidget(&box);
        TwipsGeometry gh(hbar), gv(vbar), gf(fill);
        gh.setHeight(mod_Main::HScrollBarHeight());
        gv.setWidth(mod_Main::VScrollBarWidth());
        const mod_Main::tSize fenster{float(ww), float(wh)};
        const mod_Main::tSize paper{15000, 8600};
        mod_Main::ResizeFensterCtrls(fenster, paper, gh, gv, gf);
        // The box is not shown, so isVisible() would be false for its children either way;
        // isHidden() tells whether the bar itself was hidden.
        QCOMPARE(!hbar->isHidden(), h);
        QCOMPARE(!vbar->isHidden(), v);
        QCOMPARE(!fill->isHidden(), h && v);
        const double vsw = mod_Main::VScrollBarWidth();
        const double hsh = mod_Main::HScrollBarHeight();
        if (h) {
            // The range is the part of the sheet out of sight, and a vertical bar covers vsw more
            // of it. In the last data row the vertical range is 8600 - (8600 + bar - 1) + bar = 1.
            QCOMPARE(hbar->maximum(), qRound(15000 - ww + (v ? vsw : 0)));
            QCOMPARE(gh.Top(), wh - hsh);
            QCOMPARE(hbar->value(), 0);
        }
        if (v)
            QCOMPARE(vbar->maximum(), qRound(8600 - wh + (h ? hsh : 0)));
        if (h && v) {
            QCOMPARE(gf.Left(), ww - vsw);
            QCOMPARE(gf.Top(), wh - hsh);
        }
    }

    void deskFollowsForm()
    {
        QWidget form;
        auto* desk = new QWidget(&form);
        TwipsGeometry g(desk);
        g.Move(60, 660, 15492, 9432);
        // Left goes from 60 to 30 and the same 30 stays free on the right: 12000 - 2 * 30 = 11940.
        // Top keeps its 660, and the desk ends 30 above the form's bottom, which makes it 8310
        // high.
        mod_Main::ResizeFenster(g, 12000, 9000);
        QCOMPARE(g.Left(), 30.0);
        QCOMPARE(g.Top(), 660.0);
        QCOMPARE(g.Width(), 11940.0);
        QCOMPARE(g.Height(), 9000.0 - 660 - 30);
        // An inner width of 560 leaves 500 or less: nothing changes.
        mod_Main::ResizeFenster(g, 560, 9000);
        QCOMPARE(g.Width(), 11940.0);
    }

    void shadowAndFrame()
    {
        QWidget paper;
        TwipsGeometry gp;
        gp.Move(45, 45, 15000, 8500);
        QWidget* w[4];
        TwipsGeometry s[4];
        // Width and height of the four pieces. A 0 is the side DrawPaperShadow has to work out
        // from the sheet: 14940 for s[1], 8440 for s[3].
        const double sizes[4][2] = {{60, 48}, {0, 48}, {48, 60}, {48, 0}};
        for (int i = 0; i < 4; ++i) {
            w[i] = new QWidget(&paper);
            s[i].setWidget(w[i]);
            s[i].Move(0, 0, sizes[i][0], sizes[i][1]);
        }
        // The pieces are placed relative to the sheet: its own offset of 45 appears in none of the
        // expected values.
        mod_Main::DrawPaperShadow(gp, s[0], s[1], s[2], s[3]);
        const double px = mod_Main::ScreenTwpPx();
        QCOMPARE(s[0].Top(), 8500.0 - 48);
        QCOMPARE(s[1].Left(), 60.0);
        QCOMPARE(s[1].Width(), 15000.0 - 60);
        QCOMPARE(s[2].Left(), 15000 - 48 + px);
        QCOMPARE(s[3].Top(), 60.0);
        QCOMPARE(s[3].Height(), 8500.0 - 60);

        TwipsGeometry ctrl;
        ctrl.Move(120, 372, 7000, 2000);
        TwipsGeometry lines[12];
        QWidget* lw[12];
        for (int i = 0; i < 12; ++i) {
            lw[i] = new QWidget(&paper);
            lines[i].setWidget(lw[i]);
        }
        // The call writes lines[6] to lines[11]. The area's right edge is 120 + 7000 = 7120 and
        // its bottom 372 + 2000 = 2372.
        mod_Main::DrawBorder(ctrl, lines, 6);
        const double py = mod_Main::ScreenTwpPy();
        // Outer left, outer top, inner left, inner top, right, bottom.
        const double expect[6][4] = {{120 - 2 * px, 372 - 2 * py, 120 - 2 * px, 2372 + py},
                                     {120 - 2 * px, 372 - 2 * py, 7120 + px, 372 - 2 * py},
                                     {120 - px, 372 - py, 120 - px, 2372},
                                     {120 - px, 372 - py, 7120, 372 - py},
                                     {7120 + px, 372 - 2 * py, 7120 + px, 2372 + 2 * py},
                                     {120 - 2 * px, 2372 + py, 7120 + px, 2372 + py}};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(lines[6 + i].X1(), expect[i][0]);
            QCOMPARE(lines[6 + i].Y1(), expect[i][1]);
            QCOMPARE(lines[6 + i].X2(), expect[i][2]);
            QCOMPARE(lines[6 + i].Y2(), expect[i][3]);
            // A vertical line has equal X1 and X2 and so no width in twips; its widget still needs
            // one pixel to be seen.
            QVERIFY(lw[6 + i]->width() >= 1 && lw[6 + i]->height() >= 1);
        }
        QCOMPARE(lines[0].X2(), 0.0); // lines before the start index stay
    }
};

KALMORA_TEST_MAIN(tst_mod_MainPaperView)
#include "tst_mod_MainPaperView.moc"
