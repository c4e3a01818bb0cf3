#pragma once

#include "dblib/basDBProcs.h"
#include "platform/ado/Attachment.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class clsDBSchues;
class clsDBUsers;
class clsDBKlas;
class clsDBKlasDefs;
class clsDBKlaGesNos;
class clsDBKlaFas;
class clsDBKlaFasDefs;
class clsDBFas;

namespace OVXKalmoDBDll72 {

// The library's report-card interface: one connection to one report-card or exchange database, the
// table objects on it (made on first use, made anew after a reconnect) and raw recordsets over SQL.
class clsDBZgnData {
public:
    clsDBZgnData();
    ~clsDBZgnData();

    // Keeps the workgroup file, account and password. SQLite files have no accounts: the values are
    // kept for the interface and protect nothing.
    void Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd);

    std::shared_ptr<clsDBFas> Fas();
    std::shared_ptr<clsDBKlaFasDefs> KlaFasDefs();
    std::shared_ptr<clsDBKlaFas> KlaFas();
    std::shared_ptr<clsDBKlaGesNos> KlaGesNos();
    std::shared_ptr<clsDBKlasDefs> KlasDefs();
    std::shared_ptr<clsDBKlas> Klas();
    std::shared_ptr<clsDBUsers> Users();
    std::shared_ptr<clsDBSchues> Schues();

    // Opens a report-card database. A missing file, a file that is no database, or a database
    // without the version table of the report-card layout is a failure. With seen (every connection
    // after the first of the run) the file is judged by the state the run saw last and a file that is
    // not hers is refused, looked at only (ado::Connection::Open); the connection then stays closed
    // for that reason and keeps knowing that state.
    bool ConnectDB(const QString& vstrDB, const QString& vstrDbPwd,
                   std::optional<ado::SeenState> seen = std::nullopt);
    // Opens the database at vstrDB anew on the connection this object has, judged by seen and checked
    // as ConnectDB does: the table objects made and every holder of the connection (an open class's,
    // the step that is running) go on on the file opened now, where ConnectDB would leave them on the
    // closed one. For her folder taken back, whose file is hers in the state seen.
    bool ReopenDB(const QString& vstrDB, const ado::SeenState& seen);
    // Closes the connection and lets the table objects go; never fails.
    bool CloseDB() noexcept;
    // What every use of this object's connection, through this object, a table object or any other
    // holder, asks first where the file at the database's path is no longer the one the connection
    // opened (a stick plugged in again comes back as a new mount at the same path): takeBack, the
    // owner's one judgement of what lies there, which opens the connection anew in place (ReopenDB)
    // where it is her folder back; the use then goes on on whatever connection it left. Not inside a
    // transaction or an export batch, and never from within itself (ado::Connection::SetTakeBack).
    // Every connection this object makes asks it.
    void SetTakeBack(std::function<void()> takeBack);
    // Closes the connection and keeps it closed for the reason why, which every later use of the
    // database raises (ado::Connection::KeepClosed). An opening that another account's entry on the
    // way refused keeps it closed with its refusal the same way. A reason that names no cause of its
    // own is raised as KalmoError::KeptClosed, with its sentence.
    void KeepClosed(const KalmoError& why);

    // Rows of a statement from the caller; values go as bound parameters.
    ado::Recordset GetRSetReadForwardOnly(const QString& vstrSQL, const QVariantList& params = {});
    // An updatable recordset over one table; it stays attached to the connection.
    ado::Recordset GetRSetDynamic(const QString& vstrSQL, const QVariantList& params = {});

    // --- Exchange files -------------------------------------------------------------------------
    // An exchange file has the tables and columns of the report-card database. Every member below
    // attaches the file (vExpDB / vImpDB, its path bound, never placed in SQL text) to the open
    // connection for the one operation and detaches it afterwards, also after a failure. SQLite
    // files have no password: vExpDBPwd / vImpDBPwd are kept for the interface and protect nothing.
    // An export or import runs in one transaction, so a failure leaves both files as they were;
    // none may therefore be called inside a transaction of the caller's. Each member raises a
    // failure instead of answering false; GetVerFromDB alone never raises.

