/*
 * Stores, lists, changes and deletes the rows of tbKlaGesNos through the connection given to Init.
 * Insert and update share one helper that turns a document into the eight definition values, and
 * each adds its key at the place where its own statement expects it. Keys given as text pass
 * through CheckedGuid before they are bound. Exceptions go to ReRaiseError with the method's name.
 */
#include "dblib/clsDBKlaGesNos.h"

#include "dblib/basDBProcs.h"
#include "platform/ado/Recordset.h"

namespace {

const QString Module = QStringLiteral("cDBKlaGesNos");

// The columns after GesNoID and KlaID: Bez, Beschr, FaPosList, FaGewList, BestOfFaPosList1,
// BestOfGew1, BestOfFaPosList2, BestOfGew2.
QVariantList definitionValues(const QDomDocument& rec)
{
    // The order is a contract with two statements: both the INSERT column list and the SET list
    // name these eight columns in the same sequence. A column added or moved here must be added or
    // moved in both, or values land in the wrong columns.
    return {basDBProcs::RecText(rec, QStringLiteral("Bez")),
            basDBProcs::RecText(rec, QStringLiteral("Beschr")),
            basDBProcs::RecText(rec, QStringLiteral("FaPosList")),
            basDBProcs::RecText(rec, QStringLiteral("FaGewList")),
            basDBProcs::RecText(rec, QStringLiteral("BestOfFaPosList1")),
            basDBProcs::RecLng(rec, QStringLiteral("BestOfGew1")),
            basDBProcs::RecText(rec, QStringLiteral("BestOfFaPosList2")),
            basDBProcs::RecLng(rec, QStringLiteral("BestOfGew2"))};
}

} // namespace

bool clsDBKlaGesNos::AddNew(const QDomDocument& oKlaGesNo)
{
    try {
        // The two keys come first, then the eight shared values, which makes ten for the ten marks
        // of the INSERT.
        QVariantList values = {basDBProcs::RecGuid(oKlaGesNo, QStringLiteral("GesNoID")),
                               basDBProcs::RecLng(oKlaGesNo, QStringLiteral("KlaID"))};
        values.append(definitionValues(oKlaGesNo));
        return m_conn.Execute(
                   QStringLiteral("INSERT INTO tbKlaGesNos (GesNoID, KlaID, Bez, Beschr, FaPosList, "
                                  "FaGewList, BestOfFaPosList1, BestOfGew1, BestOfFaPosList2, BestOfGew2) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNew"));
    }
}

QDomDocument clsDBKlaGesNos::GetAllInKla(qint32 lKlaID)
{
    try {
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT * FROM tbKlaGesNos WHERE KlaID = ? ORDER BY Bez"), {lKlaID});
        // The document is built from the recordset's rows, so the conversion comes before Close.
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllInKla"));
    }
}

bool clsDBKlaGesNos::Delete(const QString& vID)
{
    try {
        return m_conn.Execute(QStringLiteral("DELETE FROM tbKlaGesNos WHERE GesNoID = ?"),
                              {basDBProcs::CheckedGuid(vID)}) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("Delete"));
    }
}

bool clsDBKlaGesNos::Update(const QDomDocument& oKlaGesNo)
{
    try {
        QVariantList values = definitionValues(oKlaGesNo);
        // The key goes last because its mark stands in the WHERE after the eight SET marks. KlaID
        // is not read at all, so a definition cannot change its class here.
        values.append(basDBProcs::RecGuid(oKlaGesNo, QStringLiteral("GesNoID")));
        m_conn.Execute(
            QStringLiteral("UPDATE tbKlaGesNos SET Bez = ?, Beschr = ?, FaPosList = ?, FaGewList = ?, "
                           "BestOfFaPosList1 = ?, BestOfGew1 = ?, BestOfFaPosList2 = ?, BestOfGew2 = ? "
                           "WHERE GesNoID = ?"),
            values);
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("Update"));
    }
}

bool clsDBKlaGesNos::IsStored(const QString& vID)
{
    try {
        // The query yields the constant 1 for a stored row, so a null result means that no row has
        // this key.
        return !m_conn
                    .ExecuteScalar(QStringLiteral("SELECT 1 FROM tbKlaGesNos WHERE GesNoID = ?"),
                                   {basDBProcs::CheckedGuid(vID)})
                    .isNull();
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsStored"));
    }
}
