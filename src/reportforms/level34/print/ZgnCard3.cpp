/*
 * Prints the landscape class-3 cards: PrintZgn builds a frame from the inherited run values and
 * hands it Draw as the callback for one position, and Draw fills the left half before the right
 * half and the signatures.
 */
#include "reportforms/level34/print/ZgnCard3.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"

void ZgnCard3::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, MakeRun());
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

void ZgnCard3::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    clsSchue& schue = PupilAt(position);
    frame.MeasureRowHeight();
    Header(frame, m_kla.ZgnTitle1(), m_kla.ZgnTitle2(), false);
    ClassRow(frame, true, m_kla.ULKlaDaten());
    PupilRow(frame, Card34LandscapeGeometry::NameRowY, QStringLiteral("Vor- und Zuname"),
             schue.Vorname() + QLatin1Char(' ') + schue.Name(), m_kla.ULSchueDaten());
    SubjectHeading(frame, Card34LandscapeGeometry::YearHeadingY);
    // Both flags are true for every pupil here; the class-4 card clears the last one for promoted
    // pupils, which withholds the denomination.
    SubjectRows(frame, Rows{Card34LandscapeGeometry::YearRowsBase, &schue, true, true});
    Legend(frame, false, -40, -50);
    RightHalf(frame, schue);
    Signatures(frame);
}
