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

// The rows of a stored text, one per line, separated by "\n", without "\n" at the end. A soft
// hyphen that ends a row prints as "-", every other one vanishes. "" without any row.
QString GetVPETxtRowsByRTFTxt(const QString& storedText, bool* ok = nullptr);

// The height that print rows need: 0 for "", otherwise (number of "\n" + 1) times the row height.
double GetVPETxtRowsHeight(const QString& rows, double rowHeight);

// The running text of a stored text: rows joined without a separator, a row ending in a hyphenation
// (a soft hyphen, or a letter and "-") joined to the next without it, "\n" at each paragraph end and
// for each empty row. "" without any row.
QString ConvertRTFUngebrochen(const QString& storedText, bool* ok = nullptr);

// True when the text is one letter A-Z, a-z or one of "ÄäÖöÜüß".
bool IsLetter(const QString& text);

} // namespace mod_Main
