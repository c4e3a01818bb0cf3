#pragma once

#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Unattended.h"

#include <QObject>
#include <optional>

class QTimer;

// The session's end (a logout, a shut-down, SIGTERM, SIGHUP, SIGINT) while the start runs, before the
// main window listens for it: the start's questions and messages (her kept data, the file of what she
// typed, the login, a lock to take over) wait in loops of their own, and the main window, not there yet,
// would let the end go by. From the moment the end comes, nobody is there to answer: the box open is
// closed with the answer its question names as the one that loses nothing, every box after it gets that
// answer at once, and the start runs on to its end; Came() then tells it to end the program as the main
// window's end does, instead of opening it. Lives as long as the start (one per start).
class EndAtStart : public QObject {
public:
    // Listens for the session's end from now on; the signals to end the program are taken from here on.
    EndAtStart();
    ~EndAtStart() override;

    // Whether the session's end came during the start.
    bool Came() const { return m_unattended.has_value(); }

private:
    void begin();
    void round(bool loopWaits);

    std::optional<forms::Unattended> m_unattended;
    forms::EndOfWindows m_end;
    QTimer* m_rounds = nullptr;
};
