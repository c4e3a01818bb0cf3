#pragma once

#include <QDomDocument>
#include <QString>

// Write documents as the database library takes them: one <Rec> with one element per column, each
// holding the column's value as text.
namespace RecWrite {

// A new document holding an empty <Rec>.
QDomDocument NewRec();
// Adds one column to the document's <Rec>.
void Append(QDomDocument& doc, const QString& name, const QString& text);

} // namespace RecWrite
