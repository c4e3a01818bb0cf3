#pragma once

#include <QString>
#include <optional>

class HjHalves;
class SubjectFoot;
class ZgnPrintFrame;
class clsKla;
class clsZgnHj311Data;

// The rows that the half-year cards and their blank forms print alike, on the A5 card of the
// landscape sheet and on the portrait A4 page: what a filled card fills and underlines by the class's
// options, a blank form fills on request and always gives its write-in line.
namespace HjRows {

// Where the rows stand on the A5 card and on the A4 page.
struct Places {
    // The A5 card; a blank form gives the class designation less room, and with word grades writes
    // "1. Schulhalbjahr" on the class row and moves "Schuljahr" left of it.
    static Places A5(bool blank, bool wordGrades);
    // The A4 page with the right edge R.
    static Places A4(int R, bool blank);

    bool Portrait = false;
    int R = 1420; // right edge of the name row and the subject heading
    // "Klasse" and "Schuljahr" at ClassY, "Vor- und Zuname" at NameY; class designation and name
    // from ValueX, the designation ClassValueWidth wide with its line.
    int ClassY = 530;
    int NameY = 600;
    int ValueX = 550;
    int ClassValueWidth = 250;
    // "Schuljahr" at SJahrX in its box (a negative SJahrLabelX2 is a width), fitting the room before
    // the value that follows at SJahrValueX (to SJahrValueX2).
    int SJahrX = 870;
    int SJahrLabelX2 = -200;
    int SJahrRoom = 150;
    int SJahrValueX = 1030;
    int SJahrValueX2 = -300;
    bool HalfYearCaption = false;
    int HeadingY = 700;
    // Subject rows: the first at RowsTop, FasDist apart; odd positions at 250, even ones at
    // Column2X; a label LabelWidth wide, its grade GradeDx right of the column.
    int RowsTop = 770;
    int Column2X = 870;
    int LabelWidth = 290;
    int GradeDx = 300;
    // Nothing of a subject row below it.
    int FootY = 0;

    int ColumnX(int position) const { return position % 2 == 1 ? 250 : Column2X; }
    int RowY(int position, int fasDist) const { return RowsTop + ((position - 1) / 2) * fasDist; }
    // A long subject's label spans both columns (on the A5 card from its own column), its grade
    // stands at the far grade place.
    int LongLabelX(int columnX) const { return Portrait ? 250 : columnX; }
    int LongLabelX2() const { return Portrait ? R - 250 : -910; }
    int LongGradeX() const { return Portrait ? R - 250 : 1170; }
    int LongLineX2() const { return Portrait ? R : -250; }
};

// "Klasse" with the class designation and "Schuljahr" with the school year (written when values),
// each value with its line (drawn when lines, at the value's bottom or else the label's).
void ClassRow(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p, bool values, bool lines);
// "Vor- und Zuname" with the name (none: left to write in) and its line; then the subject heading.
void NameRow(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p,
             const std::optional<QString>& name, bool line);
// The subject positions 1 to 20, two a row; an empty position keeps its place and a row that would
// run past the foot is left out. A filled card writes the grades of data (none: no grades) by the
// class's grade rule; a blank form one blank in each grade place with its line. konf: the
// denomination for the religion label.
void SubjectRows(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p, SubjectFoot& foot,
                 const QString& konf, bool blank, const clsZgnHj311Data* data);
// The date line at dateY with "Datum" under it and the date above it (none: left to write in; written
// in the data font at dateSize), the class teacher's line and caption, the parents' line and the
// grade legend.
void Foot(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p, int dateY,
          const std::optional<QString>& date, int dateSize);

} // namespace HjRows
