#include "platform/base/FolderEntries.h"

#include "platform/base/FolderShare.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <utility>

#ifdef Q_OS_UNIX
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif
#endif

namespace FolderEntries {

#ifdef Q_OS_UNIX

namespace {

bool fits(mode_t mode, Kind kind)
{
    switch (kind) {
    case Kind::File:
        return S_ISREG(mode);
    case Kind::Folder:
        return S_ISDIR(mode);
    case Kind::FileOrFolder:
        return S_ISREG(mode) || S_ISDIR(mode);
    }
    return false;
}

} // namespace

Entry::~Entry()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Entry::Entry(Entry&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_found(std::exchange(other.m_found, Found::Nothing)),
      m_error(other.m_error), m_stat(other.m_stat)
{
}

Entry& Entry::operator=(Entry&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_found = std::exchange(other.m_found, Found::Nothing);
        m_error = other.m_error;
        m_stat = other.m_stat;
    }
    return *this;
}

bool Entry::IsOwn() const
{
    return m_found != Found::Nothing && m_found != Found::Failed && m_stat.st_uid == ::geteuid();
}

int Entry::Release()
{
    return std::exchange(m_fd, -1);
}

Entry SameFolder(int fd)
{
    Entry e;
    e.m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (e.m_fd < 0 || ::fstat(e.m_fd, &e.m_stat) != 0 || !S_ISDIR(e.m_stat.st_mode)) {
        e.m_found = Found::Failed;
        e.m_error = errno != 0 ? errno : ENOTDIR;
        return e;
    }
    e.m_found = Found::Open;
    return e;
}

Entry SameFile(int fd)
{
    Entry e;
    e.m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (e.m_fd < 0 || ::fstat(e.m_fd, &e.m_stat) != 0 || !S_ISREG(e.m_stat.st_mode)) {
        e.m_found = Found::Failed;
        e.m_error = errno != 0 ? errno : EINVAL;
        return e;
    }
    e.m_found = Found::Open;
    return e;
}

int WalkFolders(int fromFd, const std::vector<std::string>& parts, int flags, WalkStop* stop)
{
    WalkStop ignored;
    WalkStop& at = stop ? *stop : ignored;
    at = WalkStop{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].empty() || parts[i] == ".." || parts[i].find('/') != std::string::npos) {
            at.at = i;
            at.error = errno = EACCES;
            return -1;
        }
    const int last = flags | O_DIRECTORY | O_CLOEXEC;
    if (parts.empty()) {
        const int fd = ::openat(fromFd, ".", last);
        at.error = fd < 0 ? errno : 0;
        return fd;
    }
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
    // Where a kernel or a sandbox refuses the call, it is not tried again.
    static std::atomic<bool> refused{false};
    if (!refused.load(std::memory_order_relaxed)) {
        std::string way;
        for (const std::string& part : parts)
            way += (way.empty() ? "" : "/") + part;
        struct open_how how {};
        how.flags = std::uint64_t(last);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, fromFd, way.c_str(), &how, sizeof how);
        if (fd >= 0)
            return int(fd);
        if (errno == ENOSYS || errno == EINVAL || errno == EPERM || errno == E2BIG)
            refused.store(true, std::memory_order_relaxed);
        // Any other failure is walked once more, folder by folder, to say where and what lies there.
    }
#endif
#ifdef O_PATH
    constexpr int searchOnly = O_PATH;
#else
    constexpr int searchOnly = O_RDONLY;
