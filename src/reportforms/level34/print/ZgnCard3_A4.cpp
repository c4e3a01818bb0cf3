/*
 * Prints the portrait report pages, fitting the blocks between a top that grows downwards and
 * remarks whose place is fixed first. PrintZgn builds a frame from MakeRun and gives it Draw as
 * the callback for a position. Draw settles the page variant, because the head, the subject rows
 * and the foot all read it, then works out where the remarks begin; that limit stops the subject
 * rows, and the assessment gets the room left between. VariantOf, HeadRows and ShowsKonf are
 * virtual, so a derived card can change the page while this order stays.
 */
#include "reportforms/level34/print/ZgnCard3_A4.h"

#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"
#include "reportforms/level34/print/ClassPupil.h"
#include "reportforms/level34/print/SubjectFoot.h"

ZgnCard3_A4::ZgnCard3_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName))
{
}

clsSchue& ZgnCard3_A4::PupilAt(qint32 position) const
{
    // A position outside the class ends the run with one report, under the form's name.
    return *ClassPupil(m_kla, position, m_formName);
}

ZgnPrintFrame::Run ZgnCard3_A4::MakeRun() const
{
    ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(m_formName, m_kla, false, m_options);
    run.DraftX = Card34Portrait::DraftX;
    run.DraftY = Card34Portrait::DraftY;
    run.DraftX2 = Card34Portrait::DraftX2;
    run.DraftY2 = Card34Portrait::DraftY2;
    run.DraftFontSize = 12;
    run.DraftAlign = 0;
    // The lambda holds this, so a run must not outlive the card it came from; PrintZgn uses both
    // within one call.
    run.PupilAt = [this](qint32 position) {
        clsSchue& schue = PupilAt(position);
        return ZgnPrintFrame::Pupil{schue.Vorname(), schue.Name(), schue.Zgn36Data()->ZgnTexteFontSize()};
    };
    return run;
}

void ZgnCard3_A4::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab)
{
    ZgnPrintFrame frame(vpe, MakeRun());
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

Card34Portrait::Variant ZgnCard3_A4::VariantOf(clsSchue& schue) const
{
    Q_UNUSED(schue);
    return Card34Portrait::Year3;
}

bool ZgnCard3_A4::ShowsKonf(const Card34Portrait& g) const
{
    Q_UNUSED(g);
    return true;
}

void ZgnCard3_A4::Draw(ZgnPrintFrame& frame, qint32 position)
{
    clsSchue& schue = PupilAt(position);
    const Card34Portrait g(m_kla.RandAussen(), VariantOf(schue));
    frame.MeasureRowHeight();
    HeadRows(frame, schue, g);
    // The remarks height as the portrait form shows it: a stored height no divider can make prints at
    // the height the form shows.
    const float H = Zgn34Heights::ClampTextBeurtHeightA4(schue.Zgn36Data()->TextBeurtHeightA4());
    // Top and room of the remarks both come from the same clamped H, so they agree. The top has to
    // be known before the first subject row is drawn, since it is the limit given to rowsFoot.
    const int yR = Card34Portrait::RemarksTop(H);
    // The subject rows end above the remarks: a row that would run into them is left out and the
    // card listed.
    SubjectFoot rowsFoot(frame, yR);
    // Stays empty when the page hides the denomination or the pupil has none, so no bare brackets
    // are printed; a value "rk" becomes "( rk )".
    QString konf;
    if (ShowsKonf(g) && !schue.Konf().isEmpty())
        konf = QStringLiteral("( ") + schue.Konf() + QStringLiteral(" )");
    const auto rows =
        Card34PortraitBlocks::SubjectRows(frame, m_kla, g, rowsFoot, konf, schue.Zgn36Data().get());
    // Has to follow SubjectRows, because only the drawing shows whether a row was left out. Cut()
    // then carries the same finding to TextAreas, which drops the assessment.
    rowsFoot.ListCut();
    TextAreas(frame, schue, g, rows, rowsFoot.Cut(), yR, Card34Portrait::RemarksRoom(H));

    Card34PortraitBlocks::Foot foot;
    foot.Date = m_kla.Datum();
    foot.DateSize = frame.CurrentPupil().ZgnTexteFontSize;
    foot.DateUnderline = m_kla.ULDate();
    // True for the year page and for a pupil not promoted; only the leaving certificate goes
    // without the short forms.
    foot.LegendShortForms = g.Kind != Card34Portrait::Leaving;
    Card34PortraitBlocks::DrawFoot(frame, m_kla, g, foot);
}

void ZgnCard3_A4::HeadRows(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g)
{
    Card34PortraitBlocks::Head(frame, g, m_kla.ZgnTitle1(), m_kla.ZgnTitle2());
    Card34PortraitBlocks::ClassRow(frame, m_kla, g, g.Y1(), true, m_kla.ULKlaDaten());
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2(), -300, QStringLiteral("Vor- und Zuname"),
                                  schue.Vorname() + QLatin1Char(' ') + schue.Name(), m_kla.ULSchueDaten());
}

void ZgnCard3_A4::TextAreas(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g,
                            const Card34PortraitBlocks::Rows& rows, bool cut, int yR, double remarksRoom)
{
    const auto texte = schue.Zgn36Texte();
    // Behind subject rows cut off at the remarks, the assessment has no place.
    if (!cut) {
        // The place derived from the last row and the class's row distance is checked against
        // rows.Bottom, where the rows really ended, so that the heading keeps clear of them.
        const int yH = Card34Portrait::AssessmentHeadingClearY(
            g.AssessmentHeadingY(rows.Last, m_kla.FasDist()), rows.Bottom);
        const int rule = Card34PortraitBlocks::AssessmentHeading(frame, g, yH);
        // The text starts 40 below the rule that the heading returned: a rule at 1500 gives 1540.
        // Its room is then counted from there to the remarks' top yR, so a lower heading leaves
        // less room.
        const int yA = 40 + rule;
        frame.WriteZgnText(Card34Portrait::L, yA, g.R + 100, -1, texte->Beurt(),
                           Card34Portrait::AssessmentRoom(yR, yA), QStringLiteral("Allgemeine Beurteilung"));
    }

    // The label is written first because its returned position B, together with the two font
    // sizes, gives the text's top; label and text thus line up even when their sizes differ.
    const int B =
        frame.WriteLabel(Card34Portrait::L, yR, Card34Portrait::D, -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    frame.WriteZgnText(Card34Portrait::D, ZgnPrintFrame::LabelAlignedY(B, m_kla.ZgnLablesFontSize(), S),
                       g.R + 100, -1, texte->Bem(), remarksRoom, QStringLiteral("Bemerkungen"));
}
