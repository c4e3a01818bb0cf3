#include "platform/shell/FileReplace.h"

#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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

// Whether the link at path was made by this account or the administrator. Another account may have
// put a link in a folder it may write, to have the program write over a file of the teacher's.
bool isTrustedLink(const QString& path)
{
#ifdef Q_OS_UNIX
    const FolderEntries::Entry link = FolderEntries::Open(path, FolderEntries::Kind::File);
    return link.What() == FolderEntries::Found::Link &&
           (link.Stat().st_uid == ::geteuid() || link.Stat().st_uid == 0);
#else
    Q_UNUSED(path);
    return true;
#endif
}

// The file that path stands for: path itself, or the file at the end of its symbolic links (which
// need not be there yet). The file is replaced there, so a link stays a link. A link of another
// account is not followed: the file is not replaced.
QString realFile(const QString& path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    // Nor is a folder that another account put as a link in the place of one of the program's own
    // (the backup folder of a shared data folder, say): the file would land wherever it points.
    const QString folder = QFileInfo(file).absolutePath();
    if (QFileInfo(folder).isSymLink() && !isTrustedLink(folder))
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Der Ordner %1 ist eine Verknüpfung, die ein anderes Benutzerkonto "
                                        "angelegt hat; darin wird nichts gespeichert.")
                             .arg(displayName(folder)),
                         Source, EPERM);
    // The system gives up after as many links (a loop of links leads nowhere).
    for (int links = 0; QFileInfo(file).isSymLink(); ++links) {
        if (links == 40)
            throw KalmoError(
                KalmoError::PathNotFound,
                QStringLiteral("Die Verknüpfung %1 führt zu keiner Datei.").arg(displayName(path)), Source,
                ELOOP);
        if (!isTrustedLink(file))
            throw KalmoError(
                KalmoError::PermissionDenied,
                QStringLiteral("Die Datei %1 ist eine Verknüpfung, die ein anderes Benutzerkonto "
                               "angelegt hat, und wird nicht ersetzt.")
                    .arg(displayName(path)),
                Source, EPERM);
        file = QFileInfo(file).symLinkTarget();
    }
    return QDir::cleanPath(file);
}

// A file that nobody may write was made so on purpose (a finished PDF, a backup to keep): it is not
// replaced, whoever runs the program, the administrator too. Decided by the mode alone: for the
// administrator every file is writable by access().
QString writeProtectedNotice(const QString& real, const QString& target)
{
    const QFileInfo info(real);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!info.isFile() || (info.permissions() & anyWrite) != 0)
        return {};
    return QStringLiteral("Die Datei %1 ist schreibgeschützt und wird nicht ersetzt.")
        .arg(displayName(target));
}

void refuseWriteProtected(const QString& real, const QString& target)
{
    const QString notice = writeProtectedNotice(real, target);
    if (!notice.isEmpty())
        throw KalmoError(KalmoError::WriteProtected, notice, Source, EACCES);
}

// Only a file is replaced: a folder, FIFO or device that another account put under the name stays
// what it is.
void refuseNoFile(const QString& real, const QString& target)
{
    const QFileInfo info(real);
    if (info.exists() && !info.isFile())
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("%1 ist keine Datei und wird nicht ersetzt.").arg(displayName(target)), Source,
            EISDIR);
#ifdef Q_OS_UNIX
    // Another account's file that is not shared with this one (for it alone) stays: a rename would
    // take it away from its owner, though this account may write the folder.
    struct stat st {};
    const QByteArray native = QFile::encodeName(real);
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid != ::geteuid() &&
        ::access(native.constData(), R_OK | W_OK) != 0)
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 gehört einem anderen Benutzerkonto und ist nicht für "
                                        "Sie freigegeben; sie wird nicht ersetzt.")
                             .arg(displayName(target)),
                         Source, EACCES);
#endif
}

