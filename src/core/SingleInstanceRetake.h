#pragma once

#include "core/mod_Main.h"

#include <QString>

namespace mod_Main {

// Takes the single-instance lock of dataFolder anew once the folder is back under its path after it
// went away while the program ran (a stick pulled and plugged in again, mounted anew). The lock this
// run held lies on the file system that went away: it is let go first. The lock file that the stick
// brings back names this very run (its process, computer and start) and is taken over; any other
// lock is judged as at a start. Taken, or what stands in the way.
InstanceLock RetakeSingleInstance(const QString& dataFolder);

} // namespace mod_Main
