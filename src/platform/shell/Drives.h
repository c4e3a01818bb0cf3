#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Drives as this system has them: mount points take the place of drive letters.
namespace shell {

// Free space in KB (1024 bytes) that the user can write on the volume holding a path (a mount
// point or any folder on it); 0 when the path is on no readable volume.
double FreeSpaceKB(const QString& path);

struct Volume {
    QString rootPath; // mount point
    QString device;   // block device, e.g. "/dev/sdb1"
};

// The mounted, ready volumes in the system's order. Every list of drives or mount points the
// program shows or proposes comes from here (or from RemovableMountPoints below, which reads it).
QList<Volume> MountedVolumes();

// The mount points of the removable volumes among the given ones, in their order: a volume is
// removable when the kernel marks its disk removable (sysBlockDir/<device>/removable, or that of
// the disk holding the partition) or when the desktop mounted it below /media or /run/media. The
// first floppy drive (fd0) is left out, as drive A: always was.
QStringList RemovableMountPoints(const QList<Volume>& volumes,
                                 const QString& sysBlockDir = QStringLiteral("/sys/class/block"));

// The removable volumes of this machine.
QStringList RemovableMountPoints();

// The seam through which tests decide which volumes the program sees, whatever the machine has
// mounted (a developer's stick below /media): from FixVolumes on, the mounted volumes are the
// given ones and the removable ones are the mount points named in removable, in their order (those
// not among mounted are added to it). ReleaseVolumes gives back the system's mount table. The
// program never fixes the list.
void FixVolumes(const QList<Volume>& mounted, const QStringList& removable);
void ReleaseVolumes();

} // namespace shell
