#include "core/mod_Main.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

namespace mod_Main {

namespace {

std::unique_ptr<QLockFile> gInstanceLock;

} // namespace

QString SingleInstanceLockFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Kalmora72.lock"));
}

InstanceLock TakeSingleInstance(const QString& dataFolder)
{
    const QString file = SingleInstanceLockFile(dataFolder);
    auto lock = std::make_unique<QLockFile>(file);
    // Only a lock whose program no longer runs is stale, however long the program has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Qt answers "held" for anything in the lock's place; only a lock file names a program.
        const QFileInfo there(file);
        const bool held = lock->error() == QLockFile::LockFailedError && there.isFile();
        return held ? InstanceLock::HeldByOther : InstanceLock::NotMade;
    }
    gInstanceLock = std::move(lock);
    return InstanceLock::Taken;
}

void ReleaseSingleInstance()
{
    gInstanceLock.reset();
}

} // namespace mod_Main
