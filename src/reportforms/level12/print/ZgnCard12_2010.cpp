/*
 * Prints the landscape card pupil by pupil. PrintZgn builds a ZgnPrintFrame from MakeRun, and the
 * frame calls Draw for a position; Draw turns the pupil's stored box heights into a geometry that
 * gives the places on the sheet. ClassLine, NotesBlock and GradeRow are virtual steps of Draw, so
 * a derived card can replace them and keep the rest. Font, alignment and text colour are engine
 * state shared by the steps, and LastRight and LastBottom speak of the latest output, so the order
 * of calls matters.
 */
#include "reportforms/level12/print/ZgnCard12_2010.h"

#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/Zgn12Sheet.h"
#include "reportforms/level12/print/Card12Foot.h"

#include <algorithm>

namespace {

int roundEven(double v)
{
    return int(Vb::RoundHalfEven(v));
}

} // namespace

// Keeps the class by reference: the form must have a class, and that class must outlive this
// object.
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
    // Without settings or system object the run keeps the defaults of these fields.
    if (clsSettings* sets = m_form.AppSettings()) {
        run.HeaderCountryOption = sets->Optionen()->HeaderCountryOption();
        run.HeaderCountryText = sets->Optionen()->GetHeaderCountryText();
    }
    if (mod_Main::gobjSystem) {
        run.ScreenWidth = mod_Main::gobjSystem->ScreenWidth();
        run.ScreenHeight = mod_Main::gobjSystem->ScreenHeight();
    }
    clsKla* kla = &m_kla;
    // The callback holds a plain pointer to the class and its own copy of the form name, so it
    // needs the class alive but not this object.
    run.PupilAt = [kla, formName = run.FormName](qint32 position) {
        // A position outside the class ends the run with one report, under the form's name.
        const auto schues = kla->Schues();
        // Positions count from 1, so 0 and Count() + 1 are both refused.
        if (!schues || position < 1 || position > schues->Count())
            throw KalmoError(KalmoError::SubscriptOutOfRange, QStringLiteral("Index außerhalb des Bereichs"),
                             formName);
        const std::shared_ptr<clsSchue> schue = schues->Item(position);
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

qint32 ZgnCard12_2010::ShownVerh(const clsZgn12Data& data) const
{
    const Zgn12Profile& profile = m_form.Profile();
    return profile.ClampVerh(profile.StoredVerh(data));
}

qint32 ZgnCard12_2010::LernShift(const clsZgn12Data& data, bool gradeRow) const
{
    const Zgn12Profile& profile = m_form.Profile();
    // The result is relative to the default height: 5 above it gives 50, which moves LernBottom
    // from 950 to 1000 and the notes and grade labels down with it. A smaller box gives a negative
    // shift.
    return 10 * (profile.ClampLern(profile.StoredLern(data), gradeRow) - profile.defaultLern);
}

void ZgnCard12_2010::Draw(ZgnPrintFrame& frame, qint32 position) const
{
    PrintEngine& vpe = frame.VPE();
    clsSchue& schue = *m_kla.Schues()->Item(position);
    const auto data = schue.Zgn12Data();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    // Heights beyond what the dividers can store print as the sheet shows them.
    const Geo g(m_kla.RandAussen(), m_kla.KlaSt(), 10 * ShownVerh(*data),
                LernShift(*data, m_form.HasGradeRow()), m_kla.HJahr(), !m_form.Profile().before2010);

    frame.WriteHeader(g.HeadX(), Geo::LeftRight);

    // Class and pupil.
    int lb = frame.WriteLabel(g.X0, Geo::ClassRowY, -200, -1, QStringLiteral("Klasse"));
    ClassLine(frame, g, lb);
    lb = frame.WriteLabel(g.X0, Geo::NameRowY, -250, -1, QStringLiteral("Vor- und Zuname"));
    frame.SetFont(m_kla.ZgnTexteFont(), m_kla.NameFontSize(), m_kla.NameFontBold());
    frame.WriteRow(g.ValueX(), ZgnPrintFrame::LabelAlignedY(lb, L, m_kla.NameFontSize()), -900,
                   schue.Vorname() + QLatin1Char(' ') + schue.Name(), QStringLiteral("Vor- und Zuname"));
    if (m_kla.ULSchueDaten())
        frame.Underline(g.ValueX(), Geo::LeftRight);

    frame.WriteLabel(g.VerhLabelX(), Geo::VerhLabelY, -200, -1, QStringLiteral("Verhalten:"));
    frame.WriteLabel(g.VerhLabelX(), g.ArbLabelY(), -200, -1, QStringLiteral("Arbeiten:"));
    frame.WriteLabel(Geo::LernLabelX, Geo::LernLabelY, -200, -1, QStringLiteral("Lernen:"));

    frame.MeasureRowHeight();
    // A negative fourth argument is a height, a positive one a bottom edge. The height tested is
    // smaller than the one written: with V 350 the text may fill 370, from 850 to 1220, before it
    // counts as too much, while the write box is 450 high.
    frame.WriteZgnText(g.TextX(), Geo::VerhTextY, Geo::LeftTextRight, -g.VerhWriteHeight(),
                       texte->BeurtVerhalten(), g.VerhBox(), QStringLiteral("Verhalten"));
    // The working box gets what behaviour leaves: with V 350 the text starts at 1280 and has 720,
    // down to 2000.
    frame.WriteZgnText(g.TextX(), g.ArbTextY(), Geo::LeftTextRight, Geo::ArbTextBottom,
                       texte->BeurtArbeiten(), g.ArbBox(), QStringLiteral("Arbeiten"));
    frame.WriteZgnText(Geo::LernTextX, Geo::LernTextY, g.LernTextRight(), -g.LernWriteHeight(),
                       texte->BeurtLernen(), g.LernBox(), QStringLiteral("Lernen"));

    // ArbTop is both the bottom of the first frame and the top of the second, so they share one
    // line at any V.
    vpe.DrawBox(g.X0, Geo::VerhTop, Geo::LeftRight, g.ArbTop());
    vpe.DrawBox(g.X0, g.ArbTop(), Geo::LeftRight, Geo::ArbBottom);
    vpe.DrawBox(Geo::RightLeft, Geo::LernTop, g.W, g.LernBottom());

    NotesBlock(frame, schue, g);
    GradeRow(frame, schue, g);

    // Date, signatures, seal and the parents' line.
    const Card12Foot foot = Card12Foot::Of(g);
    foot.DateRow(frame, m_kla.Datum(), frame.CurrentPupil().ZgnTexteFontSize, m_kla.ULDate());
    foot.Signatures(frame, HeadCaption(), ClassTeacherCaption());
    frame.WriteParentsLabel(Geo::RightLeft, g.G(), -1000, -50, Geo::ParentsLineX);
    const int line = g.G() + Geo::ParentsLineBelow;
    vpe.DrawLine(Geo::ParentsLineX, line, g.W, line);
}

// Places the school year by the measured width of the class designation. The widths of the other
// texts are measured first, each in the font it is later written in; then the designation is
// written and the rest is set from its right edge.
void ZgnCard12_2010::ClassLine(ZgnPrintFrame& frame, const Geo& g, int labelBottom) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.KlaBezFontSize();
    const int H = g.ValueX();
    auto classFont = [&] { frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.KlaBezFontBold()); };
    const QString sj = mod_Main::GetSchuljahrText(m_kla.SJahr(), m_school.SJahrFormat);
    const QString hj = QString::number(m_kla.HJahr()) + QStringLiteral(". Schulhalbjahr");
    // The school-year group (and the half-year at the half's edge) follows the class designation on
    // its row: the designation has the room the group leaves it.
    classFont();
    vpe.MeasureTextBox(Geo::MeasureAt, Geo::MeasureAt, -1, -1, sj);
    const int w1 = vpe.MeasuredWidth();
    frame.SetLabelFont();
    vpe.MeasureTextBox(Geo::MeasureAt, Geo::MeasureAt, -1, -1,
                       m_kla.KlaSt() == 1 ? QStringLiteral("Schuljahr") : QStringLiteral("Schuljahr") + hj);
    const int w2 = vpe.MeasuredWidth();
    // What remains of the row once the gaps and the other texts are taken off. With H 400, level 1
    // leaves 740 - w1 - w2: 150 and 170 give 420. Level 2 leaves 890 - w1 - w2: 150 and 420 give
    // 320.
    const int room = m_kla.KlaSt() == 1 ? Geo::LeftRight - H - Geo::ClassGap - w2 - Geo::Level1ValueGap - w1 -
                                              Geo::Level1ValueLineExtra
                                        : Geo::LeftRight - H - w1 - Geo::ValueGap - w2;
    classFont();
    frame.WriteRow(H, ZgnPrintFrame::LabelAlignedY(labelBottom, L, S), -1, m_kla.KlaBez(),
                   QStringLiteral("Klasse"), room);
    // Read at once, since the next output replaces both values.
    const int P = vpe.LastRight();
    const int B = vpe.LastBottom();

    if (m_kla.KlaSt() == 1) {
        // A designation 90 wide still gets a line of 150, one 200 wide a line of 200.
        if (m_kla.ULKlaDaten())
            vpe.DrawLine(H, B, P - H >= Geo::Level1ClassLine ? P : -Geo::Level1ClassLine, B);
        // The label keeps its distance from the name but never stands nearer than 300 to H: with H
        // 400, P 520 gives 620 and so 700, P 650 gives 750.
        int s = P + Geo::ClassGap;
        if (s < H + Geo::Level1SJahrGap)
            s = H + Geo::Level1SJahrGap;
        const int lb = frame.WriteLabel(s, Geo::ClassRowY, -1, -1, QStringLiteral("Schuljahr"));
        const int Q = vpe.LastRight() + Geo::Level1ValueGap;
        classFont();
        vpe.WriteText(Q, ZgnPrintFrame::LabelAlignedY(lb, L, S), -1, -1, sj);
        if (m_kla.ULKlaDaten())
            vpe.DrawLine(Q, vpe.LastBottom(), vpe.LastRight() + Geo::Level1ValueLineExtra, vpe.LastBottom());
        return;
    }

    // The free space F is split in half so the school year stands midway between designation and
    // half-year: from 500, w1 150 and w2 420 leave 220, so s is 610 and the label starts at 620.
    const int from = std::max(P, H + Geo::ClassGap);
    const int F = Geo::LeftRight - from - w1 - Geo::ValueGap - w2;
    if (m_kla.ULKlaDaten())
        vpe.DrawLine(H, B, P - H >= Geo::ClassLine ? P : -Geo::ClassLine, B);
    const int s = roundEven(from + F * 0.5);
    const int lb =
        frame.WriteLabel(s + Geo::ClassLabelGap, Geo::ClassRowY, -1, -1, QStringLiteral("Schuljahr"));
    const int Q = vpe.LastRight() + Geo::ValueGap;
    classFont();
    vpe.WriteText(Q, ZgnPrintFrame::LabelAlignedY(lb, L, S), -1, -1, sj);
    if (m_kla.ULKlaDaten())
        vpe.DrawLine(Q, vpe.LastBottom(), vpe.LastRight(), vpe.LastBottom());
    frame.SetLabelFont();
    vpe.setTextAlign(1);
    vpe.WriteText(Geo::HJahrX, Geo::ClassRowY, Geo::LeftRight, -1, hj);
    vpe.setTextAlign(0);
}

