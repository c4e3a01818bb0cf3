#include "platform/base/RefusedLink.h"

#ifdef Q_OS_UNIX

#include "platform/base/DataFolder.h"
#include "platform/base/OwnWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace EntryWay {

Reached RefusedLinkAt(const QString& path)
{
    Reached r;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat link {};
    if (::lstat(QFile::encodeName(clean).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return r;
    const QString folder = QFileInfo(clean).path();
    // Inside the data folder no link is followed, whoever made it.
    const bool inside = DataFolder::Current().NamedRelativeOf(folder).has_value();
    // The folder the link really lies in, as the way reached it.
    struct stat folderSt {};
    if (!inside && ::stat(QFile::encodeName(folder).constData(), &folderSt) != 0)
        return r;
    // An exchange folder's way follows only her own links and the administrator's.
    if (!inside && OwnWay::Follows(OwnWay::Follow::HersAndAdmins, link, folderSt))
        return r;
    r.rule = Rule::Shared;
    r.refusedLink = clean;
    r.link = link;
    r.linkFolder = folderSt;
    r.inside = inside;
    return r;
}

} // namespace EntryWay

#endif
