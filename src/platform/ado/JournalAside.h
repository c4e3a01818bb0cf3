#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>
#include <functional>

// Where a hot journal goes that the engine finds beside a database file whose state the run knows, once it
// does not roll the file back into a state the run saw (another database's journal, one of an earlier
// state of the file, put beside it while it is open): the engine never rolls such a one into the file
// (ado::Connection judges it on a copy first). The owner of the file keeps it where she finds it; it then
// goes from beside the file, and the file is read as it is. Where nobody keeps it, it stays where it lies
// and nothing is read from the file. Set per file, by its path, for every connection of the run to it, as
// the run keeps what it saw of each file.
namespace ado::JournalAside {

#ifdef Q_OS_UNIX
// Keeps the journal open as journal; answers where it kept it (its path), empty where it did not.
using Keeper = std::function<QString(const FolderEntries::Entry& journal)>;

// From now on the journals of fileName go to keep (none: an empty keeper).
void Set(const QString& fileName, Keeper keep);
// Hands the journal of fileName to its keeper, once for each journal (known by its device, number, size
// and last change): one kept already, which could not go from beside the file (another account's), is not
// kept again at every read. False where there is no keeper or it did not keep it.
bool Keep(const QString& fileName, const FolderEntries::Entry& journal);
// Where the journal st was kept during this run (Keep); empty where it was not.
QString KeptAt(const struct stat& st);
// The sentence for a journal st kept aside that stays beside the database in folder under name, since
// the program may not remove it (another account's): where it is kept, whose it is, and what she can do.
// Empty where it was not kept.
QString StaysText(const QString& folder, const QString& name, const struct stat& st);
#endif

} // namespace ado::JournalAside
