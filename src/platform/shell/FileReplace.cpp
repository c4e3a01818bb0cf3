#include "platform/shell/FileReplace.h"

#include "platform/ado/RegularFileVfs.h"

#include "platform/base/Accounts.h"
#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"
#include "platform/base/OwnWay.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <cerrno>
#include <map>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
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

// Where a new file for target is put: the folder, open, its path (as the database engine is given
// it) and the name inside it.
struct TargetPlace {
    FolderEntries::Entry folder;
    QString folderPath;
    QString name;
    bool inside = false;
};

[[noreturn]] void refuseLinkOnTheWay(const EntryWay::Reached& way)
{
    if (way.inside)
        throw KalmoError(KalmoError::PermissionDenied,
                         // Named with its owner: a colleague's link is told apart from one she made herself.
                         QStringLiteral("Der Ordner %1 ist %2; darin speichert das Programm nichts, "
                                        "denn im Datenordner folgt es keiner Verknüpfung.")
                             .arg(displayName(way.refusedLink), EntryWording::What(way.link)),
                         Source, ELOOP);
    // Another account's link in a folder that others may write: not followed, wherever it leads.
    if (way.atEntry)
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 ist %2, und wird nicht ersetzt.")
                             .arg(displayName(way.refusedLink), EntryWording::What(way.link)),
                         Source, ELOOP);
    throw KalmoError(KalmoError::PermissionDenied,
                     QStringLiteral("Der Ordner %1 ist %2; darin wird nichts gespeichert.")
                         .arg(displayName(way.refusedLink), EntryWording::What(way.link)),
                     Source, ELOOP);
}

// A look on the way to file, or at it, that the medium failed with systemError in folder: nothing is
// known of what lies there; the medium's one sentence says what became of file (notDone: „konnte
// nicht angelegt werden“).
[[noreturn]] void lookFailed(const QString& file, const QString& folder, int systemError,
                             const QString& notDone)
{
    const CauseWording medium = FailedLookWording(systemError, folder);
    throw KalmoError(KalmoError::DiskNotReady,
                     QStringLiteral("Die Datei %1 %2, %3. %4")
                         .arg(displayName(file), notDone, medium.because, medium.action),
                     Source, systemError);
}

// The place of target, reached by her own way (EntryWay::Rule::OwnWay). Inside the data folder it is
// reached from the data folder's own descriptor, folder by folder, without following a link: every
// entry there may have been put by another account. A folder elsewhere that the teacher chose (for a
// PDF or an export) is walked to from the root following her own links and the administrator's, on
// the way and at the file itself, never another account's link in a folder that others may write.
TargetPlace placeOf(const QString& target)
{
    EntryWay::Reached way = EntryWay::To(target, EntryWay::Rule::OwnWay);
    if (way.Refused())
        refuseLinkOnTheWay(way);
    TargetPlace place{std::move(way.folder), way.folderPath, way.name, way.inside};
    if (place.folder)
        return place;
    // The folder reached exchanged for something else while it was walked to (by another account, in
    // a folder others write): said as what happened, as a link swapped in is.
    if (way.Changed())
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 wurde nicht gespeichert, weil ihr Ordner während des "
                                        "Speicherns von einem anderen Programm ersetzt wurde.")
                             .arg(displayName(target)),
                         Source, ELOOP);
    switch (way.stopped) {
    case FolderEntries::Found::Other:
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("%1 ist kein Ordner; darin wird nichts gespeichert.")
                             .arg(displayName(way.failedAt)),
                         Source, ENOTDIR);
    default:
        if (way.stopped == FolderEntries::Found::Failed && IsFailedLook(way.error))
            lookFailed(target, way.failedAt, way.error, QStringLiteral("konnte nicht angelegt werden"));
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source,
            way.error != 0 ? way.error : ENOENT);
    }
}

