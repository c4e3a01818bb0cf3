#pragma once

#include "model/clsKlaFa.h"

#include <QVector>

class clsKla;

// Storing a class's new subject combination as one unit of work.
namespace KlaFasStore {

// Deletes the class's grade averages (when asked), replaces its stored positions by newFas
// (index = position 2 to 20; FachID 0 leaves the position empty) and moves every pupil's grades
// to the new positions of their subjects; a subject no longer placed loses its grades, the grade
// of position 1 is never touched. All of it in one transaction: a failure anywhere, also one
// that a model object reported and swallowed, takes everything back and is reported once.
// Afterwards, either way, the class's positions, averages and the pupils' report data in memory
// are read again from the database. True when it was committed.
bool Save(clsKla& kla, const QVector<clsKlaFa>& newFas, bool deleteGesNos);

} // namespace KlaFasStore
