#pragma once

#include <QImage>
#include <QString>
#include <QTemporaryDir>

// The coat of arms the class level 3-4 card tests print: 300 × 150 pixels at 300 dpi (25.4 × 12.7 mm),
// saved as "Wappen.bmp" in the folder; returns its path.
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
