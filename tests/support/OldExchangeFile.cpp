/*
 * Builds a database in the current layout, stamps the wanted version into it and, for four version
 * texts, recreates its tables empty with altered columns. The connection that the constructor
 * opens serves the inserts and column lookups until it is closed. Inserts ask the file for a
 * table's actual columns each time, so one test row can be used for several layouts.
 */
#include "support/OldExchangeFile.h"

#include "dblib/basDBSchema.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace {

// What the tables of versions 5.0 and 6.0 lacked of today's columns.
const QMap<QString, QStringList> Missing5060{
    {QStringLiteral("tbKlas"),
     {QStringLiteral("Fächernoten_Align"), QStringLiteral("PapierFormat"),
      QStringLiteral("IsFaCombExistInKlaFas")}},
    {QStringLiteral("tbZgn12Data"),
     {QStringLiteral("TextVerhHeightA4"), QStringLiteral("TextLernHeight"),
      QStringLiteral("TextLernHeightA4")}},
    {QStringLiteral("tbZgn34Data"),
     {QStringLiteral("No19"), QStringLiteral("No20"), QStringLiteral("TextBeurtHeightA4")}}};

} // namespace

OldExchangeFile::OldExchangeFile(const QString& fileName, const QString& version)
{
    QFile::remove(fileName);
    basDBSchema::CreateKlaTemplate(fileName);
    m_conn.Open(fileName);
    const QStringList ver = version.split(QLatin1Char('.'));
    // value() gives a null text for a missing part, so a version without a dot does not fail here.
    m_conn.Execute(QStringLiteral("UPDATE tbDBVer SET MajorVer = ?, MinorVer = ?"),
                   {ver.value(0), ver.value(1)});
    // The whole text is compared: "6" or "7.10" matches nothing and keeps today's layout.
    const bool v5060 = version == QLatin1String("5.0") || version == QLatin1String("6.0");
    const bool v7071 = version == QLatin1String("7.0") || version == QLatin1String("7.1");
    if (!v5060 && !v7071)
        return;

    // Every table again, its columns in reverse order and without those the version lacked.
    ado::Transaction t(m_conn);
    // The names are gathered first because the loop below changes the sqlite_schema that this
    // query reads. tbDBVer stays out, or the version just written would be lost with its table.
    QStringList tables;
    ado::Recordset rs = m_conn.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE 'tb%' "
                       "AND name <> 'tbDBVer'"));
    for (; !rs.Eof(); rs.MoveNext())
        tables << rs.Value(QStringLiteral("name")).toString();
    for (const QString& table : tables) {
        QStringList lacking = v5060 ? Missing5060.value(table) : QStringList();
        if (v7071 && table == QLatin1String("tbKlas"))
            lacking << QStringLiteral("Fächernoten_Align");
        // Only name and declared type carry over, so keys, defaults, constraints and rows end with
        // the drop. Columns a, b, c come back as c, b, a, which exposes code that reads them by
        // position.
        QStringList defs;
        ado::Recordset cols = m_conn.OpenRecordset(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid DESC"), {table});
        for (; !cols.Eof(); cols.MoveNext()) {
            const QString name = cols.Value(QStringLiteral("name")).toString();
            if (!lacking.contains(name))
                defs << QLatin1Char('"') + name + QStringLiteral("\" ") +
                            cols.Value(QStringLiteral("type")).toString();
        }
        m_conn.Execute(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        // For 5.0 and 6.0 this table stays dropped.
        if (!(v5060 && table == QLatin1String("tbKlaGesNos")))
            m_conn.Execute(
                QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(QStringLiteral(", "))));
    }
    t.Commit();
}

QStringList OldExchangeFile::columnsOf(const QString& table)
{
    // An unknown table yields no rows and thus an empty list, not an error.
    QStringList names;
    ado::Recordset rs =
        m_conn.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Value(QStringLiteral("name")).toString();
    return names;
}

bool OldExchangeFile::HasColumn(const QString& table, const QString& column)
{
    return columnsOf(table).contains(column);
}

// At least one key must name an existing column; otherwise both lists are empty and SQLite rejects
// the statement.
void OldExchangeFile::Insert(const QString& table, const QVariantMap& row)
{
    const QStringList present = columnsOf(table);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // The comparison is case-sensitive, unlike SQLite's own, so a misspelt key is dropped
        // silently, just as "No19" is for tbZgn34Data in 6.0.
        if (!present.contains(it.key()))
            continue;
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    m_conn.Execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
}

// Both numbers sit in the database header, so tables and rows stay as they are.
void OldExchangeFile::AsEarlierVersion(ado::Connection& conn, qint32 stamp)
{
    // Pragmas take no bound values; both numbers are the test's own.
    conn.Execute(QStringLiteral("PRAGMA main.application_id = 0"));
    conn.Execute(QStringLiteral("PRAGMA main.user_version = %1").arg(stamp));
}
