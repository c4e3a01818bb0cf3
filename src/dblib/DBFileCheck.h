#pragma once

#include "platform/ado/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

class KalmoError;

// What every import looks at in another database file before it reads a row of it: whether SQLite
// can read the file at all, which tables and columns it has, and whether their values are of the
// kinds the program reads. The file is reached through a connection, as its main database or
// attached under an alias ("database").
namespace DBFileCheck {

// What a file lacks or holds that an import cannot read; None when it fits.
struct Misfit {
    enum Kind { None, Unrecognised, MissingTable, MissingColumn, WrongValues };
    Kind kind = None;
    QString table;
    QString column;

    explicit operator bool() const { return kind != None; }
};

// Whether the failure says that the file is no database SQLite can read: no database at all, a
// damaged one, or (the library's own word) one without the tables of its kind.
bool IsUnreadable(const KalmoError& e);
// Whether the engine refused a row for the layout it was to go into: a value of the wrong kind for
// a key, a missing or doubled key, a row without the row it belongs to, a value too large.
bool IsRowRefused(const KalmoError& e);

// Whether SQLite finds the database sound (its integrity check). A database it cannot read is not; any
// other failure (the file used by another program, no permission) goes to the caller.
bool IsIntact(ado::Connection conn, const QString& database = QStringLiteral("main"));

// Table and column names as SQLite compares them: letter case ignored for ASCII letters only.
bool SameName(const QString& a, const QString& b);
bool HoldsName(const QStringList& names, const QString& name);

struct Column {
    QString name;
    QString type; // as declared
};
// The columns of a table, in their order; none when the database lacks the table.
QList<Column> ColumnsOf(ado::Connection conn, const QString& table,
                        const QString& database = QStringLiteral("main"));
QStringList ColumnNamesOf(ado::Connection conn, const QString& table,
                          const QString& database = QStringLiteral("main"));

// The kinds of value the program reads from a column.
enum class ValueKind { Number, Text };
// The kind that SQLite's rules of affinity give a declared type: numbers for INTEGER, REAL and
// NUMERIC columns, texts for the rest.
ValueKind KindOf(const QString& declaredType);
// The condition (SQL) under which a value of the column is none the program can read as that kind:
// for numbers a text, bytes or a number beyond the range of a whole number of 32 bits; for texts
// bytes. Null is readable.
QString WrongValue(const QString& column, ValueKind kind);
// Whether a row of the table meets the condition.
bool AnyRowWhere(ado::Connection conn, const QString& table, const QString& condition,
                 const QString& database = QStringLiteral("main"));

// A name as SQLite reads it between double quotes, whatever the file named it.
QString Ident(const QString& name);

} // namespace DBFileCheck
