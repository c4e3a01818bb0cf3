#include "platform/base/FolderShare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <optional>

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

std::optional<Share> shareOf(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        (st.st_mode & S_IWGRP) == 0)
        return std::nullopt;
    return Share{st.st_gid, (st.st_mode & S_ISGID) != 0};
}

// A new file or folder, reached through an open descriptor where there is one, else by its path.
class Entry {
public:
    Entry(int fd, const QString& path) : m_fd(fd), m_path(QFile::encodeName(path)) {}

    bool Stat(struct stat& st) const
    {
        return m_fd >= 0 ? ::fstat(m_fd, &st) == 0 : ::lstat(m_path.constData(), &st) == 0;
    }
    // Only a member of the group (or the administrator) may give it; otherwise it stays the account's.
    bool SetGroup(gid_t group) const
    {
        return m_fd >= 0 ? ::fchown(m_fd, uid_t(-1), group) == 0
                         : ::lchown(m_path.constData(), uid_t(-1), group) == 0;
    }
    void SetMode(mode_t mode) const
    {
        [[maybe_unused]] const int rc = m_fd >= 0 ? ::fchmod(m_fd, mode) : ::chmod(m_path.constData(), mode);
    }

private:
    int m_fd;
    QByteArray m_path;
};

// Group first: a change of group may clear the setgid bit, which the mode then sets again.
void share(const Entry& entry, const Share& folder)
{
    struct stat st {};
    if (!entry.Stat(st) || S_ISLNK(st.st_mode))
        return;
    if (st.st_gid != folder.group)
        entry.SetGroup(folder.group);
    const mode_t mode = st.st_mode & 07777;
    const mode_t wanted =
        S_ISDIR(st.st_mode) ? (mode | S_IRWXG | (folder.setgid ? S_ISGID : 0)) : (mode | S_IRGRP | S_IWGRP);
    entry.SetMode(wanted);
}

void adopt(const Entry& entry, const QString& path, const QString& model)
{
    struct stat old {};
    if (!model.isEmpty() && ::stat(QFile::encodeName(model).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        struct stat st {};
        if (!entry.Stat(st))
            return;
        // The old file's group where this account may give it; else that of a shared folder, which
        // also keeps its group's right to write what an older version made for its owner alone.
        const std::optional<Share> folder = shareOf(folderOf(path));
        if (st.st_gid != old.st_gid && !entry.SetGroup(old.st_gid) && folder)
            entry.SetGroup(folder->group);
        entry.SetMode((old.st_mode & 07777) | (folder ? S_IRGRP | S_IWGRP : 0));
        return;
    }
    if (const std::optional<Share> folder = shareOf(folderOf(path)))
        share(entry, *folder);
}

} // namespace

bool IsShared(const QString& folder)
{
    return shareOf(folder).has_value();
}

void Adopt(const QString& path)
{
    adopt(Entry(-1, path), path, QString());
}

void AdoptOpen(int fd, const QString& path, const QString& model)
{
    adopt(Entry(fd, path), path, model);
}

bool MakePath(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return false;
    // The missing folders, the outermost last.
    QStringList missing;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo(f).exists();) {
        missing.append(f);
        const QString up = QFileInfo(f).absolutePath();
        if (up == f)
            break;
        f = up;
    }
    for (auto it = missing.crbegin(); it != missing.crend(); ++it) {
        if (::mkdir(QFile::encodeName(*it).constData(), 0777) == 0)
            Adopt(*it);
        else if (errno != EEXIST)
            return false;
    }
    return QFileInfo(folder).isDir();
}

int CreateEmpty(const QString& path, const QString& model)
{
    // Replacing a file, the new one is for this account alone until it has the old one's mode.
    const bool replaces = !model.isEmpty() && QFileInfo(model).isFile();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          replaces ? 0600 : 0666);
    if (fd < 0)
        return errno;
    AdoptOpen(fd, path, model);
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

bool MakePath(const QString& folder)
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
