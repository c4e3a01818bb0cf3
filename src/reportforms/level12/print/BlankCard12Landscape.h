#pragma once

#include "reportforms/level12/print/BlankCard12.h"

// The blank landscape form of class levels 1-2: the landscape card at its default box heights without
// texts and grades, with writing lines under every field, one A4 page sideways a form. Both landscape
// forms print it; only the name under which a failure is reported differs.
class BlankCard12Landscape {
public:
    static void PrintZgnEmpty(const QString& formName, clsKla& kla, clsSchues* schues, PrintEngine& rVPE,
                              bool vIsPreview, const BlankCard12Options& options);
};
