#pragma once

#include <QString>
#include <QtGlobal>

class clsKla;
class clsKlaDef;

// The report fonts of a class or a class standard: the font of the report texts and the point size
// and boldness of school name, report title, form texts, class name, pupil name and subject grades.
struct ReportFonts {
    QString ZgnTexteFont;
    qint32 SNameFontSize = 0;
    bool SNameFontBold = false;
    qint32 ZgnTitleFontSize = 0;
    bool ZgnTitleFontBold = false;
    qint32 ZgnLablesFontSize = 0;
    qint32 KlaBezFontSize = 0;
    bool KlaBezFontBold = false;
    qint32 NameFontSize = 0;
    bool NameFontBold = false;
    qint32 FasNosFontSize = 0;
    bool FasNosFontBold = false;

    static ReportFonts Of(const clsKla& kla);
    static ReportFonts Of(const clsKlaDef& def);
    // Sets the class's fonts in the order the class always took them; the grade font only when
    // withGrades (a class with a grade notation).
    void ApplyTo(clsKla& kla, bool withGrades) const;
    bool operator==(const ReportFonts&) const = default;
};
