#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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
Entry OpenFolder(const QString& path);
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
    friend Entry OpenFolder(const QString& path);
    friend Entry OpenAt(int folderFd, const QString& name, Kind kind, int access);
    int m_fd = -1;
    Found m_found = Found::Nothing;
    int m_error = 0;
    struct stat m_stat {};
};

// Opens the folder at path itself to open its entries relative to it. The path may pass through
// links (the folder is the one the teacher chose); Kind::Folder of the result checks that it is one.
Entry OpenFolder(const QString& path);

// Opens the entry name inside the folder open as folderFd, without following a link and without
// waiting on a FIFO: only what kind asks for is opened, and it is checked again on the descriptor.
// access is O_RDONLY, O_WRONLY or O_RDWR, optionally with O_TRUNC or O_APPEND (a folder is opened
// read-only). name is a single entry, never a path.
Entry OpenAt(int folderFd, const QString& name, Kind kind, int access);

// The same for the entry at path, relative to a descriptor of the folder it lies in.
Entry Open(const QString& path, Kind kind, int access = O_RDONLY);

// Opens the entry at relative (folders separated by "/") inside the folder root: every folder on the
// way is opened relative to the one before it without following a link, so a link put in the place
// of a sub-folder leads nowhere either.
Entry OpenIn(const QString& root, const QString& relative, Kind kind, int access = O_RDONLY);

// The content of the regular file open as entry, read through its descriptor from where it stands;
// none when it cannot be read or holds more than maxBytes.
std::optional<QByteArray> ReadOpen(const Entry& entry, qint64 maxBytes);

// The content of the regular file at relative inside root, read as ReadRegular reads.
std::optional<QByteArray> ReadRegular(const QString& root, const QString& relative, qint64 maxBytes);

// Writes data to the regular file at relative inside root in place (made when missing, with what a
// new entry of its folder takes). A link, FIFO or folder under the name is refused. True when all of
// data is written.
bool WriteRegular(const QString& root, const QString& relative, const QByteArray& data);

// Puts a new regular file with data in the place of the regular file at relative inside root (or
// makes it): written beside it under a temporary name, flushed, then renamed over it in one step. A
// link, FIFO or folder under the name is refused and stays. True when the new file is in place.
bool ReplaceRegular(const QString& root, const QString& relative, const QByteArray& data);

// Opens the folder at relative (folders separated by "/", empty for root itself) inside the folder
// root, every folder on the way relative to the one before it without following a link. Where one
// on the way is a link, no folder or missing, the result says so (Link, Other, Nothing), and
// failedAt gets the name of that folder (relative to root).
Entry OpenFolderIn(const QString& root, const QString& relative, QString* failedAt = nullptr);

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

// The step of a replacement that failed.
enum class Step { None, Make, Fill, Rename };

// How a replacement went: refused (nothing written), failed at a step with the system's error
// code (the old entry stays, the temporary is gone), or done.
struct Replacement {
    Judgement judged;
    Step failed = Step::None;
    int error = 0;
    bool Done() const { return judged.refusal == Refusal::None && failed == Step::None; }
};

// Puts a new regular file in place of the entry name inside the folder open as folderFd (or makes
// it). The name is judged first (JudgeReplacement); a temporary is made exclusively beside it
// (tempName, or a hidden ".<name>.<hex id>.tmp"), without following a link, with the old file's mode
// and group or what a new entry of the folder takes, given through its descriptor. fill writes it
// through that descriptor (or through its name inside the folder, as a database engine writes) and
// answers 0 or the system's error code; it may throw, and the temporary goes. The temporary is
// flushed, the name is judged again (still the entry judged first, or still nothing) and the
// temporary renamed onto it; then the folder is flushed. Nothing a link leads to is touched.
Replacement ReplaceAt(int folderFd, const QString& name,
                      const std::function<int(int fd, const QString& tempName)>& fill,
                      const QString& tempName = QString());

// Gives the regular file or real folder at relative inside root the mode, through its descriptor.
bool SetMode(const QString& root, const QString& relative, mode_t mode);

// Removes the regular file at relative inside root when this account owns it; a link, FIFO, folder or
// another account's file stays. True when nothing is left under that name.
bool RemoveOwnRegular(const QString& root, const QString& relative);

#endif

// Whether path is a regular file itself (not a link to one, nor a FIFO or device).
bool IsRegularFile(const QString& path);

// The content of the regular file at path, read without following a link and without waiting on
// anything that is no file. None when it is no regular file, cannot be read, or is larger than
// maxBytes (then it is not what the caller looks for).
std::optional<QByteArray> ReadRegular(const QString& path, qint64 maxBytes);

// The first bytes (at most count) of the regular file at path, read as ReadRegular reads.
std::optional<QByteArray> ReadRegularStart(const QString& path, qint64 count);

// Removes the regular file at path when this account owns it; a link, FIFO, device, folder or
// another account's file in its place stays (in a folder the group shares, a colleague's file is
// hers to remove, not this program's). True when nothing is left under that name.
bool RemoveOwnRegular(const QString& path);

// Removes the folder name inside parent when it is a real folder (no link) that this account owns,
// with the regular files and this account's own real folders inside it. What else lies inside
// stays, and with it the folder. True when the folder is gone.
bool RemoveOwnFolder(const QString& parent, const QString& name);

// The names of the entries (of any kind) in the folder at relative inside root (root itself for an
// empty relative), entered as OpenIn enters it: a link or anything else in a folder's place on the
// way lists nothing. Empty also when the folder cannot be read.
QStringList NamesIn(const QString& root, const QString& relative);

} // namespace FolderEntries
