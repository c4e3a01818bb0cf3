/*
 * Prints the landscape class-4 cards, reading the pupil's promotion once per card and letting that
 * one flag choose the titles, the head rows, the height of the subjects, the denomination and the
 * legend. PrintZgn passes Draw to the frame as the callback for a position. The right half and the
 * signatures are drawn last and do not depend on the flag.
 */
#include "reportforms/level34/print/ZgnCard4.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn36Data.h"

void ZgnCard4::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, MakeRun());
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

void ZgnCard4::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    using G = Card34LandscapeGeometry;
    clsSchue& schue = PupilAt(position);
    const bool P = schue.Zgn36Data()->IsVersetzt();
    frame.MeasureRowHeight();
    const QString name = schue.Vorname() + QLatin1Char(' ') + schue.Name();
    const bool ul = m_kla.ULSchueDaten();
    if (P) {
        Header(frame, m_kla.ZgnTitle1(), m_kla.ZgnTitle2(), false);
        PupilRow(frame, G::LeavingNameY, QStringLiteral("Vor- und Zuname"), name, ul);
        PupilRow(frame, G::BirthDateY, QStringLiteral("geboren am"), OrBlank(schue.GebDatum()), ul);
        PupilRow(frame, G::BirthPlaceY, QStringLiteral("in"), OrBlank(schue.GebOrt1()), ul);
        // This line continues the birthplace begun in the row labelled "in", so its own label is
        // just a blank.
        PupilRow(frame, G::BirthPlace2Y, QStringLiteral(" "), OrBlank(schue.GebOrt2()), ul);
        frame.WriteLabel(m_g.L0, G::SentenceY, m_g.E1, -1, LeavingSentence());
        frame.DrawWappen(m_g.L0, G::WappenY);
    } else {
        Header(frame, m_kla.ZgnTitleNv1(), m_kla.ZgnTitleNv2(), false);
        ClassRow(frame, true, m_kla.ULKlaDaten());
        PupilRow(frame, G::NameRowY, QStringLiteral("Vor- und Zuname"), name, ul);
    }
    // Heading and rows must switch together: the promoted pupil's taller head pushes both down.
    SubjectHeading(frame, P ? G::LeavingHeadingY : G::YearHeadingY);
    // A promoted pupil's denomination is never printed.
    SubjectRows(frame, Rows{P ? G::LeavingRowsBase : G::YearRowsBase, &schue, true, !P});
    Legend(frame, P, -1, -1);
    RightHalf(frame, schue);
    Signatures(frame);
}
