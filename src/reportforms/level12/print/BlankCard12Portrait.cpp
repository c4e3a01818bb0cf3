/*
 * Draws the empty portrait form that is filled in by hand. BlankCard12::Run leads the run and
 * calls back with a frame; the drawing then goes down the sheet, and the bottom edge B returned by
 * a label places the writing lines beside or beneath it. Positions come from the portrait
 * geometry, while hJahr only decides how the grade part of level 2 looks.
 */
#include "reportforms/level12/print/BlankCard12Portrait.h"

#include "model/clsKla.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level12/print/Card12Foot.h"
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
    // The geometry keeps its defaults, V 260 and d 0, so the boxes meet at 980 and 1460 and end at
    // 2030. Its own HJahr stays 1 whatever the class has, so the half-year has to come from the
    // local hJahr.
    const Card12Geometry::Portrait g(kla.RandAussen(), klaSt);
    const int d = 10 * options.TextLinesDist;
    const int R = g.R;
    using G = Card12Geometry::Portrait;

    // The callback holds the locals by reference, so it may only be called while this method is
    // running.
    BlankCard12::Run(
        formName, kla, schues, rVPE, vIsPreview, options, false, [&](ZgnPrintFrame& f, const QString& name) {
            PrintEngine& vpe = f.VPE();
            f.WriteHeader(G::HeadX, R);

            BlankCard12::HeadRows(f, kla,
                                  {G::Left, G::ValueX, g.SJahrLabelX(), g.SJahrLabelWidth(), g.SJahrValueX(),
                                   klaSt == 1 ? R : -300, g.HJahrX(), R, G::ClassRowY, G::NameRowY},
                                  options, name);

            // The three text boxes one below the other: labels and guide lines first, then the frames.
            int B = f.WriteLabel(G::InnerLeft, G::VerhLabelY, -200, -1, QStringLiteral("Verhalten:"));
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
            // These lines start at the label's bottom itself, not d below it, because they stand
            // beside the label.
            f.GuideLines(G::ValueX, B, G::BemLabelY - 30, R, d);
            B = f.WriteLabel(G::Left, G::BemLabelY, G::BemLabelWidth, -1, QStringLiteral("Bemerkungen:"));
            f.GuideLines(G::ValueX, B, g.DateLabelY() - 50, R, d);

            // Grades of class level 2: lines only in the second half-year, the scale then in the footnote.
            if (klaSt == 2) {
                f.WriteLabel(G::Left, g.GradeLabelY(), -250, -1, QStringLiteral("Deutsch *)"));
                B = f.WriteLabel(G::MaLabelX, g.GradeLabelY(), G::MaLabelWidth, -1,
                                 QStringLiteral("Mathematik *)"));
                if (hJahr == 2) {
                    // The line starts from the bottom of the mathematics label, and the second
                    // takes its height from the first; both are 300 long, 650 to 950 and 1450 to
                    // 1750.
                    vpe.DrawLine(G::ValueX, B, -300, B);
                    B = vpe.LastBottom();
                    vpe.DrawLine(G::MaValueX, B, -300, B);
                }
                f.SetFont(kArial, 6, false);
                vpe.WriteText(G::Left, G::FootnoteY, R, -1,
                              hJahr == 2 ? Card12Geometry::FootnoteWithScalePortrait()
                                         : Card12Geometry::FootnoteText());
            }

            BlankCard12::DateAndSignatures(f, kla, Card12Foot::Of(g), options);

            // Parents.
            f.WriteParentsLabel(G::Left, g.ParentsY(), R, -1, G::ParentsLineX);
            f.Underline(G::ParentsLineX, R);
        });
}
