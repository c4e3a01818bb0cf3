#pragma once

#include "platform/shell/Drives.h"

#include <QString>
#include <QStringList>

// The drives a test sees are its own, whatever the machine has plugged in: its root file system and
// no removable drive (KALMORA_TEST_MAIN sets this up), or the sticks a test gives for a while:
//   const ScopedDrives stick({sticks.path()});
inline void FixNoRemovableDrives()
{
    shell::FixVolumes({{QStringLiteral("/"), QStringLiteral("/dev/root")}}, {});
}

class ScopedDrives {
public:
    explicit ScopedDrives(const QStringList& removable)
    {
        shell::FixVolumes({{QStringLiteral("/"), QStringLiteral("/dev/root")}}, removable);
    }
    ~ScopedDrives() { FixNoRemovableDrives(); }
    ScopedDrives(const ScopedDrives&) = delete;
    ScopedDrives& operator=(const ScopedDrives&) = delete;
};
