#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/base/KalmoError.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>

struct sqlite3;
class WorkCopyFolder;

namespace ado {

// The state that all handles of one connection share. The file is closed when the last handle
// goes, also when nobody called Close().
struct ConnectionData {
    sqlite3* db = nullptr;
    QString fileName;
    int transDepth = 0;
    // Which file the connection opened (its status: device and file number), to tell when another file
    // has taken its place: a stick put back is mounted anew, while SQLite still writes to the one that
    // went.
    bool identified = false;
    struct stat identity {};
    // The state the run last saw of the file: the stamp the connection last committed, or found at its
    // first opening of the run, or was given at a later one (SQLite's user version of the file, which
    // the program uses for nothing else), and that of a commit whose outcome is unknown.
    SeenState seen;
    // Whether other programs may write the file while it is open (Connection::FollowOtherWriters).
    bool othersWrite = false;
    // Set while a statement is prepared when it changes rows of the main database (its own or a
    // trigger's); the statement's runner reads it right after preparing.
    bool preparedChange = false;
    // Whether the open transaction changed rows of the main database: its commit sets a new stamp.
    bool changed = false;
    // Whether queries outside a transaction are judged, and whether a use asks takeBack: from the end
    // of the opening on, which judged the file itself.
    bool readsJudged = false;
    // Whether what its judgements find is what the run saw of the file: not for a look (read-only,
    // judged by nothing but the file itself), nor for an opening for writing without the run's state
    // after the run saw the file (its own commits are all the same).
    bool notesJudgements = true;
    // The folders the file and the attached files lie in (by alias for the attached ones), guarded
    // while they are open: the engine reaches nothing in them through a link.
    std::unique_ptr<RegularFileVfs::GuardedFolder> guarded;
    std::map<QString, std::unique_ptr<RegularFileVfs::GuardedFolder>> attachedGuarded;
    // Why the connection stays closed (its opening refused what another account put on the way, or
    // the caller kept it closed with its own sentence): every use raises it instead of the failure
    // of a closed connection, which nobody could tell of.
    std::optional<KalmoError> closedBecause;
    // The owner's judgement of what lies at the path once the file there is no longer the one opened
    // (Connection::SetTakeBack), kept through Close and Open; and whether it runs now, so that what it
    // does on the connection asks nothing again.
    std::function<void()> takeBack;
    bool takingBack = false;
    // How often the connection was opened: a statement prepared before a later opening is on a handle
    // closed since.
    quint64 openings = 0;
    // Whether the run knows a state of the file to judge a hot journal beside it by, before the engine may
    // roll it in: from an opening given the state seen, or the end of the first one.
    bool stateKnown = false;
    // The work folder of a look on a copy (Connection::OpenToLook, or an opening for writing through a
    // copy): goes after the file is closed.
    std::shared_ptr<WorkCopyFolder> workFolder;
    // Why nothing may be written through the connection: opened for writing on a file beside a journal
    // another account keeps from her, it reads a copy of both rolled back (her data as last stored), and
    // every change is refused with this failure. Close forgets it.
    std::optional<KalmoError> writesRefused;
    // For a look (Connection::OpenToLook): the file looked at (status), and for a look on a copy rolled
    // back with the journal beside the file, the stamp on the file's own first page before any rollback
    // (none where it holds no database header).
    bool lookedAtKnown = false;
    struct stat lookedAt {};
    std::optional<qint32> stampInPlace;
#ifdef Q_OS_UNIX
    // The file looked at on such a copy, open still, to be judged without the journal.
    FolderEntries::Entry lookedAtFile;
#endif

    ConnectionData() = default;
    ~ConnectionData();
    ConnectionData(const ConnectionData&) = delete;
    ConnectionData& operator=(const ConnectionData&) = delete;
};

} // namespace ado
