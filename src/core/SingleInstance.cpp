#include "core/SingleInstanceRetake.h"
#include "core/mod_Main.h"

#include "platform/base/Accounts.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/FolderShare.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mod_Main {

namespace {

// The lock of this run: its open file, whose file lock tells every other start that the program
// runs, and which file it is, so that the end removes only this run's lock, never one that another
// computer put in its place after taking the folder over.
class OwnLock {
public:
    ~OwnLock() { Release(); }

    void Hold(int fd, const QByteArray& path)
    {
        Release();
        mSt = {};
        ::fstat(fd, &mSt);
        mFd = fd;
        mPath = path;
    }

    void Release()
    {
        if (mFd < 0)
            return;
        struct stat st {};
        if (::lstat(mPath.constData(), &st) == 0 && FolderEntries::SameEntry(st, mSt) &&
            ::unlink(mPath.constData()) != 0 && errno == EPERM)
            markEnded();
        ::close(mFd);
        mFd = -1;
    }

    // Keeps the lock where its file is still the one at path and its file lock still this run's: a
    // folder that never went away (a share that hiccupped) keeps the very lock it had, so that no
    // other start comes in while a new one would be made. Any other file is let go without removing
    // anything at path: what lies there now is no longer this run's file, and is judged as at a start.
    bool KeepAt(const QByteArray& path)
    {
        if (mFd < 0)
            return false;
        struct stat opened {};
        struct stat named {};
        if (::fstat(mFd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
            FolderEntries::SameEntry(opened, named)) {
            // Taken again on the same open file, which keeps it where it is held; a share without file
            // locks leaves the process number in it alone to tell, as at a start.
            if (::flock(mFd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return true;
        }
        ::close(mFd);
        mFd = -1;
        return false;
    }

private:
    // A colleague's lock taken over in place, in a folder whose sticky bit keeps it his to remove,
    // stays at the end: its lines name no process from now on (written while its file lock is still
    // held), so that the next start, on whichever computer and after whichever restart, takes it
    // without a question, as it takes a lock removed at the end.
    void markEnded();

    int mFd = -1;
    QByteArray mPath;
    struct stat mSt {};
};

OwnLock gInstanceLock;

// The take-over file's name is the lock's with this added.
const QString TakeOverSuffix = QStringLiteral(".uebernahme");

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// What the system tells of a process (pid 0: this one): the program it runs, where this account may
// see that, else its name alone (which every account may read); empty where it tells nothing.
QByteArray programOf(qint64 pid, bool nameOnly)
{
    const QByteArray proc = pid == 0 ? QByteArray("/proc/self/") : "/proc/" + QByteArray::number(pid) + '/';
    if (!nameOnly) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(QByteArray(proc + "exe").constData(), target, sizeof target);
        QByteArray program = n > 0 ? QByteArray(target, int(n)) : QByteArray();
        // A program replaced by an update while it runs is still the program.
        if (program.endsWith(" (deleted)"))
            program.chop(10);
        return program;
    }
    const int fd = ::open(QByteArray(proc + "comm").constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char name[64];
    const ssize_t n = ::read(fd, name, sizeof name);
    ::close(fd);
    return n > 0 ? QByteArray(name, int(n)).trimmed() : QByteArray();
}

// Whether the process runs and is a start of this program: a process number of a start that ended is
// soon another program's. Where the system does not tell which program a process runs, a running one
// may be a start.
bool startRuns(qint64 pid)
{
    if (!processRuns(pid))
        return false;
    const QByteArray self = programOf(0, false);
    const QByteArray other = programOf(pid, false);
    if (!self.isEmpty() && !other.isEmpty())
        return other == self;
    // Another account's process: only the name of its program shows.
    const QByteArray name = programOf(pid, true);
    return name.isEmpty() || name == programOf(0, true);
}

// Whether the open file fd is the entry at path (not one put in its place since).
bool stillAt(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return fd >= 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           FolderEntries::SameEntry(opened, named);
}

QString accountName()
{
    return AccountName(::geteuid());
}

// The account's own group: its primary group, where the computer knows the account; else the group of
// its own number, as an account's private group is.
gid_t ownGroupOf(uid_t uid)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_gid;
    return gid_t(uid);
}

// What of the kind of a lock's place a status tells, other than the lock file itself.
LockEntry entryOf(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return LockEntry::Link;
    if (S_ISDIR(st.st_mode))
        return LockEntry::Folder;
    return S_ISREG(st.st_mode) ? LockEntry::LockFile : LockEntry::Special;
}

// The lines of a lock: process, program, computer, machine id, start (boot id), account. The first
// five are the ones the toolkit's lock file holds, so every version of the program reads who holds it.
QByteArray holderLines(qint64 pid = QCoreApplication::applicationPid())
{
    return QByteArray::number(pid) + "\nKalmora72\n" + QSysInfo::machineHostName().toUtf8() + '\n' +
           QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n' + accountName().toUtf8() +
           '\n';
}

// Process 0 is no program's: the lines of a lock whose program ended without removing it.
constexpr qint64 EndedPid = 0;

void OwnLock::markEnded()
{
    const QByteArray lines = holderLines(EndedPid);
    if (::ftruncate(mFd, 0) == 0 && ::pwrite(mFd, lines.constData(), size_t(lines.size()), 0) == lines.size())
        ::fsync(mFd);
}

// Writes this start's lines into the lock file open as fd, in place of what it held.
// 0, or the system's error code of the step that failed.
int writeInPlace(int fd)
{
    const QByteArray lines = holderLines();
    if (::ftruncate(fd, 0) != 0)
        return errno;
    const ssize_t written = ::pwrite(fd, lines.constData(), size_t(lines.size()), 0);
    if (written < 0)
        return errno;
    if (written != lines.size())
        return ENOSPC;
    return ::fsync(fd) != 0 ? errno : 0;
}

// How the file lock of what lies in the lock's place stood: free (this start holds it now), held by
// another program, or not to be tried at all (a share without file locks).
enum class FileLock { Free, Held, Untried };

// What lies in the lock's place, open. Only a regular file is a lock: a link is never followed and a
// FIFO never waited for. While its file lock is free, this start holds it until the look ends, so
// that no other start removes or replaces the file meanwhile.
class Look {
public:
    enum What { Nothing, NoLock, Lock };

    // forWriting: the lock is opened for writing where this account may, so that a colleague's left
    // lock that is not hers to remove can be taken over in place, without giving its file lock up.
    explicit Look(const QByteArray& path, bool forWriting = false)
    {
        using FolderEntries::Found;
        const QString name = QFile::decodeName(path);
        FolderEntries::Entry entry;
        if (forWriting) {
            entry = EntryWay::OpenItself(name, EntryWay::Rule::Shared, FolderEntries::Kind::File, O_RDWR);
            mWritable = bool(entry);
        }
        if (!entry)
            entry = EntryWay::OpenItself(name, EntryWay::Rule::Shared, FolderEntries::Kind::File);
        if (!entry) {
            what = entry.What() == Found::Nothing ? Nothing : NoLock;
            // A link is not opened at all: what it is and whose, to name it, is read from the entry
            // itself, never from what it points at. A look that failed names nothing.
            if (what == NoLock && !(entry.What() == Found::Failed && IsFailedLook(entry.Error())) &&
                entry.Stat().st_mode != 0)
                nameEntry(entry.Stat());
            return;
        }
        mFd = entry.Release();
        struct stat st {};
        what = Lock;
        fileLock = tryFileLock(path);
        holder.FileLockUnknown = fileLock == FileLock::Untried;
        QByteArray content;
        char buffer[1024];
        ssize_t n = 0;
        while (content.size() < 4096 && (n = ::read(mFd, buffer, sizeof buffer)) > 0)
            content.append(buffer, n);
        const QList<QByteArray> lines = content.split('\n');
        const auto line = [&lines](int i) {
            return i < lines.size() ? QString::fromUtf8(lines.at(i)).trimmed() : QString();
        };
        holder.Pid = line(0).toLongLong();
        holder.Host = line(2);
        holder.Boot = line(4);
        holder.Account = line(5);
        if (::fstat(mFd, &st) != 0) {
            // Whose the lock is and since when, the medium did not say: nothing is said of it.
            holder = InstanceLockHolder();
            what = NoLock;
            return;
        }
        nameOwner(st);
        // Any account may write any name into a lock of its own: on this computer the file's owner is
        // the account that made it, and the one named where the lines name another (or none). Another
        // computer's accounts are not this computer's, whatever number its files show here. A lock that
        // a shared group may write (not its owner's own group), a member of the group may have taken
        // over in place: its lines name her.
        const bool groupWrites =
            (st.st_mode & S_IWGRP) && st.st_gid != ownGroupOf(st.st_uid) && !holder.Account.isEmpty();
        if ((holder.Host.isEmpty() || holder.Host == QSysInfo::machineHostName()) &&
            holder.Account != holder.Owner && !groupWrites)
            holder.Account = holder.Owner;
        holder.Since =
            QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    }
    // Gives the file, and with it its file lock, up.
    ~Look()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    // Whether the open file is still the one at path.
    bool StillAt(const QByteArray& path) const { return stillAt(mFd, path); }

    // The open file where it is open for writing, else -1.
    int WritableFd() const { return mWritable ? mFd : -1; }

    // Hands the open file, with its file lock, over: the look gives it up no more.
    int Release()
    {
        const int fd = mFd;
        mFd = -1;
        return fd;
    }

    // Which file it is (its status, compared by FolderEntries::SameEntry), to tell it from one put in
    // its place.
    struct stat Id() const
    {
        struct stat st {};
        ::fstat(mFd, &st);
        return st;
    }

    What what = Nothing;
    FileLock fileLock = FileLock::Untried;
    InstanceLockHolder holder;

private:
    void nameOwner(const struct stat& st)
    {
        holder.Owner = AccountName(st.st_uid);
        holder.ThisAccount = st.st_uid == ::geteuid();
    }

    void nameEntry(const struct stat& st)
    {
        nameOwner(st);
        holder.Entry = entryOf(st);
        holder.Account = holder.Owner;
        holder.Since =
            QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    }

    FileLock tryFileLock(const QByteArray& path)
    {
        if (::flock(mFd, LOCK_EX | LOCK_NB) == 0)
            return FileLock::Free;
        if (errno == EWOULDBLOCK)
            return FileLock::Held;
        // A share that lends an exclusive file lock only to a file open for writing: the same file
        // opened so, where this account may.
        if (errno == EBADF) {
            const int rw = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            struct stat a {};
            struct stat b {};
            if (rw >= 0 && ::fstat(rw, &a) == 0 && ::fstat(mFd, &b) == 0 && FolderEntries::SameEntry(a, b)) {
                ::close(mFd);
                mFd = rw;
                mWritable = true;
                if (::flock(mFd, LOCK_EX | LOCK_NB) == 0)
                    return FileLock::Free;
                if (errno == EWOULDBLOCK)
                    return FileLock::Held;
            } else if (rw >= 0) {
                ::close(rw);
            }
        }
        return FileLock::Untried;
    }

    int mFd = -1;
    bool mWritable = false;
};

// Whether another start is at work on the lock right now, so that it is looked at again in a moment:
// one that made it and has not yet written its lines (or taken its file lock), or one that holds the
// file lock of a leftover of this computer to remove it.
bool startAtWork(const Look& found)
{
    const InstanceLockHolder& h = found.holder;
    if (h.Host.isEmpty())
        return true;
    return found.fileLock == FileLock::Held && h.Host == QSysInfo::machineHostName() &&
           h.Boot == QString::fromLatin1(QSysInfo::bootUniqueId()) && !processRuns(h.Pid);
}

// Who holds a lock, and whether it is a leftover of this computer to take without a question. A held
// file lock is a running program, whatever computer the lines name; a free one is none, whatever
// process the lines name: every program holds the file lock of its lock while it runs, and a process
// number of an ended program is soon another process's (or a colleague writes one of a running
// process into a lock of her own). So where the file lock is free, a lock of this computer's name and
// start is a leftover and goes; every other one is asked about: one of another computer's name
// (computers cloned from one image share their machine id, never their names), or one of this
// computer's name from another start (or from another computer of the same name).
// Where the file lock cannot be tried (a share without file locks), the process number is all there
// is: one running here in this start holds the folder. A leftover is asked about there all the same:
// with no file lock to hold while it is removed, several starts at once could each remove another's
// new lock by its name.
InstanceLock judge(const Look& found, bool* leftOverHere)
{
    *leftOverHere = false;
    const InstanceLockHolder& h = found.holder;
    // Whose program it is, the account Look names tells: the file's owner, or the member of its group
    // that took it over in place.
    const bool thisAccountHere = (h.Account.isEmpty() ? h.ThisAccount : h.Account == accountName()) &&
                                 (h.Host.isEmpty() || h.Host == QSysInfo::machineHostName());
    if (found.fileLock == FileLock::Held)
        return thisAccountHere ? InstanceLock::HeldHere : InstanceLock::Running;
    // A lock its program gave up at its end without removing it (see OwnLock::markEnded); where
    // file locks cannot be tried, it is asked about as every leftover is.
    if (h.Pid == EndedPid && !h.Host.isEmpty() && found.fileLock == FileLock::Free) {
        *leftOverHere = true;
        return InstanceLock::LeftOver;
    }
    if (h.Pid <= 0 || h.Host.isEmpty())
        return InstanceLock::LeftOver;
    if (h.Host != QSysInfo::machineHostName())
        return InstanceLock::HeldElsewhere;
    const QString boot = QString::fromLatin1(QSysInfo::bootUniqueId());
    if (boot.isEmpty() || h.Boot != boot)
        return InstanceLock::HeldHereBefore;
    if (found.fileLock == FileLock::Free) {
        *leftOverHere = true;
        return InstanceLock::LeftOver;
    }
    // A process of another account answers "no right", and runs all the same.
    if (!processRuns(h.Pid))
        return InstanceLock::EndedHere;
    return thisAccountHere ? InstanceLock::HeldHere : InstanceLock::Running;
}

bool sameHolder(const InstanceLockHolder& a, const InstanceLockHolder& b)
{
    return a.Pid == b.Pid && a.Host == b.Host && a.Account == b.Account && a.Boot == b.Boot &&
           a.Since == b.Since;
}

// How long a start waits for another one at work on the lock (see startAtWork).
constexpr qint64 MomentMs = 1500;

enum class Made { Yes, Exists, Failed };

// Makes the lock file, only where none is: on every file system, a stick's and a share's too, one of
// two starts at the same moment makes it. Its file lock is taken before its lines are written and is
// held while the program runs.
// Where it failed, error takes the system's error code of the step that failed.
Made make(const QString& file, int* error = nullptr)
{
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return Made::Exists;
        if (error)
            *error = errno;
        return Made::Failed;
    }
    // A start that looks at the lock holds its file lock for a moment. Without its file lock a lock
    // is a leftover to every other start: one that stays held (no start holds it that long) is given
    // up, while it is still this start's file, and made anew. A file system without file locks leaves
    // the process number alone to tell.
    QElapsedTimer waited;
    waited.start();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (waited.elapsed() > 2 * MomentMs) {
            if (stillAt(fd, path))
                ::unlink(path.constData());
            ::close(fd);
            return Made::Exists;
        }
        QThread::msleep(10);
    }
    // In a data folder its group shares, the lock is the group's and writable for it, as everything
    // the program makes there, whatever the account's umask.
    FolderShare::AdoptOpen(fd, file);
    const QByteArray lines = holderLines();
    const ssize_t written = ::write(fd, lines.constData(), size_t(lines.size()));
    // A write cut short found no more room.
    const int failed = written < 0 ? errno : written != lines.size() ? ENOSPC : ::fsync(fd) != 0 ? errno : 0;
    if (failed != 0) {
        ::unlink(path.constData());
        ::close(fd);
        if (error)
            *error = failed;
        return Made::Failed;
    }
    gInstanceLock.Hold(fd, path);
    return Made::Yes;
}

enum class Replaced { Yes, Lost, NotRemoved, NotMade, Busy, InTheWay };

// The longest a take-over file can have lain there for a start still at work on it, where only its age
// tells (a share without file locks, a take-over file of another computer or without lines). A start
// holds it while it removes the old lock and makes its own, waiting at most 2 * MomentMs (3 s) for
// anything; five minutes is a hundred times that, and the largest difference between the clocks of a
// share and its computers that a school's network (Kerberos) allows, so that a file older than that by
// this computer's clock is no start's at work, on whichever computer it was made.
constexpr qint64 TakeOverAtMostSecs = 5 * 60;

// How long a start that made its take-over file on a share without file locks waits before it looks
// whether the file is still there: a start that judged a take-over file left by a crash before this
// one was made removes it by its name, which on a share lands a round trip later; this one's must be
// seen gone then, not after this start removed the lock.
constexpr qint64 SettleMs = MomentMs / 6;

// What a take-over file found at its name is to this start: one a running start holds (or may be
// making right now), one no running start can hold that is this account's own regular file, to be
// removed, or one no running start holds that is not this account's to remove (another account's,
// or no regular file at all: a link, a FIFO, a folder).
enum class ClaimFound { AtWork, Left, InTheWay };

// Judges the take-over file by the lock's own rules (see judge). Where file locks work, a held file
// lock is a start at work and a free one none: a start takes the file lock of its take-over file
// before it writes its lines and holds it until it removes the file. Only another account's file
// without lines is given a moment, in which a start of that account may be between making it and
// locking it (a file of this account is removed under its file lock, held by the look; the start
// that made it finds it gone when it has its file lock). Where file locks cannot be tried, the lines
// tell: a start of this computer is at work while its process runs this program; one of an earlier
// start of this computer holds nothing; of another computer's, or without lines, only the age tells.
// watchedMs is how long this start has found that same file without lines.
ClaimFound judgeClaim(const Look& claim, qint64 watchedMs)
{
    const InstanceLockHolder& h = claim.holder;
    if (claim.what != Look::Lock)
        return ClaimFound::InTheWay;
    const ClaimFound none = h.ThisAccount ? ClaimFound::Left : ClaimFound::InTheWay;
    const bool lines = !h.Host.isEmpty();
    const bool moment = !lines && !h.ThisAccount && watchedMs < MomentMs;
    switch (claim.fileLock) {
    case FileLock::Held:
        return ClaimFound::AtWork;
    case FileLock::Free:
        return moment ? ClaimFound::AtWork : none;
    case FileLock::Untried:
        break;
    }
    const QString boot = QString::fromLatin1(QSysInfo::bootUniqueId());
    if (lines && h.Host == QSysInfo::machineHostName()) {
        if (boot.isEmpty() || h.Boot == boot)
            return startRuns(h.Pid) ? ClaimFound::AtWork : none;
        return none;
    }
    if (moment)
        return ClaimFound::AtWork;
    // Of another computer, or without lines (a start that broke off between making it and writing
    // them); a time in the future is a clock ahead, not an old file.
    const bool young = h.Since.secsTo(QDateTime::currentDateTime()) <= TakeOverAtMostSecs;
    if (h.ThisAccount)
        return young ? ClaimFound::AtWork : ClaimFound::Left;
    return young && lines ? ClaimFound::AtWork : ClaimFound::InTheWay;
}

// Whether this account may remove the entry of the folder itself: its own entry, or another's
// regular file, link or special file in a folder of its own, or in one it may write that has no sticky
// bit. Another account's folder holds what it may not remove.
bool mayRemove(const QByteArray& path, const InstanceLockHolder& h)
{
    if (h.ThisAccount)
        return true;
    const FolderEntries::Entry folder =
        EntryWay::Folder(QFileInfo(QFile::decodeName(path)).path(), EntryWay::Rule::Shared);
    return FolderEntries::MayRemove(folder, false, h.Entry == LockEntry::Folder);
}

enum class Claimed { Yes, Another, Busy, Failed, InTheWay };

// The take-over file this start made, open: while it is, its file lock tells every other start that
// this one is at work on it.
struct Claim {
    int fd = -1;
    QByteArray path;
};

// Takes the file lock of the take-over file just made, writes this start's lines into it and looks
// whether it is still at its name: another start that looked at it before its file lock was taken may
// have removed it as left over (see judgeClaim). Where file locks cannot be tried and this start is to
// act on the lock (settle), a removal of a left one that another start judged before this file was
// made is waited for first (SettleMs). False when the file is not this start's take-over file at its
// name (fd is closed then); failed when it could not be written.
bool holdClaim(int fd, const QByteArray& path, bool settle, bool* failed)
{
    *failed = false;
    QElapsedTimer waited;
    waited.start();
    bool locked = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
            break;
        }
        // Another start looks at it this instant; no start holds a file lock longer than a moment.
        if (errno != EWOULDBLOCK || waited.elapsed() > 2 * MomentMs)
            break;
        QThread::msleep(5);
    }
    FolderShare::AdoptOpen(fd, QFile::decodeName(path));
    // Its lines name this start, so that a start that finds it after this one broke off knows.
    const QByteArray lines = holderLines();
    if (::write(fd, lines.constData(), size_t(lines.size())) != lines.size()) {
        if (stillAt(fd, path))
            ::unlink(path.constData());
        ::close(fd);
        *failed = true;
        return false;
    }
    if (!locked && settle)
        QThread::msleep(SettleMs);
    if (!stillAt(fd, path)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Makes the take-over file, only where none is: of several starts that take over the same lock,
// exactly one makes it, on every file system (removing and making a name can be told apart from an
// older look only while no other start does the same). One that no running start holds is removed
// when it is this account's own regular file; any other (InTheWay) stays, and inTheWay tells what and
// whose it is. Another when a take-over of another start ended while this one waited for it, or one
// that broke off was removed (the lock may be another now), Busy when the start at work did not end
// within a moment (inTheWay tells whose its file is).
Claimed claimTakeOver(const QByteArray& path, Claim& made, InstanceLockHolder& inTheWay)
{
    QElapsedTimer waited;
    waited.start();
    bool sawAnother = false;
    // The file without lines found in the way, and since when.
    struct stat bare {};
    QElapsedTimer bareSince;
    for (;;) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            bool failed = false;
            // After another start's take-over this one acts on nothing but looks at the lock anew.
            if (holdClaim(fd, path, !sawAnother, &failed)) {
                made = Claim{fd, path};
                return sawAnother ? Claimed::Another : Claimed::Yes;
            }
            if (failed)
                return Claimed::Failed;
            sawAnother = true;
            continue;
        }
        if (errno != EEXIST)
            return Claimed::Failed;
        {
            const Look claim(path);
            if (claim.what == Look::Nothing)
                continue;
            sawAnother = true;
            if (claim.what == Look::Lock && claim.holder.Host.isEmpty() &&
                !FolderEntries::SameEntry(claim.Id(), bare)) {
                bare = claim.Id();
                bareSince.start();
            }
            switch (judgeClaim(claim, bareSince.isValid() && FolderEntries::SameEntry(claim.Id(), bare)
                                          ? bareSince.elapsed()
                                          : 0)) {
            case ClaimFound::Left:
                // Removed under its file lock, held by the look, and only while it is still the file
                // looked at: no start removes another's take-over file that it made meanwhile. Where
                // file locks cannot be tried, a start that made a new one meanwhile sees it gone before
                // it goes on (see holdClaim).
                if (claim.StillAt(path) && ::unlink(path.constData()) != 0 && errno != ENOENT)
                    return Claimed::Failed;
                if (waited.elapsed() <= 2 * MomentMs)
                    continue;
                break;
            case ClaimFound::InTheWay:
                inTheWay = claim.holder;
                inTheWay.MayRemove = mayRemove(path, claim.holder);
                return Claimed::InTheWay;
            case ClaimFound::AtWork:
                break;
            }
            if (waited.elapsed() > 2 * MomentMs) {
                inTheWay = claim.holder;
                return Claimed::Busy;
            }
        }
        QThread::msleep(20);
    }
}