    // Deletes the subject from the catalogue; positions that name it are the caller's business.
    bool DeleteFach(qint32 vlngFachID);

    // Append whole rows, IDs and AutoNumber values included, to the same table of the exchange
    // file; nothing there is deleted first. The exchange file's relations hold: a class row goes
    // before its averages, positions and pupils, a pupil before its report rows.
    bool ExpFasToDB(const QString& vExpDB, const QString& vExpDBPwd);
    bool ExpKlaToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd);
    bool ExpKlaFasToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd);
    bool ExpSchuesToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd);
    // The pupil's report data row and report text row of the report kind (1, 2 or 3), together.
    bool ExpZgnToDB(const QString& vSchueID, qint32 vDataType, const QString& vExpDB,
                    const QString& vExpDBPwd);
    bool ExpSDataToDB(const QString& vExpDB, const QString& vExpDBPwd);
    bool ExpKlaGesNosToDB(qint32 vKlaID, const QString& vExpDB, const QString& vExpDBPwd);
    bool ExpKlasDefsToDB(const QString& vExpDB, const QString& vExpDBPwd);
    bool ExpKlaFasDefsToDB(const QString& vExpDB, const QString& vExpDBPwd);

    // Replaces all class standards by those of the exchange file. A file without class standards
    // is refused, so the database never loses its standards.
    bool ImpKlasDefsFromDB(const QString& vImpDB, const QString& vImpDBPwd);

    // Writers of rows read from an exchange file. They attach nothing, so a caller may run several
    // of them in one transaction of its own after reading the file.
    // The school data of a read document of the file's school-data row, checked as ImpSDataFromDB
    // checks them.
    bool ReplaceSData(const QDomDocument& robjSData, bool vWithSName);
    // Replaces all class standards by the rows of a read document of class standards (every
    // column); a document without rows, or a row lacking a column, is refused and changes nothing.
    bool ReplaceKlasDefs(const QDomDocument& robjKlasDefs);

    // Catalogue subjects of that name (letter case ignored), ordered by class level: with vIsLong
    // false the single-column ones (vFaBez2 unused); with vIsLong true those with that additional
    // name, or, when vFaBez2 is empty, the multi-column ones without additional name.
    QDomDocument GetAllFasByFaBez(const QString& vFaBez, const QString& vFaBez2, bool vIsLong);

    // Readers of an exchange file; rows in stored order.
    QDomDocument GetAllFasFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    // KlaSt, Fach_Pos, FaID, FaBez, FaBez2, IsLong of every default subject position.
    QDomDocument GetAllKlaFasDefsFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    QDomDocument GetKlaGesNosInKlaFromDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vKlaID);
    QDomDocument GetSDataFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    // Every column of every class-standards row.
    QDomDocument GetKlasDefsFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    // The version rows (MajorVer, MinorVer); no document when the file cannot be read as a
    // database with a version table. Never raises.
    std::optional<QDomDocument> GetVerFromDB(const QString& vImpDB, const QString& vImpDBPwd) noexcept;
    // Takes the school data of the exchange file over: the three name lines only with vWithSName,
    // then head teacher, title forms, fonts, school-year format and the two subject-combination
    // defaults (Null read as false). A file without school data, or with a missing number, is
    // refused and the database keeps its school data.
    bool ImpSDataFromDB(const QString& vImpDB, const QString& vImpDBPwd, bool vWithSName);
    QDomDocument GetKlaByIDFromDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vKlaID);
    // Klassen_ID, Fach_Pos, FaID, FaBez, FaBez2, IsLong of the class's subject positions.
    QDomDocument GetKlaFasInKlaFromDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vKlaID);
    QDomDocument GetSchuesInKlaFromDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vKlaID);
    QDomDocument GetZgnDataFromDB(const QString& vImpDB, const QString& vImpDBPwd, const QString& vstrSchueID,
                                  qint32 vDataType);
    // The pupil's report texts keyed by column; no collection when the pupil has no text row.
    std::optional<basDBProcs::TextCollection> GetZgnTexteFromDB(const QString& vImpDB,
                                                                const QString& vImpDBPwd,
                                                                const QString& vstrSchueID, qint32 vDataType);

    // Pupils of every class matching the given criteria (0 or empty: not restricted); texts match
    // whole, letter case ignored. One Rec per pupil with Klassen_ID, Schuljahr, Halbjahr, KlaSt,
    // Klassenbezeichnung, SchueID, Name, Vorname, ordered by school year, half-year, class level,
    // class designation, surname and first name.
    QDomDocument GetAllSchuesByCrit(qint32 vSJahr, qint32 vHJahr, qint32 vKlaSt, const QString& vKlaBez,
                                    const QString& vSchueName, const QString& vSchueVorname);

    // Every font name that the school data and the class standards of the exchange file use, each
    // once, without key.
    Collection<QString> GetFontsInStndsFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    // Set the fonts of the school data / of the class standards back to Arial.
    void ResetFontsInSData();
    void ResetFontsInDefKlas();

    // A long export into one exchange file (many classes, many pupils) attaches the file once and
    // writes in one transaction: between these two calls every export member into vExpDB uses that
    // attachment and that transaction instead of its own. EndExportBatch(true) writes what was
    // exported, false drops it; the file is detached either way. Nothing else may attach meanwhile.
    void BeginExportBatch(const QString& vExpDB);
    void EndExportBatch(bool commit);

    // Transactions of the program's units of work (a save, an import): they nest, the outermost
    // is a real transaction, inner ones are savepoints. No exchange member may run inside one.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans() noexcept;

    // The state of the database that this object wrote last, or found when it connected, with the
    // stamp of a commit whose outcome is unknown: a copy of an earlier or another state of the file
    // carries another one (ado::Connection::Seen).
    ado::SeenState Seen() const { return m_conn.Seen(); }

    // The open connection, for the library's own table and exchange code.
    ado::Connection Connection() const { return m_conn; }

