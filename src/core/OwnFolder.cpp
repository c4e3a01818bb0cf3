#include "core/OwnFolder.h"

#include "core/AppFolders.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <mutex>
#include <optional>

#ifdef Q_OS_UNIX
#include <QHash>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace OwnFolder {

namespace {

// How a refusal names the folder, and what it means for the step that asked for it. The program's own
// folder for its work files refuses a step that changes nothing of hers; a folder given to ProvideAsOwn
// is named as it is, and its caller says what the refusal means for her data.
struct Wording {
    QString of;
    QString nothingThere;
    QString outcome;
};

const Wording& workFolder()
{
    static const Wording wording{
        QStringLiteral(" für die Arbeitsdateien des Programms"),
        QStringLiteral("das Programm legt dort nichts ab und führt diesen Schritt nicht aus, Ihre Daten "
                       "bleiben unverändert"),
        QStringLiteral("; das Programm führt diesen Schritt nicht aus, Ihre Daten bleiben unverändert")};
    return wording;
}

const Wording& givenFolder()
{
    static const Wording wording{QString(), QStringLiteral("das Programm legt dort nichts ab"), QString()};
    return wording;
}

QString refused(const QString& folder, const Wording& said)
{
    return QStringLiteral("Der Ordner „%1“%2 ist kein Ordner, den nur Ihr Benutzerkonto öffnen kann; %3.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), said.of, said.nothingThere);
}

QString notMade(const QString& folder, const Wording& said)
{
    return QStringLiteral("Der Ordner „%1“%2 kann nicht angelegt werden (%3)%4.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), said.of, qt_error_string(errno),
             said.outcome);
}

// The medium failed a look at folder (or a folder above it) with the system's error code: nothing is
// known of what lies there, neither whose it is nor of which kind.
QString lookFailed(const QString& folder, int systemError, const Wording& said)
{
    const CauseWording medium =
        FailedLookWording(systemError, QDir::toNativeSeparators(QDir::cleanPath(folder)));
    return QStringLiteral("Der Ordner%1 kann nicht verwendet werden, %2%3. %4")
        .arg(said.of, medium.because, said.outcome, medium.action);
}

// Why folder could not be made, with the system's error code of the failure: the medium's sentence
// where it failed the look, else the system's words.
QString notMadeFor(const QString& folder, int systemError, const Wording& said)
{
    if (const int failed = IsFailedLook(systemError) ? systemError : FailedLookOnWay(folder))
        return lookFailed(QFileInfo(QDir::cleanPath(folder)).absolutePath(), failed, said);
    errno = systemError;
    return notMade(folder, said);
}

void tell(QString* refusal, const QString& text)
{
    if (refusal)
        *refusal = text;
}

#ifdef Q_OS_UNIX

// Makes folder for this account alone where it is missing (mkdir's mode is narrowed by the umask,
// never widened) and checks, on the opened folder itself, that it is a real folder of this account;
// rights that others have on a folder of its own are taken away.
bool provideOne(const QString& folder, const Wording& said, QString* refusal)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        tell(refusal, notMadeFor(folder, errno, said));
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // A look that the medium fails (at the open or at the status) says nothing of what lies there.
    int failed = fd < 0 && IsFailedLook(errno) ? errno : 0;
    const bool looked = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0 && !looked && IsFailedLook(errno))
        failed = errno;
    const bool own = looked && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                     ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    if (fd >= 0)
        ::close(fd);
    if (failed != 0)
        tell(refusal, lookFailed(folder, failed, said));
    else if (!own)
        tell(refusal, refused(folder, said));
    return own;
}

// Whether another account could move the folder away and put its own in its place: a folder above
// it that others may write, without the sticky bit that keeps them from renaming what is not theirs.
bool othersCanReplace(const QString& folder)
{
    QString above = QFileInfo(QDir::cleanPath(folder)).absolutePath();
    for (;;) {
        struct stat st {};
        if (::stat(QFile::encodeName(above).constData(), &st) == 0 && (st.st_mode & S_IWOTH) &&
            !(st.st_mode & S_ISVTX))
            return true;
        const QString next = QFileInfo(above).absolutePath();
        if (next == above)
            return false;
        above = next;
    }
}

