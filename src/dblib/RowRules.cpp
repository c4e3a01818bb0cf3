/*
 * Counts the rows that break a rule by running its SQL condition as a WHERE clause, with the table
 * prefix filled in first.
 */
#include "dblib/RowRules.h"

#include "dblib/DBFileCheck.h"

namespace RowRules {

QString InDatabase(const QString& condition, const QString& database)
{
    QString c = condition;
    // Replaces each "$.", even one inside a quoted SQL text.
    return c.replace(QStringLiteral("$."), DBFileCheck::Ident(database) + QLatin1Char('.'));
}

qint64 RowsWhere(ado::Connection& conn, const QString& database, const QString& table,
                 const QString& condition)
{
    // A condition that yields NULL counts no row, so a rule against Null must ask IS NULL itself.
    return conn
        .ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + DBFileCheck::Ident(database) +
                       QLatin1Char('.') + DBFileCheck::Ident(table) + QStringLiteral(" AS r WHERE ") +
                       InDatabase(condition, database))
        .toLongLong();
}

} // namespace RowRules
