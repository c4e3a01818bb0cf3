#include "dblib/TextFileCheck.h"

#include "dblib/DBFileCheck.h"
#include "dblib/RowRules.h"
#include "dblib/TextKinds.h"
#include "dblib/TextValues.h"

#include <algorithm>

namespace TextFileCheck {

namespace {

using DBFileCheck::ValueKind;
using Rule = RowRules::Rule<Misfit::Kind>;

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

// Not a whole number from first to last; Null is none either.
QString outside(const QString& c, qint32 first, qint32 last)
{
    return QStringLiteral("typeof(") + c + QStringLiteral(") <> 'integer' OR ") + c +
           QStringLiteral(" NOT BETWEEN %1 AND %2").arg(first).arg(last);
}

// A criterion or wording: a text of one line or paragraph, and not one of blanks.
QList<Rule> textRules(const QString& table, const QString& column)
{
    const QString c = QStringLiteral("r.") + column;
    return {{Misfit::BadText, table, column, TextValues::Breaks(c, TextValues::Rule::Plain)},
            {Misfit::Empty, table, column, TextValues::Blank(c)}};
}

// The values the bank relies on, of one kind, table by table and column by column.
QList<Rule> valueRules(qint32 textArt)
{
    const QString k = TextKinds::GetKritTabName(textArt);
    const QString t = TextKinds::GetTextTabName(textArt);
    const QList<qint32> areas = TextKinds::Areas(textArt);
    QList<Rule> rules{
        {Misfit::Empty, k, QStringLiteral("KritID"), QStringLiteral("r.KritID IS NULL")},
        // A criterion number held twice would put each of its proposals under both criteria.
        {Misfit::Doubled, k, QStringLiteral("KritID"),
         QStringLiteral("r.KritID IN (SELECT KritID FROM $.%1 GROUP BY KritID HAVING count(*) > 1)").arg(k)}};
    rules += textRules(k, QStringLiteral("Krit"));
    // A criterion of another area would be in the bank but in no list of the kind.
    rules.append({Misfit::NoArea, k, QStringLiteral("TextBereich"),
                  outside(QStringLiteral("r.TextBereich"), areas.first(), areas.last())});
    rules.append(
        {Misfit::NoCriterion, t, QStringLiteral("KritID"),
         QStringLiteral("r.KritID IS NULL OR r.KritID NOT IN (SELECT KritID FROM $.%1 WHERE KritID IS "
                        "NOT NULL)")
             .arg(k)});
    if (TextKinds::HasNote(textArt))
        rules.append(
            {Misfit::NoGrade, t, QStringLiteral("TextNote"), outside(QStringLiteral("r.TextNote"), 1, 6)});
    rules += textRules(t, QStringLiteral("TextM"));
    rules += textRules(t, QStringLiteral("TextW"));
    return rules;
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
    // Values of the kinds the import reads first, in every table; then what the bank relies on.
    QList<Rule> rules;
    for (const auto& [table, columns] : read)
        for (const ColumnRead& column : columns)
            rules.append(
                {Misfit::WrongValues, table, column.name, DBFileCheck::WrongValue(column.name, column.kind)});
    for (qint32 textArt : textArts)
        rules += valueRules(textArt);
    TextValues::Prepare(conn);
    return RowRules::FirstBroken<Misfit>(conn, database, rules);
}

} // namespace TextFileCheck
