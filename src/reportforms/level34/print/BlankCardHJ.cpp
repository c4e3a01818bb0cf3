#include "reportforms/level34/print/BlankCardHJ.h"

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
#include "reportforms/level34/print/ZgnCardHJ.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

BlankCardHJ::BlankCardHJ(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName))
{
}

void BlankCardHJ::PrintZgnEmpty(PrintEngine& vpe, bool preview, qint32 prnMode,
                                const ZgnBlankOptions& options) const
{
    ZgnPrintFrame::Run run = HjCard::MakeRun(m_kla, m_options, m_formName, true);
    if (!options.ForAllSchues)
        run.PupilAt = nullptr; // unnamed copies belong to no pupil
    ZgnPrintFrame frame(vpe, std::move(run));
    HjHalves halves(vpe, prnMode);
    frame.SetOutput(&halves);
    frame.SetPlacement([&halves](ZgnPrintFrame&, qint32 position, bool last) {
        return halves.Step(last) ? position : position + 1;
    });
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

void BlankCardHJ::Draw(ZgnPrintFrame& frame, HjHalves& halves, const clsSchue* schue,
                       const ZgnBlankOptions& options) const
{
    PrintEngine& vpe = frame.VPE();
    const auto& run = frame.RunValues();
    const int L = m_kla.ZgnLablesFontSize();
    const QString font = run.ZgnTexteFont;
    const auto top = [&](int b, int s) { return ZgnPrintFrame::LabelAlignedY(b, L, s); };

    frame.WriteHeader(ZgnCardHJ::Header(), run.ZgnTitle1, run.ZgnTitle2);

    // Class row: the lines stand whether the values are printed or not.
    frame.SetLabelFont();
    const int b6 = halves.WriteTextInHalf(250, 530, -300, QStringLiteral("Klasse"));
    const int yK = top(b6, m_kla.KlaBezFontSize());
    int b = b6;
    if (options.DoPrnKlaDaten) {
        frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
        b = halves.WriteTextInHalf(550, yK, -150, HjCard::OrBlank(m_kla.KlaBez()));
    }
    halves.DrawLineInHalf(550, b, -150);
    int xS = 870;
    if (m_kla.NoBezArt() <= 2) {
        frame.SetLabelFont();
        vpe.setTextAlign(1);
        halves.WriteTextInHalf(1100, 530, 1420, QStringLiteral("1. Schulhalbjahr"));
        vpe.setTextAlign(0);
        xS = 800;
    }
    frame.SetLabelFont();
    b = halves.WriteTextInHalf(xS, 530, -200, QStringLiteral("Schuljahr"));
    if (options.DoPrnKlaDaten) {
        frame.SetFont(font, m_kla.KlaBezFontSize(), m_kla.KlaBezFontBold());
        b = halves.WriteTextInHalf(
            xS + 160, yK, -300,
            HjCard::OrBlank(mod_Main::GetSchuljahrText(m_kla.SJahr(), mod_Main::gSJahrFormat)));
    }
    halves.DrawLineInHalf(xS + 160, b, -250);
    frame.SetLabelFont();
    b = halves.WriteTextInHalf(250, 600, -300, QStringLiteral("Vor- und Zuname"));
    if (options.ForAllSchues && schue) {
        frame.SetFont(font, m_kla.NameFontSize(), m_kla.NameFontBold());
        b = halves.WriteTextInHalf(550, top(b, m_kla.NameFontSize()), 1420,
                                   schue->Vorname() + QLatin1Char(' ') + schue->Name());
    }
    halves.DrawLineInHalf(550, b, 1420);
    frame.SetLabelFont();
    halves.WriteTextInHalf(250, 700, 1420, m_kla.GetKlaFaHeader());

    // Subjects with empty grade fields.
    const int fasDist = m_kla.FasDist();
    const QString konf = options.ForAllSchues && schue ? schue->Konf() : QString();
    const auto fas = m_kla.KlaFas();
    for (qint32 k = 1; k <= 20 && fas; ++k) {
        const auto fa = fas->Item(k);
        const QString bez = fa ? fa->BezForMLine() : QString();
        if (bez.isEmpty())
            continue;
        const int x = k % 2 == 1 ? 250 : 870;
        const int yk = ((k - 1) / 2) * fasDist + 770;
        frame.SetLabelFont();
        const QString label = HjCard::SubjectLabel(bez, k, konf, true);
        int g = x + 300;
        if (fa->IsLong()) {
            const int lb = halves.WriteTextInHalf(x, yk, -910, label);
            frame.SetFont(kArial, 6, false);
            halves.WriteTextInHalf(x, lb + 10, -910, fa->BezZusatzForSLine());
            frame.SetLabelFont();
            g = 1170;
        } else {
            halves.WriteTextInHalf(x, yk, -290, label);
        }
        const int gb = halves.WriteTextInHalf(g, yk, -250, QStringLiteral(" "));
        halves.DrawLineInHalf(g, gb, -250);
    }

    // Remarks label, guide lines down to the conversation sentence and its check box.
    const qint32 rows = Zgn34Heights::SubjectRows(m_kla);
    const int yB = int(Vb::RoundHalfEven((rows + 0.5) * fasDist + 770));
    frame.SetLabelFont();
    const int bM = halves.WriteTextInHalf(250, yB, 550, QStringLiteral("Bemerkungen:"));
    const int yQ = 1820 - 2 * fasDist;
    frame.GuideLines(550, bM, int(Vb::RoundHalfEven(yQ - 0.3 * fasDist)), 1420, 10 * options.TextLinesDist);
    frame.SetLabelFont();
    halves.WriteTextInHalf(620, yQ, 1420, HjCard::Conversation(L, m_kla.KlaLehrerGeschl()));
    halves.DrawSquareInHalf(552, yQ, 30);

    // Date, signature, parents, legend.
    halves.DrawLineInHalf(250, 1820, 600);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 1825, -100, QStringLiteral("Datum"));
    if (options.DoPrnDate) {
        const int K = m_kla.KlaBezFontSize();
        frame.SetFont(font, K, false);
        halves.WriteTextInHalf(250, 1820 - (4 * K + 2), 550, m_kla.Datum());
    }
    halves.DrawLineInHalf(870, 1820, 1420);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(870, 1825, 1420, HjCard::TeacherCaption(m_kla));
    halves.DrawLineInHalf(790, 1935, 1420);
    frame.WriteParentsLabel(250, 1910, -1000, -1, 790);
    frame.SetFont(kArial, 6, false);
    halves.WriteTextInHalf(250, 1970, -150, QStringLiteral("Notenstufen:"));
    halves.WriteTextInHalf(400, 1970, 1420, HjCard::LegendLandscape());
}
