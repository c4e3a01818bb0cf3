#include "platform/ado/RegularFileVfs.h"

#include "platform/base/EntryWording.h"
#include "platform/base/FolderEntries.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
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

// What was met on this thread: the folder and the name in it, what lay there and its owner.
enum class What { Nothing, Link, NoFolder, NoFile };
struct MetEntry {
    What what = What::Nothing;
    std::string folder;
    std::string entry;
    uid_t owner = 0;
    mode_t mode = 0;
};
thread_local MetEntry t_met;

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

// Walks to path from the root of all folders, each folder entered from the one before it without
// following a link: the guarded folder's own path was resolved when it was guarded, so a link
// anywhere on the way has been put there since. Each call walks anew, so a medium mounted anew at
// the path (a stick put back, now write-protected) is the one reached.
void locate(const char* path, Place& place)
{
    if (!isGuarded(path))
        return;
    place.outside = false;
    std::vector<std::string> parts;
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
            return;
        }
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
        place.name = parts[stop.at];
        // A folder under the name when the walk looked again was put back since the open: nothing
        // is recorded, and the failure is said as a folder replaced meanwhile.
        if (!S_ISDIR(stop.st.st_mode) && stop.error == ELOOP)
            place.Meet(What::Link, stop.st);
        else if (stop.st.st_mode != 0 && !S_ISDIR(stop.st.st_mode) && stop.error == ENOTDIR)
            place.Meet(What::NoFolder, stop.st);
        errno = stop.error;
    }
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
int openGuarded(const char* path, int flags, int mode)
{
    return onPlace(
        path, [&] { return g_open(path, flags, mode); },
        [&](const Place& place) {
            const bool readFolder = (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT);
            const auto fits = [&](const struct stat& st) {
                return S_ISREG(st.st_mode) || (S_ISDIR(st.st_mode) && readFolder);
            };
            struct stat st {};
            if (::fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISLNK(st.st_mode) && !fits(st)) {
                place.Meet(What::NoFile, st);
                errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
                return -1;
            }
            const int fd = ::openat(place.dir, place.name.c_str(),
                                    flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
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
            return fd;
        });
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

// The engine removes its journal by name at the end of a commit. What lies there now is its own file
// only if it is a regular file: a link that another account swapped in for the journal is neither
// removed nor taken for the journal gone, since the journal itself, hot, lies elsewhere now and would
// roll the commit back once it is put back. The commit fails instead, and the program is told.
int unlinkGuarded(const char* path)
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

int openRegular(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Looked at without following a link; a link itself is the engine's to refuse (it is told not
    // to follow one). Inside a guarded folder the open itself looks, on its own walk.
    struct stat st {};
    if (name && !isGuarded(name) && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        // The engine calls the file's methods only when the open succeeded.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return g_system->xOpen(g_system, name, file, flags, outFlags);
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
        g_vfs.xOpen = openRegular;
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
    case What::Nothing:
        break;
    }
    return {QStringLiteral("Im Ordner %1 liegt unter dem Namen %2 jetzt %3; die Datenbank wird darüber "
                           "weder gelesen noch geschrieben.")
                .arg(quoted(QFile::decodeName(met.folder.c_str())),
                     quoted(QFile::decodeName(met.entry.c_str())), what),
            error};
}

void Forget()
{
    t_met = {};
}

} // namespace ado::RegularFileVfs
