#pragma once

#include "reportforms/level34/print/Card34Landscape.h"

class PrintEngine;

// The landscape year report of class level 3: one sheet of two A5 halves per pupil, the class row,
// the name, the subject grades with the legend on the left; assessment, remarks, date and signatures
// on the right.
class ZgnCard3 : public Card34Landscape {
public:
    using Card34Landscape::Card34Landscape;

    // The cards of the pupils at positions start..end (1-based, in the class's order), previewed, or
    // printed unless a text overflows its box.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    // Draws the card of the pupil at a position.
    void Draw(ZgnPrintFrame& frame, qint32 position) const;
};
