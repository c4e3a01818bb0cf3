#pragma once

// What the report-card benchmarks share besides printing: the coat of arms on the cards' heads.

#include "core/clsSettingsOpt.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace bench {

// The user's own coat of arms on the cards: a picture file of width × height pixels at dpi, saved
// as file.
inline void UseArms(clsSettingsOpt* options, const QString& file, int width, int height, int dpi,
                    const QColor& color)
{
    QImage arms(width, height, QImage::Format_RGB32);
    arms.fill(color);
    arms.setDotsPerMeterX(qRound(dpi / 0.0254));
    arms.setDotsPerMeterY(qRound(dpi / 0.0254));
    arms.save(file, "BMP");
    options->setHeaderWappenOption(3);
    options->setHeaderWappenUserFile(file);
}

} // namespace bench
