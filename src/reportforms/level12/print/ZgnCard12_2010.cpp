#include "reportforms/level12/print/ZgnCard12_2010.h"

#include "app/clsSettings.h"
#include "app/clsSettingsOpt.h"
#include "app/clsSystem.h"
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

#include <algorithm>

namespace {

int roundEven(double v)
{
    return int(Vb::RoundHalfEven(v));
}

} // namespace

ZgnCard12_2010::ZgnCard12_2010(const Zgn12Sheet& form, School school)
    : m_form(form), m_kla(*form.Kla()), m_school(std::move(school))
{
}

ZgnPrintFrame::Run ZgnCard12_2010::MakeRun() const
{
    ZgnPrintFrame::Run run;
    run.FormName = m_form.FormName();
    run.Landscape = true;
    run.RandAussen = m_kla.RandAussen();
    run.LablesFontSize = m_kla.ZgnLablesFontSize();
    run.ZgnTexteFont = m_kla.ZgnTexteFont();
    run.Schulname1 = m_school.Schulname1;
    run.Schulname2 = m_school.Schulname2;
    run.Schulname3 = m_school.Schulname3;
    run.SNameFont = m_school.SNameFont;
    run.SNameFontSize = m_kla.SNameFontSize();
    run.SNameFontBold = m_kla.SNameFontBold();
    run.ZgnTitle1 = m_kla.ZgnTitle1();
    run.ZgnTitle2 = m_kla.ZgnTitle2();
    run.ZgnTitleFont = m_school.ZgnTitleFont;
    run.ZgnTitleFontSize = m_kla.ZgnTitleFontSize();
    run.ZgnTitleFontBold = m_kla.ZgnTitleFontBold();
    if (clsSettings* sets = m_form.AppSettings()) {
        run.HeaderCountryOption = sets->Optionen()->HeaderCountryOption();
        run.HeaderCountryText = sets->Optionen()->GetHeaderCountryText();
    }
    if (mod_Main::gobjSystem) {
        run.ScreenWidth = mod_Main::gobjSystem->ScreenWidth();
        run.ScreenHeight = mod_Main::gobjSystem->ScreenHeight();
    }
    clsKla* kla = &m_kla;
    run.PupilAt = [kla](qint32 position) {
        const std::shared_ptr<clsSchue> schue = kla->Schues()->Item(position);
        return ZgnPrintFrame::Pupil{schue->Vorname(), schue->Name(), schue->Zgn12Data()->ZgnTexteFontSize()};
    };
    return run;
}

void ZgnCard12_2010::PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab) const
{
    ZgnPrintFrame frame(vpe, MakeRun());
    frame.PrintZgn(start, end, preview, vorab,
                   [this](ZgnPrintFrame& f, qint32 position) { Draw(f, position); });
}

