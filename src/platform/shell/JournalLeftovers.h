#pragma once

#include <QString>

// What a database write broken off part-way (a killed program, a power cut) leaves beside the
// database file: the rollback journal ("<db>-journal") and, for a transaction over several files,
// the super-journal ("<db>-mj" and eight hex digits) that ties their journals together.
//
// A hot journal holds the pages as they were before the write: SQLite applies it when it next opens
// the database, and removing it first would leave half a write in the file. What SQLite passes by
// stays for ever unless the program removes it.
namespace shell {

// Whether SQLite would apply the journal to its database: a journal whose header it has written in
// full (its first byte is not zero). An empty or zeroed journal is what a write broken off before
// the journal's first flush leaves (the database was not touched yet); SQLite ignores it.
bool IsHotJournal(const QString& journal);

// Removes what broken-off writes left beside the database file db that SQLite has since opened (and
// so rolled back): a journal it passes by, and every super-journal of db none of whose journals is
// left beside db (a journal is applied only while its super-journal lies there, so it goes last;
// a journal elsewhere belongs to an exchange file attached for one step, which nothing opens again).
// A hot journal, or a super-journal with a journal still lying beside db, stays. Only for a database
// in a folder that this run holds locked, once the database has been opened for writing.
void RemoveSettledJournals(const QString& db);

} // namespace shell
