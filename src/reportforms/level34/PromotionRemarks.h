#pragma once

#include <QString>

// What a click on a promotion option does to the remarks of a year report: the remarks are
// replaced by the new word without asking only while they hold nothing but a promotion word; text
// the teacher typed is replaced only when the teacher agrees.
namespace PromotionRemarks {

// True when the remarks' plain text, trimmed, is empty, "Versetzt" or "Nicht versetzt".
bool IsReplaceableUnasked(const QString& plainText);
// The question for remarks that hold other text; an empty new word asks to delete them.
QString QuestionText(const QString& newWord);
// Whether the remarks may become the new word: unasked for a promotion word, else the teacher's
// "Ja" ("Nein" is the default button).
bool MayReplace(const QString& plainText, const QString& newWord);

} // namespace PromotionRemarks
