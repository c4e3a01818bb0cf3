#include "reportforms/level34/print/Card34Landscape.h"

#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnBlankOptions.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/ClassPupil.h"
#include "reportforms/level34/print/SubjectFoot.h"

namespace {

const QString kArial = QStringLiteral("arial");

} // namespace

Card34Landscape::Card34Landscape(clsKla& kla, const clsSettingsOpt* options, QString formName)
    : m_kla(kla), m_options(options), m_formName(std::move(formName)), m_g(kla.RandAussen(), kla.FasDist())
{
}

ZgnPrintFrame::Run Card34Landscape::MakeRun() const
{
    ZgnPrintFrame::Run run = ZgnPrintFrame::ReadRun(m_formName, m_kla, true, m_options);
    run.DraftX = m_g.L0;
    run.DraftY = 80;
    run.DraftX2 = m_g.H0;
    run.DraftY2 = 500;
    run.DraftFontSize = 12;
    run.DraftAlign = 0;
    run.PupilAt = [this](qint32 position) {
        clsSchue& schue = PupilAt(position);
        return ZgnPrintFrame::Pupil{schue.Vorname(), schue.Name(), schue.Zgn36Data()->ZgnTexteFontSize()};
    };
    return run;
}

QString Card34Landscape::BeurtHeading()
{
    return QStringLiteral("Allgemeine Beurteilung\n(Arbeitshaltung, Selbstständigkeit, Zusammenarbeit in der "
                          "Klassen- und Schulgemeinschaft)");
}

QString Card34Landscape::LeavingSentence()
{
    return QStringLiteral("hat das Ziel der Grundschule erreicht.");
}

QString Card34Landscape::LegendText(bool leaving, bool combined)
{
    if (leaving)
        return combined ? QStringLiteral("  sehr gut (1),  gut (2),\nbefriedigend (3),  ausreichend (4),  "
                                         "mangelhaft (5),  ungenügend (6)")
                        : QStringLiteral("  sehr gut (1),  gut (2),  befriedigend (3),\nausreichend (4),  "
                                         "mangelhaft (5),  ungenügend (6)");
    return combined ? QStringLiteral("  sehr gut (1) = sgt,  gut (2) = gut,\nbefriedigend (3) = bfr,  "
                                     "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung")
                    : QStringLiteral("  sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
                                     "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung");
}

int Card34Landscape::BeurtDelta(float textBeurtHeight)
{
    // A height that no divider can make prints as the form shows it, so the remarks keep a box.
    const float mm = Zgn34Heights::ClampTextBeurtHeight(textBeurtHeight);
    const float delta = mm * 10.0f - 1110.0f;
    return int(Vb::RoundHalfEven(delta));
}

clsSchue& Card34Landscape::PupilAt(qint32 position) const
{
    // A position outside the class ends the run with one report, under the form's name.
    return *ClassPupil(m_kla, position, m_formName);
}

void Card34Landscape::DataFont(ZgnPrintFrame& frame, int size, bool bold) const
{
    frame.SetFont(m_kla.ZgnTexteFont(), size, bold);
}

