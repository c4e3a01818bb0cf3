/*
 * Draws blank landscape forms for a class. PrintZgnEmpty settles the number of forms and gives the
 * frame a callback, through which Draw receives a position and builds that form from the header
 * down to the signatures.
 */
#include "reportforms/level34/print/BlankCard3.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"

void BlankCard3::PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const
{
    ZgnPrintFrame::Run run = MakeRun();
    // Draw looks the pupil up itself, and only for named forms, so the run carries no lookup of
    // its own.
    run.PupilAt = nullptr;
    ZgnPrintFrame frame(vpe, run);
    // The number of forms is fixed before the first one.
    const auto schues = m_kla.Schues();
    // Named forms ignore CountZgns; a class without a pupil list gives 0 forms.
    const qint32 count = options.ForAllSchues ? (schues ? schues->Count() : 0) : options.CountZgns;
    frame.PrintZgnEmpty(count, preview,
                        [&](ZgnPrintFrame& f, qint32 position) { Draw(f, position, options); });
}

void BlankCard3::Draw(ZgnPrintFrame& frame, qint32 position, const ZgnBlankOptions& options) const
{
    // A null pupil marks an unnamed copy: the name stays unset and the subject rows receive the
    // same null.
    clsSchue* schue = options.ForAllSchues ? &PupilAt(position) : nullptr;
    Header(frame, m_kla.ZgnTitle1(), m_kla.ZgnTitle2(), true);
    ClassRow(frame, options.DoPrnKlaDaten, true);
    std::optional<QString> name;
    if (schue)
        name = schue->Vorname() + QLatin1Char(' ') + schue->Name();
    PupilRow(frame, Card34LandscapeGeometry::NameRowY, QStringLiteral("Vor- und Zuname"), name, true);
    SubjectHeading(frame, Card34LandscapeGeometry::YearHeadingY);
    SubjectRows(frame, Rows{Card34LandscapeGeometry::YearRowsBase, schue, false, true});
    Legend(frame, false, -40, -50);
    BlankRightHalf(frame, options);
    Signatures(frame);
}
