/*
 * Draws a pupil's card in one portrait column. PrintZgn sets up a frame from MakeRun and gives it
 * Draw as the callback for a position; Draw builds one geometry object from the class and the
 * pupil's stored heights and passes it to the later steps, so they agree on where things stand.
 * Lower is the step a derived card replaces, while the grade labels, date and signatures stay
 * shared helpers.
 */
#include "reportforms/level12/print/ZgnCard12_A4_2010.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/level12/Zgn12Sheet.h"
#include "reportforms/level12/print/Card12Foot.h"

#include <cstdlib>

// MakeRun, PrintZgn and Draw hide the base class's functions, they do not override them. A caller
// must therefore hold the portrait type: through a ZgnCard12_2010 reference the landscape versions
// would run.
ZgnPrintFrame::Run ZgnCard12_A4_2010::MakeRun() const
{
    ZgnPrintFrame::Run run = ZgnCard12_2010::MakeRun();
    run.Landscape = false;
    // The draft mark stands in the strip between the frames' left side and their texts.
    run.DraftX = PGeo::Left;
    run.DraftX2 = PGeo::InnerLeft;
    return run;
}

void ZgnCard12_A4_2010::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, MakeRun());
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

// The geometry takes the behaviour height in 0.1 mm but ShownVerh returns mm, hence the factor of
// 10: 45 mm goes in as 450. LernShift is in 0.1 mm already and goes in unscaled.
void ZgnCard12_A4_2010::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    PrintEngine& vpe = frame.VPE();
    clsSchue& schue = *m_kla.Schues()->Item(position);
    const auto data = schue.Zgn12Data();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    // Heights beyond what the dividers can store print as the sheet shows them.
    const PGeo g(m_kla.RandAussen(), m_kla.KlaSt(), 10 * ShownVerh(*data),
                 LernShift(*data, m_form.HasGradeRow()), m_kla.HJahr(), !m_form.Profile().before2010);

    frame.WriteHeader(PGeo::HeadX, g.R);
    ClassRows(frame, g);
    int lb = frame.WriteLabel(PGeo::Left, PGeo::NameRowY, -250, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(m_kla.ZgnTexteFont(), m_kla.NameFontSize(), m_kla.NameFontBold());
    frame.WriteRow(PGeo::ValueX, ZgnPrintFrame::LabelAlignedY(lb, L, m_kla.NameFontSize()), -900,
                   schue.Vorname() + QLatin1Char(' ') + schue.Name(), QStringLiteral("Vor- und Zuname"));
    // Underline gets x values but no y, so it has to follow directly on the row it belongs to.
    if (m_kla.ULSchueDaten())
        frame.Underline(PGeo::ValueX, g.R);

    frame.WriteLabel(PGeo::InnerLeft, PGeo::VerhLabelY, -200, -1, QStringLiteral("Verhalten:"));
    frame.WriteLabel(PGeo::InnerLeft, g.ArbLabelY(), -200, -1, QStringLiteral("Arbeiten:"));
    frame.WriteLabel(PGeo::InnerLeft, PGeo::LernLabelY, -200, -1, QStringLiteral("Lernen:"));
    frame.MeasureRowHeight();
    // The three box heights are passed as absolute values, so a negative height from the geometry
    // still gives a positive limit for the text.
    frame.WriteZgnText(PGeo::InnerLeft, PGeo::VerhTextY, g.TextRight(), -1, texte->BeurtVerhalten(),
                       std::abs(g.VerhBox()), QStringLiteral("Verhalten"));
    frame.WriteZgnText(PGeo::InnerLeft, g.ArbTextY(), g.TextRight(), -1, texte->BeurtArbeiten(),
                       std::abs(g.ArbBox()), QStringLiteral("Arbeiten"));
    frame.WriteZgnText(PGeo::InnerLeft, PGeo::LernTextY, g.TextRight(), -1, texte->BeurtLernen(),
                       std::abs(g.LernBox()), QStringLiteral("Lernen"));
    // Neighbouring frames share an edge: ArbTop closes the first and opens the second, LernTop
    // does the same for the next pair. A changed height thus moves both frames and leaves no gap.
    vpe.DrawBox(PGeo::Left, PGeo::VerhTop, g.R, g.ArbTop());
    vpe.DrawBox(PGeo::Left, g.ArbTop(), g.R, PGeo::LernTop);
    vpe.DrawBox(PGeo::Left, PGeo::LernTop, g.R, g.LernBottom());

    Lower(frame, schue, g);
}

