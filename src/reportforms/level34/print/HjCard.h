#pragma once

#include "reportforms/common/ZgnPrintFrame.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsKla;
class clsSchue;
class clsSettingsOpt;
class HjHalves;
class SubjectFoot;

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
// The conversation sentence in the label font in the box from x to x2 at y. Its two rows stay two:
// where the wider one does not fit the box, both take the largest size, in half-point steps down to
// 6 pt, at which it does. Returns the sentence's bottom.
int WriteConversation(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, int x, int y, int x2);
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
// The filled card's remarks after its subject rows: the card listed when the foot cut a subject row,
// "Bemerkungen:" at (250, y) up to valueX, the remarks from valueX to textX2 in their room, and the
// conversation sentence (when asked for) below them, up to sentenceX2. Behind subject rows cut off at
// the foot, the remarks are left out where their label would run past it too.
void RemarksBlock(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, SubjectFoot& foot, int y, int valueX,
                  int textX2, int sentenceX2, const QString& storedText, double room, bool conversation);

} // namespace HjCard
