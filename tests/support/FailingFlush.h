#pragma once

// A medium that refuses one flush: the n-th flush (fsync or fdatasync, counted from 1) of a file or
// folder below a folder fails with EIO, as a stick that took a file's blocks or a folder's new name
// and cannot write them back; every other flush is the system's. The test program's own fsync and
// fdatasync stand in for the system's (the program's libraries and the database engine call them as
// they call the system's); disarmed they are the system's calls. ArmEvery makes every flush below some
// folders fail, as a full disk refuses them all.
//
// Included by one source file of a test program only: it defines fsync and fdatasync for the whole
// program.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace FailingFlush {

struct State {
    std::mutex mutex;
    bool armed = false;
    QByteArray folder;
    int failAt = 0;
    int seen = 0;
    bool kill = false;
    QByteArray failed;
    // ArmEvery's folders, and the system's error code their flushes fail with.
    QList<QByteArray> every;
    int error = EIO;
};

inline QByteArray native(const QString& folder)
{
    QByteArray path = QFile::encodeName(folder);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

inline bool below(const QByteArray& at, const QByteArray& folder)
{
    return at == folder || at.startsWith(QByteArray(folder + '/'));
}

inline State& state()
{
    static State s;
    return s;
}

// From now on, the at-th flush of a file or folder below folder (or of folder itself) fails.
inline void Arm(const QString& folder, int at)
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = native(folder);
    s.failAt = at;
    s.every.clear();
    s.error = EIO;
    s.seen = 0;
    s.failed.clear();
    s.kill = false;
    s.armed = true;
}

// The exit status of a process that ArmKill ended.
constexpr int KilledStatus = 137;

// From now on, the at-th flush of a file or folder below folder ends the process at once (status
// KilledStatus), as a program killed while the medium is slow to flush: what the flush was to make
// lasting is there, and nothing after it runs, no destructor either. For a child process (fork) of a test.
inline void ArmKill(const QString& folder, int at)
{
    Arm(folder, at);
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.kill = true;
}

// From now on, every flush of a file or folder below each of folders fails with error (ENOSPC: a full
// disk, which takes a file's blocks and can write none of them back), until Disarm.
inline void ArmEvery(const QStringList& folders, int error)
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.every.clear();
    for (const QString& folder : folders)
        s.every << native(folder);
    s.folder.clear();
    s.failAt = 0;
    s.seen = 0;
    s.failed.clear();
    s.kill = false;
    s.error = error;
    s.armed = true;
}

inline bool kills()
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.kill;
}

inline void Disarm()
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.armed = false;
}

// The flushes below the folder since Arm.
inline int Seen()
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.seen;
}

// The file or folder whose flush failed since Arm, as the system names it; empty where none did.
inline QString Failed()
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return QFile::decodeName(s.failed);
}

// The system's error code the flush of fd fails with; 0 where it is the system's.
inline int fails(int fd)
{
    State& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.armed)
        return 0;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    const QByteArray at(path, int(n));
    if (!s.every.isEmpty()) {
        for (const QByteArray& folder : s.every) {
            if (below(at, folder)) {
                ++s.seen;
                s.failed = at;
                return s.error;
            }
        }
        return 0;
    }
    if (!below(at, s.folder))
        return 0;
    if (++s.seen != s.failAt)
        return 0;
    s.failed = at;
    return s.error;
}

} // namespace FailingFlush

extern "C" int fsync(int fd)
{
    if (const int error = FailingFlush::fails(fd)) {
        if (FailingFlush::kills())
            ::_exit(FailingFlush::KilledStatus);
        errno = error;
        return -1;
    }
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    if (const int error = FailingFlush::fails(fd)) {
        if (FailingFlush::kills())
            ::_exit(FailingFlush::KilledStatus);
        errno = error;
        return -1;
    }
    return int(::syscall(SYS_fdatasync, fd));
}