// Turns a stored text into printable rows. An unreadable one is reported for this pupil and field
// and printed as empty, so the sheet still comes out; an empty one becomes a blank, so there is
// output whose bottom edge can place what follows.
QString ZgnCard12_2010::NoteRows(ZgnPrintFrame& frame, const QString& stored, const QString& field)
{
    bool ok = true;
    QString rows = mod_Main::GetVPETxtRowsByRTFTxt(stored, &ok);
    if (!ok) {
        frame.AddError(ZgnPrintFrame::GetUnreadableTextMsg(frame.CurrentPupil(), field));
        rows.clear();
    }
    return rows.isEmpty() ? QStringLiteral(" ") : rows;
}

// Prints notes and remarks as one block from y down to bottom, the remarks starting where the
// notes really end. Both texts are read and their heights added before anything is written,
// because the colour of the first depends on the length of the second.
void ZgnCard12_2010::JointNotes(ZgnPrintFrame& frame, clsSchue& schue, int labelX, int y, int valueX, int x2,
                                int gap, int bottom) const
{
    PrintEngine& vpe = frame.VPE();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const QString N = NoteRows(frame, texte->Hinw(), QStringLiteral("Hinweise"));
    const QString M = NoteRows(frame, texte->Bem(), QStringLiteral("Bemerkungen"));
    // Rows stored at another width break again in the write box: the check counts what it makes
    // of them, so a text that would run into the date row is listed rather than printed over it.
    frame.SetTextFont();
    const double needed =
        y + frame.NeededHeight(valueX, y, x2, N) + gap + frame.NeededHeight(valueX, y, x2, M);
    // With y 1000, gap 40 and bottom 1570, heights of 300 and 200 need 1540 and fit; 300 and 240
    // need 1580 and are reported.
    const bool tooMuch = needed > bottom;
    if (tooMuch)
        frame.AddError(
            ZgnPrintFrame::GetTooMuchTextMsg(frame.CurrentPupil(), QStringLiteral("Hinweise / Bemerkungen")));
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    // Too much text shows in red inside the joint box: what runs past its bottom is cut off, and the
    // remarks are left out when the notes fill it.
    const auto write = [&](int top, const QString& rows) {
        frame.SetTextFont();
        if (!tooMuch) {
            vpe.WriteText(valueX, top, x2, -1, rows);
            return;
        }
        vpe.MeasureTextBox(valueX, top, x2, -1, rows);
        const int height = std::min(vpe.MeasuredHeight(), bottom - top);
        if (height <= 0)
            return;
        vpe.setTextColor(255);
        vpe.WriteText(valueX, top, x2, -height, rows);
        // Without this the next label and the later fields would be red too.
        vpe.setTextColor(0);
    };
    int lb = frame.WriteLabel(labelX, y, -200, -1, QStringLiteral("Hinweise:"));
    write(ZgnPrintFrame::LabelAlignedY(lb, L, S), N);
    const int bemY = vpe.LastBottom() + gap;
    // No room is left for even the label; writing it would run towards the date row.
    if (tooMuch && bemY >= bottom)
        return;
    lb = frame.WriteLabel(labelX, bemY, labelX - valueX, -1, QStringLiteral("Bemerkungen:"));
    write(ZgnPrintFrame::LabelAlignedY(lb, L, S), M);
}

