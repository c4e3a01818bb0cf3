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
// Whose the journal open as journalFd is, as the two headers tell it: the file's own first page held against
// the journal's image of it, in its stamp and its change counter.
enum class Owner {
    // Written for the file open beside it: the first page not written yet (the same change counter and
    // stamp), or written over by the commit that journal names (the counter one on, with CommitStamp).
    Own,
    // Not that file's: another change counter, or the journal's counter with another stamp.
    NotOwn,
    // The headers cannot tell: the counter one on with the stamp unchanged (a commit of a program that
    // stamps nothing, or another copy of the database changed since), or with a stamp CommitStamp did not
    // make (one made by chance, as an earlier build did, or another program's); or no image of the first
    // page in the journal, or no database header in either. Only what the journal makes of the file tells.
    Undecided,
};
Owner WrittenFor(int fileFd, int journalFd);
// The stamp on a database file's own first page, read from its descriptor without the engine (which would
// first roll back a journal beside it): the one the program's last store wrote there. None where the file
// holds no database header.
std::optional<qint32> StampOnFirstPage(int fileFd);
#endif

} // namespace ado::RollbackJournal
