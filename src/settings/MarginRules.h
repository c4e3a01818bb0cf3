#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class clsKla;

// The rules that tie paper format, class level and half-year to the punching a report sheet may
// have and to its outer margin (whole millimetres). Pure functions: the margin panel, the page
// preview, the test page and the report-layout dialog all decide by them.
//
// The sheet: an A5 report is one half of a landscape A4 sheet folded in the middle (148.5 mm per
// page). On an A5 page of levels 3-4 the fields are 117 mm wide; on an A5 page of levels 1-2 they
// end 17.5 mm before the fold; an A4 page keeps 25 mm at the inner (left) edge.
namespace MarginRules {

enum class MarginCase {
    A4,            // paper format 1, any level and half-year
    A5Lower,       // A5, class levels 1-2
    A5Upper,       // A5, class levels 3-4, half-year 2
    A5HalfYearInfo // A5, class levels 3-4, half-year 1: no punching, no margin
};

// Stored punching values.
constexpr qint32 NoPunching = 0;
constexpr qint32 InnerPunching = 1;
constexpr qint32 OuterPunching = 2;
// The inner margin of an A4 page, in millimetres.
constexpr qint32 A4InnerMargin = 25;
// The smallest outer margin a step reaches.
constexpr qint32 MinMargin = 5;

MarginCase CaseOf(qint32 papierFormat, qint32 klaSt, qint32 hj);
inline bool IsUpperLevel(qint32 klaSt)
{
    return klaSt >= 3;
}

// Which punching buttons may be chosen: A4 and A5 levels 1-2 offer "Innen" only, A5 levels 3-4
// (half-year 2) both, the half-year information none.
struct Offer {
    bool outer = false;
    bool inner = false;
};
Offer OfferedPunching(MarginCase c);

// The punching a class or standard takes when its paper format changes to this case.
qint32 PunchingForCase(MarginCase c);

// What choosing a punching does to the outer margin: the preset value and whether the margin is
// then fixed (stepper disabled). None: the margin stays (outer punching at levels 1-2, which is
// never offered there, and the half-year information).
struct Preset {
    qint32 margin = 0;
    bool fixed = false;
};
std::optional<Preset> PresetForPunching(MarginCase c, bool outerSelected);

// The largest outer margin a step reaches; none where the margin cannot be stepped.
std::optional<qint32> MaxMargin(MarginCase c);
// One step of the outer margin up or down from the current value: the new value, or none at a
// limit (the caller beeps and keeps the value). A stored value beyond the limit steps back only.
std::optional<qint32> Step(MarginCase c, qint32 current, bool up);

// The inner margin the panel shows for an outer margin; none keeps the field's text as it is
// (outer punching at levels 1-2).
std::optional<QString> InnerMarginText(MarginCase c, bool outerSelected, qint32 outerMargin);

// A length in millimetres as the dialogs show it: one decimal in the user's locale and " mm"
// ("6,0 mm").
QString MmText(double mm);

// Punching and outer margin that a class receives when its paper format is changed.
struct Margins {
    qint32 LochungTyp = 0;
    qint32 RandAussen = 0;
};
Margins MarginsForPapierFormat(qint32 newPapierFormat, qint32 klaSt, qint32 hj);
// Sets punching and outer margin of the class for its new paper format (the class is not stored).
void SetMarginsForPapierFormat(clsKla& kla, qint32 newPapierFormat);

} // namespace MarginRules
