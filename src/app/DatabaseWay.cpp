#include "app/DatabaseWay.h"

#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FolderEntries.h"

#include <cerrno>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

DatabaseWay DatabaseWay::Of(const QString& name)
{
    DatabaseWay way;
#ifdef Q_OS_UNIX
    // The administrator replaces any file, whoever's it is.
    if (::geteuid() == 0)
        return way;
    const FolderEntries::Entry folder = DataFolder::Current().OpenFolder(QString());
    if (!folder)
        return way;
    const FolderEntries::Entry file = FolderEntries::OpenAt(folder.Fd(), name, FolderEntries::Kind::File);
    if (!file || file.IsOwn() || FolderEntries::MayRemove(folder, false, false))
        return way;
    way.owner = file.Stat().st_uid;
    way.readable = Accounts::ModeGrants(file.Stat(), false);
    // Whether she may write it, tried on the file itself, as the engine would open it.
    const FolderEntries::Entry writable =
        FolderEntries::OpenAt(folder.Fd(), name, FolderEntries::Kind::File, O_RDWR);
    if (writable && FolderEntries::SameEntry(writable.Stat(), file.Stat()))
        way.kind = Kind::IntoFile;
    else if (!writable && (writable.Error() == EACCES || writable.Error() == EPERM))
        way.kind = Kind::Nothing;
#else
    Q_UNUSED(name);
#endif
    return way;
}

QString DatabaseWay::Because(const QString& named) const
{
    return QStringLiteral("weil %1 dem Benutzerkonto „%2“ gehört und für Sie %3")
        .arg(named, Accounts::NameOf(owner),
             readable ? QStringLiteral("nur zum Lesen freigegeben ist, nicht zum Ändern")
                      : QStringLiteral("nicht freigegeben ist"));
}

QString DatabaseWay::Advice() const
{
    // Only the file's owner, or the administrator, can change who may change it; the administrator's own
    // file is his alone to give.
    const QString whom =
        owner == 0 ? QStringLiteral("Ihren Administrator")
                   : QStringLiteral("die Person mit dem Benutzerkonto „%1“ oder Ihren Administrator")
                         .arg(Accounts::NameOf(owner));
    return QStringLiteral(
               "» Bitten Sie %1, sie für Sie zum Ändern freizugeben, und versuchen Sie es dann noch "
               "einmal.")
        .arg(whom);
}
