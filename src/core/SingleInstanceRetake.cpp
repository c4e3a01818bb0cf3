#include "core/SingleInstanceRetake.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace mod_Main {

namespace {

// A lock naming this process on this computer in this start was written by this run: no other
// program can name the same process number on the same computer within one start.
bool namesThisRun(const InstanceLockHolder& holder)
{
    return holder.Pid == QCoreApplication::applicationPid() && holder.Host == QSysInfo::machineHostName() &&
           holder.Boot == QString::fromLatin1(QSysInfo::bootUniqueId());
}

} // namespace

InstanceLock RetakeSingleInstance(const QString& dataFolder)
{
    // A folder that never went away keeps the lock it had. Where its file went away, the file lock
    // this run holds is on that file, and another program on the folder now would not see it.
    if (KeepSingleInstance(dataFolder))
        return InstanceLock::Taken;
    InstanceLockHolder holder;
    InstanceLock lock = TakeSingleInstance(dataFolder, &holder);
    // Where the file lock cannot be tried, the lock file that came back names a running process, this
    // one: it is our own of before (where file locks work, its free file lock made it a leftover).
    if (lock == InstanceLock::HeldHere && namesThisRun(holder))
        lock = TakeOverSingleInstance(dataFolder, holder);
    return lock;
}

} // namespace mod_Main
