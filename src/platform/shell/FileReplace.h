#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Replacing a file so that a failure at any point leaves the old file as it was: the new content is
// written to a temporary file beside the target, flushed to disk, and only then renamed over the
// target in one step. Backup, compaction, restore, export and PDFs all go through here: byte streams
// through the toolkit's save file, database copies (which the database engine writes to a path of
// its own) through ReplaceFile.
//
// The new file has its final mode and group from its first byte: the old one's, so a file shared with
// other accounts stays shared, or for a new file what the folder gives (FolderShare.h). A target that
// is a symbolic link stays a link: the file it leads to is replaced. A file that nobody may write (a
// write-protected PDF or backup) is not replaced: that fails with KalmoError::WriteProtected.
namespace shell {

// Writes the new content of target through write (which gets the path of the file to write; the
// file does not exist yet) and puts it in place of target. With an empty tempPath the temporary
// file is a hidden one beside target; a given tempPath must lie in target's folder (for a link, a
// file of its name beside the file the link leads to is taken). A failure of write, of the flush or
// of the rename raises a KalmoError carrying the system's error code where there is one; target is
// then unchanged and the temporary file is gone. The temporary file is there, empty, when write gets
// it (with the mode and group the new file keeps); a write that leaves it empty fails.
void ReplaceFile(const QString& target, const std::function<void(const QString& tempPath)>& write,
                 const QString& tempPath = QString());

// Puts a copy of source in place of target (made when missing). A full disk or a broken medium
// part-way leaves target as it was and no temporary file behind.
void ReplaceFileByCopy(const QString& source, const QString& target);

// Whose writes a folder's temporary files can be. The data folder that this run holds locked (and
// the folders inside it) only this run writes; any other folder (a backup, text or exchange folder
// of the options) may be shared with another account or computer whose program is writing there
// right now, unless it is this account's own and no other account may write in it.
enum class LeftoverScope { SharedFolder, LockedFolder };

// Removes what writes broken off part-way (a killed program, a power cut) left in folder: the hidden
// temporary files that ReplaceFile and the database library name after their target
// (".<target>.<hex id>.tmp") and the "-journal" file a database engine keeps beside each. targetNames
// name the targets, "*" standing for any characters; the folder is read once for all of them. In a shared
// folder only leftovers older than a day go, since no write of a running program takes that long; a folder
// of the options that only this account may write (its owner, without write for group and others) counts
// as locked. A leftover that cannot be removed stays.
void RemoveLeftoverTemps(const QString& folder, const QStringList& targetNames,
                         LeftoverScope scope = LeftoverScope::SharedFolder);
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
// The same for the file at relative inside root, every folder on the way entered without following
// a link (FolderEntries::OpenIn).
bool RemoveWithJournal(const QString& root, const QString& relative);

// The sentence that target (or the file its links lead to) is a file that nobody may write and is not
// replaced ("Die Datei „…“ ist schreibgeschützt und wird nicht ersetzt."); empty for any other
// target. The replacing functions here refuse such a file with it; a caller says it before it asks
// whether the file may be replaced.
QString WriteProtectedNotice(const QString& target);

// The sentence with which a replacement of target is refused before anything is written: a link that
// another account put there (or one that leads round in a circle), something that is no file (a
// folder, a FIFO), or a file that nobody may write. Empty where target may be replaced. A caller
// says it at once, before it asks whether the old file may be replaced.
QString RefusalNotice(const QString& target);

// Puts the given bytes in place of target (made when missing). Every write and the flush of the new
// file to disk are checked, so a full disk at any point leaves target as it was and no temporary file
// behind; the failure raises a KalmoError.
void ReplaceFileWithData(const QString& target, const QByteArray& data);

} // namespace shell
