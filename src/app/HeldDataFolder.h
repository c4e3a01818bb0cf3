#pragma once

#include "platform/ado/RegularFileVfs.h"
#include "platform/base/DataFolder.h"

#include <QString>

// A step done in her data folder as the step found it (a compaction, a restore): the folder that holds
// dbFile is held for the step's life (DataFolder::Hold), and the database engine reaches that folder's
// files through it, so that another folder put at the path meanwhile (an older copy of her stick) gets
// nothing: no copy, no lock, no journal rolled back. Released in the reverse order when the step ends.
class HeldDataFolder {
public:
    explicit HeldDataFolder(const QString& dbFile);
    HeldDataFolder(const HeldDataFolder&) = delete;
    HeldDataFolder& operator=(const HeldDataFolder&) = delete;

    const DataFolder::Hold& Held() const { return m_held; }

private:
    DataFolder::Hold m_held;
    ado::RegularFileVfs::ThroughFolder m_through;
};