// The sentence for a name that is not replaced; empty where it may be.
QString refusalText(const FolderEntries::Judgement& judged, const QString& target)
{
    using FolderEntries::Refusal;
    switch (judged.refusal) {
    case Refusal::None:
        return {};
    case Refusal::Link:
        if (judged.st.st_uid != ::geteuid())
            return QStringLiteral("Die Datei %1 ist %2, und wird nicht ersetzt.")
                .arg(displayName(target), EntryWording::What(judged.st));
        return QStringLiteral(
                   "Die Datei %1 ist eine Verknüpfung Ihres Benutzerkontos und wird nicht ersetzt, "
                   "weil das Programm nie durch eine Verknüpfung schreibt; wählen Sie die Datei selbst.")
            .arg(displayName(target));
    case Refusal::Other:
        return QStringLiteral("%1 ist keine Datei, sondern %2, und wird nicht ersetzt.")
            .arg(displayName(target), EntryWording::What(judged.st));
    case Refusal::OtherAccount:
        return QStringLiteral("Die Datei %1 gehört dem Benutzerkonto %2 und ist nicht für Sie freigegeben; "
                              "sie wird nicht ersetzt.")
            .arg(displayName(target), EntryWording::Account(judged.st.st_uid));
    case Refusal::WriteProtected:
        return QStringLiteral("Die Datei %1 ist schreibgeschützt und wird nicht ersetzt.")
            .arg(displayName(target));
    case Refusal::Changed:
        return ChangedWhileSavingNotice(target);
    }
    return {};
}

[[noreturn]] void refuse(const FolderEntries::Judgement& judged, const QString& target)
{
    using FolderEntries::Refusal;
    long number = KalmoError::PermissionDenied;
    long systemError = EPERM;
    switch (judged.refusal) {
    // A link is no missing right: it is never written through, whoever may write.
    case Refusal::Link:
        systemError = ELOOP;
        break;
    case Refusal::WriteProtected:
        number = KalmoError::WriteProtected;
        systemError = EACCES;
        break;
    case Refusal::OtherAccount:
        systemError = EACCES;
        break;
    case Refusal::Other:
        systemError = EISDIR;
        break;
    default:
        break;
    }
    throw KalmoError(number, refusalText(judged, target), Source, systemError);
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
    // The folder's name led elsewhere than the folder open for the copy: something was put in its
    // place (a link swapped in by another account).
    if (systemError == ELOOP)
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 wurde nicht gespeichert, weil ihr Ordner während des "
                                        "Speicherns von einem anderen Programm ersetzt wurde.")
                             .arg(displayName(target)),
                         Source, ELOOP);
    const QString because = WordingOf(cause).because;
    const QString text =
        QStringLiteral("Die Datei %1 konnte nicht vollständig gespeichert werden").arg(displayName(target));
    throw KalmoError(number,
                     because.isEmpty() ? QString(text + QLatin1Char('.'))
                                       : QString(text + QStringLiteral(", ") + because + QLatin1Char('.')),
                     Source, systemError);
}

// The new file is in place under target's name, but the medium refused to flush the folder that names
// it (systemError): it is not said done, since a pulled stick or a power cut may still take it, and
// the file already there is named.
[[noreturn]] void notFlushed(const QString& target, const QString& folder, long systemError)
{
    const QString shown = QDir::toNativeSeparators(
        folder.endsWith(QLatin1Char('/')) ? folder : QString(folder + QLatin1Char('/')));
    // A medium that went away meanwhile is said as that, one without room for the flush as full, as a
    // write refused so is; any other refusal is its write error.
    const FailureCause cause = CauseInFolder(CauseOfSystemError(systemError), folder);
    const CauseWording wording =
        cause == FailureCause::NotReachable ? WordingOf(FailureCause::NotReachable, shown)
        : cause == FailureCause::DiskFull
            ? CauseWording{QString(), WordingOf(FailureCause::DiskFull).action,
                           QStringLiteral("weil auf dem Datenträger des Ordners '%1' nicht genügend "
                                          "Speicherplatz frei ist")
                               .arg(shown)}
            : CauseWording{QString(), WordingOf(FailureCause::MediumError).action,
                           QStringLiteral("weil der Datenträger des Ordners '%1' einen Schreibfehler meldet")
                               .arg(shown)};
    throw KalmoError(
        KalmoError::NotFlushed,
        QStringLiteral("Die Datei %1 liegt jetzt im Ordner '%2', ist aber nicht sicher gespeichert, "
                       "%3. %4")
            .arg(displayName(target), shown, wording.because, wording.action),
        Source, systemError);
}

// The system's error code of the last failed call, or EIO where it left none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

// The temporary file of a replacement while it is filled: open as fd, named name in the folder open
// as folderFd, whose path is folderPath.
struct Temporary {
    int fd;
    int folderFd;
    const QString& folderPath;
    const QString& name;
};

