#pragma once

#include "platform/print/PrintDocument.h"

#include <QColor>

class QPainter;

namespace print {

// Draws a recorded page with a painter whose unit is 0.1 mm: the printer, the PDF file and the
// preview all draw through it, so each shows the same rows at the same places.
class PageRenderer {
public:
    static void Draw(const PrintPage& page, QPainter& painter);
    static void Draw(const PrintOp& op, QPainter& painter);
    // A Windows colour 0x00BBGGRR.
    static QColor Color(long windowsColor);
    // Scales a painter on its device so that its unit is 0.1 mm.
    static void ScaleToTenthMillimetres(QPainter& painter);
};

} // namespace print
