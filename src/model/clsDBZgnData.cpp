#include "model/clsDBZgnData.h"

#include "app/CritErrorHandler.h"
#include "app/clsUsers.h"
#include "dblib/clsDBFas.h"
#include "dblib/clsDBKlas.h"
#include "dblib/clsDBZgnData.h"

namespace {
const QString Module = QStringLiteral("cDBZgnData");
}

clsDBZgnData::clsDBZgnData(QObject* parent) : QObject(parent) {}

clsDBZgnData::~clsDBZgnData()
{
    try {
        if (m_isDBOpen && m_db)
            m_db->CloseDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Class_Terminate"));
    }
}

void clsDBZgnData::SetNewSchueSortType(qint32 vSortType)
{
    m_schueSortType = vSortType;
}

clsUsers* clsDBZgnData::Users()
{
    try {
        if (!m_users) {
            if (!m_db)
                throw KalmoError(KalmoError::ObjectNotSet,
                                 QStringLiteral("Die Datenbank ist nicht geöffnet."), Module);
            auto users = std::make_unique<clsUsers>();
            users->Init(m_db->Users());
            users->OpenFromDB();
            m_users = std::move(users);
        }
        return m_users.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Users"));
        return nullptr;
    }
}

void clsDBZgnData::Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjDBZgnData, qint32 vSchueSortType)
{
    m_db = std::move(robjDBZgnData);
    m_schueSortType = vSchueSortType;
}

bool clsDBZgnData::OpenDB(const QString& vstrZgnDB, const QString& vstrZgnDBPwd)
{
    try {
        m_db->ConnectDB(vstrZgnDB, vstrZgnDBPwd);
        m_isDBOpen = true;
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenDBConnection"));
        return false;
    }
}

void clsDBZgnData::CloseDB()
{
    try {
        if (m_db)
            m_db->CloseDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CloseDB"));
    }
}

ado::Recordset clsDBZgnData::GetZgnDataReadForward(const QString& vstrSQL, const QVariantList& params)
{
    return m_db->GetRSetReadForwardOnly(vstrSQL, params);
}

ado::Recordset clsDBZgnData::GetZgnDataDynamic(const QString& vstrSQL, const QVariantList& params)
{
    return m_db->GetRSetDynamic(vstrSQL, params);
}

bool clsDBZgnData::DeleteFach(qint32 vlngFachID)
{
    return m_db->DeleteFach(vlngFachID);
}

bool clsDBZgnData::DeleteKla(qint32 vlngKlaID)
{
    return m_db->Klas()->DeleteKla(vlngKlaID);
}

qint32 clsDBZgnData::GetFachIdByBez(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2,
                                    bool vIsLong)
{
    return m_db->Fas()->GetFaIdByBez(vKlaSt, vFaBez, vFaBez2, vIsLong);
}

bool clsDBZgnData::IsFachExist(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong)
{
    return m_db->Fas()->IsFaExist(vKlaSt, vFaBez, vFaBez2, vIsLong);
}

qint32 clsDBZgnData::GetKlaIdByCrits(const QString& vstrKlaBez, qint32 vlngKlaSt, qint32 vlngSJahr,
                                     qint32 vlngHJahr)
{
    return m_db->Klas()->GetKlaIdByCrits(vstrKlaBez, vlngKlaSt, vlngSJahr, vlngHJahr);
}
