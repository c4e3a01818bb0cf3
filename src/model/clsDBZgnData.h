#pragma once

#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKla;
class clsUsers;

// The one object through which the windows reach the report-card database: it wraps the library's
// report-card interface and adds the in-memory side (open classes, users, default subject positions).
// It is made anew at each connect of the application object; nothing else keeps it.
class clsDBZgnData : public QObject {
    Q_OBJECT

public:
    explicit clsDBZgnData(QObject* parent = nullptr);
    ~clsDBZgnData() override;

    void SetNewSchueSortType(qint32 vSortType);
    // The program users, read on first use and kept with the facade; none when reading failed.
    clsUsers* Users();
    qint32 SchueSortType() const { return m_schueSortType; }

    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjDBZgnData, qint32 vSchueSortType);
    // The library interface, for the model objects that keep it.
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> ZgnDB() const { return m_db; }

    bool OpenDB(const QString& vstrZgnDB, const QString& vstrZgnDBPwd);
    void CloseDB();
    bool IsDBOpen() const { return m_isDBOpen; }

    // SQL of the windows, with every value as a bound parameter.
    ado::Recordset GetZgnDataReadForward(const QString& vstrSQL, const QVariantList& params = {});
    ado::Recordset GetZgnDataDynamic(const QString& vstrSQL, const QVariantList& params = {});

    bool DeleteFach(qint32 vlngFachID);
    bool DeleteKla(qint32 vlngKlaID);
    qint32 GetFachIdByBez(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong);
    bool IsFachExist(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong);
    qint32 GetKlaIdByCrits(const QString& vstrKlaBez, qint32 vlngKlaSt, qint32 vlngSJahr, qint32 vlngHJahr);

Q_SIGNALS:
    // Raised by the exchange, direct-connected; by-reference arguments are pointers.
    void KlasseExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr);
    void KlasseImportStarted(clsKla* rKla, bool* rIsCanceled);
    void KlasseImported();
    void StandardsImportStarted(Collection<QString>* rZgnFonts, bool* rIsCanceled, bool* rIsFontsOK);

private:
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_schueSortType = 1;
    bool m_isDBOpen = false;
    std::unique_ptr<clsUsers> m_users;
};