#endif
    // The folders on the way only need to be passed through (a home that others may pass through
    // but not list is no obstacle).
    int dir = fromFd;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool final = i + 1 == parts.size();
        const int how = (final ? last : searchOnly | O_DIRECTORY | O_CLOEXEC) | O_NOFOLLOW;
        int next = ::openat(dir, parts[i].c_str(), how);
        // Another account swapping a link in and out of a folder's place may have put the folder back
        // since the open: a folder there now is entered as it is, not told as something else.
        for (int again = 0; next < 0 && (errno == ELOOP || errno == ENOTDIR) && again < 3; ++again) {
            struct stat now {};
            if (::fstatat(dir, parts[i].c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
                break;
            if (!S_ISDIR(now.st_mode)) {
                errno = ENOTDIR;
                break;
            }
            next = ::openat(dir, parts[i].c_str(), how);
        }
        if (next < 0) {
            at.at = i;
            at.error = errno;
            // What lies there is said as one look saw it; a look that fails says nothing of it, and
            // where the medium failed it, that is the failure.
            if (::fstatat(dir, parts[i].c_str(), &at.st, AT_SYMLINK_NOFOLLOW) != 0) {
                const int looked = errno;
                at.st = {};
                if (looked != ENOENT && (at.error == ELOOP || at.error == ENOTDIR))
                    at.error = looked;
            } else if (S_ISLNK(at.st.st_mode))
                at.error = ELOOP;
            else if (!S_ISDIR(at.st.st_mode))
                at.error = ENOTDIR;
            if (dir != fromFd)
                ::close(dir);
            errno = at.error;
            return -1;
        }
        if (dir != fromFd)
            ::close(dir);
        dir = next;
    }
    return dir;
}

Entry OpenFolderBeneath(int fromFd, const QString& relative, QString* failedAt)
{
    const QStringList names = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    std::vector<std::string> parts;
    for (const QString& name : names)
        if (name != QLatin1String("."))
            parts.push_back(QFile::encodeName(name).toStdString());
    Entry e;
    WalkStop stop;
    const int fd = fromFd < 0 ? -1 : WalkFolders(fromFd, parts, O_RDONLY, &stop);
    if (fd >= 0) {
        e.m_fd = fd;
        ::fstat(fd, &e.m_stat);
        e.m_found = Found::Open;
        return e;
    }
    if (fromFd < 0)
        stop.error = EBADF;
    e.m_stat = stop.st;
    e.m_found = stop.error == ENOENT    ? Found::Nothing
                : stop.error == ELOOP   ? Found::Link
                : stop.error == ENOTDIR ? Found::Other
                                        : Found::Failed;
    e.m_error = e.m_found == Found::Failed ? stop.error : 0;
    if (failedAt) {
        QStringList way;
        for (std::size_t i = 0; i <= stop.at && i < parts.size(); ++i)
            way << QFile::decodeName(QByteArray::fromStdString(parts[i]));
        *failedAt = way.join(QLatin1Char('/'));
    }
    return e;
}