void ZgnCard12_2010::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    PrintEngine& vpe = frame.VPE();
    clsSchue& schue = *m_kla.Schues()->Item(position);
    const auto data = schue.Zgn12Data();
    const auto texte = schue.Zgn12Texte();
    const bool grades = m_kla.KlaSt() == 2 && m_kla.HJahr() == 2;
    const int L = m_kla.ZgnLablesFontSize();
    const int X0 = frame.X0();
    const int W = frame.W();
    const int H = X0 + 300;
    // Heights beyond what the dividers can store print as the sheet shows them.
    const Zgn12Profile& profile = m_form.Profile();
    const int V = 10 * profile.ClampVerh(profile.StoredVerh(*data));
    // Before 2010/11 the grade row (and its room) belongs to level 2 in both half-years.
    const bool gradeRow = profile.before2010 ? m_kla.KlaSt() != 1 : grades;
    const int d = 10 * (profile.ClampLern(profile.StoredLern(*data), gradeRow) - profile.defaultLern);
    const int e = profile.before2010 ? (gradeRow ? 80 : 0) : (grades ? 100 : 0);
    const int G = ParentsY();

    frame.WriteHeader(H, 1310);

    // Class and pupil.
    int lb = frame.WriteLabel(X0, 570, -200, -1, QStringLiteral("Klasse"));
    ClassLine(frame, H, lb);
    lb = frame.WriteLabel(X0, 700, -250, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(m_kla.ZgnTexteFont(), m_kla.NameFontSize(), m_kla.NameFontBold());
    vpe.WriteText(H, ZgnPrintFrame::LabelAlignedY(lb, L, m_kla.NameFontSize()), -900, -1,
                  schue.Vorname() + QLatin1Char(' ') + schue.Name());
    if (m_kla.ULSchueDaten())
        frame.Underline(H, 1310);

    frame.WriteLabel(X0 + 30, 810, -200, -1, QStringLiteral("Verhalten:"));
    frame.WriteLabel(X0 + 30, V + 890, -200, -1, QStringLiteral("Arbeiten:"));
    frame.WriteLabel(1690, 110, -200, -1, QStringLiteral("Lernen:"));

    const double rowHeight = frame.MeasureRowHeight();
    frame.WriteZgnText(X0 + 40, 850, 1410, -(V + 100), texte->BeurtVerhalten(), V + 20,
                       QStringLiteral("Verhalten"));
    frame.WriteZgnText(X0 + 40, V + 930, 1410, 2050, texte->BeurtArbeiten(), 1070 - V,
                       QStringLiteral("Arbeiten"));
    frame.WriteZgnText(1700, 150, W + 100, -(d + 850), texte->BeurtLernen(), d + 770,
                       QStringLiteral("Lernen"));

    vpe.DrawBox(X0, 800, 1310, V + 880);
    vpe.DrawBox(X0, V + 880, 1310, 2000);
    vpe.DrawBox(1660, 100, W, d + 950);

    NotesBlock(frame, schue, d, e, rowHeight);
    GradeRow(frame, schue, d);

    // Date, signatures, seal and the parents' line.
    lb = frame.WriteLabel(1660, 1610, -210, -1, QStringLiteral("Datum"));
    frame.SetTextFont();
    const QString datum = m_kla.Datum().isEmpty() ? QStringLiteral(" ") : m_kla.Datum();
    vpe.WriteText(1905, ZgnPrintFrame::LabelAlignedY(lb, L, frame.CurrentPupil().ZgnTexteFontSize), -350, -1,
                  datum);
    if (m_kla.ULDate())
        frame.Underline(1905, -300);
    const int third = roundEven((W - 1660) / 3.0);
    const int twoThirds = roundEven(2 * (W - 1660) / 3.0);
    vpe.DrawLine(1660, 1790, 1660 + third, 1790);
    vpe.DrawLine(1660 + twoThirds, 1790, W, 1790);
    frame.SetFont(QStringLiteral("arial"), 6, false);
    vpe.WriteText(1660, 1795, -roundEven(0.4 * (W - 1660)), -1,
                  QStringLiteral("Schulleiter") +
                      ZgnPrintFrame::GenderSuffix(m_school.SchulleiterGeschlecht) + QLatin1Char('\n') +
                      m_school.Schulleiter.trimmed());
    vpe.WriteText(1660 + twoThirds, 1795, W, -1,
                  QStringLiteral("Klassenlehrer") + ZgnPrintFrame::GenderSuffix(m_kla.KlaLehrerGeschl()) +
                      QLatin1Char('\n') + m_kla.KlaLehrer().trimmed());
    const int middle = roundEven(1660 + (W - 1660) / 2.0);
    vpe.WriteText(middle - 65, 1770, middle + 65, -1, QStringLiteral("(Dienstsiegel der Schule)"));
    frame.WriteLabel(1660, G, -1000, -50, QStringLiteral("Gesehen! Erziehungsberechtigte/r:"));
    vpe.DrawLine(2200, G + 25, W, G + 25);
}

void ZgnCard12_2010::ClassLine(ZgnPrintFrame& frame, int H, int labelBottom) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.KlaBezFontSize();
    auto classFont = [&] { frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.KlaBezFontBold()); };
    classFont();
    vpe.WriteText(H, ZgnPrintFrame::LabelAlignedY(labelBottom, L, S), -1, -1, m_kla.KlaBez());
    const int P = vpe.LastRight();
    const int B = vpe.LastBottom();
    const QString sj = mod_Main::GetSchuljahrText(m_kla.SJahr(), m_school.SJahrFormat);

    if (m_kla.KlaSt() == 1) {
        if (m_kla.ULKlaDaten())
            vpe.DrawLine(H, B, P - H >= 150 ? P : -150, B);
        int s = P + 100;
        if (s < H + 300)
            s = H + 300;
        const int lb = frame.WriteLabel(s, 570, -1, -1, QStringLiteral("Schuljahr"));
        const int Q = vpe.LastRight() + 50;
        classFont();
        vpe.WriteText(Q, ZgnPrintFrame::LabelAlignedY(lb, L, S), -1, -1, sj);
        if (m_kla.ULKlaDaten())
            vpe.DrawLine(Q, vpe.LastBottom(), vpe.LastRight() + 20, vpe.LastBottom());
        return;
    }

    const QString hj = QString::number(m_kla.HJahr()) + QStringLiteral(". Schulhalbjahr");
    vpe.MeasureTextBox(500, 500, -1, -1, sj);
    const int w1 = vpe.MeasuredWidth();
    frame.SetLabelFont();
    vpe.MeasureTextBox(500, 500, -1, -1, QStringLiteral("Schuljahr") + hj);
    const int w2 = vpe.MeasuredWidth();
    const int from = std::max(P, H + 100);
    const int F = 1310 - from - w1 - 20 - w2;
    if (m_kla.ULKlaDaten())
        vpe.DrawLine(H, B, P - H >= 100 ? P : -100, B);
    const int s = roundEven(from + F * 0.5);
    const int lb = frame.WriteLabel(s + 10, 570, -1, -1, QStringLiteral("Schuljahr"));
    const int Q = vpe.LastRight() + 20;
    classFont();
    vpe.WriteText(Q, ZgnPrintFrame::LabelAlignedY(lb, L, S), -1, -1, sj);
    if (m_kla.ULKlaDaten())
        vpe.DrawLine(Q, vpe.LastBottom(), vpe.LastRight(), vpe.LastBottom());
    frame.SetLabelFont();
    vpe.setTextAlign(1);
    vpe.WriteText(810, 570, 1310, -1, hj);
    vpe.setTextAlign(0);
}

