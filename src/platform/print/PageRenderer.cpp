/*
 * Draws the operations of a print page with a QPainter: text laid out beforehand, lines, boxes,
 * ellipses and pictures. Coordinates are taken in the painter's current units;
 * ScaleToTenthMillimetres sets these to tenths of a millimetre and has to be called by the user of
 * the class, as Draw does not do it.
 */
#include "platform/print/PageRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace print {

namespace {

// Only lines get here with width 0; boxes, ellipses and text frames are skipped at that width.
QPen framePen(const PrintOp& op)
{
    QPen pen(Qt::black);
    // A pen of width 0 still draws lines, as thin as the finest pen.
    pen.setWidthF(op.penWidth > 0 ? op.penWidth : 1);
    // Lines end exactly at their end points, and the next setting keeps box corners square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The two points may be any opposite corners: (50,80) and (10,20) give a box at (10,20), 40 wide
// and 60 high.
QRectF boxOf(const PrintOp& op)
{
    return QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized();
}

Qt::Alignment alignmentOf(int align)
{
    switch (align) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void drawText(const PrintOp& op, QPainter& painter)
{
    const QRectF box = boxOf(op);
    // Drawn before the text is checked, so an empty field still shows its frame.
    if (op.framed && op.penWidth > 0) {
        painter.setPen(framePen(op));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    if (!op.layout || op.rowCount <= 0)
        return;
    // Keeps the clip and the turned axes from reaching the next operation.
    painter.save();
    if (op.clip)
        painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(PageRenderer::Color(op.color));
    // The text runs along the box's width, or along its height when turned by a quarter.
    double along = box.width();
    // Tenths of a degree, brought into 0 to 3599: -900 becomes 2700. Angles other than quarter
    // turns are drawn upright.
    switch ((op.rotation % 3600 + 3600) % 3600) {
    case 900:
        // From the bottom left corner the text runs upwards and its rows follow to the right.
        painter.translate(box.left(), box.bottom());
        painter.rotate(-90);
        along = box.height();
        break;
    case 1800:
        painter.translate(box.right(), box.bottom());
        painter.rotate(180);
        break;
    case 2700:
        painter.translate(box.right(), box.top());
        painter.rotate(90);
        along = box.height();
        break;
    default:
        painter.translate(box.left(), box.top());
        break;
    }
    // Padding is taken off both ends: 200 along with padding 10 leaves 180, starting at 10.
    op.layout->Draw(painter, QPointF(op.padding, 0), along - 2 * op.padding, alignmentOf(op.align),
                    op.firstRow, op.rowCount);
    painter.restore();
}

} // namespace

void PageRenderer::Draw(const PrintPage& page, QPainter& painter)
{
    // In list order, so later operations cover earlier ones.
    for (const PrintOp& op : page.ops)
        Draw(op, painter);
}

void PageRenderer::Draw(const PrintOp& op, QPainter& painter)
{
    switch (op.kind) {
    case PrintOp::Text:
        drawText(op, painter);
        break;
    case PrintOp::Line:
        painter.setPen(framePen(op));
        painter.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
        break;
    case PrintOp::Box:
        if (op.penWidth > 0) {
            painter.setPen(framePen(op));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(boxOf(op));
        }
        break;
    case PrintOp::Ellipse:
        if (op.penWidth > 0) {
            painter.setPen(framePen(op));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(boxOf(op));
        }
        break;
    case PrintOp::Picture: {
        // Read from the file at every drawing and stretched to the box; an unreadable file draws
        // nothing.
        const QImage image(op.file);
        if (!image.isNull())
            painter.drawImage(boxOf(op), image);
        break;
    }
    }
}

// Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor PageRenderer::Color(long windowsColor)
{
    return QColor(int(windowsColor & 0xFF), int((windowsColor >> 8) & 0xFF),
                  int((windowsColor >> 16) & 0xFF));
}

// An inch has 254 tenths of a millimetre, so at 600 dpi 254 units cover 600 dots. The scale
// multiplies the one already set, so call it once, on an active painter.
void PageRenderer::ScaleToTenthMillimetres(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    painter.scale(device->logicalDpiX() / 254.0, device->logicalDpiY() / 254.0);
}

} // namespace print
