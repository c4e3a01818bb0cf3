/*
 * Draws one landscape blank form: a head in one of two wordings, then the subjects, legend, guide
 * lines and signatures that both wordings share. One flag, taken from the pupil or set for an
 * unnamed copy, picks the titles, rows, denomination and legend together, so they cannot disagree.
 */
#include "reportforms/level34/print/BlankCard4.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn36Data.h"

void BlankCard4::Draw(ZgnPrintFrame& frame, qint32 position, const ZgnBlankOptions& options) const
{
    using G = Card34LandscapeGeometry;
    clsSchue* schue = options.ForAllSchues ? &PupilAt(position) : nullptr;
    // Unnamed copies take the leaving wording; a named form its pupil's.
    const bool P = schue ? schue->Zgn36Data()->IsVersetzt() : true;
    // Without a pupil each row gets no value, and its line then stands at the label's bottom. The
    // calls still test schue themselves, because their arguments are evaluated before this lambda
    // runs.
    auto value = [schue](const QString& text) { return schue ? std::optional<QString>(text) : std::nullopt; };
    const QString name = schue ? schue->Vorname() + QLatin1Char(' ') + schue->Name() : QString();
    if (P) {
        Header(frame, m_kla.ZgnTitle1(), m_kla.ZgnTitle2(), true);
        PupilRow(frame, G::LeavingNameY, QStringLiteral("Vor- und Zuname"), value(name), true);
        PupilRow(frame, G::BirthDateY, QStringLiteral("geboren am"),
                 value(OrBlank(schue ? schue->GebDatum() : QString())), true);
        PupilRow(frame, G::BirthPlaceY, QStringLiteral("in"),
                 value(OrBlank(schue ? schue->GebOrt1() : QString())), true);
        PupilRow(frame, G::BirthPlace2Y, QStringLiteral(" "),
                 value(OrBlank(schue ? schue->GebOrt2() : QString())), true);
        frame.WriteLabel(m_g.L0, G::SentenceY, m_g.E1, -1, LeavingSentence());
        frame.DrawWappen(m_g.L0, G::WappenY);
    } else {
        Header(frame, m_kla.ZgnTitleNv1(), m_kla.ZgnTitleNv2(), true);
        ClassRow(frame, options.DoPrnKlaDaten, true);
        PupilRow(frame, G::NameRowY, QStringLiteral("Vor- und Zuname"), value(name), true);
    }
    SubjectHeading(frame, P ? G::LeavingHeadingY : G::YearHeadingY);
    // The last flag allows the denomination under the first subject on the year wording only; an
    // empty one prints as six underscores there.
    SubjectRows(frame, Rows{P ? G::LeavingRowsBase : G::YearRowsBase, schue, false, !P});
    Legend(frame, P, -1, -1);
    BlankRightHalf(frame, options);
    Signatures(frame);
}
