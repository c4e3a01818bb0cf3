#pragma once

#include "reportforms/level12/print/BlankCard12.h"

// The blank portrait A4 form of class levels 1-2 in one column: the portrait card at its default box
// heights without texts and grades, with writing lines under every field. Both portrait forms print
// it; only the name under which a failure is reported differs.
class BlankCard12Portrait {
public:
    static void PrintZgnEmpty(const QString& formName, clsKla& kla, clsSchues* schues, PrintEngine& rVPE,
                              bool vIsPreview, const BlankCard12Options& options);
};
