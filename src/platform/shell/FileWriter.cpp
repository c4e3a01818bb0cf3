/*
 * Writes bytes to an open file and flushes files or folders to disk by path, giving 0 or an error
 * code; DiskWriter shares one stateless writer.
 */
#include "platform/shell/FileWriter.h"

#include <QFile>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace shell {

int FileWriter::Write(QFile& out, QByteArrayView bytes) const
{
#ifdef Q_OS_UNIX
    // Straight to the file, so the system's own error code tells a full disk from a missing right.
    const int fd = out.handle();
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Zero sets no errno and would repeat the loop for ever, so it counts as a full disk.
        if (written == 0)
            return ENOSPC;
        // A short write goes on where it stopped: 4 of 10 bytes written leaves 6.
        next += written;
        left -= written;
    }
    return 0;
#else
    return out.write(bytes.data(), bytes.size()) == bytes.size() && out.flush() ? 0 : EIO;
#endif
}

int FileWriter::Sync(const QString& path) const
{
    return SyncToDisk(path);
}

int SyncToDisk(const QString& path, bool folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd);
    // Taken before close, which may overwrite errno.
    const int err = rc == 0 ? 0 : errno;
    ::close(fd);
    return err;
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
    return 0;
#endif
}

const FileWriter& DiskWriter()
{
    static const FileWriter writer;
    return writer;
}

} // namespace shell
