/*
 * Prepares the run of a half-year card and writes the texts its layouts share. MakeRun hands the
 * frame a callback that looks up each pupil by position, and the text size found there later
 * aligns the remarks with their label. RemarksBlock joins the rest: it asks the foot whether there
 * is still place, writes label and remarks, and sets the conversation sentence by the bottom that
 * WriteRemarks returns. Fonts are set on the shared frame, so the order of the calls matters.
 */
#include "reportforms/level34/print/HjCard.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgnHj311Data.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level34/print/ClassPupil.h"
#include "reportforms/level34/print/HjHalves.h"
#include "reportforms/level34/print/SubjectFoot.h"

#include <algorithm>

namespace HjCard {

ZgnPrintFrame::Run MakeRun(clsKla& kla, const clsSettingsOpt* options, const QString& formName,
                           bool landscape)
{
    // ReadRun fills the whole run first; the assignments below then replace its coat of arms and
    // draft mark.
    ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(formName, kla, landscape, options);
    // No coat of arms on the half-year information.
    run.WappenFile.clear();
    run.DraftX = 250;
    run.DraftY = 80;
    run.DraftX2 = landscape ? 550 : 650;
    run.DraftY2 = -1;
    run.DraftFontSize = 12;
    run.DraftAlign = 2;
    // The callback holds kla by reference, so the class must outlive the run.
    run.PupilAt = [&kla](qint32 position) {
        const auto schue = PupilOf(kla, position);
        ZgnPrintFrame::Pupil pupil;
        pupil.Vorname = schue->Vorname();
        pupil.Name = schue->Name();
        const auto data = schue->ZgnHj311Data();
        // A pupil without a half-year record still gets a usable size, 11.
        pupil.ZgnTexteFontSize = data ? data->ZgnTexteFontSize() : 11;
        return pupil;
    };
    return run;
}

std::shared_ptr<clsSchue> PupilOf(clsKla& kla, qint32 position)
{
    // A position outside the class ends the run with one report, the frame's under the form's name.
    return ClassPupil(kla, position, QStringLiteral("PupilOf"));
}

QString Conversation(qint32 labelSize, qint32 genderCode)
{
    const QString ending = ZgnPrintFrame::GenderSuffix(genderCode);
    QString teacher;
    // The wording follows the suffix, not the code: none gives the masculine form, "in" the
    // feminine, any other suffix both.
    if (ending.isEmpty())
        teacher = QStringLiteral("dem Klassenlehrer");
    else if (ending == QStringLiteral("in"))
        teacher = QStringLiteral("der Klassenlehrerin");
    else
        teacher = QStringLiteral("der Klassenlehrerin/ dem Klassenlehrer");
    QString text = QStringLiteral("Ein Gespräch ist erwünscht. Nehmen Sie bitte");
    if (labelSize <= 8)
        text += QStringLiteral(" Verbindung\nmit ");
    else
        text += QStringLiteral("\nVerbindung mit ");
    return text + teacher + QStringLiteral(" auf.");
}

int WriteConversation(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, int x, int y, int x2)
{
    frame.SetLabelFont();
    const QString text = Conversation(kla.ZgnLablesFontSize(), kla.KlaLehrerGeschl());
    // Read after SetLabelFont, so name and size are those of the label font and the shrinking
    // starts from there.
    const print::TextFont label = frame.VPE().Font();
    double size = label.size;
    for (const QString& row : text.split(QLatin1Char('\n'))) {
        const double fits = frame.OneRowSize(row, x2 - x);
        // The smaller result counts for both rows: a 10 pt label whose rows fit at 9 and 8.5 is
        // written at 8.5. A result of 0 or less counts as 6 pt.
        size = std::min(size, fits > 0 ? fits : 6.0);
    }
    if (size < label.size)
        frame.VPE().SetFont(label.name, size);
    const int bottom = halves.WriteTextInHalf(x, y, x2, text);
    // Undoes the reduced size, so later labels are not written smaller.
    frame.SetLabelFont();
    return bottom;
}

QString TeacherCaption(const clsKla& kla)
{
    return QStringLiteral("Klassenlehrer") + ZgnPrintFrame::GenderSuffix(kla.KlaLehrerGeschl()) +
           QLatin1Char('\n') + kla.KlaLehrer().trimmed();
}

QString LegendLandscape()
{
    return QStringLiteral("sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
                          "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung");
}

QString LegendPortrait()
{
    return QStringLiteral("Notenstufen:     sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,  "
                          "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung");
}

QString SubjectLabel(const QString& bez, qint32 pos, const QString& konf, bool blank)
{
    if (pos != 1)
        return bez;
    // The pupil's denomination comes first; the write-in line appears only when there is none and
    // the form is blank.
    if (!konf.isEmpty())
        return bez + QStringLiteral("\n( ") + konf + QStringLiteral(" )");
    if (blank)
        return bez + QStringLiteral("\n( ________ )");
    return bez;
}

QString OrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString GradeText(clsKla& kla, qint32 note)
{
    return OrBlank(kla.GetNotenText(note));
}

int GradeAlign(qint32 fasNosAlign)
{
    // Translates the class's code into the engine's, where 2 centres and 1 aligns right.
    if (fasNosAlign == 1)
        return 2;
    if (fasNosAlign == 2)
        return 1;
    return 0;
}

int WriteRemarks(ZgnPrintFrame& frame, HjHalves& halves, int x, int y, int x2, const QString& storedText,
                 double room)
{
    bool readable = true;
    // The converted rows serve only to tell empty from unreadable text; the frame is given the
    // stored text itself.
    const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(storedText, &readable);
    // Empty remarks leave the room free; unreadable ones are listed by the frame.
    if (readable && rows.isEmpty())
        return -1;
    frame.SetTextFont();
    frame.WriteZgnText(x, y, x2, -1, storedText, room, QStringLiteral("Bemerkungen"));
    // For unreadable text the last bottom is not used, and the caller gets −1 as if nothing had
    // been written.
    return readable ? halves.LastBottom() : -1;
}

void RemarksBlock(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, SubjectFoot& foot, int y, int valueX,
                  int textX2, int sentenceX2, const QString& storedText, double room, bool conversation)
{
    frame.MeasureRowHeight();
    frame.SetLabelFont();
    // Comes before the early return, so a cut card is listed even when its remarks are left out.
    foot.ListCut();
    // Both conditions are needed: after a cut the remarks still appear if their label has place at
    // y, and without a cut they are written in any case.
    if (foot.Cut() && !foot.Holds(y))
        return;
    const int L = kla.ZgnLablesFontSize();
    const int lb = frame.WriteLabel(250, y, valueX, -1, QStringLiteral("Bemerkungen:"));
    // The label's bottom and both font sizes give the top at which the first remarks row shares
    // the label's baseline.
    const int b = WriteRemarks(frame, halves, valueX,
                               ZgnPrintFrame::LabelAlignedY(lb, L, frame.CurrentPupil().ZgnTexteFontSize),
                               textX2, storedText, room);
    if (conversation)
        WriteConversation(frame, halves, kla, valueX, b < 0 ? y : b + 25, sentenceX2);
}

} // namespace HjCard
