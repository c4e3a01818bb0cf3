#include "core/mod_Main.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace mod_Main {

namespace {

std::unique_ptr<QLockFile> gInstanceLock;

} // namespace

QString SingleInstanceLockFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Kalmora72.lock"));
}

bool TakeSingleInstance()
{
    const QString file = SingleInstanceLockFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto lock = std::make_unique<QLockFile>(file);
    // Only a lock whose program no longer runs is stale, however long the program has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    gInstanceLock = std::move(lock);
    return true;
}

void ReleaseSingleInstance()
{
    gInstanceLock.reset();
}

} // namespace mod_Main
