#include "dblib/TextFileCheck.h"

#include "dblib/DBFileCheck.h"
#include "dblib/FileColumns.h"
#include "dblib/RowRules.h"
#include "dblib/TextKinds.h"
#include "dblib/TextValues.h"

#include <algorithm>

namespace TextFileCheck {

namespace {

using FileColumns::Breach;
using FileColumns::FileKind;
using Rule = RowRules::Rule<Misfit::Kind>;

// The misfit a breach of a column's line is: a grade or an area out of its range is said as such.
Misfit::Kind misfitOf(Breach breach, const QString& column)
{
    switch (breach) {
    case Breach::UnknownColumn:
        return Misfit::UnknownColumn;
    case Breach::WrongKind:
        return Misfit::WrongValues;
    case Breach::BadCharacters:
        return Misfit::BadText;
    case Breach::TooLong:
        return Misfit::TooLong;
    case Breach::OutOfRange:
        break;
    }
    if (column == QLatin1String("TextNote"))
        return Misfit::NoGrade;
    if (column == QLatin1String("TextBereich"))
        return Misfit::NoArea;
    return Misfit::OutOfRange;
}

QList<Rule> rulesOf(const QList<FileColumns::Rule>& lines)
{
    QList<Rule> rules;
    for (const FileColumns::Rule& r : lines)
        rules.append({misfitOf(r.breach, r.column), r.table, r.column, r.condition});
    return rules;
}

// A criterion or wording is not one of blanks.
Rule named(const QString& table, const QString& column)
{
    return {Misfit::Empty, table, column, TextValues::Blank(QStringLiteral("r.") + column)};
}

// The values the bank relies on, of one kind, table by table: each column by its line, then the
// keys and references.
QList<Rule> valueRules(qint32 textArt)
{
    const QString k = TextKinds::GetKritTabName(textArt);
    const QString t = TextKinds::GetTextTabName(textArt);
    QList<Rule> rules = rulesOf(FileColumns::ValueRules(FileKind::TextBank, k));
    rules +=
        {{Misfit::Empty, k, QStringLiteral("KritID"), QStringLiteral("r.KritID IS NULL")},
         // A criterion number held twice would put each of its proposals under both criteria.
         {Misfit::Doubled, k, QStringLiteral("KritID"),
          QStringLiteral("r.KritID IN (SELECT KritID FROM $.%1 GROUP BY KritID HAVING count(*) > 1)").arg(k)},
         named(k, QStringLiteral("Krit"))};
    rules += rulesOf(FileColumns::ValueRules(FileKind::TextBank, t));
    rules += {{Misfit::NoCriterion, t, QStringLiteral("KritID"),
               QStringLiteral("r.KritID IS NULL OR r.KritID NOT IN (SELECT KritID FROM $.%1 WHERE KritID IS "
                              "NOT NULL)")
                   .arg(k)},
              named(t, QStringLiteral("TextM")),
              named(t, QStringLiteral("TextW"))};
    return rules;
}

} // namespace

Misfit Check(ado::Connection conn, const QList<qint32>& textArts, const QString& database)
{
    QStringList read;
    for (qint32 textArt : textArts)
        read << TextKinds::GetKritTabName(textArt) << TextKinds::GetTextTabName(textArt);
    const QStringList& all = TextKinds::AllTables();
    if (!DBFileCheck::IsIntact(conn, database) ||
        std::none_of(all.cbegin(), all.cend(),
                     [&](const QString& table) { return conn.TableExists(table, database); }))
        return {Misfit::Unrecognised, {}, {}, 0};
    for (const QString& table : read) {
        if (!conn.TableExists(table, database))
            return {Misfit::MissingTable, table, {}, 0};
        const QStringList present = DBFileCheck::ColumnNamesOf(conn, table, database);
        for (const FileColumns::Column& column : FileColumns::OfTable(FileKind::TextBank, table))
            if (!DBFileCheck::HoldsName(present, column.column))
                return {Misfit::MissingColumn, table, column.column, 0};
        // A column no text bank of the program has was put there by another tool: what else that
        // tool changed is not known, so the file is refused as an exchange file with one is.
        const QString unknown = FileColumns::UnknownColumn(conn, FileKind::TextBank, table, database);
        if (!unknown.isEmpty())
            return {Misfit::UnknownColumn, table, unknown, 0};
    }
    if (FileColumns::IsOtherProgramsFile(conn, database))
        return {Misfit::OtherProgram, {}, {}, 0};
    // Values of the kinds the import reads first, in every table; then what the bank relies on.
    QList<Rule> rules;
    for (const QString& table : read)
        rules += rulesOf(FileColumns::KindRules(FileKind::TextBank, table));
    for (qint32 textArt : textArts)
        rules += valueRules(textArt);
    TextValues::Prepare(conn);
    return RowRules::FirstBroken<Misfit>(conn, database, rules);
}

} // namespace TextFileCheck
