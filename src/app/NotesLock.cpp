#include "app/NotesLock.h"

#include "platform/registry/PrivateFolder.h"
#include "platform/registry/RegistryKey.h"

#include <QFileInfo>

namespace {

QString lockFile()
{
    const QString hive = RegistryKey::HiveFile(RegistryRoot::LocalMachine);
    return hive.isEmpty() ? QString() : hive + QStringLiteral("-angebote.lock");
}

} // namespace

NotesLock::NotesLock() : m_lock(lockFile())
{
    // The hive's own folder, made as the hive makes it.
    if (!m_lock.fileName().isEmpty() && PrivateFolder::MakePath(QFileInfo(m_lock.fileName()).absolutePath()))
        m_lock.lock();
}
