#pragma once

#include "platform/forms/MsgBox.h"

#include <QStringList>

namespace forms {

// While the desktop session ends (a logout, a shut-down, a signal to end), nobody is there to answer:
// for as long as one of these lives, no message box and no dialog is shown. Each box is answered the
// way that keeps what she typed and her data (SafeAnswer), each dialog answers as if closed, and what
// the boxes said goes to the error output, the one place a session's end leaves it.
class Unattended {
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;

    static bool IsOn();
    // "Ja" where it is offered (store, keep, close after storing), else "OK", else "Ignorieren", else
    // "Abbrechen": never a "Wiederholen" that nobody would ever end.
    static Answer SafeAnswer(Buttons buttons);
    // The texts of the boxes answered since the first of these began (tests read them).
    static QStringList Said();
    // Notes a box answered while unattended.
    static void Note(const MsgBoxRequest& request);
};

} // namespace forms
