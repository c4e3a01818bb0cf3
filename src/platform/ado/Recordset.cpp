/*
 * Reads a query's rows into memory and writes changes back to the one table they came from. Open
 * fills the shared data; moving only changes a position in it, and edits collect there until
 * Update turns them into an INSERT or UPDATE. Each move first writes a pending edit, so an edit
 * belongs to the current row. Rows are found again by their original values, which must therefore
 * stay untouched until the write has succeeded.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/RecordsetData.h"
#include "platform/ado/SqliteError.h"
#include "platform/ado/Statement.h"
#include "platform/base/KalmoError.h"

#include <QStringList>
#include <optional>
#include <sqlite3.h>

namespace ado {

namespace {

QString quoted(const QString& identifier)
{
    // Names cannot be bound as parameters, so they are quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

Recordset Recordset::Open(const Connection& conn, const QString& sql, const QVariantList& params,
                          CursorType cursor, LockType lock)
{
    Q_UNUSED(cursor); // every kind is read whole; the cursor type only documents the caller's intent
    std::optional<Statement> prepared;
    sqlite3* db = conn.prepareForUse(prepared, sql, params, Connection::Ask::Yes);
    Statement& st = *prepared;
    auto d = std::make_shared<RecordsetData>();
    const Connection::JudgedRead read(conn, st.Handle());
    const int n = st.ColumnCount();
    QStringList tables;
    QStringList databases;
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.name = st.ColumnName(i);
        c.kind = d->kindOf(st.ColumnDeclType(i));
        c.origin = st.ColumnOrigin(i);
        d->columns.append(c);
        const QString table = st.ColumnTable(i);
        // Both lists grow together, so the same index gives a table and its database.
        if (!table.isEmpty() && !tables.contains(table)) {
            tables.append(table);
            databases.append(QString::fromUtf8(sqlite3_column_database_name(st.Handle(), i)));
        }
    }
    while (st.Step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(st.Value(i));
        d->rows.append(row);
    }
    // With no rows, position 0 equals the row count, so Eof and Bof are both true.
    d->pos = 0;
    // A join, or a query of expressions alone, stays read-only: AddNew, Update and Delete then
    // throw.
    if (lock == LockType::Optimistic && tables.size() == 1) {
        d->updatable = true;
        d->conn = conn;
        d->table = tables.first();
        d->database = databases.first();
        Statement info(
            db, QStringLiteral("SELECT name, pk FROM pragma_table_info(?, ?) WHERE pk > 0 ORDER BY pk"),
            {d->table, d->database});
        while (info.Step())
            d->keyColumns.append(info.Value(0).toString());
    }
    return Recordset(d);
}

// The gate for every method that needs rows: it throws for a default-made or closed recordset.
// IsOpen, Close and IsEditing go past it, so they can be called in any state.
RecordsetData& Recordset::data() const
{
    if (!d || !d->open)
        throw ClosedRecordsetError();
    return *d;
}

bool Recordset::IsOpen() const
{
    return d && d->open;
}

// Closes every copy, since all share the same data. A pending edit is dropped without being
// written, and IsNull stays false.
void Recordset::Close()
{
    if (!d)
        return;
    d->open = false;
    d->rows.clear();
    d->mode = RecordsetData::Mode::None;
}

bool Recordset::Eof() const
{
    const RecordsetData& r = data();
    return r.pos >= r.rows.size();
}

bool Recordset::Bof() const
{
    const RecordsetData& r = data();
    return r.pos < 0 || r.rows.isEmpty();
}

int Recordset::RecordCount() const
{
    return int(data().rows.size());
}

int Recordset::AbsolutePosition() const
{
    const RecordsetData& r = data();
    return (r.pos >= 0 && r.pos < r.rows.size()) ? r.pos + 1 : 0;
}

void Recordset::MoveFirst()
{
    // If this write throws, the position has not changed and the edit is still pending.
    if (IsEditing())
        Update();
    data().pos = 0;
}

void Recordset::MoveLast()
{
    if (IsEditing())
        Update();
    RecordsetData& r = data();
    r.pos = r.rows.isEmpty() ? 0 : int(r.rows.size()) - 1;
}

void Recordset::MoveNext()
{
    if (IsEditing())
        Update();
    RecordsetData& r = data();
    // One step past the last row is allowed, a second is not: with three rows, position 2 goes to
    // 3 (Eof), and the next call throws.
    if (r.pos >= r.rows.size())
        throw NoCurrentRecordError();
    ++r.pos;
}

void Recordset::MovePrevious()
{
    if (IsEditing())
        Update();
    RecordsetData& r = data();
    if (r.pos < 0)
        throw NoCurrentRecordError();
    --r.pos;
}

int Recordset::FieldCount() const
{
    return int(data().columns.size());
}

Field Recordset::Fields(int index) const
{
    if (index < 0 || index >= data().columns.size())
        throw KalmoError(3265, QStringLiteral("Das Feld Nr. %1 gibt es in dieser Abfrage nicht.").arg(index),
                         QStringLiteral("SQLite"));
    // The field gets the shared data and a column but no row number, so it is tied to the column
    // and not to the row current now.
    return Field(d, index);
}

Field Recordset::Fields(const QString& name) const
{
    const RecordsetData& r = data();
    // Where two columns share a name, the leftmost one is found.
    for (int i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(d, i);
    throw KalmoError(3265, QStringLiteral("Das Feld „%1“ gibt es in dieser Abfrage nicht.").arg(name),
                     QStringLiteral("SQLite"));
}

bool Recordset::IsEditing() const
{
    return d && d->open && d->mode != RecordsetData::Mode::None;
}

void Recordset::AddNew()
{
    RecordsetData& r = data();
    if (!r.updatable)
        throw NotUpdatableError();
    if (r.mode != RecordsetData::Mode::None)
        Update();
    // The new row exists only in memory, at the end and filled with nulls, until Update inserts
    // it.
    r.rows.append(QVariantList(r.columns.size()));
    r.pos = int(r.rows.size()) - 1;
    r.mode = RecordsetData::Mode::Add;
    r.original = r.rows[r.pos];
    // Columns still unmarked at Update are left out of the INSERT, so the table's defaults apply
    // to them instead of null.
    r.changed = QList<bool>(r.columns.size(), false);
}

void Recordset::Update()
{
    RecordsetData& r = data();
    if (!r.updatable)
        throw NotUpdatableError();
    if (r.mode == RecordsetData::Mode::Add)
        insertRow();
    else if (r.mode == RecordsetData::Mode::Edit)
        updateRow();
    // Reached only once the write has succeeded: after an exception the edit stays open and can be
    // corrected or cancelled. Without a pending edit, Update writes nothing.
    r.mode = RecordsetData::Mode::None;
}

void Recordset::CancelUpdate()
{
    RecordsetData& r = data();
    if (r.mode == RecordsetData::Mode::Add) {
        r.rows.removeAt(r.pos);
        // The position goes to the end (Eof), not back to the row that was current before AddNew.
        r.pos = int(r.rows.size());
    } else if (r.mode == RecordsetData::Mode::Edit) {
        r.rows[r.pos] = r.original;
    }
    r.mode = RecordsetData::Mode::None;
}

void Recordset::insertRow()
{
    RecordsetData& r = *d;
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (int i = 0; i < r.columns.size(); ++i) {
        if (!r.changed[i] || r.columns[i].origin.isEmpty())
            continue;
        names.append(quoted(r.columns[i].origin));
        marks.append(QStringLiteral("?"));
        params.append(r.rows[r.pos][i]);
    }
    const QString target = quoted(r.database) + QLatin1Char('.') + quoted(r.table);
    QString sql = QStringLiteral("INSERT INTO ") + target;
    if (names.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    r.conn.Execute(sql, params);
    // Read the stored row back, so the new AutoNumber and the column defaults are in the recordset.
    const qint64 rowid = r.conn.LastInsertId();
    // The SELECT skips expression columns, so indexes maps its results back: if column 1 of three
    // is an expression, indexes is {0, 2} and result 1 goes into column 2.
    QStringList selected;
    QList<int> indexes;
    for (int i = 0; i < r.columns.size(); ++i) {
        if (r.columns[i].origin.isEmpty())
            continue;
        selected.append(quoted(r.columns[i].origin));
        indexes.append(i);
    }
    if (selected.isEmpty())
        return;
    Statement st(r.conn.Handle(),
                 QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                     target + QStringLiteral(" WHERE rowid = ?"),
                 {rowid});
    if (st.Step())
        for (int k = 0; k < indexes.size(); ++k)
            r.rows[r.pos][indexes[k]] = st.Value(k);
}

// Builds the condition that finds the current row in the table and appends its values to params.
// The subquery narrows it to one rowid, so at most one row is written or deleted even where
// several are alike.
QString Recordset::keyCondition(QVariantList& params) const
{
    const RecordsetData& r = *d;
    QStringList conditions;
    bool keyComplete = !r.keyColumns.isEmpty();
    // The key serves only if the query reads all of it: with a key of A and B and only A selected,
    // all table columns read are compared instead.
    for (const QString& key : r.keyColumns) {
        bool found = false;
        for (const ColumnInfo& c : r.columns)
            found = found || c.origin.compare(key, Qt::CaseInsensitive) == 0;
        keyComplete = keyComplete && found;
    }
    const QString target = quoted(r.database) + QLatin1Char('.') + quoted(r.table);
    for (int i = 0; i < r.columns.size(); ++i) {
        const ColumnInfo& c = r.columns[i];
        if (c.origin.isEmpty())
            continue;
        if (keyComplete && !r.keyColumns.contains(c.origin, Qt::CaseInsensitive))
            continue;
        // IS also matches a null original, which "=" would not. The binary collation keeps "abc"
        // from finding "ABC" in a column whose own collation ignores case.
        conditions.append(quoted(c.origin) + QStringLiteral(" IS ? COLLATE BINARY"));
        // The original value, not the edited one: a row whose key was changed is still stored
        // under its old key.
        params.append(r.original[i]);
    }
    // Without a complete key the row is found by all its original values; the first such row is
    // the one this recordset read.
    return QStringLiteral("rowid = (SELECT rowid FROM ") + target + QStringLiteral(" WHERE ") +
           conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1)");
}

void Recordset::updateRow()
{
    RecordsetData& r = *d;
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < r.columns.size(); ++i) {
        if (!r.changed[i] || r.columns[i].origin.isEmpty())
            continue;
        sets.append(quoted(r.columns[i].origin) + QStringLiteral(" = ?"));
        params.append(r.rows[r.pos][i]);
    }
    if (sets.isEmpty())
        return;
    const QString target = quoted(r.database) + QLatin1Char('.') + quoted(r.table);
    // Called after the SET values were appended, because the question marks are bound in order and
    // those of the condition come last.
    const QString where = keyCondition(params);
    const int n = r.conn.Execute(QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") +
                                     sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where,
                                 params);
    // With a complete key this means the row is gone or has another key; without one, a change to
    // any compared column is enough.
    if (n == 0)
        throw KalmoError(3197,
                         QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Vorgang geändert "
                                        "oder gelöscht."),
                         QStringLiteral("SQLite"));
}

void Recordset::Delete()
{
    RecordsetData& r = data();
    if (!r.updatable)
        throw NotUpdatableError();
    if (r.pos < 0 || r.pos >= r.rows.size())
        throw NoCurrentRecordError();
    // A row not yet inserted has nothing in the table to delete, so dropping it from memory
    // suffices.
    if (r.mode == RecordsetData::Mode::Add) {
        CancelUpdate();
        return;
    }
    // During an edit the row may already hold new values, so the original saved earlier must be
    // kept; otherwise the row itself is what the table is searched for.
    if (r.mode == RecordsetData::Mode::None)
        r.original = r.rows[r.pos];
    QVariantList params;
    const QString where = keyCondition(params);
    r.conn.Execute(QStringLiteral("DELETE FROM ") + quoted(r.database) + QLatin1Char('.') + quoted(r.table) +
                       QStringLiteral(" WHERE ") + where,
                   params);
    // The position stays and now names the following row: deleting B from A, B, C leaves C
    // current, so a loop that also calls MoveNext would skip it. After the last row it is Eof.
    r.rows.removeAt(r.pos);
    r.mode = RecordsetData::Mode::None;
}

} // namespace ado
