#pragma once

#include <QStringList>
#include <QtGlobal>

class QComboBox;

// The grade notation list ("Notenformat :") of the class standards, the report layout of a class
// and the options. A stored notation falls into one of three groups that a list never leaves:
// 0 no grades, 1-2 grade words ("Langtext", "Kurztext"), 3-9 the seven notations, each shown by how
// the grade 2 ("gut") is written with plus, whole, with minus and as the step to the next grade.
namespace NotationList {

// The seven notations, at list position stored value minus 3 (the blanks line up the columns).
const QStringList& Entries();

// Fills the list for a stored notation: 0 leaves it empty and disabled; 3-9 the seven entries with
// the stored one selected; 1-2 "Langtext" and "Kurztext", but "Langtext" alone, selected and
// disabled, for class level 4 in half-year 2.
void Fill(QComboBox* list, qint32 stored, qint32 klaSt, qint32 hj);

// The notation the list stands for, within the group of the stored value: position plus 3 for
// 3-9, else position plus 1 (an empty list gives 0 again).
qint32 Value(const QComboBox* list, qint32 stored);

} // namespace NotationList
