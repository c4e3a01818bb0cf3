/*
 * Keeps the rows of tbDefKlaFas, which assign subjects to positions per class level, through the
 * connection given to Init. Reads join tbFas and return an XML document; inserts take their
 * numbers from documents and share one statement. The two replace methods delete and insert inside
 * a transaction, one for a single class level and one for the whole table. Exceptions are passed
 * to ReRaiseError with the method's name.
 */
#include "dblib/clsDBKlaFasDefs.h"

#include "dblib/basDBProcs.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"

namespace {

const QString Module = QStringLiteral("cDBKlaFasDefs");

const QString InsertSql = QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (?, ?, ?)");

} // namespace

QDomDocument clsDBKlaFasDefs::GetAllInKlaSt(qint32 vlngKlaSt)
{
    try {
        // KlaSt and FaID are qualified with the table because tbFas has columns of the same names.
        // The class level tested is that of the default position, not that of the catalogue
        // subject.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn,
            QStringLiteral("SELECT Fach_Pos, tbDefKlaFas.FaID AS FaID, FaBez, FaBez2, IsLong "
                           "FROM tbFas INNER JOIN tbDefKlaFas ON tbFas.FaID = tbDefKlaFas.FaID "
                           "WHERE tbDefKlaFas.KlaSt = ? ORDER BY Fach_Pos"),
            {vlngKlaSt});
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllInKlaSt"));
    }
}

bool clsDBKlaFasDefs::DeleteAll()
{
    try {
        // There is no WHERE, so the defaults of all class levels go. An already empty table gives
        // false, which is not an error.
        return m_conn.Execute(QStringLiteral("DELETE FROM tbDefKlaFas")) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteAll"));
    }
}

bool clsDBKlaFasDefs::DeleteAllInKlaSt(qint32 vKlaSt)
{
    try {
        return m_conn.Execute(QStringLiteral("DELETE FROM tbDefKlaFas WHERE KlaSt = ?"), {vKlaSt}) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteAllInKlaSt"));
    }
}

bool clsDBKlaFasDefs::DeleteFaInKlaSt(qint32 vKlaSt, qint32 vFaID)
{
    try {
        // Fach_Pos is not part of the condition, so a subject that stands at several positions of
        // the class level loses all of them.
        return m_conn.Execute(QStringLiteral("DELETE FROM tbDefKlaFas WHERE KlaSt = ? AND FaID = ?"),
                              {vKlaSt, vFaID}) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteFaInKlaSt"));
    }
}

bool clsDBKlaFasDefs::AddNew(const QDomDocument& robjKlaFaDef)
{
    try {
        // The order follows the marks of InsertSql: KlaSt, Fach_Pos, FaID.
        const QVariantList values = {basDBProcs::RecLng(robjKlaFaDef, QStringLiteral("KlaSt")),
                                     basDBProcs::RecLng(robjKlaFaDef, QStringLiteral("Fach_Pos")),
                                     basDBProcs::RecLng(robjKlaFaDef, QStringLiteral("FaID"))};
        return m_conn.Execute(InsertSql, values) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNew"));
    }
}

bool clsDBKlaFasDefs::ExistFaInKlaSt(qint32 vKlaSt, qint32 vFachID)
{
    try {
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn, QStringLiteral("SELECT 1 FROM tbDefKlaFas WHERE KlaSt = ? AND FaID = ? LIMIT 1"),
            {vKlaSt, vFachID});
        // The query selects a constant and at most one row, so a row being there is the whole
        // answer.
        const bool found = !rs.Eof();
        rs.Close();
        return found;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ExistFaInKlaSt"));
    }
}

bool clsDBKlaFasDefs::ReplaceAllInKlaSt(qint32 vKlaSt, const QList<QDomDocument>& robjKlaFaDefs)
{
    try {
        ado::Transaction tx(m_conn);
        m_conn.Execute(QStringLiteral("DELETE FROM tbDefKlaFas WHERE KlaSt = ?"), {vKlaSt});
        // Every row gets the class level of the argument; a KlaSt inside a document is not looked
        // at. An empty list just clears the class level.
        for (const QDomDocument& rec : robjKlaFaDefs)
            m_conn.Execute(InsertSql, {vKlaSt, basDBProcs::RecLng(rec, QStringLiteral("Fach_Pos")),
                                       basDBProcs::RecLng(rec, QStringLiteral("FaID"))});
        tx.Commit();
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ReplaceAllInKlaSt"));
    }
}

bool clsDBKlaFasDefs::ReplaceAll(const QList<QDomDocument>& robjKlaFaDefs)
{
    try {
        ado::Transaction tx(m_conn);
        m_conn.Execute(QStringLiteral("DELETE FROM tbDefKlaFas"));
        // Here the class level comes from each document, unlike in ReplaceAllInKlaSt. Class levels
        // that no document names end up without defaults, since the delete above covers the whole
        // table.
        for (const QDomDocument& rec : robjKlaFaDefs)
            m_conn.Execute(InsertSql, {basDBProcs::RecLng(rec, QStringLiteral("KlaSt")),
                                       basDBProcs::RecLng(rec, QStringLiteral("Fach_Pos")),
                                       basDBProcs::RecLng(rec, QStringLiteral("FaID"))});
        tx.Commit();
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ReplaceAll"));
    }
}
