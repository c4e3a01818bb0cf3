#pragma once

#include "core/mod_Main.h"

#include <QString>

namespace mod_Main {

// Takes the single-instance lock of dataFolder anew once the folder is back under its path after it
// went away while the program ran (a stick pulled and plugged in again, mounted anew). Where the lock
// this run holds is still the file at its place (a folder that never really went away), it is kept.
// Otherwise it lies on the file system that went away and is let go first. The lock file that the
// stick brings back names this very run (its process, computer and start) and is taken over; any
// other lock is judged as at a start. Taken, or what stands in the way.
InstanceLock RetakeSingleInstance(const QString& dataFolder);

// Keeps the single-instance lock of this run where its file is still the lock file of dataFolder
// and its file lock this run's; else lets that file go without removing what lies at the lock's
// place now. Whether it was kept.
bool KeepSingleInstance(const QString& dataFolder);

} // namespace mod_Main
