#include "platform/base/FailureCause.h"

#include "platform/base/EntryWording.h"
#include "platform/base/KalmoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

FailureCause CauseOfSystemError(long systemError)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FailureCause::DiskFull;
    case EACCES:
    case EPERM:
        return FailureCause::NoWriteAccess;
    // A stick with its write-protect switch on, a disk the system made read-only after errors: no
    // right of the account's would help.
    case EROFS:
        return FailureCause::ReadOnlyMedium;
    case ETXTBSY:
        return FailureCause::InUse;
    // The disk's own answer that it could not read or write its blocks. A stick pulled out answers so
    // too; its folder is gone then, which CauseInFolder sees.
    case EIO:
        return FailureCause::MediumError;
    // The new file is written beside the old one in its own folder, so the two never lie on different
    // devices: a file system that answers so (some network and overlay file systems) refuses to
    // replace a file by renaming, and the old one stays as it was.
    case EXDEV:
        return FailureCause::ReplaceRefused;
    // A device that is gone answers with ENODEV or ENXIO, a share that went away with ESTALE or
    // ENOTCONN.
    case ENODEV:
    case ENXIO:
#ifdef ESTALE
    case ESTALE:
#endif
    case ENOTCONN:
        return FailureCause::NotReachable;
    default:
        return FailureCause::Other;
    }
}

int WriteError(int fd, int systemError)
{
#ifdef Q_OS_UNIX
    struct statvfs fs {};
    if ((systemError == EPERM || systemError == EACCES) && ::fstatvfs(fd, &fs) == 0 && fs.f_blocks == 0)
        return ENOSPC;
#else
    Q_UNUSED(fd);
#endif
    return systemError;
}

FailureCause CauseOfFileError(const KalmoError& error)
{
    if (error.Number() == KalmoError::WriteProtected)
        return FailureCause::WriteProtected;
    // The program's own file failures carry the system's error code where it is known; their
    // numbers alone say too little (a failed flush may be a broken stick as well as a full one).
    return CauseOfSystemError(error.SystemError());
}

FailureCause CauseInFolder(FailureCause cause, const QString& folder)
{
    if (folder.isEmpty())
        return cause;
    // A look at the folder or one above it that the medium fails names the cause of a failure met
    // there itself: a medium that reports a read error is no folder out of reach, though the toolkit
    // sees no folder there. Asked without a cause, the folder is only told away or there.
    if (const int failed = cause == FailureCause::Other ? 0 : FailedLookOnWay(folder))
        return CauseOfSystemError(failed);
#ifdef Q_OS_UNIX
    // A folder on the way that her account may not enter (another group's shared folder) is a missing
    // right, not a stick to plug in.
    struct stat st {};
    if (cause == FailureCause::NoWriteAccess &&
        ::stat(QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())).constData(), &st) !=
            0 &&
        errno == EACCES)
        return cause;
#endif
    if (!QFileInfo(folder).isDir())
        return FailureCause::NotReachable;
    if ((cause == FailureCause::NoWriteAccess || cause == FailureCause::FileMissing) &&
        QStorageInfo(folder).isReadOnly())
        return FailureCause::ReadOnlyMedium;
    return cause;
}

