#pragma once

#include "reportforms/common/ZgnPrintFrame.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsKla;
class clsSchue;
class clsSettingsOpt;
class HjHalves;

// The texts and rules the four half-year cards (landscape and portrait, filled and blank) share.
namespace HjCard {

// The frame's values of a run of a half-year form: the class's fonts and titles, the school data,
// the header option of the options (none: no country line), the draft mark of the layout (arial 12,
// centred, at 250..550 on the A5 card and 250..650 on the A4 page, as high as the letters) and each
// pupil with the text size of the half-year record.
ZgnPrintFrame::Run MakeRun(clsKla& kla, const clsSettingsOpt* options, const QString& formName,
                           bool landscape);
// The pupil at a 1-based position of the class's order; a position without one fails.
std::shared_ptr<clsSchue> PupilOf(clsKla& kla, qint32 position);

// "Ein Gespräch ist erwünscht. Nehmen Sie bitte Verbindung mit … auf.", broken after "Verbindung"
// for labels of 8 pt or less and after "bitte" for larger ones; the teacher in the wording of the
// gender code (both forms for any code but 1 and 2, by the one ending rule).
QString Conversation(qint32 labelSize, qint32 genderCode);
// "Klassenlehrer" with the gender ending, then the class teacher's name on the next row.
QString TeacherCaption(const clsKla& kla);
// The grade legend: in two rows beside "Notenstufen:" on the A5 card, in one row on the A4 page.
QString LegendLandscape();
QString LegendPortrait();
// The label of a subject position; religion (position 1) takes the denomination on a second row: the
// pupil's when there is one, on a blank form "________" otherwise.
QString SubjectLabel(const QString& bez, qint32 pos, const QString& konf, bool blank);
// The text, or one blank for an empty one, so a value's line always has a row to stand under.
QString OrBlank(const QString& text);
// A grade's text, one blank for none, so an underline still has a row to stand under.
QString GradeText(clsKla& kla, qint32 note);
// The grade alignment of the class: 1 centres, 2 aligns right, anything else left.
int GradeAlign(qint32 fasNosAlign);
// The remarks of a pupil at (x, y) to x2, tested against their room (0.1 mm, unrounded) by the
// frame. Empty remarks write nothing. Returns the bottom of the written rows, or -1 when nothing was
// written.
int WriteRemarks(ZgnPrintFrame& frame, HjHalves& halves, int x, int y, int x2, const QString& storedText,
                 double room);

} // namespace HjCard
