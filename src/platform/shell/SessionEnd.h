#pragma once

#include <QObject>

class QSocketNotifier;

namespace shell {

// The end of the desktop session as the program learns of it: the session manager's request to save
// (a checkpoint, or a logout that another program may still cancel), its order to end, a lost
// connection to it, and the signals a session's end (or an administrator) sends to a program it ends
// (SIGTERM, SIGHUP, SIGINT; one that was ignored when the program was started, as by nohup, stays
// ignored). A signal is taken by a handler that only writes one byte into a pipe; the event loop reads
// it and says Requested, so that the program's own close runs where anything may be done. Made once
// (Instance), from the thread of the event loop.
class SessionEnd : public QObject {
    Q_OBJECT

public:
    static SessionEnd& Instance();

Q_SIGNALS:
    // The session manager asks that what she typed be stored: the program stores and keeps, asks
    // nothing, and stays open (the session may go on).
    void SaveRequested();
    // The session ends: the program is to store, keep and end without asking.
    void Requested();

protected:
    // The session manager's order to end reaches the program as the application's quit: while a
    // window listens, it is the session's end, not a close that asks her.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SessionEnd();
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace shell
