#pragma once

#include "platform/ado/Connection.h"

class clsDBFas {
public:
    void Init(ado::Connection conn) { m_conn = std::move(conn); }

private:
    ado::Connection m_conn;
};
