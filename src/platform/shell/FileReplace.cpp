#include "platform/shell/FileReplace.h"

#include "platform/base/KalmoError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <algorithm>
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

int halfCopyFailures = -1; // -1: no test asks for broken writes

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
        if (halfCopyFailures >= 0) {
            // As a full disk leaves it: half the new content written, then the failure.
            QFile half(temp);
            if (half.exists())
                half.resize(half.size() / 2);
            ++halfCopyFailures;
            throw KalmoError(KalmoError::DiskFull,
                             QStringLiteral("Die Datei %1 konnte nicht vollständig gespeichert werden.")
                                 .arg(displayName(target)),
                             Source);
        }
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

namespace {

[[noreturn]] void copyFailed(const QString& source, const QString& target, long number, long systemError = 0)
{
    throw KalmoError(number,
                     QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.")
                         .arg(displayName(source), displayName(target)),
                     Source, systemError);
}

// The last buffered bytes reach the file and the file closes without an error: a full disk often
// shows only here.
bool flushAndClose(QFile& out)
{
    if (!out.flush())
        return false;
    out.close();
    return out.error() == QFileDevice::NoError;
}

// Copies source into the new file temp piece by piece.
void copyInto(const QString& source, const QString& temp, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        copyFailed(source, target, KalmoError::PermissionDenied);
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        copyFailed(source, target, KalmoError::PermissionDenied);
    const qint64 total = in.size();
    const qint64 stopAt = halfCopyFailures >= 0 ? total / 2 : -1;
    constexpr qint64 Piece = qint64(1) << 20;
    QByteArray buffer;
    qint64 done = 0;
    for (;;) {
        qint64 want = Piece;
        if (stopAt >= 0)
            want = std::min(want, stopAt - done);
        if (stopAt >= 0 && want <= 0) {
            out.flush();
            ++halfCopyFailures;
            copyFailed(source, target, KalmoError::DiskFull);
        }
        buffer = in.read(want);
        if (in.error() != QFileDevice::NoError)
            copyFailed(source, target, KalmoError::PermissionDenied);
        if (buffer.isEmpty())
            break;
        if (out.write(buffer) != buffer.size())
            copyFailed(source, target, KalmoError::DiskFull);
        done += buffer.size();
    }
    if (!flushAndClose(out))
        copyFailed(source, target, KalmoError::DiskFull);
}

qint64 diskFullBytesLeft = -1; // -1: no test asks for a full disk
int diskFullFailures = 0;

[[noreturn]] void writeFailed(const QString& target, long systemError = 0)
{
    throw KalmoError(
        KalmoError::DiskFull,
        QStringLiteral("Die Datei %1 konnte nicht vollständig geschrieben werden.").arg(displayName(target)),
        Source, systemError);
}

// Writes data into the new file temp piece by piece.
void writeInto(const QByteArray& data, const QString& temp, const QString& target)
{
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source);
    constexpr qint64 Piece = qint64(1) << 16;
    for (qint64 done = 0; done < data.size();) {
        qint64 want = std::min(Piece, data.size() - done);
        if (diskFullBytesLeft >= 0) {
            want = std::min(want, diskFullBytesLeft - done);
            if (want <= 0) {
                out.flush();
                ++diskFullFailures;
                writeFailed(target, ENOSPC);
            }
        }
        if (out.write(data.constData() + done, want) != want)
            writeFailed(target);
        done += want;
    }
    if (!flushAndClose(out))
        writeFailed(target);
}

} // namespace

void ReplaceFileWithData(const QString& target, const QByteArray& data)
{
    ReplaceFile(target, [&](const QString& temp) { writeInto(data, temp, target); });
}

ScopedDiskFull::ScopedDiskFull(qint64 bytesLeft)
{
    diskFullBytesLeft = std::max<qint64>(0, bytesLeft);
    diskFullFailures = 0;
}

ScopedDiskFull::~ScopedDiskFull()
{
    diskFullBytesLeft = -1;
}

int ScopedDiskFull::Count() const
{
    return diskFullFailures;
}

void ReplaceFileByCopy(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(displayName(source)),
                         Source);
    ReplaceFile(target, [&](const QString& temp) { copyInto(source, temp, target); });
}

void RemoveLeftoverTemps(const QString& folder, const QString& targetName, LeftoverScope scope)
{
    // An empty folder would be the working folder, which is nobody's to clear.
    if (folder.trimmed().isEmpty())
        return;
    QString name = QRegularExpression::escape(targetName);
    name.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    // ReplaceFile's ids have 8 hex digits, the database library's 32.
    const QRegularExpression pattern(
        QStringLiteral("^\\.") + name +
        QStringLiteral("\\.[0-9a-f]{8}([0-9a-f]{24})?\\.tmp(?<journal>-journal)?$"));
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pattern.match(f);
        if (!match.hasMatch())
            continue;
        const QString path = dir.filePath(f);
        // A temporary and its journal are one write: while either is fresh, both stay.
        const QString temp = match.captured(u"journal").isEmpty()
                                 ? path
                                 : path.chopped(int(QStringLiteral("-journal").size()));
        if (scope == LeftoverScope::SharedFolder && IsRecentlyWritten(temp))
            continue;
        QFile::remove(path);
    }
}

bool IsRecentlyWritten(const QString& file)
{
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QString& f : QStringList{file, file + QStringLiteral("-journal")}) {
        const QFileInfo info(f);
        if (info.exists() && info.lastModified().toUTC() > dayAgo)
            return true;
    }
    return false;
}

bool RemoveWithJournal(const QString& file)
{
    // The journal goes first: a file left without its journal is only a leftover, a journal left
    // without its file would be applied to the next file of that name.
    for (const QString& f : QStringList{file + QStringLiteral("-journal"), file}) {
        const QFileInfo info(f);
        if ((info.exists() || info.isSymLink()) && !QFile::remove(f))
            return false;
    }
    return true;
}

ScopedHalfCopyFailure::ScopedHalfCopyFailure()
{
    halfCopyFailures = 0;
}

ScopedHalfCopyFailure::~ScopedHalfCopyFailure()
{
    halfCopyFailures = -1;
}

int ScopedHalfCopyFailure::Count() const
{
    return halfCopyFailures;
}

} // namespace shell
