#pragma once

#include "dblib/basDBProcs.h"
#include "platform/ado/Connection.h"

#include <QDomDocument>
#include <QString>
#include <optional>

// The pupils of the report-card database (tbSchues) and their report rows: for each of the three
// report kinds a data table and a texts table (kind 1 tbZgn12*, kind 2 tbZgn34*, kind 3 tbZgnHj*).
// Pupil IDs are GUID texts; they are checked and bound like every other value.
//
// Sort types: 1 surname, first name; 2 first name, surname; 3 boys first, then by surname and first
// name; 4 denomination, surname, first name. Texts sort in German order.
class clsDBSchues {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // Every column of the class's pupils in the order of the sort type.
    QDomDocument GetAllInKla(qint32 vlngKlaID, qint32 vlngSortType);
    // SchueID, the sort type's columns (Geschl for 3, Konf for 4), Name and Vorname.
    QDomDocument GetAllSchueIDsInKla(qint32 vlngKlaID, qint32 vlngSortType);
    // Writes the personal data of the pupil named by the document's SchueID; the class stays.
    // True once the statement has run.
    bool Update(const QDomDocument& robjSchue);
    // True when the pupil row was inserted.
    bool AddNew(const QDomDocument& robjSchue);
    // Deletes the pupil together with its report rows; false when there was no such pupil.
    bool Delete(const QString& vID);
    // Whether the file holds the pupil's row, and the row of its report data / report texts of the
    // report kind (1, 2 or 3). Asked inside a store's transaction, they tell an insert from an update
    // by what the file holds, whatever a store before it that reported a failure left there.
    bool IsStored(const QString& vstrSchueID);
    bool IsZgnDataStored(qint32 vlngDataType, const QString& vstrSchueID);
    bool IsZgnTexteStored(qint32 vlngDataType, const QString& vstrSchueID);

    QDomDocument GetZgn12Data(const QString& vstrSchueID);
    bool AddNewZgn12Data(const QDomDocument& robjZgn12Data);
    bool UpdateZgn12Data(const QDomDocument& robjZgn12Data);
    // The five texts of report kind 1, or none when the pupil has no texts row. Null reads as "".
    std::optional<basDBProcs::TextCollection> GetZgn12Texte(const QString& vstrSchueID);
    // Writes the texts into the pupil's existing row; a pupil without a row is a failure.
    bool UpdateZgn12Texte(const QString& vstrSchueID, const basDBProcs::TextCollection& robjZgn12Texte);
    bool AddNewZgn12Texte(const QString& vstrSchueID, const basDBProcs::TextCollection& robjZgn12Texte);

    // Stores every pupil of one class again in another one, under new IDs and without report rows.
    // All or nothing: a failure leaves the target class as it was.
    bool CopyFromKlaToKla(qint32 vFromKlaID, qint32 vToKlaID);

    QDomDocument GetZgn36Data(const QString& vstrSchueID);
    bool UpdateZgn36Data(const QDomDocument& robjZgn36Data);
    bool AddNewZgn36Data(const QDomDocument& robjZgn36Data);
    std::optional<basDBProcs::TextCollection> GetZgn36Texte(const QString& vstrSchueID);
    bool UpdateZgn36Texte(const QString& vstrSchueID, const basDBProcs::TextCollection& robjZgn36Texte);
    bool AddNewZgn36Texte(const QString& vstrSchueID, const basDBProcs::TextCollection& robjZgn36Texte);

    QDomDocument GetZgnHjData(const QString& vstrSchueID);
    std::optional<basDBProcs::TextCollection> GetZgnHjTexte(const QString& vstrSchueID);
    bool AddNewZgnHjData(const QDomDocument& robjZgnHj311Data);
    bool AddNewZgnHjTexte(const QString& vstrSchueID, const basDBProcs::TextCollection& robjZgnHj311Texte);
    bool UpdateZgnHjData(const QDomDocument& robjZgnHj311Data);
    bool UpdateZgnHjTexte(const QString& vstrSchueID, const basDBProcs::TextCollection& robjZgnHj311Texte);

private:
    bool holdsRow(const QString& table, const QString& schueID);
    QDomDocument getData(const QString& table, const QString& schueID);
    bool addNewData(int dataType, const QDomDocument& rec);
    bool updateData(int dataType, const QDomDocument& rec);
    std::optional<basDBProcs::TextCollection> getTexte(int dataType, const QString& schueID);
    bool writeTexte(int dataType, const QString& schueID, const basDBProcs::TextCollection& texte,
                    bool insert);

    ado::Connection m_conn;
};