// Writes a new file in place of target through the folder unit: fill writes the temporary and
// answers 0 or the system's error code of a failed read or write.
void replaceThrough(const QString& target, const QString& tempName,
                    const std::function<int(const Temporary& temp)>& fill, bool keepIfChanged = false,
                    FolderEntries::Entry* placed = nullptr)
{
    const TargetPlace place = placeOf(target);
    const FolderEntries::Replacement done = FolderEntries::ReplaceAt(
        place.folder.Fd(), place.name,
        [&](int fd, const QString& name) {
            return fill(Temporary{fd, place.folder.Fd(), place.folderPath, name});
        },
        tempName, keepIfChanged, placed);
    if (done.judged.refusal != FolderEntries::Refusal::None) {
        FolderEntries::Judgement judged = done.judged;
        // Outside the data folder her own links were followed before the first byte: one of hers found
        // under the name now was put there while the new file was written.
        if (!place.inside && judged.refusal == FolderEntries::Refusal::Link &&
            OwnWay::IsOwnWay(judged.st, place.folder.Stat()))
            judged.refusal = FolderEntries::Refusal::Changed;
        refuse(judged, target);
    }
    switch (done.failed) {
    case FolderEntries::Step::None:
        return;
    case FolderEntries::Step::Make:
        // The look at the name, or the new file beside it, that the medium failed.
        if (IsFailedLook(done.error))
            lookFailed(target, place.folderPath, done.error, QStringLiteral("konnte nicht angelegt werden"));
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source,
            done.error);
    case FolderEntries::Step::Fill:
        writeFailed(target, done.error);
    case FolderEntries::Step::Rename: {
        // The new file was whole; the file system refused to put it in the old one's place, which
        // stays as it was. The cause the system names is said with it.
        const QString because =
            WordingOf(CauseInFolder(CauseOfSystemError(done.error), place.folderPath)).because;
        const QString text =
            QStringLiteral("Die Datei %1 konnte nicht ersetzt werden").arg(displayName(target));
        throw KalmoError(KalmoError::PermissionDenied,
                         because.isEmpty()
                             ? QString(text + QLatin1Char('.'))
                             : QStringLiteral("%1, %2; sie bleibt, wie sie war.").arg(text, because),
                         Source, done.error);
    }
    case FolderEntries::Step::Flush:
        notFlushed(target, place.folderPath, done.error);
    }
}

// Writes all of bytes to fd: 0, or the system's error code, judged as a write's (WriteError: a full
// stick whose driver tells no room is full, not refused).
int writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return WriteError(fd, lastError());
        done += n;
    }
    return 0;
}

