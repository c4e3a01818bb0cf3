/*
 * Finds and adds subject rows in tbFas. GetFaIdByBez and IsFaExist share one search, findFaId, so
 * they agree on what counts as the same subject. AddNew inserts the values of a write document
 * without running that search first. Each public method re-raises a failure with its own name put
 * in front of the source.
 */
#include "dblib/clsDBFas.h"

#include "dblib/basDBProcs.h"
#include "platform/ado/Recordset.h"

namespace {
const QString Module = QStringLiteral("cDBFas");
}

// Gives the FaID of the matching subject, or -1 when there is none. Which columns decide depends
// on the arguments: with isLong false, faBez2 is ignored and the row must have IsLong 0; with
// isLong true and a second designation, both names must match; with isLong true and none, the row
// must be long and have no second designation.
qint32 clsDBFas::findFaId(qint32 klaSt, const QString& faBez, const QString& faBez2, bool isLong)
{
    QString sql = QStringLiteral("SELECT FaID FROM tbFas WHERE KlaSt = ? AND FaBez = ?");
    QVariantList params = {klaSt, faBez};
    if (!isLong) {
        sql += QStringLiteral(" AND IsLong = 0");
    } else if (!faBez2.isEmpty()) {
        // Both designations name the subject; its long flag is not asked.
        sql += QStringLiteral(" AND FaBez2 = ?");
        // Appended in the same branch as its placeholder, so the values stay in step with the
        // question marks.
        params.append(faBez2);
    } else {
        // A second designation may be absent as Null or as an empty text; both count.
        sql += QStringLiteral(" AND (FaBez2 IS NULL OR FaBez2 = '') AND IsLong = 255");
    }
    // Should several rows match, the lowest FaID wins, so repeated calls agree.
    sql += QStringLiteral(" ORDER BY FaID");
    ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(m_conn, sql, params);
    const qint32 id = rs.Eof() ? -1 : rs.Fields(0).Value().toInt();
    rs.Close();
    return id;
}

qint32 clsDBFas::GetFaIdByBez(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong)
{
    try {
        return findFaId(vKlaSt, vFaBez, vFaBez2, vIsLong);
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetFaIdByBez"));
    }
}

bool clsDBFas::IsFaExist(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong)
{
    try {
        return findFaId(vKlaSt, vFaBez, vFaBez2, vIsLong) != -1;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("IsFaExist"));
    }
}

bool clsDBFas::AddNew(const QDomDocument& robjFa)
{
    try {
        // Read in the order of the INSERT's columns and before it runs: a missing or unreadable
        // field fails with nothing inserted.
        const QVariantList values = {basDBProcs::RecLng(robjFa, QStringLiteral("KlaSt")),
                                     basDBProcs::RecText(robjFa, QStringLiteral("FaBez")),
                                     basDBProcs::RecText(robjFa, QStringLiteral("FaBez2")),
                                     basDBProcs::RecBool(robjFa, QStringLiteral("IsLong"))};
        return m_conn.Execute(
                   QStringLiteral("INSERT INTO tbFas (KlaSt, FaBez, FaBez2, IsLong) VALUES (?, ?, ?, ?)"),
                   values) > 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("AddNew"));
    }
}
