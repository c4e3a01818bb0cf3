/*
 * Draws the head, pupil, subject and foot rows of the portrait cards through the frame and its
 * print engine, at coordinates taken from Card34Portrait. Font, text alignment and the bottom of
 * the last output are state shared by the calls, so a font is set before its text and an underline
 * follows the text it belongs to. SubjectRows reports how far the subjects reached, in the form
 * that the assessment heading's position methods take.
 */
#include "reportforms/level34/print/Card34PortraitBlocks.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsZgn36Data.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/print/Card34Landscape.h"
#include "reportforms/level34/print/SubjectFoot.h"

#include <algorithm>

namespace Card34PortraitBlocks {

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

void Head(ZgnPrintFrame& f, const Card34Portrait& g, const QString& title1, const QString& title2)
{
    f.WriteHeader(ZgnPrintFrame::HeaderValues::Level34(Card34Portrait::D, g.R, g.R, -1), title1, title2);
}

void ClassRow(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, int y, bool values, bool underline)
{
    const int Ls = kla.ZgnLablesFontSize();
    const int S = kla.KlaBezFontSize();
    const int B = f.WriteLabel(Card34Portrait::L, y, Card34Portrait::D, -1, QStringLiteral("Klasse"));
    // B is the label's bottom; from it and the two font sizes comes the top at which the value
    // shares the label's baseline.
    const int yK = ZgnPrintFrame::LabelAlignedY(B, Ls, S);
    // The class designation may take the room up to "Schuljahr"; its line grows with it.
    int grown = 0;
    if (values) {
        f.SetFont(kla.ZgnTexteFont(), S, kla.KlaBezFontBold());
        // With R = 1850 the value may widen from 150 to 540, which ends 10 before the right
        // column. A growth of 40 makes the line below 190 long.
        grown = f.WriteValue(Card34Portrait::D, yK, 150, g.RightColumnX() - Card34Portrait::D - 10,
                             kla.KlaBez(), QStringLiteral("Klasse"));
    }
    // The line takes its height from the text written last, so without values it lies at the
    // label's bottom.
    if (underline)
        f.Underline(Card34Portrait::D, -(150 + grown));

    f.WriteLabel(g.RightColumnX(), y, -300, -1, QStringLiteral("Schuljahr"),
                 g.SJahrValueX() - g.RightColumnX() - 10);
    if (values) {
        f.SetFont(kla.ZgnTexteFont(), S, kla.KlaBezFontBold());
        f.WriteRow(g.SJahrValueX(), yK, g.R, mod_Main::GetSchuljahrText(kla.SJahr(), mod_Main::gSJahrFormat),
                   QStringLiteral("Schuljahr"));
    }
    if (underline)
        f.Underline(g.SJahrValueX(), -250);
}

void NameRow(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, int y, int labelX2, const QString& label,
             const std::optional<QString>& value, bool underline)
{
    const int B = f.WriteLabel(Card34Portrait::L, y, labelX2, -1, label);
    // No value writes nothing, while an empty string still goes through WriteRow in the name font.
    if (value) {
        const int S = kla.NameFontSize();
        f.SetFont(kla.ZgnTexteFont(), S, kla.NameFontBold());
        f.WriteRow(Card34Portrait::D, ZgnPrintFrame::LabelAlignedY(B, kla.ZgnLablesFontSize(), S), g.R,
                   *value, ZgnPrintFrame::RowFieldName(label));
    }
    if (underline)
        f.Underline(Card34Portrait::D, g.R);
}

void SubjectHeading(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g)
{
    f.WriteLabel(Card34Portrait::L, g.YF(), g.R, -1, kla.GetKlaFaHeader());
}

Rows SubjectRows(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, SubjectFoot& foot,
                 const QString& konfLine, const clsZgn36Data* data)
{
    PrintEngine& vpe = f.VPE();
    SubjectHeading(f, kla, g);
    const auto fas = kla.KlaFas();
    const int fasDist = kla.FasDist();
    Rows rows;
    // Positions fill row by row: with YF 700, offset 100 and fasDist 60, positions 5 and 6 both
    // have their top at 920, left and right.
    for (int j = 1; j <= 20; ++j) {
        const auto fa = fas->Item(j);
        QString label = fa ? fa->BezForMLine() : QString();
        // A missing subject also has an empty label, so this check guards every later use of fa.
        if (label.isEmpty())
            continue;
        // Set before the foot test, so a row that is left out still counts towards the assessment
        // heading's place.
        rows.Last = j;
        const int yL = g.SubjectRowY(j, fasDist);
        const int x = g.SubjectX(j);
        f.SetLabelFont();
        if (!foot.Fits(yL))
            continue;
        if (j == 1 && !konfLine.isEmpty())
            label += QLatin1Char('\n') + konfLine;
        // A long subject starts at L whatever its position and takes the whole width, with its
        // addition in 6 pt below the label; the grade then stands in the last 250 before R.
        const bool isLong = fa->IsLong();
        int bottom = 0;
        if (isLong) {
            const int b = vpe.WriteText(Card34Portrait::L, yL, g.LongGradeX(), -1, label);
            f.SetFont(kArial, 6, false);
            bottom = vpe.WriteText(Card34Portrait::L, b + 10, g.LongGradeX(), -1, fa->BezZusatzForSLine());
        } else {
            // A label of two rows (religion with the denomination, a long name broken between
            // words) stays above the next row.
            bottom = f.WriteRow(x, yL, -400, label, fa->BezForMLine(), 0, fasDist);
        }
        const int gx = isLong ? g.LongGradeX() : x + 400;
        const int lineX2 = isLong ? g.R : -250;
        if (!data) {
            // The grade's place: one blank in the font then set, and the write-in line at its bottom.
            rows.Bottom =
                std::max({rows.Bottom, bottom, vpe.WriteText(gx, yL, -250, -1, QStringLiteral(" "))});
            // Must directly follow the blank's output, whose bottom gives the line its height.
            f.Underline(gx, lineX2);
            continue;
        }
        f.SetFont(kla.ZgnTexteFont(), kla.FasNosFontSize(), kla.FasNosFontBold());
        const int align = kla.FasNosAlign();
        // The class's codes and the engine's differ: 1 (centred) becomes 2, and 2 (right) becomes
        // 1.
        vpe.setTextAlign(align == 1 ? 2 : (align == 2 ? 1 : 0));
        QString grade = kla.GetNotenText(data->Note(j));
        // Even without a grade a row is written, so the underline does not fall back on the
        // label's bottom.
        if (grade.isEmpty())
            grade = QStringLiteral(" ");
        const int yG = kla.GetZgnNotenYPosByLabel(yL);
        // A grade word too wide for its place at a large grade size shrinks to it on its one row.
        rows.Bottom = std::max({rows.Bottom, bottom, f.WriteRow(gx, yG, -250, grade, fa->BezForSLine())});
        if (kla.ULNoDaten())
            f.Underline(gx, lineX2);
        // The alignment stays set in the engine; without this reset the next subject's label would
        // take the grade's.
        vpe.setTextAlign(0);
    }
    return rows;
}

int AssessmentHeading(ZgnPrintFrame& f, const Card34Portrait& g, int y)
{
    const int b = f.WriteLabel(Card34Portrait::L, y, g.R, -1, Card34Landscape::BeurtHeading());
    f.VPE().DrawLine(Card34Portrait::L, b + 5, g.R, b + 5);
    // After DrawLine the last bottom is the rule at b + 5, not the label's bottom b.
    return f.VPE().LastBottom();
}

QString HeadCaption()
{
    return QStringLiteral("Schulleiter") + ZgnPrintFrame::GenderSuffix(mod_Main::gSchulleiterGeschlecht) +
           QLatin1Char('\n') + mod_Main::gSchulleiter.trimmed();
}

QString ClassTeacherCaption(clsKla& kla)
{
    return QStringLiteral("Klassenlehrer") + ZgnPrintFrame::GenderSuffix(kla.KlaLehrerGeschl()) +
           QLatin1Char('\n') + kla.KlaLehrer().trimmed();
}

void DrawFoot(ZgnPrintFrame& f, clsKla& kla, const Card34Portrait& g, const Foot& foot)
{
    PrintEngine& vpe = f.VPE();
    constexpr int L = Card34Portrait::L;
    constexpr int D = Card34Portrait::D;
    const int R = g.R;

    const int B = f.WriteLabel(L, g.DateY(), D, -1, QStringLiteral("Datum"));
    // No date leaves the line at the label's bottom; an empty date writes a blank in the data
    // font, so the line lies where it would under a real date.
    if (foot.Date) {
        f.SetFont(kla.ZgnTexteFont(), foot.DateSize, false);
        vpe.WriteText(D, ZgnPrintFrame::LabelAlignedY(B, kla.ZgnLablesFontSize(), foot.DateSize), R, -1,
                      foot.Date->isEmpty() ? QStringLiteral(" ") : *foot.Date);
    }
    if (foot.DateUnderline)
        f.Underline(D, -300);

    // With R = 1850 the lines run from 250 to 783 and from 1317 to 1850, both 533 long.
    const int x1 = g.HeadSignatureX2();
    const int x2 = g.ClassSignatureX();
    vpe.DrawLine(L, g.SignatureY(), x1, g.SignatureY());
    // Serves both captions and the seal note; the parents' label changes the font again, hence the
    // second call before the legend.
    f.SetFont(kArial, 6, false);
    vpe.WriteText(L, g.CaptionY(), g.RightColumnX(), -1, HeadCaption());
    vpe.WriteText(g.SealX(), g.SealY(), -200, -1, QStringLiteral("(Dienstsiegel\nder Schule)"));
    vpe.DrawLine(x2, g.SignatureY(), R, g.SignatureY());
    vpe.WriteText(x2, g.CaptionY(), R, -1, ClassTeacherCaption(kla));

    const QString parents = QStringLiteral("Gesehen! Erziehungsberechtigte/r:");
    const int b = f.WriteLabel(L, g.ParentsY(), R, -1, parents);
    // Measures the text just written, before another font is set, so that the line can start 100
    // after its end.
    vpe.MeasureText(L, g.ParentsY(), -1, -100, parents);
    vpe.DrawLine(L + 100 + vpe.MeasuredWidth(), b, R, b);

    f.SetFont(kArial, 6, false);
    // A negative height is a fixed one and −1 means as high as needed: a pair of 30 and 60 is
    // passed as −30 and −60.
    const int h1 = foot.LegendHeights ? -foot.LegendHeights->first : -1;
    const int h2 = foot.LegendHeights ? -foot.LegendHeights->second : -1;
    vpe.WriteText(L, g.LegendY(), -150, h1, QStringLiteral("Notenstufen:"));
    vpe.WriteText(L + 150, g.LegendY(), R, h2,
                  kla.GetKlaFaHeader() +
                      Card34Portrait::Legend(foot.LegendShortForms, kla.IsFaCombExistInKlaFas()));
}

} // namespace Card34PortraitBlocks
