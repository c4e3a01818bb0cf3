#include "platform/base/WayListing.h"

#ifdef Q_OS_UNIX

#include "platform/base/OwnWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>

namespace EntryWay {

namespace {

// The entry name of the folder that reached holds open, whose own status is folderSt.
ListedEntry entryIn(const Reached& reached, const struct stat& folderSt, const QString& name)
{
    ListedEntry entry;
    entry.name = name;
    if (::fstatat(reached.folder.Fd(), QFile::encodeName(name).constData(), &entry.st, AT_SYMLINK_NOFOLLOW) !=
        0) {
        entry.error = errno;
        return entry;
    }
    if (S_ISLNK(entry.st.st_mode)) {
        // Inside the data folder no link is followed, whoever made it; elsewhere only hers and the
        // administrator's lead on.
        entry.inside = reached.inside;
        entry.linkFolder = folderSt;
        entry.refused = reached.inside || !OwnWay::Follows(OwnWay::Follow::HersAndAdmins, entry.st, folderSt);
    }
    return entry;
}

} // namespace

ListedEntry EntryAt(const Reached& reached, const QString& name)
{
    struct stat folderSt {};
    if (!reached.folder || ::fstat(reached.folder.Fd(), &folderSt) != 0) {
        ListedEntry entry;
        entry.name = name;
        entry.error = reached.folder ? errno : EBADF;
        return entry;
    }
    return entryIn(reached, folderSt, name);
}

std::vector<ListedEntry> EntriesOf(const Reached& reached, bool hidden)
{
    std::vector<ListedEntry> entries;
    // The folder is looked at once; each entry then by its own name in it.
    struct stat folderSt {};
    if (!reached.folder || ::fstat(reached.folder.Fd(), &folderSt) != 0)
        return entries;
    for (const QString& name : FolderEntries::NamesAt(reached.folder.Fd())) {
        if (!hidden && name.startsWith(QLatin1Char('.')))
            continue;
        ListedEntry entry = entryIn(reached, folderSt, name);
        if (entry.error == 0)
            entries.push_back(std::move(entry));
    }
    return entries;
}

Reached RefusedLinkAt(const QString& path, const ListedEntry& entry)
{
    Reached r;
    r.rule = Rule::Shared;
    r.refusedLink = path;
    r.link = entry.st;
    r.linkFolder = entry.linkFolder;
    r.inside = entry.inside;
    return r;
}

QString NearestShown(const QString& path)
{
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Each turn goes one folder up, or to the folder of a link met further up: the root ends it.
    for (int turns = 0; turns < 4096; ++turns) {
        const Reached way = ToFolder(at, Rule::Shared);
        if (way.folder)
            return at;
        if (at == QLatin1String("/"))
            break;
        at = QFileInfo(way.Refused() ? way.refusedLink : at).path();
    }
    return {};
}

} // namespace EntryWay

#endif
