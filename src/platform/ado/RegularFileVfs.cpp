#include "platform/ado/RegularFileVfs.h"

#include "platform/ado/JournalAside.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FolderEntries.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ado::RegularFileVfs {

namespace {

sqlite3_vfs g_vfs;
sqlite3_vfs* g_system = nullptr;

using OpenCall = int (*)(const char*, int, int);
using AccessCall = int (*)(const char*, int);
using StatCall = int (*)(const char*, struct stat*);
using UnlinkCall = int (*)(const char*);
using ReadlinkCall = ssize_t (*)(const char*, char*, size_t);
int systemOpen(const char* path, int flags, int mode)
{
    return ::open(path, flags, mode_t(mode));
}
// The engine's own calls where it has them, else the system's.
OpenCall g_open = &systemOpen;
AccessCall g_access = &::access;
StatCall g_stat = &::stat;
StatCall g_lstat = &::lstat;
UnlinkCall g_unlink = &::unlink;
ReadlinkCall g_readlink = &::readlink;

// A descriptor that only finds names in a folder, where the system has one; else one that reads it.
#ifdef O_PATH
constexpr int SearchOnly = O_PATH;
#else
constexpr int SearchOnly = O_RDONLY;
#endif

// The folders whose files the engine reaches only by a walk that follows no link, each as often as
// it is guarded.
std::mutex g_foldersMutex;
std::vector<std::pair<std::string, int>> g_folders;

bool isGuarded(const char* path)
{
    const std::lock_guard lock(g_foldersMutex);
    for (const auto& [folder, count] : g_folders)
        if (std::strncmp(path, folder.c_str(), folder.size()) == 0 &&
            (path[folder.size()] == '/' || path[folder.size()] == '\0'))
            return true;
    return false;
}

// The databases whose log the engine may meet: the start's own work copies, by the paths the engine may
// be given for them (as named, and resolved).
std::mutex g_logsMutex;
std::vector<std::string> g_logsLetThrough;

// Whether path names a database's write-ahead log or its index.
bool isLogName(const char* path)
{
    const std::size_t size = path ? std::strlen(path) : 0;
    return size > 4 &&
           (std::strcmp(path + size - 4, "-wal") == 0 || std::strcmp(path + size - 4, "-shm") == 0);
}

// Whether the database at path (as the engine names it) meets its log.
bool logLetThroughFor(const char* database)
{
    if (!database)
        return false;
    const std::lock_guard lock(g_logsMutex);
    return std::find(g_logsLetThrough.begin(), g_logsLetThrough.end(), database) != g_logsLetThrough.end();
}

// Whether path, a log's or its index's name, belongs to a database let through.
bool logLetThrough(const char* path)
{
    if (!isLogName(path))
        return false;
    return logLetThroughFor(std::string(path, std::strlen(path) - 4).c_str());
}

// What was met on this thread: the folder and the name in it, what lay there and its owner.
enum class What { Nothing, Link, NoFolder, NoFile, FolderReplaced, Exchanged, JournalNotApplied };
struct MetEntry {
    What what = What::Nothing;
    std::string folder;
    std::string entry;
    uid_t owner = 0;
    mode_t mode = 0;
    // A journal not applied: what it is, to say where it was kept (JournalAside).
    struct stat st {};
};
thread_local MetEntry t_met;

// Set where an open for writing was kept from its file by a link or a file on the way (ELOOP, ENOTDIR):
// the engine then opens the file for reading only, and a file reached that way now was exchanged
// meanwhile.
thread_local bool t_writeKeptFromWay = false;

// The folder that holds an open database file, kept by its descriptor from the file's opening: the
// engine's own files of that database (its journal, a super-journal, a write-ahead log) belong beside
// the very file it opened, whatever folder the path leads to later (a copy of the stick mounted over
// the folder, a folder renamed aside with another put at its name). A hot journal met at the path
// elsewhere would be rolled back into her file through its descriptor.
struct KeptFolder {
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    std::string folder; // the engine's path of the folder
    std::string db;     // the engine's path of the database file
    // The database file itself, as the engine opened it: its own descriptor (a copy of the engine's),
    // so that what it holds can be told and kept when no name leads to it any more.
    int fileFd = -1;
    // Whether the engine opened the database's journal since it last removed one: a journal it never
    // opened is no journal it wrote or rolled back, and it is not the engine's to remove (beside a file
    // cut to nothing the engine would remove it as it reads the file, and a journal holds her pages).
    bool journalOpened = false;
    // Whose say a hot journal met beside the file waits for before the engine opens it
    // (JudgeHotJournals), and the journal it last let the engine roll back, so that the engine's second
    // opening of that very journal, for the rollback itself, is not judged anew.
    JournalJudge judge;
    bool appliedKnown = false;
    struct stat applied {};
    KeptFolder() = default;
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;
    ~KeptFolder()
    {
        if (fd >= 0)
            ::close(fd);
        if (fileFd >= 0)
            ::close(fileFd);
    }
    // The database's name in the folder kept, as it stands there.
    std::string DbName() const { return db.substr(db.rfind('/') + 1); }
    // Whether the database's name in the folder kept still names the very file the engine opened: a
    // journal under its name is then the one written for that file.
    bool NamesFile() const
    {
        struct stat opened {};
        struct stat named {};
        return fileFd >= 0 && ::fstat(fileFd, &opened) == 0 &&
               ::fstatat(fd, DbName().c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
               opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    }
    // Whether path names one of the engine's own files of the database.
    bool OwnsName(const char* path) const
    {
        if (std::strncmp(path, db.c_str(), db.size()) != 0)
            return false;
        const char* rest = path + db.size();
        return std::strcmp(rest, "-journal") == 0 || std::strcmp(rest, "-wal") == 0 ||
               std::strcmp(rest, "-shm") == 0 || std::strncmp(rest, "-mj", 3) == 0;
    }
    // Whether path is the folder itself or a name right inside it.
    bool Holds(const char* path) const
    {
        if (std::strncmp(path, folder.c_str(), folder.size()) != 0)
            return false;
        const char* rest = path + folder.size();
        if (*rest == '\0')
            return true;
        if (folder != "/" && *rest++ != '/')
            return false;
        return *rest != '\0' && std::strchr(rest, '/') == nullptr;
    }
};

// Where set, the engine's calls on names in that folder reach it through the descriptor kept, not by a
// walk of the path.
thread_local const KeptFolder* t_route = nullptr;

class RouteScope {
public:
    explicit RouteScope(const KeptFolder* kept) : m_before(std::exchange(t_route, kept)) {}
    ~RouteScope() { t_route = m_before; }
    RouteScope(const RouteScope&) = delete;
    RouteScope& operator=(const RouteScope&) = delete;

private:
    const KeptFolder* m_before;
};

// While the engine opens a database file: where the walk's folder descriptor goes, and a copy of the
// file's own descriptor, for the file of that name alone.
thread_local int* t_capture = nullptr;
thread_local int* t_captureFile = nullptr;
thread_local const char* t_captureName = nullptr;

// Where a path lies inside a guarded folder: the descriptor of the folder holding its last name
// and that name. outside: the path lies in no guarded folder. dir < 0: a folder on the way could not
// be entered (errno says why).
struct Place {
    bool outside = true;
    int dir = -1;
    std::string folder;
    std::string name;
    ~Place()
    {
        if (dir >= 0)
            ::close(dir);
    }
    void Meet(What what, const struct stat& st) const { t_met = {what, folder, name, st.st_uid, st.st_mode}; }
};

// The names on path, without "." and empty ones; false (errno EACCES) where one is "..", which no
// walk that follows no link may take.
bool splitPath(const char* path, std::vector<std::string>& parts)
{
    for (const char* at = path; *at;) {
        while (*at == '/')
            ++at;
        const char* end = at;
        while (*end && *end != '/')
            ++end;
        if (end > at && std::string(at, end) != ".")
            parts.emplace_back(at, end);
        at = end;
    }
    for (const std::string& part : parts)
        if (part == "..") {
            errno = EACCES;
            return false;
        }
    return true;
}

// A walk over parts that stopped: the entry it stopped at is the place's name, and a link or no folder
// met there is recorded; errno is the walk's.
void meetStop(Place& place, const std::vector<std::string>& parts, const FolderEntries::WalkStop& stop)
{
    place.name = parts[stop.at];
    if (!S_ISDIR(stop.st.st_mode) && stop.error == ELOOP)
        place.Meet(What::Link, stop.st);
    else if (stop.st.st_mode != 0 && !S_ISDIR(stop.st.st_mode) && stop.error == ENOTDIR)
        place.Meet(What::NoFolder, stop.st);
    errno = stop.error;
}

// Walks to path from the root of all folders, each folder entered from the one before it without
// following a link: the guarded folder's own path was resolved when it was guarded, so a link
// anywhere on the way has been put there since. Each call walks anew, so a medium mounted anew at
// the path (a stick put back, now write-protected) is the one reached.
void walkTo(const char* path, Place& place)
{
    if (!isGuarded(path))
        return;
    place.outside = false;
    std::vector<std::string> parts;
    if (!splitPath(path, parts))
        return;
    // Folders on the way are entered by a descriptor that only finds names (a home that others may
    // pass through but not list is no obstacle), by the one walk that follows no link.
    const int root = ::open("/", SearchOnly | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return;
    if (parts.empty()) {
        place.dir = root;
        place.folder = "/";
        place.name = ".";
        return;
    }
    place.name = parts.back();
    parts.pop_back();
    FolderEntries::WalkStop stop;
    place.dir = FolderEntries::WalkFolders(root, parts, SearchOnly, &stop);
    // Another account swapping a link in and out of a folder's place may have put the folder back
    // since the walk met the link: walked again, it is entered as the engine would have entered it
    // then, not told as something else of the teacher's.
    for (int again = 0; place.dir < 0 && (stop.error == ELOOP || stop.error == ENOTDIR) && again < 2; ++again)
        place.dir = FolderEntries::WalkFolders(root, parts, SearchOnly, &stop);
    ::close(root);
    std::string folder;
    const std::size_t reached = place.dir >= 0 ? parts.size() : stop.at;
    for (std::size_t i = 0; i < reached; ++i)
        folder += "/" + parts[i];
    place.folder = folder.empty() ? std::string("/") : folder;
    if (place.dir < 0) {
        // A folder under the name when the walk looked again was put back since the open: nothing
        // is recorded, and the failure is said as a folder replaced meanwhile.
        meetStop(place, parts, stop);
    }
}

// The folder a step holds, through which the engine's files inside it are reached on this thread.
thread_local const ThroughFolder* t_through = nullptr;

// Where path lies inside the folder held (ThroughFolder), walked from its descriptor, no link followed;
// false where no folder is held on this thread or path lies outside it.
bool walkHeld(const char* path, Place& place)
{
    if (!t_through)
        return false;
    const std::string& folder = t_through->Path();
    if (std::strncmp(path, folder.c_str(), folder.size()) != 0)
        return false;
    const char* rest = path + folder.size();
    if (*rest != '\0' && *rest != '/')
        return false;
    place.outside = false;
    std::vector<std::string> parts;
    if (!splitPath(rest, parts))
        return true;
    // The folder itself is reached as its own entry ".".
    place.name = parts.empty() ? std::string(".") : parts.back();
    if (!parts.empty())
        parts.pop_back();
    std::string inside;
    for (const std::string& part : parts)
        inside += "/" + part;
    place.folder = folder + inside;
    if (parts.empty()) {
        place.dir = ::fcntl(t_through->Fd(), F_DUPFD_CLOEXEC, 0);
        return true;
    }
    FolderEntries::WalkStop stop;
    place.dir = FolderEntries::WalkFolders(t_through->Fd(), parts, SearchOnly, &stop);
    if (place.dir < 0) {
        meetStop(place, parts, stop);
    }
    return true;
}

// Where path lies, by the walk; for a name of the database whose folder is kept (RouteScope), in the
// folder kept wherever the walk leads to another one or to none: the engine finishes its own work
// beside her file. The folder the walk reaches, where it is the one kept, is used as it is now (a
// read-only view laid over it takes no writes).
void locate(const char* path, Place& place)
{
    if (!walkHeld(path, place))
        walkTo(path, place);
    if (!t_route || !t_route->Holds(path))
        return;
    const bool itself = path[t_route->folder.size()] == '\0';
    struct stat st {};
    const bool reached = place.dir >= 0 &&
                         (itself ? ::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW)
                                 : ::fstat(place.dir, &st)) == 0 &&
                         st.st_dev == t_route->dev && st.st_ino == t_route->ino;
    if (reached)
        return;
    if (place.dir >= 0)
        ::close(place.dir);
    place.outside = false;
    place.dir = ::fcntl(t_route->fd, F_DUPFD_CLOEXEC, 0);
    place.folder = t_route->folder;
    const std::size_t after = t_route->folder.size();
    place.name =
        path[after] == '\0' ? std::string(".") : std::string(path + after + (t_route->folder == "/" ? 0 : 1));
    t_met = {};
    errno = 0;
}

// Runs an engine call on path: outside a guarded folder as the system's own call, inside it as
// inside, on the folder the walk reached and the name in it.
template <typename Outside, typename Inside>
auto onPlace(const char* path, Outside outside, Inside inside) -> decltype(outside())
{
    Place place;
    locate(path, place);
    if (place.outside)
        return outside();
    if (place.dir < 0)
        return -1;
    return inside(place);
}

// The engine's own calls, inside a guarded folder from the descriptor of the folder the name lies in,
// as the walk reached it. A link at the name is neither followed nor opened; a FIFO or device is
// looked at, not opened, and never waited on.
int openGuardedNow(const char* path, int flags, int mode)
{
    return onPlace(
        path, [&] { return g_open(path, flags, mode); },
        [&](const Place& place) {
            const bool readFolder = (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT);
            const auto fits = [&](const struct stat& st) {
                return S_ISREG(st.st_mode) || (S_ISDIR(st.st_mode) && readFolder);
            };
            struct stat st {};
            const bool there = ::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (there && !S_ISLNK(st.st_mode) && !fits(st)) {
                place.Meet(What::NoFile, st);
                errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
                return -1;
            }
            // A file there already is opened as it is: a kernel that protects files in a sticky folder
            // refuses to open another account's with the wish to make it (a colleague's journal, cut to
            // nothing, that her next write takes for its own). Gone meanwhile, it is made.
            const int open = flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
            const bool asItIs = there && S_ISREG(st.st_mode) && (flags & O_CREAT) && !(flags & O_EXCL);
            int fd = ::openat(place.dir, place.name.c_str(), asItIs ? open & ~O_CREAT : open, mode_t(mode));
            if (fd < 0 && asItIs && errno == ENOENT)
                fd = ::openat(place.dir, place.name.c_str(), open, mode_t(mode));
            if (fd < 0) {
                const int error = errno;
                if (error == ELOOP &&
                    ::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(st.st_mode))
                    place.Meet(What::Link, st);
                errno = error;
                return -1;
            }
            // Checked again on the descriptor: something else may have come under the name since. A
            // look that fails is the medium's failure, never something in the file's place.
            if (::fstat(fd, &st) != 0) {
                const int error = errno;
                ::close(fd);
                errno = error;
                return -1;
            }
            if (!fits(st)) {
                const int error = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
                place.Meet(What::NoFile, st);
                ::close(fd);
                errno = error;
                return -1;
            }
            if (!(flags & O_NONBLOCK))
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            if (t_capture && *t_capture < 0 && std::strcmp(path, t_captureName) == 0) {
                *t_capture = ::fcntl(place.dir, F_DUPFD_CLOEXEC, 0);
                if (t_captureFile && *t_captureFile < 0)
                    *t_captureFile = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            }
            return fd;
        });
}

std::shared_ptr<KeptFolder> ownerOf(const char* path);

int openGuarded(const char* path, int flags, int mode)
{
    // The engine's system layer opens a log's index by this call, past its own opening of files: a
    // database's log and index are never opened but where they are let through.
    if (isLogName(path) && ownerOf(path) && !logLetThrough(path)) {
        errno = EACCES;
        return -1;
    }
    const int fd = openGuardedNow(path, flags, mode);
    if (fd < 0 && (flags & O_ACCMODE) != O_RDONLY && (errno == ELOOP || errno == ENOTDIR))
        t_writeKeptFromWay = true;
    return fd;
}

int accessGuarded(const char* path, int mode)
{
    return onPlace(
        path, [&] { return g_access(path, mode); },
        [&](const Place& place) {
            // Something at the name is there, whatever it is; whether it may be read or written is
            // asked of the name itself, a link's own answer being none.
            struct stat st {};
            if (::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return -1;
            if (mode == F_OK)
                return 0;
            if (S_ISLNK(st.st_mode)) {
                errno = EACCES;
                return -1;
            }
            return ::faccessat(place.dir, place.name.c_str(), mode, 0);
        });
}

// The engine looks for links this way, to refuse the file when it finds one.
int lstatGuarded(const char* path, struct stat* st)
{
    return onPlace(
        path, [&] { return g_lstat(path, st); },
        [&](const Place& place) {
            const int result = ::fstatat(place.dir, place.name.c_str(), st, AT_SYMLINK_NOFOLLOW);
            if (result == 0 && S_ISLNK(st->st_mode))
                place.Meet(What::Link, *st);
            return result;
        });
}

// What a file is, for the engine the mode that its journal gets: a link gives none (its own mode
// would make the journal open to everybody), nor is it followed.
int statGuarded(const char* path, struct stat* st)
{
    return onPlace(
        path, [&] { return g_stat(path, st); },
        [&](const Place& place) {
            if (::fstatat(place.dir, place.name.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0)
                return -1;
            if (S_ISLNK(st->st_mode)) {
                place.Meet(What::Link, *st);
                errno = ELOOP;
                return -1;
            }
            return 0;
        });
}

// The system's error code of the last removal the engine asked for on this thread that failed.
thread_local int t_unlinkError = 0;

int unlinkGuardedNow(const char* path);

// Cuts the journal at path (reached as the engine reaches it) to nothing and flushes it, as the engine's
// truncating journal mode ends a transaction; false where it is no regular file or that fails.
bool truncateInPlace(const char* path)
{
    const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = onPlace(
        path, [&] { return ::open(path, flags); },
        [&](const Place& place) { return ::openat(place.dir, place.name.c_str(), flags); });
    if (fd < 0)
        return false;
    struct stat st {};
    const bool done =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return done;
}

// The engine removes its journal by name at the end of a commit. What lies there now is its own file
// only if it is a regular file: a link that another account swapped in for the journal is neither
// removed nor taken for the journal gone, since the journal itself, hot, lies elsewhere now and would
// roll the commit back once it is put back. The commit fails instead, and the program is told.
int unlinkGuarded(const char* path)
{
    const int result = unlinkGuardedNow(path);
    if (result != 0)
        t_unlinkError = errno;
    return result;
}

int unlinkGuardedNow(const char* path)
{
    return onPlace(
        path, [&] { return g_unlink(path); },
        [&](const Place& place) {
            struct stat st {};
            if (::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISREG(st.st_mode)) {
                place.Meet(S_ISLNK(st.st_mode) ? What::Link : What::NoFile, st);
                errno = S_ISLNK(st.st_mode) ? ELOOP : EISDIR;
                return -1;
            }
            return ::unlinkat(place.dir, place.name.c_str(), 0);
        });
}

ssize_t readlinkGuarded(const char* path, char* buffer, size_t size)
{
    return onPlace(
        path, [&] { return g_readlink(path, buffer, size); },
        [&](const Place& place) { return ::readlinkat(place.dir, place.name.c_str(), buffer, size); });
}

// A file the engine opened through this layer: the system's own file, and for a database and its
// journals the folder kept from the database's opening.
struct File {
    sqlite3_file base;
    sqlite3_file* real = nullptr;
    std::shared_ptr<KeptFolder> kept;
    bool main = false;
    // A database file whose log is not let through: its header is read without the log's mark.
    bool withoutLogMark = false;
};

// The databases open now with a kept folder, and the one this thread's engine worked on last: a
// look for a journal follows a step on the database it belongs to.
std::mutex g_openMutex;
std::vector<File*> g_openFiles;
thread_local File* t_current = nullptr;

constexpr int fileHead = int((sizeof(File) + 7) & ~std::size_t(7));

File* asFile(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    File* f = asFile(file);
    if (f->main)
        t_current = f;
    return f->real;
}

// The database whose own file path names: the one this thread worked on last where it is that one's,
// else the first open one whose it is.
std::shared_ptr<KeptFolder> ownerOf(const char* path)
{
    if (!path)
        return {};
    const std::lock_guard lock(g_openMutex);
    if (t_current && std::find(g_openFiles.begin(), g_openFiles.end(), t_current) != g_openFiles.end() &&
        t_current->kept->OwnsName(path))
        return t_current->kept;
    for (File* f : g_openFiles)
        if (f->kept->OwnsName(path))
            return f->kept;
    return {};
}

// Whether the engine's path of the kept folder leads to another one now: SQLITE_OK where it does not,
// else what the engine is told. A folder that another one took the place of is a file moved away (the
// program then looks at what lies there now), said in its own sentence; a link met on the way is said as
// such.
int leadsToKept(const KeptFolder& kept)
{
    t_met = {};
    Place place;
    {
        const RouteScope walk(nullptr);
        locate(kept.folder.c_str(), place);
    }
    if (place.outside)
        return SQLITE_OK;
    struct stat st {};
    if (place.dir < 0 || ::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // A link or no folder met on the way is said as what it is.
        if (t_met.what == What::Link || t_met.what == What::NoFolder)
            return SQLITE_IOERR_ACCESS;
        // No folder at the path (a stick pulled, its folder lazily unmounted) is no other folder: her
        // file is read on through its descriptor, and its journal looked for beside it, as before.
        return SQLITE_OK;
    }
    if (st.st_dev == kept.dev && st.st_ino == kept.ino)
        return SQLITE_OK;
    if (!S_ISDIR(st.st_mode)) {
        place.Meet(S_ISLNK(st.st_mode) ? What::Link : What::NoFolder, st);
        errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
        return SQLITE_IOERR_ACCESS;
    }
    const std::size_t slash = kept.db.rfind('/');
    const std::string name = kept.db.substr(slash + 1);
    // A folder at the path without the database (the empty mount point a stick pulled leaves behind)
    // is no other copy: the medium went away, and her file is read on through its descriptor, as where
    // no folder is left at all.
    struct stat file {};
    const int other =
        ::openat(place.dir, place.name.c_str(), SearchOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool holdsDatabase =
        other >= 0 && (::fstatat(other, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT);
    if (other >= 0)
        ::close(other);
    if (!holdsDatabase)
        return SQLITE_OK;
    t_met = {What::FolderReplaced, kept.folder, name, st.st_uid, st.st_mode};
    return SQLITE_READONLY_DBMOVED;
}

// The system's error code of the last write, flush, truncation or removal of a database's file that failed
// on this thread, kept at the moment it failed: the engine reads errno for it only where it words the
// failure anew, if at all, by which time its rollback and its own calls have left another code there (a
// flush refused for want of room then read as a read or write error). Reads are left out: the engine
// meets files shorter than it asks for on its own way (a journal looked for).
thread_local int t_lastIoError = 0;

// Keeps the code of the failure rc of a call on the file real, which the system's file keeps itself.
int keptFailure(sqlite3_file* real, int rc)
{
    if (rc == SQLITE_OK)
        return rc;
    const int now = errno;
    int kept = 0;
    if (real->pMethods && real->pMethods->xFileControl(real, SQLITE_FCNTL_LAST_ERRNO, &kept) == SQLITE_OK &&
        kept != 0)
        t_lastIoError = kept;
    else if (now != 0)
        t_lastIoError = now;
    errno = now;
    return rc;
}

int xClose(sqlite3_file* file)
{
    File* f = asFile(file);
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    if (f->main) {
        const std::lock_guard lock(g_openMutex);
        g_openFiles.erase(std::remove(g_openFiles.begin(), g_openFiles.end(), f), g_openFiles.end());
    }
    if (t_current == f)
        t_current = nullptr;
    f->~File();
    return rc;
}

// The header's two bytes that say which journal the database keeps: 2 for the log, 1 for the rollback
// journal.
constexpr int JournalModeBytes[] = {18, 19};

int xRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = real(file);
    const int rc = r->pMethods->xRead(r, buffer, amount, offset);
    // The engine reads the header from its start, whole: a log's mark there reads as the rollback
    // journal's, so that it never looks for the log.
    if (asFile(file)->withoutLogMark && offset == 0 && amount >= 20 &&
        (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ)) {
        auto* header = static_cast<char*>(buffer);
        if (CarriesLogMark(header, std::size_t(amount)))
            for (const int at : JournalModeBytes)
                if (header[at] == 2)
                    header[at] = 1;
    }
    return rc;
}

int xWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = real(file);
    return keptFailure(r, r->pMethods->xWrite(r, buffer, amount, offset));
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* r = real(file);
    return keptFailure(r, r->pMethods->xTruncate(r, size));
}

// A new journal's folder is flushed by its path: the folder kept is the one flushed.
int xSync(sqlite3_file* file, int flags)
{
    sqlite3_file* r = real(file);
    const RouteScope route(asFile(file)->kept.get());
    return keptFailure(r, r->pMethods->xSync(r, flags));
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xFileSize(r, size);
}

int xLock(sqlite3_file* file, int level)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xLock(r, level);
}

int xUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xUnlock(r, level);
}

int xCheckReservedLock(sqlite3_file* file, int* out)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xCheckReservedLock(r, out);
}

int xFileControl(sqlite3_file* file, int op, void* arg)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xFileControl(r, op, arg);
}

