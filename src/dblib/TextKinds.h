#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a text-proposal database ("*.qmt") lays out its four text kinds: 1 class level 1, 2 class
// level 2, 3 class levels 3 and 4, 4 additional texts. Each kind has a criteria table and a proposal
// table; a criterion belongs to one area of the report card, and the areas of a kind are fixed
// (1 to 3 for kinds 1 and 2, 4 for kind 3, 5 and 6 for kind 4). A table of a kind outside 1 to 4
// is a failure.
namespace TextKinds {

// The proposal table of a kind.
QString GetTextTabName(qint32 textArt);
// The criteria table of a kind.
QString GetKritTabName(qint32 textArt);
// Whether the kind's proposals have a grade (1 to 6); additional texts have none.
bool HasNote(qint32 textArt);
// The areas of a kind's criteria, in order; none for a kind outside 1 to 4.
QList<qint32> Areas(qint32 textArt);
// The tables of all kinds.
const QStringList& AllTables();

} // namespace TextKinds
