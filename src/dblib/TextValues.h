#pragma once

#include "platform/ado/Connection.h"

#include <QByteArrayView>
#include <QString>

// The texts of another program's file as this program takes them. SQLite hands a text column's bytes
// over as they were written, without looking at them, and the toolkit turns bytes that are no UTF-8
// into replacement marks: a text of such bytes would reach a report card as "and�ren". So a text is
// taken only when its bytes are UTF-8 from first to last, and a text the teacher reads in one line or
// paragraph (a criterion, a proposal's wording) also only without control characters other than line
// breaks and tabs (a NUL byte, an escape), and a name (of a class, a subject, a pupil, an average)
// without any: no field of the program that takes a name lets a tab or a line break in, and a list
// row or a card label shows a name on one line. Nor does a name hold the line and paragraph separators
// (U+2028, U+2029), which break that line as a line feed does, or the embeddings and overrides of the
// writing direction (U+202A to U+202E), which show a name's letters in another order than they are
// stored ("Anna" and an override showing "annA"); a text keeps them.
namespace TextValues {

enum class Rule {
    Utf8,  // UTF-8 from first to last byte
    Plain, // UTF-8 without control characters other than tab, line feed and carriage return
    Name   // UTF-8 without control characters, line or paragraph separators, direction embeddings or
           // overrides
};

// Whether the bytes keep the rule.
bool Keeps(QByteArrayView bytes, Rule rule);

// The condition (SQL) under which a value of the column is a text that breaks the rule; Null,
// numbers and bytes do not. It holds on a connection that Prepare has made ready.
QString Breaks(const QString& column, Rule rule);

// The condition (SQL) under which a value of the column is Null or a text of nothing but blanks, as a
// dialog sees a name before it stores it (the white space that QString::trimmed takes away).
QString Blank(const QString& column);

// Makes the conditions of Breaks usable in the statements of the connection.
void Prepare(ado::Connection& conn);

} // namespace TextValues
