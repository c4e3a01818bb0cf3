#include "platform/shell/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace shell {

namespace {

bool readsOne(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

bool isRemovable(const Volume& v, const QString& sysBlockDir)
{
    const QString root = v.rootPath;
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return true;
    if (!v.device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(v.device).fileName();
    const QString entry = QDir(sysBlockDir).filePath(name);
    if (!QFileInfo::exists(entry))
        return false;
    if (readsOne(entry + QStringLiteral("/removable")))
        return true;
    // A partition has no mark of its own; its disk is the folder above it.
    const QString real = QFileInfo(entry).canonicalFilePath();
    return !real.isEmpty() && readsOne(QFileInfo(real).path() + QStringLiteral("/removable"));
}

} // namespace

double FreeSpaceKB(const QString& path)
{
    if (path.isEmpty())
        return 0.0;
    const QStorageInfo info(path);
    if (!info.isValid() || !info.isReady())
        return 0.0;
    return double(info.bytesAvailable()) / 1024.0;
}

qint64 FreeBytesIfTold(const QString& path)
{
    if (!path.isEmpty()) {
        const QStorageInfo info(path);
        if (info.isValid() && info.isReady() && info.bytesTotal() == 0)
            return -1;
    }
    return qint64(FreeSpaceKB(path) * 1024.0);
}

QList<Volume> MountedVolumes()
{
    QList<Volume> result;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !info.isReady())
            continue;
        QString device = QString::fromLocal8Bit(info.device());
        const QString real = QFileInfo(device).canonicalFilePath(); // /dev/disk/by-uuid/… links
        if (!real.isEmpty())
            device = real;
        result.append({info.rootPath(), device});
    }
    return result;
}

QStringList RemovableMountPoints(const QList<Volume>& volumes, const QString& sysBlockDir)
{
    QStringList result;
    for (const Volume& v : volumes) {
        if (v.rootPath == QLatin1String("/") || QFileInfo(v.device).fileName() == QLatin1String("fd0"))
            continue;
        if (isRemovable(v, sysBlockDir) && !result.contains(v.rootPath))
            result.append(v.rootPath);
    }
    return result;
}

namespace {

class MachineDrives : public Drives {
public:
    QList<Volume> Mounted() const override { return MountedVolumes(); }
    QStringList Removable() const override { return RemovableMountPoints(MountedVolumes()); }
};

} // namespace

const Drives& SystemDrives()
{
    static const MachineDrives drives;
    return drives;
}

} // namespace shell
