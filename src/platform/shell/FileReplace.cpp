#include "platform/shell/FileReplace.h"

#include "platform/base/KalmoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace shell {

namespace {

const QString Source = QStringLiteral("FileReplace");

QString displayName(const QString& path)
{
    return QStringLiteral("„%1“").arg(QFileInfo(path).fileName());
}

// Flushes a file or a folder to disk, so that a power cut after the rename finds the whole new
// content under the old name and the rename itself recorded.
void syncToDisk(const QString& path, bool isFolder)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), isFolder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        throw KalmoError(KalmoError::PathNotFound,
                         QStringLiteral("Die Datei %1 konnte nicht geöffnet werden.").arg(displayName(path)),
                         Source, errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0)
        throw KalmoError(KalmoError::DiskFull,
                         QStringLiteral("Die Datei %1 konnte nicht vollständig gespeichert werden.")
                             .arg(displayName(path)),
                         Source, err);
#else
    Q_UNUSED(path);
    Q_UNUSED(isFolder);
#endif
}

} // namespace

void ReplaceFile(const QString& target, const std::function<void(const QString& tempPath)>& write,
                 const QString& tempPath)
{
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    const QString temp =
        tempPath.isEmpty()
            ? QDir(folder).filePath(
                  QStringLiteral(".%1.%2.tmp")
                      .arg(targetInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)))
            : tempPath;
    try {
        write(temp);
        syncToDisk(temp, false);
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                                std::filesystem::path(targetInfo.absoluteFilePath().toStdU16String()), ec);
        if (ec)
            throw KalmoError(
                KalmoError::PermissionDenied,
                QStringLiteral("Die Datei %1 konnte nicht ersetzt werden.").arg(displayName(target)), Source,
                ec.value());
    } catch (...) {
        if (QFileInfo(temp).isFile())
            QFile::remove(temp);
        throw;
    }
    // The new content is safe on disk under its new name; recording the rename in the folder is
    // the last step, and a folder that cannot be flushed does not undo a replacement that happened.
    try {
        syncToDisk(folder, true);
    } catch (const KalmoError&) {
    }
}

void ReplaceFileByCopy(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(displayName(source)),
                         Source);
    ReplaceFile(target, [&](const QString& temp) {
        QFile in(source);
        if (!in.copy(temp))
            throw KalmoError(KalmoError::PermissionDenied,
                             QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.")
                                 .arg(displayName(source), displayName(target)),
                             Source);
    });
}

} // namespace shell
