#pragma once

#include "platform/ado/Connection.h"

#include <QDomDocument>
#include <QList>

// The default subject positions of the class levels (tbDefKlaFas), read together with their
// catalogue subjects.
class clsDBKlaFasDefs {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // Fach_Pos, FaID, FaBez, FaBez2 and IsLong of every default position of the class level whose
    // subject is in the catalogue, by position.
    QDomDocument GetAllInKlaSt(qint32 vlngKlaSt);
    // Each delete answers true when a row was deleted.
    bool DeleteAll();
    bool DeleteAllInKlaSt(qint32 vKlaSt);
    bool DeleteFaInKlaSt(qint32 vKlaSt, qint32 vFaID);
    // Stores KlaSt, Fach_Pos and FaID of the document; true when a row was inserted.
    bool AddNew(const QDomDocument& robjKlaFaDef);
    // True when the subject is a default of the class level.
    bool ExistFaInKlaSt(qint32 vKlaSt, qint32 vFachID);
    // Replaces every default position of the class level by the documents' Fach_Pos and FaID, in
    // one transaction: a failure leaves the old positions. True once stored.
    bool ReplaceAllInKlaSt(qint32 vKlaSt, const QList<QDomDocument>& robjKlaFaDefs);
    // Replaces the default positions of every class level by the documents (KlaSt, Fach_Pos, FaID),
    // in one transaction. True once stored.
    bool ReplaceAll(const QList<QDomDocument>& robjKlaFaDefs);

private:
    ado::Connection m_conn;
};
