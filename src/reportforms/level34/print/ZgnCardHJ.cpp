#include "reportforms/level34/print/ZgnCardHJ.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/HjHalves.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

ZgnCardHJ::ZgnCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName))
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
    ZgnPrintFrame frame(vpe, HjCard::MakeRun(m_kla, m_options, m_formName, true));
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
    PrintEngine& vpe = frame.VPE();
    const auto& run = frame.RunValues();
    const auto data = schue.ZgnHj311Data();
    const auto texte = schue.ZgnHj311Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int T = frame.CurrentPupil().ZgnTexteFontSize;
    const QString font = run.ZgnTexteFont;
    const auto top = [&](int b, int s) { return ZgnPrintFrame::LabelAlignedY(b, L, s); };

    frame.WriteHeader(Header(), run.ZgnTitle1, run.ZgnTitle2);

    // Class row and name.
    frame.SetLabelFont();
    // The label reaches to the class designation, as on the blank card: in 11 mm "Klasse" breaks
    // from label size 11 on and its last letter falls onto the name row.
    const int b6 = frame.WriteLabel(250, 530, -300, -1, QStringLiteral("Klasse"));
    const int yK = top(b6, m_kla.KlaBezFontSize());
    frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
    const int b7 = frame.WriteRow(550, yK, -250, HjCard::OrBlank(m_kla.KlaBez()), QStringLiteral("Klasse"));
    if (m_kla.ULKlaDaten())
        halves.DrawLineInHalf(550, b7, -250);
    frame.WriteLabel(870, 530, -200, -1, QStringLiteral("Schuljahr"), 150);
    frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
    const int b10 = frame.WriteRow(
        1030, yK, -300, HjCard::OrBlank(mod_Main::GetSchuljahrText(m_kla.SJahr(), mod_Main::gSJahrFormat)),
        QStringLiteral("Schuljahr"));
    if (m_kla.ULKlaDaten())
        halves.DrawLineInHalf(1030, b10, -250);
    const int b12 = frame.WriteLabel(250, 600, -300, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(font, m_kla.NameFontSize(), m_kla.NameFontBold());
    const int b13 =
        frame.WriteRow(550, top(b12, m_kla.NameFontSize()), 1420,
                       schue.Vorname() + QLatin1Char(' ') + schue.Name(), QStringLiteral("Vor- und Zuname"));
    if (m_kla.ULSchueDaten())
        halves.DrawLineInHalf(550, b13, 1420);
    frame.SetLabelFont();
    halves.WriteTextInHalf(250, 700, 1420, m_kla.GetKlaFaHeader());

    // Subjects, two a row; an empty position keeps its place. A row that would run past the room
    // above the date is left out and the card listed.
    const int fasDist = m_kla.FasDist();
    const auto fas = m_kla.KlaFas();
    bool pastFoot = false;
    for (qint32 k = 1; k <= 20 && fas; ++k) {
        const auto fa = fas->Item(k);
        const QString bez = fa ? fa->BezForMLine() : QString();
        if (bez.isEmpty())
            continue;
        const int x = k % 2 == 1 ? 250 : 870;
        const int yk = ((k - 1) / 2) * fasDist + 770;
        frame.SetLabelFont();
        if (yk + print::TextLayout::RowPitch(vpe.Font()) > Zgn34Heights::HjFootY) {
            pastFoot = true;
            continue;
        }
        const QString label = HjCard::SubjectLabel(bez, k, schue.Konf(), false);
        int g = x + 300;
        if (fa->IsLong()) {
            const int b = halves.WriteTextInHalf(x, yk, -910, label);
            frame.SetFont(kArial, 6, false);
            halves.WriteTextInHalf(x, b + 10, -910, fa->BezZusatzForSLine());
            g = 1170;
        } else {
            frame.WriteRow(x, yk, -290, label, bez);
        }
        frame.SetFont(font, m_kla.FasNosFontSize(), m_kla.FasNosFontBold());
        vpe.setTextAlign(HjCard::GradeAlign(m_kla.FasNosAlign()));
        const int gb = halves.WriteTextInHalf(g, m_kla.GetZgnNotenYPosByLabel(yk), -250,
                                              HjCard::GradeText(m_kla, data ? data->Note(k) : 0));
        if (m_kla.ULNoDaten())
            halves.DrawLineInHalf(g, gb, -250);
        vpe.setTextAlign(0);
    }

    // Remarks: the label and the room follow the subject rows as the form lays them out.
    frame.MeasureRowHeight();
    const qint32 rows = Zgn34Heights::SubjectRows(m_kla);
    const int yB = int(Vb::RoundHalfEven((rows + 0.5) * fasDist + 770));
    frame.SetLabelFont();
    if (pastFoot)
        frame.AddSubjectsOverflow();
    // Behind subject rows cut off at the foot, the remarks have no place either.
    const bool remarks = !pastFoot || yB + print::TextLayout::RowPitch(vpe.Font()) <= Zgn34Heights::HjFootY;
    const int b18 = remarks ? frame.WriteLabel(250, yB, 550, -1, QStringLiteral("Bemerkungen:")) : 0;
    const int b19 = remarks ? HjCard::WriteRemarks(frame, halves, 550, top(b18, T), 1520,
                                                   texte ? texte->Bem() : QString(),
                                                   Zgn34Heights::HjBemerkHeight(m_kla, rows))
                            : -1;
    if (remarks && data && data->IsGesprErw()) {
        frame.SetLabelFont();
        halves.WriteTextInHalf(550, b19 < 0 ? yB : b19 + 25, 1420,
                               HjCard::Conversation(L, m_kla.KlaLehrerGeschl()));
    }

    // Date, signature, parents, legend.
    halves.DrawLineInHalf(250, 1815, 600);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 1820, -100, QStringLiteral("Datum"));
    frame.SetTextFont();
    const QString datum = m_kla.Datum();
    halves.WriteTextInHalf(250, 1815 - (4 * T + 2), 550, HjCard::OrBlank(datum));
    halves.DrawLineInHalf(870, 1815, 1420);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(870, 1820, 1420, HjCard::TeacherCaption(m_kla));
    halves.DrawLineInHalf(790, 1935, 1420);
    frame.WriteParentsLabel(250, 1910, -1000, -1, 790);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 1970, -150, QStringLiteral("Notenstufen:"));
    halves.WriteTextInHalf(400, 1970, 1420, HjCard::LegendLandscape());
}
