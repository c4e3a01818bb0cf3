#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <mutex>
#include <sqlite3.h>

// Every file the database engine opens, by its path, from the moment the recorder is installed over
// the engine's file layer: a program killed at any moment can leave behind only what was opened.
// A test that uses it links the engine itself (PkgConfig::SQLITE3).
//   OpenedFiles::Install(); OpenedFiles::Clear(); ...; OpenedFiles::Names()
class OpenedFiles {
public:
    static void Install()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            s_below = sqlite3_vfs_find(nullptr);
            s_vfs = *s_below;
            s_vfs.zName = "kalmora-test-opened";
            s_vfs.pNext = nullptr;
            s_vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                             int* outFlags) {
                if (name) {
                    const std::lock_guard<std::mutex> lock(s_mutex);
                    s_names << QFile::decodeName(name);
                }
                return s_below->xOpen(s_below, name, file, flags, outFlags);
            };
            sqlite3_vfs_register(&s_vfs, 1);
        });
    }
    static void Clear()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_names.clear();
    }
    static QStringList Names()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        return s_names;
    }

private:
    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_vfs* s_below = nullptr;
    static inline std::mutex s_mutex;
    static inline QStringList s_names;
};
