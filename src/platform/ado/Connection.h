#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct stat;
struct sqlite3_stmt;
class KalmoError;
class WorkCopyFolder;

namespace ado {

class Recordset;
class Statement;
struct ConnectionData;

enum class CursorType { ForwardOnly, Keyset, Static };

// What the run last saw of a database file (see Connection::Stamp): the stamp of its last store, and,
// after a commit whose outcome is unknown (it failed, yet may have reached the file: a stick pulled
// while the engine removed the journal), the stamp that commit would have written. A file holding
// either is the one she stored into last; the first judgement that finds one of them keeps it.
struct SeenState {
    qint32 stamp = 0;
    std::optional<qint32> unsure;

    bool Holds(qint32 found) const { return found == stamp || (unsure && *unsure == found); }
};

// What a judgement found in a database file, measured by the state the run last saw of it.
enum class Verdict {
    // The file in the state seen (or in the one an unsure commit would have left).
    Hers,
    // A whole database in another state: an older copy, a later one, another database.
    OtherState,
    // A file the engine finds broken or cut short: nothing can be told of whose it is.
    Damaged
};
enum class LockType { ReadOnly, Optimistic };

// One connection to one SQLite database file. Copies are handles on the same connection, so table
// objects that hold a copy see it closed when its owner closes it.
//
// Values travel as QVariant: a null QVariant is Null; whole numbers, numbers with a fraction, texts
// and byte arrays map to SQLite's types; a bool is stored as 255 or 0. Every value reaches SQLite
// as a bound parameter ("?" in the statement), never as SQL text.
class Connection {
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    Connection();

    // The sentence with which Open and Attach refuse fileName because a link or something else that
    // is no file lies in its place; empty for a file or nothing. write: also where this account may not
    // write another account's file there (an Open for writing refuses that); else only where it may not
    // read it.
    static QString Refusal(const QString& fileName, bool write = true);
    // Raises the failure with which Open for writing refuses fileName, as Open raises it; returns where
    // nothing is refused. For a look at a file that is not opened (one too short to be a database).
    static void Refuse(const QString& fileName);
    // The failure with which every change of fileName is refused while it can still be read: another
    // account's journal lies at its journal's name that she may read but not write (a colleague's store
    // broken off in a folder they share, which his program finishes). Open for writing then reads
    // through a copy, and a step that puts another file in its place (a compaction, a restore) would
    // have that journal rolled into the new file: it is refused with it. None elsewhere.
    static std::optional<KalmoError> WritesRefused(const QString& fileName);
    // Refusal and WritesRefused in one, for a step that puts another file in the place of fileName: the
    // sentence, or the failure raised.
    static QString RefusalToReplace(const QString& fileName);
    static void RefuseToReplace(const QString& fileName);
    // The path under which the engine reaches fileName (a statement's file argument, such as the
    // target of a copy, takes it): inside the data folder no link is followed, whenever it is put there.
    static QString EnginePath(const QString& fileName);

