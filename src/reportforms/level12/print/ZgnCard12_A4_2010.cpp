#include "reportforms/level12/print/ZgnCard12_A4_2010.h"

#include "app/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/Zgn12Sheet.h"

namespace {

int roundEven(double v)
{
    return int(Vb::RoundHalfEven(v));
}

// The one column of the portrait sheet (0.1 mm): labels, the text column inside the frames, values.
constexpr int kLeft = 250;
constexpr int kInner = 280;
constexpr int kValue = 650;

} // namespace

QString ZgnCard12_A4_2010::Legend()
{
    return QStringLiteral("Notenstufen für Deutsch und Mathematik:   sehr gut (1) = sgt,  gut (2) = gut,  "
                          "befriedigend (3) = bfr,  ausreichend (4) = ausr,  mangelhaft (5) = mgh,  "
                          "ungenügend (6) = ung");
}

ZgnPrintFrame::Run ZgnCard12_A4_2010::MakeRun() const
{
    ZgnPrintFrame::Run run = ZgnCard12_2010::MakeRun();
    run.Landscape = false;
    run.DraftX = kLeft;
    run.DraftX2 = kInner;
    return run;
}

void ZgnCard12_A4_2010::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, MakeRun());
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

void ZgnCard12_A4_2010::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    PrintEngine& vpe = frame.VPE();
    clsSchue& schue = *m_kla.Schues()->Item(position);
    const auto data = schue.Zgn12Data();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int R = 2100 - 10 * m_kla.RandAussen();
    // Heights beyond what the dividers can store print as the sheet shows them; before 2010/11 the
    // grade row takes its room in both half-years of level 2.
    const Zgn12Profile& profile = m_form.Profile();
    const bool gradeRow = profile.before2010 ? m_kla.KlaSt() != 1 : m_kla.KlaSt() == 2 && m_kla.HJahr() == 2;
    const int HV = profile.ClampVerh(profile.StoredVerh(*data));
    const int HL = profile.ClampLern(profile.StoredLern(*data), gradeRow);
    const int dV = 10 * (HV - profile.defaultVerh);
    const int dL = 10 * (HL - profile.defaultLern);

    frame.WriteHeader(kValue, R);
    ClassRows(frame, R);
    int lb = frame.WriteLabel(kLeft, 540, -250, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(m_kla.ZgnTexteFont(), m_kla.NameFontSize(), m_kla.NameFontBold());
    vpe.WriteText(kValue, ZgnPrintFrame::LabelAlignedY(lb, L, m_kla.NameFontSize()), -900, -1,
                  schue.Vorname() + QLatin1Char(' ') + schue.Name());
    if (m_kla.ULSchueDaten())
        frame.Underline(kValue, R);

    frame.WriteLabel(kInner, 640, -200, -1, QStringLiteral("Verhalten:"));
    frame.WriteLabel(kInner, 10 * HV + 730, -200, -1, QStringLiteral("Arbeiten:"));
    frame.WriteLabel(kInner, 1470, -200, -1, QStringLiteral("Lernen:"));
    frame.MeasureRowHeight();
    frame.WriteZgnText(kInner, 690, R + 100, -1, texte->BeurtVerhalten(), std::abs(10 * HV + 20),
                       QStringLiteral("Verhalten"));
    frame.WriteZgnText(kInner, 10 * HV + 780, R + 100, -1, texte->BeurtArbeiten(), std::abs(390 - dV + 20),
                       QStringLiteral("Arbeiten"));
    frame.WriteZgnText(kInner, 1520, R + 100, -1, texte->BeurtLernen(), std::abs(480 + dL + 20),
                       QStringLiteral("Lernen"));
    vpe.DrawBox(kLeft, 630, R, 10 * HV + 720);
    vpe.DrawBox(kLeft, 10 * HV + 720, R, 1460);
    vpe.DrawBox(kLeft, 1460, R, 2030 + dL);

    Lower(frame, schue, dL, R);
}

void ZgnCard12_A4_2010::Lower(ZgnPrintFrame& frame, clsSchue& schue, int dL, int R) const
{
    PrintEngine& vpe = frame.VPE();
    const auto data = schue.Zgn12Data();
    const int L = m_kla.ZgnLablesFontSize();
    const bool grades = m_kla.KlaSt() == 2 && m_kla.HJahr() == 2;
    const int YH = 2080 + dL + (grades ? 80 : 0);
    const int YD = grades ? 2440 : 2480;
    NotesBlock(frame, schue, YH, YD, R);

    if (grades) {
        const int S = m_kla.FasNosFontSize();
        frame.WriteLabel(kLeft, 2080 + dL, -250, -1, QStringLiteral("Deutsch"));
        const int lb = frame.WriteLabel(1150, 2080 + dL, -250, -1, QStringLiteral("Mathematik"));
        frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.FasNosFontBold());
        const int align = m_kla.FasNosAlign();
        vpe.setTextAlign(align == 1 ? 2 : (align == 2 ? 1 : 0));
        const int y = ZgnPrintFrame::LabelAlignedY(lb, L, S);
        vpe.WriteText(kValue, y, -300, -1, GradeText(data->NoDe()));
        if (m_kla.ULNoDaten())
            frame.Underline(kValue, -300);
        vpe.WriteText(1450, y, -300, -1, GradeText(data->NoMa()));
        if (m_kla.ULNoDaten())
            frame.Underline(1450, -300);
        vpe.setTextAlign(0);
        frame.SetFont(QStringLiteral("arial"), 6, false);
        vpe.WriteText(kLeft, 2780, R, -1, Legend());
    }

    DateAndSignatures(frame, YD, grades ? 2600 : 2640, grades ? 2720 : 2760, R);
}

