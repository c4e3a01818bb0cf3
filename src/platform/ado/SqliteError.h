#pragma once

#include "platform/base/KalmoError.h"

struct sqlite3;

namespace ado {

// The failure for an SQLite result code, with a German description that a teacher can act on,
// followed by SQLite's own words. The source names the provider, as a database engine did.
KalmoError SqliteError(int code, sqlite3* db, const QString& context = {});

// The failures of the data layer itself, worded once.
KalmoError ClosedConnectionError();
KalmoError ClosedRecordsetError();
KalmoError NoCurrentRecordError();
KalmoError NotUpdatableError();

// A file as failure texts name it: its name alone, in German quotes ("„Kalmo7.qmd“").
QString ShownFileName(const QString& fileName);

} // namespace ado