// Copies the file open as sourceFd, read through its own descriptor from its start (never through its name
// again), to the end of fd: 0, or the system's error code of the read or the write.
int copyAll(int sourceFd, int fd)
{
    constexpr qsizetype Piece = qsizetype(1) << 20;
    QByteArray buffer(Piece, Qt::Uninitialized);
    for (off_t at = 0;;) {
        errno = 0;
        const ssize_t n = ::pread(sourceFd, buffer.data(), size_t(buffer.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            return 0;
        if (const int err = writeAll(fd, QByteArrayView(buffer.constData(), n)))
            return err;
        at += n;
    }
}

// Whether the folder at path, as the database engine reaches it now, is still the folder open as fd (0),
// since the engine writes by path: a step that holds its data folder routes the engine through it,
// wherever the path leads meanwhile. ELOOP where the path leads elsewhere, or the system's error code of
// a look that failed, which says nothing of what lies there.
int sameFolderError(const QString& path, int fd)
{
    struct stat byPath {};
    struct stat byFd {};
    if (!ado::RegularFileVfs::Reached(path, &byPath) || ::fstat(fd, &byFd) != 0)
        return IsFailedLook(errno) ? errno : ELOOP;
    return FolderEntries::SameEntry(byPath, byFd) ? 0 : ELOOP;
}

} // namespace

void ReplaceFile(const QString& target, const std::function<void(const QString& tempPath)>& write,
                 const QString& tempPath, const std::function<void()>& letGo, bool keepIfChanged,
                 FolderEntries::Entry* placed)
{
    replaceThrough(
        target, QFileInfo(tempPath).fileName(),
        [&](const Temporary& temp) {
            // The engine writes the copy to a path of its own: it must lead to the folder open here, not
            // to wherever a link put in the place of a folder on the way leads.
            if (const int elsewhere = sameFolderError(temp.folderPath, temp.folderFd))
                return elsewhere;
            write(QDir(temp.folderPath).filePath(temp.name));
            // A writer that wrote nothing (or wrote somewhere else) has not made the file: no cause of
            // the disk's, so no code that would name one. A look that the medium fails is its failure.
            struct stat written {};
            if (::fstat(temp.fd, &written) != 0)
                return IsFailedLook(errno) ? errno : ENODATA;
            if (written.st_size == 0)
                return ENODATA;
            // Last before the flush and the rename: nothing of the program is open on the old file when
            // the new one takes its name.
            if (letGo)
                letGo();
            return 0;
        },
        keepIfChanged, placed);
}

QString ChangedWhileSavingNotice(const QString& target)
{
    return QStringLiteral("Die Datei %1 wurde während des Speicherns von einem anderen Programm ersetzt und "
                          "wird nicht überschrieben; speichern Sie noch einmal.")
        .arg(displayName(target));
}

QString WriteProtectedNotice(const QString& target)
{
    try {
        const TargetPlace place = placeOf(target);
        const FolderEntries::Judgement judged =
            FolderEntries::JudgeReplacement(place.folder.Fd(), place.name);
        if (judged.refusal == FolderEntries::Refusal::WriteProtected)
            return refusalText(judged, target);
    } catch (const KalmoError&) {
    }
    return {};
}

QString RefusalNotice(const QString& target)
{
    try {
        const TargetPlace place = placeOf(target);
        return refusalText(FolderEntries::JudgeReplacement(place.folder.Fd(), place.name), target);
    } catch (const KalmoError& e) {
        // A folder that is missing or no folder is said by the caller's own look at it, or by the
        // replacement; a link in its place is a refusal.
        return e.SystemError() == ELOOP ? e.Description() : QString();
    }
}

void ReplaceFileWithData(const QString& target, const QByteArray& data)
{
    replaceThrough(target, QString(), [&](const Temporary& temp) { return writeAll(temp.fd, data); });
}

FolderEntries::Entry OpenCopySource(const QString& file, EntryWay::Rule rule, bool missingAllowed)
{
    EntryWay::Reached way;
    FolderEntries::Entry entry = EntryWay::Open(file, rule, way, FolderEntries::Kind::File);
    if (way.Refused()) {
        // A link that the way does not pass is named with its owner, and nothing behind it is read.
        if (way.atEntry)
            throw KalmoError(
                KalmoError::PermissionDenied,
                QStringLiteral("Unter dem Namen %1 liegt %2, %3; ihr wird nicht gefolgt, und "
                               "nichts wird kopiert.")
                    .arg(displayName(file), EntryWording::What(way.link), EntryWay::WhyNotFollowed(way)),
                Source, ELOOP);
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Auf dem Weg zur Datei %1 liegt %2, und nichts wird kopiert.")
                             .arg(displayName(file), EntryWay::RefusedLinkClause(way)),
                         Source, ELOOP);
    }
    if (way.Changed())
        // Someone put another entry in a folder's place while it was opened: nothing behind it is read.
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Auf dem Weg zur Datei %1 wurde %2, und nichts wird kopiert.")
                             .arg(displayName(file), EntryWay::ChangedClause(way)),
                         Source, EAGAIN);
    if (!way.folder && way.stopped == FolderEntries::Found::Failed && IsFailedLook(way.error))
        lookFailed(file, way.failedAt, way.error, QStringLiteral("wird nicht kopiert"));
    if (!way.folder && way.stopped != FolderEntries::Found::Nothing)
        throw KalmoError(
            KalmoError::PathNotFound,
            QStringLiteral("Der Ordner der Datei %1 konnte nicht geöffnet werden.").arg(displayName(file)),
            Source, way.error != 0 ? way.error : ENOTDIR);
    // What lies under the name is said as what it is, with its owner; nothing is read from it.
    const QString owner = EntryWording::Account(entry.Stat().st_uid);
    switch (entry.What()) {
    case FolderEntries::Found::Open:
        if (!entry.IsOwn() && !Accounts::ModeGrants(entry.Stat(), false))
            throw KalmoError(KalmoError::PermissionDenied,
                             QStringLiteral("Die Datei %1 gehört dem Benutzerkonto %2 und ist nicht für Sie "
                                            "freigegeben; sie wird nicht kopiert.")
                                 .arg(displayName(file), owner),
                             Source, EACCES);
        return entry;
    case FolderEntries::Found::Nothing:
        if (missingAllowed)
            return entry;
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(displayName(file)), Source,
                         ENOENT);
    case FolderEntries::Found::Link:
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Unter dem Namen %1 liegt %2; ihr wird nicht gefolgt, und nichts wird "
                           "kopiert.")
                .arg(displayName(file), EntryWording::What(entry.Stat())),
            Source, ELOOP);
    case FolderEntries::Found::Other:
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Unter dem Namen %1 liegt keine Datei, sondern %2; nichts wird kopiert.")
                .arg(displayName(file), EntryWording::What(entry.Stat())),
            Source, EISDIR);
    case FolderEntries::Found::Failed:
        break;
    }
    // A look that the medium failed says nothing of the file: not whose it is, nor whether it is there.
    if (IsFailedLook(entry.Error()))
        lookFailed(file, QFileInfo(file).absolutePath(), entry.Error(), QStringLiteral("wird nicht kopiert"));
    if (entry.Error() == EAGAIN)
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 wurde von einem anderen Programm ersetzt, während sie "
                                        "geöffnet wurde; nichts wird kopiert.")
                             .arg(displayName(file)),
                         Source, EAGAIN);
    // Only another account's file is said as one not shared; her own that she may not read is hers.
    if ((entry.Error() == EACCES || entry.Error() == EPERM) && entry.Stat().st_uid != ::geteuid())
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datei %1 gehört dem Benutzerkonto %2 und ist nicht für Sie "
                                        "freigegeben; sie wird nicht kopiert.")
                             .arg(displayName(file), owner),
                         Source, entry.Error());
    if (entry.Error() == EACCES || entry.Error() == EPERM)
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Ihr Benutzerkonto darf die Datei %1 nicht lesen; sie wird nicht "
                                        "kopiert.")
                             .arg(displayName(file)),
                         Source, entry.Error());
    throw KalmoError(KalmoError::PermissionDenied,
                     QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(displayName(file)),
                     Source, entry.Error() != 0 ? entry.Error() : EIO);
}

