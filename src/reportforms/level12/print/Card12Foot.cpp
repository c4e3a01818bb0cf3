/*
 * Prints the date row and the signature block for both paper formats. An Of overload first copies
 * the positions out of a geometry into a plain Card12Foot; DateRow and Signatures then read only
 * those fields, so neither needs to know the paper format. The captions are built apart from the
 * drawing and passed in as finished text.
 */
#include "reportforms/level12/print/Card12Foot.h"

#include "model/clsKla.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"

Card12Foot Card12Foot::Of(const Card12Geometry::Landscape& g)
{
    using G = Card12Geometry::Landscape;
    Card12Foot f;
    f.DateX = G::RightLeft;
    f.DateY = G::DateLabelY;
    f.DateValueX = G::FieldValueX;
    f.Left = G::RightLeft;
    f.Right = g.W;
    f.LineY = G::SignatureY;
    f.CaptionY = G::SignatureCaptionY;
    f.HeadLineX2 = g.HeadSignatureX2();
    f.HeadCaptionWidth = g.HeadCaptionWidth();
    f.ClassLineX = g.ClassSignatureX();
    f.SealX = g.SealX();
    f.SealX2 = g.SealX2();
    f.SealY = G::SealY;
    return f;
}

Card12Foot Card12Foot::Of(const Card12Geometry::Portrait& g)
{
    using G = Card12Geometry::Portrait;
    Card12Foot f;
    f.DateX = G::Left;
    f.DateY = g.DateLabelY();
    f.DateValueX = G::ValueX;
    f.Left = G::Left;
    f.Right = g.R;
    f.LineY = g.SignatureY();
    f.CaptionY = g.SignatureCaptionY();
    f.HeadLineX2 = g.HeadSignatureX2();
    f.HeadCaptionWidth = g.HeadCaptionWidth();
    f.ClassLineX = g.ClassSignatureX();
    f.SealX = g.SealX();
    f.SealX2 = g.SealX2();
    f.SealY = g.SealY();
    return f;
}

QString Card12Foot::HeadCaption(const QString& schulleiter, int geschlecht)
{
    // Title and name share one string, so the name starts on a second row; a blank name leaves
    // that row empty.
    return QStringLiteral("Schulleiter") + ZgnPrintFrame::GenderSuffix(geschlecht) + QLatin1Char('\n') +
           schulleiter.trimmed();
}

QString Card12Foot::ClassTeacherCaption(const clsKla& kla)
{
    return QStringLiteral("Klassenlehrer") + ZgnPrintFrame::GenderSuffix(kla.KlaLehrerGeschl()) +
           QLatin1Char('\n') + kla.KlaLehrer().trimmed();
}

void Card12Foot::DateRow(ZgnPrintFrame& frame, const std::optional<QString>& date, int size,
                         bool underline) const
{
    // The label's bottom lb is what lets a date of another font size line up with it; without a
    // date the label is the last thing written before the line.
    const int lb = frame.WriteLabel(DateX, DateY, -210, -1, QStringLiteral("Datum"));
    if (date) {
        frame.SetFont(frame.RunValues().ZgnTexteFont, size, false);
        frame.VPE().WriteText(DateValueX,
                              ZgnPrintFrame::LabelAlignedY(lb, frame.RunValues().LablesFontSize, size), -350,
                              -1, date->isEmpty() ? QStringLiteral(" ") : *date);
    }
    if (underline)
        frame.Underline(DateValueX, -300);
}

void Card12Foot::Signatures(ZgnPrintFrame& frame, const QString& headCaption,
                            const QString& classCaption) const
{
    PrintEngine& vpe = frame.VPE();
    vpe.DrawLine(Left, LineY, HeadLineX2, LineY);
    vpe.DrawLine(ClassLineX, LineY, Right, LineY);
    frame.SetFont(QStringLiteral("arial"), 6, false);
    // The head caption may run past its line: at a 10 mm margin in landscape the line ends at
    // 2063, the caption at 2144, and the seal note starts at 2200.
    vpe.WriteText(Left, CaptionY, -HeadCaptionWidth, -1, headCaption);
    vpe.WriteText(ClassLineX, CaptionY, Right, -1, classCaption);
    vpe.WriteText(SealX, SealY, SealX2, -1, QStringLiteral("(Dienstsiegel der Schule)"));
}
