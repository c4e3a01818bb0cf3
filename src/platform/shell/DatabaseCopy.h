#pragma once

#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"

#include <QString>

// A database file that an import takes from another place, copied whole into the account's own folder. The
// file is taken as it lies: nothing beside it is read with it. A write-ahead log beside it ("-wal") is none
// of the program's (it never writes one) and may be any database's; a file whose header carries the log's
// mark (another program switched it to a log) is copied as the rollback-journal database it is without the
// log, its last state written into the file.
namespace shell {

struct DatabaseSource {
    FolderEntries::Entry file;

    explicit operator bool() const { return bool(file); }
};

// Opens the file for a copy, as OpenCopySource opens a file: what lies under its name and cannot be read is
// refused in one sentence naming it (a KalmoError). A file that is not there is refused, unless
// missingAllowed, which answers a source whose file is not open.
DatabaseSource OpenDatabaseSource(const QString& file, EntryWay::Rule rule, bool missingAllowed = false);

// Puts a copy of the file in place of target (ReplaceFileByCopy), without the log's mark.
void CopyDatabase(const DatabaseSource& source, const QString& target);

} // namespace shell
