#include "reportforms/level34/print/BlankCardHJ_A4.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/HjCard.h"
#include "reportforms/level34/print/HjHalves.h"
#include "reportforms/level34/print/ZgnCardHJ_A4.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

BlankCardHJ_A4::BlankCardHJ_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName))
{
}

void BlankCardHJ_A4::Draw(ZgnPrintFrame& frame, HjHalves& halves, const clsSchue* schue,
                          const ZgnBlankOptions& options) const
{
    const auto& run = frame.RunValues();
    const int L = m_kla.ZgnLablesFontSize();
    const QString font = run.ZgnTexteFont;
    const int R = 2100 - 10 * run.RandAussen;
    const int F = R - 250;
    const int G = R - 650;
    const auto top = [&](int b, int s) { return ZgnPrintFrame::LabelAlignedY(b, L, s); };

    frame.WriteHeader(ZgnCardHJ_A4::Header(R, true), run.ZgnTitle1, run.ZgnTitle2);

    frame.SetLabelFont();
    const int b2 = halves.WriteTextInHalf(250, 700, -300, QStringLiteral("Klasse"));
    const int y1 = top(b2, m_kla.KlaBezFontSize());
    int b = b2;
    if (options.DoPrnKlaDaten) {
        frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
        b = halves.WriteTextInHalf(650, y1, -150, HjCard::OrBlank(m_kla.KlaBez()));
    }
    halves.DrawLineInHalf(650, b, -150);
    frame.SetLabelFont();
    b = halves.WriteTextInHalf(G, 700, -200, QStringLiteral("Schuljahr"));
    if (options.DoPrnKlaDaten) {
        frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
        b = halves.WriteTextInHalf(
            G + 160, y1, -300,
            HjCard::OrBlank(mod_Main::GetSchuljahrText(m_kla.SJahr(), mod_Main::gSJahrFormat)));
    }
    halves.DrawLineInHalf(G + 160, b, -250);
    frame.SetLabelFont();
    b = halves.WriteTextInHalf(250, 850, -300, QStringLiteral("Vor- und Zuname"));
    if (options.ForAllSchues && schue) {
        frame.SetFont(font, m_kla.NameFontSize(), m_kla.NameFontBold());
        b = halves.WriteTextInHalf(650, top(b, m_kla.NameFontSize()), R,
                                   schue->Vorname() + QLatin1Char(' ') + schue->Name());
    }
    halves.DrawLineInHalf(650, b, R);
    frame.SetLabelFont();
    halves.WriteTextInHalf(250, 1000, R, m_kla.GetKlaFaHeader());

    const int fasDist = m_kla.FasDist();
    const QString konf = options.ForAllSchues && schue ? schue->Konf() : QString();
    const auto fas = m_kla.KlaFas();
    for (qint32 i = 1; i <= 20 && fas; ++i) {
        const auto fa = fas->Item(i);
        const QString bez = fa ? fa->BezForMLine() : QString();
        if (bez.isEmpty())
            continue;
        const int x = i % 2 == 1 ? 250 : G;
        const int y = 1100 + fasDist * ((i - 1) / 2);
        frame.SetLabelFont();
        const QString label = HjCard::SubjectLabel(bez, i, konf, true);
        if (fa->IsLong()) {
            const int lb = halves.WriteTextInHalf(250, y, F, label);
            frame.SetFont(kArial, 6, false);
            halves.WriteTextInHalf(250, lb + 10, F, fa->BezZusatzForSLine());
            frame.SetLabelFont();
            const int gb = halves.WriteTextInHalf(F, y, -250, QStringLiteral(" "));
            halves.DrawLineInHalf(F, gb, R);
        } else {
            halves.WriteTextInHalf(x, y, -400, label);
            const int gb = halves.WriteTextInHalf(x + 400, y, -250, QStringLiteral(" "));
            halves.DrawLineInHalf(x + 400, gb, -250);
        }
    }

    const qint32 rows = Zgn34Heights::SubjectRows(m_kla);
    const int yB = 1100 + fasDist * (rows + 1);
    frame.SetLabelFont();
    const int bM = halves.WriteTextInHalf(250, yB, 650, QStringLiteral("Bemerkungen:"));
    const int yS = 2300 - 2 * fasDist;
    frame.GuideLines(650, bM, int(Vb::RoundHalfEven(yS - 0.3 * fasDist)), R, 10 * options.TextLinesDist);
    frame.SetLabelFont();
    halves.WriteTextInHalf(720, yS, R, HjCard::Conversation(L, m_kla.KlaLehrerGeschl()));
    halves.DrawSquareInHalf(652, yS, 30);

    halves.DrawLineInHalf(250, 2400, 600);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 2405, -100, QStringLiteral("Datum"));
    if (options.DoPrnDate) {
        const int K = m_kla.KlaBezFontSize();
        frame.SetFont(font, K, false);
        halves.WriteTextInHalf(250, 2400 - (4 * K + 2), 550, m_kla.Datum());
    }
    halves.DrawLineInHalf(G, 2400, R);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(G, 2405, R, HjCard::TeacherCaption(m_kla));
    const int b5 = frame.WriteParentsLabel(250, 2600, -1000, -1, 790);
    halves.DrawLineInHalf(790, b5, R);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 2750, R, HjCard::LegendPortrait());
}

void BlankCardHJ_A4::PrintZgnEmpty(PrintEngine& vpe, bool preview, const ZgnBlankOptions& options) const
{
    ZgnPrintFrame::Run run = HjCard::MakeRun(m_kla, m_options, m_formName, false);
    if (!options.ForAllSchues)
        run.PupilAt = nullptr; // unnamed copies belong to no pupil
    ZgnPrintFrame frame(vpe, std::move(run));
    HjHalves halves(vpe, 0);
    frame.SetOutput(&halves);
    // The number of forms is fixed before the first one; pupils by position, in the class's order.
    const auto schues = m_kla.Schues();
    const qint32 count = options.ForAllSchues ? (schues ? schues->Count() : 0) : options.CountZgns;
    frame.PrintZgnEmpty(count, preview, [&](ZgnPrintFrame& f, qint32 position) {
        std::shared_ptr<clsSchue> schue;
        if (options.ForAllSchues)
            schue = HjCard::PupilOf(m_kla, position);
        Draw(f, halves, schue.get(), options);
    });
}
