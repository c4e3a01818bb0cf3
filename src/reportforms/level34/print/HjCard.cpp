#include "reportforms/level34/print/HjCard.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgnHj311Data.h"
#include "platform/base/KalmoError.h"
#include "platform/print/PrintEngine.h"

#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/print/Card12Geometry.h"
#include "reportforms/level34/print/HjHalves.h"
#include <algorithm>
#include <cmath>

namespace HjCard {

namespace {

QString joinRows(const QString& first, const QString& second, const QString& third = QString())
{
    QString text = first;
    if (!second.isEmpty())
        text += QLatin1Char('\n') + second;
    if (!third.isEmpty())
        text += QLatin1Char('\n') + third;
    return text;
}

} // namespace

ZgnPrintFrame::Run MakeRun(clsKla& kla, const QString& formName, bool landscape)
{
    ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(formName, kla, landscape);
    run.PupilAt = [&kla](qint32 position) {
        const auto schue = PupilOf(kla, position);
        ZgnPrintFrame::Pupil pupil;
        pupil.Vorname = schue->Vorname();
        pupil.Name = schue->Name();
        const auto data = schue->ZgnHj311Data();
        pupil.ZgnTexteFontSize = data ? data->ZgnTexteFontSize() : 11;
        return pupil;
    };
    return run;
}

std::shared_ptr<clsSchue> PupilOf(clsKla& kla, qint32 position)
{
    const auto schues = kla.Schues();
    const auto schue = schues ? schues->Item(position) : nullptr;
    if (!schue)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Der Schüler fehlt."),
                         QStringLiteral("PupilOf"));
    return schue;
}

QString Conversation(qint32 labelSize, qint32 genderCode)
{
    // The wording follows the one ending rule of the signature captions.
    const QString ending = Card12Geometry::GenderSuffix(genderCode);
    QString teacher;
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

QString TeacherCaption(const clsKla& kla)
{
    return QStringLiteral("Klassenlehrer") + Card12Geometry::GenderSuffix(kla.KlaLehrerGeschl()) +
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

QString SchoolName(const ZgnPrintFrame& frame)
{
    const auto& run = frame.RunValues();
    return joinRows(run.Schulname1, run.Schulname2, run.Schulname3);
}

QString Title(const ZgnPrintFrame& frame)
{
    const auto& run = frame.RunValues();
    return joinRows(run.ZgnTitle1, run.ZgnTitle2);
}

QString SubjectLabel(const QString& bez, qint32 pos, const QString& konf, bool blank)
{
    if (pos != 1)
        return bez;
    if (!konf.isEmpty())
        return bez + QStringLiteral("\n( ") + konf + QStringLiteral(" )");
    if (blank)
        return bez + QStringLiteral("\n( ________ )");
    return bez;
}

QString GradeText(clsKla& kla, qint32 note)
{
    const QString text = kla.GetNotenText(note);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

int GradeAlign(qint32 fasNosAlign)
{
    if (fasNosAlign == 1)
        return 2;
    if (fasNosAlign == 2)
        return 1;
    return 0;
}

void DraftMark(HjHalves& halves, PrintEngine& vpe, int x, int y, int x2)
{
    vpe.SetFont(QStringLiteral("arial"), 12);
    vpe.SetTextStyle(2, true, false, false, false);
    halves.WriteTextInHalf(x, y, x2, QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
    vpe.SetTextStyle(0, false, false, false, false);
}

int WriteRemarks(ZgnPrintFrame& frame, HjHalves& halves, double rowHeight, int x, int y, int x2,
                 const QString& storedText, double room)
{
    const QString field = QStringLiteral("Bemerkungen");
    bool readable = true;
    const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(storedText, &readable);
    if (!readable) {
        frame.AddError(ZgnPrintFrame::GetUnreadableTextMsg(frame.CurrentPupil(), field));
        return -1;
    }
    if (rows.isEmpty())
        return -1;
    PrintEngine& vpe = frame.VPE();
    double needed = mod_Main::GetVPETxtRowsHeight(rows, rowHeight);
    // Rows stored at another width break again in the printed box and would run past it unnoticed.
    if (rowHeight > 0) {
        vpe.MeasureText(x, y, x2, -1, rows);
        const long stored = rows.count(QLatin1Char('\n')) + 1;
        const long broken = std::lround(vpe.MeasuredHeight() / rowHeight);
        if (broken > stored)
            needed = std::max(needed, broken * rowHeight);
    }
    if (needed > std::max(0.0, room)) {
        vpe.setTextColor(255);
        frame.AddError(ZgnPrintFrame::GetTooMuchTextMsg(frame.CurrentPupil(), field));
    }
    const int bottom = halves.WriteTextInHalf(x, y, x2, rows);
    vpe.setTextColor(0);
    return bottom;
}

void GuideLines(HjHalves& halves, int x, int start, int limit, int x2, int d)
{
    if (d <= 0)
        return;
    for (int y = start; y <= limit; y += d)
        halves.DrawLineInHalf(x, y, x2);
}

} // namespace HjCard
