#include "dblib/clsDBZgnData.h"

#include "dblib/clsDBFas.h"
#include "dblib/clsDBKlaFas.h"
#include "dblib/clsDBKlaFasDefs.h"
#include "dblib/clsDBKlaGesNos.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBKlasDefs.h"
#include "dblib/clsDBSchues.h"
#include "dblib/clsDBUsers.h"
#include "platform/base/KalmoError.h"

#include <QFileInfo>

namespace {
const QString Module = QStringLiteral("cZgnDB");
}

clsDBZgnData::clsDBZgnData() = default;

clsDBZgnData::~clsDBZgnData()
{
    CloseDB();
}

void clsDBZgnData::Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd)
{
    m_sysDB = vstrSysDB;
    m_user = vstrUser;
    m_userPwd = vstrUserPwd;
}

template <class T> std::shared_ptr<T> clsDBZgnData::table(std::shared_ptr<T>& slot)
{
    if (!slot) {
        slot = std::make_shared<T>();
        slot->Init(m_conn);
    }
    return slot;
}

std::shared_ptr<clsDBFas> clsDBZgnData::Fas()
{
    return table(m_fas);
}

std::shared_ptr<clsDBKlaFasDefs> clsDBZgnData::KlaFasDefs()
{
    return table(m_klaFasDefs);
}

std::shared_ptr<clsDBKlaFas> clsDBZgnData::KlaFas()
{
    return table(m_klaFas);
}

std::shared_ptr<clsDBKlaGesNos> clsDBZgnData::KlaGesNos()
{
    return table(m_klaGesNos);
}

std::shared_ptr<clsDBKlasDefs> clsDBZgnData::KlasDefs()
{
    return table(m_klasDefs);
}

std::shared_ptr<clsDBKlas> clsDBZgnData::Klas()
{
    return table(m_klas);
}

std::shared_ptr<clsDBUsers> clsDBZgnData::Users()
{
    return table(m_users);
}

std::shared_ptr<clsDBSchues> clsDBZgnData::Schues()
{
    return table(m_schues);
}

bool clsDBZgnData::ConnectDB(const QString& vstrDB, const QString& vstrDbPwd)
{
    Q_UNUSED(vstrDbPwd);
    try {
        // A failed open leaves the new, unopened connection here; CloseDB lets it go.
        m_conn = ado::Connection();
        m_conn.Open(vstrDB);
        if (!m_conn.TableExists(QStringLiteral("tbDBVer"))) {
            m_conn.Close();
            throw KalmoError(KalmoError::NotADatabase,
                             QStringLiteral("Die Datei „%1“ ist keine Kalmora-Datenbank.")
                                 .arg(QFileInfo(vstrDB).fileName()),
                             QStringLiteral("SQLite"));
        }
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ConnectZgnDB"));
    }
}

bool clsDBZgnData::CloseDB() noexcept
{
    m_users.reset();
    m_schues.reset();
    m_klas.reset();
    m_klasDefs.reset();
    m_klaFas.reset();
    m_klaFasDefs.reset();
    m_fas.reset();
    m_klaGesNos.reset();
    m_conn.Close();
    m_conn = ado::Connection();
    return false;
}

ado::Recordset clsDBZgnData::GetRSetReadForwardOnly(const QString& vstrSQL, const QVariantList& params)
{
    return basDBProcs::OpenRsForwardReadOnly(m_conn, vstrSQL, params);
}

ado::Recordset clsDBZgnData::GetRSetDynamic(const QString& vstrSQL, const QVariantList& params)
{
    try {
        return ado::Recordset::Open(m_conn, vstrSQL, params, ado::CursorType::Keyset,
                                    ado::LockType::Optimistic);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetRSetDynamic"));
    }
}