    // Opens an existing file (or creates it with OpenMode::Create). A missing file, a file that is
    // not a database or a database that cannot be read is a failure; so is a link in the file's
    // place, or anything else that is no file, which is never followed nor opened.
    //
    // Where another account's journal she may read but not write lies beside the file (WritesRefused),
    // an opening for writing opens a copy of both in a work folder of her own, rolled back there: her
    // data as they were last stored, the file and the journal byte for byte as they lie, and every
    // change refused with that failure (WriteRefusal).
    //
    // With seen, the state the run last saw of the file (every opening after the first of the run),
    // the connection starts from it, never from the file: the file is looked at first without
    // writing anything into it (Look), and one that is not hers is refused with NotHersError; she
    // works on with the connection closed, kept so for that reason. What the opening itself then
    // does to her file (a hot journal rolled back) is judged again before it is used.
    void Open(const QString& fileName, OpenMode mode = OpenMode::ReadWrite,
              std::optional<SeenState> seen = std::nullopt);
    // Looks at the database file read-only and judges it by seen: nothing is written into it, and a
    // hot journal beside it stays as it is (the state it would roll the file back to is judged on a
    // copy of both in her own folder). A file the look cannot reach raises why (a folder out of
    // reach, what another account put on the way, a file another program holds).
    static Verdict Look(const QString& fileName, const SeenState& seen);
#ifdef Q_OS_UNIX
    // Judges the database file open as file by seen, with the journal open as journal beside it (none
    // where not open), on a copy of both in a work folder of her own, rolled back there as the engine
    // would roll back the file: both stay byte for byte as they are. fileName names the file whose state
    // the run saw.
    static Verdict LookAtCopy(const FolderEntries::Entry& file, const FolderEntries::Entry& journal,
                              const QString& fileName, const SeenState& seen);
    // Whether the file open as file, rolled back with the journal open as journal on a copy of both in a work
    // folder of her own, is a whole database (by SQLite's full check); both stay byte for byte as they are.
    static bool RollsBackWhole(const FolderEntries::Entry& file, const FolderEntries::Entry& journal);
#endif
    // Opens the database file for a look that writes nothing into it nor records anything of it: read-only,
    // or where a hot journal beside it would have to be rolled back first, on a copy of both in a work
    // folder of her own, rolled back there (which goes with the connection).
    static Connection OpenToLook(const QString& fileName);
    // The refusal of a file that is not hers (found is not Hers): its one sentence names the file and
    // its folder; the number is KalmoError::OtherCopy or KalmoError::DamagedCopy.
    static KalmoError NotHersError(const QString& fileName, Verdict found);
    // What a judgement found, for a refusal that NotHersError made (whatever places re-raised it);
    // none for every other failure.
    static std::optional<Verdict> NotHersFound(const KalmoError& error);
    // Closes the connection; never fails. Recordsets still open on it become unusable for writes.
    void Close() noexcept;
    bool IsOpen() const;
    // Closes the connection and keeps it closed for the reason why: every later use, through every
    // handle on it, raises why instead of the failure of a closed connection. An opening refused for
    // what another account put on the way keeps the connection closed the same way, with its
    // refusal. Close and the next opening forget it.
    void KeepClosed(const KalmoError& why);
    // Raises what a use of the closed connection raises (why it was kept closed, else the failure of
    // a closed connection); returns while it is open.
    void RequireOpen() const;
    // Whether the connection is closed and kept so for a reason (KeepClosed, a refused opening).
    bool IsKeptClosed() const;
    // Why every change through the connection is refused (it reads through a copy, see Open); none
    // where changes go into the file.
    std::optional<KalmoError> WriteRefusal() const;
    QString FileName() const;
    // Whether the file at FileName() is still the one the connection opened (true when closed; false
    // when the file could not be looked at at the opening, and so cannot be known to be that one).
    bool IsFileAtPath() const;
    // Whether st, the status of a file opened elsewhere (a descriptor opened to keep it aside), is of the
    // very file the connection opened, by device and number; false when closed or when the file could
    // not be looked at at the opening.
    bool IsOpenedFile(const struct stat& st) const;
#ifdef Q_OS_UNIX
    // The very file the connection opened, through a descriptor of its own, whatever lies at its name
    // now (or whether any name leads to it still); not open where closed or not known.
    FolderEntries::Entry OpenedFile() const;
#endif

