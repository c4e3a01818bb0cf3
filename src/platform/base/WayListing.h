#pragma once

#include "platform/base/EntryWay.h"

#include <QString>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

// A folder as a list shows it (the folder picker, a file dialog): listed only as the way to an
// exchange file reaches it (Rule::Shared), through the descriptor that way opened, so that nothing
// behind a link the way does not pass is listed, also where another account put such a link in the
// place of a folder since the list last showed it. Its entries are judged as that way judges them
// where it meets them: no link is followed and nothing is opened to tell what an entry is.
namespace EntryWay {

// An entry of a listed folder: its name and its own status (a link's own, not followed), or the
// system's error code where it could not be looked at (ENOENT: nothing there). refused: a link that
// the way does not pass (another account's, or any link inside the data folder), with the folder it
// lies in (its owner and mode) and whether that is the data folder, to word it.
struct ListedEntry {
    QString name;
    int error = 0;
    struct stat st {};
    bool refused = false;
    struct stat linkFolder {};
    bool inside = false;
};

// The entry name of the folder that reached holds open, looked at through its descriptor.
ListedEntry EntryAt(const Reached& reached, const QString& name);

// The entries of the folder that reached holds open, looked at the same way; hidden names
// (temporaries, settings) are left out unless hidden is asked for. None where the folder is not open.
std::vector<ListedEntry> EntriesOf(const Reached& reached, bool hidden = false);

// The refused link entry, at path as the list shows it, as a Reached that names it the way To would
// on the way through it, so that WhyNotFollowed and RefusedLinkClause word it.
Reached RefusedLinkAt(const QString& path, const ListedEntry& entry);

// The folder a list opens at for path: path itself where the way reaches it; where the way meets a
// link it does not pass, the folder that the link lies in (the list shows the link there and does not
// enter it); where it finds nothing or no folder, the nearest folder above path that it reaches.
// Empty where not even the root is reached.
QString NearestShown(const QString& path);

} // namespace EntryWay

#endif
