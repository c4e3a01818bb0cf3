#include "platform/registry/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFolder {

#ifdef Q_OS_UNIX

namespace {

// Gives the entry open as fd the mode wanted when it is this account's own; true when it is its own.
bool ownWithMode(int fd, mode_t wanted)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 07777) == wanted || ::fchmod(fd, wanted) == 0;
}

} // namespace

bool MakePath(const QString& folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The folders missing below the first one that is there, outermost first.
    QStringList missing;
    for (QString at = path; !QFileInfo::exists(at); at = QFileInfo(at).absolutePath()) {
        if (QFileInfo(at).isSymLink() || at == QFileInfo(at).absolutePath())
            return false;
        missing.prepend(at);
    }
    for (const QString& made : missing) {
        const QByteArray native = QFile::encodeName(made);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        // The umask may have taken more than others' rights; the owner's are given back, through a
        // descriptor of the folder itself and never through a link put there meanwhile.
        const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        ownWithMode(fd, 0700);
        ::close(fd);
    }
    return QFileInfo(path).isDir();
}

bool KeepPrivate(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool own = false;
    if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
        own = ownWithMode(fd, st.st_mode & 0700);
    ::close(fd);
    return own;
}

#else

bool MakePath(const QString& folder)
{
    return QDir().mkpath(folder);
}

bool KeepPrivate(const QString& path)
{
    return QFileInfo::exists(path);
}

#endif

} // namespace PrivateFolder
