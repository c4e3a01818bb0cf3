#pragma once

#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/print/Card34Landscape.h"

class PrintEngine;

// The blank form of the landscape report of class level 4: a named form takes its pupil's wording
// (leaving certificate with birth data and coat of arms, or year report with class row and
// denomination); unnamed copies are leaving certificates.
class BlankCard4 : public Card34Landscape {
public:
    using Card34Landscape::Card34Landscape;

    // One form per pupil of the class, or the number of unnamed copies; previewed or printed.
    void PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const;
    // Draws the form at a position (the pupil's, when the forms are named).
    void Draw(ZgnPrintFrame& frame, qint32 position, const ZgnBlankOptions& options) const;
};
