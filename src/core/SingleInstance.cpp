#include "core/mod_Main.h"

#include "platform/base/FolderShare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mod_Main {

namespace {

// The lock of this run: its open file, whose file lock tells every other start that the program
// runs, and which file it is, so that the end removes only this run's lock, never one that another
// computer put in its place after taking the folder over.
class OwnLock {
public:
    ~OwnLock() { Release(); }

    void Hold(int fd, const QByteArray& path)
    {
        Release();
        struct stat st {};
        ::fstat(fd, &st);
        mFd = fd;
        mPath = path;
        mDev = st.st_dev;
        mIno = st.st_ino;
    }

    void Release()
    {
        if (mFd < 0)
            return;
        struct stat st {};
        if (::stat(mPath.constData(), &st) == 0 && st.st_dev == mDev && st.st_ino == mIno)
            ::unlink(mPath.constData());
        ::close(mFd);
        mFd = -1;
    }

private:
    int mFd = -1;
    QByteArray mPath;
    dev_t mDev = 0;
    ino_t mIno = 0;
};

OwnLock gInstanceLock;

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QString accountName()
{
    const uid_t uid = ::geteuid();
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// The lines of a lock: process, program, computer, machine id, start (boot id), account. The first
// five are the ones the toolkit's lock file holds, so every version of the program reads who holds it.
QByteArray holderLines()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + "\nKalmora72\n" +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + accountName().toUtf8() + '\n';
}

// What lies in the lock's place.
struct Found {
    enum What { Nothing, NoLock, Lock } what = Nothing;
    InstanceLockHolder holder;
    // A running program holds its file lock (on this computer, or one sharing file locks with it).
    bool locked = false;
};

Found look(const QByteArray& path)
{
    Found found;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        found.what = errno == ENOENT ? Found::Nothing : Found::NoLock;
        return found;
    }
    struct stat st {};
    QByteArray content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        found.what = Found::Lock;
        char buffer[1024];
        ssize_t n = 0;
        while (content.size() < 4096 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
            content.append(buffer, n);
        found.locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    } else {
        found.what = Found::NoLock;
    }
    ::close(fd);
    const QList<QByteArray> lines = content.split('\n');
    const auto line = [&lines](int i) {
        return i < lines.size() ? QString::fromUtf8(lines.at(i)).trimmed() : QString();
    };
    InstanceLockHolder& h = found.holder;
    h.Pid = line(0).toLongLong();
    h.Host = line(2);
    h.Boot = line(4);
    h.Account = line(5);
    h.Since = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    return found;
}

// Who holds a lock, and whether it is a leftover of this computer: one of this computer's name and
// start whose program has ended. Every other lock whose program cannot be seen running here is asked
// about: one of another computer's name (computers cloned from one image share their machine id,
// never their names), or one of this computer's name from another start (or from another computer of
// the same name), whose process number means nothing now.
InstanceLock judge(const Found& found, bool* leftOverHere)
{
    *leftOverHere = false;
    const InstanceLockHolder& h = found.holder;
    // An empty lock with its file lock held is a program in the middle of its start.
    if (h.Pid <= 0 || h.Host.isEmpty())
        return found.locked ? InstanceLock::HeldHere : InstanceLock::LeftOver;
    if (h.Host != QSysInfo::machineHostName())
        return InstanceLock::HeldElsewhere;
    if (found.locked)
        return InstanceLock::HeldHere;
    const QString boot = QString::fromLatin1(QSysInfo::bootUniqueId());
    if (boot.isEmpty() || h.Boot != boot)
        return InstanceLock::HeldHereBefore;
    // A process of another account answers "no right", and runs all the same.
    if (processRuns(h.Pid))
        return InstanceLock::HeldHere;
    *leftOverHere = true;
    return InstanceLock::LeftOver;
}

bool sameHolder(const InstanceLockHolder& a, const InstanceLockHolder& b)
{
    return a.Pid == b.Pid && a.Host == b.Host && a.Account == b.Account && a.Boot == b.Boot &&
           a.Since == b.Since;
}

enum class Removal { Removed, Changed, Failed };

// Removes the lock only while it still names that holder. Removing a file needs the folder's write
// right alone: the lock of another account is never opened for writing.
Removal removeIfStill(const QByteArray& path, const InstanceLockHolder& holder)
{
    const Found now = look(path);
    if (now.what != Found::Lock || !sameHolder(now.holder, holder))
        return Removal::Changed;
    return ::unlink(path.constData()) == 0 || errno == ENOENT ? Removal::Removed : Removal::Failed;
}

enum class Made { Yes, Exists, Failed };

// Makes the lock file, only where none is: on every file system, a stick's and a share's too, one of
// two starts at the same moment makes it. Its file lock is held while the program runs.
Made make(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? Made::Exists : Made::Failed;
    // In a data folder its group shares, the lock is the group's and writable for it, as everything
    // the program makes there, whatever the account's umask.
    FolderShare::AdoptOpen(fd, file);
    // A start that looks at the lock holds its file lock for a moment; a file system without file
    // locks leaves the process check alone.
    for (int i = 0; i < 100 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; ++i)
        QThread::msleep(10);
    const QByteArray lines = holderLines();
    if (::write(fd, lines.constData(), size_t(lines.size())) != lines.size() || ::fsync(fd) != 0) {
        ::unlink(path.constData());
        ::close(fd);
        return Made::Failed;
    }
    gInstanceLock.Hold(fd, path);
    return Made::Yes;
}

} // namespace

QString SingleInstanceLockFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Kalmora72.lock"));
}

InstanceLock TakeSingleInstance(const QString& dataFolder, InstanceLockHolder* holder)
{
    const QString file = SingleInstanceLockFile(dataFolder);
    const QByteArray path = QFile::encodeName(file);
    // A few rounds: a leftover removed here may be replaced by another start at the same moment.
    for (int round = 0; round < 3; ++round) {
        switch (make(file)) {
        case Made::Yes:
            return InstanceLock::Taken;
        case Made::Failed:
            return InstanceLock::NotMade;
        case Made::Exists:
            break;
        }
        const Found found = look(path);
        if (found.what == Found::Nothing)
            continue;
        // Something in the lock's place that no program made is no other program.
        if (found.what == Found::NoLock)
            return InstanceLock::NotMade;
        if (holder)
            *holder = found.holder;
        bool leftOverHere = false;
        const InstanceLock lock = judge(found, &leftOverHere);
        if (!leftOverHere)
            return lock;
        if (removeIfStill(path, found.holder) == Removal::Failed)
            return InstanceLock::NotRemoved;
    }
    return InstanceLock::NotMade;
}

InstanceLock TakeOverSingleInstance(const QString& dataFolder, InstanceLockHolder& holder)
{
    // A lock that changed since the question (another computer took the folder, a program here
    // started) is judged afresh, and asked about again with its new holder.
    if (removeIfStill(QFile::encodeName(SingleInstanceLockFile(dataFolder)), holder) == Removal::Failed)
        return InstanceLock::NotRemoved;
    return TakeSingleInstance(dataFolder, &holder);
}

void ReleaseSingleInstance()
{
    gInstanceLock.Release();
}

} // namespace mod_Main
