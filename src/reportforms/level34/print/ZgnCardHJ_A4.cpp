#include "reportforms/level34/print/ZgnCardHJ_A4.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/HjHalves.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

ZgnCardHJ_A4::ZgnCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName))
{
}

ZgnPrintFrame::HeaderValues ZgnCardHJ_A4::Header(int R, bool blank)
{
    ZgnPrintFrame::HeaderValues v = ZgnPrintFrame::HeaderValues::Level34(650, R, R, -1);
    v.SchoolTop1 = v.SchoolTop2 = v.SchoolTop3 = 150;
    // The filled page draws the rule 5 below the school name, on the caption's top.
    v.RuleOffset = blank ? 0 : 5;
    v.TitleTop1 = 500;
    v.TitleTop2 = 480;
    return v;
}

void ZgnCardHJ_A4::Draw(ZgnPrintFrame& frame, HjHalves& halves, clsSchue& schue) const
{
    PrintEngine& vpe = frame.VPE();
    const auto& run = frame.RunValues();
    const auto data = schue.ZgnHj311Data();
    const auto texte = schue.ZgnHj311Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int T = frame.CurrentPupil().ZgnTexteFontSize;
    const QString font = run.ZgnTexteFont;
    const int R = 2100 - 10 * run.RandAussen;
    const int F = R - 250;
    const int G = R - 650;
    const auto top = [&](int b, int s) { return ZgnPrintFrame::LabelAlignedY(b, L, s); };

    frame.WriteHeader(Header(R, false), run.ZgnTitle1, run.ZgnTitle2);

    const int b2 = frame.WriteLabel(250, 700, -300, -1, QStringLiteral("Klasse"));
    const int y1 = top(b2, m_kla.KlaBezFontSize());
    frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
    const int b7 = frame.WriteRow(650, y1, -150, HjCard::OrBlank(m_kla.KlaBez()), QStringLiteral("Klasse"));
    if (m_kla.ULKlaDaten())
        halves.DrawLineInHalf(650, b7, -150);
    frame.WriteLabel(G, 700, -300, -1, QStringLiteral("Schuljahr"), 190);
    frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
    const int b10 = frame.WriteRow(
        G + 200, y1, R, HjCard::OrBlank(mod_Main::GetSchuljahrText(m_kla.SJahr(), mod_Main::gSJahrFormat)),
        QStringLiteral("Schuljahr"));
    if (m_kla.ULKlaDaten())
        halves.DrawLineInHalf(G + 200, b10, -250);
    const int b3 = frame.WriteLabel(250, 850, -300, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(font, m_kla.NameFontSize(), m_kla.NameFontBold());
    const int b13 =
        frame.WriteRow(650, top(b3, m_kla.NameFontSize()), R,
                       schue.Vorname() + QLatin1Char(' ') + schue.Name(), QStringLiteral("Vor- und Zuname"));
    if (m_kla.ULSchueDaten())
        halves.DrawLineInHalf(650, b13, R);
    frame.SetLabelFont();
    halves.WriteTextInHalf(250, 1000, R, m_kla.GetKlaFaHeader());

    // A subject row that would run past the room above the date is left out and the card listed.
    const int fasDist = m_kla.FasDist();
    const auto fas = m_kla.KlaFas();
    bool pastFoot = false;
    for (qint32 i = 1; i <= 20 && fas; ++i) {
        const auto fa = fas->Item(i);
        const QString bez = fa ? fa->BezForMLine() : QString();
        if (bez.isEmpty())
            continue;
        const int x = i % 2 == 1 ? 250 : G;
        const int y = 1100 + fasDist * ((i - 1) / 2);
        frame.SetLabelFont();
        if (y + print::TextLayout::RowPitch(vpe.Font()) > Zgn34Heights::HjA4FootY) {
            pastFoot = true;
            continue;
        }
        const QString label = HjCard::SubjectLabel(bez, i, schue.Konf(), false);
        const bool isLong = fa->IsLong();
        if (isLong) {
            const int b = halves.WriteTextInHalf(250, y, F, label);
            frame.SetFont(kArial, 6, false);
            halves.WriteTextInHalf(250, b + 10, F, fa->BezZusatzForSLine());
        } else {
            frame.WriteRow(x, y, -400, label, bez);
        }
        frame.SetFont(font, m_kla.FasNosFontSize(), m_kla.FasNosFontBold());
        vpe.setTextAlign(HjCard::GradeAlign(m_kla.FasNosAlign()));
        const int g = isLong ? F : x + 400;
        const int gb = halves.WriteTextInHalf(g, m_kla.GetZgnNotenYPosByLabel(y), -250,
                                              HjCard::GradeText(m_kla, data ? data->Note(i) : 0));
        if (m_kla.ULNoDaten())
            halves.DrawLineInHalf(g, gb, isLong ? R : -250);
        vpe.setTextAlign(0);
    }

    // Remarks: label and room from the rows the form lays out.
    frame.MeasureRowHeight();
    const qint32 rows = Zgn34Heights::SubjectRows(m_kla);
    const int yB = 1100 + fasDist * (rows + 1);
    frame.SetLabelFont();
    if (pastFoot)
        frame.AddSubjectsOverflow();
    // Behind subject rows cut off at the foot, the remarks have no place either.
    const bool remarks = !pastFoot || yB + print::TextLayout::RowPitch(vpe.Font()) <= Zgn34Heights::HjA4FootY;
    const int b4 = remarks ? frame.WriteLabel(250, yB, 650, -1, QStringLiteral("Bemerkungen:")) : 0;
    const int b19 = remarks ? HjCard::WriteRemarks(frame, halves, 650, top(b4, T), R + 100,
                                                   texte ? texte->Bem() : QString(),
                                                   Zgn34Heights::HjA4BemerkHeight(m_kla, rows))
                            : -1;
    if (remarks && data && data->IsGesprErw()) {
        frame.SetLabelFont();
        halves.WriteTextInHalf(650, b19 < 0 ? yB : b19 + 25, R,
                               HjCard::Conversation(L, m_kla.KlaLehrerGeschl()));
    }

    halves.DrawLineInHalf(250, 2400, 600);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 2405, -100, QStringLiteral("Datum"));
    frame.SetTextFont();
    const QString datum = m_kla.Datum();
    halves.WriteTextInHalf(250, 2400 - (4 * T + 2), 550, HjCard::OrBlank(datum));
    halves.DrawLineInHalf(G, 2400, R);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(G, 2405, R, HjCard::TeacherCaption(m_kla));
    const int b5 = frame.WriteParentsLabel(250, 2600, -1000, -1, 790);
    halves.DrawLineInHalf(790, b5, R);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 2750, R, HjCard::LegendPortrait());
}

void ZgnCardHJ_A4::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, HjCard::MakeRun(m_kla, m_options, m_formName, false));
    // The writers stay in the plain position: one card a page whatever the copy mode.
    HjHalves halves(vpe, 0);
    frame.SetOutput(&halves);
    frame.PrintZgn(start, end, preview, vorab, [&](ZgnPrintFrame& f, qint32 position) {
        Draw(f, halves, *HjCard::PupilOf(m_kla, position));
    });
}