void ZgnCard12_2010::NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const
{
    JointNotes(frame, schue, Geo::RightLeft, g.NotesLabelY(), Geo::FieldValueX, -g.FieldTextWidth(),
               Geo::NotesGap, Geo::NotesBottom);
}

// Both grades hang on the one label bottom. The right limits may be edges or, if negative, widths:
// the landscape cards give -300 for German and W for mathematics.
void ZgnCard12_2010::WriteGrades(ZgnPrintFrame& frame, clsSchue& schue, int labelBottom, int deX, int deX2,
                                 int maX, int maX2) const
{
    PrintEngine& vpe = frame.VPE();
    const auto data = schue.Zgn12Data();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.FasNosFontSize();
    frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.FasNosFontBold());
    // The class's alignment codes (left, centred, right) are not the engine's (left, right, centred).
    const int align = m_kla.FasNosAlign();
    // Code 1 becomes 2 and code 2 becomes 1; every other value is written left-aligned.
    vpe.setTextAlign(align == 1 ? 2 : (align == 2 ? 1 : 0));
    const int y = ZgnPrintFrame::LabelAlignedY(labelBottom, L, S);
    // A grade word too wide for its place at a large grade size shrinks to it on its one row.
    frame.WriteRow(deX, y, deX2, GradeText(data->NoDe()), QStringLiteral("Deutsch"));
    // Underline is given no height, so it has to follow its own grade before the next one is
    // written.
    if (m_kla.ULNoDaten())
        frame.Underline(deX, deX2);
    frame.WriteRow(maX, y, maX2, GradeText(data->NoMa()), QStringLiteral("Mathematik"));
    if (m_kla.ULNoDaten())
        frame.Underline(maX, maX2);
    vpe.setTextAlign(0);
}

