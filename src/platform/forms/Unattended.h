#pragma once

#include "platform/forms/MsgBox.h"

#include <QStringList>

namespace forms {

// While the desktop session ends (a logout, a shut-down, a signal to end), nobody is there to answer:
// for as long as one of these lives, no message box and no dialog is shown. Each box gets the answer
// its question names as the one that removes, overwrites and drops nothing (AnswerOf), whether asked
// now or already open when the end came; each dialog answers as if closed, and what the boxes said
// goes to the error output, the one place a session's end leaves it.
class Unattended {
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;

    static bool IsOn();
    // The answer a box gets when nobody is there: the one its question names, the only button of a box
    // of one. Which answer loses nothing is known only where the question is asked, never from its
    // buttons: a question that names none gets the button that goes back ("Abbrechen", else "Nein"),
    // which does nothing she was asked to confirm.
    static Answer AnswerOf(const MsgBoxRequest& request);
    // The texts of the boxes answered since the first of these began (tests read them).
    static QStringList Said();
    // Notes a box answered while unattended.
    static void Note(const MsgBoxRequest& request);
};

} // namespace forms
