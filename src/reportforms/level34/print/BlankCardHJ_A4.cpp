#include "reportforms/level34/print/BlankCardHJ_A4.h"

BlankCardHJ_A4::BlankCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : BlankCardHJ(kla, options, std::move(formName), true)
{
}

void BlankCardHJ_A4::PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const
{
    // The writers stay in the plain position: one form a page whatever the copy mode.
    BlankCardHJ::PrintZgnEmpty(vpe, preview, 0, options);
}
