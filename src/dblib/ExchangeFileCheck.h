#pragma once

#include "platform/ado/Connection.h"

#include <QString>

// A class exchange file of today's layout, checked whole before a class of it is taken: it bears
// no other program's mark, every table holds only the columns of the program's own, every
// value keeps the line of its column in the table of an exchange file's columns (FileColumns: the
// kind, the characters, the length, the range the program's dialogs give), every key the import
// looks rows up by is there and unique, every row it takes finds in the file what it points to, and
// every class, subject and pupil has its names. The import itself drops a row that finds nothing (a
// subject of a class's combination missing from the subject table) or stops half-way (a position
// that is no number), so a file that breaks one of these rules is no file to import from. The file
// is reached through a connection, as its main database or attached under an alias.
namespace ExchangeFileCheck {

// The first rule that rows of the file break; None when the file holds none that does.
struct Finding {
    enum Kind {
        None,
        // The mark of another program (SQLite's application id); no table nor column.
        OtherProgram,
        // A column that the program's table of that name does not have.
        UnknownColumn,
        // A value of a kind the import cannot read: bytes, a word for a number, a fraction for a
        // whole number, a number beyond 32 bits.
        WrongKind,
        // A number outside its column's range or set (a pupil's sex other than 0 and 255, a margin
        // below 0, a subject position beyond 2 to 20), or a key or list the import reads that holds
        // no value it can use (empty, no ID of a pupil, a position beyond 1 to 20 in a list, a list
        // that is no list of numbers).
        Invalid,
        // A key that the import looks rows up by holds the same value in more than one row.
        Duplicate,
        // A row points to a row the file does not hold (a class, a subject of the class's level, a
        // pupil of a class of the table's report kind, a subject position the class leaves empty).
        Dangling,
        // A name the program never leaves empty is Null or empty: a class's or a subject's
        // designation (also one of nothing but blanks), a pupil's surname or first name.
        Empty,
        // A text whose bytes are no UTF-8, or that holds a control character: any in a name, one
        // other than line breaks and tabs in a report text; or a name that holds a line or paragraph
        // separator or an embedding or override of the writing direction.
        BadText,
        // A text longer than the program's fields and cards take.
        TooLong,
        // No database SQLite can read (none at all, one cut short or empty), a damaged one, or one
        // without any table of the kind of file; no table nor column.
        Unrecognised,
        // A table or a column of one that the import reads and the file lacks.
        MissingTable,
        MissingColumn,
        // A table the import takes its rows from holds none (the school's data, the class standards).
        NoRows,
        // The version row names another version of the program, or the table holds none.
        OtherVersion
    };
    Kind kind = None;
    QString table;
    QString column;
    qint64 rows = 0; // the rows of the table that break the rule

    explicit operator bool() const { return kind != None; }
};

// The first rule broken, with every row of its table that breaks it: the file's mark, the columns
// of every table, the kinds of the values in every table; then table by table, in the order in which
// the import reads them, each column's line and the table's keys and references.
Finding Check(ado::Connection conn, const QString& database = QStringLiteral("main"));

// The same for the file at path (a standards file, which holds the tables of an exchange file),
// opened for reading alone; a file that cannot be opened raises the connection's failure.
Finding CheckFile(const QString& file);

// A colleague's standards file at path, checked whole before anything of it is read, opened for
// reading alone: a file SQLite cannot read or finds damaged, or one without any table of the
// standards, is Unrecognised; then the mark; the version row by its columns' lines, then the version
// it names; the tables the import reads, then the rest of an exchange file's layout, each with all its
// columns; the rows the import needs; then every rule of an exchange file, and the subject standards' own:
// each position once in its level, each with a subject of the file at that level (the import finds a subject
// again by level and designation, so one the file lacks would leave the teacher's list a row shorter).
Finding CheckStandardsFile(const QString& file);

} // namespace ExchangeFileCheck
