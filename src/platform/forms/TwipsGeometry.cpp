/*
 * Holds a rectangle in twips and sets the widget's pixel geometry from it. Each setter stores its
 * values and then calls place, which does nothing without a widget, so values can be set first and
 * a widget given later. Pixels are read only in the constructor.
 */
#include "platform/forms/TwipsGeometry.h"

#include "platform/forms/Twips.h"

#include <algorithm>
#include <cmath>

TwipsGeometry::TwipsGeometry(QWidget* widget) : m_widget(widget)
{
    // The widget is not moved here; its pixels are turned into twips, so x = 10 at 96 dpi gives a
    // left of 150.
    if (widget) {
        const QRect g = widget->geometry();
        m_left = g.x() * forms::TwipsPerPixelX();
        m_top = g.y() * forms::TwipsPerPixelY();
        m_width = g.width() * forms::TwipsPerPixelX();
        m_height = g.height() * forms::TwipsPerPixelY();
    }
}

void TwipsGeometry::setWidget(QWidget* widget)
{
    // The new widget takes over the kept place; its own geometry is not read.
    m_widget = widget;
    place();
}

void TwipsGeometry::setLeft(double v)
{
    m_left = v;
    place();
}

void TwipsGeometry::setTop(double v)
{
    m_top = v;
    place();
}

void TwipsGeometry::setWidth(double v)
{
    m_width = v;
    place();
}

void TwipsGeometry::setHeight(double v)
{
    m_height = v;
    place();
}

void TwipsGeometry::Move(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    place();
}

void TwipsGeometry::SetLine(double x1, double y1, double x2, double y2)
{
    // Stays set for good, so a later Move still gets the one-pixel minimum. Width or height turns
    // negative when the line runs left or up.
    m_isLine = true;
    m_left = x1;
    m_top = y1;
    m_width = x2 - x1;
    m_height = y2 - y1;
    place();
}

int TwipsGeometry::PixelsX(double twips)
{
    return int(std::lround(twips / forms::TwipsPerPixelX()));
}

int TwipsGeometry::PixelsY(double twips)
{
    return int(std::lround(twips / forms::TwipsPerPixelY()));
}

void TwipsGeometry::place()
{
    if (!m_widget)
        return;
    // Both edges are rounded, not the size, so controls that meet in twips meet on the screen.
    int x1 = PixelsX(std::min(m_left, m_left + m_width));
    // At 96 dpi, controls from 0 to 100 and 100 to 200 twips get the edges 7 and 13: widths 7 and
    // 6, with no gap.
    int x2 = PixelsX(std::max(m_left, m_left + m_width));
    int y1 = PixelsY(std::min(m_top, m_top + m_height));
    int y2 = PixelsY(std::max(m_top, m_top + m_height));
    // A level line at 150 twips has both y edges at pixel 10; the lower one becomes 11, or the
    // widget would have no height.
    if (m_isLine) {
        x2 = std::max(x2, x1 + 1);
        y2 = std::max(y2, y1 + 1);
    }
    m_widget->setGeometry(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
}
