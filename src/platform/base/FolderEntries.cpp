#include "platform/base/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FolderEntries {

#ifdef Q_OS_UNIX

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
            if (inner >= 0 && ::fstat(inner, &innerSt) == 0 && innerSt.st_ino == st.st_ino &&
                innerSt.st_dev == st.st_dev)
                removeOwnTree(fd, entry, inner);
            else if (inner >= 0)
                ::close(inner);
        }
    }
    ::closedir(dir);
    return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

bool isRegular(const QString& path);

// Reads at most limit bytes of the regular file at path; whole: none when the file holds more.
std::optional<QByteArray> readRegular(const QString& path, qint64 limit, bool whole)
{
    // A device or FIFO is not even opened; and the open does not block, since a FIFO put in the
    // file's place since would wait for a writer there.
    if (!isRegular(path))
        return std::nullopt;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!whole || st.st_size <= limit)) {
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
    ::close(fd);
    return content;
}

bool isRegular(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool IsRegularFile(const QString& path)
{
    return isRegular(path);
}

std::optional<QByteArray> ReadRegular(const QString& path, qint64 maxBytes)
{
    return readRegular(path, maxBytes, true);
}

std::optional<QByteArray> ReadRegularStart(const QString& path, qint64 count)
{
    return readRegular(path, count, false);
}

bool RemoveRegular(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return errno == ENOENT;
    // Unlinking never follows a link; what is checked here is only what the name is.
    return S_ISREG(st.st_mode) && (::unlink(native.constData()) == 0 || errno == ENOENT);
}

bool RemoveOwnFolder(const QString& parent, const QString& name)
{
    const int parentFd = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return false;
    const QByteArray entry = QFile::encodeName(name);
    bool removed = false;
    const int fd = ::openat(parentFd, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
        removed = removeOwnTree(parentFd, entry, fd);
    else if (fd >= 0)
        ::close(fd);
    ::close(parentFd);
    return removed;
}

#else

bool IsRegularFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

std::optional<QByteArray> ReadRegular(const QString& path, qint64 maxBytes)
{
    if (!IsRegularFile(path))
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maxBytes)
        return std::nullopt;
    const QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> ReadRegularStart(const QString& path, qint64 count)
{
    if (!IsRegularFile(path))
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.read(count);
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool RemoveRegular(const QString& path)
{
    return !QFileInfo(path).exists() || (IsRegularFile(path) && QFile::remove(path));
}

bool RemoveOwnFolder(const QString& parent, const QString& name)
{
    const QString path = parent + QLatin1Char('/') + name;
    return !QFileInfo(path).isSymLink() && QDir(path).removeRecursively();
}

#endif

} // namespace FolderEntries
