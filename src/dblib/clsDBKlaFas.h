#pragma once

#include "platform/ado/Connection.h"

#include <QDomDocument>
#include <QList>

// The subject positions of a class (tbKlaFas), read together with their catalogue subjects.
class clsDBKlaFas {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // Klassen_ID, Fach_Pos, FaID, FaBez, FaBez2 and IsLong of every position of the class whose
    // subject is in the catalogue, by position.
    QDomDocument GetAllInKla(qint32 vlngKlaID);
    // True when a row was deleted; false for a class without positions.
    bool DeleteAllInKla(qint32 vlngKlaID);
    // Stores Klassen_ID, Fach_Pos and FaID of the document; true when a row was inserted.
    bool AddNew(const QDomDocument& robjKlaFa);
    // Replaces every position of the class by the documents' Fach_Pos and FaID, in one transaction:
    // a failure leaves the old positions. True once stored.
    bool ReplaceAllInKla(qint32 vlngKlaID, const QList<QDomDocument>& robjKlaFas);

private:
    ado::Connection m_conn;
};
