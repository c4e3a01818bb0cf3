/*
 * Lays out a run of report cards on a print engine and ends it with a preview, a printout or a
 * list of overflowing fields. ReadRun gathers the settings, then PrintZgn and PrintZgnEmpty share
 * one loop that calls a card function per position and moves on to the next page. The card
 * function calls the writers here, which shrink, cut or list a text that does not fit. They share
 * the engine's selected font and colour, the collected messages and the pupil's row height, so a
 * font must be selected before a text is measured or written. Coordinates are tenths of a
 * millimetre.
 */
#include "reportforms/common/ZgnPrintFrame.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "core/clsSystem.h"
#include "model/clsKla.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Zeugnisdruck ...");
const QString kArial = QStringLiteral("arial");

// An empty second or third line adds no line break: "A", "", "C" gives "A\nC". The number of
// breaks plus one is therefore the number of rows that fitRow allows.
QString joinLines(const QString& first, const QString& second, const QString& third = QString())
{
    QString text = first;
    if (!second.isEmpty())
        text += QLatin1Char('\n') + second;
    if (!third.isEmpty())
        text += QLatin1Char('\n') + third;
    return text;
}

// The frame's output straight onto the engine.
class EngineOutput : public ZgnPrintFrame::Output {
public:
    explicit EngineOutput(PrintEngine& vpe) : m_vpe(vpe) {}
    int WriteText(int x, int y, int x2, int y2, const QString& text) override
    {
        return m_vpe.WriteText(x, y, x2, y2, text);
    }
    void DrawLine(int x, int y, int x2, int y2) override { m_vpe.DrawLine(x, y, x2, y2); }
    int LastBottom() const override { return m_vpe.LastBottom(); }

private:
    // Held by reference, so the engine must outlive the frame that owns this output.
    PrintEngine& m_vpe;
};

} // namespace

ZgnPrintFrame::HeaderValues ZgnPrintFrame::HeaderValues::Level12(bool landscape, int H, int R,
                                                                 int countryHeight)
{
    HeaderValues v;
    v.X = H;
    v.X2 = R;
    v.CountryY = 100;
    v.CountryHeight = countryHeight;
    // Portrait starts the school name at 160 however many lines it has and hangs the title 60
    // below the rule; landscape keeps the defaults of HeaderValues for these.
    if (!landscape) {
        v.SchoolTop1 = v.SchoolTop2 = v.SchoolTop3 = 160;
        v.TitleBelowRule = 60;
    }
    return v;
}

ZgnPrintFrame::HeaderValues ZgnPrintFrame::HeaderValues::Level34(int X, int X2, int captionX2, int captionY2)
{
    HeaderValues v;
    v.X = X;
    v.X2 = X2;
    v.CountryY = 80;
    // The more lines the school name has, the higher it starts: 150 for one, 130 for two, 110 for
    // three. The title does the same with 370 and 350.
    v.SchoolTop1 = 150;
    v.SchoolTop2 = 130;
    v.SchoolTop3 = 110;
    v.CaptionX2 = captionX2;
    v.CaptionY2 = captionY2;
    v.TitleTop1 = 370;
    v.TitleTop2 = 350;
    return v;
}

ZgnPrintFrame::ZgnPrintFrame(PrintEngine& vpe, Run run)
    : m_vpe(vpe), m_run(std::move(run)), m_engineOutput(std::make_unique<EngineOutput>(vpe))
{
}

// A set m_output takes the place of the engine for text and lines only; fonts, colours and
// measuring still go to m_vpe directly.
ZgnPrintFrame::Output& ZgnPrintFrame::Out() const
{
    return m_output ? *m_output : *m_engineOutput;
}

// The default step between cards. No page follows the last card, so the document does not end in
// an empty sheet; the returned position drives the loop in run.
qint32 ZgnPrintFrame::NewPageUnlessLast(ZgnPrintFrame& frame, qint32 position, bool last)
{
    if (!last)
        frame.VPE().NewPage();
    return position + 1;
}

