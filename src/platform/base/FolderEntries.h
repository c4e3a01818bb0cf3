#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

// Entries of a folder that other accounts may write (a data folder shared by a group, its send,
// backup and text folders). Any of them may have been put there by another account: a link to the
// teacher's home, a FIFO that blocks whoever reads it, a folder or file of its own. These functions
// never follow a link, never read anything but a regular file and remove nothing but regular files
// and this account's own real folders.
namespace FolderEntries {

#ifdef Q_OS_UNIX

// What an entry must be to be opened: a regular file, a real folder, or either.
enum class Kind { File, Folder, FileOrFolder };

// What lay under the name: nothing, the entry asked for (now open), a link (never followed), anything
// else (a FIFO, device or socket, or a file where a folder was asked and the other way round), or a
// name that could not be looked at or opened (its system error code in Error()).
enum class Found { Nothing, Open, Link, Other, Failed };

class Entry;
Entry OpenAt(int folderFd, const QString& name, Kind kind, int access = O_RDONLY);

// An entry of a folder, open through a descriptor that it owns. What is read, written, re-moded or
// removed of it goes through this descriptor, never through the name again, so that nothing another
// account puts under the name meanwhile is touched.
class Entry {
public:
    Entry() = default;
    ~Entry();
    Entry(Entry&& other) noexcept;
    Entry& operator=(Entry&& other) noexcept;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    explicit operator bool() const { return m_found == Found::Open; }
    Found What() const { return m_found; }
    // The descriptor while open, else -1.
    int Fd() const { return m_fd; }
    // The system's error code of a failed look or open; 0 otherwise.
    int Error() const { return m_error; }
    // What the open entry is, or for a link or other entry what the name itself is (a link's owner).
    const struct stat& Stat() const { return m_stat; }
    // Whether this account owns what lies under the name.
    bool IsOwn() const;
    // Hands the descriptor over to the caller, who closes it.
    int Release();

private:
    friend Entry OpenAt(int folderFd, const QString& name, Kind kind, int access);
    friend Entry OpenFolderBeneath(int fromFd, const QString& relative, QString* failedAt);
    friend Entry SameFolder(int fd);
    friend Entry SameFile(int fd);
    friend Entry FailedWith(int error);
    int m_fd = -1;
    Found m_found = Found::Nothing;
    int m_error = 0;
    struct stat m_stat {};
};

// The folder open as fd once more, through a descriptor of its own.
Entry SameFolder(int fd);
// The same for a regular file.
Entry SameFile(int fd);

// An entry whose look or open failed with the system's error code (Found::Failed), for a caller that
// met the failure on the way to it: a look that the medium failed says so, never nothing there.
Entry FailedWith(int error);

// Where a walk that follows no link stopped: the index of the folder name not entered (in parts),
// the system's error code, and what lay there (a link's own owner; all zero where nothing did).
struct WalkStop {
    std::size_t at = 0;
    int error = 0;
    struct stat st {};
};

// Enters the folders parts, one below the other, from the folder open as fromFd, and gives the last
// one open (flags: O_PATH or O_RDONLY, with O_DIRECTORY and O_CLOEXEC added), or -1 with stop saying
// where and why. No link is followed, anywhere on the way, and the walk never leaves fromFd ("..",
// an empty name or one with "/" fails with EACCES). Where the kernel has it, openat2 with
// RESOLVE_BENEATH and RESOLVE_NO_SYMLINKS is the whole walk in one call; elsewhere (or where a
// sandbox refuses that call) each folder is entered from the one before it. The engine's file layer
// walks here as well, on its own threads: nothing of Qt is used.
int WalkFolders(int fromFd, const std::vector<std::string>& parts, int flags, WalkStop* stop);

// Opens the folder at relative (folders separated by "/", empty for the folder itself) below the
// folder open as fromFd, by WalkFolders. Where one on the way is a link, no folder or missing, the
// result says so (Link, Other, Nothing, with its Stat()), and failedAt gets the way to it.
Entry OpenFolderBeneath(int fromFd, const QString& relative, QString* failedAt = nullptr);

// Opens the entry name inside the folder open as folderFd, without following a link and without
// waiting on a FIFO: only what kind asks for is opened, and it is checked again on the descriptor.
// access is O_RDONLY, O_WRONLY or O_RDWR, optionally with O_TRUNC or O_APPEND (a folder is opened
// read-only). name is a single entry, never a path. What it says of an entry that is not opened (its
// kind in What(), its owner in Stat()) is what one look saw; an entry that another account keeps
// exchanging, so that the open meets what no look sees, is Failed with EAGAIN (changed while it was
// opened), and a look that fails says nothing of the entry (Stat() empty).
Entry OpenAt(int folderFd, const QString& name, Kind kind, int access);

// The content of the regular file open as entry, read through its descriptor from where it stands;
// none when it cannot be read or holds more than maxBytes.
std::optional<QByteArray> ReadOpen(const Entry& entry, qint64 maxBytes);

// Its first bytes (at most count), read the same way.
std::optional<QByteArray> ReadOpenStart(const Entry& entry, qint64 count);

// Why a name is not replaced: a link (never followed, own links too, since what it leads to is no
// entry of the folder), anything but a regular file, another account's file that is not shared
// with this one (a rename would take it from its owner), a file that nobody may write (made so on
// purpose: a finished PDF, a backup to keep), or a name that came to hold another entry while the
// new file was written.
enum class Refusal { None, Link, Other, OtherAccount, WriteProtected, Changed };

// What lies under a name, judged for a replacement. st is what the name itself is (a link's owner,
// the old file's mode and group).
struct Judgement {
    Refusal refusal = Refusal::None;
    bool exists = false;
    int error = 0; // a name that could not be looked at
    struct stat st {};
};

// Judges the entry name inside the folder open as folderFd for a replacement, without following a
// link and without opening anything but a regular file.
Judgement JudgeReplacement(int folderFd, const QString& name);

// The step of a replacement that failed. Flush: the new file is in place under the name, but the
// folder that names it could not be flushed to the medium, so a power cut or a pulled stick may still
// lose it.
enum class Step { None, Make, Fill, Rename, Flush };

// How a replacement went: refused (nothing written), failed at a step with the system's error
// code (before the rename the old entry stays and the temporary is gone; at the folder's flush the new
// file is in place), or done.
struct Replacement {
    Judgement judged;
    Step failed = Step::None;
    int error = 0;
    bool Done() const { return judged.refusal == Refusal::None && failed == Step::None; }
};

// Puts a new regular file in place of the entry name inside the folder open as folderFd (or makes
// it). The name is judged first (JudgeReplacement); a temporary is made exclusively beside it
// (tempName, or a hidden ".<name>.<hex id>.tmp"), without following a link, with the old file's mode
// and group or what a new entry of the folder takes, given through its descriptor; it holds a file lock
// on itself until it took the name or went, which tells a start's removal of leftovers that its write
// is running (shell::RemoveLeftoverTemps). fill writes it
// through that descriptor (or through its name inside the folder, as a database engine writes) and
// answers 0 or the system's error code; it may throw, and the temporary goes. The temporary is
// flushed, the name is judged again (still the entry judged first, or still nothing) and the
// temporary renamed onto it; then the folder is flushed (a file system that offers no flush of a
// folder passes). Nothing a link leads to is touched.
// With keepIfChanged, a temporary filled whole that finds the name changed (another file renamed onto it
// meanwhile) stays under its name instead: it may be the only copy left of what the old file held.
// With placed, the new file put in place stays open there (its own descriptor), and an old file that the
// exchange of names brought back under the temporary's name stays under it: until the caller has judged
// what lies at the name now, another file renamed onto it right after the rename takes neither with it.
// The caller removes the temporary's name then.
Replacement ReplaceAt(int folderFd, const QString& name,
                      const std::function<int(int fd, const QString& tempName)>& fill,
                      const QString& tempName = QString(), bool keepIfChanged = false,
                      Entry* placed = nullptr);

// Removes the regular file name inside the folder open as folderFd when this account owns it; a link,
// FIFO, folder or another account's file stays. True when nothing is left under that name.
bool RemoveOwnAt(int folderFd, const QString& name);

// The names of the entries (of any kind) in the folder open as folderFd.
QStringList NamesAt(int folderFd);

// Removes the folder name inside the folder open as parentFd, open as folder, when it is a real
// folder (no link) that this account owns, with the regular files and this account's own real folders
// inside it; what else lies inside stays, and with it the folder. folder stays open meanwhile, and a
// file lock taken on it stays held until the folder is gone. True when the folder is gone.
bool RemoveOwnFolderAt(int parentFd, const QString& name, const Entry& folder);

// Whether this account may remove an entry of the folder open as folder (own: the entry is its own;
// isFolder: the entry is a folder): its own entry, anything but a folder in a folder of its own, or
// anything but a folder where it may write the folder and no sticky bit keeps the entries to their
// owners (a group folder of 2770). Another account's folder takes more than the right to its name.
bool MayRemove(const Entry& folder, bool own, bool isFolder);

// Whether this account may remove the entry st at a journal's name beside a database in the folder
// open as folder, by MayRemove: a link, a FIFO, anything but a file. A file there may be a
// colleague's journal still needed to roll his work back: that the administrator judges.
bool MayRemoveAtJournal(const Entry& folder, const struct stat& st);

// Whether two statuses are of the same entry (device and inode): a name still holding what was opened
// or judged, not something put in its place since.
bool SameEntry(const struct stat& a, const struct stat& b);

#endif

} // namespace FolderEntries