int xSectorSize(sqlite3_file* file)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xSectorSize(r);
}

int xDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* r = real(file);
    return r->pMethods->xDeviceCharacteristics(r);
}

int xShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    sqlite3_file* r = real(file);
    if (r->pMethods->iVersion < 2 || !r->pMethods->xShmMap)
        return SQLITE_IOERR_SHMMAP;
    const RouteScope route(asFile(file)->kept.get());
    return r->pMethods->xShmMap(r, page, size, extend, out);
}

int xShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    sqlite3_file* r = real(file);
    return r->pMethods->iVersion >= 2 && r->pMethods->xShmLock ? r->pMethods->xShmLock(r, offset, n, flags)
                                                               : SQLITE_IOERR_SHMLOCK;
}

void xShmBarrier(sqlite3_file* file)
{
    sqlite3_file* r = real(file);
    if (r->pMethods->iVersion >= 2 && r->pMethods->xShmBarrier)
        r->pMethods->xShmBarrier(r);
}

int xShmUnmap(sqlite3_file* file, int remove)
{
    sqlite3_file* r = real(file);
    const RouteScope route(asFile(file)->kept.get());
    return r->pMethods->iVersion >= 2 && r->pMethods->xShmUnmap ? r->pMethods->xShmUnmap(r, remove)
                                                                : SQLITE_OK;
}

