/*
 * Keeps the rows of tbKlaFas through the connection given to Init. Reads join the catalogue table
 * and come back as an XML document, while writes pick their numbers out of such documents and bind
 * them to one shared insert statement. Errors of every step go to ReRaiseError with the module and
 * method name; no return follows that call, so the methods rely on it not coming back.
 */
#include "dblib/clsDBKlaFas.h"

#include "dblib/basDBProcs.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"

namespace {

const QString Module = QStringLiteral("cDBKlaFas");

const QString InsertSql =
    QStringLiteral("INSERT INTO tbKlaFas (Klassen_ID, Fach_Pos, FaID) VALUES (?, ?, ?)");

} // namespace

QDomDocument clsDBKlaFas::GetAllInKla(qint32 vlngKlaID)
{
    try {
        // FaID is a column of both joined tables, so it has to be qualified, and the alias keeps
        // its name plain in the document.
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn,
            QStringLiteral("SELECT Klassen_ID, Fach_Pos, tbKlaFas.FaID AS FaID, FaBez, FaBez2, IsLong "
                           "FROM tbFas INNER JOIN tbKlaFas ON tbFas.FaID = tbKlaFas.FaID "
                           "WHERE Klassen_ID = ? ORDER BY Fach_Pos"),
            {vlngKlaID});
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAllInKla"));
    }
}

bool clsDBKlaFas::DeleteAllInKla(qint32 vlngKlaID)
{
    try {
        return m_conn.Execute(QStringLiteral("DELETE FROM tbKlaFas WHERE Klassen_ID = ?"), {vlngKlaID}) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("DeleteAllInKla"));
    }
}

bool clsDBKlaFas::AddNew(const QDomDocument& robjKlaFa)
{
    try {
        // The three numbers are read in the order of the marks in InsertSql, before the statement
        // runs, so a failing conversion inserts nothing.
        const QVariantList values = {basDBProcs::RecLng(robjKlaFa, QStringLiteral("Klassen_ID")),
                                     basDBProcs::RecLng(robjKlaFa, QStringLiteral("Fach_Pos")),
                                     basDBProcs::RecLng(robjKlaFa, QStringLiteral("FaID"))};
        return m_conn.Execute(InsertSql, values) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNew"));
    }
}

bool clsDBKlaFas::ReplaceAllInKla(qint32 vlngKlaID, const QList<QDomDocument>& robjKlaFas)
{
    try {
        // Opened before the delete: an exception from a conversion or an insert skips Commit, and
        // the delete is then not kept either.
        ado::Transaction tx(m_conn);
        m_conn.Execute(QStringLiteral("DELETE FROM tbKlaFas WHERE Klassen_ID = ?"), {vlngKlaID});
        // The class comes from the argument, so a Klassen_ID in a document is ignored. An empty
        // list leaves the class without positions.
        for (const QDomDocument& rec : robjKlaFas)
            m_conn.Execute(InsertSql, {vlngKlaID, basDBProcs::RecLng(rec, QStringLiteral("Fach_Pos")),
                                       basDBProcs::RecLng(rec, QStringLiteral("FaID"))});
        tx.Commit();
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("ReplaceAllInKla"));
    }
}
