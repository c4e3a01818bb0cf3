/*
 * Draws the blank landscape form, with the places taken from a geometry that is built once from
 * the outer margin and the class level. The function handed to BlankCard12::Run draws one complete
 * form per call and changes none of the values read before the run. Within it a label is written
 * first, and the position it returns places the guide lines that belong to it.
 */
#include "reportforms/level12/print/BlankCard12Landscape.h"

#include "model/clsKla.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level12/print/Card12Foot.h"
#include "reportforms/level12/print/Card12Geometry.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

void BlankCard12Landscape::PrintZgnEmpty(const QString& formName, clsKla& kla, clsSchues* schues,
                                         PrintEngine& rVPE, bool vIsPreview,
                                         const BlankCard12Options& options)
{
    // Read once for the run.
    const int klaSt = kla.KlaSt();
    const int hJahr = kla.HJahr();
    const Card12Geometry::Landscape g(kla.RandAussen(), klaSt);
    // The spacing of the guide lines: a TextLinesDist of 8 gives d = 80.
    const int d = 10 * options.TextLinesDist;
    const int X0 = g.X0;
    const int W = g.W;
    const int left = Card12Geometry::Landscape::LeftRight;
    const int right = Card12Geometry::Landscape::RightLeft;
    using G = Card12Geometry::Landscape;

    // Capturing the locals by reference works because Run uses the function only during this call,
    // through a frame of its own.
    BlankCard12::Run(
        formName, kla, schues, rVPE, vIsPreview, options, true, [&](ZgnPrintFrame& f, const QString& name) {
            PrintEngine& vpe = f.VPE();
            f.WriteHeader(g.HeadX(), left, G::CountryHeight);

            // The values fill HeadPlaces by position, so their order must follow the struct's. On
            // level 1 no half-year follows, so the school year may run to the half's edge;
            // otherwise it gets a width of 250.
            BlankCard12::HeadRows(f, kla,
                                  {X0, g.ValueX(), g.SJahrLabelX(), g.SJahrLabelWidth(), g.SJahrValueX(),
                                   klaSt == 1 ? left : -250, G::HJahrX, left, G::ClassRowY, G::NameRowY},
                                  options, name);

            // The three text boxes: labels and guide lines first, then the frames.
            int B = f.WriteLabel(g.VerhLabelX(), G::VerhLabelY, -200, -1, QStringLiteral("Verhalten:"));
            // The first line lies one spacing below the label, at 580 for B = 500 and d = 80. The
            // area ends 10 before the box's lower edge and 30 before its right one, which keeps
            // the lines off the frame.
            f.GuideLines(g.VerhLabelX(), B + d, g.ArbTop() - 10, left - 30, d);
            B = f.WriteLabel(g.VerhLabelX(), g.ArbLabelY(), -200, -1, QStringLiteral("Arbeiten:"));
            f.GuideLines(g.VerhLabelX(), B + d, G::ArbBottom - 10, left - 30, d);
            B = f.WriteLabel(G::LernLabelX, G::LernLabelY, -200, -1, QStringLiteral("Lernen:"));
            f.GuideLines(G::LernLabelX, B + d, g.LernBottom() - 10, W - 30, d);
            vpe.DrawBox(X0, G::VerhTop, left, g.ArbTop());
            // Starts at the ArbTop where the box above ends, so both share one edge.
            vpe.DrawBox(X0, g.ArbTop(), left, G::ArbBottom);
            vpe.DrawBox(right, G::LernTop, W, g.LernBottom());

            // Notes and remarks: the lines continue the label's row to the right.
            B = f.WriteLabel(right, g.NotesLabelY(), -200, -1, QStringLiteral("Hinweise:"));
            // Starts at B itself, not B + d, because these lines stand beside the label instead of
            // below it.
            f.GuideLines(G::FieldValueX, B, G::BemLabelY - 30, W, d);
            B = f.WriteLabel(right, G::BemLabelY, G::BemLabelWidth, -1, QStringLiteral("Bemerkungen:"));
            f.GuideLines(G::FieldValueX, B, G::DateLabelY - 50, W, d);

            // Grades of class level 2: lines only in the second half-year.
            if (klaSt == 2) {
                // The returned position is not needed: both grade labels start at the same height,
                // and the one from the second label places the lines.
                f.WriteLabel(right, g.GradeLabelY(), -250, -1, QStringLiteral("Deutsch *)"));
                B = f.WriteLabel(2260, g.GradeLabelY(), -250, -1, QStringLiteral("Mathematik *)"));
                if (hJahr == 2) {
                    vpe.DrawLine(G::FieldValueX, B, -300, B);
                    // Takes the height of the line just drawn, so that the second grade's line is
                    // level with it.
                    B = vpe.LastBottom();
                    vpe.DrawLine(2480, B, W, B);
                }
                f.SetFont(kArial, 6, false);
                // The footnote is printed in both half-years, at a height that depends on the
                // half-year; the legend below is left out in the first.
                vpe.WriteText(right, G::FootnoteY(hJahr), W, -1, Card12Geometry::FootnoteText());
                if (hJahr != 1) {
                    vpe.WriteText(right, g.LegendY(), W, -1, Card12Geometry::GradeLegendHeading());
                    vpe.WriteText(G::LegendX, g.LegendY(), W, -1, Card12Geometry::GradeLegendLandscape());
                }
            }

            BlankCard12::DateAndSignatures(f, kla, Card12Foot::Of(g), options);

            // Parents.
            const int G0 = g.ParentsY();
            f.WriteParentsLabel(right, G0, -1000, -50, G::ParentsLineX);
            // Begins at the x where the label's room ends, 25 below the label's top.
            vpe.DrawLine(G::ParentsLineX, G0 + 25, W, G0 + 25);
        });
}
