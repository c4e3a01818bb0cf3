#pragma once

#include "platform/ado/Connection.h"

#include <QList>
#include <QString>

// Rules that the rows of another program's file must keep before an import takes a row of it, as a
// table: each rule names what breaking it means (kind), the table and the column it is about, and the
// condition (SQL) under which a row breaks it. In a condition the row is "r", and "$." stands before
// every table of the file, whatever alias the file is reached under:
//   {Misfit::Empty, "tbKrits1", "Krit", "r.Krit IS NULL"}
//   {Finding::Dangling, "tbSchues", "KlaID",
//    "NOT EXISTS (SELECT 1 FROM $.tbKlas AS k WHERE k.Klassen_ID = r.KlaID)"}
namespace RowRules {

template <class Kind> struct Rule {
    Kind kind;
    QString table;
    QString column;
    QString condition;
};

// The condition with the file's tables reached in the database (alias) given.
QString InDatabase(const QString& condition, const QString& database);

// How many rows of the table in the database meet the condition.
qint64 RowsWhere(ado::Connection& conn, const QString& database, const QString& table,
                 const QString& condition);

// The first rule that a row breaks, with every row of its table that breaks it, as a result of
// kind, table, column and rows; the empty result when no row breaks one.
template <class Result, class Kind>
Result FirstBroken(ado::Connection& conn, const QString& database, const QList<Rule<Kind>>& rules)
{
    for (const Rule<Kind>& rule : rules)
        if (const qint64 rows = RowsWhere(conn, database, rule.table, rule.condition))
            return Result{rule.kind, rule.table, rule.column, rows};
    return Result{};
}

} // namespace RowRules
