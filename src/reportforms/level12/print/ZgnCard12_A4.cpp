/*
 * Prints what stands below the framed areas of the portrait card: notes and remarks, each held to
 * a box height of its own, then the grade labels with a footnote, then date and signatures. The
 * inherited Draw reaches this code through the virtual Lower and hands it the geometry already
 * built for the pupil.
 */
#include "reportforms/level12/print/ZgnCard12_A4.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"

#include <cstdlib>

void ZgnCard12_A4::Lower(ZgnPrintFrame& frame, clsSchue& schue, const PGeo& g) const
{
    PrintEngine& vpe = frame.VPE();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    const int h = g.NotesBox();
    int lb = frame.WriteLabel(PGeo::Left, g.NotesLabelY(), -200, -1, QStringLiteral("Hinweise:"));
    frame.SetTextFont();
    frame.WriteZgnText(PGeo::ValueX, ZgnPrintFrame::LabelAlignedY(lb, L, S), g.TextRight(), -1, texte->Hinw(),
                       std::abs(h), QStringLiteral("Hinweise"));
    lb = frame.WriteLabel(PGeo::Left, PGeo::BemLabelY, PGeo::BemLabelWidth, -1,
                          QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    frame.WriteZgnText(PGeo::ValueX, ZgnPrintFrame::LabelAlignedY(lb, L, S), g.TextRight(), -1, texte->Bem(),
                       PGeo::BemBox, QStringLiteral("Bemerkungen"));

    // The labels and footnote hang on HasGradeRow, the grades on HasGrades, which
    // GradeLabelsAndGrades tests itself; the footnote carries the scale under that same condition.
    if (g.HasGradeRow()) {
        GradeLabelsAndGrades(frame, schue, g, QStringLiteral("Deutsch *)"), QStringLiteral("Mathematik *)"));
        frame.SetFont(QStringLiteral("arial"), 6, false);
        vpe.WriteText(PGeo::Left, PGeo::FootnoteY, g.R, -1,
                      g.HasGrades() ? Card12Geometry::FootnoteWithScalePortrait()
                                    : Card12Geometry::FootnoteText());
    }
    DateAndSignatures(frame, g);
}
