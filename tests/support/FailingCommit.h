#pragma once

#include "platform/ado/RegularFileVfs.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>

// A commit that reports a failure, as one on a stick that fails at that moment. The engine's last step
// of a commit is the removal of the database's journal, and the sync of its folder after it; armed,
// that sync fails once (EIO), in one of two ways. The journal's removal never reached the medium and
// the journal stays: the commit did not reach the file (the next reading rolls the journal back). Or
// the journal is gone: the commit reached the file, and the engine reports the failure all the same.
// Installed before the connections it is to meet are opened; a test that uses it links the engine
// itself (PkgConfig::SQLITE3).
//   FailingCommit::Install(); DbFixture f; ...
//   FailingCommit::Arm(f.DbFile(), FailingCommit::Reached::Yes); ...; QVERIFY(FailingCommit::Fired());
class FailingCommit {
public:
    enum class Reached { No, Yes };

    static void Install()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            // Over the program's own file layer, which stays in force below.
            ado::RegularFileVfs::Install();
            s_below = sqlite3_vfs_find(nullptr);
            s_vfs = *s_below;
            s_vfs.zName = "kalmora-test-failing-commit";
            s_vfs.pNext = nullptr;
            s_vfs.xDelete = &remove;
            sqlite3_vfs_register(&s_vfs, 1);
        });
    }
    // The next removal of the journal of the database dbFile fails.
    static void Arm(const QString& dbFile, Reached reached)
    {
        Install();
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_journal = "/" + QFile::encodeName(QFileInfo(dbFile).fileName()) + "-journal";
        s_reached = reached;
        s_fired = false;
    }
    // Whether the removal failed since Arm; the stand-in is disarmed then.
    static bool Fired()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        return s_fired;
    }
    static void Disarm()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_journal.clear();
    }

private:
    static int remove(sqlite3_vfs*, const char* name, int syncDir)
    {
        Reached reached = Reached::No;
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            if (s_journal.isEmpty() || !name || !QByteArray(name).endsWith(s_journal))
                return s_below->xDelete(s_below, name, syncDir);
            s_journal.clear();
            s_fired = true;
            reached = s_reached;
        }
        if (reached == Reached::Yes)
            if (const int rc = s_below->xDelete(s_below, name, syncDir); rc != SQLITE_OK)
                return rc;
        errno = EIO;
        return SQLITE_IOERR_DIR_FSYNC;
    }

    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_vfs* s_below = nullptr;
    static inline std::mutex s_mutex;
    static inline QByteArray s_journal;
    static inline Reached s_reached = Reached::No;
    static inline bool s_fired = false;
};
