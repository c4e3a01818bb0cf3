/*
 * Paints each button picture at run time on a transparent 16 by 16 pixmap and returns it as an
 * icon. The functions share only the blank canvas and keep no state, so each call paints anew.
 */
#include "textbank/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ToolIcons {

namespace {
constexpr int Size = 16;

QPixmap Blank()
{
    QPixmap pm(Size, Size);
    // A new pixmap has undefined content, so it must be filled before anything is painted on it.
    pm.fill(Qt::transparent);
    return pm;
}
} // namespace

QIcon Insert()
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int y : {3, 7, 11})
        p.drawLine(8, y, 15, y);
    p.setPen(QPen(QColor(0, 110, 0), 2));
    p.drawLine(1, 8, 7, 8);
    QPainterPath head;
    head.moveTo(7, 4);
    head.lineTo(11, 8);
    head.lineTo(7, 12);
    head.closeSubpath();
    // Filled after the text lines, so the arrow head covers their left ends where both overlap.
    p.fillPath(head, QColor(0, 110, 0));
    return QIcon(pm);
}

QIcon Pen()
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 140), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(4, 12, 13, 3);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(2, 14, 4, 12);
    return QIcon(pm);
}

QIcon Plus()
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(QPen(QColor(0, 110, 0), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(8, 2, 8, 14);
    p.drawLine(2, 8, 14, 8);
    return QIcon(pm);
}

QIcon Text(const QString& text)
{
    QPixmap pm = Blank();
    QPainter p(&pm);
    QFont f = p.font();
    f.setBold(true);
    // A size in pixels keeps the text fitted to the 16 pixel canvas whatever the screen's
    // resolution.
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return QIcon(pm);
}

} // namespace ToolIcons