#else

bool provideOne(const QString& folder, const Wording& said, QString* refusal)
{
    if (QDir().mkpath(folder))
        return true;
    tell(refusal, notMade(folder, said));
    return false;
}

bool othersCanReplace(const QString&)
{
    return false;
}

#endif

#ifdef Q_OS_UNIX

// The work folders this run uses, each open through a descriptor of its own that holds a file lock on
// it for as long as the run uses the folder: a start of another program of hers (on another data
// folder) removes only those that no program holds. Keyed by the folder's path without final separator.
struct HeldFolders {
    std::mutex mutex;
    QHash<QString, int> fds;
};

HeldFolders& held()
{
    static HeldFolders folders;
    return folders;
}

QString heldKey(const QString& folder)
{
    return QDir::cleanPath(folder);
}

// Takes the file lock of the work folder just made at folder. False where a start holds it right now to
// remove it as a leftover (or removed it already): the folder is not the run's then. Where the medium
// lends no file locks at all the folder is used unlocked, and only its age lets a start remove it.
bool hold(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(heldKey(folder)).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return false;
    }
    // Locked only now: a start that held the lock meanwhile may have removed the folder.
    struct stat opened {};
    struct stat now {};
    if (::fstat(fd, &opened) != 0 || ::lstat(QFile::encodeName(heldKey(folder)).constData(), &now) != 0 ||
        !FolderEntries::SameEntry(opened, now)) {
        ::close(fd);
        return false;
    }
    HeldFolders& folders = held();
    const std::lock_guard lock(folders.mutex);
    folders.fds.insert(heldKey(folder), fd);
    return true;
}

// Lets the lock of a work folder go, once the folder is gone.
void letGo(const QString& folder)
{
    HeldFolders& folders = held();
    const std::lock_guard lock(folders.mutex);
    if (const auto it = folders.fds.find(heldKey(folder)); it != folders.fds.end()) {
        ::close(*it);
        folders.fds.erase(it);
    }
}

qint64 modifiedSecs(const struct stat& st)
{
    return qint64(st.st_mtim.tv_sec);
}

#endif

// Whether something lies at path (a link not followed); a look that the medium fails is said in
// refusal, and answers nothing.
std::optional<bool> isThere(const QString& path, const Wording& said, QString* refusal)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return true;
    if (IsFailedLook(errno)) {
        tell(refusal, lookFailed(path, errno, said));
        return std::nullopt;
    }
    return false;
#else
    Q_UNUSED(said);
    Q_UNUSED(refusal);
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
#endif
}

// Makes the missing folders of path from the outermost one inward, each for this account alone.
bool provideChain(const QString& path, const Wording& said, QString* refusal)
{
    QStringList missing;
    QString at = QDir::cleanPath(path);
    for (;;) {
        const std::optional<bool> there = isThere(at, said, refusal);
        if (!there)
            return false;
        if (*there)
            break;
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
    for (const QString& folder : missing) {
        if (!provideOne(folder, said, refusal))
            return false;
    }
    return provideOne(QDir::cleanPath(path), said, refusal);
}

bool provideAsOwn(const QString& folder, const Wording& said, QString* refusal)
{
    if (folder.trimmed().isEmpty() || QDir::cleanPath(folder) == QStringLiteral("/") ||
        othersCanReplace(folder)) {
        tell(refusal, refused(folder, said));
        return false;
    }
    return provideChain(folder, said, refusal);
}

} // namespace

