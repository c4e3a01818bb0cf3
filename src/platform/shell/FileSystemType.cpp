#include "platform/shell/FileSystemType.h"

#include <QStorageInfo>

namespace shell {

QByteArray FileSystemTypeOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QStorageInfo info(path);
    return info.isValid() ? info.fileSystemType() : QByteArray();
}

bool IsNetworkFileSystem(const QByteArray& type)
{
    // The kernel's own network file systems, and the FUSE drivers that reach a server ("fuse." and the
    // driver's name); among them the desktops' own, through which a file manager's connection to a
    // server (smb://, sftp://) is reached as a folder: GNOME's gvfsd-fuse and KDE's kio-fuse.
    static const QByteArrayList network{"nfs",       "nfs4",   "cifs",      "smb3",       "smbfs",
                                        "smb",       "ncpfs",  "9p",        "afs",        "ceph",
                                        "glusterfs", "lustre", "coda",      "davfs",      "sshfs",
                                        "s3fs",      "rclone", "curlftpfs", "gvfsd-fuse", "kio-fuse"};
    const QByteArray name = type.startsWith("fuse.") ? type.mid(5) : type;
    return network.contains(name.toLower());
}

} // namespace shell
