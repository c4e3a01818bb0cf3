#pragma once

#include <functional>

class QWidget;

// Small services of the window system that forms and dialogs use.
namespace forms {

// Clicks a widget later, from the event loop, without waiting: a button gets a queued click(), any
// other widget a left press and release at its point (0,0). Lets a handler finish before the click
// runs, as a click posted to the window's message queue did.
void PostClick(QWidget* widget);

// The system's warning sound.
void Beep();

// Tests hear beeps instead of the system: while it lives, every Beep() calls the listener.
class ScopedBeepListener {
public:
    explicit ScopedBeepListener(std::function<void()> listener);
    ~ScopedBeepListener();
    ScopedBeepListener(const ScopedBeepListener&) = delete;
    ScopedBeepListener& operator=(const ScopedBeepListener&) = delete;

private:
    std::function<void()> m_prev;
};

// Shows the hourglass cursor while it lives. Nested guards restore the cursor in turn.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace forms
