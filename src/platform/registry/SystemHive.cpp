#include "platform/registry/SystemHive.h"

#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"
#include "platform/registry/IniValues.h"
#include "platform/registry/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace SystemHive {

namespace {

#ifdef Q_OS_UNIX

// Far more than settings ever hold: a bigger file is none.
constexpr qint64 MaxPreset = qint64(1) << 20;

// What tells the entry that st describes from another one put under its name, and from itself changed.
QByteArray stampOf(const struct stat& st)
{
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
           QByteArray::number(qlonglong(st.st_size)) + ':' +
           QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ':' +
           QByteArray::number(qlonglong(st.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
}

// Whether the entry is the administrator's or this account's: anyone else's could send the teacher's
// data anywhere.
bool ownersOnly(const struct stat& st)
{
    return st.st_uid == 0 || st.st_uid == ::geteuid();
}

bool othersWrite(const struct stat& st)
{
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The values of a file read once, kept while it lies as it lay: the start asks for many values, and
// each look opens the file again but reads it only where it changed.
struct Kept {
    QByteArray stamp;
    QHash<QString, QString> values;
    bool whole = false;
};

QMutex& keptLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, Kept>& kept()
{
    static QHash<QString, Kept> files;
    return files;
}

// The file looked at, and where it is taken its values.
Look lookAt(const QString& file, QHash<QString, QString>* values)
{
    Look look;
    look.file = file;
    const QString folderPath = QFileInfo(file).absolutePath();
    // The system's folders are reached as any folder of hers: her own links and the administrator's
    // lead on, another account's does not.
    const EntryWay::Reached way = EntryWay::ToFolder(folderPath, EntryWay::Rule::OwnWay);
    if (!way.folder) {
        if (way.Refused()) {
            look.verdict = Verdict::NoFile;
            look.at = way.refusedLink;
            look.st = way.link;
            look.stamp = stampOf(look.st);
        } else if (struct stat st{}; way.stopped == FolderEntries::Found::Failed &&
                                     QDir::cleanPath(way.failedAt) == QDir::cleanPath(folderPath) &&
                                     ::lstat(QFile::encodeName(folderPath).constData(), &st) == 0 &&
                                     S_ISDIR(st.st_mode)) {
            // The program's own folder there, which she may not enter: a preset may lie in it. A system
            // folder above it that she may not enter says nothing of any preset, and nothing is said.
            look.verdict = Verdict::Unreadable;
            look.at = folderPath;
            look.st = st;
            look.stamp = stampOf(st);
        }
        return look;
    }
    struct stat folderSt {};
    if (::fstat(way.folder.Fd(), &folderSt) != 0) {
        look.verdict = Verdict::Unreadable;
        look.at = folderPath;
        return look;
    }
    // Opened once, a link at the name not followed; everything judged and read through this descriptor.
    const FolderEntries::Entry entry =
        FolderEntries::OpenAt(way.folder.Fd(), QFileInfo(file).fileName(), FolderEntries::Kind::File);
    look.at = file;
    look.st = entry.Stat();
    switch (entry.What()) {
    case FolderEntries::Found::Nothing:
        look.st = {};
        return look;
    case FolderEntries::Found::Link:
    case FolderEntries::Found::Other:
        look.verdict = Verdict::NoFile;
        look.stamp = stampOf(look.st);
        return look;
    case FolderEntries::Found::Failed:
        look.verdict = Verdict::Unreadable;
        look.stamp = stampOf(look.st);
        return look;
    case FolderEntries::Found::Open:
        break;
    }
    look.stamp = stampOf(look.st);
    if (!ownersOnly(look.st) || othersWrite(look.st)) {
        look.verdict = ownersOnly(look.st) ? Verdict::OthersWrite : Verdict::NotOwners;
        return look;
    }
    if (!ownersOnly(folderSt) || othersWrite(folderSt)) {
        look.verdict = ownersOnly(folderSt) ? Verdict::FolderOthersWrite : Verdict::FolderNotOwners;
        look.at = folderPath;
        look.st = folderSt;
        look.stamp += '|' + stampOf(folderSt);
        return look;
    }
    const QMutexLocker locker(&keptLock());
    Kept& known = kept()[file];
    if (known.stamp != look.stamp) {
        known = Kept();
        if (look.st.st_size > MaxPreset) {
            known.whole = false;
        } else if (const std::optional<QByteArray> text = FolderEntries::ReadOpen(entry, MaxPreset)) {
            const IniValues::Read read = IniValues::Of(*text);
            known.values = read.values;
            known.whole = read.whole;
        } else {
            look.verdict = Verdict::Unreadable;
            kept().remove(file);
            return look;
        }
        known.stamp = look.stamp;
    }
    look.verdict = known.whole ? Verdict::Taken : Verdict::Damaged;
    if (values && known.whole)
        *values = known.values;
    return look;
}

#endif

} // namespace

QStringList Folders()
{
    // The XDG base directory rule: a relative path in the list names no system folder.
    QStringList folders;
    for (const QString& folder :
         qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << QDir::cleanPath(folder);
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    return folders;
}

QStringList Files()
{
    QStringList files;
    for (const QString& folder : Folders())
        files << folder + QStringLiteral("/Orvandis/Kalmora72-machine.ini");
    return files;
}

QList<Look> Looks()
{
    QList<Look> looks;
#ifdef Q_OS_UNIX
    // The account's own file named in the list too is the account's, never the administrator's.
    const QString own = QDir::cleanPath(RegistryKey::HiveFile(RegistryRoot::LocalMachine));
    for (const QString& file : Files())
        if (QDir::cleanPath(file) != own)
            looks << lookAt(file, nullptr);
#endif
    return looks;
}

QString Value(const QString& key)
{
#ifdef Q_OS_UNIX
    const QString own = QDir::cleanPath(RegistryKey::HiveFile(RegistryRoot::LocalMachine));
    for (const QString& file : Files()) {
        if (QDir::cleanPath(file) == own)
            continue;
        QHash<QString, QString> values;
        if (lookAt(file, &values).verdict != Verdict::Taken)
            continue;
        if (const QString text = values.value(key); !text.isEmpty())
            return text;
    }
#else
    Q_UNUSED(key);
#endif
    return QString();
}

} // namespace SystemHive
