#pragma once

#include "platform/ado/RegularFileVfs.h"

#include <cstring>
#include <mutex>
#include <sqlite3.h>

// A commit whose outcome is unknown to the program, as a stick pulled at the end of a commit leaves
// it: the engine's last step, the removal of its journal, fails once, either after the journal went
// (the commit reached the file, only the flush of the folder failed) or instead of removing it (the
// journal stays hot, and the next reader rolls the change back). Installed over the engine's file
// layer for the rest of the test program; a test that uses it links the engine itself.
//   FailingCommit::Install(); FailingCommit::Arm(FailingCommit::Kind::Reached); conn.CommitTrans() throws
class FailingCommit {
public:
    enum class Kind { None, Reached, NotReached };

    static void Install()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            ado::RegularFileVfs::Install();
            s_below = sqlite3_vfs_find(nullptr);
            s_vfs = *s_below;
            s_vfs.zName = "kalmora-test-failing-commit";
            s_vfs.pNext = nullptr;
            s_vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
                const std::size_t n = name ? std::strlen(name) : 0;
                const bool journal = n > 8 && std::strcmp(name + n - 8, "-journal") == 0;
                const Kind kind = journal ? s_armed : Kind::None;
                if (kind == Kind::None)
                    return s_below->xDelete(s_below, name, syncFolder);
                s_armed = Kind::None;
                if (kind == Kind::NotReached)
                    return SQLITE_IOERR_DELETE;
                const int rc = s_below->xDelete(s_below, name, syncFolder);
                return rc == SQLITE_OK ? SQLITE_IOERR_DIR_FSYNC : rc;
            };
            sqlite3_vfs_register(&s_vfs, 1);
        });
    }
    // The next removal of a journal fails as kind says.
    static void Arm(Kind kind) { s_armed = kind; }

private:
    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_vfs* s_below = nullptr;
    static inline Kind s_armed = Kind::None;
};
