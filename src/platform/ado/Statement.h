#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

// One prepared SQLite statement with its parameters bound; finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QVariantList& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Advances to the next row; false when the statement is done.
    bool Step();
    int ColumnCount() const;
    QString ColumnName(int i) const;
    // Declared type of the column in its table ("INTEGER", "TINYINT", "REAL", "TEXT", ...), upper case.
    QString ColumnDeclType(int i) const;
    // The table that the column comes from, empty for an expression.
    QString ColumnTable(int i) const;
    QString ColumnOrigin(int i) const;
    QVariant Value(int i) const;

    sqlite3_stmt* Handle() const { return m_stmt; }

    static void Bind(sqlite3_stmt* stmt, sqlite3* db, const QVariantList& params);

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace ado
