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
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
    EntryWay::RemoveOwnFolder(info.absoluteFilePath(), EntryWay::Rule::OwnWay);
}

QString WorkPrefix()
{
    return QStringLiteral("Arbeit-");
}

QString MakeWorkFolder(QString* refusal)
{
    return MakeRunFolder(QString(), WorkPrefix(), refusal);
}

void RemoveLeftovers(const QDateTime& now)
{
    const QString own = Path();
    if (!QFileInfo(own).isDir() || Provide(nullptr).isEmpty())
        return;
    const QDir dir(own);
    for (const QFileInfo& entry :
         dir.entryInfoList({WorkPrefix() + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
        if (entry.lastModified().addDays(1) < now)
            EntryWay::RemoveOwnFolder(dir.absoluteFilePath(entry.fileName()), EntryWay::Rule::OwnWay);
    }
}

} // namespace OwnFolder
