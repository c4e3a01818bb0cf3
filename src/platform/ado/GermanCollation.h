#pragma once

struct sqlite3;

namespace ado {

// Registers on a connection what makes SQLite compare texts as the report-card databases always
// did: the collation "DE" (German order, letter case ignored, used by every text column of the
// schema) and a LIKE that ignores the case of every letter, umlauts included.
void RegisterGermanCollation(sqlite3* db);

} // namespace ado