void ReplaceFileByCopy(const FolderEntries::Entry& source, const QString& target,
                       const std::function<void()>& letGo)
{
    if (!source)
        throw KalmoError(KalmoError::FileNotFound, QStringLiteral("Die zu kopierende Datei fehlt."), Source,
                         EBADF);
    replaceThrough(target, QString(), [&](const Temporary& temp) {
        if (const int err = copyAll(source.Fd(), temp.fd))
            return err;
        if (letGo)
            letGo();
        return 0;
    });
}

void CopyToNewFile(const FolderEntries::Entry& source, const QString& target)
{
    if (!source)
        throw KalmoError(KalmoError::FileNotFound, QStringLiteral("Die zu kopierende Datei fehlt."), Source,
                         EBADF);
    const TargetPlace place = placeOf(target);
    const QByteArray name = QFile::encodeName(place.name);
    const int fd = ::openat(place.folder.Fd(), name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = lastError();
        if (IsFailedLook(error))
            lookFailed(target, place.folderPath, error, QStringLiteral("konnte nicht angelegt werden"));
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(displayName(target)), Source,
            error);
    }
    const int failed = copyAll(source.Fd(), fd);
    ::close(fd);
    if (failed != 0) {
        ::unlinkat(place.folder.Fd(), name.constData(), 0);
        writeFailed(target, failed);
    }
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

