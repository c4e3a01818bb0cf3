#pragma once

#include <QString>
#include <QtGlobal>

// One cell of the table printer's grid: its text and how it is written.
struct TableCell {
    QString Text;
    QString FontName = QStringLiteral("Arial");
    qint32 FontSize = 10; // points
    bool FontBold = false;
    bool FontItalic = false;
    // 0 left, 1 centred, 2 right; 3 and above: left, unframed, the box running from the cell's left
    // edge to the right margin over the following columns.
    quint8 Align = 0;
    // Framed with the pen; alignment 3 and above is never framed.
    bool Border = true;
    // Written turned by 270 degrees inside the column's width and the row's height (header cells).
    bool Rotated = false;
};