void ZgnCard12_A4_2010::Lower(ZgnPrintFrame& frame, clsSchue& schue, const PGeo& g) const
{
    JointNotes(frame, schue, PGeo::Left, g.NotesLabelY(), PGeo::ValueX, g.TextRight(), PGeo::NotesGap,
               g.NotesBottom());
    if (g.HasGrades()) {
        GradeLabelsAndGrades(frame, schue, g, QStringLiteral("Deutsch"), QStringLiteral("Mathematik"));
        frame.SetFont(QStringLiteral("arial"), 6, false);
        frame.VPE().WriteText(PGeo::Left, PGeo::LegendY, g.R, -1, Card12Geometry::GradeLegendPortrait2010());
    }
    DateAndSignatures(frame, g);
}

void ZgnCard12_A4_2010::GradeLabelsAndGrades(ZgnPrintFrame& frame, clsSchue& schue, const PGeo& g,
                                             const QString& de, const QString& ma) const
{
    frame.WriteLabel(PGeo::Left, g.GradeLabelY(), PGeo::GradeLabelWidth, -1, de);
    // Both labels start at the same y, and the bottom of this second one places both grades, so
    // the two captions must take the same number of rows.
    const int lb = frame.WriteLabel(PGeo::MaLabelX, g.GradeLabelY(), PGeo::MaLabelWidth, -1, ma);
    if (g.HasGrades())
        WriteGrades(frame, schue, lb, PGeo::ValueX, PGeo::GradeValueWidth, PGeo::MaValueX,
                    PGeo::GradeValueWidth);
}

void ZgnCard12_A4_2010::DateAndSignatures(ZgnPrintFrame& frame, const PGeo& g) const
{
    PrintEngine& vpe = frame.VPE();
    const Card12Foot foot = Card12Foot::Of(g);
    foot.DateRow(frame, m_kla.Datum(), frame.CurrentPupil().ZgnTexteFontSize, m_kla.ULDate());
    foot.Signatures(frame, HeadCaption(), ClassTeacherCaption());
    frame.WriteParentsLabel(PGeo::Left, g.G(), g.R, -1, PGeo::ParentsLineX);
    // LastBottom is the lower edge of the parents' label just written; any output put between the
    // two calls would move the line.
    vpe.DrawLine(PGeo::ParentsLineX, vpe.LastBottom(), g.R, vpe.LastBottom());
}

void ZgnCard12_A4_2010::ClassRows(ZgnPrintFrame& frame, const PGeo& g) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.KlaBezFontSize();
    const auto classFont = [&] { frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.KlaBezFontBold()); };
    int lb = frame.WriteLabel(PGeo::Left, PGeo::ClassRowY, -200, -1, QStringLiteral("Klasse"));
    classFont();
    // The class designation may take the room up to "Schuljahr"; its line grows with it.
    const int grown =
        frame.WriteValue(PGeo::ValueX, ZgnPrintFrame::LabelAlignedY(lb, L, S), 160,
                         g.SJahrLabelX() - PGeo::ValueX - 10, m_kla.KlaBez(), QStringLiteral("Klasse"));
    // The negative value is a width counted from ValueX, not a right edge: with grown at 40 it is
    // -190.
    if (m_kla.ULKlaDaten())
        frame.Underline(PGeo::ValueX, -(150 + grown));
    const QString sj = mod_Main::GetSchuljahrText(m_kla.SJahr(), m_school.SJahrFormat);
    lb = frame.WriteLabel(g.SJahrLabelX(), PGeo::ClassRowY, g.SJahrLabelWidth(), -1,
                          QStringLiteral("Schuljahr"), g.SJahrValueX() - g.SJahrLabelX() - 10);
    classFont();
    // Level 1 has no half-year text in this row, so the school year may run to the right edge;
    // otherwise it is held to a width of 300 to leave room for that text.
    frame.WriteRow(g.SJahrValueX(), ZgnPrintFrame::LabelAlignedY(lb, L, S), m_kla.KlaSt() == 1 ? g.R : -300,
                   sj, QStringLiteral("Schuljahr"));
    if (m_kla.ULKlaDaten())
        frame.Underline(g.SJahrValueX(), -250);
    if (m_kla.KlaSt() == 1)
        return;
    frame.SetLabelFont();
    // The alignment is a setting of the engine and outlasts this call, so it is put back to 0
    // after the half-year text.
    vpe.setTextAlign(1);
    vpe.WriteText(g.HJahrX(), PGeo::ClassRowY, g.R, -1,
                  QString::number(m_kla.HJahr()) + QStringLiteral(". Schulhalbjahr"));
    vpe.setTextAlign(0);
}
