#pragma once

#include <QByteArray>
#include <QString>

// The file system a folder lies on, as the system's table of mounts names it ("ext4", "nfs4",
// "fuse.sshfs"), and whether it is one served over the network.
namespace shell {

// The type of the file system holding path (a folder or a file on it); empty where the path is on no
// readable volume.
QByteArray FileSystemTypeOf(const QString& path);

// Whether a file system of that type is served over the network (NFS, SMB/CIFS, sshfs, 9p, AFS, Ceph,
// GlusterFS, the desktops' gvfsd-fuse and kio-fuse, …). A file lock taken there need be none that the
// other computers see: NFS, CIFS and SMB lend locks that hold on this computer alone or none at all, as
// their mount options and servers have it, sshfs none. A free lock on such a folder says nothing of a program
// at work on it from another computer.
bool IsNetworkFileSystem(const QByteArray& type);

} // namespace shell
