#include "dblib/ExchangeFileCheck.h"

#include "core/Version.h"
#include "dblib/DBFileCheck.h"
#include "dblib/FileColumns.h"
#include "dblib/RowRules.h"
#include "dblib/TextValues.h"
#include "platform/ado/Recordset.h"
#include "platform/base/KalmoError.h"

#include <QList>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>

namespace ExchangeFileCheck {

namespace {

using K = Finding::Kind;
using Rule = RowRules::Rule<K>;

// The report tables, each with the classes whose pupils' rows it holds: the import reads a pupil's
// rows only from the tables of its class's report kind.
struct ReportTable {
    QString table;
    QString kindOfClass; // a condition on the class "k"
    bool grades;         // grades No1 to No20 by subject position
};

const QList<ReportTable>& reportTables()
{
    static const QString levels12 = QStringLiteral("k.KlaSt IN (1, 2)");
    static const QString levels34 = QStringLiteral("k.KlaSt IN (3, 4) AND k.Halbjahr = 2");
    static const QString halfYear = QStringLiteral("k.KlaSt IN (3, 4) AND k.Halbjahr = 1");
    static const QList<ReportTable> tables{
        {QStringLiteral("tbZgn12Data"), levels12, false},  {QStringLiteral("tbZgn34Data"), levels34, true},
        {QStringLiteral("tbZgnHjData"), halfYear, true},   {QStringLiteral("tbZgn12Texte"), levels12, false},
        {QStringLiteral("tbZgn34Texte"), levels34, false}, {QStringLiteral("tbZgnHjTexte"), halfYear, false}};
    return tables;
}

// A pupil's ID as the program writes it and the import looks it up: a GUID in braces, upper case.
QString noGuid(const QString& column)
{
    const QString hex = QStringLiteral("[0-9A-F]");
    const QString pattern = QLatin1Char('{') + hex.repeated(8) + QLatin1Char('-') + hex.repeated(4) +
                            QLatin1Char('-') + hex.repeated(4) + QLatin1Char('-') + hex.repeated(4) +
                            QLatin1Char('-') + hex.repeated(12) + QLatin1Char('}');
    return QStringLiteral("NOT (typeof(%1) = 'text' AND %1 GLOB '%2')").arg(column, pattern);
}

// The rows whose key (one column or several) another row of the table holds too.
Rule twice(const QString& table, const QStringList& key)
{
    QStringList own;
    for (const QString& column : key)
        own << QStringLiteral("r.") + column;
    const QString columns = key.join(QStringLiteral(", "));
    return {K::Duplicate, table, key.last(),
            QStringLiteral("(%1) IN (SELECT %2 FROM $.%3 GROUP BY %2 HAVING count(*) > 1)")
                .arg(own.join(QStringLiteral(", ")), columns, table)};
}

// A name the program never leaves empty. Compared byte for byte: the check sorts nothing, so a
// sort order the file names but this program lacks is the class list's failure, not the check's.
// The pupil list takes a name of blanks; the dialogs of a class and of a subject take none.
Rule named(const QString& table, const QString& column, bool blanksAllowed)
{
    const QString c = QStringLiteral("r.") + column;
    return {K::Empty, table, column,
            blanksAllowed ? QStringLiteral("%1 IS NULL OR %1 = '' COLLATE BINARY").arg(c)
                          : TextValues::Blank(c)};
}

// The entries of a list of the row ("2:3:7"), numbered from 1: a query of n and item. An empty list
// (Null or '') has none; "2:" has an empty second one.
QString entries(const QString& list)
{
    return QStringLiteral("WITH RECURSIVE e(n, item, rest) AS (SELECT 0, NULL, r.%1 || ':' WHERE "
                          "coalesce(r.%1, '') <> '' UNION ALL SELECT n + 1, substr(rest, 1, instr(rest, ':') "
                          "- 1), substr(rest, instr(rest, ':') + 1) FROM e WHERE rest <> '') "
                          "SELECT n, item FROM e WHERE n > 0")
        .arg(list);
}

// An entry that is no number of one to nine digits.
QString noNumber(const QString& item)
{
    return QStringLiteral("(%1 IS NULL OR %1 = '' OR %1 GLOB '*[^0-9]*' OR length(%1) > 9)").arg(item);
}

// A list of subject positions of the grade averages: each a number of 1 to 20, and one that the
// class holds a subject at (position 1, religious education, always; in levels 1 and 2 positions 1
// and 2, German and mathematics).
QList<Rule> positionList(const QString& list)
{
    const QString table = QStringLiteral("tbKlaGesNos");
    return {
        {K::Invalid, table, list,
         QStringLiteral("EXISTS (SELECT 1 FROM (%1) WHERE %2 OR CAST(item AS INTEGER) NOT BETWEEN 1 AND 20)")
             .arg(entries(list), noNumber(QStringLiteral("item")))},
        {K::Dangling, table, list,
         QStringLiteral("EXISTS (SELECT 1 FROM (%1) AS p WHERE NOT %2 AND CAST(p.item AS INTEGER) "
                        "BETWEEN 2 AND 20 AND NOT (CAST(p.item AS INTEGER) = 2 AND (SELECT k.KlaSt FROM "
                        "$.tbKlas AS k WHERE k.Klassen_ID = r.KlaID) <= 2) AND NOT EXISTS (SELECT 1 FROM "
                        "$.tbKlaFas AS kf WHERE kf.Klassen_ID = r.KlaID AND kf.Fach_Pos = CAST(p.item AS "
                        "INTEGER)))")
             .arg(entries(list), noNumber(QStringLiteral("p.item")))}};
}

// The grade averages of a class: their subject positions and weights as the import splits them.
QList<Rule> averageRules()
{
    const QString table = QStringLiteral("tbKlaGesNos");
    QList<Rule> rules{
        {K::Dangling, table, QStringLiteral("KlaID"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbKlas AS k WHERE k.Klassen_ID = r.KlaID)")}};
    rules += positionList(QStringLiteral("FaPosList"));
    // A weight, a number, for every position.
    rules.append({K::Invalid, table, QStringLiteral("FaGewList"),
                  QStringLiteral("EXISTS (SELECT 1 FROM (%1) AS p LEFT JOIN (%2) AS w ON w.n = p.n WHERE %3)")
                      .arg(entries(QStringLiteral("FaPosList")), entries(QStringLiteral("FaGewList")),
                           noNumber(QStringLiteral("w.item")))});
    rules += positionList(QStringLiteral("BestOfFaPosList1"));
    rules += positionList(QStringLiteral("BestOfFaPosList2"));
    return rules;
}

// A pupil's report rows: one row per pupil and table, each of a pupil whose class has the table's
// report kind, and each grade at a position where the class has a subject.
QList<Rule> reportRules(const ReportTable& t)
{
    QList<Rule> rules{{K::Invalid, t.table, QStringLiteral("SchueID"), noGuid(QStringLiteral("r.SchueID"))},
                      twice(t.table, {QStringLiteral("SchueID")}),
                      {K::Dangling, t.table, QStringLiteral("SchueID"),
                       QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbSchues AS s JOIN $.tbKlas AS k ON "
                                      "k.Klassen_ID = s.KlaID WHERE s.SchueID = r.SchueID AND %1)")
                           .arg(t.kindOfClass)}};
    if (t.grades)
        for (int p = 2; p <= 20; ++p)
            rules.append(
                {K::Dangling, t.table, QStringLiteral("No%1").arg(p),
                 QStringLiteral("coalesce(r.No%1, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM $.tbSchues AS s "
                                "JOIN $.tbKlaFas AS kf ON kf.Klassen_ID = s.KlaID WHERE s.SchueID = "
                                "r.SchueID AND kf.Fach_Pos = %1)")
                     .arg(p)});
    return rules;
}

// The rules of the file, table by table in the order in which the import reads them.
QList<std::pair<QString, QList<Rule>>> rulesByTable()
{
    QList<std::pair<QString, QList<Rule>>> tables{
        // The catalogue and the classes: the keys the import looks them up by.
        {QStringLiteral("tbFas"),
         {{K::Invalid, QStringLiteral("tbFas"), QStringLiteral("FaID"),
           QStringLiteral("typeof(r.FaID) <> 'integer'")},
          twice(QStringLiteral("tbFas"), {QStringLiteral("FaID")}),
          named(QStringLiteral("tbFas"), QStringLiteral("FaBez"), false)}},
        {QStringLiteral("tbKlas"),
         {{K::Invalid, QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID"),
           QStringLiteral("typeof(r.Klassen_ID) <> 'integer'")},
          twice(QStringLiteral("tbKlas"), {QStringLiteral("Klassen_ID")}),
          named(QStringLiteral("tbKlas"), QStringLiteral("Klassenbezeichnung"), false)}},
        // A class's subject combination: a position each (its range is the column's line), each
        // once, each with a subject of the class's level: the import finds a subject again by
        // level and designation, so one of another level would be left out.
        {QStringLiteral("tbKlaFas"),
         {{K::Dangling, QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID"),
           QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbKlas AS k WHERE k.Klassen_ID = r.Klassen_ID)")},
          {K::Invalid, QStringLiteral("tbKlaFas"), QStringLiteral("Fach_Pos"),
           QStringLiteral("r.Fach_Pos IS NULL")},
          twice(QStringLiteral("tbKlaFas"), {QStringLiteral("Klassen_ID"), QStringLiteral("Fach_Pos")}),
          {K::Dangling, QStringLiteral("tbKlaFas"), QStringLiteral("FaID"),
           QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbFas AS f JOIN $.tbKlas AS k ON k.Klassen_ID = "
                          "r.Klassen_ID WHERE f.FaID = r.FaID AND f.KlaSt = k.KlaSt)")}}},
        {QStringLiteral("tbKlaGesNos"), averageRules()},
        // The pupils of a class.
        {QStringLiteral("tbSchues"),
         {{K::Invalid, QStringLiteral("tbSchues"), QStringLiteral("SchueID"),
           noGuid(QStringLiteral("r.SchueID"))},
          twice(QStringLiteral("tbSchues"), {QStringLiteral("SchueID")}),
          {K::Dangling, QStringLiteral("tbSchues"), QStringLiteral("KlaID"),
           QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbKlas AS k WHERE k.Klassen_ID = r.KlaID)")},
          named(QStringLiteral("tbSchues"), QStringLiteral("Name"), true),
          named(QStringLiteral("tbSchues"), QStringLiteral("Vorname"), true)}}};
    for (const ReportTable& t : reportTables())
        tables.append({t.table, reportRules(t)});
    return tables;
}

// The finding a breach of a column's line is.
K kindOf(FileColumns::Breach breach)
{
    switch (breach) {
    case FileColumns::Breach::UnknownColumn:
        return K::UnknownColumn;
    case FileColumns::Breach::WrongKind:
        return K::WrongKind;
    case FileColumns::Breach::BadCharacters:
        return K::BadText;
    case FileColumns::Breach::TooLong:
        return K::TooLong;
    case FileColumns::Breach::OutOfRange:
        break;
    }
    return K::Invalid;
}

// The rules of the columns the file's table holds: the layout check asked for every column of a
// table the import reads; of one it does not read, a column the file lacks holds nothing to check.
QList<Rule> rulesOf(const QList<FileColumns::Rule>& lines, const QStringList& present)
{
    QList<Rule> rules;
    for (const FileColumns::Rule& r : lines)
        if (DBFileCheck::HoldsName(present, r.column))
            rules.append({kindOf(r.breach), r.table, r.column, r.condition});
    return rules;
}

// The tables the standards import reads, the version row's first.
const QStringList& standardsTables()
{
    static const QStringList tables{QStringLiteral("tbDBVer"), QStringLiteral("tbSchule"),
                                    QStringLiteral("tbFas"), QStringLiteral("tbDefKlas"),
                                    QStringLiteral("tbDefKlaFas")};
    return tables;
}

// The class standards and the subject standards: the import replaces the teacher's with them, one
// row per level and half-year, one subject per level and position.
QList<std::pair<QString, QList<Rule>>> standardsRules()
{
    const QString d = QStringLiteral("tbDefKlaFas");
    return {{QStringLiteral("tbDefKlas"),
             {twice(QStringLiteral("tbDefKlas"), {QStringLiteral("KlaSt"), QStringLiteral("Halbjahr")})}},
            {d,
             {{K::Invalid, d, QStringLiteral("KlaSt"), QStringLiteral("r.KlaSt IS NULL")},
              {K::Invalid, d, QStringLiteral("Fach_Pos"), QStringLiteral("r.Fach_Pos IS NULL")},
              twice(d, {QStringLiteral("KlaSt"), QStringLiteral("Fach_Pos")}),
              {K::Dangling, d, QStringLiteral("FaID"),
               QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbFas AS f WHERE f.FaID = r.FaID AND f.KlaSt = "
                              "r.KlaSt)")}}}};
}

// The table with every column of its line, and none beyond them.
Finding layoutOf(ado::Connection& conn, const QString& table, const QString& database)
{
    using FileColumns::FileKind;
    if (!conn.TableExists(table, database))
        return {K::MissingTable, table, {}, 0};
    const QStringList present = DBFileCheck::ColumnNamesOf(conn, table, database);
    for (const FileColumns::Column& c : FileColumns::OfTable(FileKind::Exchange, table))
        if (!DBFileCheck::HoldsName(present, c.column))
            return {K::MissingColumn, table, c.column, 0};
    const QString unknown = FileColumns::UnknownColumn(conn, FileKind::Exchange, table, database);
    if (!unknown.isEmpty())
        return {K::UnknownColumn, table, unknown, 0};
    return {};
}

// Every rule of the tables given, then those of the rest of an exchange file's layout.
Finding checkTables(ado::Connection& conn, const QString& database,
                    QList<std::pair<QString, QList<Rule>>> tables)
{
    using FileColumns::FileKind;
    // The tables the import reads, in its order, then those of the layout it does not read from a
    // class file (the school, the standards, the users): a file of the program holds them empty.
    for (const FileColumns::Column& c : FileColumns::Of(FileKind::Exchange))
        if (std::none_of(tables.cbegin(), tables.cend(), [&](const auto& t) { return t.first == c.table; }))
            tables.append({c.table, {}});
    QList<Rule> rules;
    QList<Rule> byTable;
    for (const auto& [table, own] : tables) {
        // A table the import does not read may be missing; one it reads the layout check asked for.
        if (!conn.TableExists(table, database))
            continue;
        // A column the program's table lacks was put there by another tool: what else that tool
        // changed is not known.
        const QString unknown = FileColumns::UnknownColumn(conn, FileKind::Exchange, table, database);
        if (!unknown.isEmpty())
            return {K::UnknownColumn, table, unknown, 0};
        const QStringList present = DBFileCheck::ColumnNamesOf(conn, table, database);
        rules += rulesOf(FileColumns::KindRules(FileKind::Exchange, table), present);
        byTable += rulesOf(FileColumns::ValueRules(FileKind::Exchange, table), present);
        byTable += own;
    }
    rules += byTable;
    TextValues::Prepare(conn);
    return RowRules::FirstBroken<Finding>(conn, database, rules);
}

// Whether the file is one SQLite can read, finds sound and that holds any table of the standards.
bool isStandardsDatabase(ado::Connection& conn)
{
    const QStringList& tables = standardsTables();
    return DBFileCheck::IsIntact(conn) &&
           std::any_of(tables.cbegin(), tables.cend(), [&](const QString& t) { return conn.TableExists(t); });
}

} // namespace