    // The stamp of the state of the file that this connection committed last, or found at its first
    // opening of the run (Seen().stamp). Every
    // transaction that changes rows of the main database sets a new stamp in the file (SQLite's user
    // version) as its last step, as random as the chance number of its journal, which names it (see
    // RollbackJournal::CommitStamp), and a statement that changes rows outside a transaction runs in
    // one of its own: a copy of an earlier, later or another state of the file carries another stamp
    // (but for one chance in two billion), and a file that the connection did not write to since
    // it was copied the same. A file never changed has 0. The stamp tells states of a file apart and
    // nothing else: it says nothing about which program or version wrote the file.
    qint32 Stamp() const;
    // The state the run last saw of the file, with the stamp of a commit whose outcome is unknown.
    SeenState Seen() const;
    // The stamp of the file the connection opened, read now from the file.
    qint32 StampInFile();
    // Whether SQLite finds the database whole (its quick check): a copy cut short may still answer
    // the pages read first, with the stamp on its first one. A file that holds not one page is no
    // whole database: every database the program makes holds its tables.
    bool IsWhole();
    // As IsWhole, by SQLite's full check: it holds every index against its table's rows as well, which the
    // quick check leaves out (a row missing from an index). For a judgement between two states of a file.
    bool IsWholeThroughout();
    // Judges the file this connection reaches by the state seen, reading its stamp through the
    // connection itself, as every transaction begins: a file in another state raises NotHersError
    // and nothing is read from it. A file holding the stamp of a commit whose outcome was unknown
    // settles it. Every transaction on the main database begins with this judgement, inside it.
    void Judge();
    // What every use of the connection (a statement, a recordset, a transaction begun, a copy, a file
    // attached) asks first where the file at its path is no longer the one it opened (her stick plugged
    // in again comes back as a new mount at the same path, while the engine still reaches the file on
    // the medium that went): takeBack, the owner's one judgement of what lies there. Where it is her
    // folder back, takeBack opens this very connection anew (Open on any handle of it), so that the use,
    // and every other holder of the connection, goes on on the file opened then; else it leaves the
    // connection for the use to meet as it is (a folder out of reach), keeps it closed for a reason, or
    // raises the use's refusal. Not asked inside a transaction, nor while another file is attached (a
    // step goes on on the file it began on), nor by the opening's own statements, nor from within
    // takeBack. Shared by every handle of the connection; Close and Open keep it.
    void SetTakeBack(std::function<void()> takeBack);
    // For a file that other programs may write while it is open (a text bank in a folder shared
    // outside the data folder, whose lock keeps the data folder to one program): the state a
    // judgement finds in the file at its path is taken as seen, a colleague's store among it.
    void FollowOtherWriters(bool follow);

    // Runs one statement and answers the number of rows it changed.
    int Execute(const QString& sql, const QVariantList& params = {});
    // Runs a script of several statements without parameters (schema creation).
    void ExecuteScript(const QString& sql);
    // The first column of the first row, a null QVariant when there is no row.
    QVariant ExecuteScalar(const QString& sql, const QVariantList& params = {});
    qint64 LastInsertId() const;

    Recordset OpenRecordset(const QString& sql, const QVariantList& params = {},
                            CursorType cursor = CursorType::ForwardOnly, LockType lock = LockType::ReadOnly);

    // Transactions nest: the outermost one is a real transaction, inner ones are savepoints.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans() noexcept;
    int TransactionDepth() const;

    // Writes a compacted copy of the database, read through this connection, into target (a new,
    // empty file made ready for it, with the mode it keeps). The engine reaches target's folder as it
    // reaches a database's own: no link put on the way to it, or swapped in while the copy is written,
    // is followed, and nothing is written where it leads; what lay there is said in the refusal.
    void CopyInto(const QString& target);
    // For a file she may write but not replace (another account's in a folder whose sticky bit keeps it
    // his): the new state goes into the file itself, which keeps its name, owner, group and mode. Each is
    // one transaction of the engine's, judged first as every transaction begins, and written through its
    // rollback journal, so that a program killed part-way leaves a journal that takes the file back.
    // TakeAllFrom: the whole database at source (a copy of her own, such as a backup read into her work
    // folder) takes the place of every page of the file (the engine's online backup); the connection then
    // knows the state of source as the one it stored last, and after a failure either state. CompactInPlace:
    // the file is compacted in place: a compacted copy of it (the engine's VACUUM INTO, in a work folder of
    // her own) is taken into it as above, under a new stamp, as a commit's, so that a journal of it cut short
    // is judged by the state it rolls the file back to.
    void TakeAllFrom(const QString& source);
    void CompactInPlace();

