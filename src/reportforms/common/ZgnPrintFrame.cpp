#include "reportforms/common/ZgnPrintFrame.h"

#include "app/CritErrorHandler.h"
#include "app/clsApp.h"
#include "app/clsSettings.h"
#include "app/clsSettingsOpt.h"
#include "app/clsSystem.h"
#include "app/mod_Main.h"
#include "model/clsKla.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Zeugnisdruck ...");
const QString kArial = QStringLiteral("arial");

QString joinLines(const QString& first, const QString& second, const QString& third = QString())
{
    QString text = first;
    if (!second.isEmpty())
        text += QLatin1Char('\n') + second;
    if (!third.isEmpty())
        text += QLatin1Char('\n') + third;
    return text;
}

} // namespace

ZgnPrintFrame::ZgnPrintFrame(PrintEngine& vpe, Run run) : m_vpe(vpe), m_run(std::move(run)) {}

ZgnPrintFrame::Run ZgnPrintFrame::ReadRun(const QString& formName, const clsKla& kla, bool landscape)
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
    clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
    if (clsSettingsOpt* options = settings ? settings->Optionen() : nullptr) {
        run.HeaderCountryOption = options->HeaderCountryOption();
        run.HeaderCountryText = options->GetHeaderCountryText();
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
        setUpPage();
        m_errors.clear();
        if (start > end) {
            // Nothing to lay out: an empty preview or an empty print would only puzzle.
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            forms::MsgBox(QStringLiteral("Es gibt keine Zeugnisse zu drucken."), forms::Buttons::OKOnly,
                          forms::Icon::Information, kTitle);
            QGuiApplication::restoreOverrideCursor();
            return;
        }
        for (qint32 i = start; i <= end; ++i) {
            m_pupil = m_run.PupilAt ? m_run.PupilAt(i) : Pupil{};
            m_rowHeight = -1;
            card(*this, i);
            if (vorab)
                DrawDraftMark();
            if (i < end)
                m_vpe.NewPage();
        }

        if (preview) {
            // Overflowing texts show in red; the list is for a print only.
            m_vpe.setCurrentPage(1);
            const double zoom = PreviewZoom(m_run.ScreenWidth, m_run.ScreenHeight, m_run.Landscape);
            m_vpe.setPreviewZoom(zoom);
            m_vpe.setZoom(zoom);
            m_vpe.ShowPreview();
        } else if (!m_errors.isEmpty()) {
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

void ZgnPrintFrame::SetFont(const QString& name, int size, bool bold)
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
    SetFont(m_run.ZgnTexteFont, m_pupil.ZgnTexteFontSize, false);
}

void ZgnPrintFrame::WriteHeader(int H, int R, int countryHeight)
{
    if (m_run.HeaderCountryOption != 0) {
        SetFont(kArial, 8, false);
        m_vpe.WriteText(H, 100, R, countryHeight, m_run.HeaderCountryText);
    }

    SetFont(m_run.SNameFont, m_run.SNameFontSize, m_run.SNameFontBold);
    int y = 160;
    if (m_run.Landscape) {
        y = 200;
        if (!m_run.Schulname2.isEmpty())
            y = 180;
        if (!m_run.Schulname3.isEmpty())
            y = 160;
    }
    m_vpe.WriteText(H, y, R, -1, joinLines(m_run.Schulname1, m_run.Schulname2, m_run.Schulname3));
    const int B = m_vpe.LastBottom();
    m_vpe.DrawLine(H, B, R, B);
    SetFont(kArial, 6, false);
    m_vpe.WriteText(H, B + 5, -300, -30, QStringLiteral("Name der Schule"));

    SetFont(m_run.ZgnTitleFont, m_run.ZgnTitleFontSize, m_run.ZgnTitleFontBold);
    int t = B + 60;
    if (m_run.Landscape)
        t = m_run.ZgnTitle2.isEmpty() ? 440 : 400;
    m_vpe.WriteText(H, t, R, -1, joinLines(m_run.ZgnTitle1, m_run.ZgnTitle2));
}

int ZgnPrintFrame::WriteLabel(int x, int y, int x2, int y2, const QString& text)
{
    SetLabelFont();
    return m_vpe.WriteText(x, y, x2, y2, text);
}

int ZgnPrintFrame::LabelAlignedY(int lastBottom, int labelSize, int valueSize)
{
    return int(Vb::RoundHalfEven(lastBottom - 1.065 * labelSize + 1.065 * valueSize - (4 * valueSize + 2)));
}

void ZgnPrintFrame::Underline(int x, int x2)
{
    const int B = m_vpe.LastBottom();
    m_vpe.DrawLine(x, B, x2, B);
}

double ZgnPrintFrame::MeasureRowHeight()
{
    SetTextFont();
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
        m_vpe.MeasureTextBox(x, y, x2, -1, rows);
        const long stored = rows.count(QLatin1Char('\n')) + 1;
        const long broken = std::lround(m_vpe.MeasuredHeight() / m_rowHeight);
        if (broken > stored)
            needed = std::max(needed, broken * m_rowHeight);
    }
    return needed;
}

void ZgnPrintFrame::WriteZgnText(int x, int y, int x2, int y2, const QString& storedText, int boxHeight,
                                 const QString& fieldName)
{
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
        m_vpe.setTextColor(255);
        m_errors += GetTooMuchTextMsg(m_pupil, fieldName);
    }
    m_vpe.WriteText(x, y, x2, y2, rows);
    m_vpe.setTextColor(0);
}

void ZgnPrintFrame::DrawDraftMark()
{
    m_vpe.SetFont(kArial, m_run.DraftFontSize);
    m_vpe.SetTextStyle(2, true, false, false, false);
    m_vpe.WriteText(m_run.DraftX, m_run.DraftY, m_run.DraftX2, m_run.DraftY2,
                    QStringLiteral("E\nN\nT\nW\nU\nR\nF"));
    m_vpe.SetTextStyle(0, false, false, false, false);
}

double ZgnPrintFrame::PreviewZoom(double screenWidth, double screenHeight, bool landscape)
{
    const double sheetWidth = landscape ? 16839.9 : 11907;
    const double sheetHeight = landscape ? 11907 : 16839.9;
    const double zx = Vb::Int((screenWidth - 500) / sheetWidth * 100) / 100;
    const double zy = Vb::Int((screenHeight - 1200) / sheetHeight * 100) / 100;
    return zy < zx ? zy : zx;
}

QString ZgnPrintFrame::GetTooMuchTextMsg(const Pupil& pupil, const QString& fieldName)
{
    return QStringLiteral("Fehler in Zeugnis '") + pupil.Vorname + QLatin1Char(' ') + pupil.Name +
           QStringLiteral("' :   Zuviel Text in Feld '") + fieldName + QStringLiteral("'\n");
}

QString ZgnPrintFrame::GetUnreadableTextMsg(const Pupil& pupil, const QString& fieldName)
{
    return QStringLiteral("Fehler in Zeugnis '") + pupil.Vorname + QLatin1Char(' ') + pupil.Name +
           QStringLiteral("' :   Text in Feld '") + fieldName + QStringLiteral("' ist nicht lesbar\n");
}