int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    sqlite3_file* r = real(file);
    // The header is read through xRead, which leaves the log's mark out; a mapped page would not.
    if (asFile(file)->withoutLogMark && offset < 20) {
        *out = nullptr;
        return SQLITE_OK;
    }
    if (r->pMethods->iVersion >= 3 && r->pMethods->xFetch)
        return r->pMethods->xFetch(r, offset, amount, out);
    *out = nullptr;
    return SQLITE_OK;
}

int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    sqlite3_file* r = real(file);
    return r->pMethods->iVersion >= 3 && r->pMethods->xUnfetch ? r->pMethods->xUnfetch(r, offset, page)
                                                               : SQLITE_OK;
}

const sqlite3_io_methods g_methods = {3,
                                      xClose,
                                      xRead,
                                      xWrite,
                                      xTruncate,
                                      xSync,
                                      xFileSize,
                                      xLock,
                                      xUnlock,
                                      xCheckReservedLock,
                                      xFileControl,
                                      xSectorSize,
                                      xDeviceCharacteristics,
                                      xShmMap,
                                      xShmLock,
                                      xShmBarrier,
                                      xShmUnmap,
                                      xFetch,
                                      xUnfetch};

// A journal that lies beside the database's file already (the engine opens such a one to see whether it
// is hot, and again to roll it back; its own it makes anew for each write): judged before the engine may
// open it. SQLITE_OK where it may; otherwise it is not opened, and where the judge kept it aside
// and it went from beside the file, the engine finds no journal any more and reads the file as it is.
int judgeJournal(KeptFolder& kept)
{
    const std::string name = kept.DbName() + "-journal";
    const FolderEntries::Entry journal =
        FolderEntries::OpenAt(kept.fd, QFile::decodeName(name.c_str()), FolderEntries::Kind::File);
    // Nothing there, or no file: the engine meets it as it is.
    if (!journal)
        return SQLITE_OK;
    const struct stat& st = journal.Stat();
    if (kept.appliedKnown && FolderEntries::SameEntry(st, kept.applied) &&
        st.st_size == kept.applied.st_size && st.st_mtim.tv_sec == kept.applied.st_mtim.tv_sec &&
        st.st_mtim.tv_nsec == kept.applied.st_mtim.tv_nsec)
        return SQLITE_OK;
    // The judge opens a copy of its own: this thread's engine goes on with her file afterwards.
    File* const current = t_current;
    const JournalVerdict verdict = kept.judge(kept.fileFd, journal);
    t_current = current;
    if (verdict == JournalVerdict::Apply) {
        kept.applied = st;
        kept.appliedKnown = true;
        return SQLITE_OK;
    }
    if (verdict == JournalVerdict::KeptAside) {
        // Only the very journal judged and kept goes, and only where it is her own file.
        struct stat now {};
        if (::fstatat(kept.fd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            FolderEntries::SameEntry(now, st) &&
            FolderEntries::RemoveOwnAt(kept.fd, QFile::decodeName(name.c_str()))) {
            t_met = {};
            return SQLITE_CANTOPEN;
        }
    }
    t_met = {What::JournalNotApplied, kept.folder, name, st.st_uid, st.st_mode, st};
    return SQLITE_CANTOPEN;
}

// The folder of a database file just opened, where the open's own walk did not hand it over (the
// system reused a descriptor of the same file): the folder its path leads to now.
int folderNow(const std::string& folder)
{
    Place place;
    locate(folder.c_str(), place);
    if (place.outside || place.dir < 0)
        return -1;
    return ::openat(place.dir, place.name.c_str(), SearchOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder a database's own file belongs in: the one kept from the database's opening.
std::shared_ptr<KeptFolder> keptFor(sqlite3_filename name, int flags)
{
    if (!name)
        return {};
    if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) {
        File* db = asFile(sqlite3_database_file_object(name));
        const std::lock_guard lock(g_openMutex);
        if (std::find(g_openFiles.begin(), g_openFiles.end(), db) != g_openFiles.end())
            return db->kept;
        return {};
    }
    if (flags & SQLITE_OPEN_SUPER_JOURNAL)
        return ownerOf(name);
    return {};
}

int openRegular(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File* f = new (file) File;
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + fileHead);
    const auto fail = [&](int rc) {
        f->~File();
        file->pMethods = nullptr;
        return rc;
    };
    // A log is opened only where it is let through (the engine asks for it only for a database whose
    // header carries the log's mark, which no other one shows it).
    if ((flags & SQLITE_OPEN_WAL) && !logLetThrough(name))
        return fail(SQLITE_CANTOPEN);
    f->withoutLogMark = (flags & SQLITE_OPEN_MAIN_DB) && !logLetThroughFor(name);
    // Looked at without following a link; a link itself is the engine's to refuse (it is told not
    // to follow one). Inside a guarded folder the open itself looks, on its own walk.
    struct stat st {};
    if (name && !isGuarded(name) && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return fail(SQLITE_CANTOPEN);
    // A journal is opened only beside the file of its database, and only while the path still leads
    // there: a hot journal elsewhere is never rolled back into her file.
    f->kept = keptFor(name, flags);
    if (f->kept)
        if (const int rc = leadsToKept(*f->kept); rc != SQLITE_OK)
            return fail(rc);
    // A journal that is there already (the engine looks whether it is hot, and rolls it back) is the
    // one written for the database only while the database's name still names the very file the
    // engine opened: once another file was renamed onto that name, the journal there may be that
    // file's, or hers beside another database, and rolling it back would mix the two. It is left as it
    // is, and the read that wanted it fails.
    const bool journal = flags & SQLITE_OPEN_MAIN_JOURNAL;
    if (f->kept && journal && !(flags & SQLITE_OPEN_CREATE) && !f->kept->NamesFile())
        return fail(SQLITE_CANTOPEN);
    // A journal the engine did not write itself is rolled into the file only as its judge lets it.
    if (f->kept && journal && !(flags & SQLITE_OPEN_CREATE) && f->kept->judge)
        if (const int judged = judgeJournal(*f->kept); judged != SQLITE_OK)
            return fail(judged);
    const bool main = name && (flags & SQLITE_OPEN_MAIN_DB) && isGuarded(name);
    int keptFd = -1;
    int fileFd = -1;
    int rc = SQLITE_OK;
    int opened = 0;
    {
        const RouteScope route(f->kept.get());
        t_capture = main ? &keptFd : nullptr;
        t_captureFile = main ? &fileFd : nullptr;
        t_captureName = name;
        t_writeKeptFromWay = false;
        rc = g_system->xOpen(g_system, name, f->real, flags, &opened);
        t_capture = nullptr;
        t_captureFile = nullptr;
        t_captureName = nullptr;
    }
    // The engine opens a file for reading only where it may not write it, and so it would a file that
    // another program exchanged the way to while it opened it for writing: a copy written to it would
    // fail as a write-protected database. It is refused as the exchange it is.
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_READWRITE) && (opened & SQLITE_OPEN_READONLY) &&
        std::exchange(t_writeKeptFromWay, false)) {
        f->real->pMethods->xClose(f->real);
        if (t_met.what == What::Nothing)
            t_met = {What::Exchanged, {}, {}, 0, 0};
        rc = SQLITE_CANTOPEN;
    }
    if (rc != SQLITE_OK) {
        if (keptFd >= 0)
            ::close(keptFd);
        if (fileFd >= 0)
            ::close(fileFd);
        return fail(rc);
    }
    if (outFlags)
        *outFlags = opened;
    f->base.pMethods = &g_methods;
    if (f->kept && journal)
        f->kept->journalOpened = true;
    if (main) {
        auto kept = std::make_shared<KeptFolder>();
        kept->db = name;
        const std::size_t slash = kept->db.rfind('/');
        kept->folder = slash == 0 ? std::string("/") : kept->db.substr(0, slash);
        kept->fd = keptFd >= 0 ? keptFd : folderNow(kept->folder);
        // Where the system reused a descriptor of the same file, the file at its name in its folder.
        kept->fileFd = fileFd >= 0 || kept->fd < 0
                           ? fileFd
                           : ::openat(kept->fd, kept->DbName().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (kept->fd >= 0 && ::fstat(kept->fd, &st) == 0) {
            kept->dev = st.st_dev;
            kept->ino = st.st_ino;
            f->kept = std::move(kept);
            f->main = true;
            const std::lock_guard lock(g_openMutex);
            g_openFiles.push_back(f);
            t_current = f;
        }
    }
    return SQLITE_OK;
}

// Whether one of a database's own files is there is asked only in the folder of the file opened, and
// only while the path still leads there.
int accessRegular(sqlite3_vfs*, const char* name, int flags, int* out)
{
    // A log beside a database is not there for the engine, which would open it, apply it to the file as it
    // reads it and merge it into the file at its close, whatever database it was written for.
    if (isLogName(name) && !logLetThrough(name)) {
        *out = 0;
        return SQLITE_OK;
    }
    const std::shared_ptr<KeptFolder> kept = ownerOf(name);
    if (kept)
        if (const int rc = leadsToKept(*kept); rc != SQLITE_OK) {
            *out = 0;
            return rc;
        }
    const RouteScope route(kept.get());
    return g_system->xAccess(g_system, name, flags, out);
}

// A database's own file is removed in the folder of the file opened, where it was made: a commit is
// finished beside her file, and nothing of the same name elsewhere is touched. Where the path leads
// elsewhere now, the step still fails with what lies there, so that she is told.
// A journal the folder does not let her remove (a colleague's, in a group's folder whose sticky bit keeps
// each file to its owner) that she may write is finished as the engine's own truncating journal mode
// finishes one: cut to nothing and flushed, it is no hot journal any more, and the rollback or commit is
// done. Her next write takes the same file for its journal, so a journal she cannot remove never keeps
// her from her file.
int deleteRegular(sqlite3_vfs*, const char* name, int syncDir)
{
    // Nor is it removed: it is not the engine's.
    if (isLogName(name) && !logLetThrough(name))
        return SQLITE_IOERR_DELETE;
    const std::shared_ptr<KeptFolder> kept = ownerOf(name);
    const bool journal = kept && std::strcmp(name + kept->db.size(), "-journal") == 0;
    // A journal the engine never opened it did not write nor roll back: beside a file cut to nothing it
    // would remove it unread, with the pages of hers it holds.
    if (journal && !kept->journalOpened)
        return SQLITE_IOERR_DELETE;
    int rc = SQLITE_OK;
    {
        const RouteScope route(kept.get());
        t_unlinkError = 0;
        rc = g_system->xDelete(g_system, name, syncDir);
        if (rc != SQLITE_OK && journal && (t_unlinkError == EPERM || t_unlinkError == EACCES) &&
            truncateInPlace(name))
            rc = SQLITE_OK;
        // The removal, or the flush of the folder after it, failed: its code, before anything else runs.
        if (rc != SQLITE_OK && errno != 0)
            t_lastIoError = errno;
    }
    if (rc == SQLITE_OK && journal)
        kept->journalOpened = false;
    return rc == SQLITE_OK && kept ? leadsToKept(*kept) : rc;
}

template <typename Call> void replace(const char* name, Call& original, Call ours)
{
    const auto engines = reinterpret_cast<Call>(g_system->xGetSystemCall(g_system, name));
    if (!engines)
        return;
    original = engines;
    g_system->xSetSystemCall(g_system, name, reinterpret_cast<sqlite3_syscall_ptr>(ours));
}

QString quoted(const QString& name)
{
    return QStringLiteral("„") + name + QStringLiteral("“");
}

} // namespace