void ZgnCard12_A4_2010::DateAndSignatures(ZgnPrintFrame& frame, int YD, int YS, int YE, int R) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    int lb = frame.WriteLabel(kLeft, YD, -210, -1, QStringLiteral("Datum"));
    frame.SetTextFont();
    const QString datum = m_kla.Datum().isEmpty() ? QStringLiteral(" ") : m_kla.Datum();
    vpe.WriteText(kValue, ZgnPrintFrame::LabelAlignedY(lb, L, frame.CurrentPupil().ZgnTexteFontSize), -350,
                  -1, datum);
    if (m_kla.ULDate())
        frame.Underline(kValue, -300);
    const int A = roundEven(kLeft + (R - kLeft) / 3.0);
    const int B = roundEven(kLeft + 2 * (R - kLeft) / 3.0);
    const int M = kLeft + (R - kLeft) / 2;
    vpe.DrawLine(kLeft, YS, A, YS);
    vpe.DrawLine(B, YS, R, YS);
    frame.SetFont(QStringLiteral("arial"), 6, false);
    vpe.WriteText(kLeft, YS + 5, -roundEven(0.4 * (R - kLeft)), -1, HeadCaption());
    vpe.WriteText(B, YS + 5, R, -1, ClassTeacherCaption());
    vpe.WriteText(M - 65, YS - 20, M + 65, -1, QStringLiteral("(Dienstsiegel der Schule)"));
    frame.WriteLabel(kLeft, YE, R, -1, QStringLiteral("Gesehen! Erziehungsberechtigte/r:"));
    vpe.DrawLine(790, vpe.LastBottom(), R, vpe.LastBottom());
}

void ZgnCard12_A4_2010::ClassRows(ZgnPrintFrame& frame, int R) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.KlaBezFontSize();
    const auto classFont = [&] { frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.KlaBezFontBold()); };
    int lb = frame.WriteLabel(kLeft, 470, -200, -1, QStringLiteral("Klasse"));
    classFont();
    vpe.WriteText(kValue, ZgnPrintFrame::LabelAlignedY(lb, L, S), -160, -1, m_kla.KlaBez());
    if (m_kla.ULKlaDaten())
        frame.Underline(kValue, -150);
    const QString sj = mod_Main::GetSchuljahrText(m_kla.SJahr(), m_school.SJahrFormat);
    if (m_kla.KlaSt() == 1) {
        lb = frame.WriteLabel(1100, 470, -300, -1, QStringLiteral("Schuljahr"));
        classFont();
        vpe.WriteText(1350, ZgnPrintFrame::LabelAlignedY(lb, L, S), R, -1, sj);
        if (m_kla.ULKlaDaten())
            frame.Underline(1350, -250);
        return;
    }
    lb = frame.WriteLabel(R - 900, 470, -200, -1, QStringLiteral("Schuljahr"));
    classFont();
    vpe.WriteText(R - 650, ZgnPrintFrame::LabelAlignedY(lb, L, S), -300, -1, sj);
    if (m_kla.ULKlaDaten())
        frame.Underline(R - 650, -250);
    frame.SetLabelFont();
    vpe.setTextAlign(1);
    vpe.WriteText(R - 500, 470, R, -1, QString::number(m_kla.HJahr()) + QStringLiteral(". Schulhalbjahr"));
    vpe.setTextAlign(0);
}

void ZgnCard12_A4_2010::NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, int y, int YD, int R) const
{
    PrintEngine& vpe = frame.VPE();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const double rowHeight = frame.MeasureRowHeight();
    // An empty text needs one (blank) row; a text that cannot be read is listed and printed blank.
    auto rowsOf = [&](const QString& stored, const QString& field) {
        bool ok = true;
        QString rows = mod_Main::GetVPETxtRowsByRTFTxt(stored, &ok);
        if (!ok) {
            frame.AddError(ZgnPrintFrame::GetUnreadableTextMsg(frame.CurrentPupil(), field));
            rows.clear();
        }
        return rows.isEmpty() ? QStringLiteral(" ") : rows;
    };
    const QString N = rowsOf(texte->Hinw(), QStringLiteral("Hinweise"));
    const QString M = rowsOf(texte->Bem(), QStringLiteral("Bemerkungen"));
    const double needed =
        y + mod_Main::GetVPETxtRowsHeight(N, rowHeight) + 40 + mod_Main::GetVPETxtRowsHeight(M, rowHeight);
    const bool tooMuch = needed > YD - 40;
    if (tooMuch)
        frame.AddError(
            ZgnPrintFrame::GetTooMuchTextMsg(frame.CurrentPupil(), QStringLiteral("Hinweise / Bemerkungen")));
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    int lb = frame.WriteLabel(kLeft, y, -200, -1, QStringLiteral("Hinweise:"));
    frame.SetTextFont();
    if (tooMuch)
        vpe.setTextColor(255);
    vpe.WriteText(kValue, ZgnPrintFrame::LabelAlignedY(lb, L, S), R + 100, -1, N);
    vpe.setTextColor(0);
    lb = frame.WriteLabel(kLeft, vpe.LastBottom() + 40, -220, -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    if (tooMuch)
        vpe.setTextColor(255);
    vpe.WriteText(kValue, ZgnPrintFrame::LabelAlignedY(lb, L, S), R + 100, -1, M);
    vpe.setTextColor(0);
}
