#pragma once

#include "reportforms/level34/print/BlankCardHJ.h"

// The blank half-year form on a portrait A4 page, one a page whatever the copy mode: field lines,
// guide lines in the remarks area and the conversation sentence with its check box.
class BlankCardHJ_A4 : public BlankCardHJ {
public:
    // The class, the program options (header line; none: no country line) and the form's name, under
    // which failures are reported.
    BlankCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName);

    void PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const;
};
