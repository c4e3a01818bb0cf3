#pragma once

#include "platform/print/PrintDocument.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the class level 3-4 card tests share about their pages.

// The coat of arms the tests print: 300 × 150 pixels at 300 dpi (25.4 × 12.7 mm), saved as
// "Wappen.bmp" in the folder; returns its path.
inline QString Card34Wappen(const QTemporaryDir& dir)
{
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    const QString path = dir.filePath(QStringLiteral("Wappen.bmp"));
    image.save(path, "BMP");
    return path;
}

// A page as comparable text: kind, box and written rows of every operation.
inline QStringList Card34PageDump(const QList<print::PrintOp>& ops)
{
    QStringList out;
    for (const print::PrintOp& op : ops)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(op.kind)
                   .arg(op.x)
                   .arg(op.y)
                   .arg(op.x2)
                   .arg(op.y2)
                   .arg(op.Joined());
    return out;
}
