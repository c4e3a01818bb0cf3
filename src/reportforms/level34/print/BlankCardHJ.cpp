/*
 * Prints a run of blank half-year forms, on the landscape sheet or the portrait page, through one
 * drawing routine. The run fixes the number of forms, looks up each pupil and lets the copy mode
 * decide the placement; the drawing then takes its positions from the orientation, the row
 * distance and the number of subject rows.
 */
#include "reportforms/level34/print/BlankCardHJ.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/HjHalves.h"
#include "reportforms/level34/print/HjRows.h"
#include "reportforms/level34/print/SubjectFoot.h"
#include "reportforms/level34/print/ZgnCardHJ.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"

BlankCardHJ::BlankCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : BlankCardHJ(kla, options, std::move(formName), false)
{
}

BlankCardHJ::BlankCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName, bool portrait)
    : m_kla(kla), m_options(options), m_formName(std::move(formName)), m_portrait(portrait)
{
}

void BlankCardHJ::PrintZgnEmpty(PrintEngine& vpe, bool preview, qint32 prnMode,
                                const ZgnBlankOptions& options) const
{
    ZgnPrintFrame::Run run = HjCard::MakeRun(m_kla, m_options, m_formName, !m_portrait);
    if (!options.ForAllSchues)
        run.PupilAt = nullptr; // unnamed copies belong to no pupil
    ZgnPrintFrame frame(vpe, std::move(run));
    HjHalves halves(vpe, prnMode);
    frame.SetOutput(&halves);
    // Step decides whether the run stays at this position or goes on to the next. The lambda holds
    // halves by reference, so halves must live until the run below has ended.
    frame.SetPlacement([&halves](ZgnPrintFrame&, qint32 position, bool last) {
        return halves.Step(last) ? position : position + 1;
    });
    // The number of forms is fixed before the first one; pupils by position, in the class's order.
    const auto schues = m_kla.Schues();
    // A class without a pupil list gives 0 forms.
    const qint32 count = options.ForAllSchues ? (schues ? schues->Count() : 0) : options.CountZgns;
    frame.PrintZgnEmpty(count, preview, [&](ZgnPrintFrame& f, qint32 position) {
        // Keeps the pupil alive while Draw works with the raw pointer; it stays null for an
        // unnamed copy.
        std::shared_ptr<clsSchue> schue;
        if (options.ForAllSchues)
            schue = HjCard::PupilOf(m_kla, position);
        Draw(f, halves, schue.get(), options);
    });
}

// Works down from the header to the subjects, then fits the remarks between the last subject row
// and the conversation sentence, whose place is counted up from the foot.
void BlankCardHJ::Draw(ZgnPrintFrame& frame, HjHalves& halves, const clsSchue* schue,
                       const ZgnBlankOptions& options) const
{
    const auto& run = frame.RunValues();
    // The portrait edge follows the outer margin: a margin of 15 gives 2100 - 150 = 1950. The
    // landscape card has a fixed edge.
    const int R = m_portrait ? 2100 - 10 * run.RandAussen : 1420;
    const HjRows::Places p =
        m_portrait ? HjRows::Places::A4(R, true) : HjRows::Places::A5(true, m_kla.NoBezArt() <= 2);

    frame.WriteHeader(m_portrait ? ZgnCardHJ_A4::Header(R, true) : ZgnCardHJ::Header(), run.ZgnTitle1,
                      run.ZgnTitle2);
    // The lines stand whether the values are printed or not.
    HjRows::ClassRow(frame, halves, m_kla, p, options.DoPrnKlaDaten, true);
    std::optional<QString> name;
    if (options.ForAllSchues && schue)
        name = schue->Vorname() + QLatin1Char(' ') + schue->Name();
    HjRows::NameRow(frame, halves, m_kla, p, name, true);
    // Subjects with empty grade fields.
    SubjectFoot foot(frame, p.FootY);
    HjRows::SubjectRows(frame, halves, m_kla, p, foot,
                        options.ForAllSchues && schue ? schue->Konf() : QString(), true, nullptr);

    // Remarks label, guide lines down to the conversation sentence and its check box.
    const int fasDist = m_kla.FasDist();
    const qint32 rows = Zgn34Heights::SubjectRows(m_kla);
    // The remarks start below the last subject row. With 10 rows at a distance of 75, portrait
    // gives 1100 + 825 = 1925; landscape gives 787.5 + 770 = 1557.5, which rounds to the even
    // 1558.
    const int yB =
        m_portrait ? 1100 + fasDist * (rows + 1) : int(Vb::RoundHalfEven((rows + 0.5) * fasDist + 770));
    const int valueX = m_portrait ? 650 : 550;
    const int bM = frame.WriteLabel(250, yB, valueX, -1, QStringLiteral("Bemerkungen:"));
    // Two row distances are kept free for the sentence: at a distance of 80 it stands at 2140 in
    // portrait and 1660 in landscape.
    const int yQ = (m_portrait ? 2300 : 1820) - 2 * fasDist;
    // The lines count from the label's bottom and end 0.3 of a row distance above the sentence, at
    // 2116 for a sentence at 2140, so none runs through it.
    frame.GuideLines(valueX, bM, int(Vb::RoundHalfEven(yQ - 0.3 * fasDist)), R, 10 * options.TextLinesDist);
    // The text starts 70 to the right of the remarks column to leave room for the box, which
    // begins at 2 and is 30 in size.
    HjCard::WriteConversation(frame, halves, m_kla, valueX + 70, yQ, R);
    halves.DrawSquareInHalf(valueX + 2, yQ, 30);

    // Date, signature, parents, legend.
    std::optional<QString> date;
    // The date stays unset, not empty, when it is not asked for.
    if (options.DoPrnDate)
        date = m_kla.Datum();
    HjRows::Foot(frame, halves, m_kla, p, m_portrait ? 2400 : 1820, date, m_kla.KlaBezFontSize());
}
