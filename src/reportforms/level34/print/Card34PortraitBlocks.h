#pragma once

#include "reportforms/level34/print/Card34Portrait.h"

#include <QString>
#include <optional>

class SubjectFoot;
class ZgnPrintFrame;
class clsKla;
class clsZgn36Data;

// The rows that the filled portrait year reports of class levels 3 and 4 and their blank forms draw
// alike, at the places of Card34Portrait: what a filled card fills and underlines by the class's
// options, a blank form fills on request and always gives its write-in line.
namespace Card34PortraitBlocks {

// The frame's header of the class level 3-4 cards in the data column (D to R, the caption as wide),
// with the given title lines.
void Head(ZgnPrintFrame& f, const Card34Portrait& g, const QString& title1, const QString& title2);

// "Klasse" and "Schuljahr" at y with the class designation and the school year (written when
// values), each with its line (drawn when underline, at the value's bottom or else the label's).
void ClassRow(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, int y, bool values, bool underline);

// A label at (L, y, labelX2) and beside it, on its baseline, a value in the name font (none when
// value is empty), then its line from D to R when underline. Returns the label's bottom.
void NameRow(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, int y, int labelX2, const QString& label,
             const std::optional<QString>& value, bool underline);

// The subject heading of the class at YF.
void SubjectHeading(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g);

// The subject positions 1 to 20 below the heading, two a row; an empty position keeps its place and a
// row that would run past the foot is left out. A filled card writes the grades of data by the
// class's grade rule, underlined by the class's option; a blank form (no data) one blank in the font
// then set in each grade place, with its line. konfLine: the religion label's second line (empty:
// none). Gives the last position with a subject and the lowest bottom of the rows' texts.
struct Rows {
    int Last = 0;
    int Bottom = 0;
};
Rows SubjectRows(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, SubjectFoot& foot,
                 const QString& konfLine, const clsZgn36Data* data);

// The assessment heading two lines at y, with its rule 0.5 mm below; returns the rule's y.
int AssessmentHeading(ZgnPrintFrame& f, const Card34Portrait& g, int y);

// The date row (value in the data font at dateSize when given, a blank for an empty date), the two
// signature lines with their captions and the seal note, the parents' line, the legend caption and the
// legend. legendHeights gives the caption's and the legend's fixed heights (the class-3 blank form),
// otherwise both take what they need.
struct Foot {
    std::optional<QString> Date; // none: the date is left to write in
    int DateSize = 10;
    bool DateUnderline = true;
    bool LegendShortForms = true;
    std::optional<std::pair<int, int>> LegendHeights;
};
void DrawFoot(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, const Foot& foot);

// "Schulleiter" / "Klassenlehrer" with the ending of the gender code and the trimmed name below.
QString HeadCaption();
QString ClassTeacherCaption(clsKla& kla);

} // namespace Card34PortraitBlocks
