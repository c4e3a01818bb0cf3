#pragma once

#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"

#include <QString>

// A database file that an import takes from another place, copied whole into the account's own
// folder. SQLite keeps the commits of a file in write-ahead mode in a log beside it ("-wal") until
// they are written into the file: a copy of the file alone would lack them. So the log is opened with
// the file, by the same rule (OpenCopySource: no link that the way does not pass, no FIFO, no file of
// another account not shared with this one), copied beside the copy, and its commits are written
// into the copy, which then stands alone.
namespace shell {

struct DatabaseSource {
    FolderEntries::Entry file;
    FolderEntries::Entry wal; // not open when no log lies beside the file

    explicit operator bool() const { return bool(file); }
};

// Opens the file and its log for a copy, as OpenCopySource opens a file: what lies under either name
// and cannot be read is refused in one sentence naming it (a KalmoError). A file that is not there
// is refused, unless missingAllowed, which answers a source whose file is not open.
DatabaseSource OpenDatabaseSource(const QString& file, EntryWay::Rule rule, bool missingAllowed = false);

// Puts a copy of the file in place of target (ReplaceFileByCopy) and writes the commits of its log
// into it; what an earlier run left beside target under the log's name is never taken for the log.
// A copy that SQLite cannot read is left as it is, for the import's check to say so.
void CopyDatabase(const DatabaseSource& source, const QString& target);

} // namespace shell
