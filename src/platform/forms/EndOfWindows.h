#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QList>
#include <QPointer>

class QWidget;

namespace forms {

// What the end of the program does to the windows open. Whatever runs a loop of its own is closed,
// innermost first and one a round, so that the code that opened it finds its answer and goes on: a
// popup or a button's menu, a drag, a message box (it answers as its question names, through
// Unattended), a dialog. A window in which she types is asked to store what she typed first
// (KeepsTyped); what it returns is collected for the one file of what she typed. Nothing is closed
// while a long step lets the loop run, nor while a loop runs that is none of these (a step waiting
// in a loop of its own): the end waits for it, however long it takes.
class EndOfWindows {
public:
    // One round, from the loop about to wait (loopWaits) or a timer. Whether the main loop is free:
    // nothing runs a loop of its own any more, no step lets the loop run, and the outermost loop is the
    // one about to wait (or none runs). A dialog that a test's driver runs counts as one in its own
    // loop (DrivenLoop).
    bool Step(bool loopWaits);
    // Closes the innermost thing that runs a loop of its own, whatever runs under it; false where
    // nothing is open.
    bool CloseInnermost();
    // Every window still open in which she types (those without a loop of their own), asked to store;
    // called once the main loop is free, before the main window closes.
    void StoreOpenWindows();
    // Adds a window's entries that the end gathered elsewhere (the open report card).
    void Add(const QString& title, const QList<TypedPart>& parts);
    const QList<TypedWindow>& Typed() const { return m_typed; }
    // The rounds that found a step on its way and waited for it (tests count them).
    int RoundsWaited() const { return m_roundsWaited; }

    // Whether nothing of a step is on the stack: the code runs where the outermost event loop is about
    // to wait (loopWaits), or where no loop runs at all.
    static bool AtOutermostLoop(bool loopWaits);
    // A dialog a test's driver runs in place of its own loop (forms::Exec) stands for that loop while
    // one of these lives: the end closes it as one in its own loop, and the code that opened it is on
    // its way until the driver returns.
    class DrivenLoop {
    public:
        DrivenLoop();
        ~DrivenLoop();
        DrivenLoop(const DrivenLoop&) = delete;
        DrivenLoop& operator=(const DrivenLoop&) = delete;
    };

private:
    void storeOf(QWidget* window);
    // Asks a window to go as she would close it; one that stays (its close refused, as after a question
    // answered with what loses nothing) is hidden, which ends its loop all the same.
    static void close(QWidget* window);

    QList<QPointer<QWidget>> m_asked;
    QList<TypedWindow> m_typed;
    // A close on its way (a window storing what she typed) is not closed under itself by a round that
    // its store lets run.
    bool m_closing = false;
    int m_roundsWaited = 0;
};

} // namespace forms
