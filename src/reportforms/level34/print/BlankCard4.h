#pragma once

#include "reportforms/level34/print/BlankCard3.h"

// The blank form of the landscape report of class level 4: a named form takes its pupil's wording
// (leaving certificate with birth data and coat of arms, or year report with class row and
// denomination); unnamed copies are leaving certificates.
class BlankCard4 : public BlankCard3 {
public:
    using BlankCard3::BlankCard3;

    void Draw(ZgnPrintFrame& frame, qint32 position, const ZgnBlankOptions& options) const override;
};