// Removes the take-over file this start made, while it is still that file, and gives its file lock up.
void endTakeOver(Claim& claim)
{
    if (stillAt(claim.fd, claim.path))
        ::unlink(claim.path.constData());
    ::close(claim.fd);
    claim.fd = -1;
}

// Takes the lock open in found over where it lies: a colleague's lock in a folder whose sticky bit
// keeps it his to remove, which his group may write. Its file lock, held by the look since before the
// take-over file was made, stays held: no other start comes in between. It stays his file, with his
// mode and group. NotRemoved where this account may not write it either.
Replaced takeInPlace(Look& found, const QByteArray& path, int* madeError)
{
    const int fd = found.WritableFd();
    if (fd < 0)
        return Replaced::NotRemoved;
    if (const int failed = writeInPlace(fd)) {
        *madeError = failed;
        return Replaced::NotMade;
    }
    gInstanceLock.Hold(found.Release(), path);
    return Replaced::Yes;
}

// Removes the lock open in found and makes this start's own in its place. Where file locks work, the
// old one's file lock is held throughout: another start that wants the same leftover gets its file
// lock only afterwards and finds another file at the path. Where they do not, the take-over file
// stands in for it: between the look at the name and its removal no other start replaces the lock,
// so the file removed is the one found (still open in found, its number cannot be another file's).
// Removing a file needs the folder's write right alone; a lock of another account that a folder's sticky
// bit keeps from removal is taken over in place instead, where this account may write it.
// Lost when another start removed it first or made its own lock; Busy and InTheWay as the take-over
// file stood (inTheWay tells whose it is); where the new lock was not made, madeError takes the system's
// error code of the step that failed.
Replaced replace(Look& found, const QString& file, InstanceLockHolder& inTheWay, int* madeError)
{
    const QByteArray path = QFile::encodeName(file);
    Claim claim;
    switch (claimTakeOver(QFile::encodeName(file + TakeOverSuffix), claim, inTheWay)) {
    case Claimed::Yes:
        break;
    case Claimed::Another:
        // The lock found may be gone now: it is looked at anew.
        endTakeOver(claim);
        return Replaced::Lost;
    case Claimed::Busy:
        return Replaced::Busy;
    case Claimed::InTheWay:
        return Replaced::InTheWay;
    case Claimed::Failed:
        return Replaced::NotMade;
    }
    Replaced result = Replaced::NotMade;
    if (!found.StillAt(path))
        result = Replaced::Lost;
    else if (::unlink(path.constData()) != 0)
        result = errno == ENOENT  ? Replaced::Lost
                 : errno == EPERM ? takeInPlace(found, path, madeError)
                                  : Replaced::NotRemoved;
    else
        switch (make(file, madeError)) {
        case Made::Yes:
            result = Replaced::Yes;
            break;
        case Made::Exists:
            result = Replaced::Lost;
            break;
        case Made::Failed:
            break;
        }
    endTakeOver(claim);
    return result;
}

