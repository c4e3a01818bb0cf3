#pragma once

#include <QString>

struct sqlite3;

namespace ado {

// The state that all handles of one connection share. The file is closed when the last handle
// goes, also when nobody called Close().
struct ConnectionData {
    sqlite3* db = nullptr;
    QString fileName;
    int transDepth = 0;

    ConnectionData() = default;
    ~ConnectionData();
    ConnectionData(const ConnectionData&) = delete;
    ConnectionData& operator=(const ConnectionData&) = delete;
};

} // namespace ado
