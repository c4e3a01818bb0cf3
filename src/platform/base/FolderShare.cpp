#include "platform/base/FolderShare.h"

#include "platform/base/Accounts.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FolderShare {

#ifdef Q_OS_UNIX

namespace {

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// What the entries of a shared folder take: its group, and its setgid bit for a folder.
struct Share {
    gid_t group;
    bool setgid;
};

// A folder is shared with its group when that group may write it, others may not, and this account
// is one of the group. A group-writable folder of a group the account is not in (a
// "root:verwaltung" folder) is no share of hers, and neither is a folder everybody may write (her
// own folder of mode 1777, "/tmp"), whatever its group: where the whole staff has one primary group,
// that group is everybody. What she makes there stays hers.
std::optional<Share> shareOf(const struct stat& st)
{
    if (!S_ISDIR(st.st_mode) || (st.st_mode & S_IWGRP) == 0 || (st.st_mode & S_IWOTH) != 0 ||
        !Accounts::IsOwnGroup(st.st_gid))
        return std::nullopt;
    return Share{st.st_gid, (st.st_mode & S_ISGID) != 0};
}

std::optional<Share> shareOf(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return std::nullopt;
    return shareOf(st);
}

// What others may never have of what the program makes: any right to a file (it holds pupils' data
// or texts), the write of a folder.
mode_t withoutOthers(mode_t mode, bool folder)
{
    return mode & ~(folder ? mode_t(S_IWOTH) : mode_t(S_IRWXO));
}

// A new file or folder, reached through a descriptor: the one given, or one opened on its path
// without following a link, so that a link put in its place by another account is never changed.
class Entry {
public:
    Entry(int fd, const QString& path) : m_fd(fd)
    {
        if (m_fd >= 0)
            return;
        m_opened = EntryWay::OpenItself(path, EntryWay::Rule::OwnWay, FolderEntries::Kind::FileOrFolder);
        m_fd = m_opened.Fd();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    // Only a regular file or a folder is the program's own.
    bool Stat(struct stat& st) const
    {
        return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    }
    // Only a member of the group (or the administrator) may give it; otherwise it stays the account's.
    // A medium that keeps no groups (a FAT stick through fusefat answers ENOSYS) keeps the account's.
    bool SetGroup(gid_t group) const
    {
        const int before = errno;
        const bool given = ::fchown(m_fd, uid_t(-1), group) == 0;
        errno = before;
        return given;
    }
    // A medium that keeps no modes (FAT through fusefat answers ENOSYS, others ENOTSUP or EPERM) is no
    // failing medium: the entry keeps what the medium gives every file, and nothing of the refusal is
    // left in errno for a later step to take for its own failure's cause.
    void SetMode(mode_t mode) const
    {
        const int before = errno;
        [[maybe_unused]] const int rc = ::fchmod(m_fd, mode);
        errno = before;
    }

private:
    int m_fd;
    FolderEntries::Entry m_opened;
};

// Group first: a change of group may clear the setgid bit, which the mode then sets again. Where
// the group cannot be given, the entry keeps what the system gave it for this account.
void share(const Entry& entry, const struct stat& st, const std::optional<Share>& folder)
{
    const bool dir = S_ISDIR(st.st_mode);
    if (dir) {
        // A folder lists the names of backups and banks: the group's alone in a shared folder (its
        // setgid bit passing the group on to all made inside), else the account's alone.
        const bool shared = folder && (st.st_gid == folder->group || entry.SetGroup(folder->group));
        entry.SetMode(shared ? mode_t(02770) : mode_t(0700));
        return;
    }
    mode_t wanted = withoutOthers(st.st_mode & 07777, false);
    if (folder && (st.st_gid == folder->group || entry.SetGroup(folder->group)))
        wanted |= S_IRGRP | S_IWGRP;
    else
        // Outside a share the file is hers alone, whatever the umask gave its group: her own group
        // may be the whole staff's, and a setgid folder of a group she is not in gave it that group.
        wanted &= ~mode_t(S_IRWXG);
    entry.SetMode(wanted);
}

// The old file's mode as it is itself: a link or anything but a regular file is no model.
std::optional<struct stat> modelOf(const QString& model)
{
    if (model.isEmpty())
        return std::nullopt;
    const FolderEntries::Entry old =
        EntryWay::OpenItself(model, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
    if (!old)
        return std::nullopt;
    return old.Stat();
}

void adopt(const Entry& entry, const std::optional<Share>& folder, const std::optional<struct stat>& model)
{
    struct stat st {};
    if (!entry.Stat(st))
        return;
    const std::optional<struct stat> old =
        S_ISREG(st.st_mode) && model && S_ISREG(model->st_mode) ? model : std::nullopt;
    if (!old) {
        share(entry, st, folder);
        return;
    }
    // The old file's group where it is one of this account's groups; else that of a shared folder,
    // which also keeps its group's right to write what an older version made for its owner alone.
    // Where neither can be given, the group's rights of the old file are not the account's to pass
    // on. Others lose what an older version gave them, as a new file never gives it.
    mode_t mode = withoutOthers(old->st_mode & 07777, false);
    if (Accounts::IsOwnGroup(old->st_gid) && (st.st_gid == old->st_gid || entry.SetGroup(old->st_gid))) {
        if (folder)
            mode |= S_IRGRP | S_IWGRP;
    } else if (folder && (st.st_gid == folder->group || entry.SetGroup(folder->group))) {
        mode |= S_IRGRP | S_IWGRP;
    } else {
        mode &= ~mode_t(S_IRWXG | S_IRWXO);
    }
    entry.SetMode(mode);
}

} // namespace

bool IsShared(const QString& folder)
{
    return shareOf(folder).has_value();
}

void Adopt(const QString& path)
{
    adopt(Entry(-1, path), shareOf(folderOf(path)), std::nullopt);
}

void AdoptOpen(int fd, const QString& path, const QString& model)
{
    adopt(Entry(fd, path), shareOf(folderOf(path)), modelOf(model));
}

void AdoptIn(int fd, int folderFd, const struct stat* model)
{
    struct stat folder {};
    const std::optional<Share> share =
        ::fstat(folderFd, &folder) == 0 ? shareOf(folder) : std::optional<Share>();
    adopt(Entry(fd, QString()), share, model ? std::optional<struct stat>(*model) : std::nullopt);
}

bool MakeIn(const QString& root, const QString& relative)
{
    FolderEntries::Entry folder = EntryWay::Folder(root, EntryWay::Rule::OwnWay);
    QStringList missing = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    missing.removeAll(QStringLiteral("."));
    while (folder) {
        // As far as the folders are there, one walk that follows no link.
        QString way;
        FolderEntries::Entry reached =
            FolderEntries::OpenFolderBeneath(folder.Fd(), missing.join(QLatin1Char('/')), &way);
        if (reached)
            return true;
        if (reached.What() != FolderEntries::Found::Nothing)
            return false;
        // The first one missing is made in the one above it, reached by the same walk.
        const qsizetype at = way.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() - 1;
        if (at < 0)
            return false;
        FolderEntries::Entry above =
            FolderEntries::OpenFolderBeneath(folder.Fd(), missing.mid(0, at).join(QLatin1Char('/')));
        if (!above)
            return false;
        const QString name = missing.at(at);
        // Nothing for anyone but her until it has its mode; made through the folder it lies in, so
        // that no link on the way is followed.
        const bool made = ::mkdirat(above.Fd(), QFile::encodeName(name).constData(), 0700) == 0;
        if (!made && errno != EEXIST)
            return false;
        FolderEntries::Entry next = FolderEntries::OpenAt(above.Fd(), name, FolderEntries::Kind::Folder);
        // Only the folder made just now is given a mode, and only while it is still hers: another
        // account's folder or link put in its place meanwhile is left as it is, and not entered.
        if (made && next) {
            if (!next.IsOwn())
                return false;
            // The folder above as it is now: one made just before has its mode only since.
            struct stat aboveNow {};
            const std::optional<Share> shared =
                ::fstat(above.Fd(), &aboveNow) == 0 ? shareOf(aboveNow) : std::nullopt;
            share(Entry(next.Fd(), QString()), next.Stat(), shared);
        }
        if (!next)
            return false;
        folder = std::move(next);
        missing = missing.mid(at + 1);
    }
    return false;
}

bool MakePath(const QString& folder, const QString& within)
{
    if (folder.trimmed().isEmpty())
        return false;
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!within.trimmed().isEmpty()) {
        const QString outer = QDir::cleanPath(QFileInfo(within).absoluteFilePath());
        const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
        if (path == outer)
            return MakeIn(outer, QString());
        if (path.startsWith(prefix) && QFileInfo(outer).isDir())
            return MakeIn(outer, path.mid(prefix.size()));
    }
    // The folders missing below the nearest one that is there, which she chose (it may lie behind a
    // link); what is missing is made from it.
    QString base = path;
    QStringList missing;
    while (!QFileInfo::exists(base) && !QFileInfo(base).isSymLink()) {
        const QString up = QFileInfo(base).absolutePath();
        if (up == base)
            return false;
        missing.prepend(QFileInfo(base).fileName());
        base = up;
    }
    return MakeIn(base, missing.join(QLatin1Char('/')));
}

int CreateEmpty(const QString& path, const QString& model)
{
    // Made through its folder's descriptor, never through a link that another account put under
    // its name.
    const EntryWay::Reached way = EntryWay::ToFolder(folderOf(path), EntryWay::Rule::OwnWay);
    const FolderEntries::Entry& folder = way.folder;
    if (way.Refused())
        return ELOOP;
    if (!folder)
        return way.error != 0 ? way.error : folder.Error() != 0 ? folder.Error() : ENOENT;
    // Replacing a file, the new one is for this account alone until it has the old one's mode; a new
    // one never gives others a right, whatever the umask.
    const std::optional<struct stat> old = modelOf(model);
    const int fd = ::openat(folder.Fd(), QFile::encodeName(QFileInfo(path).fileName()).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, old ? 0600 : 0660);
    if (fd < 0)
        return errno;
    AdoptIn(fd, folder.Fd(), old ? &*old : nullptr);
    ::close(fd);
    return 0;
}

#else

bool IsShared(const QString&)
{
    return false;
}

void Adopt(const QString&) {}

void AdoptOpen(int, const QString&, const QString&) {}

bool MakeIn(const QString& root, const QString& relative)
{
    return QFileInfo(root).isDir() && QDir(root).mkpath(relative.isEmpty() ? QStringLiteral(".") : relative);
}

bool MakePath(const QString& folder, const QString&)
{
    return !folder.trimmed().isEmpty() && QDir().mkpath(folder);
}

int CreateEmpty(const QString& path, const QString& model)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return EACCES;
    f.close();
    if (QFileInfo(model).isFile())
        QFile::setPermissions(path, QFile::permissions(model));
    return 0;
}

#endif

} // namespace FolderShare
