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
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace shell {

namespace {

const QString Source = QStringLiteral("FileReplace");

QString displayName(const QString& path)
{
    return QStringLiteral("„%1“").arg(QFileInfo(path).fileName());
}

// The file that path stands for: path itself, or the file at the end of its symbolic links (which
// need not be there yet). The file is replaced there, so a link stays a link.
QString realFile(const QString& path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    // The system gives up after as many links (a loop of links leads nowhere).
    for (int links = 0; QFileInfo(file).isSymLink(); ++links) {
        if (links == 40)
            throw KalmoError(
                KalmoError::PathNotFound,
                QStringLiteral("Die Verknüpfung %1 führt zu keiner Datei.").arg(displayName(path)), Source,
                ELOOP);
        file = QFileInfo(file).symLinkTarget();
    }
    return QDir::cleanPath(file);
}

// The new file takes the old one's permissions, and its owner and group where the system lets us,
// so a file that other accounts may read or write stays theirs to read or write. A medium without
// permissions of its own (a stick formatted for every system) refuses the change; its files all
// have the same ones anyway, so the replacement goes on.
void keepPermissions(const QString& old, const QString& temp)
{
#ifdef Q_OS_UNIX
    struct stat before {};
    struct stat now {};
    const QByteArray oldName = QFile::encodeName(old);
    const QByteArray tempName = QFile::encodeName(temp);
    if (::stat(oldName.constData(), &before) != 0 || !S_ISREG(before.st_mode) ||
        ::stat(tempName.constData(), &now) != 0)
        return;
    // Only the administrator may hand a file to another owner; a member of the old group may still
    // give it that group. Where neither is allowed, the new file stays the writer's.
    if (before.st_uid != now.st_uid || before.st_gid != now.st_gid) {
        [[maybe_unused]] const bool handedOver =
            ::chown(tempName.constData(), before.st_uid, before.st_gid) == 0 ||
            ::chown(tempName.constData(), uid_t(-1), before.st_gid) == 0;
    }
    if ((before.st_mode & 07777) != (now.st_mode & 07777))
        ::chmod(tempName.constData(), before.st_mode & 07777);
#else
    if (QFileInfo(old).isFile())
        QFile::setPermissions(temp, QFile::permissions(old));
#endif
}

} // namespace

void ReplaceFile(const QString& target, const std::function<void(const QString& tempPath)>& write,
                 const QString& tempPath, const FileWriter& writer)
{
    const QString real = realFile(target);
    const QFileInfo realInfo(real);
    const QString folder = realInfo.absolutePath();
    QString temp = tempPath;
    if (temp.isEmpty())
        temp = QDir(folder).filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(realInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
    else if (QDir::cleanPath(QFileInfo(temp).absolutePath()) != QDir::cleanPath(folder))
        temp = QDir(folder).filePath(QFileInfo(temp).fileName());
    try {
        write(temp);
        keepPermissions(real, temp);
        // Flushed before the rename, so a power cut after it finds the whole new content under the
        // old name.
        if (const int err = writer.Sync(temp))
            throw KalmoError(err == ENOENT ? KalmoError::PathNotFound : KalmoError::DiskFull,
                             QStringLiteral("Die Datei %1 konnte nicht vollständig gespeichert werden.")
                                 .arg(displayName(target)),
                             Source, err);
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                                std::filesystem::path(real.toStdU16String()), ec);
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
    SyncToDisk(folder, true);
}

namespace {

[[noreturn]] void copyFailed(const QString& source, const QString& target, long number, long systemError = 0)
{
    throw KalmoError(number,
                     QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.")
                         .arg(displayName(source), displayName(target)),
                     Source, systemError);
}

// Makes the new file temp; 0 or the system's error code (no right to write in the folder, …).
int openNew(QFile& out)
{
    errno = 0;
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return 0;
    return errno != 0 ? errno : EIO;
}

// The file closes without an error: a broken medium may show only here.
bool closeChecked(QFile& out)
{
    out.close();
    return out.error() == QFileDevice::NoError;
}

// Copies source into the new file temp piece by piece.
void copyInto(const QString& source, const QString& temp, const QString& target, const FileWriter& writer)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        copyFailed(source, target, KalmoError::PermissionDenied);
    QFile out(temp);
    if (const int err = openNew(out))
        copyFailed(source, target, KalmoError::PermissionDenied, err);
    constexpr qint64 Piece = qint64(1) << 20;
    for (;;) {
        const QByteArray buffer = in.read(Piece);
        if (in.error() != QFileDevice::NoError)
            copyFailed(source, target, KalmoError::PermissionDenied);
        if (buffer.isEmpty())
            break;
        if (const int err = writer.Write(out, buffer))
            copyFailed(source, target, KalmoError::DiskFull, err);
    }
    if (!closeChecked(out))
        copyFailed(source, target, KalmoError::DiskFull);
}

[[noreturn]] void writeFailed(const QString& target, long systemError = 0)
{
    throw KalmoError(
        KalmoError::DiskFull,
        QStringLiteral("Die Datei %1 konnte nicht vollständig geschrieben werden.").arg(displayName(target)),
        Source, systemError);
}

// Writes data into the new file temp piece by piece.
void writeInto(const QByteArray& data, const QString& temp, const QString& target, const FileWriter& writer)
{
    QFile out(temp);
    if (const int err = openNew(out))
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source,
            err);
    constexpr qint64 Piece = qint64(1) << 16;
    for (qint64 done = 0; done < data.size();) {
        const qint64 want = std::min(Piece, data.size() - done);
        if (const int err = writer.Write(out, QByteArrayView(data.constData() + done, want)))
            writeFailed(target, err);
        done += want;
    }
    if (!closeChecked(out))
        writeFailed(target);
}

} // namespace

void ReplaceFileWithData(const QString& target, const QByteArray& data, const FileWriter& writer)
{
    ReplaceFile(
        target, [&](const QString& temp) { writeInto(data, temp, target, writer); }, QString(), writer);
}

void ReplaceFileByCopy(const QString& source, const QString& target, const FileWriter& writer)
{
    if (!QFileInfo(source).isFile())
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(displayName(source)),
                         Source);
    ReplaceFile(
        target, [&](const QString& temp) { copyInto(source, temp, target, writer); }, QString(), writer);
}

namespace {

// Whether no other account can write in the folder: it is this account's own and neither its group
// nor others may write there. A temporary there is no other program's write in progress.
bool onlyThisAccountWrites(const QString& folder)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

} // namespace

void RemoveLeftoverTemps(const QString& folder, const QStringList& targetNames, LeftoverScope scope)
{
    // An empty folder would be the working folder, which is nobody's to clear.
    if (folder.trimmed().isEmpty() || targetNames.isEmpty())
        return;
    if (scope == LeftoverScope::SharedFolder && onlyThisAccountWrites(folder))
        scope = LeftoverScope::LockedFolder;
    QStringList names;
    for (const QString& target : targetNames)
        names << QRegularExpression::escape(target).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    // ReplaceFile's ids have 8 hex digits, the database library's 32.
    const QRegularExpression pattern(
        QStringLiteral("^\\.(?:") + names.join(QLatin1Char('|')) +
        QStringLiteral(")\\.[0-9a-f]{8}([0-9a-f]{24})?\\.tmp(?<journal>-journal)?$"));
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

} // namespace shell
