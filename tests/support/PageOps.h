#pragma once

#include "platform/print/PageRenderer.h"
#include "platform/print/PrintDocument.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

// Reading a printed page's operations in card tests.
namespace PageOps {

// The corners (x, y, x2, y2) of every operation of one kind, in drawing order.
inline QList<QList<int>> Shapes(const QList<print::PrintOp>& ops, print::PrintOp::Kind kind)
{
    QList<QList<int>> out;
    for (const print::PrintOp& op : ops)
        if (op.kind == kind)
            out << QList<int>{op.x, op.y, op.x2, op.y2};
    return out;
}

// The first text operation that reads as the text: as written, or with its rows joined where its box
// broke it. None when no text reads so.
inline const print::PrintOp* Text(const QList<print::PrintOp>& ops, const QString& text)
{
    for (const print::PrintOp& op : ops)
        if (op.kind == print::PrintOp::Text && (op.Joined() == text || op.Rows().join(QString()) == text))
            return &op;
    return nullptr;
}

// Whether rows hold the words of a text whole: the text broken only between its words or at its
// line feeds, never inside a word.
inline bool WholeWords(const QStringList& rows, const QString& text)
{
    return rows.join(QLatin1Char(' ')).simplified() ==
           QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// Where an upright text puts its letters: its written rows at their widths and alignment, cut by a
// box of fixed height; the row's leading above the capitals and below the descenders left out. Empty
// for blank rows and turned texts.
inline QRect Ink(const print::PrintOp& op)
{
    if (op.kind != print::PrintOp::Text || !op.layout || op.rotation != 0 || op.rowCount <= 0)
        return {};
    double width = 0;
    for (int r = op.firstRow; r < op.firstRow + op.rowCount; ++r)
        width = std::max(width, op.layout->RowWidth(r));
    if (width <= 0)
        return {};
    const int pitch = op.layout->RowHeight();
    int height = op.rowCount * pitch;
    if (op.clip)
        height = std::min(height, op.y2 - op.y);
    const double left = op.align == 1   ? op.x2 - width
                        : op.align == 2 ? op.x + (op.x2 - op.x - width) / 2
                                        : op.x;
    const int leading = pitch / 6;
    if (height <= 2 * leading)
        return {};
    return QRect(int(std::floor(left)), op.y + leading, int(std::ceil(width)), height - 2 * leading);
}

// The texts of a page whose letters run into each other or are crossed by a horizontal line, as
// "first | second" ("text | line at y").
inline QStringList Overprints(const QList<print::PrintOp>& ops)
{
    QStringList out;
    for (int i = 0; i < ops.size(); ++i) {
        const QRect a = Ink(ops.at(i));
        if (a.isEmpty())
            continue;
        for (int j = 0; j < ops.size(); ++j) {
            const print::PrintOp& other = ops.at(j);
            if (j > i && a.intersects(Ink(other)))
                out << ops.at(i).Joined() + QStringLiteral(" | ") + other.Joined();
            if (other.kind == print::PrintOp::Line && other.y == other.y2 && other.y > a.top() &&
                other.y < a.bottom() && std::max(other.x, other.x2) > a.left() &&
                std::min(other.x, other.x2) < a.right())
                out << ops.at(i).Joined() + QStringLiteral(" | line at %1").arg(other.y);
        }
    }
    return out;
}

// The texts of a page that reach below a line, as written.
inline QStringList Below(const QList<print::PrintOp>& ops, int y)
{
    QStringList out;
    for (const print::PrintOp& op : ops) {
        const QRect ink = Ink(op);
        if (!ink.isEmpty() && ink.bottom() > y)
            out << op.Joined();
    }
    return out;
}

// Saves a page as a picture "<name>.png" (one pixel 0.2 mm) into the folder KALMORA_SHOTS names, to
// look at; without that variable it does nothing.
inline void SavePicture(const print::PrintPage& page, const QString& name)
{
    const QString dir = qEnvironmentVariable("KALMORA_SHOTS");
    if (dir.isEmpty())
        return;
    QImage image(page.width / 2, page.height / 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(0.5, 0.5);
    print::PageRenderer::Draw(page, painter);
    painter.end();
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace PageOps
