#include "platform/base/DataFolder.h"

#include "platform/base/FailureCause.h"
#include "platform/base/OwnWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

QString cleaned(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

#ifdef Q_OS_UNIX

// Whether a call through a descriptor failed because what it reached is gone: a FUSE driver that
// ended (a stick pulled), a medium that answers no more, a share's file handle gone stale.
bool mediumGone(int error)
{
    return IsFailedLook(error);
}

// Whether the descriptor held is still the folder at path: it answers, and the path leads to the
// same folder on the same mount. Where the path cannot be looked at now (a stick pulled), the folder
// held stays while it answers.
bool stillAt(const QByteArray& path, int fd)
{
    struct stat held {};
    struct stat byPath {};
    if (::fstat(fd, &held) != 0)
        return false;
    if (::stat(path.constData(), &byPath) != 0)
        return true;
    if (!FolderEntries::SameEntry(byPath, held))
        return false;
#if defined(STATX_MNT_ID)
    // The same folder seen through another mount (made write-protected over it) is another way in.
    struct statx pathMount {};
    struct statx heldMount {};
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_MNT_ID, &pathMount) == 0 &&
        ::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &heldMount) == 0 &&
        (pathMount.stx_mask & STATX_MNT_ID) && (heldMount.stx_mask & STATX_MNT_ID))
        return pathMount.stx_mnt_id == heldMount.stx_mnt_id;
#endif
    return true;
}

bool takesNoWrites(int fd)
{
    struct statvfs fs {};
    return ::fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

#endif

} // namespace

DataFolder& DataFolder::Current()
{
    static DataFolder folder;
    return folder;
}

DataFolder::~DataFolder()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_heldFd >= 0)
        ::close(m_heldFd);
#endif
}

void DataFolder::Choose(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    const QString chosen = path.trimmed().isEmpty() ? QString() : cleaned(path);
    // The same folder named again (the start, then the settings) stays the one opened.
    if (chosen == m_path)
        return;
    m_path = chosen;
    m_resolved.clear();
#ifdef Q_OS_UNIX
    // Whoever uses the old folder right now has a descriptor of his own.
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
}

QString DataFolder::Path() const
{
    const std::lock_guard lock(m_mutex);
    return m_path;
}

void DataFolder::LetGo()
{
    const std::lock_guard lock(m_mutex);
#ifdef Q_OS_UNIX
    // Whoever uses the folder right now has a descriptor of his own.
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
}

#ifdef Q_OS_UNIX

FolderEntries::Entry DataFolder::folder() const
{
    if (m_path.isEmpty())
        return {};
    // Held for a step of several parts: that folder, wherever the path leads now.
    if (m_heldFd >= 0)
        return FolderEntries::SameFolder(m_heldFd);
    const QByteArray native = QFile::encodeName(m_path);
    if (m_fd >= 0 && !stillAt(native, m_fd)) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0)
        return FolderEntries::SameFolder(m_fd);
    const int opened = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        // A folder whose medium failed the way in is no folder that is not there.
        return IsFailedLook(errno) ? FolderEntries::FailedWith(errno) : FolderEntries::Entry();
    m_resolved = QFileInfo(m_path).canonicalFilePath();
    FolderEntries::Entry handed = FolderEntries::SameFolder(opened);
    if (takesNoWrites(opened))
        ::close(opened);
    else
        m_fd = opened;
    return handed;
}

void DataFolder::dropIfGone() const
{
    // A folder held is not given up for the one at the path: its failure is the step's.
    if (m_fd < 0 || m_heldFd >= 0)
        return;
    // Its status may still come from a cache for a moment after a FUSE driver ended: a folder opened
    // through it asks the medium itself.
    const int probe = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        return;
    }
    if (mediumGone(errno)) {
        ::close(m_fd);
        m_fd = -1;
    }
}

#endif

QStringList DataFolder::bases() const
{
#ifdef Q_OS_UNIX
    // The resolved path is known once the folder was opened.
    folder();
#endif
    QStringList found;
    if (!m_path.isEmpty())
        found << m_path;
    if (!m_resolved.isEmpty() && m_resolved != m_path)
        found << m_resolved;
    return found;
}

std::optional<QString> DataFolder::namedRelative(const QString& clean) const
{
    for (const QString& base : bases()) {
        if (clean == base)
            return QString();
        const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        if (clean.startsWith(prefix))
            return clean.mid(prefix.size());
    }
    return std::nullopt;
}

std::optional<QString> DataFolder::NamedRelativeOf(const QString& path) const
{
    if (path.trimmed().isEmpty())
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    return namedRelative(cleaned(path));
}

std::optional<QString> DataFolder::RelativeOf(const QString& path) const
{
    if (path.trimmed().isEmpty())
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    const QString clean = cleaned(path);
    if (std::optional<QString> named = namedRelative(clean))
        return named;
#ifdef Q_OS_UNIX
    // A path that reaches the data folder another way (a link of hers to it): her own way walked
    // until it enters the data folder itself, compared by device and inode; what follows is inside
    // and is entered from the descriptor like any other way in, no link in it looked at.
    const FolderEntries::Entry opened = folder();
    if (!opened)
        return std::nullopt;
    const OwnWay::Place way = OwnWay::Folder(clean, OwnWay::Follow::OwnWay, &opened.Stat());
    if (way.halted)
        return way.beyond;
#endif
    return std::nullopt;
}

#ifdef Q_OS_UNIX