LogLetThrough::LogLetThrough(const QString& database)
{
    const QFileInfo info(database);
    m_path = QFile::encodeName(info.absoluteFilePath()).toStdString();
    const QString resolved = info.canonicalFilePath();
    m_resolved = resolved.isEmpty() ? m_path : QFile::encodeName(resolved).toStdString();
    const std::lock_guard lock(g_logsMutex);
    g_logsLetThrough.push_back(m_path);
    g_logsLetThrough.push_back(m_resolved);
}

LogLetThrough::~LogLetThrough()
{
    const std::lock_guard lock(g_logsMutex);
    for (const std::string* path : {&m_path, &m_resolved})
        if (const auto found = std::find(g_logsLetThrough.begin(), g_logsLetThrough.end(), *path);
            found != g_logsLetThrough.end())
            g_logsLetThrough.erase(found);
}

bool CarriesLogMark(const char* header, std::size_t size)
{
    static constexpr char Magic[] = "SQLite format 3";
    return header && size >= 20 && std::memcmp(header, Magic, sizeof Magic) == 0 &&
           (header[JournalModeBytes[0]] == 2 || header[JournalModeBytes[1]] == 2);
}

int TakeLastIoError()
{
    return std::exchange(t_lastIoError, 0);
}

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_system = sqlite3_vfs_find(nullptr);
        if (!g_system)
            return;
        // The system's file layer reaches every file through these calls; the ones that take a path
        // go through a guarded folder's descriptor where the path lies inside one.
        if (g_system->iVersion >= 3 && g_system->xSetSystemCall && g_system->xGetSystemCall) {
            replace("open", g_open, &openGuarded);
            replace("access", g_access, &accessGuarded);
            replace("stat", g_stat, &statGuarded);
            replace("lstat", g_lstat, &lstatGuarded);
            replace("unlink", g_unlink, &unlinkGuarded);
            replace("readlink", g_readlink, &readlinkGuarded);
        }
        g_vfs = *g_system;
        g_vfs.zName = "kalmora-regular";
        g_vfs.pNext = nullptr;
        g_vfs.szOsFile = fileHead + g_system->szOsFile;
        g_vfs.xOpen = openRegular;
        g_vfs.xAccess = accessRegular;
        g_vfs.xDelete = deleteRegular;
        sqlite3_vfs_register(&g_vfs, 1);
    });
}

