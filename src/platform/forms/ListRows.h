#pragma once

class QFont;

// Two rules that hold for the rows of every list and grid of the program, whatever the list's own code
// does:
//   - A row is tall enough for the capitals of its font with their accents. A font's line (its ascent
//     and descent) need not hold them: the dots of „Ö“ in DejaVu Sans, the system's usual font, reach
//     two pixels above its ascent at 9 pt, and a row of one line's height, its text in the middle,
//     reads „Özdemir“ as „Ozdemir“.
//   - A row looks chosen only when it is chosen. The keyboard's place in a list (its current row) is
//     drawn by the toolkit's style with a frame and a tint of the colour of a chosen row, so the one
//     class of a list of several choices looked chosen while OK said none was; a row not chosen shows
//     the keyboard's place as a thin dotted outline only.
// The program puts the rules onto its application as it prepares it; a test that wants them installs
// them itself.
namespace forms {

// The least height in pixels of a row that shows one line of text in font, its text in the middle:
// the font's line, what its accented capitals reach above its ascent once above and once below, and a
// pixel of room at each edge.
int RowHeightFor(const QFont& font);

// Installs the rules on the running application's style; a second call does nothing.
void InstallListRows();

} // namespace forms
