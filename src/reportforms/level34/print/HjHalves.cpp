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

int HjHalves::WriteTextInHalf(int x, int y, int x2, const QString& text) const
{
    if (!m_right)
        return m_vpe.WriteText(x, y, x2, -1, text);
    if (!m_upside)
        return m_vpe.WriteText(x + Half, y, x2 >= 0 ? x2 + Half : x2, -1, text);
    // Turned through the sheet's centre: the box keeps its size, its far corner becomes the near one.
    // LastBottom is then a sheet value, so the card's bottom is computed from the upright height.
    m_vpe.MeasureText(x, y, x2, -1, text);
    const int h = m_vpe.MeasuredHeight();
    m_vpe.setTextRotation(1800);
    if (x2 >= 0)
        m_vpe.WriteText(SheetW - x2, SheetH - y - h, x - x2, -1, text);
    else
        m_vpe.WriteText(SheetW - x + x2, SheetH - y - h, x2, -1, text);
    m_vpe.setTextRotation(0);
    return y + h;
}

void HjHalves::DrawLineInHalf(int x, int y, int x2) const
{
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

void HjHalves::DrawSquareInHalf(int x, int y, int side) const
{
    if (!m_right)
        m_vpe.DrawBox(x, y, -side, -side);
    else if (!m_upside)
        m_vpe.DrawBox(x + Half, y, -side, -side);
    else
        m_vpe.DrawBox(SheetW - x - side, SheetH - y - side, -side, -side);
}

bool HjHalves::Step(bool last)
{
    if (m_mode == 0 || m_right) {
        if (!last)
            m_vpe.NewPage();
        const bool again = false;
        Reset();
        return again;
    }
    m_right = true;
    m_upside = m_mode == 2 || m_mode == 4;
    return Copies();
}
