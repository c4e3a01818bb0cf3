/*
 * Caps each file at m_bytesPerFile, either by shortening a write or by trimming an overlong file
 * at the flush.
 */
#include "support/FullDisk.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

int FullDisk::Write(QFile& out, QByteArrayView bytes) const
{
    // With a cap of 100 and 80 bytes already there, 50 more are cut to 20.
    const qint64 fits = qBound<qint64>(0, m_bytesPerFile - out.size(), bytes.size());
    if (const int err = shell::DiskWriter().Write(out, bytes.first(fits)))
        return err;
    if (fits == bytes.size())
        return 0;
    ++m_failures;
    return ENOSPC;
}

int FullDisk::Sync(const QString& path) const
{
    if (QFileInfo(path).size() > m_bytesPerFile) {
        QFile::resize(path, m_bytesPerFile);
        ++m_failures;
        return ENOSPC;
    }
    return shell::DiskWriter().Sync(path);
}