GuardedFolder::GuardedFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // The root of all folders is none to guard: the engine's temporary files and its source of
    // chance lie there too.
    if (native.isEmpty() || native == "/" || !native.startsWith('/'))
        return;
    m_path = native.endsWith('/') ? native.chopped(1).toStdString() : native.toStdString();
    const std::lock_guard lock(g_foldersMutex);
    for (auto& [folder, count] : g_folders)
        if (folder == m_path) {
            ++count;
            return;
        }
    g_folders.emplace_back(m_path, 1);
}

GuardedFolder::~GuardedFolder()
{
    if (m_path.empty())
        return;
    const std::lock_guard lock(g_foldersMutex);
    for (auto it = g_folders.begin(); it != g_folders.end(); ++it)
        if (it->first == m_path) {
            if (--it->second == 0)
                g_folders.erase(it);
            return;
        }
}

ThroughFolder::ThroughFolder(const QString& path, int folderFd)
{
    const QByteArray native = QFile::encodeName(path);
    // The root of all folders is none to hold, as none to guard.
    if (folderFd < 0 || !native.startsWith('/') || native == "/")
        return;
    m_fd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    m_path = native.endsWith('/') ? native.chopped(1).toStdString() : native.toStdString();
    m_before = std::exchange(t_through, this);
}

