#include "platform/shell/SessionEnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QSessionManager>
#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shell {

namespace {

// Written by the handler, read by the event loop; -1 until the pair is made.
int signalFds[2] = {-1, -1};

void noteEnd(int signalNumber)
{
    const char byte = char(signalNumber);
    // Only what is safe inside a handler: one write, whose failure (a pipe full of earlier signals)
    // loses nothing, since one byte already waits.
    [[maybe_unused]] const ssize_t written = ::write(signalFds[0], &byte, 1);
}

extern "C" void onEndSignal(int signalNumber)
{
    const int saved = errno;
    noteEnd(signalNumber);
    errno = saved;
}

// The connection to the session manager is lost (it was ended or crashed): the session ends as at a
// signal. The library's own handler would call exit() with her typed card unstored.
extern "C" void onSessionManagerLost(IceConn)
{
    noteEnd(0);
}

} // namespace

SessionEnd& SessionEnd::Instance()
{
    static SessionEnd* instance = new SessionEnd();
    return *instance;
}

SessionEnd::SessionEnd()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalFds) == 0) {
        m_notifier = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readSignal);
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
            struct sigaction before {};
            if (::sigaction(signalNumber, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
                continue;
            ::sigaction(signalNumber, &action, nullptr);
        }
        IceSetIOErrorHandler(onSessionManagerLost);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Asked to save (a checkpoint, or a logout another program may cancel): what she typed is
        // stored and kept while the manager waits, and the program stays open.
        connect(
            app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { Q_EMIT SaveRequested(); }, Qt::DirectConnection);
        app->installEventFilter(this);
    }
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() &&
        isSignalConnected(QMetaMethod::fromSignal(&SessionEnd::Requested))) {
        Q_EMIT Requested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SessionEnd::readSignal()
{
    char bytes[16];
    int signalNumber = 0;
    for (ssize_t got; (got = ::read(signalFds[1], bytes, sizeof bytes)) > 0;)
        signalNumber = bytes[got - 1];
    if (isSignalConnected(QMetaMethod::fromSignal(&SessionEnd::Requested))) {
        Q_EMIT Requested();
        return;
    }
    // No window is there to end (the program is on its way out already): the signal does what it
    // does to any program.
    if (signalNumber > 0) {
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
    }
}

} // namespace shell
