#pragma once

#include <QObject>

class QSocketNotifier;

namespace shell {

// The end of the desktop session as the program learns of it: the session manager's request to save
// before a logout or shut-down, and the signals a session's end (or an administrator) sends to a
// program it ends (SIGTERM, SIGHUP, SIGINT). A signal is taken by a handler that only writes one byte
// into a pipe; the event loop reads it and says Requested, so that the program's own close runs
// where anything may be done. Made once (Instance), from the thread of the event loop.
class SessionEnd : public QObject {
    Q_OBJECT

public:
    static SessionEnd& Instance();

Q_SIGNALS:
    // The session ends: the program is to store, keep and end without asking.
    void Requested();

private:
    SessionEnd();
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace shell
