#pragma once

class TwipsGeometry;

// The view routines of the program module that every report form uses to show its card as a sheet
// of paper on a grey desk: the desk follows the form, scroll bars appear when the sheet does not fit,
// the sheet casts a shadow, and every rich-text area gets a sunken frame of six lines. All values are
// twips in the coordinates of the containing box. Each routine catches its own failure.
namespace mod_Main {

struct tSize {
    float Width = 0;
    float Height = 0;
};

// Sizes the window box to the form's inner extent: 30 twips left, right and below, its top kept;
// an extent that leaves 500 twips or less changes nothing.
void ResizeFenster(TwipsGeometry& box, double innerWidth, double innerHeight);

// Shows, places and ranges the two scroll bars (QScrollBar widgets) and the corner box for a window
// box of the size fenster and a sheet extent paper; each shown bar starts at 0.
void ResizeFensterCtrls(const tSize& fenster, const tSize& paper, TwipsGeometry& hscr, TwipsGeometry& vscr,
                        TwipsGeometry& fillBox);

// Places the four shadow rectangles along the sheet's bottom and right edge.
void DrawPaperShadow(const TwipsGeometry& paper, TwipsGeometry& s0, TwipsGeometry& s1, TwipsGeometry& s2,
                     TwipsGeometry& s3);

// Places six lines from index n of the line array as a sunken frame around the control.
void DrawBorder(const TwipsGeometry& ctrl, TwipsGeometry* lines, int n);

// The screen measures the view reads from the system object (twips).
double ScreenTwpPx();
double ScreenTwpPy();
double HScrollBarHeight();
double VScrollBarWidth();

} // namespace mod_Main
