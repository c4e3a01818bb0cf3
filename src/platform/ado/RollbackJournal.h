#pragma once

#include <optional>

// What a rollback journal of the engine tells of the database file it was written for, read from the
// descriptors without the engine (which would roll the journal back into whatever file it is opened
// beside).
namespace ado::RollbackJournal {

#ifdef Q_OS_UNIX
// Whether the journal open as journalFd was written for the database file open as fileFd: the file's own
// first page held against the journal's image of it. A write's journal holds the first page as it was
// before the write; the file written for holds that page still (the same change counter and stamp), or
// the one its commit wrote over it (the change counter one on). None where either is no such file, or
// the journal holds no image of the first page, so that whose it is cannot be told.
std::optional<bool> WrittenFor(int fileFd, int journalFd);
#endif

} // namespace ado::RollbackJournal
