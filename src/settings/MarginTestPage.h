#pragma once

#include <QString>
#include <QtGlobal>

class PrintEngine;

// The margin test page: one landscape A4 sheet (the folded A5 report) with two edge rulers that show
// how much of the sheet's left and right edge the printer cannot print, the frames of the report's
// fields placed with the chosen outer margin, and the punch holes. A frame that is not closed at the
// left or right tells the teacher that the outer margin is too small for that printer.
//
// Three windows print it through their button "Testseite drucken"; they differ in texts, the fold
// line and how the left ruler line is drawn (Member).
namespace MarginTestPage {

enum class Member {
    Standards, // dlg_EKlaStnd: louder texts, no advice, the fold drawn
    Margins,   // frmFormMarg
    Hint       // frmKlaSt12HinwMarg: the margins dialog's page at 6 mm, levels 1-2, inner holes
};

struct Input {
    qint32 m = 60;            // outer margin in 0.1 mm
    bool upperLevels = false; // the field layout of class levels 3-4
    bool innerHoles = true;   // holes beside the fold, else at the outer edges
};

// Draws the page on the open document of the engine (page set-up, rulers, texts, frames, fold,
// holes), 0.1 mm on a landscape A4 sheet.
void Draw(PrintEngine& vpe, const Input& input, Member member);

// The whole print: closes any open document, opens one, readies the printer (clsApp::IsPrinterOk;
// when that fails the document is closed and nothing printed), draws the page and prints it at once
// without a printer dialog ("PDF-Datei" asks for the file), then closes the document. A failure is
// reported with the window's name and the button's handler name and leaves no document open.
// Returns whether the page was printed.
bool Print(PrintEngine& vpe, const Input& input, Member member, const QString& module);

} // namespace MarginTestPage