ZgnPrintFrame::Run ZgnPrintFrame::ReadRun(const QString& formName, const clsKla& kla, bool landscape)
{
    // Without an application object or settings the options are null, and the country line and
    // coat of arms keep the defaults of Run.
    clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
    return ReadRun(formName, kla, landscape, settings ? settings->Optionen() : nullptr);
}

ZgnPrintFrame::Run ZgnPrintFrame::ReadRun(const QString& formName, const clsKla& kla, bool landscape,
                                          const clsSettingsOpt* options)
{
    Run run;
    run.FormName = formName;
    run.Landscape = landscape;
    run.RandAussen = kla.RandAussen();
    run.LablesFontSize = kla.ZgnLablesFontSize();
    run.ZgnTexteFont = kla.ZgnTexteFont();
    run.Schulname1 = mod_Main::gSchulname1;
    run.Schulname2 = mod_Main::gSchulname2;
    run.Schulname3 = mod_Main::gSchulname3;
    run.SNameFont = mod_Main::gSNameFont;
    run.SNameFontSize = kla.SNameFontSize();
    run.SNameFontBold = kla.SNameFontBold();
    run.ZgnTitle1 = kla.ZgnTitle1();
    run.ZgnTitle2 = kla.ZgnTitle2();
    run.ZgnTitleFont = mod_Main::gZgnTitleFont;
    run.ZgnTitleFontSize = kla.ZgnTitleFontSize();
    run.ZgnTitleFontBold = kla.ZgnTitleFontBold();
    if (options) {
        run.HeaderCountryOption = options->HeaderCountryOption();
        run.HeaderCountryText = options->GetHeaderCountryText();
        if (options->HeaderWappenOption() != 0)
            run.WappenFile = options->GetHeaderWappenFile();
    }
    run.ScreenWidth = mod_Main::gobjSystem ? mod_Main::gobjSystem->ScreenWidth() : forms::ScreenWidthTwips();
    run.ScreenHeight =
        mod_Main::gobjSystem ? mod_Main::gobjSystem->ScreenHeight() : forms::ScreenHeightTwips();
    if (!landscape) {
        run.DraftX = 250;
        run.DraftX2 = 280;
    }
    return run;
}

void ZgnPrintFrame::PrintZgn(qint32 start, qint32 end, bool preview, bool vorab, const Card& card)
{
    run(start, end, preview, vorab, card, QStringLiteral("PrintZgn"));
}

void ZgnPrintFrame::PrintZgnEmpty(qint32 count, bool preview, const Card& card)
{
    run(1, count, preview, false, card, QStringLiteral("PrintZgnEmpty"));
}

