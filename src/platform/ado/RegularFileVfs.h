#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

struct sqlite3;
struct stat;

// The database engine's files are opened only where a regular file lies, or nothing yet. In a data
// folder that other accounts write, a FIFO put under a journal's name ("Kalmo7.qmd-journal",
// "-wal") would have the engine wait for a writer for ever when it looks for a journal to roll back,
// and a device would be read without end: such a name is refused as a file that cannot be opened.
// Installed once as the engine's default file layer, over the system's own.
//
// Inside a folder guarded here the engine goes further by path than its opening: it makes and
// removes its journals, syncs the folder and writes a compacted copy by their names, long after the
// program looked at them. There every name the engine uses is reached by a walk from the root of all
// folders, each folder on the way entered from the one before it without following a link, and only
// a regular file (or a folder, to sync it) is opened: a link that another account swaps in for
// "Texte" while the bank is open leads the engine nowhere, whenever the swap falls.
namespace ado::RegularFileVfs {

void Install();

// Guards the folder at path (resolved, as the engine gets it) while it lives, also when it is guarded
// more than once.
class GuardedFolder {
public:
    explicit GuardedFolder(const QString& path);
    ~GuardedFolder();
    GuardedFolder(const GuardedFolder&) = delete;
    GuardedFolder& operator=(const GuardedFolder&) = delete;

private:
    std::string m_path;
};

// While it lives, the engine's files inside the folder at path (as the engine names it, resolved) are
// reached on this thread through folder, the folder open when it was made, wherever path leads
// meanwhile: a step that holds the data folder (DataFolder::Hold) writes its copy and opens its
// database in that very folder, never in one put at the path while it runs (an older copy of her
// stick, whose hot journal the engine would roll back). A folder that is not open routes nothing.
class ThroughFolder {
public:
    ThroughFolder(const QString& path, int folderFd);
    ~ThroughFolder();
    ThroughFolder(const ThroughFolder&) = delete;
    ThroughFolder& operator=(const ThroughFolder&) = delete;

    int Fd() const { return m_fd; }
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
    const ThroughFolder* m_before = nullptr;
};

// The engine's write-ahead log and its index ("-wal", "-shm") are none of the program's: it never writes
// one, and another program's log beside a file would be merged into it at the next read or at the close.
// So for every database the engine opens, anywhere and at any moment, a log beside it is not there, and a
// file that carries the log's mark in its header (another program switched it to the log) is read as the
// engine's rollback-journal database it is without the log: its first commit writes that mark back. Only
// the database at a path let through here (the start's own work copy, into which a log of hers is applied)
// meets its log, while this lives.
class LogLetThrough {
public:
    explicit LogLetThrough(const QString& database);
    ~LogLetThrough();
    LogLetThrough(const LogLetThrough&) = delete;
    LogLetThrough& operator=(const LogLetThrough&) = delete;

private:
    std::string m_path;
    std::string m_resolved;
};
// Whether the header bytes (the first 20 of a database file, at least) carry the log's mark.
bool CarriesLogMark(const char* header, std::size_t size);

// What the engine was kept from inside a guarded folder on this thread, since Forget: the sentence that
// names the entry, what lies there and its owner; empty when nothing was met.
struct Met {
    QString sentence;
    int systemError = 0;
    explicit operator bool() const { return !sentence.isEmpty(); }
};
Met TakeMet();
void Forget();

// The system's error code of the last write, flush, truncation or removal of a database's file that
// failed on this thread, kept as it failed, and forgotten with this answer; 0 where none failed since. The
// engine's own word on it (sqlite3_system_errno) is read from errno only later, if at all, when the engine's
// rollback has left another code there.
int TakeLastIoError();
// The sentence for a folder or file on the engine's way exchanged by another program while it went there.
QString ExchangedSentence();

// The status of what the engine reaches at path now on this thread (a folder it writes a file into, say):
// through the folder a step holds (ThroughFolder) where path lies inside it, inside a guarded folder by
// the walk that follows no link, elsewhere as the system finds it. False (errno set) where it reaches
// nothing there.
bool Reached(const QString& path, struct stat* st);

// The database file the engine opened for db (its main database), as a descriptor of its own for the
// caller to close: the very file, whatever lies at its name now; -1 where it is not known.
int OpenedFile(sqlite3* db);
// The status of that file, read through the engine's own descriptor of it; false where it is not known.
bool OpenedFileStatus(sqlite3* db, struct stat* st);

#ifdef Q_OS_UNIX
// What may become of a hot journal met beside a database file: rolled back into it (Apply), kept aside by
// the judge, so that it goes from beside the file and the file is read as it is (KeptAside), or left
// where it lies, the read that met it failing (Refused).
enum class JournalVerdict { Apply, KeptAside, Refused };
// Judges a hot journal, open as journal, against the database file open as fileFd (the very file the
// engine opened; read through it, never closed).
using JournalJudge = std::function<JournalVerdict(int fileFd, const FolderEntries::Entry& journal)>;
// From now on a journal that the engine finds beside the database open as db and would roll back into
// it, one it did not write itself, is judged by judge first: the engine opens it only where judge answers
// Apply. Another database's journal, or one of an earlier state of the file, put beside it while it is
// open would otherwise be rolled into the file at its next read.
void JudgeHotJournals(sqlite3* db, JournalJudge judge);
#endif

} // namespace ado::RegularFileVfs