void ZgnCard12_2010::NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, int d, int e, double rowHeight) const
{
    PrintEngine& vpe = frame.VPE();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int W = frame.W();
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
    const double needed = (d + e + 1000) + mod_Main::GetVPETxtRowsHeight(N, rowHeight) + 40 +
                          mod_Main::GetVPETxtRowsHeight(M, rowHeight);
    const bool tooMuch = needed > 1570;
    if (tooMuch)
        frame.AddError(
            ZgnPrintFrame::GetTooMuchTextMsg(frame.CurrentPupil(), QStringLiteral("Hinweise / Bemerkungen")));
    const int S = frame.CurrentPupil().ZgnTexteFontSize;

    int lb = frame.WriteLabel(1660, d + e + 1000, -200, -1, QStringLiteral("Hinweise:"));
    frame.SetTextFont();
    if (tooMuch)
        vpe.setTextColor(255);
    vpe.WriteText(1905, ZgnPrintFrame::LabelAlignedY(lb, L, S), -(W - 1805), -1, N);
    vpe.setTextColor(0);
    lb = frame.WriteLabel(1660, vpe.LastBottom() + 40, -220, -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    if (tooMuch)
        vpe.setTextColor(255);
    vpe.WriteText(1905, ZgnPrintFrame::LabelAlignedY(lb, L, S), -(W - 1805), -1, M);
    vpe.setTextColor(0);
}

int ZgnCard12_2010::ParentsY() const
{
    return m_kla.KlaSt() == 2 && m_kla.HJahr() == 2 ? 1890 : 1960;
}

void ZgnCard12_2010::GradeRow(ZgnPrintFrame& frame, clsSchue& schue, int d) const
{
    if (m_kla.KlaSt() != 2 || m_kla.HJahr() != 2)
        return;
    PrintEngine& vpe = frame.VPE();
    const auto data = schue.Zgn12Data();
    const int W = frame.W();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.FasNosFontSize();
    frame.WriteLabel(1660, d + 1000, -245, -1, QStringLiteral("Deutsch"));
    const int lb = frame.WriteLabel(W - 545, d + 1000, -245, -1, QStringLiteral("Mathematik"));
    frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.FasNosFontBold());
    vpe.setTextAlign(m_kla.FasNosAlign());
    const int y = ZgnPrintFrame::LabelAlignedY(lb, L, S);
    auto grade = [this](qint32 note) {
        const QString t = m_kla.GetNotenText(note);
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    vpe.WriteText(1905, y, -300, -1, grade(data->NoDe()));
    if (m_kla.ULNoDaten())
        frame.Underline(1905, -300);
    vpe.WriteText(W - 300, y, W, -1, grade(data->NoMa()));
    if (m_kla.ULNoDaten())
        frame.Underline(W - 300, W);
    vpe.setTextAlign(0);
    frame.SetFont(QStringLiteral("arial"), 6, false);
    vpe.WriteText(1660, 1960, W, -1, QStringLiteral("Notenstufen für Deutsch und Mathematik:"));
    vpe.WriteText(2084, 1960, W, -1,
                  QStringLiteral("sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
                                 "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung"));
}

QString ZgnCard12_2010::HeadCaption() const
{
    return QStringLiteral("Schulleiter") + ZgnPrintFrame::GenderSuffix(m_school.SchulleiterGeschlecht) +
           QLatin1Char('\n') + m_school.Schulleiter.trimmed();
}

QString ZgnCard12_2010::ClassTeacherCaption() const
{
    return QStringLiteral("Klassenlehrer") + ZgnPrintFrame::GenderSuffix(m_kla.KlaLehrerGeschl()) +
           QLatin1Char('\n') + m_kla.KlaLehrer().trimmed();
}

QString ZgnCard12_2010::GradeText(qint32 note) const
{
    const QString t = m_kla.GetNotenText(note);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

ZgnCard12_2010::School ZgnCard12_2010::CurrentSchool()
{
    School s;
    s.Schulname1 = mod_Main::gSchulname1;
    s.Schulname2 = mod_Main::gSchulname2;
    s.Schulname3 = mod_Main::gSchulname3;
    if (!mod_Main::gSNameFont.isEmpty())
        s.SNameFont = mod_Main::gSNameFont;
    if (!mod_Main::gZgnTitleFont.isEmpty())
        s.ZgnTitleFont = mod_Main::gZgnTitleFont;
    s.Schulleiter = mod_Main::gSchulleiter;
    s.SchulleiterGeschlecht = mod_Main::gSchulleiterGeschlecht;
    s.SJahrFormat = mod_Main::gSJahrFormat;
    return s;
}
