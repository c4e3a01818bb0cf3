#pragma once

#include "platform/ado/Connection.h"

namespace ado {

// Another database file attached to a connection for one scope, under an alias of the caller's
// choice; detached when the scope is left, also after a failure. Declare it before a Transaction
// in the same scope: SQLite attaches and detaches only outside a transaction.
class Attachment {
public:
    Attachment(Connection conn, const QString& fileName, QString alias = QStringLiteral("xdb"))
        : m_conn(std::move(conn)), m_alias(std::move(alias))
    {
        m_conn.Attach(fileName, m_alias);
    }
    ~Attachment() { m_conn.Detach(m_alias); }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    QString Alias() const { return m_alias; }

private:
    Connection m_conn;
    QString m_alias;
};

} // namespace ado