Finding Check(ado::Connection conn, const QString& database)
{
    if (FileColumns::IsOtherProgramsFile(conn, database))
        return {K::OtherProgram, {}, {}, 0};
    return checkTables(conn, database, rulesByTable());
}

Finding CheckFile(const QString& file)
{
    ado::Connection conn;
    conn.Open(file, ado::Connection::OpenMode::ReadOnly);
    const Finding found = Check(conn);
    conn.Close();
    return found;
}

Finding CheckStandardsFile(const QString& file)
{
    using FileColumns::FileKind;
    ado::Connection conn;
    const auto close = qScopeGuard([&] { conn.Close(); });
    try {
        conn.Open(file, ado::Connection::OpenMode::ReadOnly);
        if (!isStandardsDatabase(conn))
            return {K::Unrecognised, {}, {}, 0};
    } catch (const KalmoError& e) {
        if (DBFileCheck::IsUnreadable(e))
            return {K::Unrecognised, {}, {}, 0};
        throw;
    }
    if (FileColumns::IsOtherProgramsFile(conn, QStringLiteral("main")))
        return {K::OtherProgram, {}, {}, 0};
    // The version row first: a file of another version is said as such, whatever else its layout
    // holds; its values by their lines before one is read.
    const QString ver = QStringLiteral("tbDBVer");
    if (const Finding f = layoutOf(conn, ver, QStringLiteral("main")))
        return f;
    const QStringList present = DBFileCheck::ColumnNamesOf(conn, ver, QStringLiteral("main"));
    const QList<Rule> verRules = rulesOf(FileColumns::KindRules(FileKind::Exchange, ver), present) +
                                 rulesOf(FileColumns::ValueRules(FileKind::Exchange, ver), present);
    TextValues::Prepare(conn);
    if (const Finding f = RowRules::FirstBroken<Finding>(conn, QStringLiteral("main"), verRules))
        return f;
    ado::Recordset rs =
        conn.OpenRecordset(QStringLiteral("SELECT MajorVer, MinorVer FROM main.tbDBVer LIMIT 1"));
    const bool same = !rs.Eof() && !rs.Value(QStringLiteral("MajorVer")).isNull() &&
                      !rs.Value(QStringLiteral("MinorVer")).isNull() &&
                      rs.Value(QStringLiteral("MajorVer")).toInt() == Version::Major &&
                      rs.Value(QStringLiteral("MinorVer")).toInt() == Version::Minor;
    rs.Close();
    if (!same)
        return {K::OtherVersion, ver, {}, 0};
    // The tables the import reads first, then the rest of an exchange file's layout, which a file of
    // the program holds empty: the rules of the file look from table to table.
    QStringList layout = standardsTables();
    for (const FileColumns::Column& c : FileColumns::Of(FileKind::Exchange))
        if (!layout.contains(c.table))
            layout << c.table;
    for (const QString& table : layout)
        if (const Finding f = layoutOf(conn, table, QStringLiteral("main")))
            return f;
    // The school's data is taken from the first row, the class standards replace the teacher's.
    for (const QString& table : {QStringLiteral("tbSchule"), QStringLiteral("tbDefKlas")})
        if (conn.ExecuteScalar(QStringLiteral("SELECT count(*) FROM main.") + DBFileCheck::Ident(table))
                .toLongLong() == 0)
            return {K::NoRows, table, {}, 0};
    QList<std::pair<QString, QList<Rule>>> tables = rulesByTable();
    tables += standardsRules();
    return checkTables(conn, QStringLiteral("main"), tables);
}

} // namespace ExchangeFileCheck