    // Makes another database file reachable as "alias.table" in statements; the path is bound.
    // Refused while a transaction is open (SQLite could not detach it again before its end). The
    // attached file keeps its journal in memory, so no commit writes a super-journal beside the main
    // database: it is a file of this run alone (an import's copy, an export's new file).
    void Attach(const QString& fileName, const QString& alias);
    void Detach(const QString& alias) noexcept;

    // True when the database holds a table of that name (alias "main" or an attached one).
    bool TableExists(const QString& table, const QString& alias = QStringLiteral("main"));

    sqlite3* Handle() const;
    bool operator==(const Connection& other) const
    {
        return d == other.d;
    }

    // A query prepared on the connection and run outside a transaction runs inside a read transaction
    // of its own that begins by judging the file, as every transaction does: what it reads comes from
    // the file she stored into last, or nothing is read (NotHersError). Inside a transaction, or for
    // any other statement, it does nothing. Held while the query's rows are read.
    class JudgedRead {
    public:
        JudgedRead(const Connection& conn, sqlite3_stmt* query);
        ~JudgedRead();
        JudgedRead(const JudgedRead&) = delete;
        JudgedRead& operator=(const JudgedRead&) = delete;

    private:
        sqlite3* m_db = nullptr;
    };

private:
    // A recordset is read through the connection as a statement is, and asks the same first.
    friend class Recordset;

    sqlite3* openHandle() const;
    // The open handle for a use of the connection, once takeBack was asked where its file moved.
    sqlite3* usedHandle() const;
    void takeBackWhereMoved() const;
    // Whether a use asks takeBack: the caller's statements do; the connection's own, run for a use that
    // asked already (a transaction's begin and end, a copy's, an attach's), do not.
    enum class Ask { Yes, No };
    // Prepares sql into st for one use of the connection, with ask its one question to takeBack, asked
    // between the prepare and the step: where it opened the connection anew, the statement is prepared
    // anew on the handle opened then, so that nothing runs on a handle closed under it. Answers the
    // handle st is prepared on; d->preparedChange says whether it changes rows of the main database.
    sqlite3* prepareForUse(std::optional<Statement>& st, const QString& sql, const QVariantList& params,
                           Ask ask) const;
    int execute(const QString& sql, const QVariantList& params, Ask ask);
    QVariant executeScalar(const QString& sql, const QVariantList& params, Ask ask);
    // What TakeAllFrom and CompactInPlace ask first: the use asks takeBack, nothing is refused, no
    // transaction is open, and the file is judged.
    void beginWriteInPlace();
    // TakeAllFrom once beginWriteInPlace asked it all.
    void takeAllFrom(const QString& source);
    // BeginTrans for a use that asked takeBack already (a statement that runs in a transaction of its own).
    void beginTrans();
    // Runs the steps of a statement prepared just now; one that changes rows of the main database
    // outside a transaction runs in a transaction of its own, so that it sets a new stamp.
    template <class Run> auto runChanging(bool changes, Run run) -> decltype(run());
    // The judgement on the open handle; the stamp found in the file.
    void judge(qint32 found);
#ifdef Q_OS_UNIX
    // Open for writing beside a journal she may not write: the connection reads a copy of the file and
    // the journal rolled back, judged by seen as the file, and refuses every change with why.
    void openThroughCopy(const QString& fileName, const std::optional<SeenState>& seen,
                         const KalmoError& why);
#endif
    // The stamp the commit of the open transaction writes: the one its journal names
    // (RollbackJournal::CommitStamp), so that the file at the end of that commit broken off is known
    // as the one the journal was written for.
    qint32 commitStamp();
    // Look, answering in judged the status of the file judged where it is known.
    static Verdict lookAtFile(const QString& fileName, const SeenState& seen,
                              std::optional<struct stat>* judged);

    std::shared_ptr<ConnectionData> d;
};

} // namespace ado
