#include "reportforms/level12/print/BlankCard12Portrait.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level12/print/Card12Geometry.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

void BlankCard12Portrait::PrintZgnEmpty(const QString& formName, clsKla& kla, clsSchues* schues,
                                        PrintEngine& rVPE, bool vIsPreview, const BlankCard12Options& options)
{
    // Read once for the run.
    const int klaSt = kla.KlaSt();
    const int hJahr = kla.HJahr();
    const Card12Geometry::Portrait g(kla.RandAussen(), klaSt);
    const QString textFont = kla.ZgnTexteFont();
    const int L = kla.ZgnLablesFontSize();
    const int klaBezSize = kla.KlaBezFontSize();
    const int nameSize = kla.NameFontSize();
    const int d = 10 * options.TextLinesDist;
    const int R = g.R;
    using G = Card12Geometry::Portrait;

    BlankCard12::Run(
        formName, kla, schues, rVPE, vIsPreview, options, false, [&](ZgnPrintFrame& f, const QString& name) {
            PrintEngine& vpe = f.VPE();
            f.WriteHeader(G::HeadX, R);

            // Class, school year and half-year.
            int B = f.WriteLabel(G::Left, G::ClassRowY, -200, -1, QStringLiteral("Klasse"));
            int ya = ZgnPrintFrame::LabelAlignedY(B, L, klaBezSize);
            if (options.DoPrnKlaDaten) {
                f.SetFont(textFont, klaBezSize, kla.KlaBezFontBold());
                f.WriteRow(G::ValueX, ya, -160, kla.KlaBez(), QStringLiteral("Klasse"));
            }
            f.Underline(G::ValueX, -150);

            B = f.WriteLabel(g.SJahrLabelX(), G::ClassRowY, g.SJahrLabelWidth(), -1,
                             QStringLiteral("Schuljahr"), g.SJahrValueX() - g.SJahrLabelX() - 10);
            ya = ZgnPrintFrame::LabelAlignedY(B, L, klaBezSize);
            if (options.DoPrnKlaDaten) {
                f.SetFont(textFont, klaBezSize, kla.KlaBezFontBold());
                f.WriteRow(g.SJahrValueX(), ya, klaSt == 1 ? R : -300,
                           mod_Main::GetSchuljahrText(kla.SJahr(), mod_Main::gSJahrFormat),
                           QStringLiteral("Schuljahr"));
            }
            f.Underline(g.SJahrValueX(), -250);
            if (klaSt != 1) {
                f.SetLabelFont();
                vpe.setTextAlign(1);
                vpe.WriteText(g.HJahrX(), G::ClassRowY, R, -1,
                              QString::number(hJahr) + QStringLiteral(". Schulhalbjahr"));
                vpe.setTextAlign(0);
            }

            // Name.
            B = f.WriteLabel(G::Left, G::NameRowY, -250, -1, QStringLiteral("Vor- und Zuname"));
            ya = ZgnPrintFrame::LabelAlignedY(B, L, nameSize);
            f.SetFont(textFont, nameSize, kla.NameFontBold());
            f.WriteRow(G::ValueX, ya, -900, name, QStringLiteral("Vor- und Zuname"));
            f.Underline(G::ValueX, R);

            // The three text boxes one below the other: labels and guide lines first, then the frames.
            B = f.WriteLabel(G::InnerLeft, G::VerhLabelY, -200, -1, QStringLiteral("Verhalten:"));
            f.GuideLines(G::InnerLeft, B + d, g.ArbTop() - 10, R - 30, d);
            B = f.WriteLabel(G::InnerLeft, g.ArbLabelY(), -200, -1, QStringLiteral("Arbeiten:"));
            f.GuideLines(G::InnerLeft, B + d, G::LernTop - 10, R - 30, d);
            B = f.WriteLabel(G::InnerLeft, G::LernLabelY, -200, -1, QStringLiteral("Lernen:"));
            f.GuideLines(G::InnerLeft, B + d, g.LernBottom() - 10, R - 30, d);
            vpe.DrawBox(G::Left, G::VerhTop, R, g.ArbTop());
            vpe.DrawBox(G::Left, g.ArbTop(), R, G::LernTop);
            vpe.DrawBox(G::Left, G::LernTop, R, g.LernBottom());

            // Notes and remarks: the lines continue the label's row to the right.
            B = f.WriteLabel(G::Left, g.NotesLabelY(), -200, -1, QStringLiteral("Hinweise:"));
            f.GuideLines(G::ValueX, B, G::BemLabelY - 30, R, d);
            B = f.WriteLabel(G::Left, G::BemLabelY, G::BemLabelWidth, -1, QStringLiteral("Bemerkungen:"));
            f.GuideLines(G::ValueX, B, g.DateLabelY() - 50, R, d);

            // Grades of class level 2: lines only in the second half-year, the scale then in the footnote.
            if (klaSt == 2) {
                f.WriteLabel(G::Left, g.GradeLabelY(), -250, -1, QStringLiteral("Deutsch *)"));
                B = f.WriteLabel(G::MaLabelX, g.GradeLabelY(), G::MaLabelWidth, -1,
                                 QStringLiteral("Mathematik *)"));
                if (hJahr == 2) {
                    vpe.DrawLine(G::ValueX, B, -300, B);
                    B = vpe.LastBottom();
                    vpe.DrawLine(G::MaValueX, B, -300, B);
                }
                f.SetFont(kArial, 6, false);
                vpe.WriteText(G::Left, G::FootnoteY, R, -1,
                              hJahr == 2 ? Card12Geometry::FootnoteWithScalePortrait()
                                         : Card12Geometry::FootnoteText());
            }

            // Date: same name and size as the class data, never bold.
            B = f.WriteLabel(G::Left, g.DateLabelY(), -210, -1, QStringLiteral("Datum"));
            ya = ZgnPrintFrame::LabelAlignedY(B, L, klaBezSize);
            if (options.DoPrnDate) {
                f.SetFont(textFont, klaBezSize, false);
                const QString datum = kla.Datum();
                vpe.WriteText(G::ValueX, ya, -350, -1, datum.isEmpty() ? QStringLiteral(" ") : datum);
            }
            f.Underline(G::ValueX, -300);

            // Signatures and seal.
            vpe.DrawLine(G::Left, g.SignatureY(), g.HeadSignatureX2(), g.SignatureY());
            vpe.DrawLine(g.ClassSignatureX(), g.SignatureY(), R, g.SignatureY());
            f.SetFont(kArial, 6, false);
            vpe.WriteText(G::Left, g.SignatureCaptionY(), -g.HeadCaptionWidth(), -1,
                          QStringLiteral("Schulleiter") +
                              ZgnPrintFrame::GenderSuffix(mod_Main::gSchulleiterGeschlecht) +
                              QLatin1Char('\n') + mod_Main::gSchulleiter.trimmed());
            vpe.WriteText(g.ClassSignatureX(), g.SignatureCaptionY(), R, -1,
                          QStringLiteral("Klassenlehrer") +
                              ZgnPrintFrame::GenderSuffix(kla.KlaLehrerGeschl()) + QLatin1Char('\n') +
                              kla.KlaLehrer().trimmed());
            vpe.WriteText(g.SealX(), g.SealY(), g.SealX2(), -1, QStringLiteral("(Dienstsiegel der Schule)"));

            // Parents.
            f.WriteParentsLabel(G::Left, g.ParentsY(), R, -1, G::ParentsLineX);
            f.Underline(G::ParentsLineX, R);
        });
}
