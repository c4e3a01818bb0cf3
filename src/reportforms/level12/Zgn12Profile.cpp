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

using Place = Zgn12Profile::Place;

// One measure on the two sheets: the landscape sheet's, then the portrait sheet's.
template <typename T> struct OnSheets {
    T Zgn12Profile::*at;
    T sheet[2];
};

// The design places (twips).
const OnSheets<Place> kPlaces[] = {
    {&Zgn12Profile::fenster, {{60, 660, 15492, 9432}, {60, 660, 11532, 9432}}},
    {&Zgn12Profile::paper, {{60, 60, 15084, 8532}, {60, 60, 8184, 8532}}},
    {&Zgn12Profile::laVerhalten, {{108, 60, 1500, 252}, {108, 60, 1500, 252}}},
    {&Zgn12Profile::laMitarbeit, {{108, 3840, 1500, 252}, {108, 1680, 1500, 252}}},
    {&Zgn12Profile::laLernen, {{7704, 60, 1500, 252}, {108, 3000, 1500, 252}}},
    {&Zgn12Profile::laDeutsch, {{7896, 4980, 900, 288}, {336, 4980, 900, 288}}},
    {&Zgn12Profile::laMathematik, {{11328, 4980, 1020, 288}, {3768, 4980, 1020, 288}}},
    {&Zgn12Profile::laHinweise, {{7848, 5460, 948, 252}, {288, 5460, 948, 252}}},
    {&Zgn12Profile::laBemerkungen, {{7560, 7440, 1260, 252}, {0, 7440, 1260, 252}}},
    {&Zgn12Profile::div1, {{108, 3192, 7305, 100}, {108, 1512, 7305, 100}}},
    {&Zgn12Profile::div2, {{7740, 4800, 7305, 100}, {108, 4800, 7305, 100}}},
    {&Zgn12Profile::edDeutsch, {{8916, 4932, 1800, 315}, {1350, 4932, 1800, 315}}},
    {&Zgn12Profile::edMathematik, {{12408, 4932, 1800, 315}, {4848, 4932, 1800, 315}}},
};

// The five areas' places in the same way.
const Place kHedPlaces[5][2] = {
    {{120, 372, 7260, 2100}, {120, 372, 6540, 960}},    {{120, 4152, 7260, 4116}, {120, 1992, 6480, 876}},
    {{7752, 372, 7032, 4356}, {120, 3312, 6372, 1296}}, {{8940, 5460, 5868, 1800}, {1380, 5460, 5148, 1320}},
    {{8940, 7440, 5916, 792}, {1380, 7440, 5136, 792}},
};

// The window's design size and the area widths with their lines (mm).
const OnSheets<double> kMeasures[] = {
    {&Zgn12Profile::formWidth, {14304, 11940}}, {&Zgn12Profile::formHeight, {10500, 10500}},
    {&Zgn12Profile::wideMm, {133, 186}},        {&Zgn12Profile::wideLineMm, {123, 176}},
    {&Zgn12Profile::narrowMm, {112, 150}},      {&Zgn12Profile::narrowLineMm, {102, 140}},
};

// The area that gives the sheet's width (learning, the right half; behaviour, the one column), and
// the stored heights' defaults with what behaviour can store.
const OnSheets<int> kCounts[] = {
    {&Zgn12Profile::sheetWidthArea, {2, 0}}, {&Zgn12Profile::defaultVerh, {35, 26}},
    {&Zgn12Profile::defaultLern, {75, 48}},  {&Zgn12Profile::verhPlusArb, {105, 65}},
    {&Zgn12Profile::verhMax, {98, 58}},
};

// What sets the forms on one sheet apart: the rules before or from 2010/11 (what learning can store,
// the notes' sums, the remarks' fixed height).
struct FormRules {
    const char* name;
    bool portrait;
    bool before2010;
    int lernMax, lernMaxGrades, notesSum, notesSumGrades;
    double remarksMm;
};

Zgn12Profile makeProfile(const FormRules& f)
{
    Zgn12Profile p;
    const int sheet = f.portrait ? 1 : 0;
    for (const auto& m : kPlaces)
        p.*m.at = m.sheet[sheet];
    for (int i = 0; i < 5; ++i)
        p.hed[i] = kHedPlaces[i][sheet];
    for (const auto& m : kMeasures)
        p.*m.at = m.sheet[sheet];
    for (const auto& m : kCounts)
        p.*m.at = m.sheet[sheet];
    p.formName = QString::fromLatin1(f.name);
    p.portrait = f.portrait;
    p.before2010 = f.before2010;
    p.lernMax = f.lernMax;
    p.lernMaxGrades = f.lernMaxGrades;
    p.notesSum = f.notesSum;
    p.notesSumGrades = f.notesSumGrades;
    p.remarksMm = f.remarksMm;
    return p;
}

} // namespace

const Zgn12Profile& Zgn12Profile::Of(Form form)
{
    static const Zgn12Profile profiles[] = {
        // name, portrait, before 2010/11, learning's maximum without and with grades, the notes'
        // sums without and with grades, the remarks' height (mm)
        makeProfile({"frm_Zgn12_2010", false, false, 111, 103, 0, 0, 0}),
        makeProfile({"frm_Zgn12_A4_2010", true, false, 68, 58, 82, 72, 0}),
        makeProfile({"frm_Zgn12", false, true, 105, 97, 112, 104, 0}),
        makeProfile({"frm_Zgn12_A4", true, true, 56, 51, 63, 58, 15}),
    };
    return profiles[int(form)];
}