// The new file broke off: the sentence names the cause the system's code gives, and the number
// follows it, so that neither calls a broken stick a full disk.
[[noreturn]] void writeFailed(const QString& target, long systemError)
{
    const FailureCause cause =
        CauseInFolder(CauseOfSystemError(systemError), QFileInfo(target).absolutePath());
    long number = KalmoError::DeviceIO;
    switch (cause) {
    case FailureCause::DiskFull:
        number = KalmoError::DiskFull;
        break;
    case FailureCause::NotReachable:
        number = KalmoError::PathNotFound;
        break;
    case FailureCause::NoWriteAccess:
    case FailureCause::ReadOnlyMedium:
        number = KalmoError::PermissionDenied;
        break;
    default:
        if (systemError == ENOENT)
            number = KalmoError::PathNotFound;
        break;
    }
    const QString because = WordingOf(cause).because;
    const QString text =
        QStringLiteral("Die Datei %1 konnte nicht vollständig gespeichert werden").arg(displayName(target));
    throw KalmoError(number,
                     because.isEmpty() ? QString(text + QLatin1Char('.'))
                                       : QString(text + QStringLiteral(", ") + because + QLatin1Char('.')),
                     Source, systemError);
}

// Puts what the system holds of a file, or of a folder's entries, on the disk: 0, or the system's
// error code.
int syncToDisk(const QString& path, bool folder = false)
{
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd);
    const int err = rc == 0 ? 0 : errno;
    ::close(fd);
    return err;
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
    return 0;
#endif
}

// The system's error code of the last failed call, or EIO where it left none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

// Writes a new file in place of target through the toolkit's save file: fill writes the bytes and
// answers 0 or the system's error code of a failed read or write. The new file is flushed to disk
// before it takes the old one's place; the save file itself would pass over a failed flush.
void saveThrough(const QString& target, const std::function<int(QSaveFile& out)>& fill)
{
    const QString real = realFile(target);
    refuseNoFile(real, target);
    refuseWriteProtected(real, target);
    QSaveFile out(target);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source,
            errno != 0 ? errno : EACCES);
    // Before the first byte: the old file's group as well as its mode, or what the folder gives.
    FolderShare::AdoptOpen(int(out.handle()), real, real);
    if (const int err = fill(out)) {
        out.cancelWriting();
        writeFailed(target, err);
    }
    errno = 0;
    if (!out.flush())
        writeFailed(target, lastError());
#ifdef Q_OS_UNIX
    if (::fsync(int(out.handle())) != 0)
        writeFailed(target, lastError());
#endif
    errno = 0;
    if (!out.commit())
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 konnte nicht ersetzt werden.").arg(displayName(target)),
                         Source, lastError());
    syncToDisk(QFileInfo(real).absolutePath(), true);
}

// Writes bytes to out: 0, or the system's error code.
int writeAll(QSaveFile& out, QByteArrayView bytes)
{
    errno = 0;
    return out.write(bytes.data(), bytes.size()) == bytes.size() ? 0 : lastError();
}

} // namespace

