#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKla;
class clsKlas;
class clsKlaFaDefs;
class clsKlaDef;
class clsSearchZgns;
class clsUsers;
class clsVerInfo;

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

    // The default subject positions of one class level at a time, made on first use and kept; the
    // caller names the level (Init) and reads (OpenFromDB). A failure is reported and gives none.
    std::shared_ptr<clsKlaFaDefs> KlaFaDefs();
    // The classes held open; made on first use (a failure is reported and gives none).
    std::shared_ptr<clsKlas> KlasOpen();
    // Where new classes of levels 3 and 4 take the school's subject-combination flag from.
    void SetFaCombFlagSource(std::function<bool(qint32 klaSt)> source);
    // Where new classes take the school's class teacher's title code from.
    void SetKlaLehrerGeschlSource(std::function<qint32()> source);

    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjDBZgnData, qint32 vSchueSortType);
    // The library interface, for the model objects that keep it.
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> ZgnDB() const { return m_db; }

    // Connects the library interface to the database; a failure is reported and answers false. With
    // seen (every connection after the first of the run) the opening judges the file by that state
    // (OVXKalmoDBDll72::clsDBZgnData::ConnectDB), and a failure is handed on instead: the caller tells
    // a file that is not hers, or none, from a fault.
    bool OpenDB(const QString& vstrZgnDB, const QString& vstrZgnDBPwd,
                std::optional<ado::SeenState> seen = std::nullopt);
    void CloseDB();
    bool IsDBOpen() const { return m_isDBOpen; }
    // Hands the library interface's open connection over to a facade made anew (TakeOpenDB), which works
    // on with it: this facade no longer closes it when it goes.
    void HandOverDB() { m_isDBOpen = false; }
    // Takes the library interface's connection as it is, open already (made anew by a step that held the
    // data folder), instead of opening it anew by its path.
    void TakeOpenDB();

    // SQL of the windows, with every value as a bound parameter.
    ado::Recordset GetZgnDataReadForward(const QString& vstrSQL, const QVariantList& params = {});
    ado::Recordset GetZgnDataDynamic(const QString& vstrSQL, const QVariantList& params = {});

    // The class standards of a class level and half-year: as a recordset (failures pass to the
    // caller) and as a value (a failure, also a missing row, is reported and gives none).
    ado::Recordset GetKlaDefaultData(qint32 vlngKlaSt, qint32 vlngHJ);
    std::shared_ptr<clsKlaDef> GetKlaDef(qint32 vlngKlaSt, qint32 vlngHJ);

    bool DeleteFach(qint32 vlngFachID);
    bool DeleteKla(qint32 vlngKlaID);
    qint32 GetFachIdByBez(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong);
    bool IsFachExist(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong);
    qint32 GetKlaIdByCrits(const QString& vstrKlaBez, qint32 vlngKlaSt, qint32 vlngSJahr, qint32 vlngHJahr);

    // Designations of the stored classes of a level whose positions hold the subject; the class
    // levels whose catalogue has a subject of that name. Nothing found gives no collection, as does
    // a failure (reported).
    std::optional<Collection<QString>> GetAllKlasWithFach(qint32 lKlaSt, qint32 lFachID);
    std::optional<Collection<QString>> GetAllKlaStsWithFach(const QString& vFaBez, const QString& vFaBez2,
                                                            bool vIsLong);

    // Every stored pupil matching the criteria (0 or empty: any), by school year, half-year, level,
    // designation, surname and first name; nothing found gives an empty list, a failure none.
    std::shared_ptr<clsSearchZgns> GetAllZgnsByCrit(qint32 vSJahr, qint32 vHjahr, qint32 vKlaSt,
                                                    const QString& vKlaBez, const QString& vSchueName,
                                                    const QString& vSchueVorname);

    // --- Exchange of classes and standards -----------------------------------------------------
    // Each reports its failure and answers false. The exchange starts with no class held.
    bool ExportKlasByIDsToDB(const QString& vExpDB, const QString& vExpDBPwd,
                             const Collection<qint32>& rKlaIDs);
    bool ExportStndsToDB(const QString& vExpDB, const QString& vExpDBPwd);
    // Each class is stored with its positions, averages, pupils and report rows in one transaction;
    // any failure takes that class back and ends the import with false.
    bool ImportKlasByIDsFromDB(const QString& vImpDB, const QString& vImpDBPwd,
                               const Collection<qint32>& rKlaIDs);
    // The school data, catalogue, class standards and default positions of the file, all or nothing.
    bool ImportStndsFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    // The version of an exchange file; 0 and 0 when it cannot be read or has no version row.
    std::shared_ptr<clsVerInfo> GetVerInfoFromDB(const QString& vImpDB, const QString& vImpDBPwd);

Q_SIGNALS:
    // Raised by the exchange, direct-connected; by-reference arguments are pointers.
    void KlasseExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr);
    void KlasseImportStarted(clsKla* rKla, bool* rIsCanceled);
    void KlasseImported();
    void StandardsImportStarted(Collection<QString>* rZgnFonts, bool* rIsCanceled, bool* rIsFontsOK);

private:
    // Adds the exchange file's catalogue subjects that the catalogue lacks.
    bool ImportFasFromDB(const QString& vImpDB, const QString& vImpDBPwd);

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    std::shared_ptr<clsKlas> m_klasOpen;
    std::shared_ptr<clsKlaFaDefs> m_klaFaDefs;
    std::function<bool(qint32)> m_faCombFlag;
    std::function<qint32()> m_klaLehrerGeschl;
    qint32 m_schueSortType = 1;
    bool m_isDBOpen = false;
    std::unique_ptr<clsUsers> m_users;
};
