#include "platform/registry/RegistryKey.h"

#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/registry/IniValues.h"
#include "platform/registry/KeptHive.h"
#include "platform/registry/PrivateFolder.h"
#include "platform/registry/SystemHive.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The name under which QSettings keeps a key's unnamed value (the native registry maps it there too).
const QString UnnamedValue = QStringLiteral("Default");

std::unique_ptr<QSettings> openHive(RegistryRoot root)
{
#ifdef Q_OS_WIN
    const QString hive = root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                            : QStringLiteral("HKEY_CURRENT_USER");
    return std::make_unique<QSettings>(hive, QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(RegistryKey::HiveFile(root), QSettings::IniFormat);
#endif
}

#ifdef Q_OS_UNIX

// Whether what stat found is an entry no other account may have written: this account's own or
// the administrator's, without write for its group and others.
bool writtenOnlyByOwner(const struct stat& st)
{
    return (st.st_uid == ::geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What tells the entry that stat found from another one put under its name later.
QByteArray stampOf(const struct stat& st)
{
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
           QByteArray::number(qlonglong(st.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
}

// The program's own settings folder, which an earlier version made open to others where the umask
// allowed: this account's own is made private before anything in it is taken.
bool folderTaken(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return false;
    if (writtenOnlyByOwner(st))
        return true;
    return st.st_uid == ::geteuid() && PrivateFolder::KeepPrivate(folder);
}

// Why the hive file could not be put in place in its folder, as the system's error code: the store
// keeps its own to itself. A new file as large as the hive is written beside it, flushed and renamed
// onto a name of its own, then once more onto that name, as the store puts a hive in the place of the
// one there; then removed again. The step the disk or the file system refused names the cause (a file
// system that takes a new name but refuses to rename a file onto another meets only the second). 0
// where every step worked, or the folder cannot be opened.
int replacementError(const QString& file)
{
    const FolderEntries::Entry folder =
        EntryWay::Folder(QFileInfo(file).absolutePath(), EntryWay::Rule::OwnWay);
    if (!folder)
        return 0;
    const QString probe =
        QStringLiteral(".%1.%2.probe")
            .arg(QFileInfo(file).fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8));
    const qint64 size = std::max<qint64>(QFileInfo(file).size(), 4096);
    const auto fill = [size](int fd, const QString&) {
        const QByteArray block(int(std::min<qint64>(size, 1 << 20)), '\0');
        for (qint64 left = size; left > 0;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(std::min<qint64>(left, block.size())));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : ENOSPC;
            left -= n;
        }
        return 0;
    };
    FolderEntries::Replacement done = FolderEntries::ReplaceAt(folder.Fd(), probe, fill);
    if (done.Done())
        done = FolderEntries::ReplaceAt(folder.Fd(), probe, fill);
    FolderEntries::RemoveOwnAt(folder.Fd(), probe);
    return done.failed == FolderEntries::Step::None ? 0 : done.error;
}

#endif

} // namespace

RegistryKey::RegistryKey(RegistryRoot root, const QString& keyPath) : m_root(root)
{
    // QSettings separates groups by "/"; the registry separates key parts by "\".
    QStringList parts = QString(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    parts.removeAll(QString());
    m_group = parts.join(QLatin1Char('/'));
}

QString RegistryKey::HiveFile(RegistryRoot root)
{
#ifdef Q_OS_WIN
    Q_UNUSED(root);
    return QString();
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + (root == RegistryRoot::LocalMachine ? QStringLiteral("/Orvandis/Kalmora72-machine.ini")
                                                      : QStringLiteral("/Orvandis/Kalmora72.ini"));
#endif
}

bool RegistryKey::IsTaken(RegistryRoot root, QByteArray* stamp)
{
    if (stamp)
        stamp->clear();
#ifdef Q_OS_UNIX
    const QString file = HiveFile(root);
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return errno == ENOENT;
    // Something else under the file's name (a folder, a FIFO, a link to one) reads as nothing; it is
    // told by the entry that lies there itself, which stays until it is removed.
    if (!S_ISREG(st.st_mode)) {
        if (stamp && ::lstat(QFile::encodeName(file).constData(), &st) == 0)
            *stamp = stampOf(st);
        return false;
    }
    if (writtenOnlyByOwner(st) && folderTaken(QFileInfo(file).absolutePath()))
        return true;
    if (stamp)
        *stamp = stampOf(st);
    return false;
#else
    Q_UNUSED(root);
    return true;
#endif
}

QString RegistryKey::settingsKey(const QString& valueName) const
{
    const QString name = valueName.isEmpty() ? UnnamedValue : valueName;
    return m_group.isEmpty() ? name : m_group + QLatin1Char('/') + name;
}

QString RegistryKey::Value(const QString& valueName) const
{
    QString own;
    if (IsTaken(m_root)) {
        const std::unique_ptr<QSettings> store = openHive(m_root);
        own = IniValues::Text(store->value(settingsKey(valueName)));
    }
    if (!own.isEmpty() || m_root != RegistryRoot::LocalMachine)
        return own;
    // The administrator's preset holds where the account's own hive gives nothing, but not where the
    // medium failed the look at it: the value of hers that could not be read is not his.
    if (FailedLook(m_root) != 0)
        return own;
    return SystemHive::Value(settingsKey(valueName));
}

bool RegistryKey::SetValue(const QString& valueName, const QString& value, int* systemError) const
{
    if (systemError)
        *systemError = 0;
#ifdef Q_OS_UNIX
    const QString file = HiveFile(m_root);
    const QString folder = QFileInfo(file).absolutePath();
    // QSettings would make a missing folder as the umask gives it, open to others; and a folder that
    // another account may write is no place for the teacher's settings.
    if (!PrivateFolder::MakePath(folder) || !folderTaken(folder)) {
        qWarning().noquote() << "Registry folder not usable:" << folder;
        // A folder whose look the medium failed is none that is missing or another account's.
        if (systemError)
            *systemError = FailedLookOnWay(folder);
        return false;
    }
    // A file that is not taken keeps nothing of what another account may have written into it; it
    // goes aside, since it may be the teacher's own, with the only note of where her data lie.
    if (!IsTaken(m_root)) {
        // A hive whose look the medium failed is not taken either; nothing is kept aside or written.
        if (const int failed = FailedLook(m_root)) {
            if (systemError)
                *systemError = failed;
            return false;
        }
        const std::optional<KeptHive::KeptAside> kept = KeptHive::KeepAside(m_root);
        if (kept && !kept->moved) {
            qWarning().noquote() << "Registry file not replaced:" << file;
            // The rename aside that the file system refused names the cause.
            if (systemError)
                *systemError = kept->error;
            return false;
        }
    }
#endif
    const std::unique_ptr<QSettings> store = openHive(m_root);
    store->setValue(settingsKey(valueName), value);
    store->sync();
    if (store->status() == QSettings::NoError) {
#ifdef Q_OS_UNIX
        // A file QSettings made takes what the umask gives; the hive is the account's alone.
        PrivateFolder::KeepPrivate(file);
#endif
        return true;
    }
    qWarning().noquote() << "Registry value not written:" << settingsKey(valueName) << store->fileName();
#ifdef Q_OS_UNIX
    if (systemError) {
        // The store says no more than that it failed: where the medium fails the look at the hive,
        // that is the cause, whatever a probe of a new file beside it meets.
        *systemError = FailedLookOnWay(file);
        if (*systemError == 0)
            *systemError = replacementError(file);
    }
#endif
    return false;
}

int RegistryKey::FailedLook(RegistryRoot root)
{
#ifdef Q_OS_UNIX
    return FailedLookOnWay(HiveFile(root));
#else
    Q_UNUSED(root);
    return 0;
#endif
}
