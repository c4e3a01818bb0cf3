#include "platform/shell/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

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

// One line of the system's table of mounts: where, what and which file system, in the table's order.
struct Mount {
    QString rootPath;
    QString device;
    QByteArray type;
};

// A field of the table, whose blanks, tabs, line ends and backslashes stand as octal escapes ("\040").
QString unescaped(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        const int c = field.at(i) == '\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&octal, 8) : 0;
        if (octal) {
            out += char(c);
            i += 3;
        } else {
            out += field.at(i);
        }
    }
    return QFile::decodeName(out);
}

QList<Mount> mountTable()
{
    QList<Mount> mounts;
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly))
        return mounts;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 3)
            mounts.append({unescaped(fields.at(1)), unescaped(fields.at(0)), fields.at(2)});
    }
    return mounts;
}

// A medium that a FUSE driver serves where removable media are mounted, and that tells nothing of its
// room (IsFuseMediumMount).
bool isFuseMediumWithoutRoom(const Mount& m)
{
    if (!IsFuseMediumMount(m.rootPath, m.type))
        return false;
    const QStorageInfo info(m.rootPath);
    return info.isValid() && info.isReady() && info.rootPath() == m.rootPath && info.bytesTotal() == 0;
}

Volume volumeOf(const QString& rootPath, const QString& device)
{
    const QString real = QFileInfo(device).canonicalFilePath(); // /dev/disk/by-uuid/… links
    return {rootPath, real.isEmpty() ? device : real};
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

Room RoomOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QStorageInfo info(path);
    if (!info.isValid() || !info.isReady())
        return {};
    return {info.bytesTotal(), info.bytesAvailable()};
}

bool MayHold(const Room& room, qint64 bytes)
{
    return room.total <= 0 || room.available >= bytes;
}

bool IsWhereMediaAreMounted(const QString& path)
{
    // Where the desktop (/media, /run/media) and the administrator (/mnt) mount what is plugged in.
    const QString clean = QDir::cleanPath(path);
    for (const char* media : {"/media", "/run/media", "/mnt"}) {
        const QString folder = QString::fromLatin1(media);
        if (clean == folder || clean.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool IsFuseMediumMount(const QString& rootPath, const QByteArray& type)
{
    if (type != "fuseblk" && type != "fuse" && !type.startsWith("fuse."))
        return false;
    // The temporary folder, the home folder and the session's folders hold FUSE mounts of programs.
    return IsWhereMediaAreMounted(rootPath);
}

QList<Volume> MountedVolumes()
{
    QList<Volume> told;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (info.isValid() && info.isReady())
            told.append(volumeOf(info.rootPath(), QString::fromLocal8Bit(info.device())));
    }
    // The toolkit's volumes in their order, and the FUSE media it left out where the system's table
    // has them.
    QList<Volume> result;
    qsizetype next = 0;
    for (const Mount& m : mountTable()) {
        if (next < told.size() && told.at(next).rootPath == m.rootPath)
            result.append(told.at(next++));
        else if (isFuseMediumWithoutRoom(m) &&
                 std::none_of(result.cbegin(), result.cend(),
                              [&](const Volume& v) { return v.rootPath == m.rootPath; }))
            result.append(volumeOf(m.rootPath, m.device));
    }
    while (next < told.size())
        result.append(told.at(next++));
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
