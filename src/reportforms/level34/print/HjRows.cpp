/*
 * Prints the parts shared by filled cards and blank forms: the class row, the name row with the
 * heading, the subject rows and the foot. Positions come from a Places value built by A5 or A4, so
 * the row functions need few layout cases of their own. Text that may have to fit its room goes
 * through the frame, while lines and plain captions go straight to the halves. Font and alignment
 * are state of the print engine, so each step selects its font before it writes or measures.
 * Bottoms returned by one write place the line that follows.
 */
#include "reportforms/level34/print/HjRows.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsZgnHj311Data.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/HjHalves.h"
#include "reportforms/level34/print/SubjectFoot.h"

namespace HjRows {

namespace {

const QString kArial = QStringLiteral("arial");

// The bottom of a value written after its label (at the label's bottom when there is none).
int valueRow(ZgnPrintFrame& frame, int labelBottom, int x, int y, int x2, const std::optional<QString>& value,
             const QString& fieldName, int room = 0)
{
    return value ? frame.WriteRow(x, y, x2, *value, fieldName, room) : labelBottom;
}

} // namespace

// A filled card keeps the struct's defaults apart from the foot, and wordGrades then has no
// effect. On a blank form the value starts 160 after its label: 800 gives 960 with word grades,
// 870 gives the default 1030 without.
Places Places::A5(bool blank, bool wordGrades)
{
    Places p;
    p.FootY = Zgn34Heights::HjFootY;
    if (!blank)
        return p;
    p.ClassValueWidth = 150;
    p.HalfYearCaption = wordGrades;
    p.SJahrX = wordGrades ? 800 : 870;
    p.SJahrValueX = p.SJahrX + 160;
    return p;
}

// The right column hangs on R. With R = 1900, for example, "Schuljahr" and the second column start
// at 1250, and the year's value at 1410 on a blank page or 1450 on a filled one.
Places Places::A4(int R, bool blank)
{
    Places p;
    p.Portrait = true;
    p.R = R;
    p.ClassY = 700;
    p.NameY = 850;
    p.ValueX = 650;
    p.ClassValueWidth = 150;
    p.SJahrX = R - 650;
    // The filled page gives the label more room and the school year the row to the edge.
    p.SJahrLabelX2 = blank ? -200 : -300;
    p.SJahrRoom = blank ? 150 : 190;
    p.SJahrValueX = p.SJahrX + (blank ? 160 : 200);
    p.SJahrValueX2 = blank ? -300 : R;
    p.HeadingY = 1000;
    p.RowsTop = 1100;
    p.Column2X = R - 650;
    p.LabelWidth = 400;
    p.GradeDx = 400;
    p.FootY = Zgn34Heights::HjA4FootY;
    return p;
}

void ClassRow(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p, bool values, bool lines)
{
    PrintEngine& vpe = frame.VPE();
    const QString font = frame.RunValues().ZgnTexteFont;
    const int K = kla.KlaBezFontSize();
    const int lb = frame.WriteLabel(250, p.ClassY, -300, -1, QStringLiteral("Klasse"));
    // Label and value differ in font size, so the value's y is worked out from the label's bottom
    // instead of reusing ClassY.
    const int yK = ZgnPrintFrame::LabelAlignedY(lb, kla.ZgnLablesFontSize(), K);
    std::optional<QString> value;
    if (values)
        value = HjCard::OrBlank(kla.KlaBez());
    frame.SetFont(font, K, kla.KlaBezFontBold());
    // The class designation may take the room up to "Schuljahr"; its line grows with it.
    int b = lb;
    int grown = 0;
    if (value) {
        grown = frame.WriteValue(p.ValueX, yK, p.ClassValueWidth, p.SJahrX - p.ValueX - 10, *value,
                                 QStringLiteral("Klasse"));
        // WriteValue's result is used as the extra width, so the bottom has to be read from the
        // halves, before another write or line replaces it.
        b = halves.LastBottom();
    }
    if (lines)
        halves.DrawLineInHalf(p.ValueX, b, -(p.ClassValueWidth + grown));

    // The school year ends before the half-year caption at the row's end.
    int sjRoom = 0;
    if (p.HalfYearCaption) {
        frame.SetLabelFont();
        vpe.setTextAlign(1);
        const QString caption = QStringLiteral("1. Schulhalbjahr");
        halves.WriteTextInHalf(1100, p.ClassY, p.R, caption);
        vpe.setTextAlign(0);
        // What is left for the year once the caption, ending at R, and a gap of 10 are taken off.
        // With R 1420, a value at 960 and a caption 200 wide this is 1420 - 200 - 10 - 960 = 250.
        // It is measured while the label font is still selected. Without a caption the room stays
        // 0.
        sjRoom = p.R - print::TextLayout(caption, vpe.Font(), 0).MeasuredWidth() - 10 - p.SJahrValueX;
    }
    const int sb =
        frame.WriteLabel(p.SJahrX, p.ClassY, p.SJahrLabelX2, -1, QStringLiteral("Schuljahr"), p.SJahrRoom);
    // Without values the optional is still empty from the class step, so valueRow hands back the
    // label's bottom and the line goes there.
    if (values)
        value = HjCard::OrBlank(mod_Main::GetSchuljahrText(kla.SJahr(), mod_Main::gSJahrFormat));
    frame.SetFont(font, K, kla.KlaBezFontBold());
    b = valueRow(frame, sb, p.SJahrValueX, yK, p.SJahrValueX2, value, QStringLiteral("Schuljahr"), sjRoom);
    if (lines)
        halves.DrawLineInHalf(p.SJahrValueX, b, -250);
}

void NameRow(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p,
             const std::optional<QString>& name, bool line)
{
    const int N = kla.NameFontSize();
    const int lb = frame.WriteLabel(250, p.NameY, -300, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(frame.RunValues().ZgnTexteFont, N, kla.NameFontBold());
    const int b = valueRow(frame, lb, p.ValueX, ZgnPrintFrame::LabelAlignedY(lb, kla.ZgnLablesFontSize(), N),
                           p.R, name, QStringLiteral("Vor- und Zuname"));
    if (line)
        halves.DrawLineInHalf(p.ValueX, b, p.R);
    // The name's font is still selected here, so the heading needs the label font set again.
    frame.SetLabelFont();
    halves.WriteTextInHalf(250, p.HeadingY, p.R, kla.GetKlaFaHeader());
}

void SubjectRows(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p, SubjectFoot& foot,
                 const QString& konf, bool blank, const clsZgnHj311Data* data)
{
    PrintEngine& vpe = frame.VPE();
    const int fasDist = kla.FasDist();
    const auto fas = kla.KlaFas();
    // A class without subjects gives a null list, which ends the loop before its first pass.
    for (qint32 k = 1; k <= 20 && fas; ++k) {
        const auto fa = fas->Item(k);
        const QString bez = fa ? fa->BezForMLine() : QString();
        if (bez.isEmpty())
            continue;
        const int x = p.ColumnX(k);
        // Both coordinates come from k and not from a count of printed rows, which is why a
        // skipped position leaves a gap. With RowsTop 770 and a distance of 60, positions 5 and 6
        // both get 770 + 2 * 60 = 890, in the left and right column.
        const int y = p.RowY(k, fasDist);
        // Fits measures with the selected font, and the previous pass may have left the grade or
        // the small font, so the label font must be set before the test.
        frame.SetLabelFont();
        if (!foot.Fits(y))
            continue;
        const QString label = HjCard::SubjectLabel(bez, k, konf, blank);
        const bool isLong = fa->IsLong();
        if (isLong) {
            const int lx = p.LongLabelX(x);
            const int lb = halves.WriteTextInHalf(lx, y, p.LongLabelX2(), label);
            frame.SetFont(kArial, 6, false);
            halves.WriteTextInHalf(lx, lb + 10, p.LongLabelX2(), fa->BezZusatzForSLine());
        } else {
            // A label's second row (religion's denomination, a long name broken between words)
            // stays above the next row.
            frame.WriteRow(x, y, -p.LabelWidth, label, bez, 0, fasDist);
        }
        // A long subject's grade lands where the right column has its grades: 870 + 300 = 1170 on
        // the A5 card, R - 650 + 400 = R - 250 on the A4 page. The line is 250 long in either
        // case, given as a length or as the end R.
        const int g = isLong ? p.LongGradeX() : x + p.GradeDx;
        const int lineX2 = isLong ? p.LongLineX2() : -250;
        if (blank) {
            // No grade: a blank in the label font gives the write-in line its place.
            frame.SetLabelFont();
            const int gb = halves.WriteTextInHalf(g, y, -250, QStringLiteral(" "));
            halves.DrawLineInHalf(g, gb, lineX2);
            continue;
        }
        frame.SetFont(frame.RunValues().ZgnTexteFont, kla.FasNosFontSize(), kla.FasNosFontBold());
        vpe.setTextAlign(HjCard::GradeAlign(kla.FasNosAlign()));
        // A grade word too wide for its place at a large grade size shrinks to it on its one row.
        const int gb = frame.WriteRow(g, kla.GetZgnNotenYPosByLabel(y), -250,
                                      HjCard::GradeText(kla, data ? data->Note(k) : 0), fa->BezForSLine());
        if (kla.ULNoDaten())
            halves.DrawLineInHalf(g, gb, lineX2);
        // The alignment stays set in the engine, so without this the next subject's label would be
        // written with the grade's alignment.
        vpe.setTextAlign(0);
    }
}

void Foot(ZgnPrintFrame& frame, HjHalves& halves, clsKla& kla, const Places& p, int dateY,
          const std::optional<QString>& date, int dateSize)
{
    halves.DrawLineInHalf(250, dateY, 600);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, dateY + 5, -100, QStringLiteral("Datum"));
    if (date) {
        // The date's top rises with its size to keep it above the line: size 12 starts 4 * 12 + 2
        // = 50 higher than dateY.
        frame.SetFont(frame.RunValues().ZgnTexteFont, dateSize, false);
        // A date too wide for its line at a large size shrinks to it on its one row.
        frame.WriteRow(250, dateY - (4 * dateSize + 2), 550, *date, QStringLiteral("Datum"));
    }
    halves.DrawLineInHalf(p.Column2X, dateY, p.R);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(p.Column2X, dateY + 5, p.R, HjCard::TeacherCaption(kla));
    // Only the date and teacher lines follow dateY; the parents' line and the legend stand at
    // fixed heights for each format. The portrait line uses the bottom of its label, the landscape
    // one a fixed 1935.
    if (p.Portrait) {
        const int b = frame.WriteParentsLabel(250, 2600, -1000, -1, 790);
        halves.DrawLineInHalf(790, b, p.R);
        frame.SetFont(kArial, 6, false);
        halves.WriteTextInHalf(250, 2750, p.R, HjCard::LegendPortrait());
        return;
    }
    halves.DrawLineInHalf(790, 1935, p.R);
    frame.WriteParentsLabel(250, 1910, -1000, -1, 790);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 1970, -150, QStringLiteral("Notenstufen:"));
    halves.WriteTextInHalf(400, 1970, p.R, HjCard::LegendLandscape());
}

} // namespace HjRows