void ZgnPrintFrame::run(qint32 start, qint32 end, bool preview, bool vorab, const Card& card,
                        const QString& operation)
{
    try {
        // Inside the try block, so a failure while setting up the page is reported under the
        // form's name and operation like one in a card.
        setUpPage();
        m_errors.clear();
        // 0 means the picture has not been looked at in this run, 1 that it can be read, -1 that
        // it cannot.
        m_wappen = 0;
        // The operation name also decides the kind of run: rows too long for their place on blank
        // forms are cut without being listed or turned red.
        m_blankRun = operation == QStringLiteral("PrintZgnEmpty");
        if (start > end) {
            // Nothing to lay out: an empty preview or an empty print would only puzzle.
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            forms::MsgBox(QStringLiteral("Es gibt keine Zeugnisse zu drucken."), forms::Buttons::OKOnly,
                          forms::Icon::Information, kTitle);
            QGuiApplication::restoreOverrideCursor();
            return;
        }
        // The step at the end of the body sets i, so a placement has to return a position beyond
        // the one it got. By default, 3 to 5 lays out three cards, with a new page after the first
        // two, and ends when 6 comes back.
        for (qint32 i = start; i <= end;) {
            // Set before the card is drawn, because the text size and the names in the messages
            // come from m_pupil. Without PupilAt the card gets an empty pupil.
            m_pupil = m_run.PupilAt ? m_run.PupilAt(i) : Pupil{};
            // The text size can differ from pupil to pupil, so the row height is measured afresh
            // for each card.
            m_rowHeight = -1;
            card(*this, i);
            if (vorab)
                DrawDraftMark();
            i = m_placement ? m_placement(*this, i, i >= end) : NewPageUnlessLast(*this, i, i >= end);
        }
        if (m_wappen < 0)
            tellWappenMissing();

        if (preview) {
            // Overflowing texts show in red; the list is for a print only.
            m_vpe.setCurrentPage(1);
            const double zoom = PreviewZoom(m_run.ScreenWidth, m_run.ScreenHeight, m_run.Landscape);
            m_vpe.setPreviewZoom(zoom);
            m_vpe.setZoom(zoom);
            m_vpe.ShowPreview();
        } else if (!m_errors.isEmpty()) {
            // One overflow on one card holds back the whole printout; the messages show instead.
            // The arrow is pushed over whatever override cursor is in force, and the restore below
            // brings that one back.
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            forms::MsgBox(m_errors, forms::Buttons::OKOnly, forms::Icon::Exclamation, kTitle);
            QGuiApplication::restoreOverrideCursor();
        } else {
            m_vpe.PrintDocument(false);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(m_run.FormName, operation);
    }
}

// The output rectangle is the whole A4 sheet, 2100 by 2970 tenths of a millimetre, without
// margins, so card coordinates count from the paper's edge.
void ZgnPrintFrame::setUpPage()
{
    m_vpe.setPageFormatFlag(-1);
    m_vpe.setPageOrientation(m_run.Landscape ? 2 : 1);
    if (m_run.Landscape)
        m_vpe.SetOutputRect(0, 0, 2970, 2100);
    else
        m_vpe.SetOutputRect(0, 0, 2100, 2970);
    m_vpe.SetPageMargins(0, 0, 0, 0);
    m_vpe.setPageBreakMode(2);
    m_vpe.setTextAlign(0);
    m_vpe.setPenWidth(1);
}

void ZgnPrintFrame::SetFont(const QString& name, double size, bool bold)
{
    m_vpe.SetFont(name, size);
    m_vpe.setBold(bold);
}

void ZgnPrintFrame::SetLabelFont()
{
    SetFont(kArial, m_run.LablesFontSize, false);
}

void ZgnPrintFrame::SetTextFont()
{
    // Takes the size from the current pupil, not from the run.
    SetFont(m_run.ZgnTexteFont, m_pupil.ZgnTexteFontSize, false);
}

void ZgnPrintFrame::WriteHeader(int H, int R, int countryHeight)
{
    WriteHeader(HeaderValues::Level12(m_run.Landscape, H, R, countryHeight), m_run.ZgnTitle1,
                m_run.ZgnTitle2);
}

int ZgnPrintFrame::WriteHeader(const HeaderValues& v, const QString& title1, const QString& title2)
{
    Output& out = Out();
    if (m_run.HeaderCountryOption != 0) {
        SetFont(kArial, 8, false);
        out.WriteText(v.X, v.CountryY, v.X2, v.CountryHeight, m_run.HeaderCountryText);
    }

    SetFont(m_run.SNameFont, m_run.SNameFontSize, m_run.SNameFontBold);
    // The later test wins: a third line decides the start even when the second is empty.
    int y = v.SchoolTop1;
    if (!m_run.Schulname2.isEmpty())
        y = v.SchoolTop2;
    if (!m_run.Schulname3.isEmpty())
        y = v.SchoolTop3;
    const int B = writeLines(v, y, joinLines(m_run.Schulname1, m_run.Schulname2, m_run.Schulname3),
                             QStringLiteral("Name der Schule"));
    // The rule and its caption follow the bottom of what was written, so a taller school name
    // pushes both down.
    const int rule = B + v.RuleOffset;
    out.DrawLine(v.X, rule, v.X2, rule);
    SetFont(kArial, 6, false);
    out.WriteText(v.X, B + v.CaptionDy, v.CaptionX2, v.CaptionY2, QStringLiteral("Name der Schule"));

    SetFont(m_run.ZgnTitleFont, m_run.ZgnTitleFontSize, m_run.ZgnTitleFontBold);
    int t = title2.isEmpty() ? v.TitleTop1 : v.TitleTop2;
    // A title placed relative to the rule moves down with it, whereas the fixed tops stay where
    // they are.
    if (v.TitleBelowRule != 0)
        t = rule + v.TitleBelowRule;
    // A title too long for its row at a large title size shrinks as the school name does, rather
    // than breaking inside a word onto the class row.
    return writeLines(v, t, joinLines(title1, title2), QStringLiteral("Zeugnisüberschrift"));
}

int ZgnPrintFrame::writeLines(const HeaderValues& v, int y, const QString& text, const QString& fieldName)
{
    // Each line stays on its one row: all lines shrink to the size the longest needs. Even at 6 pt
    // too long, each line keeps its one row, cut off, and the card is listed.
    const int width = v.X2 < 0 ? -v.X2 : v.X2 - v.X;
    const print::TextFont selected = m_vpe.Font();
    // With no width to fit into, the text is written as it stands.
    if (width <= 0)
        return Out().WriteText(v.X, y, v.X2, -1, text);
    const print::TextFit fit = fitRow(text, width, 0);
    // Already fits at the selected size, so neither font nor box is touched.
    if (fit.Whole() && fit.Size() == selected.size)
        return Out().WriteText(v.X, y, v.X2, -1, text);
    if (!fit.Whole() && !m_blankRun) {
        m_errors += GetTooMuchTextMsg(m_pupil, fieldName);
        m_vpe.setTextColor(255);
    }
    m_vpe.SetFont(selected.name, fit.Size());
    const int B = Out().WriteText(v.X, y, v.X2, -fit.Height(), fit.Text());
    // Back to the caller's size and to black, so the next text inherits neither the shrunken
    // letters nor the red.
    m_vpe.SetFont(selected.name, selected.size);
    m_vpe.setTextColor(0);
    return B;
}

int ZgnPrintFrame::WriteLabel(int x, int y, int x2, int y2, const QString& text, int room)
{
    SetLabelFont();
    // An open height of -1 means the label must stay on its row, so it is shrunk if need be and
    // listed under its own text. With any other y2 it goes out at the label size, unfitted.
    if (y2 == -1)
        return WriteRow(x, y, x2, text, text, room);
    return Out().WriteText(x, y, x2, y2, text);
}

print::TextFit ZgnPrintFrame::fitRow(const QString& text, int width, int height) const
{
    // A label that must stay within a height may break between words onto more rows (a long subject
    // name) so long as they all stand within it; one row stands as it always did. A card's words stay
    // whole: no hyphenation points.
    print::FitBox box;
    box.width = width;
    // With a height, the height limits the rows; without one, the text's own line breaks do:
    // "A\nB" may take two rows and no more.
    if (height > 0) {
        box.height = height;
        box.oneRowAnyHeight = true;
    } else {
        box.rows = int(text.count(QLatin1Char('\n'))) + 1;
    }
    return print::TextFit::Fit(text, m_vpe.Font(), box);
}

// Returns 0 when the text does not fit even at the smallest size, so callers must test for 0
// before they select the result as a font size.
double ZgnPrintFrame::OneRowSize(const QString& text, int width, int height) const
{
    const print::TextFit fit = fitRow(text, width, height);
    return fit.Whole() ? fit.Size() : 0;
}

int ZgnPrintFrame::WriteRow(int x, int y, int x2, const QString& text, const QString& fieldName, int room,
                            int height)
{
    Output& out = Out();
    // An x2 of -1 is an open right edge with room as the width, another negative x2 is a width,
    // and a positive one is a coordinate. Room also narrows a given box: x 200, x2 900 and room
    // 500 give 500, not 700.
    int width = x2 == -1 ? room : (x2 < 0 ? -x2 : x2 - x);
    if (x2 != -1 && room > 0)
        width = std::min(width, room);
    const bool rows = text.contains(QLatin1Char('\n'));
    // Without a height, a text with its own line breaks is written unfitted, as is one without any
    // width.
    if ((rows && height <= 0) || width <= 0)
        return out.WriteText(x, y, x2, -1, text);
    const print::TextFont selected = m_vpe.Font();
    // Too long even at 6 pt, each line shows what its first row holds.
    const print::TextFit fit = fitRow(text, width, height);
    const bool tooLong = !fit.Whole();
    // More rows than the text has line breaks of its own means the fit broke it between words.
    const bool wrapped = fit.Rows().size() > text.count(QLatin1Char('\n')) + 1;
    if (!tooLong && fit.Size() == selected.size && !wrapped)
        return out.WriteText(x, y, x2, -1, text);

    // Kept and put back at the end, because the caller may have chosen a colour other than black.
    const long color = m_vpe.TextColor();
    if (tooLong && !m_blankRun) {
        m_errors += GetTooMuchTextMsg(m_pupil, fieldName);
        m_vpe.setTextColor(255);
    }
    // The smaller letters stand on the row's baseline; the row keeps its bottom.
    const print::TextLayout full(QString(), selected, 0);
    // The difference of the ascents: 35 at the full size and 25 at the fitted one lower the top by
    // 10, which puts both on the same baseline.
    const int baseline = int(std::lround(full.Ascent() - fit.Layout().Ascent()));
    int top = y + baseline;
    int bottom = y + full.RowHeight();
    // With height 100, fitted rows 94 high and a baseline shift of 10, only 6 are left to sink, so
    // the rows start at y + 6 and end at y + 100.
    if (fit.Rows().size() > 1) {
        // Rows that must stay within the height sink towards the first row's baseline as far as
        // the height lets them, and end at it.
        top = y + std::clamp(height - fit.Height(), 0, baseline);
        bottom = std::min(top + fit.Height(), y + height);
    }
    m_vpe.SetFont(selected.name, fit.Size());
    // A text cut or broken onto rows is written in a box as wide as it may be, so it breaks there.
    const int boxWidth = x2 < 0 ? -x2 : x2 - x;
    // An x2 of -1 is tested first because boxWidth is meaningless for it. A text that merely
    // shrank keeps the caller's x2.
    const bool narrower = x2 == -1 || (wrapped && boxWidth != width);
    const int x2Written = (tooLong || wrapped) && narrower ? -width : x2;
    out.WriteText(x, top, x2Written, -(bottom - top), fit.Text());
    m_vpe.SetFont(selected.name, selected.size);
    m_vpe.setTextColor(color);
    return out.LastBottom();
}

int ZgnPrintFrame::WriteValue(int x, int y, int width, int room, const QString& text,
                              const QString& fieldName, int height)
{
    const int needed = print::TextLayout(text, m_vpe.Font(), 0).MeasuredWidth();
    // The box grows from width up to room as the text needs, and the caller gets the growth back
    // to shift what follows. With width 300 and room 450, a text of 380 returns 80 and one of 600
    // returns 150. The max keeps the upper bound from falling below the lower, which std::clamp
    // requires.
    const int box = std::clamp(needed, width, std::max(width, room));
    // A value breaks onto rows only where even 6 pt leave it too long for its one row.
    const bool rows = height > 0 && OneRowSize(text, box) == 0;
    // The box already respects the room, so none is passed on.
    WriteRow(x, y, -box, text, fieldName, 0, rows ? height : 0);
    return box - width;
}

QString ZgnPrintFrame::RowFieldName(const QString& label)
{
    const QString name = label.trimmed();
    // An empty label or a bare "in" would name no field in the message list, so the place of birth
    // is named instead.
    return name.isEmpty() || name == QStringLiteral("in") ? QStringLiteral("Geburtsort") : name;
}

int ZgnPrintFrame::WriteParentsLabel(int x, int y, int x2, int y2, int lineX)
{
    const QString text = QStringLiteral("Gesehen! Erziehungsberechtigte/r:");
    SetLabelFont();
    // The label has to end 20 before the line at lineX: x 200 and lineX 900 leave 680. If no size
    // fits, the normal label size stays.
    const double size = OneRowSize(text, lineX - x - 20);
    if (size > 0)
        m_vpe.SetFont(kArial, size);
    const int bottom = Out().WriteText(x, y, x2, y2, text);
    // Selects the label size again, since the label may have been shrunk.
    SetLabelFont();
    return bottom;
}

void ZgnPrintFrame::AddSubjectsOverflow()
{
    m_errors += GetTooMuchTextMsg(m_pupil, QStringLiteral("Fächer"));
}

int ZgnPrintFrame::LabelAlignedY(int lastBottom, int labelSize, int valueSize)
{
    // Gives the top for a value that follows a label of another size. Last bottom 500, label size
    // 8 and value size 12 give 500 - 8.52 + 12.78 - 50 = 454.26, so 454.
    return int(Vb::RoundHalfEven(lastBottom - 1.065 * labelSize + 1.065 * valueSize - (4 * valueSize + 2)));
}

void ZgnPrintFrame::Underline(int x, int x2)
{
    // Uses the bottom of the latest output, so it must be called right after the text it
    // underlines.
    const int B = Out().LastBottom();
    Out().DrawLine(x, B, x2, B);
}

void ZgnPrintFrame::GuideLines(int x1, int start, int limit, int x2, int d)
{
    // A distance of 0 or less means no lines; it would also keep the loop below from reaching its
    // limit.
    if (d <= 0)
        return;
    // The limit is included: start 500, limit 700 and distance 80 draw at 500, 580 and 660.
    for (int y = start; y <= limit; y += d)
        Out().DrawLine(x1, y, x2, y);
}

QString ZgnPrintFrame::GenderSuffix(int code)
{
    if (code == 1)
        return QString();
    if (code == 2)
        return QStringLiteral("in");
    // Any code other than 1 and 2 gets the form that covers both.
    return QStringLiteral("/in");
}

double ZgnPrintFrame::MeasureRowHeight()
{
    SetTextFont();
    // Ten rows are measured and divided by ten, which spreads the rounding of a single
    // measurement. The text font stays selected afterwards.
    m_vpe.MeasureText(200, 200, -100, -1, QStringLiteral(" \n \n \n \n \n \n \n \n \n "));
    m_rowHeight = m_vpe.MeasuredHeight() / 10.0;
    return m_rowHeight;
}

double ZgnPrintFrame::NeededHeight(int x, int y, int x2, const QString& rows)
{
    if (m_rowHeight < 0)
        MeasureRowHeight();
    double needed = mod_Main::GetVPETxtRowsHeight(rows, m_rowHeight);
    // Rows stored at another width (the other paper format, an older margin) break again in a
    // narrower box and would run past it unnoticed: the rows the box makes of them count too.
    if (!rows.isEmpty() && m_rowHeight > 0) {
        // Measures in the font selected now, so the text font must be active. With a row height of
        // 40, five stored rows that measure 280 in this box count as seven, and the need becomes
        // at least 280.
        m_vpe.MeasureTextBox(x, y, x2, -1, rows);
        const long stored = rows.count(QLatin1Char('\n')) + 1;
        const long broken = std::lround(m_vpe.MeasuredHeight() / m_rowHeight);
        if (broken > stored)
            needed = std::max(needed, broken * m_rowHeight);
    }
    return needed;
}

void ZgnPrintFrame::WriteZgnText(int x, int y, int x2, int y2, const QString& storedText, double boxHeight,
                                 const QString& fieldName)
{
    // Selects the text font only while the row height is unknown. For later texts of the same
    // pupil the caller must have it selected.
    if (m_rowHeight < 0)
        MeasureRowHeight();
    // A damaged text is listed and left out, rather than stopping the run with an error dialog.
    bool readable = true;
    const QString rows = mod_Main::GetVPETxtRowsByRTFTxt(storedText, &readable);
    if (!readable) {
        m_errors += GetUnreadableTextMsg(m_pupil, fieldName);
        return;
    }
    const double needed = NeededHeight(x, y, x2, rows);
    // A negative box height leaves no room at all.
    const double room = boxHeight < 0 ? 0 : boxHeight;
    if (needed > room) {
        // Long texts are listed in a blank run too, unlike single rows. The message is added even
        // if the box has no room for the red rows.
        m_errors += GetTooMuchTextMsg(m_pupil, fieldName);
        // The red rows stay inside the box they overflow; a box without room shows none.
        const int height = int(std::floor(room));
        if (height > 0) {
            m_vpe.setTextColor(255);
            Out().WriteText(x, y, x2, -height, rows);
            m_vpe.setTextColor(0);
        }
        return;
    }
    Out().WriteText(x, y, x2, y2, rows);
    m_vpe.setTextColor(0);
}

// Runs after the card function, so the letters lie over the finished card, one to a row.
void ZgnPrintFrame::DrawDraftMark()
{
    m_vpe.SetFont(kArial, m_run.DraftFontSize);
    m_vpe.SetTextStyle(m_run.DraftAlign, true, false, false, false);
    Out().WriteText(m_run.DraftX, m_run.DraftY, m_run.DraftX2, m_run.DraftY2,
                    QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
    // Without this reset the mark's style would carry over to the next card.
    m_vpe.SetTextStyle(0, false, false, false, false);
}

void ZgnPrintFrame::DrawWappen(int x, int y)
{
    if (m_run.WappenFile.isEmpty() || m_wappen < 0)
        return;
    if (m_wappen == 0) {
        // Looked at once a run: a picture that cannot be read is left out on every page.
        QImageReader reader(m_run.WappenFile);
        // Decodes the whole picture, so a damaged file counts as missing just like an absent one.
        m_wappen = reader.read().isNull() ? -1 : 1;
        if (m_wappen < 0)
            return;
    }
    m_vpe.PenOff();
    m_vpe.DrawPicture(x, y, -1, -1, m_run.WappenFile, 2);
    // Gives the pen back the width from setUpPage, which the lines drawn after the picture need.
    m_vpe.setPenWidth(1);
}

QString ZgnPrintFrame::WappenMissingLine(const QString& file)
{
    return QStringLiteral("Die Wappendatei '") + QFileInfo(file).fileName() +
           QStringLiteral("' fehlt oder ist kein lesbares Bild.");
}

QString ZgnPrintFrame::WappenMissingText(const QString& file)
{
    return WappenMissingLine(file) + QStringLiteral("\n\n»  Die Zeugnisse werden ohne Wappen gedruckt.");
}

void ZgnPrintFrame::tellWappenMissing()
{
    // Told once for each file while the program runs: a teacher who keeps the choice is not stopped
    // by the same note at every print.
    static QSet<QString> told;
    if (told.contains(m_run.WappenFile))
        return;
    // The set is static and so shared by all frames: a later run with the same file stays quiet,
    // another file is told once.
    told.insert(m_run.WappenFile);
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    forms::MsgBox(WappenMissingText(m_run.WappenFile), forms::Buttons::OKOnly, forms::Icon::Information,
                  kTitle);
    QGuiApplication::restoreOverrideCursor();
}

double ZgnPrintFrame::PreviewZoom(double screenWidth, double screenHeight, bool landscape)
{
    // A4 in twips, to match the screen sizes. After 500 of the width and 1200 of the height are
    // set aside, each zoom is cut to whole percent and the smaller wins. A screen of 28800 by
    // 16200 in portrait gives 2.37 and 0.89, so 0.89 and the whole sheet is visible.
    const double sheetWidth = landscape ? 16839.9 : 11907;
    const double sheetHeight = landscape ? 11907 : 16839.9;
    const double zx = Vb::Int((screenWidth - 500) / sheetWidth * 100) / 100;
    const double zy = Vb::Int((screenHeight - 1200) / sheetHeight * 100) / 100;
    return zy < zx ? zy : zx;
}

QString ZgnPrintFrame::GetTooMuchTextMsg(const Pupil& pupil, const QString& fieldName)
{
    // Ends in a line break, so messages can simply be appended to m_errors, one to a line.
    return QStringLiteral("Fehler in Zeugnis '") + pupil.Vorname + QLatin1Char(' ') + pupil.Name +
           QStringLiteral("' :   Zuviel Text in Feld '") + fieldName + QStringLiteral("'\n");
}

QString ZgnPrintFrame::GetUnreadableTextMsg(const Pupil& pupil, const QString& fieldName)
{
    return QStringLiteral("Fehler in Zeugnis '") + pupil.Vorname + QLatin1Char(' ') + pupil.Name +
           QStringLiteral("' :   Text in Feld '") + fieldName + QStringLiteral("' ist nicht lesbar\n");
}
