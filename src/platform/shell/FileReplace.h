#pragma once

#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"
#include "platform/shell/FileSystemType.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Replacing a file so that a failure at any point leaves the old file as it was: the new content is
// written to a temporary file made exclusively beside the target, flushed to disk, and only then
// renamed onto the target's name in one step. Backup, compaction, restore, export and PDFs all go
// through here, and here through the folder unit (FolderEntries::ReplaceAt), relative to the
// descriptor of the target's folder: byte streams through the temporary's descriptor, database
// copies (which the database engine writes to a path of its own) through ReplaceFile.
//
// The new file has its final mode and group from its first byte: the old one's, so a file shared with
// other accounts stays shared, or for a new file what the folder gives (FolderShare.h). Nothing under
// the name but a regular file is replaced: inside the data folder a link (the teacher's own too, since
// what it leads to is no entry of the folder), elsewhere another account's link in a folder others may
// write (her own links and the administrator's lead to the file or folder meant, OwnWay.h), a FIFO or
// folder, another account's file not shared with this one, and a name that comes to hold something
// else while the new file is written are refused in one sentence, with nothing written. A file that nobody
// may write (a write-protected PDF or backup) is not replaced either: that fails with
// KalmoError::WriteProtected.
namespace shell {

// Writes the new content of target through write (which gets the path of the file to write) and puts
// it in place of target. With an empty tempPath the temporary file is a hidden one beside target; of
// a given tempPath only its name is taken, beside target. A failure of write, of the flush or
// of the rename raises a KalmoError carrying the system's error code where there is one; target is
// then unchanged and the temporary file is gone. The temporary file is there, empty, when write gets
// it (with the mode and group the new file keeps); a write that leaves it empty fails.
// letGo, where given, runs once the new file is whole, right before it takes target's place: there
// whoever holds target open closes it. A write through a handle on the file replaced is lost, and a
// FUSE driver that keeps each open file's directory entry where it found it (fusefat) writes it into
// the entry of the new file instead; so a copy is put in place only once every handle on the file it
// replaces is closed. A failure after letGo leaves target as it was, for the caller to open again.
// With keepIfChanged, a new file that finds another file put at target's name once letGo ran stays under
// its temporary name (FolderEntries::ReplaceAt): the caller keeps it, as the only copy of what target held.
// With placed, the new file stays open there once it took target's place, and the old file that the
// exchange of names brought back under the temporary's name stays under it, for the caller to remove once
// it judged what lies at target's name (FolderEntries::ReplaceAt).
void ReplaceFile(const QString& target, const std::function<void(const QString& tempPath)>& write,
                 const QString& tempPath = QString(), const std::function<void()>& letGo = {},
                 bool keepIfChanged = false, FolderEntries::Entry* placed = nullptr);

// Opens file for reading as the source of a copy, by the rule of its way (EntryWay.h: Shared for a
// file of the data folder or of an exchange folder, OwnWay for a file of hers or of the program
// elsewhere): never waiting on a FIFO, the kind checked on the descriptor. A link of the way that the
// rule does not pass (another account's in a folder that others may write, any inside the data
// folder), a link at the name that is not followed, anything that is no regular file, and another
// account's file that its mode does not share with this one are refused, before anything is read,
// with one sentence that names the entry and its owner (a KalmoError); so is a file that is not
// there, unless missingAllowed, which answers an entry that is not open.
FolderEntries::Entry OpenCopySource(const QString& file, EntryWay::Rule rule, bool missingAllowed = false);

// Puts a copy of the regular file open as source (OpenCopySource), read through its descriptor from
// its start, in place of target (made when missing). A full disk or a broken medium part-way leaves
// target as it was and no temporary file behind. letGo, where given, runs once the copy is whole, right
// before it takes target's place, as ReplaceFile runs it.
void ReplaceFileByCopy(const FolderEntries::Entry& source, const QString& target,
                       const std::function<void()>& letGo = {});
// Writes a copy of the file open as source (read from its descriptor) as the new file target, which must not
// be there yet: a work copy in a folder of the run's own, read back at once and gone with its folder, so
// neither flushed nor put in place by a rename. A failure is raised as ReplaceFileByCopy raises it, and what
// was written of the copy is removed.
void CopyToNewFile(const FolderEntries::Entry& source, const QString& target);

// Whose writes a folder's temporary files can be. The data folder that this run holds locked (and
// the folders inside it) only this run writes; any other folder (a backup, text or exchange folder
// of the options) may be shared with another account or computer whose program is writing there
// right now, unless it is this account's own and no other account may write in it.
enum class LeftoverScope { SharedFolder, LockedFolder };

// Removes what writes broken off part-way (a killed program, a power cut) left in folder: the hidden
// temporary files that ReplaceFile and the database library name after their target
// (".<target>.<hex id>.tmp") and the "-journal" file a database engine keeps beside each. targetNames
// name the targets, "*" standing for any characters; the folder is read once for all of them. Only this
// account's own files go, never another account's. In the locked data folder every leftover goes.
// Elsewhere a temporary whose write holds its lock (ReplaceFile's, FolderEntries::ReplaceAt) stays, and
// one whose lock is free goes, with its journal; where the lock tells nothing (a folder served over the
// network by fileSystemType, a medium that lends no locks, the library's temporaries) only one older than
// a day goes, since no write of a running program takes that long, or any in a folder of the options
// that only this account may write (its owner, without write for group and others). A leftover that
// cannot be removed stays.
void RemoveLeftoverTemps(
    const QString& folder, const QStringList& targetNames, LeftoverScope scope = LeftoverScope::SharedFolder,
    const std::function<QByteArray(const QString& folder)>& fileSystemType = FileSystemTypeOf);
inline void RemoveLeftoverTemps(const QString& folder, const QString& targetName,
                                LeftoverScope scope = LeftoverScope::SharedFolder)
{
    RemoveLeftoverTemps(folder, QStringList{targetName}, scope);
}

// Whether a file (or the "-journal" beside it) was last written less than a day ago, so that in a
// shared folder it may still be another program's write in progress. A link is not followed.
bool IsRecentlyWritten(const QString& file);

// Removes file together with the "-journal" file beside it: a journal left without its file would
// be applied to the next file of that name. Only this account's own regular files go: a link, FIFO,
// folder or another account's file under either name stays (a journal's file with it). False when
// one of them is still there.
bool RemoveWithJournal(const QString& file);

// The sentence that target is a file that nobody may write and is not
// replaced ("Die Datei „…“ ist schreibgeschützt und wird nicht ersetzt."); empty for any other
// target. The replacing functions here refuse such a file with it; a caller says it before it asks
// whether the file may be replaced.
QString WriteProtectedNotice(const QString& target);

// The sentence that target was exchanged by another program while it was saved and is not
// overwritten („Die Datei „…“ wurde während des Speicherns von einem anderen Programm ersetzt …“).
QString ChangedWhileSavingNotice(const QString& target);

// The sentence with which a replacement of target is refused before anything is written: a link,
// something that is no file (a folder, a FIFO), another account's file not shared with this one, a
// file that nobody may write, or a folder on the way inside the data folder that is a link. Empty where
// target may be replaced. A caller says it at once, before it asks whether the old file may be replaced.
QString RefusalNotice(const QString& target);

// Puts the given bytes in place of target (made when missing). Every write and the flush of the new
// file to disk are checked, so a full disk at any point leaves target as it was and no temporary file
// behind; the failure raises a KalmoError.
void ReplaceFileWithData(const QString& target, const QByteArray& data);

} // namespace shell