CauseWording WordingOf(FailureCause cause, const QString& folder)
{
    switch (cause) {
    case FailureCause::DiskFull:
        return {QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz frei."),
                QStringLiteral("Schaffen Sie Platz auf dem Datenträger und versuchen Sie es noch einmal."),
                QStringLiteral("weil auf dem Datenträger nicht genügend Speicherplatz frei ist")};
    case FailureCause::NoWriteAccess:
        return {QStringLiteral("Es fehlen die Schreibrechte für die Datei oder ihren Ordner."),
                QStringLiteral("Informieren Sie den Administrator."),
                QStringLiteral("weil die Schreibrechte für die Datei oder ihren Ordner fehlen")};
    case FailureCause::InUse:
        return {QStringLiteral("Die Datenbank wird gerade von einem anderen Programm verwendet."),
                QStringLiteral("Schließen Sie das andere Programm und versuchen Sie es noch einmal."),
                QStringLiteral("weil die Datenbank gerade von einem anderen Programm verwendet wird")};
    case FailureCause::NotReachable: {
        const QString which = folder.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(folder);
        return {QStringLiteral("Der Ordner%1 ist nicht erreichbar.").arg(which),
                QStringLiteral("Ist der USB-Stick eingesteckt oder das Netzlaufwerk verbunden? "
                               "Versuchen Sie es dann noch einmal."),
                QStringLiteral("weil der Ordner%1 nicht erreichbar ist (USB-Stick eingesteckt?)").arg(which)};
    }
    case FailureCause::WriteProtected:
        return {QStringLiteral("Die Datei ist schreibgeschützt."),
                QStringLiteral("Heben Sie den Schreibschutz auf oder wählen Sie einen anderen Dateinamen."),
                QStringLiteral("weil die Datei schreibgeschützt ist")};
    case FailureCause::ReadOnlyMedium: {
        const QString of = folder.isEmpty() ? QString() : QStringLiteral(" des Ordners '%1'").arg(folder);
        return {
            QStringLiteral("Der Datenträger%1 ist schreibgeschützt.").arg(of),
            QStringLiteral("Schalten Sie den Schreibschutz ab (etwa den Schalter am USB-Stick) oder "
                           "wählen Sie einen anderen Datenträger. Lässt er sich nicht abschalten, ist der "
                           "Datenträger womöglich beschädigt."),
            QStringLiteral("weil der Datenträger%1 schreibgeschützt ist").arg(of)};
    }
    // Said without a folder: the failure may have met another folder than the one its caller knows.
    case FailureCause::MediumError:
        return {QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler."),
                QStringLiteral("Versuchen Sie es noch einmal. Kehrt der Fehler wieder, ist der Datenträger "
                               "womöglich beschädigt: Sichern Sie Ihre Daten auf einem anderen Datenträger."),
                QStringLiteral("weil der Datenträger einen Lese- oder Schreibfehler meldet")};
    case FailureCause::ReplaceRefused:
        return {QStringLiteral("Der Datenträger lässt nicht zu, dass eine Datei durch ihre neue Fassung "
                               "ersetzt wird."),
                QStringLiteral("Informieren Sie den Administrator; bis dahin bleibt die Datei, wie sie war."),
                QStringLiteral("weil der Datenträger nicht zulässt, dass eine Datei durch ihre neue Fassung "
                               "ersetzt wird")};
    case FailureCause::FileMissing:
        // Without its folder the cause may as well be a folder that is gone.
        if (folder.isEmpty())
            return {QStringLiteral("Die Datei oder ihr Ordner ist nicht vorhanden."),
                    QStringLiteral("Ist der USB-Stick eingesteckt oder das Netzlaufwerk verbunden? "
                                   "Versuchen Sie es dann noch einmal."),
                    QStringLiteral("weil die Datei oder ihr Ordner nicht vorhanden ist")};
        return {QStringLiteral("Die Datei ist im Ordner '%1' nicht vorhanden.").arg(folder),
                QStringLiteral("Prüfen Sie, ob die Datei umbenannt, verschoben oder gelöscht wurde."),
                QStringLiteral("weil die Datei im Ordner '%1' nicht vorhanden ist").arg(folder)};
    case FailureCause::Other:
        break;
    }
    return {};
}

bool IsFailedLook(long systemError)
{
    const FailureCause cause = CauseOfSystemError(systemError);
    return cause == FailureCause::NotReachable || cause == FailureCause::MediumError;
}

int FailedLookAt(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    struct stat st {};
    if (::fstatat(AT_FDCWD, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && IsFailedLook(errno))
        return errno;
#if defined(STATX_TYPE)
    struct statx stx {};
    if (::statx(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &stx) != 0 &&
        IsFailedLook(errno))
        return errno;
#endif
#else
    Q_UNUSED(path);
#endif
    return 0;
}

int FailedLookOnWay(const QString& path)
{
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        if (const int error = FailedLookAt(at))
            return error;
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            return 0;
        at = up;
    }
}

bool NothingAt(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::lstat(QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).constData(), &st) !=
               0 &&
           errno == ENOENT;
#else
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
#endif
}

CauseWording FailedLookWording(long systemError, const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (CauseOfSystemError(systemError) == FailureCause::NotReachable)
        return WordingOf(FailureCause::NotReachable, shown);
    return {QStringLiteral("Der Datenträger des Ordners '%1' meldet einen Lesefehler.").arg(shown),
            WordingOf(FailureCause::MediumError).action,
            QStringLiteral("weil der Datenträger des Ordners '%1' einen Lesefehler meldet").arg(shown)};
}

