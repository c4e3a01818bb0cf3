#include "dblib/clsZeugnisDBs.h"

#include "dblib/basDBProcs.h"
#include "dblib/clsDBTxtData.h"
#include "dblib/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/base/KalmoError.h"

#include <QFileInfo>
#include <sqlite3.h>

clsZeugnisDBs::clsZeugnisDBs() = default;
clsZeugnisDBs::~clsZeugnisDBs() = default;

std::shared_ptr<clsDBTxtData> clsZeugnisDBs::TxtData()
{
    if (!m_txtData) {
        m_txtData = std::make_shared<clsDBTxtData>();
        m_txtData->Init(m_sysDB, m_user, m_userPwd);
    }
    return m_txtData;
}

std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> clsZeugnisDBs::ZgnData()
{
    if (!m_zgnData) {
        m_zgnData = std::make_shared<OVXKalmoDBDll72::clsDBZgnData>();
        m_zgnData->Init(m_sysDB, m_user, m_userPwd);
    }
    return m_zgnData;
}

void clsZeugnisDBs::Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd)
{
    m_sysDB = vstrSysDB;
    m_user = vstrUser;
    m_userPwd = vstrUserPwd;
}

void clsZeugnisDBs::CompactDB(const QString& vstrDB, const QString& vstrDbPwd, const QString& vstrDestDB)
{
    Q_UNUSED(vstrDbPwd);
    try {
        // An empty file is the one made ready for the copy, with the mode and group it keeps.
        if (QFileInfo::exists(vstrDestDB) && QFileInfo(vstrDestDB).size() > 0)
            throw KalmoError(
                KalmoError::FileAlreadyExists,
                QStringLiteral("Die Zieldatei „%1“ gibt es bereits.").arg(QFileInfo(vstrDestDB).fileName()));
        ado::Connection conn;
        try {
            conn.Open(vstrDB, ado::Connection::OpenMode::ReadOnly);
        } catch (const KalmoError& e) {
            // A commit broken off (a link swapped in for its journal by another account) left the
            // journal behind: the copy reads the file once it is rolled back, which only a
            // connection that may write does.
            if (e.Number() != SQLITE_READONLY_ROLLBACK)
                throw;
            RollBackUnfinished(vstrDB);
            conn.Open(vstrDB, ado::Connection::OpenMode::ReadOnly);
        }
        conn.CopyInto(vstrDestDB);
        conn.Close();
    } catch (...) {
        basDBProcs::ReRaiseError(QStringLiteral("cZeugnisDBs"), QStringLiteral("CompactDB"));
    }
}

void clsZeugnisDBs::RollBackUnfinished(const QString& vstrDB)
{
    try {
        ado::Connection conn;
        // Opening reads the schema, and SQLite applies a hot journal before its first read.
        conn.Open(vstrDB, ado::Connection::OpenMode::ReadWrite);
        conn.Close();
    } catch (...) {
        basDBProcs::ReRaiseError(QStringLiteral("cZeugnisDBs"), QStringLiteral("RollBackUnfinished"));
    }
}
