/*
 * Draws the three parts in which the card before 2010/11 differs; the inherited Draw calls them in
 * the order class line, notes, grades and does the rest. Class designation and school year stand
 * at fixed places here, so each text is given the room up to its neighbour instead of being moved.
 * Notes and remarks are tested one by one, and the level 2 grade labels appear even when no grade
 * is printed.
 */
#include "reportforms/level12/print/ZgnCard12.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"

#include <cstdlib>

void ZgnCard12::ClassLine(ZgnPrintFrame& frame, const Geo& g, int labelBottom) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.KlaBezFontSize();
    const auto classFont = [&] { frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.KlaBezFontBold()); };
    classFont();
    // The class designation may take the room up to "Schuljahr"; its line grows with it. Beside the
    // narrow room of level 2 it may break onto rows down to the name row.
    const int grown = frame.WriteValue(g.ValueX(), ZgnPrintFrame::LabelAlignedY(labelBottom, L, S), 160,
                                       g.SJahrLabelX() - g.ValueX() - 10, m_kla.KlaBez(),
                                       QStringLiteral("Klasse"), Geo::NameRowY - Geo::ClassRowY);
    // The line is 150 long plus what the designation grew: 60 more gives 210. The minus sign marks
    // a length, not an edge.
    if (m_kla.ULKlaDaten())
        frame.Underline(g.ValueX(), -(150 + grown));
    const QString sj = mod_Main::GetSchuljahrText(m_kla.SJahr(), m_school.SJahrFormat);
    const int lb = frame.WriteLabel(g.SJahrLabelX(), Geo::ClassRowY, g.SJahrLabelWidth(), -1,
                                    QStringLiteral("Schuljahr"), g.SJahrValueX() - g.SJahrLabelX() - 10);
    // From level 2 on the school year ends before the half-year at the row's end.
    const QString hj = QString::number(m_kla.HJahr()) + QStringLiteral(". Schulhalbjahr");
    // Measured before classFont() switches the engine to the font of the value. With X0 100 and a
    // half-year text 250 wide the school year gets 1310 - 250 - 10 - 770 = 280; level 1 has no
    // half-year to keep clear of and passes 0.
    const int room =
        m_kla.KlaSt() == 1
            ? 0
            : Geo::LeftRight - print::TextLayout(hj, vpe.Font(), 0).MeasuredWidth() - 10 - g.SJahrValueX();
    classFont();
    frame.WriteRow(g.SJahrValueX(), ZgnPrintFrame::LabelAlignedY(lb, L, S),
                   m_kla.KlaSt() == 1 ? Geo::LeftRight : -250, sj, QStringLiteral("Schuljahr"), room);
    if (m_kla.ULKlaDaten())
        frame.Underline(g.SJahrValueX(), g.SJahrUnderline());
    if (m_kla.KlaSt() == 1)
        return;
    frame.SetLabelFont();
    // Alignment 1 sets the text against the right edge; it stays set in the engine, so it goes
    // back to 0 for the texts that follow.
    vpe.setTextAlign(1);
    vpe.WriteText(Geo::HJahrX, Geo::ClassRowY, Geo::LeftRight, -1, hj);
    vpe.setTextAlign(0);
}

void ZgnCard12::NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const
{
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    // The notes end at the same height whatever learning takes: in level 2, d 0 gives 1080 + 290 =
    // 1370 and d 50 gives 1130 + 240 = 1370.
    const int h = g.NotesBox();
    int lb = frame.WriteLabel(Geo::RightLeft, g.NotesLabelY(), -200, -1, QStringLiteral("Hinweise:"));
    frame.SetTextFont();
    frame.WriteZgnText(Geo::FieldValueX, ZgnPrintFrame::LabelAlignedY(lb, L, S), -g.FieldTextWidth(), -h,
                       texte->Hinw(), std::abs(h), QStringLiteral("Hinweise"));
    lb = frame.WriteLabel(Geo::RightLeft, Geo::BemLabelY, Geo::BemLabelWidth, -1,
                          QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    frame.WriteZgnText(Geo::FieldValueX, ZgnPrintFrame::LabelAlignedY(lb, L, S), -g.FieldTextWidth(),
                       -Geo::BemBox, texte->Bem(), Geo::BemBox, QStringLiteral("Bemerkungen"));
}

void ZgnCard12::GradeRow(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const
{
    if (!g.HasGradeRow())
        return;
    PrintEngine& vpe = frame.VPE();
    frame.WriteLabel(Geo::RightLeft, g.GradeLabelY(), Geo::GradeLabelWidth, -1, QStringLiteral("Deutsch *)"));
    const int lb = frame.WriteLabel(g.MaLabelX(), g.GradeLabelY(), Geo::GradeLabelWidth, -1,
                                    QStringLiteral("Mathematik *)"));
    if (g.HasGrades())
        WriteGrades(frame, schue, lb, Geo::FieldValueX, Geo::DeValueWidth, g.MaValueX(), g.W);
    // WriteGrades sets a font of its own, so the small print chooses its font after it.
    frame.SetFont(QStringLiteral("arial"), 6, false);
    vpe.WriteText(Geo::RightLeft, Geo::FootnoteY(m_kla.HJahr()), g.W, -1, Card12Geometry::FootnoteText());
    if (g.HasGrades()) {
        vpe.WriteText(Geo::RightLeft, g.LegendY(), g.W, -1, Card12Geometry::GradeLegendHeading());
        vpe.WriteText(Geo::LegendX, g.LegendY(), g.W, -1, Card12Geometry::GradeLegendLandscape());
    }
}
