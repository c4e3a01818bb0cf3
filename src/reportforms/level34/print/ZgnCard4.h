#pragma once

#include "reportforms/level34/print/Card34Landscape.h"

class PrintEngine;

// The landscape report of class level 4: for a promoted pupil the leaving certificate (name, birth
// data, the sentence, the coat of arms, the subjects lower down, a legend without abbreviations), for
// a pupil not promoted the year report (class row, name, the denomination on the religion row). The
// right half is the same on both.
class ZgnCard4 : public Card34Landscape {
public:
    using Card34Landscape::Card34Landscape;

    // The cards of the pupils at positions start..end (1-based, in the class's order), previewed, or
    // printed unless a text overflows its box.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;
    // Draws the card of the pupil at a position.
    void Draw(ZgnPrintFrame& frame, qint32 position) const;
};
