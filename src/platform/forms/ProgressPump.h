#pragma once

#include <QElapsedTimer>

class QWidget;

namespace forms {

// Keeps a window painted while a long operation runs inside one of its handlers: Tick() lets the
// event loop run, at most once every interval, with user input excluded, so the progress shows and
// nothing the user types or clicks reaches the window before the operation is done.
// The window itself refuses "Abbrechen", Escape and its close box while the operation runs.
class ProgressPump {
public:
    explicit ProgressPump(int intervalMs = 50);

    // Runs the event loop when the interval has passed since it last ran (the first call always).
    // Returns whether it ran.
    bool Tick();
    // Repaints the widget at once and then ticks, for a step the user should see.
    void Show(QWidget* widget);
    // Whether a long operation lets the event loop run right now: what arrives then (the session's
    // end) waits until the operation is done.
    static bool IsPumping();

private:
    QElapsedTimer m_last;
    int m_intervalMs;
};

} // namespace forms