private:
    template <class T> std::shared_ptr<T> table(std::shared_ptr<T>& slot);
    // Opens m_conn at vstrDB judged by seen and checks it is a report-card database.
    void openConnection(const QString& vstrDB, std::optional<ado::SeenState> seen);
    void exportRows(const QString& vExpDB, const QStringList& tables, const QString& keyColumn = QString(),
                    const QVariant& key = QVariant());
    void writeSData(const QDomElement& rec, bool withSName, const QString& shownFile);
    void writeKlasDefs(const QDomDocument& doc, const QString& shownFile);
    QDomDocument readExchange(const QString& vImpDB, const QStringList& tables, const QString& sql,
                              const QVariantList& params = {});

    ado::Connection m_conn;
    QString m_sysDB;
    QString m_user;
    QString m_userPwd;
    std::shared_ptr<clsDBSchues> m_schues;
    std::shared_ptr<clsDBUsers> m_users;
    std::shared_ptr<clsDBKlas> m_klas;
    std::shared_ptr<clsDBKlasDefs> m_klasDefs;
    std::shared_ptr<clsDBKlaGesNos> m_klaGesNos;
    std::shared_ptr<clsDBKlaFas> m_klaFas;
    std::shared_ptr<clsDBKlaFasDefs> m_klaFasDefs;
    std::shared_ptr<clsDBFas> m_fas;
    std::unique_ptr<ado::Attachment> m_batch;
    QString m_batchFile;
    std::function<void()> m_takeBack;
};

} // namespace OVXKalmoDBDll72
