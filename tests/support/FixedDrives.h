#pragma once

#include "platform/shell/Drives.h"

#include <QString>
#include <QStringList>

// The drives a test sees are its own, whatever the machine has plugged in: its root file system and
// the sticks it plugs in, each a folder of its own, after the mounted volumes.
class FixedDrives : public shell::Drives {
public:
    explicit FixedDrives(const QStringList& removable = {}) : m_removable(removable) {}

    QList<shell::Volume> Mounted() const override
    {
        QList<shell::Volume> mounted{{QStringLiteral("/"), QStringLiteral("/dev/root")}};
        for (const QString& root : m_removable)
            mounted.append({root, QString()});
        return mounted;
    }
    QStringList Removable() const override { return m_removable; }

    void Plug(const QStringList& removable) { m_removable = removable; }

private:
    QStringList m_removable;
};

// The drives of the test program, which its application objects and started programs are given:
// no removable drive until a test plugs some in for a while:
//   const ScopedDrives stick({sticks.path()});
inline FixedDrives& TestDrives()
{
    static FixedDrives drives;
    return drives;
}

class ScopedDrives {
public:
    explicit ScopedDrives(const QStringList& removable) { TestDrives().Plug(removable); }
    ~ScopedDrives() { TestDrives().Plug({}); }
    ScopedDrives(const ScopedDrives&) = delete;
    ScopedDrives& operator=(const ScopedDrives&) = delete;
};
