/*
 * Inspects a database through an open connection and sorts the errors SQLite raises while doing
 * so. Names reach the SQL text through Ident, or as bound parameters where the column list is
 * read. KindOf turns a declared type into a value kind, WrongValue turns that kind into an SQL
 * condition, and AnyRowWhere tells whether a row meets such a condition.
 */
#include "dblib/DBFileCheck.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/KalmoError.h"

#include <algorithm>
#include <sqlite3.h>

namespace DBFileCheck {

bool IsUnreadable(const KalmoError& e)
{
    const int code = ado::ResultCodeOf(e);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || e.Number() == KalmoError::NotADatabase;
}

bool IsRowRefused(const KalmoError& e)
{
    const int code = ado::ResultCodeOf(e);
    return code == SQLITE_CONSTRAINT || code == SQLITE_MISMATCH || code == SQLITE_TOOBIG;
}

bool IsIntact(ado::Connection conn, const QString& database)
{
    // The check stops at the first problem and answers "ok" only if there is none. Heavy damage
    // can raise an error instead, which the catch turns into false.
    try {
        // The full check: a file taken as it is is read through its indexes, and only this check
        // finds an index that has lost a row.
        return conn.ExecuteScalar(QStringLiteral("PRAGMA ") + Ident(database) +
                                  QStringLiteral(".integrity_check(1)"))
                   .toString() == QLatin1String("ok");
    } catch (const KalmoError& e) {
        if (IsUnreadable(e))
            return false;
        throw;
    }
}

bool SameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // "FaID" equals "faid", but "ä" and "Ä" differ.
        const QChar x = a.at(i);
        const QChar y = b.at(i);
        if (x != y && !(x.isLetter() && x.unicode() < 128 && x.toLower() == y.toLower()))
            return false;
    }
    return true;
}

bool HoldsName(const QStringList& names, const QString& name)
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return SameName(n, name); });
}

QList<Column> ColumnsOf(ado::Connection conn, const QString& table, const QString& database)
{
    QList<Column> columns;
    ado::Recordset rs = conn.OpenRecordset(
        QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid"), {table, database});
    for (; !rs.Eof(); rs.MoveNext())
        columns.append(
            {rs.Value(QStringLiteral("name")).toString(), rs.Value(QStringLiteral("type")).toString()});
    rs.Close();
    return columns;
}

QStringList ColumnNamesOf(ado::Connection conn, const QString& table, const QString& database)
{
    QStringList names;
    for (const Column& c : ColumnsOf(std::move(conn), table, database))
        names << c.name;
    return names;
}

ValueKind KindOf(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    // INT has to be asked first, as SQLite does: "CHARINT" is a number although it contains CHAR.
    // "VARCHAR(20)" and an empty type are texts, "REAL" or "DATE" fall through to numbers.
    if (t.contains(QLatin1String("INT")))
        return ValueKind::Number;
    if (t.isEmpty() || t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("BLOB")))
        return ValueKind::Text;
    return ValueKind::Number;
}

QString WrongValue(const QString& column, ValueKind kind)
{
    // For a number column 2147483648 is wrong and 2.5 is not. Null makes the range test null,
    // which WHERE treats as not met. The outer brackets keep the OR together when the condition is
    // joined to others.
    const QString c = Ident(column);
    if (kind == ValueKind::Text)
        return QStringLiteral("typeof(") + c + QStringLiteral(") = 'blob'");
    // The kind is asked first: compared with a number, a text in a column declared for texts would be
    // compared as a text.
    return QStringLiteral("(typeof(") + c + QStringLiteral(") IN ('text', 'blob') OR ") + c +
           QStringLiteral(" NOT BETWEEN -2147483648 AND 2147483647)");
}

bool AnyRowWhere(ado::Connection conn, const QString& table, const QString& condition,
                 const QString& database)
{
    // The condition goes in as plain SQL, so its names must already be quoted. EXISTS stops at the
    // first matching row and yields 1 or 0.
    return conn.ExecuteScalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + Ident(database) +
                              QLatin1Char('.') + Ident(table) + QStringLiteral(" WHERE ") + condition +
                              QLatin1Char(')'))
               .toInt() != 0;
}

QString Ident(const QString& name)
{
    // Works on a copy because replace changes the string in place; a"b comes out as "a""b".
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace DBFileCheck
