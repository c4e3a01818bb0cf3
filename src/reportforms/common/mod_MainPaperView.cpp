/*
 * Fits a report sheet into its window box and places the strips and lines drawn around it. The
 * routines compute in twips from the extents handed in and keep no state, so they have to run
 * again whenever those extents change. A resized box comes first, since the scroll bars are placed
 * from its new size. Screen measures come from the system object once it exists, otherwise from
 * the platform layer and the Qt style.
 */
#include "reportforms/common/mod_MainPaperView.h"

#include "core/CritErrorHandler.h"
#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "platform/base/Vb.h"
#include "platform/forms/Twips.h"
#include "platform/forms/TwipsGeometry.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

namespace mod_Main {

double ScreenTwpPx()
{
    return gobjSystem ? gobjSystem->ScreenTwpPx() : forms::TwipsPerPixelX();
}

double ScreenTwpPy()
{
    return gobjSystem ? gobjSystem->ScreenTwpPy() : forms::TwipsPerPixelY();
}

double HScrollBarHeight()
{
    // A height of 0 counts as not measured. The style gives pixels, so an extent of 17 at 15 twips
    // per pixel becomes 255.
    if (gobjSystem && gobjSystem->HScrollBarHeight() > 0)
        return gobjSystem->HScrollBarHeight();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * forms::TwipsPerPixelY();
}

double VScrollBarWidth()
{
    if (gobjSystem && gobjSystem->VScrollBarWidth() > 0)
        return gobjSystem->VScrollBarWidth();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * forms::TwipsPerPixelX();
}

void ResizeFenster(TwipsGeometry& box, double innerWidth, double innerHeight)
{
    try {
        const double w = innerWidth - 60;
        const double h = innerHeight - box.Top() - 30;
        // Both extents must exceed 500: an inner width of 560 leaves exactly 500, so the box keeps
        // its place and size.
        if (w > 500 && h > 500)
            box.Move(30, box.Top(), w, h);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("bM"), QStringLiteral("ResizeFenster"));
    }
}

void ResizeFensterCtrls(const tSize& fenster, const tSize& paper, TwipsGeometry& hscr, TwipsGeometry& vscr,
                        TwipsGeometry& fillBox)
{
    try {
        const float ww = fenster.Width;
        const float wh = fenster.Height;
        const float pw = paper.Width;
        const float ph = paper.Height;
        const float hsh = float(HScrollBarHeight());
        const float vsw = float(VScrollBarWidth());
        bool h = false;
        bool v = false;
        // A bar takes room from the other direction, so one bar alone is chosen only if the sheet
        // still fits beside it. In a 1000 by 1000 box with bars of 255, a 900 by 1100 sheet gets
        // both, because 900 + 255 exceeds 1000.
        if (ww >= pw && wh >= ph) {
        } else if (ww < pw && ph + hsh <= wh) {
            h = true;
        } else if (pw + vsw <= ww && wh < ph) {
            v = true;
        } else {
            h = true;
            v = true;
        }
        auto* hbar = qobject_cast<QScrollBar*>(hscr.Widget());
        auto* vbar = qobject_cast<QScrollBar*>(vscr.Widget());
        hbar->setEnabled(h);
        hbar->setVisible(h);
        vbar->setEnabled(v);
        vbar->setVisible(v);
        fillBox.Widget()->setVisible(h && v);
        if (h && v) {
            fillBox.setLeft(ww - vsw);
            fillBox.setTop(wh - hsh);
        }
        if (h) {
            hscr.setTop(wh - hsh);
            hscr.setWidth(ww - (v ? vsw : 0));
            // The range is the part of the sheet outside the box plus the strip under the other
            // bar: 1200 in a box of 1000 with a vertical bar of 255 gives 455. The 16-bit cast
            // needs values up to 32767.
            hbar->setMaximum(qint16(Vb::RoundHalfEven((pw - ww) + (v ? vsw : 0))));
            hbar->setPageStep(qint16(Vb::RoundHalfEven(hscr.Width())));
            hbar->setValue(0);
        }
        if (v) {
            vscr.setLeft(ww - vsw);
            vscr.setHeight(wh - (h ? hsh : 0));
            vbar->setMaximum(qint16(Vb::RoundHalfEven((ph - wh) + (h ? hsh : 0))));
            vbar->setPageStep(qint16(Vb::RoundHalfEven(vscr.Height())));
            vbar->setValue(0);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("bM"), QStringLiteral("ResizeFensterCtrls"));
    }
}

void DrawPaperShadow(const TwipsGeometry& paper, TwipsGeometry& s0, TwipsGeometry& s1, TwipsGeometry& s2,
                     TwipsGeometry& s3)
{
    try {
        const double px = ScreenTwpPx();
        // s0 and s2 keep their size; s1 and s3 start 60 twips in and stretch with the sheet.
        s0.Move(0, paper.Height() - s0.Height(), s0.Width(), s0.Height());
        s1.Move(60, paper.Height() - s1.Height(), paper.Width() - 60, s1.Height());
        s2.Move(paper.Width() - s2.Width() + px, 0, s2.Width(), s2.Height());
        s3.Move(paper.Width() - s3.Width() + px, 60, s3.Width(), paper.Height() - 60);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("bM"), QStringLiteral("DrawPaperShadow"));
    }
}

void DrawBorder(const TwipsGeometry& c, TwipsGeometry* L, int n)
{
    try {
        const double px = ScreenTwpPx();
        const double py = ScreenTwpPy();
        const double x = c.Left();
        const double y = c.Top();
        const double r = c.Left() + c.Width();
        const double b = c.Top() + c.Height();
        // Left and top get two lines, two pixels and one pixel out; right and bottom get one each.
        // The array must reach index n + 5.
        L[n].SetLine(x - 2 * px, y - 2 * py, x - 2 * px, b + py);
        L[n + 1].SetLine(x - 2 * px, y - 2 * py, r + px, y - 2 * py);
        L[n + 2].SetLine(x - px, y - py, x - px, b);
        L[n + 3].SetLine(x - px, y - py, r, y - py);
        L[n + 4].SetLine(r + px, y - 2 * py, r + px, b + 2 * py);
        L[n + 5].SetLine(x - 2 * px, b + py, r + px, b + py);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("M_MAIN"), QStringLiteral("DrawBorder"));
    }
}

} // namespace mod_Main