ThroughFolder::~ThroughFolder()
{
    if (m_fd < 0)
        return;
    t_through = m_before;
    ::close(m_fd);
}

Met TakeMet()
{
    const MetEntry met = std::exchange(t_met, MetEntry{});
    if (met.what == What::Nothing)
        return {};
    // What lay there is named as it was met: a link whose mode was not read is a link all the same.
    struct stat st {};
    st.st_uid = met.owner;
    st.st_mode = met.what == What::Link ? mode_t(S_IFLNK) : met.mode;
    QString what = EntryWording::What(st);
    int error = ELOOP;
    switch (met.what) {
    case What::Link:
        break;
    case What::NoFolder:
        what = QStringLiteral("kein Ordner, sondern ") + what;
        error = ENOTDIR;
        break;
    case What::NoFile:
        what = QStringLiteral("keine Datei, sondern ") + what;
        error = EISDIR;
        break;
    case What::Exchanged:
        return {ExchangedSentence(), ELOOP};
    case What::FolderReplaced:
        return {QStringLiteral("An der Stelle des Ordners %1, in dem die Datenbank %2 geöffnet wurde, liegt "
                               "jetzt ein anderer Ordner (etwa eine Kopie oder ein anderer Datenträger); die "
                               "Datenbank wird darüber weder gelesen noch geschrieben.")
                    .arg(quoted(QFile::decodeName(met.folder.c_str())),
                         quoted(QFile::decodeName(met.entry.c_str()))),
                0};
    case What::JournalNotApplied: {
        const QString folder = QFile::decodeName(met.folder.c_str());
        const QString entry = QFile::decodeName(met.entry.c_str());
        QString said =
            QStringLiteral("Im Ordner %1 liegt unter dem Namen %2 eine Journaldatei, die nicht zum "
                           "zuletzt gespeicherten Stand der Datenbank gehört; sie wird nicht "
                           "angewendet, und die Datenbank bleibt, wie sie ist.")
                .arg(quoted(folder), quoted(entry));
        // Kept aside already, but not to be removed from there (another account's): where it is kept, and
        // what she can do.
        if (const QString stays = JournalAside::StaysText(folder, entry, met.st); !stays.isEmpty())
            said += QLatin1Char(' ') + stays;
        // Worded by whoever refused it, as a link met on the way: the error handler says this sentence
        // alone, never a missing right of hers or a service report.
        return {said, ELOOP};
    }
    case What::Nothing:
        break;
    }
    return {QStringLiteral("Im Ordner %1 liegt unter dem Namen %2 jetzt %3; die Datenbank wird darüber "
                           "weder gelesen noch geschrieben.")
                .arg(quoted(QFile::decodeName(met.folder.c_str())),
                     quoted(QFile::decodeName(met.entry.c_str())), what),
            error};
}

