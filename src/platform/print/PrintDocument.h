#pragma once

#include "platform/print/TextLayout.h"

#include <QList>
#include <QString>
#include <memory>

namespace print {

// One drawing operation of a page, in 0.1 mm from the sheet's top left, with the state it was drawn
// in. A text keeps the rows it was laid out in; renderers draw these rows and never lay out again.
struct PrintOp {
    enum Kind { Text, Line, Box, Ellipse, Picture };
    Kind kind = Text;
    // The box (or the line's two ends) with every width, height and "as needed" resolved.
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    int penWidth = 1;    // 0.1 mm; 0 draws no frame
    bool framed = false; // a box text or box drawn with its frame
    // Text only.
    std::shared_ptr<const TextLayout> layout;
    int firstRow = 0; // the rows of the layout on this page
    int rowCount = 0;
    long color = 0;    // Windows colour 0x00BBGGRR: 255 is red
    int align = 0;     // 0 left, 1 right, 2 centred
    int rotation = 0;  // 0.1 degree, counter-clockwise: 0, 900, 1800, 2700
    bool clip = false; // a fixed-height box cuts off what lies below it
    // The room kept free inside the box at both ends of every row (0.1 mm), so a text stands off
    // its frame lines; the rows were laid out in the box's width less twice this.
    int padding = 0;
    // Picture only.
    QString file;
    int flags = 0;

    // The rows this operation writes.
    QStringList Rows() const { return layout ? layout->Rows().mid(firstRow, rowCount) : QStringList(); }
    bool operator==(const PrintOp&) const = default;
    QString Joined() const { return Rows().join(QLatin1Char('\n')); }
};

// A page: its size in 0.1 mm and its operations in drawing order.
struct PrintPage {
    int width = 2100;
    int height = 2970;
    QList<PrintOp> ops;
};

} // namespace print
