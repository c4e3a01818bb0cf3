#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "reportforms/common/ZgnPrintFrame.h"

class clsKla;
class clsSchue;
class HjHalves;
class PrintEngine;

// What a blank-form run of a half-year form is asked for: one form per pupil with the name, or a
// number of unnamed copies; class data, date and guide lines (distance in mm, 0 or less: none).
struct HjBlankOptions {
    bool ForAllSchues = true;
    qint32 CountZgns = 1;
    bool DoPrnKlaDaten = true;
    bool DoPrnDate = true;
    qint32 TextLinesDist = 0;
};

// The texts and rules the four half-year cards (landscape and portrait, filled and blank) share.
namespace HjCard {

// The frame's values of a run of a half-year form: the class's fonts and titles, the school data and
// header option, and each pupil with the text size of the half-year record.
ZgnPrintFrame::Run MakeRun(clsKla& kla, const QString& formName, bool landscape);
// The pupil at a 1-based position of the class's order; a position without one fails.
std::shared_ptr<clsSchue> PupilOf(clsKla& kla, qint32 position);

// "Ein Gespräch ist erwünscht. Nehmen Sie bitte Verbindung mit … auf.", broken after "Verbindung"
// for labels of 8 pt or less and after "bitte" for larger ones; the teacher in the wording of the
// gender code (both forms for any code but 1 and 2).
QString Conversation(qint32 labelSize, qint32 genderCode);
// "Klassenlehrer" with the gender ending, then the class teacher's name on the next row.
QString TeacherCaption(const clsKla& kla);
// The grade legend: in two rows beside "Notenstufen:" on the A5 card, in one row on the A4 page.
QString LegendLandscape();
QString LegendPortrait();
// The school's name in up to three rows, the title in one or two.
QString SchoolName(const ZgnPrintFrame& frame);
QString Title(const ZgnPrintFrame& frame);
// The label of a subject position; religion (position 1) takes the denomination on a second row: the
// pupil's when there is one, on a blank form "________" otherwise.
QString SubjectLabel(const QString& bez, qint32 pos, const QString& konf, bool blank);
// A grade's text, one blank for none, so an underline still has a row to stand under.
QString GradeText(clsKla& kla, qint32 note);
// The grade alignment of the class: 1 centres, 2 aligns right, anything else left.
int GradeAlign(qint32 fasNosAlign);
// The draft mark, one letter a row, centred in its box through the writers (it turns with the card).
void DraftMark(HjHalves& halves, PrintEngine& vpe, int x, int y, int x2);
// The remarks in the rows they broke into on the sheet, tested against their room (0.1 mm): rows that
// need more, also when the box breaks them again, are written in red and listed; a text that cannot
// be read is listed and left out. Returns the bottom of the written rows, or -1 when nothing was
// written.
int WriteRemarks(ZgnPrintFrame& frame, HjHalves& halves, double rowHeight, int x, int y, int x2,
                 const QString& storedText, double room);
// Horizontal guide lines from x to x2 at start, start + d, … while not below limit; none for d ≤ 0.
void GuideLines(HjHalves& halves, int x, int start, int limit, int x2, int d);

} // namespace HjCard
