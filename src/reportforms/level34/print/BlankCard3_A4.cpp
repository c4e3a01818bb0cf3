/*
 * Draws blank portrait forms for a class, from the head rows through subjects and text areas to
 * the foot. PrintZgnEmpty stores the options in m_options before the frame starts, because Draw
 * and its helpers read them from there. The top of the remarks is settled before the subject rows
 * are drawn, and whether those rows were cut decides if the assessment area appears at all.
 */
#include "reportforms/level34/print/BlankCard3_A4.h"

#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"
#include "reportforms/level34/print/ClassPupil.h"
#include "reportforms/level34/print/SubjectFoot.h"

BlankCard3_A4::BlankCard3_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_settings(options), m_formName(std::move(formName))
{
}

void BlankCard3_A4::PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options)
{
    m_options = options;
    const ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(m_formName, m_kla, false, m_settings);
    ZgnPrintFrame frame(vpe, run);
    // The number of forms is fixed before the first one.
    qint32 count = m_options.CountZgns;
    // Named forms take their number from the class and ignore CountZgns; a missing pupil list
    // gives 0.
    if (m_options.ForAllSchues) {
        const auto schues = m_kla.Schues();
        count = schues ? schues->Count() : 0;
    }
    frame.PrintZgnEmpty(count, preview, [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

void BlankCard3_A4::Draw(ZgnPrintFrame& frame, qint32 position)
{
    // A position outside the class ends the run with one report, under the form's name.
    std::shared_ptr<clsSchue> schue;
    // Unnamed copies skip this lookup, so their positions need not match a pupil. The null then
    // reaches the helpers, which leave the name unset and put underscores in the denomination
    // line.
    if (m_options.ForAllSchues)
        schue = ClassPupil(m_kla, position, m_formName);
    const Card34Portrait g(m_kla.RandAussen(), VariantOf(schue.get()));
    HeadRows(frame, schue.get(), g);
    // The subject rows end above the remarks.
    const int yB = RemarksTop(schue.get());
    // The foot needs yB before the rows are drawn, and Cut() is read only after SubjectRows has
    // used it; keep this order.
    SubjectFoot rowsFoot(frame, yB);
    const auto rows =
        Card34PortraitBlocks::SubjectRows(frame, m_kla, g, rowsFoot, KonfLine(schue.get(), g), nullptr);
    TextAreas(frame, g, rows, rowsFoot.Cut(), yB);

    Card34PortraitBlocks::Foot foot;
    if (m_options.DoPrnDate)
        foot.Date = m_kla.Datum();
    foot.DateSize = m_kla.KlaBezFontSize();
    foot.DateUnderline = true;
    // With the Year3 variant chosen below this is true; only the Leaving variant switches the
    // short forms off.
    foot.LegendShortForms = g.Kind != Card34Portrait::Leaving;
    foot.LegendHeights = LegendHeights();
    Card34PortraitBlocks::DrawFoot(frame, m_kla, g, foot);
}

Card34Portrait::Variant BlankCard3_A4::VariantOf(clsSchue* schue) const
{
    Q_UNUSED(schue);
    return Card34Portrait::Year3;
}

void BlankCard3_A4::HeadRows(ZgnPrintFrame& frame, clsSchue* schue, const Card34Portrait& g)
{
    Card34PortraitBlocks::Head(frame, g, m_kla.ZgnTitle1(), m_kla.ZgnTitle2());
    Card34PortraitBlocks::ClassRow(frame, m_kla, g, g.Y1(), m_options.DoPrnKlaDaten, true);
    std::optional<QString> name;
    if (schue)
        name = schue->Vorname() + QLatin1Char(' ') + schue->Name();
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2(), -300, QStringLiteral("Vor- und Zuname"), name,
                                  true);
}

QString BlankCard3_A4::KonfLine(clsSchue* schue, const Card34Portrait& g) const
{
    Q_UNUSED(g);
    // A pupil with an empty denomination gets the same underscores as an unnamed copy, so the
    // brackets always enclose something to read or a line to write on.
    const QString konf = schue && !schue->Konf().isEmpty() ? schue->Konf() : Underscores();
    return QStringLiteral("( ") + konf + QStringLiteral(" )");
}

int BlankCard3_A4::RemarksTop(clsSchue* schue) const
{
    Q_UNUSED(schue);
    return Card34Portrait::BlankRemarksTop;
}

void BlankCard3_A4::TextAreas(ZgnPrintFrame& frame, const Card34Portrait& g,
                              const Card34PortraitBlocks::Rows& rows, bool cut, int yB)
{
    // The distance is scaled by ten: 8 becomes 80, so the first assessment guide line is asked for
    // at y0 + 80. With 0 or less, both sets of guide lines are left out but the headings stay.
    const int d = 10 * m_options.TextLinesDist;
    // When the subject rows were cut, the assessment heading and its guide lines are dropped; the
    // remarks are still drawn at yB.
    if (!cut) {
        const int rule = Card34PortraitBlocks::AssessmentHeading(
            frame, g,
            Card34Portrait::AssessmentHeadingClearY(g.AssessmentHeadingY(rows.Last, m_kla.FasDist()),
                                                    rows.Bottom));
        const int y0 = rule + AssessmentGuideStart();
        // The guide lines are limited to 50 above yB, which keeps them clear of the remarks label.
        if (d > 0)
            frame.GuideLines(Card34Portrait::L, y0 + d, yB - 50, g.R, d);
    }
    // The label is written even without guide lines; its return value sets where the remarks guide
    // lines begin.
    const int b =
        frame.WriteLabel(Card34Portrait::L, yB, Card34Portrait::D, -1, QStringLiteral("Bemerkungen:"));
    if (d > 0)
        frame.GuideLines(Card34Portrait::D, b, RemarksGuideLimit(), g.R, d);
}
