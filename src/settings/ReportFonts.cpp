/*
 * Copies the report fonts out of a class or a class standard into a plain value, and from that
 * value back into a class. Both Of overloads share one template, while ApplyTo writes field by
 * field through the setters of the class.
 */
#include "settings/ReportFonts.h"

#include "model/clsKla.h"
#include "model/clsKlaDef.h"

namespace {
// Works for both types because their getters have the same names. A font field added to the struct
// must be copied here and in ApplyTo, or it keeps its default and is not written back.
template <class T> ReportFonts fontsOf(const T& s)
{
    ReportFonts f;
    f.ZgnTexteFont = s.ZgnTexteFont();
    f.SNameFontSize = s.SNameFontSize();
    f.SNameFontBold = s.SNameFontBold();
    f.ZgnTitleFontSize = s.ZgnTitleFontSize();
    f.ZgnTitleFontBold = s.ZgnTitleFontBold();
    f.ZgnLablesFontSize = s.ZgnLablesFontSize();
    f.KlaBezFontSize = s.KlaBezFontSize();
    f.KlaBezFontBold = s.KlaBezFontBold();
    f.NameFontSize = s.NameFontSize();
    f.NameFontBold = s.NameFontBold();
    f.FasNosFontSize = s.FasNosFontSize();
    f.FasNosFontBold = s.FasNosFontBold();
    return f;
}
} // namespace

ReportFonts ReportFonts::Of(const clsKla& kla)
{
    return fontsOf(kla);
}

ReportFonts ReportFonts::Of(const clsKlaDef& def)
{
    return fontsOf(def);
}

void ReportFonts::ApplyTo(clsKla& kla, bool withGrades) const
{
    kla.setZgnTexteFont(ZgnTexteFont);
    kla.setSNameFontSize(SNameFontSize);
    kla.setSNameFontBold(SNameFontBold);
    kla.setZgnTitleFontSize(ZgnTitleFontSize);
    kla.setZgnTitleFontBold(ZgnTitleFontBold);
    kla.setZgnLablesFontSize(ZgnLablesFontSize);
    kla.setKlaBezFontSize(KlaBezFontSize);
    kla.setKlaBezFontBold(KlaBezFontBold);
    kla.setNameFontSize(NameFontSize);
    kla.setNameFontBold(NameFontBold);
    if (withGrades) {
        kla.setFasNosFontSize(FasNosFontSize);
        kla.setFasNosFontBold(FasNosFontBold);
    }
}
