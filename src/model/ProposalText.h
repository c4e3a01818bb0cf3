#pragma once

#include <QString>
#include <QtGlobal>

// The two rules every text window, dialog and insertion shares: how a proposal is numbered, and how
// the first-name placeholder "£" of a stored wording turns into a name and back.
//
// Text number: grade × 10000 + TextID for kinds 1 to 3, 70000 + TextID for kind 4; a number is
// taken apart by its last four digits (the TextID) within the kind at hand, its leading digit is
// not compared with grade or kind.
namespace ProposalText {

// The character that stands for the first name in a stored wording.
inline constexpr QChar Placeholder = QChar(0x00A3);

// The number of a proposal; 0 for a TextID outside 1 to 9999 (a file made elsewhere), which then has
// no number and is never found by one.
qint32 TextNr(qint32 textArt, qint32 textNote, qint32 textID);
// The TextID a number names.
qint32 TextIDOfNr(qint32 textNr);
// Whether a typed text is a text number: blanks at either end aside, only the digits 0 to 9, with a
// value from 10001 to 79999. No locale reading ("20.345", "2e4", "-20345" are no numbers).
bool IsTextNr(const QString& typed);
// The value of a typed text number; 0 when IsTextNr is false.
qint32 TextNrValue(const QString& typed);

// The name a proposal list puts in: the first name as given, or "Tim" / "Tina" when it is empty or
// blanks only.
QString ListName(const QString& vorname, bool isGeschlM);
// The name a text handed out for insertion carries: the first name as given, or "<Tim>" / "<Tina>".
QString InsertName(const QString& vorname, bool isGeschlM);
// The placeholder shown in the editing dialogs: "<Tim>" / "<Tina>".
QString DialogName(bool isGeschlM);
// Every "£" of a wording replaced by the name, also inside a word ("£s").
QString PutName(const QString& wording, const QString& name);
// The first name in a text (a report's selection) replaced by the given placeholder text. The name
// is trimmed (an empty name changes nothing) and matched without regard to case as a whole word, or
// followed by a genitive "s": for "Ben", "Bens" becomes "<placeholder>s" and "haben" stays.
QString NameToPlaceholder(const QString& text, const QString& vorname, const QString& placeholder);

} // namespace ProposalText
