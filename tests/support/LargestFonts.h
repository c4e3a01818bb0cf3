#pragma once

#include "model/clsKla.h"

// Every report font of the class at the largest size the settings offer, bold where it may be: the
// labels at 12 pt, class, names, grades, school and title at 20 pt.
inline void SetLargestReportFonts(clsKla& kla)
{
    kla.setZgnLablesFontSize(12);
    kla.setKlaBezFontSize(20);
    kla.setKlaBezFontBold(true);
    kla.setNameFontSize(20);
    kla.setNameFontBold(true);
    kla.setFasNosFontSize(20);
    kla.setFasNosFontBold(true);
    kla.setSNameFontSize(20);
    kla.setSNameFontBold(true);
    kla.setZgnTitleFontSize(20);
    kla.setZgnTitleFontBold(true);
}
