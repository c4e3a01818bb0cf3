#pragma once

// A way to a file exchanged for a moment: the next open for writing of a file of a name fails with
// ELOOP, as when another program had put a link on the way just then and the folder back right after;
// every other open is the system's. The test program's own openat stands in for the system's (the
// program's libraries and the database engine call it as they call the system's); disarmed it is the
// system's call.
//
// Included by one source file of a test program only: it defines openat for the whole program.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace FailingOpen {

struct State {
    std::mutex mutex;
    bool armed = false;
    QByteArray name;
};

inline State& state()
{
    static State s;
    return s;
}

// The next open for writing of a file named name (the last name of its path) fails.
inline void Arm(const QString& name)
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.name = QFile::encodeName(name);
    s.armed = true;
}

// Whether the open was failed since Arm.
inline bool Failed()
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return !s.armed;
}

inline void Disarm()
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.armed = false;
}

inline bool fails(const char* path, int flags)
{
    if (!path || (flags & O_ACCMODE) == O_RDONLY)
        return false;
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.armed)
        return false;
    const char* slash = std::strrchr(path, '/');
    if (s.name != QByteArray(slash ? slash + 1 : path))
        return false;
    s.armed = false;
    return true;
}

inline int open(int dir, const char* path, int flags, va_list rest)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(rest, int)) : 0;
    if (fails(path, flags)) {
        errno = ELOOP;
        return -1;
    }
    return int(::syscall(SYS_openat, dir, path, flags, mode));
}

} // namespace FailingOpen

extern "C" int openat(int dir, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = FailingOpen::open(dir, path, flags, rest);
    va_end(rest);
    return fd;
}

extern "C" int openat64(int dir, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = FailingOpen::open(dir, path, flags, rest);
    va_end(rest);
    return fd;
}
