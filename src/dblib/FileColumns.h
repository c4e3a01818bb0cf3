#pragma once

#include "platform/ado/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

// Every column of the two kinds of file a colleague hands over (a class exchange file and a text
// bank), with what the program itself would store in it: the kind of value, the characters a text
// may hold, its length, the range of a number. A file is taken only when every row of every table
// the import reads keeps its column's line, and each of those tables holds no column beyond them.
// What points from row to row (keys, references) is checked beside it, by the file's own check.
namespace FileColumns {

// What a column holds.
enum class Holds {
    Name,  // a text on one line, read as stored: no control character at all, no line or paragraph
           // separator, no embedding or override of the writing direction
    Text,  // a text of lines: tab, line feed and carriage return, no other control character
    Whole, // a whole number
    Real,  // a number, with a fraction or without
    Flag   // a truth value as the program stores it: 0 or 255
};

struct Column {
    QString table;
    QString column;
    Holds holds;
    // Texts: the most characters; numbers: the range. Null is taken unless the column is required.
    qint64 least = 0;
    qint64 most = 0;
    bool required = false;
    // A further condition (SQL, the value as "%1") under which a number is none the program makes.
    QString beyond = {};
};

enum class FileKind { Exchange, TextBank };

// The lines of the table for a kind of file, table by table, each table's columns in their order.
const QList<Column>& Of(FileKind kind);
// The lines of one table (none for a table the kind does not know).
QList<Column> OfTable(FileKind kind, const QString& table);

// How a value breaks its column's line.
enum class Breach {
    UnknownColumn, // the table holds a column the list does not name
    WrongKind,     // no value of the column's kind: bytes, a word for a number, a fraction for a whole
                   // number, a number beyond 32 bits
    BadCharacters, // a text that is no UTF-8, or holds a character its column does not take
    TooLong,       // a text longer than its column takes
    OutOfRange     // a number outside its column's range or set, or Null where a value is required
};

// One rule of a column: the rows of the table (as "r") that break it meet the condition; the
// file's tables are reached as "$." (RowRules).
struct Rule {
    Breach breach;
    QString table;
    QString column;
    QString condition;
};

// The rules of one table's columns, whose values are of their kind, in the order of the list: each
// column's characters, length and range. The rules of the kinds first, for every table, so that no
// later rule compares a word with a number.
QList<Rule> KindRules(FileKind kind, const QString& table);
QList<Rule> ValueRules(FileKind kind, const QString& table);

// The first column of the table in the file (attached under the alias) that the list does not
// name; empty when there is none.
QString UnknownColumn(ado::Connection& conn, FileKind kind, const QString& table, const QString& database);

// Whether the file bears the mark of another program (SQLite's application id): neither the
// program's own (basDBSchema::ApplicationId) nor none, which files of earlier versions have. The user
// version is the stamp of the file's state, which earlier versions wrote as any number: it is not
// looked at.
bool IsOtherProgramsFile(ado::Connection& conn, const QString& database);

} // namespace FileColumns
