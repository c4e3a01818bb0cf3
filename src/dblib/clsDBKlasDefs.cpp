/*
 * Reads the row of tbDefKlas for a class level and half-year, either as a recordset or, by
 * converting and closing that same recordset, as an XML document.
 */
#include "dblib/clsDBKlasDefs.h"

#include "dblib/basDBProcs.h"

ado::Recordset clsDBKlasDefs::GetKlaDefaultsRSet(qint32 vlngKlaSt, qint32 vlngHJ)
{
    return basDBProcs::OpenRsForwardReadOnly(
        m_conn, QStringLiteral("SELECT * FROM tbDefKlas WHERE KlaSt = ? AND Halbjahr = ?"),
        {vlngKlaSt, vlngHJ});
}

QDomDocument clsDBKlasDefs::GetDef(qint32 vlngKlaSt, qint32 vlngHJ)
{
    ado::Recordset rs = GetKlaDefaultsRSet(vlngKlaSt, vlngHJ);
    QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
    rs.Close();
    return doc;
}