bool DataFolder::HeldEntryStatus(const QString& path, struct stat* st) const
{
    const std::lock_guard lock(m_mutex);
    if (m_path.isEmpty())
        return false;
    int held = m_heldFd;
    if (held < 0) {
        // A descriptor no longer the folder at the path is left for the look that opens anew.
        if (m_fd < 0 || !stillAt(QFile::encodeName(m_path), m_fd))
            return false;
        held = m_fd;
    }
    const QFileInfo entry(path);
    const QString folder = cleaned(entry.absolutePath());
    if (folder != m_path && folder != m_resolved)
        return false;
    return ::fstatat(held, QFile::encodeName(entry.fileName()).constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

FolderEntries::Entry DataFolder::OpenFolder(const QString& relative, QString* failedAt) const
{
    for (int tried = 0;; ++tried) {
        FolderEntries::Entry root;
        {
            const std::lock_guard lock(m_mutex);
            root = folder();
        }
        if (failedAt)
            failedAt->clear();
        if (!root)
            // No data folder, or none there: nothing in it; one whose look the medium failed says so.
            return root;
        FolderEntries::Entry found = FolderEntries::OpenFolderBeneath(root.Fd(), relative, failedAt);
        if (found || tried > 0 || found.What() != FolderEntries::Found::Failed || !mediumGone(found.Error()))
            return found;
        // The medium behind the descriptor held is gone while its status still looked alive: the
        // folder at the path (the stick put back) is opened anew, once.
        const std::lock_guard lock(m_mutex);
        dropIfGone();
    }
}

FolderEntries::Entry DataFolder::Open(const QString& relative, FolderEntries::Kind kind, int access) const
{
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return kind == FolderEntries::Kind::File ? FolderEntries::Entry() : OpenFolder(QString());
    const QString name = parts.takeLast();
    FolderEntries::Entry folder = OpenFolder(parts.join(QLatin1Char('/')));
    if (!folder)
        return folder;
    return FolderEntries::OpenAt(folder.Fd(), name, kind, access);
}

QStringList DataFolder::Names(const QString& relative) const
{
    const FolderEntries::Entry folder = OpenFolder(relative);
    return folder ? FolderEntries::NamesAt(folder.Fd()) : QStringList();
}

std::optional<QByteArray> DataFolder::Read(const QString& relative, qint64 maxBytes) const
{
    return FolderEntries::ReadOpen(Open(relative, FolderEntries::Kind::File), maxBytes);
}

bool DataFolder::RemoveOwn(const QString& relative) const
{
    if (Path().isEmpty())
        return false;
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    const QString name = parts.takeLast();
    const FolderEntries::Entry folder = OpenFolder(parts.join(QLatin1Char('/')));
    if (!folder)
        return folder.What() == FolderEntries::Found::Nothing;
    return FolderEntries::RemoveOwnAt(folder.Fd(), name);
}

DataFolder::Hold::Hold()
{
    DataFolder& data = Current();
    const std::lock_guard lock(data.m_mutex);
    if (data.m_heldFd >= 0)
        return;
    FolderEntries::Entry opened = data.folder();
    if (!opened)
        return;
    data.m_heldFd = opened.Release();
    m_first = true;
}

DataFolder::Hold::~Hold()
{
    if (!m_first)
        return;
    DataFolder& data = Current();
    const std::lock_guard lock(data.m_mutex);
    ::close(data.m_heldFd);
    data.m_heldFd = -1;
}

namespace {

// What lies at the data folder's path, measured by the folder held.
enum class AtPath { Held, Other, Empty, Nothing, Unknown };

AtPath atPath(const QString& path, int heldFd)
{
    struct stat byPath {};
    struct stat held {};
    if (::stat(QFile::encodeName(path).constData(), &byPath) != 0)
        return AtPath::Nothing;
    if (!S_ISDIR(byPath.st_mode) || ::fstat(heldFd, &held) != 0)
        return AtPath::Unknown;
    if (FolderEntries::SameEntry(byPath, held))
        return AtPath::Held;
    // An empty folder at the path is the mount point a medium leaves that went away (unmounted while
    // the folder held was in use): no folder put in its place.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
               ? AtPath::Empty
               : AtPath::Other;
}

} // namespace

bool DataFolder::Hold::Replaced() const
{
    const DataFolder& data = Current();
    const std::lock_guard lock(data.m_mutex);
    if (data.m_heldFd < 0 || data.m_path.isEmpty())
        return false;
    // A folder held whose medium went away is no folder replaced: that is the medium's failure.
    const int probe = ::openat(data.m_heldFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (probe < 0)
        return false;
    ::close(probe);
    return atPath(data.m_path, data.m_heldFd) == AtPath::Other;
}

bool DataFolder::Hold::Gone() const
{
    const DataFolder& data = Current();
    const std::lock_guard lock(data.m_mutex);
    if (data.m_heldFd < 0 || data.m_path.isEmpty())
        return false;
    const AtPath found = atPath(data.m_path, data.m_heldFd);
    return found == AtPath::Nothing || found == AtPath::Empty;
}

QString DataFolder::Hold::WhereNow() const
{
    const DataFolder& data = Current();
    const std::lock_guard lock(data.m_mutex);
    if (data.m_heldFd < 0)
        return {};
    // The system keeps the name under which the folder held lies now (renamed aside); it counts only
    // where it leads to that very folder.
    const QString named = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(data.m_heldFd)).symLinkTarget();
    if (named.isEmpty() || QDir::cleanPath(named) == data.m_path || QDir::cleanPath(named) == data.m_resolved)
        return {};
    struct stat byName {};
    struct stat held {};
    if (::stat(QFile::encodeName(named).constData(), &byName) != 0 || ::fstat(data.m_heldFd, &held) != 0 ||
        !FolderEntries::SameEntry(byName, held))
        return {};
    return QDir::cleanPath(named);
}

#endif
