#pragma once

#include "platform/ado/Connection.h"

namespace ado {

// A transaction for one scope: rolled back when the scope is left without Commit(), so a failure
// half-way leaves the database as it was.
class Transaction {
public:
    explicit Transaction(Connection conn) : m_conn(std::move(conn)) { m_conn.BeginTrans(); }
    ~Transaction()
    {
        if (!m_done)
            m_conn.RollbackTrans();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit()
    {
        m_conn.CommitTrans();
        m_done = true;
    }

private:
    Connection m_conn;
    bool m_done = false;
};

} // namespace ado