QString ExchangedSentence()
{
    return QStringLiteral("Ein Ordner oder eine Datei auf dem Weg zur Datenbank wurde während des Zugriffs "
                          "von einem anderen Programm ersetzt; die Datenbank wird darüber weder gelesen "
                          "noch geschrieben.");
}

void Forget()
{
    t_met = {};
}

bool Reached(const QString& path, struct stat* st)
{
    const QByteArray native = QFile::encodeName(path);
    Place place;
    {
        const RouteScope walk(nullptr);
        locate(native.constData(), place);
    }
    if (place.outside)
        return ::stat(native.constData(), st) == 0;
    if (place.dir < 0)
        return false;
    return ::fstatat(place.dir, place.name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

namespace {

// Runs use on the folder kept for the database file the engine opened as db's main database, under the
// lock of the open files; false where that file is not one of them. The engine is asked for its file
// before the lock is taken: its own lock comes first wherever both are held.
template <class Use> bool withMainFile(sqlite3* db, Use use)
{
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file)
        return false;
    const std::lock_guard lock(g_openMutex);
    const auto found = std::find(g_openFiles.begin(), g_openFiles.end(), asFile(file));
    if (found == g_openFiles.end())
        return false;
    return use(*(*found)->kept);
}

} // namespace

void JudgeHotJournals(sqlite3* db, JournalJudge judge)
{
    withMainFile(db, [&](KeptFolder& kept) {
        kept.judge = std::move(judge);
        return true;
    });
}

int OpenedFile(sqlite3* db)
{
    int fd = -1;
    withMainFile(db, [&](const KeptFolder& kept) {
        if (kept.fileFd >= 0)
            fd = ::fcntl(kept.fileFd, F_DUPFD_CLOEXEC, 0);
        return fd >= 0;
    });
    return fd;
}

bool OpenedFileStatus(sqlite3* db, struct stat* st)
{
    return withMainFile(
        db, [&](const KeptFolder& kept) { return kept.fileFd >= 0 && ::fstat(kept.fileFd, st) == 0; });
}

} // namespace ado::RegularFileVfs
