#include "platform/shell/WriteProbe.h"

#include "platform/base/FailureCause.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QUuid>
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
// New names tried when one is taken: a taken name is someone else's probe, never a fault of the
// folder.
constexpr int NameTries = 8;

WriteAccess accessFor(const QString& folder, int err)
{
    switch (CauseInFolder(CauseOfSystemError(err), folder)) {
    case FailureCause::DiskFull:
        return WriteAccess::DiskFull;
    case FailureCause::NotReachable:
        return WriteAccess::NotReachable;
    case FailureCause::ReadOnlyMedium:
        return WriteAccess::ReadOnlyMedium;
    case FailureCause::MediumError:
        return WriteAccess::MediumError;
    default:
        return WriteAccess::NotWritable;
    }
}

// A new probe file's name in the folder, as the leftover clean-up knows it.
QString probePath(const QString& folder)
{
    return QDir(folder).filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(WriteProbeTargetName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
}

} // namespace

QString WriteProbeTargetName()
{
    return QStringLiteral("schreibprobe");
}

WriteAccess ProbeWriteAccess(const QString& folder)
{
#ifdef Q_OS_UNIX
    QByteArray native;
    int fd = -1;
    for (int i = 0; i < NameTries && fd < 0; ++i) {
        native = QFile::encodeName(probePath(folder));
        // Made anew and only for this probe: an existing file of that name is never opened.
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return accessFor(folder, errno);
    }
    if (fd < 0)
        return WriteAccess::NotWritable;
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
    return err == 0 ? WriteAccess::Writable : accessFor(folder, err);
#else
    QFile f;
    bool opened = false;
    for (int i = 0; i < NameTries && !opened; ++i) {
        f.setFileName(probePath(folder));
        opened = f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    if (!opened)
        return f.error() == QFileDevice::ResourceError ? WriteAccess::DiskFull : accessFor(folder, 0);
    const bool ok = f.write(QByteArray(ProbeSize, '\0')) == ProbeSize && f.flush();
    const bool full = f.error() == QFileDevice::ResourceError;
    f.close();
    f.remove();
    return ok ? WriteAccess::Writable : full ? WriteAccess::DiskFull : WriteAccess::NotWritable;
#endif
}

} // namespace shell
