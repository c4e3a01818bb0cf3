#include "reportforms/level34/print/ZgnCard3_A4.h"

#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/base/KalmoError.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"

ZgnCard3_A4::ZgnCard3_A4(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName))
{
}

clsSchue& ZgnCard3_A4::PupilAt(qint32 position) const
{
    // A position outside the class ends the run with one report, under the form's name.
    const auto schues = m_kla.Schues();
    if (!schues || position < 1 || position > schues->Count())
        throw KalmoError(KalmoError::SubscriptOutOfRange, QStringLiteral("Index außerhalb des Bereichs"),
                         m_formName);
    const std::shared_ptr<clsSchue> schue = schues->Item(position);
    if (!schue)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Der Schüler fehlt."), m_formName);
    return *schue;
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
    run.PupilAt = [this](qint32 position) {
        clsSchue& schue = PupilAt(position);
        return ZgnPrintFrame::Pupil{schue.Vorname(), schue.Name(), schue.Zgn36Data()->ZgnTexteFontSize()};
    };
    return run;
}

void ZgnCard3_A4::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab)
{
    m_last = 0;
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
    SubjectRows(frame, schue, g);
    TextAreas(frame, schue, g);

    Card34PortraitBlocks::Foot foot;
    foot.Date = m_kla.Datum();
    foot.DateSize = frame.CurrentPupil().ZgnTexteFontSize;
    foot.DateUnderline = m_kla.ULDate();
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

void ZgnCard3_A4::SubjectRows(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g)
{
    PrintEngine& vpe = frame.VPE();
    Card34PortraitBlocks::SubjectHeading(frame, m_kla, g);
    const auto fas = m_kla.KlaFas();
    const auto data = schue.Zgn36Data();
    const int fasDist = m_kla.FasDist();
    m_rowsBottom = 0;
    for (int j = 1; j <= 20; ++j) {
        const auto fa = fas->Item(j);
        QString label = fa ? fa->BezForMLine() : QString();
        if (label.isEmpty())
            continue;
        m_last = j;
        const int yL = g.SubjectRowY(j, fasDist);
        const int x = g.SubjectX(j);
        frame.SetLabelFont();
        if (j == 1 && ShowsKonf(g) && !schue.Konf().isEmpty())
            label += QStringLiteral("\n( ") + schue.Konf() + QStringLiteral(" )");
        int bottom = 0;
        if (fa->IsLong()) {
            const int b = vpe.WriteText(Card34Portrait::L, yL, g.LongGradeX(), -1, label);
            frame.SetFont(QStringLiteral("arial"), 6, false);
            bottom = vpe.WriteText(Card34Portrait::L, b + 10, g.LongGradeX(), -1, fa->BezZusatzForSLine());
        } else {
            bottom = vpe.WriteText(x, yL, -400, -1, label);
        }

        frame.SetFont(m_kla.ZgnTexteFont(), m_kla.FasNosFontSize(), m_kla.FasNosFontBold());
        const int align = m_kla.FasNosAlign();
        vpe.setTextAlign(align == 1 ? 2 : (align == 2 ? 1 : 0));
        QString grade = m_kla.GetNotenText(data->Note(j));
        if (grade.isEmpty())
            grade = QStringLiteral(" ");
        const int yG = m_kla.GetZgnNotenYPosByLabel(yL);
        const int gx = fa->IsLong() ? g.LongGradeX() : x + 400;
        bottom = std::max(bottom, vpe.WriteText(gx, yG, -250, -1, grade));
        m_rowsBottom = std::max(m_rowsBottom, bottom);
        if (m_kla.ULNoDaten())
            frame.Underline(gx, fa->IsLong() ? g.R : -250);
        vpe.setTextAlign(0);
    }
}

void ZgnCard3_A4::TextAreas(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g)
{
    const auto data = schue.Zgn36Data();
    const auto texte = schue.Zgn36Texte();
    // The remarks height as the portrait form shows it: a stored height no divider can make prints at
    // the height the form shows.
    const float H = Zgn34Heights::ClampTextBeurtHeightA4(data->TextBeurtHeightA4());
    const int yR = Card34Portrait::RemarksTop(H);
    const int yH =
        Card34Portrait::AssessmentHeadingClearY(g.AssessmentHeadingY(m_last, m_kla.FasDist()), m_rowsBottom);

    const int rule = Card34PortraitBlocks::AssessmentHeading(frame, g, yH);
    const int yA = 40 + rule;
    frame.WriteZgnText(Card34Portrait::L, yA, g.R + 100, -1, texte->Beurt(),
                       Card34Portrait::AssessmentRoom(yR, yA), QStringLiteral("Allgemeine Beurteilung"));

    const int B =
        frame.WriteLabel(Card34Portrait::L, yR, Card34Portrait::D, -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    frame.WriteZgnText(Card34Portrait::D, ZgnPrintFrame::LabelAlignedY(B, m_kla.ZgnLablesFontSize(), S),
                       g.R + 100, -1, texte->Bem(), Card34Portrait::RemarksRoom(H),
                       QStringLiteral("Bemerkungen"));
}
