#pragma once

#include <QString>

class KalmoError;

// The causes of a failure that the teacher can remedy without support, so that a message can name
// them: a full disk, a missing write permission, a database that another program holds, a folder
// that cannot be reached (a USB stick pulled or not plugged in, a share gone), a file that nobody may
// write (a write-protected PDF or backup, never replaced silently), a medium that takes no writes at
// all (a stick with its write-protect switch on, a disk the system made read-only after errors), a
// file that is not there while its folder is; and the causes that lie in the disk, which no step of
// the teacher's and no fault of the program brings about: a disk that reports a read or write error
// (a worn stick, a damaged disk), a file system that refuses to put a new file in the place of the old
// one. Every message that names the cause of a failure, of a file or of a database, words it here.
enum class FailureCause {
    Other,
    DiskFull,
    NoWriteAccess,
    InUse,
    NotReachable,
    WriteProtected,
    ReadOnlyMedium,
    FileMissing,
    MediumError,
    ReplaceRefused
};

// The cause of a system error code (errno): ENOSPC is a full disk, EACCES a missing right, EROFS a
// write-protected medium, EIO a disk that reports a read or write error, EXDEV a file system that
// refuses to replace a file by renaming the new one onto it, …
FailureCause CauseOfSystemError(long systemError);

// The system's error code of a write into the open file fd that failed with systemError, as its cause
// is to be judged. A write refused as if for a missing right (EPERM, EACCES) is refused for none, rights
// being judged when the file is opened: on a medium that tells nothing of its room (its file system
// reports no blocks at all) that is the driver's word for a full disk, ENOSPC; fusefat answers so on a
// full FAT32 stick. Otherwise systemError.
int WriteError(int fd, int systemError);

// The cause of a failure that the program raised itself, read from the system's error code it
// carries. Failures of the database engine are classed by ado::CauseOf, which reads SQLite's code
// first and comes here for the rest.
FailureCause CauseOfFileError(const KalmoError& error);

// The cause of a failure of a file in folder: a folder that is gone (a stick pulled or not plugged
// in, a share no longer connected) cannot be reached, whatever code the failure carries; the
// system's answers there (no such file, no right, a file that moved) only follow from that. A look
// at the folder (or one above it) that the medium fails names the cause of a failure (not Other) by
// its own code (IsFailedLook): a read error is said as one, never as a folder out of reach; asked
// with Other, a folder whose look fails is one out of reach. In a folder on a medium that takes no
// writes, a missing right or file is that medium's doing (the database engine, refused a new file
// there, answers that the file is missing). A file missing in a folder that is there is the file
// alone. Otherwise the cause given.
FailureCause CauseInFolder(FailureCause cause, const QString& folder);

// A cause as messages name it: the cause in one sentence, what the teacher can do about it, and the
// cause as a clause that ends a sentence about what failed ("…, weil …"); all empty for Other. A
// folder given is named where the cause lies in it (a folder that cannot be reached, its medium
// write-protected, a file missing there).
struct CauseWording {
    QString text;
    QString action;
    QString because;
};
CauseWording WordingOf(FailureCause cause, const QString& folder = {});

// Whether a look at an entry (its status by stat, lstat, fstatat or statx, or a folder opened on the
// way to it) that failed with systemError was failed by the medium: one that went away (a stick
// pulled, a share no longer connected) or that reports a read error. Nothing is known then of what
// lies there: whether anything does, of which kind, whose it is, or how much room the disk has. Every
// caller whose look failed asks here, and says such a failure in the medium's one sentence
// (FailedLookWording), never as an entry missing, of another kind, another account's, another
// database or a full disk, and never in the service report.
bool IsFailedLook(long systemError);

// The system's error code of a look at the entry path (a link not followed) that the medium fails,
// by the program's own call (fstatat) and by the toolkit's (statx, which QFileInfo, QDir, QFile and
// QSettings make) alike; 0 where both go through, or fail for another reason (nothing there, no right
// to pass). A caller whose look through the toolkit found nothing, or failed, asks here before it takes
// that for an answer: the toolkit says no more than that it saw nothing.
int FailedLookAt(const QString& path);

// The same for the entry path and every folder above it, the nearest first: a folder on the way that
// the medium fails keeps the entry from being looked at as well.
int FailedLookOnWay(const QString& path);

// Whether the program's own look at path (a link not followed) finds nothing there: a look that
// fails for any other reason, the medium's among them, knows of nothing missing. A caller that would
// act on a missing entry (make one, ask about one, take another in its place) asks here, not the
// toolkit, which says no more than that it saw nothing.
bool NothingAt(const QString& path);

// The medium's one sentence for a look at an entry in folder that failed with systemError
// (IsFailedLook), naming the folder: „Der Ordner '…' ist nicht erreichbar.“ where the medium went
// away, „Der Datenträger des Ordners '…' meldet einen Lesefehler.“ where it reports a read error;
// with what the teacher can do, and as the clause that ends a sentence about what failed („weil der
// Ordner '…' nicht erreichbar ist (USB-Stick eingesteckt?)“).
CauseWording FailedLookWording(long systemError, const QString& folder);

// Raises the failure of a look at an entry in folder that failed with systemError (IsFailedLook):
// a KalmoError (KalmoError::DiskNotReady) whose description is the medium's one sentence with what
// the teacher can do, carrying the system's error code, so that the error handler says it as it is.
[[noreturn]] void RaiseFailedLook(long systemError, const QString& folder, const QString& source);

// Why folder, which the program needs as a folder of its own, is none, as the system's error code
// (0 for a folder): ENOTDIR where something else lies under its name (a file, a FIFO, a link to one,
// or a link that another account put there, wherever it leads, since nothing is written through
// it); for the teacher's own link (or the administrator's) what the system answers at its end, ENOENT
// for a folder gone behind it (a network folder not connected, a stick not plugged in); for a name
// with nothing under it what kept it from being made (EACCES, EROFS), else ENOENT.
int NoFolderError(const QString& folder);

// Whether a link of the teacher's own (or the administrator's) lies at folder's name whose target is not
// there (a stick not plugged in, a network folder not connected): NoFolderError's ENOENT for it is a
// medium gone, never a folder the program may make, and its sentence names the link (NoFolderWording).
bool IsLinkWithoutTarget(const QString& folder);

// The cause of a folder that NoFolderError found none, by its code: a folder missing that the account
// could make is one that cannot be reached; Other for something else under its name (NoFolderBecause
// says that) and for a code that names no cause.
FailureCause CauseOfNoFolder(int noFolderError);

// That something else lies under the name of folder, named as what it is and whose, as the clause
// that ends a sentence about what failed ("…, weil …"); a folder found there again was exchanged by
// another program meanwhile, and is said so.
QString NoFolderBecause(const QString& folder);

// The same clause (because) with what the teacher can do about it (action): that she remove what lies
// there where it is her own, else that the administrator remove it, named by its kind („Lassen Sie die
// Verknüpfung von Ihrem Administrator entfernen.“); empty where nothing lies there any more or a folder
// was put back, which leave nothing to remove.
CauseWording NoFolderWording(const QString& folder);