void RaiseFailedLook(long systemError, const QString& folder, const QString& source)
{
    const CauseWording medium = FailedLookWording(systemError, folder);
    throw KalmoError(KalmoError::DiskNotReady, medium.text + QLatin1Char(' ') + medium.action, source,
                     systemError);
}

int NoFolderError(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return errno;
        // Nothing under the name: the nearest folder above it that is there tells whether it could
        // have been made.
        for (QString up = QFileInfo(path).absolutePath();; up = QFileInfo(up).absolutePath()) {
            if (QFileInfo(up).isDir())
                return ::access(QFile::encodeName(up).constData(), W_OK | X_OK) == 0 ? ENOENT : errno;
            if (up == QFileInfo(up).absolutePath())
                return ENOENT;
        }
    }
    if (S_ISLNK(st.st_mode)) {
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            return ENOTDIR;
        struct stat target {};
        if (::stat(native.constData(), &target) != 0)
            return errno;
        return S_ISDIR(target.st_mode) ? 0 : ENOTDIR;
    }
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
#else
    const QFileInfo info(path);
    return info.isDir() ? 0 : info.exists() ? ENOTDIR : ENOENT;
#endif
}

bool IsLinkWithoutTarget(const QString& folder)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode) ||
        (st.st_uid != ::geteuid() && st.st_uid != 0))
        return false;
    struct stat target {};
    return ::stat(native.constData(), &target) != 0 && errno == ENOENT;
#else
    Q_UNUSED(folder);
    return false;
#endif
}

FailureCause CauseOfNoFolder(int noFolderError)
{
    switch (noFolderError) {
    case 0:
    case ENOTDIR:
        return FailureCause::Other;
    // Not there where the account could make it: what the name leads to is gone (a folder behind her
    // link on a share not connected, on a stick not plugged in).
    case ENOENT:
        return FailureCause::NotReachable;
    default:
        return CauseOfSystemError(noFolderError);
    }
}

QString NoFolderBecause(const QString& folder)
{
    return NoFolderWording(folder).because;
}

CauseWording NoFolderWording(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    CauseWording wording;
    QString what = QStringLiteral("etwas anderes");
#ifdef Q_OS_UNIX
    // Only words the message: what lies there is named as it is now, and nothing is done with it. A
    // folder there now was put back since the failure: another program exchanged it meanwhile.
    // Her link that leads nowhere now: what it leads to is to be plugged in or connected, not removed.
    if (IsLinkWithoutTarget(path)) {
        wording.because =
            QStringLiteral("weil der Ordner '%1' eine Verknüpfung ist, deren Ziel nicht da ist "
                           "(etwa auf einem Datenträger, der nicht angeschlossen ist, oder einem "
                           "Netzlaufwerk, das nicht verbunden ist)")
                .arg(QDir::toNativeSeparators(path));
        wording.text = QStringLiteral("Der Ordner '%1' ist eine Verknüpfung, deren Ziel nicht da ist.")
                           .arg(QDir::toNativeSeparators(path));
        wording.action =
            QStringLiteral("Schließen Sie den Datenträger an, auf den die Verknüpfung zeigt, oder "
                           "verbinden Sie das Netzlaufwerk.");
        return wording;
    }
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            wording.because = QStringLiteral("weil der Ordner '%1' während des Vorgangs von einem anderen "
                                             "Programm ersetzt wurde")
                                  .arg(QDir::toNativeSeparators(path));
            return wording;
        }
        what = EntryWording::What(st);
        // Her own entry is hers to remove; only another account's takes the administrator.
        wording.action =
            st.st_uid == ::geteuid()
                ? QStringLiteral(
                      "Ihr Benutzerkonto darf %1 dort löschen: Löschen Sie %1 oder verschieben Sie "
                      "sie an einen anderen Ort, dann legt das Programm den Ordner an.")
                      .arg(EntryWording::TheKind(st))
                : QStringLiteral("Lassen Sie %1 von Ihrem Administrator entfernen.")
                      .arg(EntryWording::TheKind(st));
    }
#endif
    wording.because = QStringLiteral("weil unter dem Namen des Ordners '%1' kein Ordner liegt, sondern %2")
                          .arg(QDir::toNativeSeparators(path), what);
    return wording;
}
