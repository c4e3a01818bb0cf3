#pragma once

#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"

struct sqlite3;

namespace ado {

// The failure for an SQLite result code: a German description that a teacher can act on, and
// SQLite's own words as its detail for the service report. The source names the provider, as a
// database engine did.
KalmoError SqliteError(int code, sqlite3* db, const QString& context = {});

// The failure of a file that another file's connection reads (an attached file): the German text
// and the file's name (a sentence that names what another account put on the way stays as it is). Its detail
// is the general wording of the result code: the connection's own words would show the full folder path and,
// for a damaged schema, raw bytes of the file. The result code goes to the error's system code too.
KalmoError SqliteFileError(const KalmoError& error, const QString& fileName);

// The failures of the data layer itself, worded once.
KalmoError ClosedConnectionError();
KalmoError ClosedRecordsetError();
KalmoError NoCurrentRecordError();
KalmoError NotUpdatableError();

// SQLite's primary result code (SQLITE_CORRUPT, SQLITE_FULL, …) of a failure that the engine raised,
// whatever places re-raised it since ("clsSchues::Sync : SQLite"); 0 for every other failure, whose
// numbers could read as result codes. Every check that classes a failure reads it here.
int ResultCodeOf(const KalmoError& error);

// SQLite's word that a database file is broken or cut short.
bool IsDamage(const KalmoError& error);

// The cause of a failure: from SQLite's result code for a failure that the engine raised (whatever
// places re-raised it since, and the system's error code behind an I/O failure), else from the
// system's error code that the program's own file failures carry.
FailureCause CauseOf(const KalmoError& error);

// The failure's own sentence when something that another account put on the way kept the engine or
// the program from a file: a link, or something else where a file or folder of hers belongs, met by
// the engine's walk or found in the place before it. That sentence names the entry and its owner.
// Empty for every other failure.
QString PlantedSentence(const KalmoError& error);

// A file as failure texts name it: its name alone, in German quotes ("„Kalmo7.qmd“").
QString ShownFileName(const QString& fileName);

// That the database file shown (its name as ShownFileName gives it) is a link and is not opened.
QString LinkedDatabaseSentence(const QString& shown);

} // namespace ado