Entry OpenAt(int folderFd, const QString& name, Kind kind, int access)
{
    Entry e;
    const QByteArray native = QFile::encodeName(name);
    if (folderFd < 0 || native.isEmpty() || native.contains('/') || native == "." || native == "..") {
        e.m_found = Found::Failed;
        e.m_error = folderFd < 0 ? EBADF : EINVAL;
        return e;
    }
    // Another account swapping a link in and out of the name's place may have put the file back since
    // the open met his link: it is looked at and opened again, a few times, so that what is said of the
    // entry is what one look saw, its kind and its owner alike.
    for (int tried = 0;; ++tried) {
        // Looked at first, so that a device or FIFO is not even opened (an open may rewind a tape or
        // wait on a FIFO), and a link is said as a link, with its owner.
        if (::fstatat(folderFd, native.constData(), &e.m_stat, AT_SYMLINK_NOFOLLOW) != 0) {
            e.m_stat = {};
            e.m_found = errno == ENOENT ? Found::Nothing : Found::Failed;
            e.m_error = e.m_found == Found::Nothing ? 0 : errno;
            return e;
        }
        if (S_ISLNK(e.m_stat.st_mode)) {
            e.m_found = Found::Link;
            return e;
        }
        if (!fits(e.m_stat.st_mode, kind)) {
            e.m_found = Found::Other;
            return e;
        }
        // Whatever is put under the name since is not followed, not waited for, and checked below.
        const bool folder = S_ISDIR(e.m_stat.st_mode);
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                          (folder ? O_RDONLY | O_DIRECTORY : access & (O_ACCMODE | O_TRUNC | O_APPEND));
        const int fd = ::openat(folderFd, native.constData(), flags);
        if (fd >= 0) {
            // A look that fails is the medium's failure, never something of another kind in the place.
            if (::fstat(fd, &e.m_stat) != 0) {
                e.m_error = errno;
                e.m_stat = {};
                ::close(fd);
                e.m_found = Found::Failed;
                return e;
            }
            if (!fits(e.m_stat.st_mode, kind)) {
                ::close(fd);
                e.m_found = Found::Other;
                return e;
            }
            e.m_fd = fd;
            e.m_found = Found::Open;
            return e;
        }
        const int err = errno;
        if (err == ENOENT) {
            e.m_stat = {};
            e.m_found = Found::Nothing;
            return e;
        }
        // What lies there now is said as that one look saw it.
        struct stat now {};
        if (::fstatat(folderFd, native.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
            e.m_stat = {};
            e.m_found = errno == ENOENT ? Found::Nothing : Found::Failed;
            e.m_error = e.m_found == Found::Nothing ? 0 : errno;
            return e;
        }
        e.m_stat = now;
        if (S_ISLNK(now.st_mode) || !fits(now.st_mode, kind)) {
            e.m_found = S_ISLNK(now.st_mode) ? Found::Link : Found::Other;
            return e;
        }
        if (err != ELOOP && err != ENOTDIR) {
            e.m_found = Found::Failed;
            e.m_error = err;
            return e;
        }
        // The open met a link (or another kind) that no look saw: put there and taken away again.
        if (tried >= 3) {
            // Still changing under every look: said as an entry that changed while it was opened,
            // never as a kind or an owner that two looks would make up between them.
            e.m_found = Found::Failed;
            e.m_error = EAGAIN;
            return e;
        }
    }
}

Entry FailedWith(int error)
{
    Entry e;
    e.m_found = Found::Failed;
    e.m_error = error;
    return e;
}

namespace {

QString tempNameOf(const QString& name)
{
    // A name the leftover clean-up knows (".<name>.<8 hex digits>.tmp").
    return QStringLiteral(".%1.%2.tmp").arg(name, QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// Takes the file lock of the temporary just made as name in the folder open as folderFd, open as fd:
// false where a start holds it right now to remove it as a leftover, or the name holds nothing or
// another entry by now. Where the medium lends no file locks the temporary is written unlocked, and only
// its age lets a start remove it; a look the medium fails is left to the steps that follow.
bool holdsItsName(int folderFd, const QByteArray& name, int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat made {};
    struct stat now {};
    if (::fstat(fd, &made) != 0)
        return true;
    if (::fstatat(folderFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno != ENOENT;
    return SameEntry(now, made);
}

} // namespace

Judgement JudgeReplacement(int folderFd, const QString& name)
{
    Judgement judged;
    const QByteArray native = QFile::encodeName(name);
    if (folderFd < 0 || native.isEmpty() || native.contains('/') || native == "." || native == "..") {
        judged.error = folderFd < 0 ? EBADF : EINVAL;
        return judged;
    }
    if (::fstatat(folderFd, native.constData(), &judged.st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            judged.error = errno;
        return judged;
    }
    judged.exists = true;
    if (S_ISLNK(judged.st.st_mode)) {
        judged.refusal = Refusal::Link;
    } else if (!S_ISREG(judged.st.st_mode)) {
        judged.refusal = Refusal::Other;
    } else if ((judged.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        // Decided by the mode alone: for the administrator every file may be opened for writing.
        judged.refusal = Refusal::WriteProtected;
    } else if (judged.st.st_uid != ::geteuid()) {
        // Whether the file is shared with this account: tried on the file itself, not on its name's
        // mode bits, which an access list may overrule.
        const Entry file = OpenAt(folderFd, name, Kind::File, O_RDWR);
        if (file.What() == Found::Link)
            judged.refusal = Refusal::Link;
        else if (file.What() == Found::Other)
            judged.refusal = Refusal::Other;
        else if (!file && (file.Error() == EACCES || file.Error() == EPERM))
            judged.refusal = Refusal::OtherAccount;
        if (file.What() == Found::Link || file.What() == Found::Other)
            judged.st = file.Stat();
    }
    return judged;
}

bool MayRemove(const Entry& folder, bool own, bool isFolder)
{
    if (own)
        return true;
    if (isFolder || !folder)
        return false;
    const struct stat& st = folder.Stat();
    if (st.st_uid == ::geteuid())
        return true;
    return !(st.st_mode & S_ISVTX) && ::faccessat(folder.Fd(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

bool MayRemoveAtJournal(const Entry& folder, const struct stat& st)
{
    return !S_ISREG(st.st_mode) && MayRemove(folder, st.st_uid == ::geteuid(), S_ISDIR(st.st_mode));
}

bool SameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

// What became of a rename of the temporary onto the name: the system's error code of a failure (0: none),
// and whether the new file lies under the name all the same.
struct Renamed {
    int error = 0;
    bool placed = false;
};

// Whether a file system that refused to exchange two names in one step cannot do it at all (a FUSE
// driver such as fusefat answers EINVAL, an older kernel or a network file system ENOSYS or ENOTSUP):
// the plain rename does what it can there. Any other answer is the medium's own failure.
bool cannotExchange(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

// Puts the temporary onto the name: where nothing was judged, only while still nothing is there; where
// judged was judged there, only while it still is. The file judged is looked at again right before the
// rename, yet another program may rename its own file onto the name in between (a sync program's new
// file): the two are exchanged in one step, and what comes back under the temporary's name tells. The
// file judged goes; any other is put back under the name, the temporary stays, and EEXIST says so. A
// look at what came back that the medium fails (a stick pulled right then) tells nothing of what it is:
// that is the medium's failure, the new file lies under the name, and what came back stays under the
// temporary's name. A file system that cannot exchange two names renames as it always did.
// keepOld: the file judged stays under the temporary's name for the caller.
Renamed renameOnto(int folderFd, const QByteArray& temp, const QByteArray& name, const struct stat* judged,
                   bool keepOld = false)
{
#ifdef RENAME_EXCHANGE
    if (judged) {
        if (::renameat2(folderFd, temp.constData(), folderFd, name.constData(), RENAME_EXCHANGE) == 0) {
            struct stat was {};
            if (::fstatat(folderFd, temp.constData(), &was, AT_SYMLINK_NOFOLLOW) != 0) {
                const int looked = errno != 0 ? errno : EIO;
                return {looked, true};
            }
            if (SameEntry(was, *judged)) {
                if (!keepOld)
                    ::unlinkat(folderFd, temp.constData(), 0);
                return {};
            }
            if (::renameat2(folderFd, temp.constData(), folderFd, name.constData(), RENAME_EXCHANGE) != 0)
                return {errno != 0 ? errno : EIO, true};
            return {EEXIST, false};
        }
        if (!cannotExchange(errno))
            return {errno != 0 ? errno : EIO, false};
    }
#endif
#ifdef RENAME_NOREPLACE
    if (!judged) {
        if (::renameat2(folderFd, temp.constData(), folderFd, name.constData(), RENAME_NOREPLACE) == 0)
            return {};
        // A file system that cannot promise it: the name was judged a moment ago.
        if (!cannotExchange(errno))
            return {errno, false};
    }
#endif
    return {::renameat(folderFd, temp.constData(), folderFd, name.constData()) == 0 ? 0 : errno, false};
}

} // namespace

Replacement ReplaceAt(int folderFd, const QString& name,
                      const std::function<int(int fd, const QString& tempName)>& fill,
                      const QString& tempName, bool keepIfChanged, Entry* placed)
{
    Replacement r;
    r.judged = JudgeReplacement(folderFd, name);
    if (r.judged.refusal != Refusal::None)
        return r;
    if (r.judged.error != 0) {
        r.failed = Step::Make;
        r.error = r.judged.error;
        return r;
    }
    const QByteArray nameNative = QFile::encodeName(name);
    QString temp;
    QByteArray tempNative;
    int fd = -1;
    // The temporary holds a file lock on itself until it took the name or went: a start removes a
    // temporary only while nobody holds its lock (RemoveLeftoverTemps), so that one a killed program left
    // goes, while the write of another program of hers running right now keeps its own. A start that
    // holds the lock of the temporary just made takes it for a leftover and removes it, and one may have
    // removed it before the lock was taken: then a new one is made.
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = tempName.isEmpty() ? tempNameOf(name) : tempName;
        tempNative = QFile::encodeName(temp);
        if (tempNative.contains('/') || tempNative == nameNative || attempt == 100) {
            r.failed = Step::Make;
            r.error = attempt == 100 ? EBUSY : EINVAL;
            return r;
        }
        // Replacing a file, the new one is for this account alone until it has the old one's mode; a
        // new one never gives others a right, whatever the umask.
        fd = ::openat(folderFd, tempNative.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      r.judged.exists ? 0600 : 0660);
        // A name given by the caller is free again once the start removed what it took for a leftover.
        if (fd < 0 && errno == EEXIST && attempt > 0) {
            ::usleep(10000);
            continue;
        }
        if (fd < 0) {
            r.failed = Step::Make;
            r.error = errno;
            return r;
        }
        if (!holdsItsName(folderFd, tempNative, fd)) {
            ::close(fd);
            fd = -1;
        }
    }
    FolderShare::AdoptIn(fd, folderFd, r.judged.exists ? &r.judged.st : nullptr);
    struct stat made {};
    ::fstat(fd, &made);
    // Whether the temporary's name still holds the file made here.
    const auto tempIsMade = [&] {
        struct stat now {};
        return ::fstatat(folderFd, tempNative.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
               SameEntry(now, made);
    };
    // Only the temporary made here goes, never what another account put under its name since.
    const auto drop = [&] {
        ::close(fd);
        if (tempIsMade())
            ::unlinkat(folderFd, tempNative.constData(), 0);
    };
    int err = 0;
    try {
        err = fill(fd, temp);
    } catch (...) {
        drop();
        throw;
    }
    // Flushed before the rename, so a power cut after it finds the whole new content under the name.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno != 0 ? errno : EIO;
    if (err != 0) {
        drop();
        r.failed = Step::Fill;
        r.error = err;
        return r;
    }
    // The name holds what was judged before the first byte (another account may have put a link or
    // a file of its own there meanwhile), and the temporary is still the one made here.
    const Judgement again = JudgeReplacement(folderFd, name);
    const bool tempStays = tempIsMade();
    if (again.refusal != Refusal::None || again.error != 0 || again.exists != r.judged.exists ||
        (again.exists && !SameEntry(again.st, r.judged.st)) || !tempStays) {
        if (keepIfChanged && tempStays && again.refusal == Refusal::None && again.error == 0)
            ::close(fd);
        else
            drop();
        r.judged = again;
        if (r.judged.refusal == Refusal::None)
            r.judged.refusal = Refusal::Changed;
        return r;
    }
    const Renamed renamed = renameOnto(folderFd, tempNative, nameNative,
                                       r.judged.exists ? &r.judged.st : nullptr, placed != nullptr);
    err = renamed.error;
    if (renamed.placed) {
        // The new file lies under the name, yet the medium failed right then: as a folder it did not
        // flush, the replacement is not done. What came back stays under the temporary's name.
        ::close(fd);
        r.failed = Step::Flush;
        r.error = err;
        return r;
    }
    if (err != 0) {
        if (err == EEXIST && keepIfChanged && tempIsMade())
            ::close(fd);
        else
            drop();
        r.failed = Step::Rename;
        r.error = err;
        if (err == EEXIST) {
            r.judged = JudgeReplacement(folderFd, name);
            r.judged.refusal = r.judged.refusal == Refusal::None ? Refusal::Changed : r.judged.refusal;
            r.failed = Step::None;
            r.error = 0;
        }
        return r;
    }
    // The new file bears the name now, not the temporary's: its lock goes, also where it stays open.
    ::flock(fd, LOCK_UN);
    if (placed)
        *placed = SameFile(fd);
    ::close(fd);
    // The new file is in place, but only the folder's flush makes its name last: a medium that refuses
    // it may lose the new file with the next power cut or pulled stick, so the replacement is not done.
    // A file system that cannot flush a folder at all keeps its names as it keeps its files.
    int flushed = 0;
    do
        flushed = ::fsync(folderFd) == 0 ? 0 : errno;
    while (flushed == EINTR);
    if (flushed != 0 && flushed != EINVAL && flushed != EROFS && flushed != ENOTSUP && flushed != EBADF) {
        r.failed = Step::Flush;
        r.error = flushed;
    }
    return r;
}

bool RemoveOwnAt(int folderFd, const QString& name)
{
    const Entry file = OpenAt(folderFd, name, Kind::File);
    if (file.What() == Found::Nothing)
        return true;
    if (!file || !file.IsOwn())
        return false;
    // Still the file looked at, not one put under its name since.
    const QByteArray native = QFile::encodeName(name);
    struct stat now {};
    if (::fstatat(folderFd, native.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!SameEntry(now, file.Stat()))
        return false;
    return ::unlinkat(folderFd, native.constData(), 0) == 0 || errno == ENOENT;
}

namespace {

// Removes what may go inside the open folder fd and then the folder name inside parentFd.
// Takes fd over.
bool removeOwnTree(int parentFd, const QByteArray& name, int fd)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (entry == "." || entry == "..")
            continue;
        struct stat st {};
        if (::fstatat(fd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode)) {
            ::unlinkat(fd, entry.constData(), 0);
        } else if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
            const int inner =
                ::openat(fd, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat innerSt {};
            // Still the folder looked at, not one put in its place since.
            if (inner >= 0 && ::fstat(inner, &innerSt) == 0 && SameEntry(innerSt, st))
                removeOwnTree(fd, entry, inner);
            else if (inner >= 0)
                ::close(inner);
        }
    }
    ::closedir(dir);
    return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

// Reads at most limit bytes of the regular file at path; whole: none when the file holds more.
std::optional<QByteArray> readRegular(const Entry& entry, qint64 limit, bool whole)
{
    if (!entry)
        return std::nullopt;
    const int fd = entry.Fd();
    const struct stat& st = entry.Stat();
    std::optional<QByteArray> content;
    if (!whole || st.st_size <= limit) {
        // One byte more than the limit tells a file that grew past it since.
        QByteArray bytes(qsizetype(limit) + (whole ? 1 : 0), Qt::Uninitialized);
        qint64 got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                got = -1;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (got >= 0 && got <= limit) {
            bytes.truncate(qsizetype(got));
            content = bytes;
        }
    }
    return content;
}

} // namespace

std::optional<QByteArray> ReadOpen(const Entry& entry, qint64 maxBytes)
{
    return readRegular(entry, maxBytes, true);
}

std::optional<QByteArray> ReadOpenStart(const Entry& entry, qint64 count)
{
    return readRegular(entry, count, false);
}

bool RemoveOwnFolderAt(int parentFd, const QString& name, const Entry& folder)
{
    if (!folder || !S_ISDIR(folder.Stat().st_mode) || !folder.IsOwn())
        return false;
    // A descriptor of its own for the listing, which closes it: the caller's stays open, and with it
    // a file lock it holds on the folder, until the folder is gone.
    const int fd = ::fcntl(folder.Fd(), F_DUPFD_CLOEXEC, 0);
    return fd >= 0 && removeOwnTree(parentFd, QFile::encodeName(name), fd);
}

QStringList NamesAt(int folderFd)
{
    QStringList names;
    const int fd = folderFd < 0 ? -1 : ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

#endif

} // namespace FolderEntries
