#include "platform/base/OwnWay.h"

#ifdef Q_OS_UNIX

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace OwnWay {

namespace {

// As many links as the system itself follows on one path.
constexpr int MaxLinks = 40;

// A folder of the way is only passed through: a search-only descriptor where the system has one, so
// that a folder she may enter but not list (a home of mode 0711) is passed too.
#ifdef O_PATH
constexpr int PassFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int LinkFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int PassFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString pathOf(const QStringList& at)
{
    return QLatin1Char('/') + at.join(QLatin1Char('/'));
}

// What the link open as fd (not followed) leads to; empty when it cannot be read.
QByteArray targetOf(int linkFd, int folderFd, const QByteArray& name)
{
    QByteArray target(4096, Qt::Uninitialized);
#ifdef O_PATH
    Q_UNUSED(folderFd);
    Q_UNUSED(name);
    const ssize_t n = ::readlinkat(linkFd, "", target.data(), size_t(target.size()));
#else
    Q_UNUSED(linkFd);
    const ssize_t n = ::readlinkat(folderFd, name.constData(), target.data(), size_t(target.size()));
#endif
    if (n <= 0 || n >= target.size())
        return {};
    target.truncate(n);
    return target;
}

Place walk(const QString& path, bool toFile, Follow follow, const struct stat* halt)
{
    Place p;
    QStringList todo =
        QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The folders walked so far, links replaced: the open folder is the last of them; the one before it
    // is open as parent, so that the folder reached is opened from it as an entry of its own.
    QStringList at;
    Fd folder(::open("/", PassFlags));
    Fd parent;
    const auto stop = [&](FolderEntries::Found how, const QString& where, int error) {
        p.stopped = how;
        p.failedAt = where;
        p.error = error;
        return std::move(p);
    };
    if (folder.get() < 0)
        return stop(FolderEntries::Found::Failed, QStringLiteral("/"), errno);
    // The walk begins again at the root of all folders (an absolute link, a ".." of the way).
    const auto fromRoot = [&] {
        at.clear();
        folder = Fd(::open("/", PassFlags));
        parent = Fd();
        return folder.get() >= 0;
    };
    int links = 0;
    while (!todo.isEmpty()) {
        const QString part = todo.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // Back up the folders walked, which are no links: walked again from the root.
            if (!at.isEmpty())
                at.removeLast();
            todo = at + todo;
            if (!fromRoot())
                return stop(FolderEntries::Found::Failed, QStringLiteral("/"), errno);
            continue;
        }
        const bool last = todo.isEmpty();
        const QByteArray native = QFile::encodeName(part);
        const QString here = (at.isEmpty() ? QString() : pathOf(at)) + QLatin1Char('/') + part;
        struct stat st {};
        if (::fstatat(folder.get(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int err = errno;
            if (err == ENOENT && last && toFile) {
                p.name = part;
                break;
            }
            return stop(err == ENOENT ? FolderEntries::Found::Nothing : FolderEntries::Found::Failed, here,
                        err == ENOENT ? 0 : err);
        }
        if (S_ISLNK(st.st_mode)) {
            // Judged on the link's own descriptor, read from it: not on a name that may change meanwhile.
#ifdef O_PATH
            const Fd link(::openat(folder.get(), native.constData(), LinkFlags));
            struct stat linkSt {};
            if (link.get() < 0 || ::fstat(link.get(), &linkSt) != 0)
                return stop(FolderEntries::Found::Failed, here, errno);
            if (!S_ISLNK(linkSt.st_mode)) {
                // Swapped for something else since the look: looked at again, as often as links are.
                if (++links > MaxLinks)
                    return stop(FolderEntries::Found::Failed, here, ELOOP);
                todo.prepend(part);
                continue;
            }
#else
            const Fd link;
            const struct stat linkSt = st;
#endif
            struct stat folderSt {};
            if (::fstat(folder.get(), &folderSt) != 0)
                return stop(FolderEntries::Found::Failed, here, errno);
            if (!Follows(follow, linkSt, folderSt)) {
                p.refusedLink = here;
                p.refusedIsFile = last && toFile;
                p.link = linkSt;
                p.linkFolder = folderSt;
                return p;
            }
            if (++links > MaxLinks)
                return stop(FolderEntries::Found::Failed, here, ELOOP);
            const QByteArray target = targetOf(link.get(), folder.get(), native);
            if (target.isEmpty())
                return stop(FolderEntries::Found::Failed, here, errno != 0 ? errno : EINVAL);
            const QStringList parts = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            todo = parts + todo;
            if (target.startsWith('/') && !fromRoot())
                return stop(FolderEntries::Found::Failed, QStringLiteral("/"), errno);
            continue;
        }
        if (last && toFile) {
            p.name = part;
            break;
        }
        if (!S_ISDIR(st.st_mode))
            return stop(FolderEntries::Found::Other, here, ENOTDIR);
        // Opened without following a link: what is opened is a real folder, whatever lies there now.
        Fd next(::openat(folder.get(), native.constData(), PassFlags));
        if (next.get() < 0) {
            const int err = errno;
            if (err == ENOTDIR || err == ELOOP) {
                // Swapped for a link or something else since the look: looked at again.
                if (++links > MaxLinks)
                    return stop(FolderEntries::Found::Failed, here, ELOOP);
                todo.prepend(part);
                continue;
            }
            return stop(err == ENOENT ? FolderEntries::Found::Nothing : FolderEntries::Found::Failed, here,
                        err == ENOENT ? 0 : err);
        }
        parent = std::move(folder);
        folder = std::move(next);
        at << part;
        if (halt) {
            // The rest of the way below the folder to halt at counts from there, link for link as
            // written; where it leads out again (a ".." of her link's target), the walk goes on.
            struct stat entered {};
            QString beyond = QDir::cleanPath(todo.join(QLatin1Char('/')));
            if (beyond == QLatin1String("."))
                beyond.clear();
            const bool leaves = beyond == QLatin1String("..") || beyond.startsWith(QLatin1String("../"));
            if (!leaves && !(toFile && beyond.isEmpty()) && ::fstat(folder.get(), &entered) == 0 &&
                FolderEntries::SameEntry(entered, *halt)) {
                p.halted = true;
                p.beyond = beyond;
                p.folderPath = pathOf(at);
                return p;
            }
        }
    }
    p.folderPath = at.isEmpty() ? QStringLiteral("/") : pathOf(at);
    // The folder reached, opened for reading from its parent as an entry of it (checked to be the one
    // walked to), or the root itself.
    if (at.isEmpty()) {
        const Fd root(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        p.folder = FolderEntries::SameFolder(root.get());
    } else {
        p.folder = FolderEntries::OpenAt(parent.get(), at.last(), FolderEntries::Kind::Folder);
        struct stat walked {};
        if (p.folder &&
            (::fstat(folder.get(), &walked) != 0 || !FolderEntries::SameEntry(walked, p.folder.Stat())))
            return stop(FolderEntries::Found::Failed, p.folderPath, EAGAIN);
    }
    if (!p.folder) {
        // Whatever came in its place since it was walked (a link among it) is no folder of the way.
        const FolderEntries::Found what = p.folder.What();
        const int error = p.folder.Error();
        return stop(what == FolderEntries::Found::Nothing || what == FolderEntries::Found::Other
                        ? what
                        : FolderEntries::Found::Failed,
                    p.folderPath, error != 0 ? error : EAGAIN);
    }
    return p;
}

} // namespace

bool IsOwnWay(const struct stat& link, const struct stat& folder)
{
    if (link.st_uid == ::geteuid() || link.st_uid == 0)
        return true;
    // Another account's link where only that account writes: its folder, its way.
    return link.st_uid == folder.st_uid && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool Follows(Follow follow, const struct stat& link, const struct stat& folder)
{
    if (follow == Follow::HersAndAdmins)
        return link.st_uid == ::geteuid() || link.st_uid == 0;
    return IsOwnWay(link, folder);
}

Place Folder(const QString& path, Follow follow, const struct stat* halt)
{
    return walk(path, false, follow, halt);
}

Place File(const QString& path, Follow follow, const struct stat* halt)
{
    return walk(path, true, follow, halt);
}

} // namespace OwnWay

#endif
