#include "platform/base/WorkCopyFolder.h"

#include "platform/base/EntryWay.h"

#ifdef Q_OS_UNIX

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FolderEntries::Entry;
using FolderEntries::Kind;

const QString Prefix = QStringLiteral("Kalmora72-Arbeitskopie-");
const QString LockSuffix = QStringLiteral(".lock");

// The six letters or digits after the prefix: those of mkdtemp and of the toolkit's temporary folders.
const QString Letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

bool isOurName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^Kalmora72-Arbeitskopie-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

// Earlier versions read and wrote their copies in the toolkit's temporary folder, which it names after
// the program and six letters or digits, and which holds no lock of its own.
bool isEarlierName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^Kalmora72-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

bool tryLock(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

qint64 modifiedMs(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// The copies that earlier versions read and wrote in such a folder.
bool isEarlierCopyName(const QString& name)
{
    return name == QLatin1String("Azspell.ini") || name == QLatin1String("kept.ini");
}

// Whether the folder open as folderFd holds what an earlier version's copy leaves when the program is
// killed while using it, and nothing else: the copy, and where a write of the toolkit was under way
// its lock beside it ("<copy>.lock", which names its process and carries a file lock for as long as
// that holds it). Among files nobody changed for a minute (an earlier version used its copy for a
// moment only, and the toolkit gives the file lock up a moment before it removes the lock), a lock
// whose file lock is free after its lines were written (the toolkit writes them once it holds the
// file lock) is no program's. The locks stay held, in held, until the folder is gone.
bool holdsKilledEarlierCopy(int folderFd, std::vector<Entry>* held)
{
    const QStringList names = FolderEntries::NamesAt(folderFd);
    const qint64 aMinuteAgo = QDateTime::currentMSecsSinceEpoch() - 60 * 1000;
    for (const QString& name : names) {
        // Judged by its name before anything is opened: a folder of another program's that only bears the
        // toolkit's name (a database with its log in it) is left unread.
        const bool lock = name.endsWith(LockSuffix);
        if (!isEarlierCopyName(lock ? name.chopped(LockSuffix.size()) : name))
            return false;
        Entry file = FolderEntries::OpenAt(folderFd, name, Kind::File);
        if (!file || !file.IsOwn() || modifiedMs(file.Stat()) > aMinuteAgo)
            return false;
        if (!lock)
            continue;
        if (file.Stat().st_size == 0 || !tryLock(file.Fd()))
            return false;
        held->push_back(std::move(file));
    }
    return !names.isEmpty();
}

// The copies the program reads and writes in a work copy folder: the spelling settings and a kept
// settings file (SpellSettingsFile, KeptHive), and the start's work copies of what lies at her name:
// the file alone, rolled back with its journal, with its log applied, any database alone as the judge of
// journals reads it (HotJournalAtStart), and the
// connection's copy for a look at a file with its journal (Connection). A copy named here is removed
// where a killed program left it; one named nowhere would stay in the temporary folder for good.
bool isCopyName(const QString& name)
{
    static const QStringList names{QStringLiteral("Kalmo7.qmd"), QStringLiteral("Zurueck.qmd"),
                                   QStringLiteral("Protokoll.qmd"), QStringLiteral("Allein.qmd"),
                                   QStringLiteral("Blick.qmd")};
    return isEarlierCopyName(name) || names.contains(name);
}

// Whether name is one the program gives what it makes in a work copy folder: a copy and what the
// database engine keeps beside a database copy while it works on it (its journal, log and the log's
// index), the temporary beside a copy while it is written (the toolkit's "<copy>." and six letters or
// digits, or ".<copy>.<8 hex digits>.tmp" where the file unit puts a copy there), the toolkit's lock
// ("<copy>.lock"), and the files of the write probe (WriteCause).
bool isOwnFileName(const QString& name)
{
    static const QRegularExpression companion(QStringLiteral("^(.+?)(?:-journal|-wal|-shm)?$"));
    static const QRegularExpression fileUnit(QStringLiteral("^\\.(.+)\\.[0-9a-f]{8}\\.tmp$"));
    static const QRegularExpression toolkit(QStringLiteral("^(.+)\\.(?:lock|[A-Za-z0-9]{6})$"));
    const auto isCopyOrCompanion = [](const QString& file) {
        return isCopyName(companion.match(file).captured(1));
    };
    for (const QRegularExpression* temporary : {&fileUnit, &toolkit}) {
        const QRegularExpressionMatch match = temporary->match(name);
        if (match.hasMatch() && isCopyOrCompanion(match.captured(1)))
            return true;
    }
    return isCopyOrCompanion(name) || name == QLatin1String("Probe") || name == QLatin1String("Probe.neu");
}

// Removes a work copy folder that no program holds, open as folder in the folder open as parentFd:
// only where everything in it bears a name the program gives its own files there are they removed, and
// then the folder, once nothing else is left in it. A folder of hers that only bears the name (her
// letters in "Kalmora72-Arbeitskopie-Brief1") stays whole.
void removeKilledCopy(int parentFd, const QString& name, const Entry& folder)
{
    const QStringList names = FolderEntries::NamesAt(folder.Fd());
    for (const QString& file : names)
        if (!isOwnFileName(file))
            return;
    for (const QString& file : names)
        if (!FolderEntries::RemoveOwnAt(folder.Fd(), file))
            return;
    const QByteArray native = QFile::encodeName(name);
    struct stat now {};
    if (::fstatat(parentFd, native.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        FolderEntries::SameEntry(now, folder.Stat()))
        ::unlinkat(parentFd, native.constData(), AT_REMOVEDIR);
}

} // namespace

WorkCopyFolder::WorkCopyFolder() : m_parentPath(QDir::tempPath())
{
    m_parent = EntryWay::Folder(m_parentPath, EntryWay::Rule::OwnWay);
    if (!m_parent)
        return;
    for (int attempt = 0; attempt < 100 && !m_folder; ++attempt) {
        QString name = Prefix;
        for (int i = 0; i < 6; ++i)
            name += Letters.at(int(QRandomGenerator::system()->bounded(quint32(Letters.size()))));
        // Made only where nothing lies under the name, never through a link; the umask narrows the
        // rights, never widens them.
        if (::mkdirat(m_parent.Fd(), QFile::encodeName(name).constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        Entry folder = FolderEntries::OpenAt(m_parent.Fd(), name, Kind::Folder);
        if (!folder || !folder.IsOwn())
            continue;
        // A start that holds the lock of the new folder right now takes it for a leftover and
        // removes it, and one may have removed it before the lock was taken: then a new one is made.
        // Where the temporary folder lends no file locks at all, no start removes the folder either.
        if (!tryLock(folder.Fd()) && errno == EWOULDBLOCK)
            continue;
        struct stat now {};
        if (::fstatat(m_parent.Fd(), QFile::encodeName(name).constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            !FolderEntries::SameEntry(now, folder.Stat()))
            continue;
        m_folder = std::move(folder);
        m_name = name;
    }
}

WorkCopyFolder::~WorkCopyFolder()
{
    // Removed while its lock is still held, so that no start takes it for a leftover meanwhile.
    if (m_folder)
        FolderEntries::RemoveOwnFolderAt(m_parent.Fd(), m_name, m_folder);
}

QString WorkCopyFolder::FilePath(const QString& name) const
{
    return m_parentPath + QLatin1Char('/') + m_name + QLatin1Char('/') + name;
}

FailureCause WorkCopyFolder::WriteCause() const
{
    if (!m_folder)
        return FailureCause::Other;
    const int folder = m_folder.Fd();
    const char* tried = "Probe";
    const char* renamed = "Probe.neu";
    int error = 0;
    const int fd = ::openat(folder, tried, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
    } else {
        if (::write(fd, "1", 1) != 1 || ::fsync(fd) != 0)
            error = errno;
        ::close(fd);
        if (error == 0 && ::renameat(folder, tried, folder, renamed) != 0)
            error = errno;
    }
    ::unlinkat(folder, tried, 0);
    ::unlinkat(folder, renamed, 0);
    return error == 0 ? FailureCause::Other : CauseOfSystemError(error);
}

void WorkCopyFolder::RemoveLeftovers()
{
    // The temporary folder may be /tmp, where every account makes entries: each one is opened without
    // following a link, and only a real folder of this account is looked into.
    const Entry temp = EntryWay::Folder(QDir::tempPath(), EntryWay::Rule::OwnWay);
    if (!temp)
        return;
    for (const QString& name : FolderEntries::NamesAt(temp.Fd())) {
        const bool ours = isOurName(name);
        if (!ours && !isEarlierName(name))
            continue;
        const Entry folder = FolderEntries::OpenAt(temp.Fd(), name, Kind::Folder);
        if (!folder || !folder.IsOwn())
            continue;
        // The toolkit names every temporary folder of the program so; only one holding what a killed
        // program left of its copy is an earlier version's.
        // The program makes its folder for this account alone, whatever the umask: one that others
        // may enter is hers, made under that name.
        std::vector<Entry> held;
        if (ours && (folder.Stat().st_mode & 077) == 0 && tryLock(folder.Fd()))
            removeKilledCopy(temp.Fd(), name, folder);
        else if (!ours && holdsKilledEarlierCopy(folder.Fd(), &held))
            FolderEntries::RemoveOwnFolderAt(temp.Fd(), name, folder);
    }
}

#endif
