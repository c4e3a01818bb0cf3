#pragma once

#include "model/mod_MainTextKrit.h"

#include <QString>

class RichTextField;

// The main module's routines of the text-proposal bank.
namespace mod_Main {

// Ctrl+Space in a report field: the text number typed just before the caret is replaced by its
// proposal of the field's kind (1 or 2 by class level, 3 for the assessment of levels 3 and 4, 4 for
// notes and remarks), with the first name (as typed in the form) put in, for the pupil's sex. A
// blank or empty first name, no word before the caret, a word that is no text number, or a number
// without proposal is told in a warning box titled "Textvorschlag einfügen", and the field stays as
// it was. A failure is reported ("bM" :: "ReplaceTextNrInText").
void ReplaceTextNrInText(qint32 vTextArt, RichTextField& rHEd, const QString& vVorname, bool vIsGeschlM);

// Puts a proposal's finished wording in place of the field's selection (or at its caret): one blank
// goes in front when the character before is a full stop, the text is laid out again and the caret
// ends right behind the wording. The insertion by number and the main window's insertion from the
// text windows both use it.
void InsertTextAtCaret(RichTextField& rHEd, const QString& vText);

} // namespace mod_Main
