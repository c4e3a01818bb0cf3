#include "platform/shell/WriteProbe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace shell {

namespace {

// As much as the first save of a small database needs at least, so that a disk with a few bytes
// left counts as full.
constexpr qsizetype ProbeSize = 64 * 1024;

WriteAccess accessFor(int err)
{
#ifdef Q_OS_UNIX
    if (err == ENOSPC || err == EDQUOT)
        return WriteAccess::DiskFull;
#else
    Q_UNUSED(err);
#endif
    return WriteAccess::NotWritable;
}

} // namespace

WriteAccess ProbeWriteAccess(const QString& folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral(".schreibprobe.tmp"));
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(probe);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return accessFor(errno);
    const QByteArray block(ProbeSize, '\0');
    int err = 0;
    qsizetype done = 0;
    while (done < block.size() && err == 0) {
        const ssize_t n = ::write(fd, block.constData() + done, size_t(block.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            err = n < 0 ? errno : ENOSPC;
        else
            done += n;
    }
    // Space that the file system only promised shows as missing when the data reach the disk.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    ::close(fd);
    ::unlink(native.constData());
    return err == 0 ? WriteAccess::Writable : accessFor(err);
#else
    QFile f(probe);
    const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                    f.write(QByteArray(ProbeSize, '\0')) == ProbeSize && f.flush();
    const bool full = f.error() == QFileDevice::ResourceError;
    f.close();
    f.remove();
    return ok ? WriteAccess::Writable : full ? WriteAccess::DiskFull : WriteAccess::NotWritable;
#endif
}

} // namespace shell
