#pragma once

#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/print/Card34Landscape.h"

class PrintEngine;

// The blank form of the landscape year report of class level 3: the year report without grades
// and texts, every write-in line drawn, guide lines in the text areas as asked; with the pupils'
// names and denominations or as unnamed copies.
class BlankCard3 : public Card34Landscape {
public:
    using Card34Landscape::Card34Landscape;

    // One form per pupil of the class, or the number of unnamed copies; previewed or printed.
    void PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const;
    // Draws the form at a position (the pupil's, when the forms are named).
    virtual void Draw(ZgnPrintFrame& frame, qint32 position, const ZgnBlankOptions& options) const;
};
