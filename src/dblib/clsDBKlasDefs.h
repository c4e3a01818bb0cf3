#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QDomDocument>

// The class standards of the report-card database (tbDefKlas): the values a new class of a class
// level and half-year takes over. Failures pass to the caller as the read raised them.
class clsDBKlasDefs {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // The standards row as a detached read-only recordset that the caller owns.
    ado::Recordset GetKlaDefaultsRSet(qint32 vlngKlaSt, qint32 vlngHJ);
    // The same row as a read document; no <Rec> when there is none.
    QDomDocument GetDef(qint32 vlngKlaSt, qint32 vlngHJ);

private:
    ado::Connection m_conn;
};
