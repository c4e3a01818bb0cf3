/*
 * Draws and prints a sheet on which a printer's unprintable edge can be read off. Print handles
 * the document and the printer check and calls Draw, which sets up the page and then places
 * rulers, texts, field frames, the fold and the holes. Coordinates are tenths of a millimetre on a
 * sheet 2970 wide and 2100 high. The frames use the same geometry as the A5 page preview, so a
 * change of the report layout has to be made in both.
 */
#include "settings/MarginTestPage.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "platform/base/Vb.h"
#include "platform/print/PrintEngine.h"

namespace MarginTestPage {

namespace {

int round(double v)
{
    return int(Vb::RoundHalfEven(v));
}

// Two mirrored rulers halfway down the sheet: a tick at d from the left edge has its partner at
// 2970 - d. Ticks lost at an edge show how many millimetres the printer leaves out.
void rulers(PrintEngine& vpe, Member member)
{
    if (member == Member::Standards)
        vpe.DrawLineB(0, 1050, 250, 1050);
    else
        vpe.DrawLine(0, 1050, 250, 1050);
    vpe.DrawLine(2720, 1050, 2970, 1050);
    vpe.SetFont(QStringLiteral("arial"), 10);
    vpe.setBold(false);
    for (int d = 0; d <= 200; d += 10) {
        // A tick each millimetre, longer at 5 mm and longest at 10 mm: d = 50 gives 30 units up
        // and down, d = 100 gives 50, d = 70 gives 20.
        const int h = d % 100 == 0 ? 50 : d % 50 == 0 ? 30 : 20;
        if (d % 100 == 0) {
            // d is in tenths of a millimetre, so the labels read 0, 10 and 20.
            const QString mm = QString::number(d / 10);
            vpe.WriteText(d - 20, 950, d + 50, -1, mm);
            vpe.WriteText(2950 - d, 950, 3020 - d, -1, mm);
        }
        vpe.DrawLine(d, 1050 - h, d, 1050 + h);
        vpe.DrawLine(2970 - d, 1050 - h, 2970 - d, 1050 + h);
    }
    vpe.WriteText(230, 950, 330, -1, QStringLiteral("mm"));
    vpe.WriteText(2680, 950, 2800, -1, QStringLiteral("mm"));
}

void texts(PrintEngine& vpe, Member member)
{
    // Set again because rulers leaves the font at size 10.
    vpe.SetFont(QStringLiteral("arial"), 20);
    vpe.setBold(false);
    if (member == Member::Standards) {
        vpe.WriteText(1150, 850, 2500, -1, QStringLiteral("T E S T D R U C K  !!!!"));
        vpe.WriteText(550, 1000, 2500, -1,
                      QStringLiteral("Dies ist ein Maßstab zur Ermittlung des nicht bedruckbaren"));
        vpe.WriteText(1200, 1200, 2500, -1, QStringLiteral("B l a t t r a n d e s !!!!"));
        return;
    }
    vpe.WriteText(1170, 480, 2500, -1, QStringLiteral("T E S T D R U C K"));
    vpe.WriteText(550, 1000, 2500, -1,
                  QStringLiteral("Dies ist ein Maßstab zur Ermittlung des nicht bedruckbaren"));
    vpe.WriteText(1200, 1110, 2500, -1, QStringLiteral("B l a t t r a n d e s."));
    vpe.WriteText(
        280, 1500, -1, -1,
        QStringLiteral("Vergrößern Sie den äußeren Rand,\r\nwenn die Textrahmen links bzw. rechts\r\n"
                       "nicht geschlossen sind."));
}

void frames(PrintEngine& vpe, const Input& in)
{
    // m and r are the outer edges of the two pages, i the column of field values, p the right end
    // of the left page, q the left start of the right page. For levels 3-4 the pages are 1170 wide
    // and move with the margin: m = 60 gives p = 1230, q = 1740, r = 2910. Otherwise p and q stay
    // 175 from the fold at 1485, and a larger margin narrows the fields.
    const int m = in.m;
    const bool up = in.upperLevels;
    const int r = 2970 - m;
    const int i = m + 300;
    const int p = up ? m + 1170 : 1310;
    const int q = up ? 1800 - m : 1660;
    // Left page, both layouts.
    vpe.DrawBox(i, 100, up ? m + 798 : m + 800, 130);
    vpe.DrawBox(i, 180, p, 300);
    vpe.DrawBox(i, 390, p, 450);
    vpe.DrawBox(m, 575, m + 110, up ? 615 : 610);
    vpe.DrawBox(i, 560, i + 180, 610);
    vpe.DrawBox(i + 300, 575, i + 450, 610);
    vpe.DrawBox(i + 480, 560, i + 700, 610);
    vpe.DrawBox(m, 700, m + 240, 740);
    vpe.DrawBox(i, 680, p, 740);
    if (up) {
        vpe.DrawBox(m, 900, m + 500, 940);
        // Six rows, 100 apart: the first runs from 1000 to 1040, the last from 1500 to 1540.
        for (int k = 1; k <= 6; ++k) {
            const int y = 900 + 100 * k;
            const int y2 = 940 + 100 * k;
            vpe.DrawBox(m, y, m + 220, y2);
            vpe.DrawLine(i, y2, i + 250, y2);
            vpe.DrawBox(i + 330, y, i + 550, y2);
            vpe.DrawLine(p - 250, y2, p, y2);
        }
        vpe.DrawBox(q, 100, r, 1370);
    } else {
        vpe.DrawBox(m, 800, p, 1190);
        vpe.DrawBox(m, 1202, p, 2000);
        vpe.DrawBox(q, 100, r, 950);
        vpe.DrawBox(q, 1000, q + 210, 1040);
        vpe.DrawBox(q + 250, 1000, r, 1370);
    }
    // Right page, both layouts.
    const double w = r - q - 10;
    vpe.DrawBox(q, 1420, q + 210, 1460);
    vpe.DrawBox(q + 250, 1420, r, 1550);
    vpe.DrawBox(q, 1600, q + 210, 1640);
    vpe.DrawBox(q + 250, 1600, q + 550, 1640);
    // Two signature-like lines with a box between them, measured from w, the page width less 10.
    // With m = 60 at the lower levels w is 1240, so the first line ends at 2083, the second starts
    // at 2487 and the box spans 2215 to 2355. The second is a box of no height.
    vpe.DrawLine(q, 1790, round(w / 3 + q + 10), 1790);
    vpe.DrawBox(round(2 * w / 3 + q), 1790, r, 1790);
    vpe.DrawBox(round(w / 2 + q - 65), 1770, round(w / 2 + q + 10 + 65), 1850);
    vpe.DrawBox(q, 1985, q + 460, 2025);
    vpe.DrawLine(q + 500, 2025, r, 2025);
}

void holes(PrintEngine& vpe, bool inner)
{
    // These are left edges of circles 50 wide. The centres lie 110 from the fold (1375 and 1595)
    // or 110 from the sheet's edges (110 and 2860), and at 645 and 1455, evenly about the middle
    // at 1050.
    const int left = inner ? 1350 : 85;
    const int right = inner ? 1570 : 2835;
    for (int y : {620, 1430}) {
        vpe.DrawEllipse(left, y, left + 50, y + 50);
        vpe.DrawEllipse(right, y, right + 50, y + 50);
    }
}

} // namespace

void Draw(PrintEngine& vpe, const Input& input, Member member)
{
    vpe.setPageFormatFlag(-1);
    // The positions assume the landscape A4 sheet, whatever page the engine was left at.
    vpe.setPageWidth(2100);
    vpe.setPageHeight(2970);
    vpe.setPageOrientation(2);
    vpe.setPageBreakMode(2);
    vpe.setPenWidth(1);
    // The Hint page ignores the caller's input.
    const Input in = member == Member::Hint ? Input{60, false, true} : input;
    rulers(vpe, member);
    texts(vpe, member);
    frames(vpe, in);
    if (member == Member::Standards)
        vpe.DrawLine(1485, 0, 1485, 2100);
    holes(vpe, in.innerHoles);
}

bool Print(PrintEngine& vpe, const Input& input, Member member, const QString& module)
{
    const QString label = member == Member::Standards ? QStringLiteral("cmdPrTestPage_Click")
                                                      : QStringLiteral("cmdRandPrTest_Click");
    try {
        // Loops because more than one document may be open; the new one then starts alone.
        while (vpe.IsDocumentOpen())
            vpe.CloseDocument();
        vpe.OpenDocument();
        if (!mod_Main::gobjApp || !mod_Main::gobjApp->IsPrinterOk(vpe)) {
            vpe.CloseDocument();
            return false;
        }
        Draw(vpe, input, member);
        // The result is kept so that the document can be closed before returning, whether or not
        // printing succeeded.
        const bool printed = vpe.PrintDocument(false);
        vpe.CloseDocument();
        return printed;
    } catch (...) {
        // Closed before the failure is reported, so no document stays open while the message is
        // up.
        vpe.CloseDocument();
        CritErrorHandler::ShowCritError(module, label);
        return false;
    }
}

} // namespace MarginTestPage
