#pragma once

#include <QString>

struct sqlite3;

namespace ado {

// The state that all handles of one connection share.
struct ConnectionData {
    sqlite3* db = nullptr;
    QString fileName;
    int transDepth = 0;
};

} // namespace ado
