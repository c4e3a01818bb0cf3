#include "platform/registry/SystemHive.h"

#include "platform/registry/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace SystemHive {

namespace {

#ifdef Q_OS_UNIX
// Whether the entry at path (what a link leads to) is of the kind wanted and written only by the
// administrator or this account: a file anyone else may write could send the teacher's data anywhere.
// Only looked at: the system's folders are not the program's to close.
bool writtenOnlyByOwner(const QString& path, bool folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return false;
    return (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
#endif

} // namespace

QString IniText(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                    : value.toString();
}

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

QString Value(const QString& key)
{
#ifdef Q_OS_UNIX
    // The account's own file named in the list too is the account's, never the administrator's.
    const QString own = QDir::cleanPath(RegistryKey::HiveFile(RegistryRoot::LocalMachine));
    for (const QString& file : Files()) {
        if (QDir::cleanPath(file) == own || !writtenOnlyByOwner(QFileInfo(file).absolutePath(), true) ||
            !writtenOnlyByOwner(file, false))
            continue;
        const QSettings store(file, QSettings::IniFormat);
        // The store reads the file at the first value asked for, and only then knows whether it could.
        const QVariant v = store.value(key);
        if (store.status() != QSettings::NoError)
            continue;
        const QString text = IniText(v);
        if (!text.isEmpty())
            return text;
    }
#else
    Q_UNUSED(key);
#endif
    return QString();
}

} // namespace SystemHive
