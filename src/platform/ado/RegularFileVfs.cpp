#include "platform/ado/RegularFileVfs.h"

#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>

namespace ado::RegularFileVfs {

namespace {

sqlite3_vfs g_vfs;
sqlite3_vfs* g_system = nullptr;

int openRegular(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Looked at without following a link; a link itself is the engine's to refuse (it is told not
    // to follow one).
    struct stat st {};
    if (name && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        // The engine calls the file's methods only when the open succeeded.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return g_system->xOpen(g_system, name, file, flags, outFlags);
}

} // namespace

void Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_system = sqlite3_vfs_find(nullptr);
        if (!g_system)
            return;
        g_vfs = *g_system;
        g_vfs.zName = "kalmora-regular";
        g_vfs.pNext = nullptr;
        g_vfs.xOpen = openRegular;
        sqlite3_vfs_register(&g_vfs, 1);
    });
}

} // namespace ado::RegularFileVfs
