#pragma once

#include "platform/ado/Connection.h"

#include <QString>

// What the class import follows from row to row in a class exchange file of today's layout, checked
// before a class of it is taken: every key it looks rows up by is there, readable and unique, every
// row it takes finds in the file what it points to, every class, subject and pupil has its names,
// every value is one the program's own dialogs would store (a pupil's sex, names without control
// characters) and every text is UTF-8. The import itself drops a row that finds
// nothing (a subject of a class's combination missing from the subject table) or stops half-way
// (a position that is no number), so a file that breaks one of these rules is no file to import
// from. The file is reached through a connection, as its main database or attached under an alias;
// its values are of the kinds the import reads (the value check runs first).
namespace ExchangeFileCheck {

// The first rule that rows of the file break; None when the file holds none that does.
struct Finding {
    enum Kind {
        None,
        // A key or a list the import reads holds no value it can use (empty, no ID of a pupil, a
        // subject position beyond 2 to 20 in a combination or 1 to 20 in a list, a list that is no
        // list of numbers, a subject's width beyond the truth values 0 to 255), or a pupil's sex
        // other than 0 (a girl) and 255 (a boy).
        Invalid,
        // A key that the import looks rows up by holds the same value in more than one row.
        Duplicate,
        // A row points to a row the file does not hold (a class, a subject of the class's level, a
        // pupil of a class of the table's report kind, a subject position the class leaves empty).
        Dangling,
        // A name the program never leaves empty is Null or empty: a class's or a subject's
        // designation (also one of nothing but blanks), a pupil's surname or first name.
        Empty,
        // A text whose bytes are no UTF-8 or that holds a control character other than line breaks
        // and tabs (a report text, a name).
        BadText
    };
    Kind kind = None;
    QString table;
    QString column;
    qint64 rows = 0; // the rows of the table that break the rule

    explicit operator bool() const { return kind != None; }
};

// The first rule broken, in the order in which the import reads the tables, with every row of its
// table that breaks it.
Finding Check(ado::Connection conn, const QString& database = QStringLiteral("main"));

} // namespace ExchangeFileCheck
