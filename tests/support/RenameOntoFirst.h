#pragma once

// Another program that renames its own file onto a name at the very moment the program renames its new
// file onto it, after its last look at the name (a sync program putting down its new copy): a race on a
// real disk, made certain here. The test program's own renameat and renameat2 stand in for the system's
// (the program's library calls them as it calls the system's); armed, before the first rename onto an
// entry of the armed name that may replace what is there, the other file is renamed onto that name, and
// then the call runs as the system runs it. Disarmed they are the system's calls.
//
// Two more moments of a medium, on the same calls: one that cannot exchange two names in one step
// (RefuseExchange: every renameat2 with RENAME_EXCHANGE fails with the error given, as fusefat answers
// EINVAL), and one that goes away right after the exchange onto a name (AfterExchange: the callback runs
// once the exchange onto an entry of that name went through, a stick pulled right then).
//
// Included by one source file of a test program only: it defines both calls for the whole program.

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/syscall.h>
#include <unistd.h>

namespace RenameOntoFirst {

struct Armed {
    QByteArray name;
    QByteArray other;
    bool armed = false;
    bool done = false;
};

inline Armed& armed()
{
    static Armed a;
    return a;
}

// Before the next replacing rename onto an entry called name, the file at other is renamed onto it.
inline void Arm(const QByteArray& name, const QByteArray& other)
{
    armed() = Armed{name, other, true, false};
}

// Whether the other file was renamed onto the name since Arm.
inline bool Done()
{
    return armed().done;
}

// From now on every exchange of two names fails with error (0: the system's exchange again).
inline int& refusedExchange()
{
    static int error = 0;
    return error;
}
inline void RefuseExchange(int error)
{
    refusedExchange() = error;
}

struct After {
    QByteArray name;
    std::function<void()> run;
};
inline After& after()
{
    static After a;
    return a;
}
// Once the next exchange onto an entry called name went through, run runs.
inline void AfterExchange(const QByteArray& name, std::function<void()> run)
{
    after() = After{name, std::move(run)};
}

inline void afterRename(const char* to, unsigned int flags, int rc)
{
    After& a = after();
    if (rc != 0 || !(flags & RENAME_EXCHANGE) || !a.run || !to)
        return;
    const char* slash = std::strrchr(to, '/');
    if (a.name != QByteArray(slash ? slash + 1 : to))
        return;
    const std::function<void()> run = std::move(a.run);
    a = After{};
    run();
}

inline void beforeRename(int folder, const char* to, unsigned int flags)
{
    Armed& a = armed();
    if (!a.armed || !to || (flags & RENAME_NOREPLACE))
        return;
    const char* slash = std::strrchr(to, '/');
    if (a.name != QByteArray(slash ? slash + 1 : to))
        return;
    a.armed = false;
    a.done = ::syscall(SYS_renameat2, AT_FDCWD, a.other.constData(), folder, to, 0) == 0;
}

} // namespace RenameOntoFirst

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    RenameOntoFirst::beforeRename(toFolder, to, 0);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
{
    if ((flags & RENAME_EXCHANGE) && RenameOntoFirst::refusedExchange() != 0) {
        errno = RenameOntoFirst::refusedExchange();
        return -1;
    }
    RenameOntoFirst::beforeRename(toFolder, to, flags);
    const int rc = int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
    const int error = errno;
    RenameOntoFirst::afterRename(to, flags, rc);
    errno = error;
    return rc;
}
