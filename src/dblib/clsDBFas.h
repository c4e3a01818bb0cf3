#pragma once

#include "platform/ado/Connection.h"

#include <QDomDocument>
#include <QString>

// The subject catalogue of the report-card database (tbFas). A subject exists once per class level.
class clsDBFas {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // The FaID of the first catalogue subject of the class level that matches, -1 when none does.
    // Designations compare in German order with letter case ignored. A single-column subject
    // (vIsLong false) is matched by its designation alone; a multi-column one by both designations
    // when vFaBez2 is given, else by its designation among the multi-column subjects without an
    // additional designation (FaBez2 Null or empty).
    qint32 GetFaIdByBez(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong);
    // True when GetFaIdByBez would find a subject.
    bool IsFaExist(qint32 vKlaSt, const QString& vFaBez, const QString& vFaBez2, bool vIsLong);
    // Stores KlaSt, FaBez, FaBez2 and IsLong of the document; true when a row was inserted. The new
    // FaID is found with GetFaIdByBez.
    bool AddNew(const QDomDocument& robjFa);

private:
    qint32 findFaId(qint32 klaSt, const QString& faBez, const QString& faBez2, bool isLong);

    ado::Connection m_conn;
};
