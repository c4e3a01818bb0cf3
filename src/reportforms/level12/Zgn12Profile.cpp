#include "reportforms/level12/Zgn12Profile.h"

#include "model/clsZgn12Data.h"
#include "platform/base/Vb.h"

#include <algorithm>

qint32 Zgn12Profile::ClampVerh(qint32 mm) const
{
    return std::clamp(mm, 7, verhMax);
}

qint32 Zgn12Profile::ClampLern(qint32 mm, bool withGrades) const
{
    return std::clamp(mm, 7, withGrades ? lernMaxGrades : lernMax);
}

qint32 Zgn12Profile::NotesMm(qint32 lern, bool withGrades) const
{
    const int sum = withGrades ? notesSumGrades : notesSum;
    if (before2010)
        return sum - lern;
    return qint32(Vb::RoundHalfEven(double(sum - lern) / 2));
}

qint32 Zgn12Profile::StoredVerh(const clsZgn12Data& data) const
{
    return portrait ? data.TextVerhHeightA4() : data.TextVerhHeight();
}

qint32 Zgn12Profile::StoredLern(const clsZgn12Data& data) const
{
    return portrait ? data.TextLernHeightA4() : data.TextLernHeight();
}

void Zgn12Profile::SetStored(clsZgn12Data& data, qint32 verh, qint32 lern) const
{
    if (portrait) {
        data.setTextVerhHeightA4(verh);
        data.setTextLernHeightA4(lern);
    } else {
        data.setTextVerhHeight(verh);
        data.setTextLernHeight(lern);
    }
}

namespace {

// The places every form shares: the window box, the sheet and the four design places that the
// chain moves anyway.
Zgn12Profile makeLandscape2010()
{
    Zgn12Profile p;
    p.formName = QStringLiteral("frm_Zgn12_2010");
    p.formWidth = 14304;
    p.formHeight = 10500;
    p.fenster = {60, 660, 15492, 9432};
    p.paper = {60, 60, 15084, 8532};
    p.laVerhalten = {108, 60, 1500, 252};
    p.laMitarbeit = {108, 3840, 1500, 252};
    p.laLernen = {7704, 60, 1500, 252};
    p.laDeutsch = {7896, 4980, 900, 288};
    p.laMathematik = {11328, 4980, 1020, 288};
    p.laHinweise = {7848, 5460, 948, 252};
    p.laBemerkungen = {7560, 7440, 1260, 252};
    p.hed[0] = {120, 372, 7260, 2100};
    p.hed[1] = {120, 4152, 7260, 4116};
    p.hed[2] = {7752, 372, 7032, 4356};
    p.hed[3] = {8940, 5460, 5868, 1800};
    p.hed[4] = {8940, 7440, 5916, 792};
    p.div1 = {108, 3192, 7305, 100};
    p.div2 = {7740, 4800, 7305, 100};
    p.edDeutsch = {8916, 4932, 1800, 315};
    p.edMathematik = {12408, 4932, 1800, 315};
    p.wideMm = 133;
    p.wideLineMm = 123;
    p.narrowMm = 112;
    p.narrowLineMm = 102;
    p.sheetWidthArea = 2; // learning, the right half
    return p;
}

Zgn12Profile makePortrait2010()
{
    Zgn12Profile p;
    p.formName = QStringLiteral("frm_Zgn12_A4_2010");
    p.formWidth = 11940;
    p.formHeight = 10500;
    p.fenster = {60, 660, 11532, 9432};
    p.paper = {60, 60, 8184, 8532};
    p.laVerhalten = {108, 60, 1500, 252};
    p.laMitarbeit = {108, 1680, 1500, 252};
    p.laLernen = {108, 3000, 1500, 252};
    p.laDeutsch = {336, 4980, 900, 288};
    p.laMathematik = {3768, 4980, 1020, 288};
    p.laHinweise = {288, 5460, 948, 252};
    p.laBemerkungen = {0, 7440, 1260, 252};
    p.hed[0] = {120, 372, 6540, 960};
    p.hed[1] = {120, 1992, 6480, 876};
    p.hed[2] = {120, 3312, 6372, 1296};
    p.hed[3] = {1380, 5460, 5148, 1320};
    p.hed[4] = {1380, 7440, 5136, 792};
    p.div1 = {108, 1512, 7305, 100};
    p.div2 = {108, 4800, 7305, 100};
    p.edDeutsch = {1350, 4932, 1800, 315};
    p.edMathematik = {4848, 4932, 1800, 315};
    p.wideMm = 186;
    p.wideLineMm = 176;
    p.narrowMm = 150;
    p.narrowLineMm = 140;
    p.sheetWidthArea = 0; // behaviour, the one column
    p.portrait = true;
    p.defaultVerh = 26;
    p.defaultLern = 48;
    p.verhPlusArb = 65;
    p.verhMax = 58;
    p.lernMax = 68;
    p.lernMaxGrades = 58;
    p.notesSum = 82;
    p.notesSumGrades = 72;
    return p;
}

// Before 2010/11 the same sheets; the notes take the rest of a fixed total.
Zgn12Profile makeLandscape()
{
    Zgn12Profile p = makeLandscape2010();
    p.formName = QStringLiteral("frm_Zgn12");
    p.before2010 = true;
    p.notesSum = 112;
    p.notesSumGrades = 104;
    p.lernMax = 105;
    p.lernMaxGrades = 97;
    return p;
}

Zgn12Profile makePortrait()
{
    Zgn12Profile p = makePortrait2010();
    p.formName = QStringLiteral("frm_Zgn12_A4");
    p.before2010 = true;
    p.notesSum = 63;
    p.notesSumGrades = 58;
    p.remarksMm = 15;
    p.lernMax = 56;
    p.lernMaxGrades = 51;
    return p;
}

} // namespace

const Zgn12Profile& Zgn12Profile::Landscape()
{
    static const Zgn12Profile p = makeLandscape();
    return p;
}

const Zgn12Profile& Zgn12Profile::Portrait()
{
    static const Zgn12Profile p = makePortrait();
    return p;
}

const Zgn12Profile& Zgn12Profile::Landscape2010()
{
    static const Zgn12Profile p = makeLandscape2010();
    return p;
}

const Zgn12Profile& Zgn12Profile::Portrait2010()
{
    static const Zgn12Profile p = makePortrait2010();
    return p;
}