QString Path()
{
    return AppFolders::WithTrailingSeparator(
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
}

bool ProvideAsOwn(const QString& folder, QString* refusal)
{
    return provideAsOwn(folder, givenFolder(), refusal);
}

QString Provide(QString* refusal)
{
    const QString folder = Path();
    return provideAsOwn(folder, workFolder(), refusal) ? folder : QString();
}

QString MakeRunFolder(const QString& sub, const QString& prefix, QString* refusal)
{
    QString base = Provide(refusal);
    if (base.isEmpty())
        return {};
    if (!sub.isEmpty()) {
        base += sub;
        if (!provideOne(base, workFolder(), refusal))
            return {};
        base = AppFolders::WithTrailingSeparator(base);
    }
#ifdef Q_OS_UNIX
    // mkdtemp makes the folder under a name of its own choosing, 0700, and fails rather than take
    // one that is there.
    QByteArray pattern = QFile::encodeName(base + prefix) + QByteArrayLiteral("XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        tell(refusal, notMadeFor(base + prefix, errno, workFolder()));
        return {};
    }
    return AppFolders::WithTrailingSeparator(QFile::decodeName(pattern));
#else
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString folder = base + prefix + QString::number(QRandomGenerator::global()->generate(), 36);
        if (QDir().mkdir(folder))
            return AppFolders::WithTrailingSeparator(folder);
    }
    tell(refusal, notMade(base + prefix, workFolder()));
    return {};
#endif
}

void RemoveRunFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo info(QDir::cleanPath(folder));
    // Removed while its lock is still held, so that no start takes it for a leftover meanwhile.
    EntryWay::RemoveOwnFolder(info.absoluteFilePath(), EntryWay::Rule::OwnWay);
#ifdef Q_OS_UNIX
    letGo(folder);
#endif
}

QString WorkPrefix()
{
    return QStringLiteral("Arbeit-");
}

QString MakeWorkFolder(QString* refusal)
{
#ifdef Q_OS_UNIX
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString folder = MakeRunFolder(QString(), WorkPrefix(), refusal);
        if (folder.isEmpty() || hold(folder))
            return folder;
    }
    tell(refusal, notMadeFor(Path() + WorkPrefix(), EBUSY, workFolder()));
    return {};
#else
    return MakeRunFolder(QString(), WorkPrefix(), refusal);
#endif
}

void RemoveLeftovers(const QDateTime& now, const FileSystemTypeSource& fileSystemType)
{
    const QString own = Path();
    if (!QFileInfo(own).isDir() || Provide(nullptr).isEmpty())
        return;
#ifdef Q_OS_UNIX
    const FolderEntries::Entry folder = EntryWay::Folder(own, EntryWay::Rule::OwnWay);
    if (!folder)
        return;
    // Her home, and the cache folder in it, may lie on a server that several computers reach. A lock
    // taken there holds on this computer alone (or is no lock at all): a program at work in the folder
    // on another computer (a restore, an import) holds none that a start here sees.
    const bool locksSeenEverywhere = !shell::IsNetworkFileSystem(fileSystemType(own));
    for (const QString& name : FolderEntries::NamesAt(folder.Fd())) {
        if (!name.startsWith(WorkPrefix()))
            continue;
        const FolderEntries::Entry work =
            FolderEntries::OpenAt(folder.Fd(), name, FolderEntries::Kind::Folder);
        if (!work || !work.IsOwn())
            continue;
        // A held lock is a program at work in the folder (this one, or another of hers on another data
        // folder); a free one is a run that ended without removing it (killed, a power cut). The lock
        // taken here stays held until the folder is gone. Where the medium lends no file locks, or
        // lends ones that another computer does not see, only a folder a day old is surely no running
        // program's.
        const bool unheld = ::flock(work.Fd(), LOCK_EX | LOCK_NB) == 0;
        const bool held = !unheld && errno == EWOULDBLOCK;
        const bool dayOld = modifiedSecs(work.Stat()) + 24 * 3600 < now.toSecsSinceEpoch();
        if ((unheld && locksSeenEverywhere) || (!held && dayOld))
            FolderEntries::RemoveOwnFolderAt(folder.Fd(), name, work);
    }
#else
    // No file lock is tried here: only a folder a day old goes, wherever it lies.
    Q_UNUSED(fileSystemType);
    const QDir dir(own);
    for (const QFileInfo& entry :
         dir.entryInfoList({WorkPrefix() + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
        if (entry.lastModified().addDays(1) < now)
            EntryWay::RemoveOwnFolder(dir.absoluteFilePath(entry.fileName()), EntryWay::Rule::OwnWay);
    }
#endif
}

} // namespace OwnFolder