QString Card34Landscape::OrBlank(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

void Card34Landscape::Header(ZgnPrintFrame& frame, const QString& title1, const QString& title2,
                             bool blank) const
{
    const ZgnPrintFrame::HeaderValues values =
        ZgnPrintFrame::HeaderValues::Level34(m_g.H0, m_g.E1, blank ? m_g.E1 : -200, -1);
    frame.WriteHeader(values, title1, title2);
}

void Card34Landscape::ClassRow(ZgnPrintFrame& frame, bool writeValues, bool underline) const
{
    const int size = m_kla.KlaBezFontSize();
    // The label reaches to the data column: in 11 mm "Klasse" breaks from label size 11 on, and its
    // last letter falls onto the name row with the class designation after it.
    const int lb = frame.WriteLabel(m_g.L0, Card34LandscapeGeometry::ClassRowY, m_g.L0 - m_g.H0, -1,
                                    QStringLiteral("Klasse"));
    // The school year stands at the class designation's height.
    const int yK = ZgnPrintFrame::LabelAlignedY(lb, m_kla.ZgnLablesFontSize(), size);
    // The class designation may take the room up to "Schuljahr"; its line grows with it.
    int grown = 0;
    if (writeValues) {
        DataFont(frame, size, m_kla.KlaBezFontBold());
        grown =
            frame.WriteValue(m_g.H0, yK, 150, m_g.C2 - m_g.H0 - 10, m_kla.KlaBez(), QStringLiteral("Klasse"));
    }
    if (underline)
        frame.Underline(m_g.H0, -(150 + grown));
    // The school year follows its label 16 mm after the label's start.
    frame.WriteLabel(m_g.C2, Card34LandscapeGeometry::ClassRowY, -200, -1, QStringLiteral("Schuljahr"), 150);
    if (writeValues) {
        DataFont(frame, size, m_kla.KlaBezFontBold());
        frame.WriteRow(m_g.C2 + 160, yK, -300,
                       mod_Main::GetSchuljahrText(m_kla.SJahr(), mod_Main::gSJahrFormat),
                       QStringLiteral("Schuljahr"));
    }
    if (underline)
        frame.Underline(m_g.C2 + 160, -250);
}

void Card34Landscape::PupilRow(ZgnPrintFrame& frame, int y, const QString& label,
                               const std::optional<QString>& value, bool underline) const
{
    const int lb = frame.WriteLabel(m_g.L0, y, -300, -1, label);
    if (value) {
        const int size = m_kla.NameFontSize();
        DataFont(frame, size, m_kla.NameFontBold());
        frame.WriteRow(m_g.H0, ZgnPrintFrame::LabelAlignedY(lb, m_kla.ZgnLablesFontSize(), size), m_g.E1,
                       *value, ZgnPrintFrame::RowFieldName(label));
    }
    if (underline)
        frame.Underline(m_g.H0, m_g.E1);
}

void Card34Landscape::SubjectHeading(ZgnPrintFrame& frame, int y) const
{
    frame.WriteLabel(m_g.L0, y, m_g.E1, -1, m_kla.GetKlaFaHeader());
}

void Card34Landscape::SubjectRows(ZgnPrintFrame& frame, const Rows& rows) const
{
    PrintEngine& vpe = frame.VPE();
    const auto fas = m_kla.KlaFas();
    // A row that would run into the legend at the card's foot is left out and the card listed.
    SubjectFoot foot(frame, Card34LandscapeGeometry::LegendY);
    for (qint32 i = 1; i <= 20; ++i) {
        const std::shared_ptr<clsKlaFa> fa = fas->Item(i);
        QString t = fa ? fa->BezForMLine() : QString();
        // A position without subject leaves its place empty; the rows never close up.
        if (t.isEmpty())
            continue;
        if (i == 1 && rows.KonfLine) {
            const QString konf = rows.Pupil ? rows.Pupil->Konf() : QString();
            if (!konf.isEmpty())
                t += QStringLiteral("\n( ") + konf + QStringLiteral(" )");
            else if (!rows.Filled)
                t += QStringLiteral("\n( ______ )");
        }
        const int x = m_g.ColumnX(i);
        const int y = m_g.RowTop(i, rows.Base);
        const bool isLong = fa->IsLong();
        const int g = m_g.GradeX(i, isLong);
        frame.SetLabelFont();
        if (!foot.Fits(y))
            continue;
        if (isLong) {
            // The blank form gives the long label and its addition the box up to the second column.
            const int x2 = rows.Filled ? -Card34LandscapeGeometry::LongLabelWidth : m_g.C2 + 290;
            const int lb = vpe.WriteText(x, y, x2, -1, t);
            frame.SetFont(kArial, 6, false);
            vpe.WriteText(rows.Filled ? x : m_g.L0, lb + 10, x2, -1, fa->BezZusatzForSLine());
        } else {
            // A label's second row (religion's denomination, a long name broken between words)
            // stays above the next row.
            frame.WriteRow(x, y, -Card34LandscapeGeometry::LabelWidth, t, fa->BezForMLine(), 0,
                           m_g.RowTop(3, 0) - m_g.RowTop(1, 0));
        }
        if (!rows.Filled) {
            // No grade: a blank in the font still set gives the write-in line its place.
            vpe.WriteText(g, y, -Card34LandscapeGeometry::GradeWidth, -1, QStringLiteral(" "));
            frame.Underline(g, -Card34LandscapeGeometry::GradeWidth);
            continue;
        }
        DataFont(frame, m_kla.FasNosFontSize(), m_kla.FasNosFontBold());
        const qint32 align = m_kla.FasNosAlign();
        vpe.setTextAlign(align == 1 ? 2 : align == 2 ? 1 : 0);
        const qint32 note = rows.Pupil ? rows.Pupil->Zgn36Data()->Note(i) : 0;
        // A grade word too wide for its place at a large grade size shrinks to it on its one row.
        frame.WriteRow(g, m_kla.GetZgnNotenYPosByLabel(y), -Card34LandscapeGeometry::GradeWidth,
                       OrBlank(m_kla.GetNotenText(note)), fa->BezForSLine());
        if (m_kla.ULNoDaten())
            frame.Underline(g, -Card34LandscapeGeometry::GradeWidth);
        vpe.setTextAlign(0);
    }
    if (rows.Filled)
        foot.ListCut();
}

void Card34Landscape::Legend(ZgnPrintFrame& frame, bool leaving, int labelHeight, int legendHeight) const
{
    PrintEngine& vpe = frame.VPE();
    frame.SetFont(kArial, 6, false);
    vpe.WriteText(m_g.L0, Card34LandscapeGeometry::LegendY, -150, labelHeight,
                  QStringLiteral("Notenstufen:"));
    vpe.WriteText(m_g.L0 + 150, Card34LandscapeGeometry::LegendY, -1020, legendHeight,
                  m_kla.GetKlaFaHeader() + LegendText(leaving, m_kla.IsFaCombExistInKlaFas()));
}

void Card34Landscape::RightHalf(ZgnPrintFrame& frame, clsSchue& pupil) const
{
    PrintEngine& vpe = frame.VPE();
    const auto data = pupil.Zgn36Data();
    const auto texte = pupil.Zgn36Texte();
    const int b = BeurtDelta(data->TextBeurtHeight());
    const int L = m_kla.ZgnLablesFontSize();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;

    const int lb =
        frame.WriteLabel(m_g.B0, Card34LandscapeGeometry::HeadingY, m_g.E2 + 100, -1, BeurtHeading());
    vpe.DrawLine(m_g.B0, lb + 5, m_g.E2, lb + 5);
    // The two boxes share 131.5 mm: a room of 0 or less holds no row. At large label sizes the
    // heading's three rows end below the box's top, and its rule would cross the first row of the
    // text: the box then starts just below the rule, keeping its bottom.
    const int rule = lb + 5;
    const int top =
        rule < Card34LandscapeGeometry::BeurtTop ? Card34LandscapeGeometry::BeurtTop : rule + BeurtBelowRule;
    const int shift = top - Card34LandscapeGeometry::BeurtTop;
    frame.SetTextFont();
    frame.WriteZgnText(m_g.B0, top, -1270, -(b + 1210 - shift), texte->Beurt(), b + 1110 - shift,
                       QStringLiteral("Allgemeine Beurteilung"));
    int B = frame.WriteLabel(m_g.B0, b + 1350, RemarksLabelWidth(), -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    frame.WriteZgnText(m_g.T0, ZgnPrintFrame::LabelAlignedY(B, L, S), -970, b - 305, texte->Bem(), 205 - b,
                       QStringLiteral("Bemerkungen"));

    B = frame.WriteLabel(m_g.B0, Card34LandscapeGeometry::DateY, -210, -1, QStringLiteral("Datum"));
    frame.SetTextFont();
    frame.WriteRow(m_g.T0, ZgnPrintFrame::LabelAlignedY(B, L, S), -350, OrBlank(m_kla.Datum()),
                   QStringLiteral("Datum"));
    if (m_kla.ULDate())
        frame.Underline(m_g.T0, -300);
}

void Card34Landscape::BlankRightHalf(ZgnPrintFrame& frame, const ZgnBlankOptions& options) const
{
    PrintEngine& vpe = frame.VPE();
    const int s = 10 * options.TextLinesDist;
    const int lb =
        frame.WriteLabel(m_g.B0, Card34LandscapeGeometry::HeadingY, m_g.E2 + 100, -1, BeurtHeading());
    vpe.DrawLine(m_g.B0, lb + 5, m_g.E2, lb + 5);
    const int c = vpe.LastBottom();
    frame.GuideLines(m_g.B0, c + s, Card34LandscapeGeometry::BeurtGuideLimit, m_g.E2, s);
    int B = frame.WriteLabel(m_g.B0, 1350, RemarksLabelWidth(), -1, QStringLiteral("Bemerkungen:"));
    // The first remarks line lies at the label's bottom, so the label stands on it.
    frame.GuideLines(m_g.T0, B, Card34LandscapeGeometry::BemGuideLimit, m_g.E2, s);

    B = frame.WriteLabel(m_g.B0, Card34LandscapeGeometry::DateY, -210, -1, QStringLiteral("Datum"));
    if (options.DoPrnDate) {
        const int size = m_kla.KlaBezFontSize();
        DataFont(frame, size, false);
        frame.WriteRow(m_g.T0, ZgnPrintFrame::LabelAlignedY(B, m_kla.ZgnLablesFontSize(), size), -350,
                       OrBlank(m_kla.Datum()), QStringLiteral("Datum"));
    }
    frame.Underline(m_g.T0, -300);
}

void Card34Landscape::Signatures(ZgnPrintFrame& frame) const
{
    PrintEngine& vpe = frame.VPE();
    vpe.DrawLine(m_g.B0, Card34LandscapeGeometry::SignatureY, m_g.HeadLineX2(),
                 Card34LandscapeGeometry::SignatureY);
    frame.SetFont(kArial, 6, false);
    vpe.WriteText(m_g.B0, Card34LandscapeGeometry::SignatureCaptionY, -m_g.HeadCaptionWidth(), -1,
                  QStringLiteral("Schulleiter") +
                      ZgnPrintFrame::GenderSuffix(mod_Main::gSchulleiterGeschlecht) + QLatin1Char('\n') +
                      mod_Main::gSchulleiter.trimmed());
    vpe.WriteText(m_g.SealX(), Card34LandscapeGeometry::SealY, m_g.SealX2(), -1,
                  QStringLiteral("(Dienstsiegel der Schule)"));
    vpe.DrawLine(m_g.ClassLineX(), Card34LandscapeGeometry::SignatureY, m_g.E2,
                 Card34LandscapeGeometry::SignatureY);
    vpe.WriteText(m_g.ClassLineX(), Card34LandscapeGeometry::SignatureCaptionY, m_g.E2, -1,
                  QStringLiteral("Klassenlehrer") + ZgnPrintFrame::GenderSuffix(m_kla.KlaLehrerGeschl()) +
                      QLatin1Char('\n') + m_kla.KlaLehrer().trimmed());
    const int B =
        frame.WriteParentsLabel(m_g.B0, Card34LandscapeGeometry::ParentsY, -1000, -35, m_g.ParentsLineX());
    vpe.DrawLine(m_g.ParentsLineX(), B, m_g.E2, B);
}
