#include "reportforms/level34/print/ZgnCardHJ.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/base/Vb.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/HjHalves.h"
#include "reportforms/level34/print/HjRows.h"
#include "reportforms/level34/print/SubjectFoot.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"

ZgnCardHJ::ZgnCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : ZgnCardHJ(kla, options, std::move(formName), false)
{
}

ZgnCardHJ::ZgnCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName, bool portrait)
    : m_kla(kla), m_options(options), m_formName(std::move(formName)), m_portrait(portrait)
{
}

ZgnPrintFrame::HeaderValues ZgnCardHJ::Header()
{
    ZgnPrintFrame::HeaderValues v = ZgnPrintFrame::HeaderValues::Level34(550, 1420, 1420, -1);
    v.TitleTop1 = 390;
    v.TitleTop2 = 370;
    return v;
}

void ZgnCardHJ::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab,
                         qint32 prnMode) const
{
    ZgnPrintFrame frame(vpe, HjCard::MakeRun(m_kla, m_options, m_formName, !m_portrait));
    // Every run starts in the left half, upright.
    HjHalves halves(vpe, prnMode);
    frame.SetOutput(&halves);
    frame.SetPlacement([&halves](ZgnPrintFrame&, qint32 position, bool last) {
        return halves.Step(last) ? position : position + 1;
    });
    frame.PrintZgn(start, end, preview, vorab, [&](ZgnPrintFrame& f, qint32 position) {
        Draw(f, halves, *HjCard::PupilOf(m_kla, position));
    });
}

void ZgnCardHJ::Draw(ZgnPrintFrame& frame, HjHalves& halves, clsSchue& schue) const
{
    const auto& run = frame.RunValues();
    const auto data = schue.ZgnHj311Data();
    const auto texte = schue.ZgnHj311Texte();
    const int R = m_portrait ? 2100 - 10 * run.RandAussen : 1420;
    const HjRows::Places p = m_portrait ? HjRows::Places::A4(R, false) : HjRows::Places::A5(false, false);

    frame.WriteHeader(m_portrait ? ZgnCardHJ_A4::Header(R, false) : Header(), run.ZgnTitle1, run.ZgnTitle2);
    // The label reaches to the class designation, as on the blank card: in 11 mm "Klasse" breaks
    // from label size 11 on and its last letter falls onto the name row.
    HjRows::ClassRow(frame, halves, m_kla, p, true, m_kla.ULKlaDaten());
    HjRows::NameRow(frame, halves, m_kla, p, schue.Vorname() + QLatin1Char(' ') + schue.Name(),
                    m_kla.ULSchueDaten());
    // Subjects, two a row; a row that would run past the room above the date is left out and the
    // card listed.
    SubjectFoot foot(frame, p.FootY);
    HjRows::SubjectRows(frame, halves, m_kla, p, foot, schue.Konf(), false, data.get());

    // Remarks: the label and the room follow the subject rows as the form lays them out.
    const qint32 rows = Zgn34Heights::SubjectRows(m_kla);
    const int fasDist = m_kla.FasDist();
    const QString bem = texte ? texte->Bem() : QString();
    const bool conversation = data && data->IsGesprErw();
    if (m_portrait)
        HjCard::RemarksBlock(frame, halves, m_kla, foot, 1100 + fasDist * (rows + 1), 650, R + 100, R, bem,
                             Zgn34Heights::HjA4BemerkHeight(m_kla, rows), conversation);
    else
        HjCard::RemarksBlock(frame, halves, m_kla, foot, int(Vb::RoundHalfEven((rows + 0.5) * fasDist + 770)),
                             550, 1520, 1420, bem, Zgn34Heights::HjBemerkHeight(m_kla, rows), conversation);

    // Date, signature, parents, legend.
    HjRows::Foot(frame, halves, m_kla, p, m_portrait ? 2400 : 1815, HjCard::OrBlank(m_kla.Datum()),
                 frame.CurrentPupil().ZgnTexteFontSize);
}
