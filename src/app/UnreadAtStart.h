#pragma once

#include "platform/forms/MsgBox.h"

#include <QList>
#include <QStringList>

// A box of the start that tells her of something kept (her data kept nowhere or not kept whole, the file of
// what she typed, what the start kept of what lay at her database's name, a journal moved aside) is noted in
// her own settings, made lasting, before it is shown, and forgotten only once she pressed its OK: whatever
// ends the program at it (the session's end, a killed program, a power cut), the next start says it again,
// as it was said, in a box of its own, once. A sentence said again so is left out of the boxes of the same
// start: the source that produced it may produce it once more, and she reads it once.
class UnreadAtStart {
public:
    // At the start, before any other box: every box noted and not read, each as it was said.
    static void SayAgain();
    // Says a box: noted first, forgotten at her OK. Sentences said again at this start are left out; a box
    // left with nothing is not shown.
    static void Say(const QStringList& sentences, forms::Icon icon = forms::Icon::Exclamation);
    // The sentences of a box as Say shows them: each once, none said again at this start.
    static QStringList New(const QStringList& sentences);
    // Notes a box (its sentences as New leaves them) for the next start. NoteHeld where the caller holds the
    // lock of her notes (its source forgets them in the same step). False where her settings could not be
    // written (the registry told her).
    static bool Note(const QStringList& sentences);
    static bool NoteHeld(const QStringList& sentences);
    // Shows a box noted already (its sentences as New leaves them), and forgets it once she read it.
    static void Show(const QStringList& sentences, forms::Icon icon = forms::Icon::Exclamation);
    // Forgets a box noted.
    static void Drop(const QStringList& box);
    // The boxes noted, the oldest first.
    static QList<QStringList> Noted();
};
