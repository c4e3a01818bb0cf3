#include "reportforms/level34/print/ZgnCardHJ_A4.h"

ZgnCardHJ_A4::ZgnCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : ZgnCardHJ(kla, options, std::move(formName), true)
{
}

ZgnPrintFrame::HeaderValues ZgnCardHJ_A4::Header(int R, bool blank)
{
    ZgnPrintFrame::HeaderValues v = ZgnPrintFrame::HeaderValues::Level34(650, R, R, -1);
    v.SchoolTop1 = v.SchoolTop2 = v.SchoolTop3 = 150;
    // The filled page draws the rule 5 below the school name, on the caption's top.
    v.RuleOffset = blank ? 0 : 5;
    v.TitleTop1 = 500;
    v.TitleTop2 = 480;
    return v;
}

void ZgnCardHJ_A4::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    // The writers stay in the plain position: one card a page whatever the copy mode.
    ZgnCardHJ::PrintZgn(vpe, start, end, preview, vorab, 0);
}
