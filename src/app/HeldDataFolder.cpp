/*
 * Points the database engine at the held folder's descriptor.
 */
#include "app/HeldDataFolder.h"

#include "platform/ado/Connection.h"

#include <QFileInfo>

// m_held, declared first, is constructed before OpenFolder runs.
HeldDataFolder::HeldDataFolder(const QString& dbFile)
    : m_through(QFileInfo(ado::Connection::EnginePath(dbFile)).path(),
                DataFolder::Current().OpenFolder(QString()).Fd())
{
}
