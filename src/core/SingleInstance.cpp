#include "core/mod_Main.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <memory>

namespace mod_Main {

namespace {

std::unique_ptr<QLockFile> gInstanceLock;

bool processRuns(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Who holds the lock that the toolkit refused. It removes a lock of this computer whose program
// has ended by itself, so a lock naming this computer's name with a live process is a program here.
// A lock of this name whose process is gone comes from another computer of the same name (the
// toolkit tells computers apart by their machine id, and checks processes only on its own).
InstanceLock holderOf(const QLockFile& lock, const QString& file, InstanceLockHolder* holder)
{
    qint64 pid = 0;
    QString host;
    QString app;
    const bool named = lock.getLockInfo(&pid, &host, &app) && !host.isEmpty();
    if (holder) {
        holder->Host = named ? host : QString();
        holder->Since = QFileInfo(file).lastModified();
    }
    if (!named)
        return InstanceLock::LeftOver;
    if (host == QSysInfo::machineHostName() && processRuns(pid))
        return InstanceLock::HeldHere;
    return InstanceLock::HeldElsewhere;
}

} // namespace

QString SingleInstanceLockFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Kalmora72.lock"));
}

InstanceLock TakeSingleInstance(const QString& dataFolder, InstanceLockHolder* holder)
{
    const QString file = SingleInstanceLockFile(dataFolder);
    auto lock = std::make_unique<QLockFile>(file);
    // Only a lock whose program no longer runs is stale, however long the program has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Qt answers "held" for anything in the lock's place; only a lock file names a program.
        const QFileInfo there(file);
        if (lock->error() != QLockFile::LockFailedError || !there.isFile())
            return InstanceLock::NotMade;
        return holderOf(*lock, file, holder);
    }
    gInstanceLock = std::move(lock);
    return InstanceLock::Taken;
}

InstanceLock TakeOverSingleInstance(const QString& dataFolder)
{
    const QString file = SingleInstanceLockFile(dataFolder);
    QLockFile old(file);
    // A program started on this computer in the meantime keeps its lock.
    if (holderOf(old, file, nullptr) != InstanceLock::HeldHere)
        old.removeStaleLockFile();
    return TakeSingleInstance(dataFolder);
}

void ReleaseSingleInstance()
{
    gInstanceLock.reset();
}

} // namespace mod_Main
