#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Drives as this system has them: mount points take the place of drive letters.
namespace shell {

// Free space in KB (1024 bytes) that the user can write on the volume holding a path (a mount
// point or any folder on it); 0 when the path is on no readable volume.
double FreeSpaceKB(const QString& path);

// The free bytes that the user can write on the volume holding a path, as FreeSpaceKB; -1 where the
// volume tells nothing of its room (a FUSE driver that reports no blocks at all, as fusefat does for
// FAT32): a copy there is tried, and its own failure says whether it fitted.
qint64 FreeBytesIfTold(const QString& path);

// What the volume holding a path reports of its size and of the room the user can write on it, in
// bytes. A volume that reports no blocks at all (total 0, as fusefat does for a FAT32 stick) tells
// nothing of its room, however full or empty it is.
struct Room {
    qint64 total = 0;
    qint64 available = 0;
};

// The room the volume holding a path reports; nothing told (0, 0) where the path is on no readable
// volume.
Room RoomOf(const QString& path);

// Whether a file of that many bytes is written onto a volume that reports room: where it tells its room,
// when that room takes the file; where it tells nothing, always: the write is tried, and a write that
// does not fit fails with a full disk, said from that failure's cause.
bool MayHold(const Room& room, qint64 bytes);

struct Volume {
    QString rootPath; // mount point
    QString device;   // block device, e.g. "/dev/sdb1"
};

// The mounted, ready volumes of this machine in the system's order (SystemDrives reads them here).
QList<Volume> MountedVolumes();

// Whether a mount of the system's table, by its mount point and file system type, is a medium served by
// a FUSE driver in a folder where removable media are mounted (/media, /run/media, /mnt and the folders
// below them). The toolkit leaves out of its list every volume that reports no blocks, as the system's
// own file systems do and fusefat does for a FAT32 stick; such a medium is among the drives all the
// same. Any other FUSE mount (an AppImage's own in the temporary folder, a program's in the home
// folder) is no drive she plugged in.
bool IsFuseMediumMount(const QString& rootPath, const QByteArray& type);
// Whether path lies in a folder where removable media are mounted (/media, /run/media, /mnt): a medium
// there can be away (a stick not plugged in), one anywhere else cannot.
bool IsWhereMediaAreMounted(const QString& path);

// The mount points of the removable volumes among the given ones, in their order: a volume is
// removable when the kernel marks its disk removable (sysBlockDir/<device>/removable, or that of
// the disk holding the partition) or when the desktop mounted it below /media or /run/media. The
// first floppy drive (fd0) is left out, as drive A: always was.
QStringList RemovableMountPoints(const QList<Volume>& volumes,
                                 const QString& sysBlockDir = QStringLiteral("/sys/class/block"));

// The drives the program offers: the machine's in the program, a test's own (its root file system
// and the sticks it plugs in) in a test, whatever the machine has mounted. The program is given one
// where it starts and passes it on; nothing switches it behind its back.
class Drives {
public:
    virtual ~Drives() = default;
    // The mounted, ready volumes in their order.
    virtual QList<Volume> Mounted() const = 0;
    // The mount points of the removable ones among them, in their order.
    virtual QStringList Removable() const = 0;
};

// This machine's drives, read anew at each question (a stick is plugged in or pulled at any time).
const Drives& SystemDrives();

} // namespace shell
