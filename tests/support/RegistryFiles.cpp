#include "support/RegistryFiles.h"

#include "platform/registry/KeptHive.h"
#include "platform/registry/SystemHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace RegistryFiles {

namespace {

QString settingsKey(const QString& section, const QString& name)
{
    QString key = QStringLiteral("SOFTWARE/Orvandis/Kalmora72/");
    if (!section.isEmpty())
        key += section + QLatin1Char('/');
    return key + name;
}

// Reads the hive from a fresh copy of its file.
QVariant diskValue(RegistryRoot root, const QString& section, const QString& name)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("hive.ini"));
    if (!QFile::copy(RegistryKey::HiveFile(root), copy))
        return QVariant();
    QSettings s(copy, QSettings::IniFormat);
    return s.value(settingsKey(section, name));
}

// The program takes a hive only when no other account may write it; the tests' own hives are the
// tests' alone, whatever the umask of whoever runs them.
void keepPrivate(const QSettings& s)
{
    ::chmod(QFile::encodeName(s.fileName()).constData(), 0600);
}

} // namespace

clsRegistry ProgramKey(RegistryRoot root)
{
    clsRegistry reg;
    reg.Init(root, QStringLiteral("SOFTWARE"), QStringLiteral("Orvandis"), QStringLiteral("Kalmora72"));
    return reg;
}

void Clear()
{
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        // What the program kept aside of an earlier test's hive would count as the teacher's.
        // A folder or a FIFO an earlier test put under a hive's name goes too: QSettings would wait
        // on the FIFO.
        for (const QString& kept : KeptHive::NotTakenFiles(root))
            if (!QFile::remove(kept))
                QDir(kept).removeRecursively();
        QSettings s(RegistryKey::HiveFile(root), QSettings::IniFormat);
        s.clear();
        s.sync();
        keepPrivate(s);
    }
    // Only the test's own: a system folder outside its home is the machine's.
    for (const QString& file : SystemHive::Files())
        if (file.startsWith(QDir::homePath() + QLatin1Char('/')) && !QFile::remove(file))
            QDir(file).removeRecursively();
}

QString StoreSystem(const QString& section, const QString& name, const QString& value)
{
    const QString file = SystemHive::Files().first();
    QDir().mkpath(QFileInfo(file).absolutePath());
    ::chmod(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), 0755);
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue(settingsKey(section, name), value);
        s.sync();
    }
    ::chmod(QFile::encodeName(file).constData(), 0644);
    return file;
}

void Store(RegistryRoot root, const QString& section, const QString& name, const QString& value)
{
    QSettings s(RegistryKey::HiveFile(root), QSettings::IniFormat);
    s.setValue(settingsKey(section, name), value);
    s.sync();
    keepPrivate(s);
}

bool OnDisk(RegistryRoot root, const QString& section, const QString& name)
{
    return diskValue(root, section, name).isValid();
}

QString DiskValue(RegistryRoot root, const QString& section, const QString& name)
{
    return diskValue(root, section, name).toString();
}

void HideKla12MarginHint()
{
    Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("HideInfoKla12Margin"), QStringLiteral("1"));
}

void StartOnWithChecks(const QString& dataFolder)
{
    Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), dataFolder);
    for (const QString& option : {QStringLiteral("IsAutoCheckDbOn"), QStringLiteral("IsAutoBackupDbOn")})
        Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"), option, QStringLiteral("1"));
}

} // namespace RegistryFiles
