#include "platform/registry/KeptHive.h"

#include "platform/base/FolderEntries.h"
#include "platform/registry/IniValues.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace KeptHive {

namespace {

// The name under which QSettings keeps a key's unnamed value, as RegistryKey names it.
const QString UnnamedValue = QStringLiteral("Default");

// What a hive's file that is not taken is renamed to, beside it: the first one keeps the plain
// mark, later ones get a number.
const QString KeptMark = QStringLiteral(".nicht-übernommen");

QString keptName(const QString& hiveName, int number)
{
    return hiveName + KeptMark + (number > 1 ? QStringLiteral("-%1").arg(number) : QString());
}

// The number of a kept file's name (1 for the plain mark), 0 for another name.
int keptNumber(const QString& hiveName, const QString& name)
{
    const QString plain = hiveName + KeptMark;
    if (name == plain)
        return 1;
    if (!name.startsWith(plain + QLatin1Char('-')))
        return 0;
    bool ok = false;
    const int number = name.mid(plain.size() + 1).toInt(&ok);
    return ok && number > 1 ? number : 0;
}

// More than settings ever hold: a bigger file is no settings file to show anything of.
constexpr qint64 MaxShownHive = qint64(1) << 20;

#ifdef Q_OS_UNIX

// Whether the folder open as dir is one no other account may write (this account's own or the
// administrator's); this account's own is closed to others first.
bool ownFolder(int dir)
{
    struct stat st {};
    if (::fstat(dir, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if ((st.st_uid == ::geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    return st.st_uid == ::geteuid() && ::fchmod(dir, st.st_mode & 0700) == 0;
}

// What lies under a hive's name for the program, by its mode (what a link leads to).
Found foundOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Found::SettingsFile;
    if (S_ISDIR(mode))
        return Found::Folder;
    return S_ISFIFO(mode) ? Found::Fifo : Found::Special;
}

// The text of the link name inside dir; empty for anything else.
QByteArray linkText(int dir, const QByteArray& name)
{
    QByteArray text(4096, '\0');
    const ssize_t size = ::readlinkat(dir, name.constData(), text.data(), size_t(text.size()));
    return size > 0 && size < text.size() ? text.left(size) : QByteArray();
}

// The bytes of the regular file name inside dir, read without following a link or waiting on a FIFO.
std::optional<QByteArray> bytesOf(int dir, const QByteArray& name)
{
    return FolderEntries::ReadOpen(
        FolderEntries::OpenAt(dir, QFile::decodeName(name), FolderEntries::Kind::File), MaxShownHive);
}

// Whether the entry name inside dir holds what the kept entry kept holds already: two regular files
// of the same bytes, or two links to the same place.
bool sameAsKept(int dir, const QByteArray& name, const QByteArray& kept)
{
    struct stat st {};
    struct stat keptSt {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(dir, kept.constData(), &keptSt, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISLNK(st.st_mode) && S_ISLNK(keptSt.st_mode)) {
        const QByteArray text = linkText(dir, name);
        return !text.isEmpty() && text == linkText(dir, kept);
    }
    if (!S_ISREG(st.st_mode) || !S_ISREG(keptSt.st_mode) || st.st_size != keptSt.st_size)
        return false;
    const std::optional<QByteArray> bytes = bytesOf(dir, name);
    return bytes && bytes == bytesOf(dir, kept);
}

// The name of a copy already kept aside in dir that holds what the entry name holds; empty when none
// does. Only the program's own names for the hive are looked at.
QByteArray keptAlready(int dir, const QString& hiveName, const QByteArray& name)
{
    for (const QString& kept : FolderEntries::NamesAt(dir))
        if (keptNumber(hiveName, kept) > 0 && sameAsKept(dir, name, QFile::encodeName(kept)))
            return QFile::encodeName(kept);
    return {};
}

#endif

} // namespace

std::optional<KeptAside> NoSettingsFileAt(RegistryRoot root)
{
#ifdef Q_OS_UNIX
    const QByteArray file = QFile::encodeName(RegistryKey::HiveFile(root));
    struct stat st {};
    if (::lstat(file.constData(), &st) != 0)
        return std::nullopt;
    // What a link leads to is looked at, never opened: a FIFO would block whoever opens it.
    struct stat led {};
    const bool reached = ::stat(file.constData(), &led) == 0;
    if (reached ? S_ISREG(led.st_mode) : S_ISLNK(st.st_mode) || S_ISREG(st.st_mode))
        return std::nullopt;
    KeptAside kept;
    kept.path = RegistryKey::HiveFile(root);
    kept.found = foundOf(reached ? led.st_mode : st.st_mode);
    kept.link = S_ISLNK(st.st_mode);
    kept.owner = qint64(st.st_uid);
    return kept;
#else
    Q_UNUSED(root);
    return std::nullopt;
#endif
}

std::optional<KeptAside> KeepAside(RegistryRoot root)
{
#ifdef Q_OS_UNIX
    if (RegistryKey::IsTaken(root))
        return std::nullopt;
    // A file whose look the medium failed may be her own as it should be: nothing is known of it, and
    // it stays where it is.
    if (RegistryKey::FailedLook(root) != 0)
        return std::nullopt;
    // Only a file can hold settings; a folder or a FIFO under the name (or a link to one) holds none,
    // and stays as it is: the program writes no settings until it is gone.
    if (std::optional<KeptAside> other = NoSettingsFileAt(root))
        return other;
    const QString file = RegistryKey::HiveFile(root);
    const QFileInfo info(file);
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat st {};
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    KeptAside kept;
    kept.path = file;
    if (::stat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode))
        kept.owner = qint64(st.st_uid);
    // A folder another account may write is no place to rename in: what lies there stays as it is.
    // The program's own folder that an earlier version left open is closed first.
    const int dir =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return kept;
    if (!ownFolder(dir)) {
        ::close(dir);
        return kept;
    }
    // The same file put back again (by a tool that restores it before every start) is kept once: it
    // takes the place of the copy that holds it already. The folder is the account's alone, so
    // nobody changes either name between the look and the rename.
    if (const QByteArray same = keptAlready(dir, info.fileName(), name); !same.isEmpty()) {
        if (::renameat(dir, name.constData(), dir, same.constData()) == 0) {
            kept.path = info.dir().filePath(QFile::decodeName(same));
            kept.moved = true;
        }
    }
    for (int number = 1; number < 1000 && !kept.moved; ++number) {
        const QString aside = keptName(info.fileName(), number);
        const QByteArray target = QFile::encodeName(aside);
        // renameat moves the entry itself, a link as a link; an entry kept earlier is never replaced.
        int rc = ::renameat2(dir, name.constData(), dir, target.constData(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the exclusive rename: the folder is the account's alone, so the
            // look before the rename is not raced by anyone else.
            struct stat there {};
            if (::fstatat(dir, target.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
                errno = EEXIST;
            } else {
                rc = ::renameat(dir, name.constData(), dir, target.constData());
            }
        }
        if (rc == 0) {
            kept.path = info.dir().filePath(aside);
            kept.moved = true;
        } else if (errno != EEXIST) {
            kept.error = errno;
            break;
        }
    }
    if (kept.moved) {
        // The teacher's own file an older version left open is hers alone now; a link is not
        // followed, and another account's file cannot be changed.
        const int fd = ::openat(dir, QFile::encodeName(QFileInfo(kept.path).fileName()).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat keptSt {};
            if (::fstat(fd, &keptSt) == 0 && S_ISREG(keptSt.st_mode) && keptSt.st_uid == ::geteuid())
                ::fchmod(fd, 0600);
            ::close(fd);
        }
    }
    ::close(dir);
    if (!kept.moved)
        qWarning().noquote() << "Registry file not kept aside:" << file;
    return kept;
#else
    Q_UNUSED(root);
    return std::nullopt;
#endif
}

QStringList NotTakenFiles(RegistryRoot root)
{
    QStringList files;
#ifdef Q_OS_UNIX
    const QString file = RegistryKey::HiveFile(root);
    const QFileInfo info(file);
    struct stat st {};
    // A folder or a FIFO under the hive's name is no one's settings file, but no settings can be read
    // there either: it counts as a file that is not taken, and is only looked at.
    if (::lstat(QFile::encodeName(file).constData(), &st) == 0 && !RegistryKey::IsTaken(root))
        files << file;
    QStringList kept = info.dir().entryList({info.fileName() + KeptMark + QLatin1Char('*')},
                                            QDir::AllEntries | QDir::Hidden | QDir::System);
    const QString hiveName = info.fileName();
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const QString& name) { return keptNumber(hiveName, name) == 0; }),
               kept.end());
    std::sort(kept.begin(), kept.end(), [&](const QString& a, const QString& b) {
        return keptNumber(hiveName, a) > keptNumber(hiveName, b);
    });
    for (const QString& name : kept)
        files << info.dir().filePath(name);
#else
    Q_UNUSED(root);
#endif
    return files;
}

QString ValueIn(const QString& path, const QString& keyPath, const QString& valueName)
{
#ifdef Q_OS_UNIX
    // Only the text of a regular file is read, never a FIFO or a device: a link the teacher keeps
    // there for her settings is read through, its text shown and nothing else taken from it.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxShownHive)
        return QString();
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString();
    QFile in;
    struct stat opened {};
    QByteArray text;
    if (::fstat(fd, &opened) == 0 && FolderEntries::SameEntry(opened, st) &&
        in.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        text = in.read(MaxShownHive);
    in.close();
    ::close(fd);
    if (text.isEmpty())
        return QString();
    QStringList parts = QString(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    parts.removeAll(QString());
    parts << (valueName.isEmpty() ? UnnamedValue : valueName);
    // Shown only: what a damaged file still names may be all she needs to find her data.
    return IniValues::Of(text).values.value(parts.join(QLatin1Char('/')));
#else
    Q_UNUSED(path);
    Q_UNUSED(keyPath);
    Q_UNUSED(valueName);
    return QString();
#endif
}

} // namespace KeptHive
