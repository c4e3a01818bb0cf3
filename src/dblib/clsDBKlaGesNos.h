#pragma once

#include "platform/ado/Connection.h"

#include <QDomDocument>
#include <QString>

// The grade-average definitions of the classes (tbKlaGesNos), keyed by a GUID that their creator
// gives them.
class clsDBKlaGesNos {
public:
    void Init(ado::Connection robjDBConn) { m_conn = std::move(robjDBConn); }

    // Stores a definition; true when a row was inserted.
    bool AddNew(const QDomDocument& oKlaGesNo);
    // Every definition of the class, by name in German order.
    QDomDocument GetAllInKla(qint32 lKlaID);
    // True when a row was deleted.
    bool Delete(const QString& vID);
    // Writes everything but the class of the definition named by GesNoID; true once the statement
    // has run, also when no such definition is stored.
    bool Update(const QDomDocument& oKlaGesNo);
    // Whether the file holds the definition's row. Asked inside a store's transaction, it tells an
    // insert from an update by what the file holds, whatever a store before it that reported a
    // failure left there.
    bool IsStored(const QString& vID);

private:
    ado::Connection m_conn;
};
