/*
 * Draws a horizontal drag bar and turns its mouse events into signals. Positions count from the
 * bar's own top edge, so they shift when the receiver moves the bar during a drag. Without mouse
 * tracking, Qt sends moves only while a button is held.
 */
#include "reportforms/level12/HEdDivider.h"

#include "platform/forms/Twips.h"

#include <QMouseEvent>
#include <QPainter>

HEdDivider::HEdDivider(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 128));
    setPalette(p);
    setCursor(Qt::SizeVerCursor);
    // A click on the bar leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void HEdDivider::paintEvent(QPaintEvent*)
{
    // A raised edge: white along the top and left, grey one pixel inside the bottom and right.
    QPainter painter(this);
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, r, 0);
    painter.drawLine(0, 0, 0, b);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
}

void HEdDivider::mousePressEvent(QMouseEvent* e)
{
    Q_EMIT MouseDown(e->position().y() * forms::TwipsPerPixelY());
}

void HEdDivider::mouseMoveEvent(QMouseEvent* e)
{
    Q_EMIT MouseMove(e->position().y() * forms::TwipsPerPixelY());
}

void HEdDivider::mouseReleaseEvent(QMouseEvent* e)
{
    Q_EMIT MouseUp(e->position().y() * forms::TwipsPerPixelY());
}