void ZgnCard12_2010::GradeRow(ZgnPrintFrame& frame, clsSchue& schue, const Geo& g) const
{
    // Nothing is printed outside the second half-year of level 2. The labels carry no asterisk, as
    // no footnote follows.
    if (!g.HasGrades())
        return;
    PrintEngine& vpe = frame.VPE();
    frame.WriteLabel(Geo::RightLeft, g.GradeLabelY(), Geo::GradeLabelWidth, -1, QStringLiteral("Deutsch"));
    const int lb = frame.WriteLabel(g.MaLabelX(), g.GradeLabelY(), Geo::GradeLabelWidth, -1,
                                    QStringLiteral("Mathematik"));
    WriteGrades(frame, schue, lb, Geo::FieldValueX, Geo::DeValueWidth, g.MaValueX(), g.W);
    frame.SetFont(QStringLiteral("arial"), 6, false);
    vpe.WriteText(Geo::RightLeft, g.LegendY(), g.W, -1, Card12Geometry::GradeLegendHeading());
    vpe.WriteText(Geo::LegendX, g.LegendY(), g.W, -1, Card12Geometry::GradeLegendLandscape());
}

QString ZgnCard12_2010::HeadCaption() const
{
    return Card12Foot::HeadCaption(m_school.Schulleiter, m_school.SchulleiterGeschlecht);
}

QString ZgnCard12_2010::ClassTeacherCaption() const
{
    return Card12Foot::ClassTeacherCaption(m_kla);
}

QString ZgnCard12_2010::GradeText(qint32 note) const
{
    const QString t = m_kla.GetNotenText(note);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// Takes the school's data as it stands now; later changes to the globals do not reach a card built
// from it. An empty font name leaves the default of School in place.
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
