/*
 * Places a card drawn in its own coordinates on the sheet: writers use x as it is in the left
 * half, add 1485 in the right half, or mirror the point through the centre of the 2970 by 2100
 * sheet. Two flags hold the current place, and Step moves them after each card. Texts and lines
 * leave their bottom in m_lastBottom in card coordinates, whichever place is in use.
 */
#include "reportforms/level34/print/HjHalves.h"

#include "platform/print/PrintEngine.h"

namespace {

// The sheet: two A5 halves side by side.
constexpr int Half = 1485;
constexpr int SheetW = 2970;
constexpr int SheetH = 2100;

} // namespace

HjHalves::HjHalves(PrintEngine& vpe, qint32 prnMode) : m_vpe(vpe), m_mode(ActingMode(prnMode)) {}

qint32 HjHalves::ActingMode(qint32 prnMode)
{
    return prnMode >= 1 && prnMode <= 4 ? prnMode : 0;
}

void HjHalves::Reset()
{
    m_right = false;
    m_upside = false;
}

int HjHalves::WriteTextInHalf(int x, int y, int x2, const QString& text)
{
    return WriteText(x, y, x2, -1, text);
}

int HjHalves::WriteText(int x, int y, int x2, int y2, const QString& text)
{
    if (!m_right) {
        m_lastBottom = m_vpe.WriteText(x, y, x2, y2, text);
    } else if (!m_upside) {
        m_lastBottom = m_vpe.WriteText(x + Half, y, x2 >= 0 ? x2 + Half : x2, y2, text);
    } else {
        // Turned through the sheet's centre: the box keeps its size, its far corner becomes the near
        // one. LastBottom is then a sheet value, so the card's bottom comes from the upright height.
        int h = 0;
        if (y2 == -1) {
            m_vpe.MeasureText(x, y, x2, -1, text);
            h = m_vpe.MeasuredHeight();
        } else {
            h = y2 < 0 ? -y2 : y2 - y;
        }
        // With x 250, x2 1420, y 700 and h 40 the box starts at 2970 - 1420 = 1550 across and 2100
        // - 700 - 40 = 1360 down, and is 1170 wide. It ends at 2720, which is 250 from the sheet's
        // right edge.
        m_vpe.setTextRotation(1800);
        if (x2 >= 0)
            m_vpe.WriteText(SheetW - x2, SheetH - y - h, x - x2, y2 == -1 ? -1 : -h, text);
        else
            m_vpe.WriteText(SheetW - x + x2, SheetH - y - h, x2, y2 == -1 ? -1 : -h, text);
        m_vpe.setTextRotation(0);
        m_lastBottom = y + h;
    }
    return m_lastBottom;
}

void HjHalves::DrawLine(int x, int y, int x2, int y2)
{
    Q_UNUSED(y2); // the card's lines are horizontal
    DrawLineInHalf(x, y, x2);
}

void HjHalves::DrawLineInHalf(int x, int y, int x2)
{
    m_lastBottom = y;
    if (!m_right) {
        m_vpe.DrawLine(x, y, x2, y);
    } else if (!m_upside) {
        m_vpe.DrawLine(x + Half, y, x2 >= 0 ? x2 + Half : x2, y);
    } else if (x2 >= 0) {
        m_vpe.DrawLine(SheetW - x2, SheetH - y, x - x2, SheetH - y);
    } else {
        m_vpe.DrawLine(SheetW - x + x2, SheetH - y, x2, SheetH - y);
    }
}

void HjHalves::DrawSquareInHalf(int x, int y, int side)
{
    // Turned, the square's far corner becomes its near one, so side comes off both coordinates.
    if (!m_right)
        m_vpe.DrawBox(x, y, -side, -side);
    else if (!m_upside)
        m_vpe.DrawBox(x + Half, y, -side, -side);
    else
        m_vpe.DrawBox(SheetW - x - side, SheetH - y - side, -side, -side);
}

bool HjHalves::Step(bool last)
{
    // Mode 1 returns true after the left card and false after the right one; mode 3 returns false
    // both times.
    if (m_mode == 0 || m_right) {
        if (!last)
            m_vpe.NewPage();
        const bool again = false;
        Reset();
        return again;
    }
    // This branch does not look at last, so a run can end with the right half selected until
    // Reset.
    m_right = true;
    m_upside = m_mode == 2 || m_mode == 4;
    return Copies();
}
