#pragma once

// A colleague who exchanges a folder on the way to an exchange file for his link (renameat2 with
// RENAME_EXCHANGE) at the very moment the program opens that folder for reading, after walking to
// it: a race on a real share, made certain here. The test program's own openat stands in for the
// system's (the program's library calls it as it calls the system's); armed, it exchanges the two
// entries once, at the given open of an entry of the armed name that is more than a walk's pass (no
// O_PATH), and then opens as the system does. Disarmed it is the system's call.
//
// Included by one source file of a test program only: it defines openat for the whole program.

#include <QByteArray>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ExchangeOnOpen {

struct Armed {
    QByteArray name;
    QByteArray first;
    QByteArray second;
    int at = 1;
    bool armed = false;
    bool done = false;
};

inline Armed& armed()
{
    static Armed a;
    return a;
}

// Before the at-th open (from 1) of an entry called name, first and second (paths) are exchanged.
inline void Arm(const QByteArray& name, const QByteArray& first, const QByteArray& second, int at = 1)
{
    armed() = Armed{name, first, second, at, true, false};
}

inline void Disarm()
{
    armed().armed = false;
}

// Whether the entries were exchanged since Arm.
inline bool Done()
{
    return armed().done;
}

inline void beforeOpen(const char* path, int flags)
{
    Armed& a = armed();
    if (!a.armed || !path || (flags & O_PATH))
        return;
    const char* slash = std::strrchr(path, '/');
    if (a.name != QByteArray(slash ? slash + 1 : path) || --a.at > 0)
        return;
    a.armed = false;
    a.done = ::renameat2(AT_FDCWD, a.first.constData(), AT_FDCWD, a.second.constData(), RENAME_EXCHANGE) == 0;
}

inline int open(int folder, const char* path, int flags, va_list rest)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(rest, int)) : 0;
    beforeOpen(path, flags);
    return int(::syscall(SYS_openat, folder, path, flags, mode));
}

} // namespace ExchangeOnOpen

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = ExchangeOnOpen::open(folder, path, flags, rest);
    va_end(rest);
    return fd;
}

extern "C" int openat64(int folder, const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = ExchangeOnOpen::open(folder, path, flags, rest);
    va_end(rest);
    return fd;
}