void ReplaceFile(const QString& target, const std::function<void(const QString& tempPath)>& write,
                 const QString& tempPath)
{
    const QString real = realFile(target);
    refuseNoFile(real, target);
    refuseWriteProtected(real, target);
    const QFileInfo realInfo(real);
    const QString folder = realInfo.absolutePath();
    QString temp = tempPath;
    if (temp.isEmpty())
        temp = QDir(folder).filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(realInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
    else if (QDir::cleanPath(QFileInfo(temp).absolutePath()) != QDir::cleanPath(folder))
        temp = QDir(folder).filePath(QFileInfo(temp).fileName());
    // Made here with the final mode and group, so that no other account reads a copy of the old
    // content while it is written, nor later if the program is killed part-way.
    if (const int err = FolderShare::CreateEmpty(temp, real))
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source,
            err);
    try {
        write(temp);
        // A writer that wrote nothing has not made the file.
        if (QFileInfo(temp).size() == 0)
            writeFailed(target, EIO);
        // Flushed before the rename, so a power cut after it finds the whole new content under the
        // old name.
        if (const int err = syncToDisk(temp))
            writeFailed(target, err);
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
    syncToDisk(folder, true);
}

QString WriteProtectedNotice(const QString& target)
{
    // A link that leads nowhere is said by the replacement itself.
    try {
        return writeProtectedNotice(realFile(target), target);
    } catch (const KalmoError&) {
        return {};
    }
}

QString RefusalNotice(const QString& target)
{
    try {
        const QString real = realFile(target);
        refuseNoFile(real, target);
        refuseWriteProtected(real, target);
    } catch (const KalmoError& e) {
        return e.Description();
    }
    return {};
}

void ReplaceFileWithData(const QString& target, const QByteArray& data)
{
    saveThrough(target, [&](QSaveFile& out) { return writeAll(out, data); });
}

void ReplaceFileByCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!QFileInfo(source).isFile())
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(displayName(source)),
                         Source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(displayName(source)),
                         Source, lastError());
    saveThrough(target, [&](QSaveFile& out) {
        constexpr qint64 Piece = qint64(1) << 20;
        for (;;) {
            errno = 0;
            const QByteArray buffer = in.read(Piece);
            if (in.error() != QFileDevice::NoError)
                return lastError();
            if (buffer.isEmpty())
                return 0;
            if (const int err = writeAll(out, buffer))
                return err;
        }
    });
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
    for (const QString& f : FolderEntries::NamesIn(folder, QString())) {
        const QRegularExpressionMatch match = pattern.match(f);
        // Another account may have put a link, a FIFO or a folder there under such a name: only a
        // regular file is a leftover of a write.
        if (!match.hasMatch() || !FolderEntries::IsRegularFile(dir.filePath(f)))
            continue;
        const QString path = dir.filePath(f);
        // A temporary and its journal are one write: while either is fresh, both stay.
        const QString temp = match.captured(u"journal").isEmpty()
                                 ? path
                                 : path.chopped(int(QStringLiteral("-journal").size()));
        if (scope == LeftoverScope::SharedFolder && IsRecentlyWritten(temp))
            continue;
        FolderEntries::RemoveOwnRegular(path);
    }
}

bool IsRecentlyWritten(const QString& file)
{
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QString& f : QStringList{file, file + QStringLiteral("-journal")}) {
#ifdef Q_OS_UNIX
        // Whatever lies under the name counts by its own time: a link is not followed, a FIFO not opened.
        const FolderEntries::Entry entry = FolderEntries::Open(f, FolderEntries::Kind::File);
        if (entry.What() == FolderEntries::Found::Nothing || entry.What() == FolderEntries::Found::Failed)
            continue;
        if (QDateTime::fromSecsSinceEpoch(entry.Stat().st_mtime, Qt::UTC) > dayAgo)
            return true;
#else
        const QFileInfo info(f);
        if (info.exists() && info.lastModified().toUTC() > dayAgo)
            return true;
#endif
    }
    return false;
}

bool RemoveWithJournal(const QString& root, const QString& relative)
{
    // The journal goes first: a file left without its journal is only a leftover, a journal left
    // without its file would be applied to the next file of that name. Only her own regular files
    // go; a link, FIFO or colleague's file under either name stays, and with a journal the file.
#ifdef Q_OS_UNIX
    return FolderEntries::RemoveOwnRegular(root, relative + QStringLiteral("-journal")) &&
           FolderEntries::RemoveOwnRegular(root, relative);
#else
    const QString file = QDir(root).filePath(relative);
    return FolderEntries::RemoveOwnRegular(file + QStringLiteral("-journal")) &&
           FolderEntries::RemoveOwnRegular(file);
#endif
}

bool RemoveWithJournal(const QString& file)
{
    const QFileInfo info(file);
    return RemoveWithJournal(info.path(), info.fileName());
}

} // namespace shell