// Takes the lock; shown is the holder of the lock the teacher agreed to take over, if any.
InstanceLock take(const QString& dataFolder, InstanceLockHolder* holder, const InstanceLockHolder* shown)
{
    const QString file = SingleInstanceLockFile(dataFolder);
    const QByteArray path = QFile::encodeName(file);
    QElapsedTimer waited;
    waited.start();
    // A few rounds: a lock that went may be replaced by another start at the same moment.
    int lost = 0;
    for (;;) {
        int madeError = 0;
        switch (make(file, &madeError)) {
        case Made::Yes:
            return InstanceLock::Taken;
        case Made::Failed:
            if (holder)
                holder->MadeError = madeError;
            return InstanceLock::NotMade;
        case Made::Exists:
            break;
        }
        bool again = false;
        {
            Look found(path, true);
            // Something in the lock's place that no program made is no other program; a lock file
            // this account may not read tells nothing but whose it is.
            if (found.what == Look::NoLock) {
                if (holder)
                    *holder = found.holder;
                if (found.holder.Entry != LockEntry::LockFile)
                    return InstanceLock::NotALockFile;
                return found.holder.Owner.isEmpty() ? InstanceLock::NotMade : InstanceLock::Unreadable;
            }
            if (found.what == Look::Lock) {
                // The lock the teacher agreed to take over, still as the question showed it.
                const bool agreed =
                    shown && found.fileLock != FileLock::Held && sameHolder(found.holder, *shown);
                again = !agreed && startAtWork(found) && waited.elapsed() < MomentMs;
                if (!again) {
                    if (holder)
                        *holder = found.holder;
                    bool leftOverHere = false;
                    const InstanceLock lock = agreed ? InstanceLock::LeftOver : judge(found, &leftOverHere);
                    if (!agreed && !leftOverHere)
                        return lock;
                    InstanceLockHolder inTheWay;
                    switch (replace(found, file, inTheWay, &madeError)) {
                    case Replaced::Yes:
                        return InstanceLock::Taken;
                    case Replaced::NotRemoved:
                        return InstanceLock::NotRemoved;
                    case Replaced::NotMade:
                        if (holder)
                            holder->MadeError = madeError;
                        return InstanceLock::NotMade;
                    case Replaced::Busy:
                        if (holder)
                            *holder = inTheWay;
                        return InstanceLock::TakingOver;
                    case Replaced::InTheWay:
                        if (holder)
                            *holder = inTheWay;
                        return InstanceLock::TakeOverFileLeft;
                    case Replaced::Lost:
                        break;
                    }
                }
            }
        }
        // The look gives the file lock up before the wait: the start at work needs it to go on.
        if (again) {
            QThread::msleep(20);
            continue;
        }
        if (++lost > 5)
            return InstanceLock::NotMade;
    }
}

} // namespace

QString SingleInstanceLockFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Kalmora72.lock"));
}

QString SingleInstanceTakeOverFile(const QString& dataFolder)
{
    return SingleInstanceLockFile(dataFolder) + TakeOverSuffix;
}

QString AccountName(uid_t uid)
{
    return Accounts::NameOf(uid);
}

InstanceLock TakeSingleInstance(const QString& dataFolder, InstanceLockHolder* holder)
{
    return take(dataFolder, holder, nullptr);
}

InstanceLock TakeOverSingleInstance(const QString& dataFolder, InstanceLockHolder& holder)
{
    // A lock that changed since the question (another computer took the folder, a program here
    // started) is judged afresh, and asked about again with its new holder.
    const InstanceLockHolder shown = holder;
    return take(dataFolder, &holder, &shown);
}

void ReleaseSingleInstance()
{
    gInstanceLock.Release();
}

bool KeepSingleInstance(const QString& dataFolder)
{
    return gInstanceLock.KeepAt(QFile::encodeName(SingleInstanceLockFile(dataFolder)));
}

} // namespace mod_Main