void RemoveLeftoverTemps(const QString& folder, const QStringList& targetNames, LeftoverScope scope,
                         const std::function<QByteArray(const QString&)>& fileSystemType)
{
    // An empty folder would be the working folder, which is nobody's to clear.
    if (folder.trimmed().isEmpty() || targetNames.isEmpty())
        return;
    const bool ownFolder = scope == LeftoverScope::SharedFolder && onlyThisAccountWrites(folder);
    QStringList names;
    for (const QString& target : targetNames)
        names << QRegularExpression::escape(target).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    // ReplaceFile's ids have 8 hex digits, the database library's 32.
    const QRegularExpression pattern(
        QStringLiteral("^\\.(?:") + names.join(QLatin1Char('|')) +
        QStringLiteral(")\\.[0-9a-f]{8}(?<library>[0-9a-f]{24})?\\.tmp(?<journal>-journal)?$"));
    const QDir dir(folder);
    // A folder inside the data folder is listed and cleared from the data folder's descriptor: a link
    // another account put in the place of its backup or text folder leads to nothing of hers.
    const FolderEntries::Entry opened = EntryWay::Folder(folder, EntryWay::Rule::OwnWay);
    if (!opened)
        return;
#ifdef Q_OS_UNIX
    // A temporary of ReplaceFile holds its lock while its write runs. A free lock tells that no program
    // writes it only where every program that may write there sees the lock: not on a folder served over
    // the network, whose locks another computer need not see (FileSystemType.h).
    const bool locksTell =
        scope == LeftoverScope::SharedFolder && !IsNetworkFileSystem(fileSystemType(folder));
#else
    Q_UNUSED(fileSystemType);
#endif
    // The temporaries whose locks were taken here, by their names: held until they are gone.
    std::map<QString, FolderEntries::Entry> taken;
    // Whether a temporary's write is over, by its name: a temporary and its journal are one write.
    QHash<QString, bool> over;
    const auto writeIsOver = [&](const QString& temp, bool writeLocks) {
        if (const auto known = over.constFind(temp); known != over.cend())
            return *known;
        bool done = scope == LeftoverScope::LockedFolder;
#ifdef Q_OS_UNIX
        FolderEntries::Entry file = done
                                        ? FolderEntries::Entry()
                                        : FolderEntries::OpenAt(opened.Fd(), temp, FolderEntries::Kind::File);
        const bool free = file && ::flock(file.Fd(), LOCK_EX | LOCK_NB) == 0;
        const bool held = file && !free && errno == EWOULDBLOCK;
        if (free)
            taken.emplace(temp, std::move(file));
        // A lock held is a write running, in any folder; the lock of a write that takes one, found free,
        // is a write killed.
        if (!done && !held)
            done = (free && writeLocks && locksTell) || ownFolder || !IsRecentlyWritten(dir.filePath(temp));
#else
        Q_UNUSED(writeLocks);
        // Without file locks: in a folder of hers alone every leftover goes, in a shared one one a day old.
        if (!done)
            done = ownFolder || !IsRecentlyWritten(dir.filePath(temp));
#endif
        over.insert(temp, done);
        return done;
    };
    for (const QString& f : FolderEntries::NamesAt(opened.Fd())) {
        const QRegularExpressionMatch match = pattern.match(f);
        // Another account may have put a link, a FIFO or a folder there under such a name: only a
        // regular file is a leftover of a write.
        if (!match.hasMatch() || !FolderEntries::OpenAt(opened.Fd(), f, FolderEntries::Kind::File))
            continue;
        const QString temp =
            match.captured(u"journal").isEmpty() ? f : f.chopped(int(QStringLiteral("-journal").size()));
        // Only ReplaceFile's temporaries hold a lock; the library's (32 hex digits) go by their age alone.
        if (!writeIsOver(temp, match.captured(u"library").isEmpty()))
            continue;
        // A temporary whose lock was taken goes only while its name still holds it: its write, done
        // meanwhile, may have put the file it replaced under the temporary's name.
        if (const auto locked = taken.find(f); locked != taken.end()) {
            const FolderEntries::Entry now = FolderEntries::OpenAt(opened.Fd(), f, FolderEntries::Kind::File);
            if (!now || !FolderEntries::SameEntry(now.Stat(), locked->second.Stat()))
                continue;
        }
        FolderEntries::RemoveOwnAt(opened.Fd(), f);
    }
}

bool IsRecentlyWritten(const QString& file)
{
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QString& f : QStringList{file, file + QStringLiteral("-journal")}) {
#ifdef Q_OS_UNIX
        // Whatever lies under the name counts by its own time: a link is not followed, a FIFO not opened.
        const FolderEntries::Entry entry =
            EntryWay::OpenItself(f, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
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

bool RemoveWithJournal(const QString& file)
{
    // The journal goes first: a file left without its journal is only a leftover, a journal left
    // without its file would be applied to the next file of that name. Only her own regular files
    // go; a link, FIFO or colleague's file under either name stays, and with a journal the file.
    const QFileInfo info(file);
#ifdef Q_OS_UNIX
    // Inside the data folder from its descriptor: a link put in the place of the text or backup
    // folder leads to nothing of hers.
    const EntryWay::Reached way = EntryWay::ToFolder(info.absolutePath(), EntryWay::Rule::OwnWay);
    const FolderEntries::Entry& folder = way.folder;
    if (!folder)
        return !way.Refused() && way.stopped == FolderEntries::Found::Nothing;
    return FolderEntries::RemoveOwnAt(folder.Fd(), info.fileName() + QStringLiteral("-journal")) &&
           FolderEntries::RemoveOwnAt(folder.Fd(), info.fileName());
#else
    const auto gone = [](const QString& f) { return !QFileInfo::exists(f) || QFile::remove(f); };
    return gone(file + QStringLiteral("-journal")) && gone(file);
#endif
}

} // namespace shell
