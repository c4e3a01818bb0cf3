#pragma once

#include <QString>
#include <QtGlobal>

class RichTextField;

// The report-text routines of the program module that every report form, the card prints, the
// comparison window and the list of verbal assessments share: a field's content as its stored text,
// a stored text as print rows or as running text, the height of print rows, and the font of a field.
//
// The text routines catch their own failures: a damaged stored text (a row never closed) is reported
// to the central error handler and gives "". Given ok, they report nothing and set it instead (true
// when the text could be read), so a print can list the card's field as faulty.
namespace mod_Main {

// The stored text of the field's content, "" for an empty field; afterwards the caret stands at the
// text start and nothing is selected. A failure is reported and gives "", with redraw on again.
QString GetTextByField(RichTextField& field);

// The rows of a stored text, one per line, separated by "\n", without "\n" at the end. A soft
// hyphen that ends a row prints as "-", every other one vanishes. "" without any row.
QString GetVPETxtRowsByRTFTxt(const QString& storedText, bool* ok = nullptr);

// The height that print rows need: 0 for "", otherwise (number of "\n" + 1) times the row height.
double GetVPETxtRowsHeight(const QString& rows, double rowHeight);

// The running text of a stored text: rows joined without a separator, a row the program hyphenated (a
// soft hyphen where it breaks) joined to the next without it, a hyphen she typed kept, "\n" at each
// paragraph end (the last one too) and for each empty row. "" without any row.
QString ConvertRTFUngebrochen(const QString& storedText, bool* ok = nullptr);

// True when the text is one letter A-Z, a-z or one of "ÄäÖöÜüß".
bool IsLetter(const QString& text);

// Sets the font of the field's whole text. A size whose fourfold does not fit 16 bits (over 8191
// points) is a failure: reported ("M_MAIN"), the font stays.
void objHED_FontSet(RichTextField& field, const QString& fontName, int size);

} // namespace mod_Main
