#pragma once

#include "reportforms/level34/print/ZgnCardHJ.h"

// The half-year information of class levels 3 and 4 on a portrait A4 page: one card a page whatever
// the copy mode; the right edge follows the class's outer margin.
class ZgnCardHJ_A4 : public ZgnCardHJ {
public:
    // The class, the program options (header line; none: no country line) and the form's name, under
    // which failures are reported.
    ZgnCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName);

    // The cards of the pupils at positions start..end, one a page.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const;

    // The header block of the page from 650 to R: school name always at 150, title at 500/480; the
    // rule 5 below the school name, on the blank form right under it.
    static ZgnPrintFrame::HeaderValues Header(int R, bool blank);
};
