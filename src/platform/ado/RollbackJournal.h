#pragma once

#include <QtGlobal>
#include <optional>

// What a rollback journal of the engine tells of the database file it was written for, read from the
// descriptors without the engine (which would roll the journal back into whatever file it is opened
// beside).
namespace ado::RollbackJournal {

// The stamp a commit of the program writes into a file that held the stamp before, with a journal whose
// header began with the chance number nonce (the engine's own, new for each journal it writes): another
// one than before, never 0. Taken from the journal, it is what tells her file at the end of a commit broken
// off (its first page written, its journal not yet removed) from another database whose change counter
// happens to be one on: a journal names the stamp its commit writes.
qint32 CommitStamp(qint32 before, quint32 nonce);
// Where that chance number lies in a journal's first header (four bytes, the highest first).
constexpr int NonceAt = 12;

#ifdef Q_OS_UNIX
// The chance number at the head of the journal open as journalFd; none where it holds no header yet.
std::optional<quint32> Nonce(int journalFd);
// Whether the journal open as journalFd was written for the database file open as fileFd: the file's own
// first page held against the journal's image of it, in its stamp and its change counter. A write's
// journal holds the first page as it was before the write; the file written for holds that page still
// (the same change counter and stamp), or the one its commit wrote over it (the change counter one on,
// with the stamp that commit writes, CommitStamp, or the stamp unchanged where the commit was no
// program's that stamps). Another database with any other stamp is not the file, whatever its counter.
// None where either is no such file, or the journal holds no image of the first page, so that whose it
// is cannot be told.
std::optional<bool> WrittenFor(int fileFd, int journalFd);
#endif

} // namespace ado::RollbackJournal
