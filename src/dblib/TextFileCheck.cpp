#include "dblib/TextFileCheck.h"

#include "dblib/DBFileCheck.h"
#include "dblib/TextKinds.h"

#include <algorithm>

namespace TextFileCheck {

namespace {

using DBFileCheck::Ident;
using DBFileCheck::ValueKind;

// A column that the import reads, with the kind of value it reads from it.
struct ColumnRead {
    QString name;
    ValueKind kind;
};

QList<ColumnRead> kritColumnsRead()
{
    return {{QStringLiteral("KritID"), ValueKind::Number},
            {QStringLiteral("TextBereich"), ValueKind::Number},
            {QStringLiteral("Krit"), ValueKind::Text}};
}

QList<ColumnRead> textColumnsRead(qint32 textArt)
{
    QList<ColumnRead> columns{{QStringLiteral("TextID"), ValueKind::Number},
                              {QStringLiteral("KritID"), ValueKind::Number}};
    if (TextKinds::HasNote(textArt))
        columns.append({QStringLiteral("TextNote"), ValueKind::Number});
    columns.append({QStringLiteral("TextM"), ValueKind::Text});
    columns.append({QStringLiteral("TextW"), ValueKind::Text});
    return columns;
}

// A value the bank relies on: the rows of the table that meet the condition break it.
struct Rule {
    QString table;
    QString column;
    Misfit::Kind kind;
    QString condition;
};

// No character but blanks, as the dialogs see a criterion or wording before they store it.
QString blank(const QString& column)
{
    const QString c = Ident(column);
    return c + QStringLiteral(" IS NULL OR trim(") + c +
           QStringLiteral(", ' ' || char(9, 10, 11, 12, 13, 160)) = ''");
}

// Not a whole number from first to last; Null is none either.
QString outside(const QString& column, qint32 first, qint32 last)
{
    const QString c = Ident(column);
    return QStringLiteral("typeof(") + c + QStringLiteral(") <> 'integer' OR ") + c +
           QStringLiteral(" NOT BETWEEN %1 AND %2").arg(first).arg(last);
}

QList<Rule> rulesOf(qint32 textArt, const QString& database)
{
    const QString k = TextKinds::GetKritTabName(textArt);
    const QString t = TextKinds::GetTextTabName(textArt);
    const QString krits = Ident(database) + QLatin1Char('.') + Ident(k);
    const QString id = Ident(QStringLiteral("KritID"));
    const QList<qint32> areas = TextKinds::Areas(textArt);
    QList<Rule> rules{{k, QStringLiteral("KritID"), Misfit::Empty, id + QStringLiteral(" IS NULL")},
                      // A criterion number held twice would put each of its proposals under both criteria.
                      {k, QStringLiteral("KritID"), Misfit::Doubled,
                       id + QStringLiteral(" IN (SELECT ") + id + QStringLiteral(" FROM ") + krits +
                           QStringLiteral(" GROUP BY ") + id + QStringLiteral(" HAVING count(*) > 1)")},
                      {k, QStringLiteral("Krit"), Misfit::Empty, blank(QStringLiteral("Krit"))},
                      // A criterion of another area would be in the bank but in no list of the kind.
                      {k, QStringLiteral("TextBereich"), Misfit::NoArea,
                       outside(QStringLiteral("TextBereich"), areas.first(), areas.last())},
                      {t, QStringLiteral("KritID"), Misfit::NoCriterion,
                       id + QStringLiteral(" IS NULL OR ") + id + QStringLiteral(" NOT IN (SELECT ") + id +
                           QStringLiteral(" FROM ") + krits + QStringLiteral(" WHERE ") + id +
                           QStringLiteral(" IS NOT NULL)")}};
    if (TextKinds::HasNote(textArt))
        rules.append(
            {t, QStringLiteral("TextNote"), Misfit::NoGrade, outside(QStringLiteral("TextNote"), 1, 6)});
    rules.append({t, QStringLiteral("TextM"), Misfit::Empty, blank(QStringLiteral("TextM"))});
    rules.append({t, QStringLiteral("TextW"), Misfit::Empty, blank(QStringLiteral("TextW"))});
    return rules;
}

qint64 rowsWhere(ado::Connection& conn, const QString& database, const QString& table,
                 const QString& condition)
{
    return conn
        .ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + Ident(database) + QLatin1Char('.') +
                       Ident(table) + QStringLiteral(" WHERE ") + condition)
        .toLongLong();
}

} // namespace

Misfit Check(ado::Connection conn, const QList<qint32>& textArts, const QString& database)
{
    QList<std::pair<QString, QList<ColumnRead>>> read;
    for (qint32 textArt : textArts) {
        read.append({TextKinds::GetKritTabName(textArt), kritColumnsRead()});
        read.append({TextKinds::GetTextTabName(textArt), textColumnsRead(textArt)});
    }
    const QStringList& all = TextKinds::AllTables();
    if (!DBFileCheck::IsIntact(conn, database) ||
        std::none_of(all.cbegin(), all.cend(),
                     [&](const QString& table) { return conn.TableExists(table, database); }))
        return {Misfit::Unrecognised, {}, {}, 0};
    for (const auto& [table, columns] : read) {
        if (!conn.TableExists(table, database))
            return {Misfit::MissingTable, table, {}, 0};
        const QStringList present = DBFileCheck::ColumnNamesOf(conn, table, database);
        for (const ColumnRead& column : columns)
            if (!DBFileCheck::HoldsName(present, column.name))
                return {Misfit::MissingColumn, table, column.name, 0};
    }
    for (const auto& [table, columns] : read)
        for (const ColumnRead& column : columns)
            if (const qint64 n =
                    rowsWhere(conn, database, table, DBFileCheck::WrongValue(column.name, column.kind)))
                return {Misfit::WrongValues, table, column.name, n};
    for (qint32 textArt : textArts)
        for (const Rule& rule : rulesOf(textArt, database))
            if (const qint64 n = rowsWhere(conn, database, rule.table, rule.condition))
                return {rule.kind, rule.table, rule.column, n};
    return {};
}

} // namespace TextFileCheck
