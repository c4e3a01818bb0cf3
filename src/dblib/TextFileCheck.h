#pragma once

#include "platform/ado/Connection.h"

#include <QList>
#include <QString>

// What the import of text proposals looks at in another text-proposal database before it takes a
// row: that SQLite can read the file and finds it sound, the tables and columns the import reads,
// every value by the line of its column in the table of a text bank's columns (FileColumns), and
// the keys and references the bank relies on. The file is reached through a connection, attached
// under an alias ("database").
namespace TextFileCheck {

// What a file lacks or holds that the bank cannot take; None when it fits. For the values, the table,
// the column and the number of rows that break the rule.
struct Misfit {
    enum Kind {
        None,
        // No database SQLite can read, a damaged one, or one without any table of text proposals.
        Unrecognised,
        MissingTable,
        MissingColumn,
        // A column that a text bank of the program does not have.
        UnknownColumn,
        // The mark of another program (SQLite's application id).
        OtherProgram,
        // Values of a kind the import cannot read: a word, bytes or a fraction for a whole number,
        // bytes for a text.
        WrongValues,
        // A grade (TextNote) other than a whole number 1 to 6.
        NoGrade,
        // An area (TextBereich) that is none of the kind's areas.
        NoArea,
        // A criterion (KritID of a criterion) without its number, or a criterion or wording without a
        // character other than blanks.
        Empty,
        // A criterion number (KritID) that two or more criteria hold.
        Doubled,
        // A proposal whose criterion (KritID) is not in the file.
        NoCriterion,
        // A criterion whose bytes are no UTF-8 or that holds a control character, a line or
        // paragraph separator or an embedding or override of the writing direction (it is a name, on
        // one line), or a wording that holds a control character other than line breaks and tabs.
        BadText,
        // A criterion or wording longer than the program's dialogs take.
        TooLong,
        // A number outside the range the program stores (a criterion's or proposal's number below 1).
        OutOfRange
    };
    Kind kind = None;
    QString table;
    QString column;
    qint64 rows = 0;

    explicit operator bool() const { return kind != None; }
};

// The first misfit of the kinds, in the order given, in the database attached to the connection
// under the alias: the file as a whole first (its tables and columns, its mark, the kinds
// of its values), then each kind's criteria table and proposal table, column by column. A kind
// outside 1 to 4 is a failure.
Misfit Check(ado::Connection conn, const QList<qint32>& textArts, const QString& database);

} // namespace TextFileCheck
