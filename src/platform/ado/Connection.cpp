#include "platform/ado/Connection.h"

#include "platform/ado/ConnectionData.h"
#include "platform/ado/DatabasePlace.h"
#include "platform/ado/GermanCollation.h"
#include "platform/ado/JournalAside.h"
#include "platform/ado/JournalJudge.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/ado/RollbackJournal.h"
#include "platform/ado/SqliteError.h"
#include "platform/ado/Statement.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/WorkCopyFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ado {

namespace {

// Notes, while a statement is prepared, whether it changes rows of the main database: inserts,
// updates and deletes of its own, of its triggers and of the schema table (a new table) are
// authorized here with the database they change. Allows everything.
int noteChange(void* data, int action, const char*, const char*, const char* database, const char*)
{
    if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && database &&
        qstrcmp(database, "main") == 0)
        static_cast<ConnectionData*>(data)->preparedChange = true;
    return SQLITE_OK;
}

// A new stamp, never the one the file holds now, and never 0, which a file no change was committed
// to holds. A stamp has its highest bit set (it is negative): a version that took the highest bit as
// the mark of its own files refuses a colleague's file without it, and with it the files written
// here stay ones such a version takes. Nothing here reads it as a mark: a file of an earlier version
// is taken whatever its stamp (SQLite's application id marks the files the program makes).
qint32 newStamp(qint32 old)
{
    qint32 stamp = old;
    while (stamp == old)
        stamp = qint32(QRandomGenerator::system()->generate() | 0x80000000u);
    return stamp;
}

// The chance number at the head of the journal the engine writes for the open transaction on the file at
// fileName; none where it has written none. It is read through a descriptor of its own: a FUSE driver of FAT
// sticks (fusefat) loses its place in a file it is writing when that open file is read between two writes,
// and refuses the next write.
std::optional<quint32> journalNonce(const QString& fileName)
{
#ifdef Q_OS_UNIX
    const DatabasePlace place(fileName);
    const FolderEntries::Entry folder = place.Folder();
    if (!folder)
        return std::nullopt;
    const FolderEntries::Entry journal = FolderEntries::OpenAt(
        folder.Fd(), QFileInfo(fileName).fileName() + QStringLiteral("-journal"), FolderEntries::Kind::File);
    return journal ? RollbackJournal::Nonce(journal.Fd()) : std::nullopt;
#else
    Q_UNUSED(fileName);
    return std::nullopt;
#endif
}

KalmoError refusalError(const DatabasePlace::Refusal& refusal)
{
    return KalmoError(refusal.code, refusal.sentence, QStringLiteral("SQLite"), refusal.systemError,
                      QStringLiteral("SQLite: ") + QString::fromUtf8(sqlite3_errstr(refusal.code)));
}

// A database is never opened through a link: in a folder that other accounts write, a link put in
// its place (or in the place of the folder it lies in) would have the program read and write a file
// of the teacher's elsewhere. Neither is anything else that is no file (a FIFO would wait for a
// writer), nor through what another account left at a journal's name.
void throwRefusal(const DatabasePlace::Refusal& refusal)
{
    if (refusal.sentence.isEmpty())
        return;
    throw refusalError(refusal);
}

// What Open for writing refuses: a journal she may read is looked at through a copy instead.
DatabasePlace::Refusal openRefusal(const QString& fileName, bool write)
{
    DatabasePlace::Refusal refusal = DatabasePlace(fileName).Refused(write);
    return refusal.readable ? DatabasePlace::Refusal() : refusal;
}

void refuseNoFile(const QString& fileName, bool write)
{
    throwRefusal(openRefusal(fileName, write));
}

// What lies at the file's path now (a stick put back is another medium), every folder inside the
// data folder entered without following a link.
bool lookAt(const QString& fileName, struct stat* st)
{
#ifdef Q_OS_UNIX
    const FolderEntries::Entry file = DatabasePlace(fileName).File();
    if (!file)
        return false;
    *st = file.Stat();
    return true;
#else
    return ::stat(QFile::encodeName(fileName).constData(), st) == 0;
#endif
}

// What the run saw of each file, by its absolute path: the state it last committed to it or found in
// it at a first opening for writing, and after a commit whose outcome is unknown the state that commit
// would have written. A store through one connection of the run is a state the run saw for every other
// connection to the same file (a form's and a list's). It is changed only by a judgement or a commit; a
// look that only reads notes nothing.
class RunStates {
public:
    static void Note(const QString& fileName, const SeenState& seen)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        states()[key(fileName)] = seen;
    }
    // Notes the state found at an opening only where the run saw none of the file yet: an opening
    // is no judgement, and a copy opened later at the same path never becomes hers so.
    static bool NoteFirst(const QString& fileName, qint32 stamp)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        return states().emplace(key(fileName), SeenState{stamp, std::nullopt}).second;
    }
    static bool Holds(const QString& fileName, qint32 stamp)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        const auto found = states().find(key(fileName));
        return found != states().end() && found->second.Holds(stamp);
    }

private:
    static QString key(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::map<QString, SeenState>& states()
    {
        static std::map<QString, SeenState> s;
        return s;
    }
};

// Whether stamp marks a state of fileName that she saw: the one the connection last saw (or the commit
// whose outcome it does not know), or the one the run last saw of the file.
bool isStateSeen(const SeenState& seen, const QString& fileName, qint32 stamp)
{
    return seen.Holds(stamp) || RunStates::Holds(fileName, stamp);
}

// Whether the database open as db holds not one page: no state of a database the program made, which
// always holds its tables, but a file of hers cut to nothing where it lies (a medium's driver that lost
// its cluster chain); the engine would read it as a new, empty database.
bool holdsNoPage(sqlite3* db)
{
    Statement pages(db, QStringLiteral("PRAGMA main.page_count"));
    return pages.Step() && pages.Value(0).toLongLong() == 0;
}

// What the database open as conn is, judged by seen and by the state the run last saw of fileName:
// its own check first, since a copy cut short may still answer the pages read first, with a stamp on
// its first one.
Verdict judgeOpen(Connection& conn, const SeenState& seen, const QString& fileName)
{
    try {
        if (!conn.IsWhole())
            return Verdict::Damaged;
        return isStateSeen(seen, fileName, conn.StampInFile()) ? Verdict::Hers : Verdict::OtherState;
    } catch (const KalmoError& e) {
        if (IsDamage(e))
            return Verdict::Damaged;
        throw;
    }
}

#ifdef Q_OS_UNIX
// Whether another account's regular file lies at the journal's name of the database at fileName in place
// and is hot (a first byte that is not zero, the engine's own sign of a journal to roll back).
bool isHotJournalOfAnother(const DatabasePlace& place, const QString& fileName)
{
    const FolderEntries::Entry folder = place.Folder();
    if (!folder)
        return false;
    const FolderEntries::Entry journal = FolderEntries::OpenAt(
        folder.Fd(), QFileInfo(fileName).fileName() + QStringLiteral("-journal"), FolderEntries::Kind::File);
    if (!journal || journal.Stat().st_uid == ::geteuid())
        return false;
    const std::optional<QByteArray> head = FolderEntries::ReadOpenStart(journal, 1);
    return head && !head->isEmpty() && head->at(0) != '\0';
}

// Whether the journal lying beside the file at fileName is written for it, or does not tell for which file
// it is (no image of the first page): the engine rolls such a one back into the file.
bool journalOfFile(const DatabasePlace& place, const QString& fileName)
{
    const FolderEntries::Entry folder = place.Folder();
    const FolderEntries::Entry file = place.File();
    if (!folder || !file)
        return false;
    const FolderEntries::Entry journal = FolderEntries::OpenAt(
        folder.Fd(), QFileInfo(fileName).fileName() + QStringLiteral("-journal"), FolderEntries::Kind::File);
    return journal && JournalJudge::IsFilesOwn(file, journal);
}

// Whether another account's hot journal that she may read but not write lies beside the file at fileName,
// written for it: the engine, which would roll it back at the next read, cannot, and her data are read
// through a copy of both.
bool hotJournalKeptFromHer(const QString& fileName)
{
    // Asked before every use of the connection: the common case opens nothing, no journal beside her
    // file or one of her own account's, which the engine rolls back itself.
    struct stat st {};
    if (::lstat(QFile::encodeName(fileName + QStringLiteral("-journal")).constData(), &st) != 0 ||
        st.st_uid == ::geteuid())
        return false;
    const DatabasePlace place(fileName);
    return place.JournalRefused().readable && isHotJournalOfAnother(place, fileName) &&
           journalOfFile(place, fileName);
}

// Copies the regular file open as from, whole, into the new file at path.
void copyOpen(int from, const QString& path)
{
    QFile to(path);
    if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Die Datenbankdatei kann nicht angesehen werden: ") +
                             to.errorString(),
                         QStringLiteral("Connection::Look"));
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(buffer.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw KalmoError(KalmoError::DeviceIO,
                             QStringLiteral("Die Datenbankdatei kann nicht gelesen werden."),
                             QStringLiteral("Connection::Look"), errno);
        if (n == 0)
            break;
        if (to.write(buffer.constData(), n) != n)
            throw KalmoError(KalmoError::DiskFull,
                             QStringLiteral("Die Datenbankdatei kann nicht angesehen werden: ") +
                                 to.errorString(),
                             QStringLiteral("Connection::Look"));
        at += n;
    }
}

// A copy of the database file open as fileFd, with the journal open as journalFd beside it (none where
// -1), in a work folder of her own, to be opened there as the engine would open the file, rolling the
// journal back into the copy: the file and its journal stay byte for byte as they are, whoever's they
// are. fileName names the file for the sentence of a work folder that cannot be made.
struct LookCopy {
    std::shared_ptr<WorkCopyFolder> work;
    QString path;
};

LookCopy lookCopy(int fileFd, int journalFd, const QString& fileName)
{
    auto work = std::make_shared<WorkCopyFolder>();
    if (!work->IsValid())
        throw KalmoError(KalmoError::PathNotFound,
                         QStringLiteral("Für den Blick auf die Datenbankdatei %1 kann kein Arbeitsordner "
                                        "angelegt werden.")
                             .arg(ShownFileName(fileName)),
                         QStringLiteral("Connection::Look"), ENOENT);
    const QString copy = work->FilePath(QStringLiteral("Blick.qmd"));
    copyOpen(fileFd, copy);
    if (journalFd >= 0)
        copyOpen(journalFd, copy + QStringLiteral("-journal"));
    return {std::move(work), copy};
}

// A copy of the file at fileName and of the hot journal beside it (lookCopy). What the file itself is
// (its status, the stamp on its own first page) is read from the descriptor the copy is made from.
struct CopyToRollBack {
    std::shared_ptr<WorkCopyFolder> work;
    QString copy;
    struct stat file {};
    std::optional<qint32> ownStamp;
    // The file itself, open still, to judge it without the journal.
    FolderEntries::Entry opened;
};

CopyToRollBack rolledBackCopy(const QString& fileName)
{
    const DatabasePlace place(fileName);
    const FolderEntries::Entry folder = place.Folder();
    FolderEntries::Entry file = place.File();
    const QString name = QFileInfo(fileName).fileName();
    const FolderEntries::Entry journal =
        folder
            ? FolderEntries::OpenAt(folder.Fd(), name + QStringLiteral("-journal"), FolderEntries::Kind::File)
            : FolderEntries::Entry();
    if (!file)
        throw SqliteError(SQLITE_CANTOPEN, nullptr, ShownFileName(fileName));
    const bool itsOwn = journal && JournalJudge::IsFilesOwn(file, journal);
    LookCopy copied = lookCopy(file.Fd(), itsOwn ? journal.Fd() : -1, fileName);
    const struct stat st = file.Stat();
    const std::optional<qint32> own = RollbackJournal::StampOnFirstPage(file.Fd());
    return {std::move(copied.work), copied.path, st, own, std::move(file)};
}

// The database file open as fileFd, judged on its lookCopy with the journal open as journalFd. fileName
// names the file whose state the run saw.
Verdict judgeRolledBack(int fileFd, int journalFd, const QString& fileName, const SeenState& seen)
{
    const LookCopy copied = lookCopy(fileFd, journalFd, fileName);
    Connection look;
    try {
        // The copy is the judgement's own: its journal is rolled back without being judged again.
        const JournalJudge::OwnCopy own(copied.path);
        look.Open(copied.path);
    } catch (const KalmoError& e) {
        if (IsDamage(e))
            return Verdict::Damaged;
        throw;
    }
    const Verdict found = judgeOpen(look, seen, fileName);
    look.Close();
    return found;
}

// The database file at fileName judged without the journal beside it, on a copy of the file alone, where a
// journal lies there and the file alone is a whole database (its status then in judged); none elsewhere.
std::optional<Verdict> wholeWithoutJournal(const QString& fileName, const SeenState& seen,
                                           std::optional<struct stat>* judged)
{
    const DatabasePlace place(fileName);
    const FolderEntries::Entry folder = place.Folder();
    const FolderEntries::Entry file = place.File();
    if (!folder || !file ||
        !FolderEntries::OpenAt(folder.Fd(), QFileInfo(fileName).fileName() + QStringLiteral("-journal"),
                               FolderEntries::Kind::File))
        return std::nullopt;
    const Verdict alone = judgeRolledBack(file.Fd(), -1, fileName, seen);
    if (alone == Verdict::Damaged)
        return std::nullopt;
    if (judged)
        *judged = file.Stat();
    return alone;
}

// What becomes of a hot journal met beside the file of the connection data: rolled in only where the file
// rolled back with it holds a state the run saw; otherwise kept aside by the file's owner (JournalAside),
// or left where it lies. Where the run knows no state of the file yet (its first opening), or other programs
// write it, the journal is the engine's to roll back, as it always was.
RegularFileVfs::JournalVerdict judgeHotJournal(const std::weak_ptr<ConnectionData>& data, int fileFd,
                                               const FolderEntries::Entry& journal)
{
    const std::shared_ptr<ConnectionData> d = data.lock();
    if (!d)
        return RegularFileVfs::JournalVerdict::Apply;
    if (!d->stateKnown || d->othersWrite) {
        // The engine's to roll back only where the one judge of the run calls it the file's own (the start
        // judged what lay beside her file already): any other never reaches the file.
        try {
            if (JournalJudge::IsFilesOwn(FolderEntries::SameFile(fileFd), journal))
                return RegularFileVfs::JournalVerdict::Apply;
        } catch (...) {
        }
        return RegularFileVfs::JournalVerdict::Refused;
    }
    // Called from inside the engine: nothing may be thrown back into it.
    try {
        // A journal judged and kept aside already, which could not go from beside the file (another
        // account's), is neither judged nor kept again at every read.
        if (!JournalAside::KeptAt(journal.Stat()).isEmpty())
            return RegularFileVfs::JournalVerdict::KeptAside;
        if (judgeRolledBack(fileFd, journal.Fd(), d->fileName, d->seen) == Verdict::Hers)
            return RegularFileVfs::JournalVerdict::Apply;
        if (JournalAside::Keep(d->fileName, journal))
            return RegularFileVfs::JournalVerdict::KeptAside;
    } catch (...) {
    }
    return RegularFileVfs::JournalVerdict::Refused;
}
#endif

} // namespace

ConnectionData::~ConnectionData()
{
    if (db)
        sqlite3_close_v2(db);
}

Connection::Connection() : d(std::make_shared<ConnectionData>()) {}

// Besides a link or something else that is no file in the file's place: the same in the place of the
// data folder's sub-folder it lies in, another account's file not shared with this one, and any such
// thing at a journal's name (see DatabasePlace), as Open for writing refuses them.
QString Connection::Refusal(const QString& fileName, bool write)
{
    return openRefusal(fileName, write).sentence;
}

std::optional<KalmoError> Connection::WritesRefused(const QString& fileName)
{
    const DatabasePlace::Refusal refusal = DatabasePlace(fileName).Refused(true);
    if (!refusal.readable)
        return std::nullopt;
    return refusalError(refusal);
}

void Connection::Refuse(const QString& fileName)
{
    refuseNoFile(fileName, true);
}

QString Connection::RefusalToReplace(const QString& fileName)
{
    return DatabasePlace(fileName).Refused(true).sentence;
}

void Connection::RefuseToReplace(const QString& fileName)
{
    throwRefusal(DatabasePlace(fileName).Refused(true));
}

QString Connection::EnginePath(const QString& fileName)
{
    return DatabasePlace(fileName).EnginePath();
}

Connection Connection::OpenToLook(const QString& fileName)
{
    Connection look;
#ifdef Q_OS_UNIX
    // What lies beside the file that is not its own and stays there (another account's) never reaches the
    // engine, which would apply it even to a file opened only to read: the file alone is looked at.
    if (const DatabasePlace::Refusal refusal = DatabasePlace(fileName).Refused(true); refusal.alone) {
        const DatabasePlace place(fileName);
        FolderEntries::Entry file = place.File();
        if (!file)
            throw SqliteError(SQLITE_CANTOPEN, nullptr, ShownFileName(fileName));
        LookCopy copied = lookCopy(file.Fd(), -1, fileName);
        look.Open(copied.path);
        look.d->workFolder = std::move(copied.work);
        look.d->lookedAt = file.Stat();
        look.d->lookedAtKnown = true;
        look.d->stampInPlace = RollbackJournal::StampOnFirstPage(file.Fd());
        look.d->lookedAtFile = std::move(file);
        return look;
    }
#endif
    try {
        look.Open(fileName, OpenMode::ReadOnly);
    } catch (const KalmoError& e) {
#ifdef Q_OS_UNIX
        // A journal beside the file that the engine would roll back first: a look that only reads
        // cannot, and would read the half of a write it undoes.
        if (ResultCodeOf(e) == SQLITE_READONLY && int(e.Number()) == SQLITE_READONLY_ROLLBACK) {
            CopyToRollBack copied = rolledBackCopy(fileName);
            // The engine rolls the copy back as it would her file: only a journal the run's judge calls the
            // file's own lies beside the copy.
            const JournalJudge::OwnCopy own(copied.copy);
            look.Open(copied.copy);
            look.d->workFolder = std::move(copied.work);
            look.d->lookedAt = copied.file;
            look.d->lookedAtKnown = true;
            look.d->stampInPlace = copied.ownStamp;
            look.d->lookedAtFile = std::move(copied.opened);
            return look;
        }
#endif
        throw;
    }
    look.d->lookedAt = look.d->identity;
    look.d->lookedAtKnown = look.d->identified;
    return look;
}

#ifdef Q_OS_UNIX
bool Connection::RollsBackWhole(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    const LookCopy copied = lookCopy(file.Fd(), journal.Fd(), QStringLiteral("Kopie.qmd"));
    try {
        Connection look;
        {
            const JournalJudge::OwnCopy own(copied.path);
            look.Open(copied.path);
        }
        return look.IsWholeThroughout();
    } catch (const KalmoError& e) {
        if (IsDamage(e))
            return false;
        throw;
    }
}

Verdict Connection::LookAtCopy(const FolderEntries::Entry& file, const FolderEntries::Entry& journal,
                               const QString& fileName, const SeenState& seen)
{
    return judgeRolledBack(file.Fd(), journal ? journal.Fd() : -1, fileName, seen);
}
#endif

Verdict Connection::Look(const QString& fileName, const SeenState& seen)
{
    return lookAtFile(fileName, seen, nullptr);
}

Verdict Connection::lookAtFile(const QString& fileName, const SeenState& seen,
                               std::optional<struct stat>* judged)
{
    Connection look;
    try {
        look = OpenToLook(fileName);
    } catch (const KalmoError& e) {
        if (!IsDamage(e))
            throw;
#ifdef Q_OS_UNIX
        // Broken as the engine finds it once a journal beside it is rolled back: the file may be whole
        // without it (see below).
        if (const std::optional<Verdict> alone = wholeWithoutJournal(fileName, seen, judged))
            return *alone;
#endif
        return Verdict::Damaged;
    }
    if (judged && look.d->lookedAtKnown)
        *judged = look.d->lookedAt;
    const Verdict found = judgeOpen(look, seen, fileName);
    if (!look.d->workFolder)
        return found;
#ifdef Q_OS_UNIX
    // A journal that does not roll the file back into a state she saw is no journal of hers for it, and
    // no connection rolls such a one into the file once it knows her state (JournalAside): the file is what
    // it is without it. A whole database in another state with a journal not written for it is that other
    // database, not a damaged one; her own file beside another database's journal is hers. Where the
    // file alone is broken, the journal may be its own, and the file is what the two roll back to.
    if (found != Verdict::Hers) {
        if (!look.d->lookedAtFile)
            return found;
        const Verdict alone = judgeRolledBack(look.d->lookedAtFile.Fd(), -1, fileName, seen);
        return alone == Verdict::Damaged ? found : alone;
    }
#endif
    // Judged on a copy rolled back with the journal beside the file, the state found is that of the
    // journal's pages as much as the file's: her journal beside another database (renamed onto her
    // database's name) rolls back into a copy that carries her stamp. The file is hers only where its
    // own first page, read before any rollback, holds a state she saw as well; one without a database
    // header tells nothing of whose it is.
    if (found != Verdict::Hers)
        return found;
    if (!look.d->stampInPlace)
        return Verdict::Damaged;
    return isStateSeen(seen, fileName, *look.d->stampInPlace) ? Verdict::Hers : Verdict::OtherState;
}

KalmoError Connection::NotHersError(const QString& fileName, Verdict found)
{
    const QString where =
        QStringLiteral("Die Datenbankdatei %1 im Ordner '%2' ")
            .arg(ShownFileName(fileName), QFileInfo(fileName).absolutePath() + QLatin1Char('/'));
    const QString what =
        found == Verdict::Damaged
            ? QStringLiteral("ist beschädigt oder unvollständig (etwa eine abgebrochene Kopie)")
            : QStringLiteral("enthält nicht den Stand, den Sie zuletzt gespeichert haben (etwa eine ältere "
                             "Kopie oder eine andere Datenbank)");
    return KalmoError(found == Verdict::Damaged ? KalmoError::DamagedCopy : KalmoError::OtherCopy,
                      where + what +
                          QStringLiteral("; aus ihr wird nichts gelesen und in sie nichts geschrieben."));
}

std::optional<Verdict> Connection::NotHersFound(const KalmoError& error)
{
    if (ResultCodeOf(error) != 0)
        return std::nullopt;
    if (error.Number() == KalmoError::OtherCopy)
        return Verdict::OtherState;
    if (error.Number() == KalmoError::DamagedCopy)
        return Verdict::Damaged;
    return std::nullopt;
}

void Connection::Open(const QString& fileName, OpenMode mode, std::optional<SeenState> seen)
{
    Close();
    // Refused or not, the connection goes on knowing its file and the state the run saw.
    d->fileName = fileName;
    if (seen)
        d->seen = *seen;
    const QString shown = ShownFileName(fileName);
    const DatabasePlace::Refusal refusal = DatabasePlace(fileName).Refused(mode != OpenMode::ReadOnly);
#ifdef Q_OS_UNIX
    if (refusal.readable && mode == OpenMode::ReadWrite) {
        openThroughCopy(fileName, seen, refusalError(refusal));
        return;
    }
#endif
    try {
        throwRefusal(refusal);
    } catch (const KalmoError& e) {
        d->closedBecause = e;
        throw;
    }
    // A file of the data folder is there where the folder held for a step of several parts holds it
    // (DataFolder::Hold), whatever lies at the path meanwhile.
    struct stat there {};
    if (mode != OpenMode::Create && !QFileInfo::exists(fileName) && !lookAt(fileName, &there))
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datenbankdatei ") + shown +
                             QStringLiteral(" wurde nicht gefunden."),
                         QStringLiteral("SQLite"));
    // A file that is not hers is only looked at: no hot journal beside it is rolled back, nothing of
    // hers goes into it.
    std::optional<struct stat> judged;
    if (seen && mode != OpenMode::Create) {
        if (const Verdict found = lookAtFile(fileName, *seen, &judged); found != Verdict::Hers) {
            const KalmoError refused = NotHersError(fileName, found);
            d->closedBecause = refused;
            throw refused;
        }
    }
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    switch (mode) {
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3* db = nullptr;
    RegularFileVfs::Install();
    const DatabasePlace place(fileName);
    auto guarded = std::make_unique<RegularFileVfs::GuardedFolder>(place.EngineRoot());
    RegularFileVfs::Forget();
    const int rc = sqlite3_open_v2(QFile::encodeName(place.EnginePath()).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The opening's own code says more than its result (a link met is not just "cannot open").
        KalmoError e = SqliteError(db ? sqlite3_extended_errcode(db) : rc, db, shown);
        sqlite3_close_v2(db);
        if (!PlantedSentence(e).isEmpty())
            d->closedBecause = e;
        throw e;
    }
    // The file judged is the one the engine opens, before it reads a page of it and rolls back a journal
    // beside it: another file put under the name since the look is not taken for hers.
    struct stat opened {};
#ifdef Q_OS_UNIX
    const bool openedKnown = RegularFileVfs::OpenedFileStatus(db, &opened);
#else
    const bool openedKnown = false;
#endif
    if (judged && (!openedKnown || !FolderEntries::SameEntry(opened, *judged))) {
        sqlite3_close_v2(db);
        const KalmoError refused = NotHersError(fileName, Verdict::OtherState);
        d->closedBecause = refused;
        throw refused;
    }
    d->guarded = std::move(guarded);
    // A hot journal beside her file is rolled into it only where that gives a state the run saw: from an
    // opening given that state on, and from the end of the first opening, which takes the file's.
    d->stateKnown = seen.has_value();
#ifdef Q_OS_UNIX
    if (mode != OpenMode::ReadOnly)
        RegularFileVfs::JudgeHotJournals(
            db, [data = std::weak_ptr<ConnectionData>(d)](int fileFd, const FolderEntries::Entry& journal) {
                return judgeHotJournal(data, fileFd, journal);
            });
#endif
    sqlite3_extended_result_codes(db, 1);
    // A name in double quotes is always a name: one the table lacks is an error, never a text that
    // quietly becomes the value of every row.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 3000);
    RegisterGermanCollation(db);
    sqlite3_set_authorizer(db, noteChange, d.get());
    d->db = db;
    ++d->openings;
    d->fileName = fileName;
    d->transDepth = 0;
    d->changed = false;
    d->readsJudged = false;
    d->notesJudgements = true;
    // The file the engine opened, by its own descriptor; by what lies at the path where that is unknown.
    d->identity = opened;
    d->identified = openedKnown || lookAt(fileName, &d->identity);
    try {
        Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // A commit is done once its journal is removed. A stick reached through a FUSE driver keeps
        // that removal from the stick until its folder is flushed: pulled right after a save, the
        // journal comes back with it and takes the save back. So the folder is flushed as well.
        Execute(QStringLiteral("PRAGMA synchronous = EXTRA"));
        // SQLite reads the file only now: a file that is no database fails here, not later.
        ExecuteScalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        // The first opening of the run takes the file's state; a later one starts from the state the
        // run saw, and judges what the opening left in the file (a hot journal of hers rolled back
        // gives the state before a commit that was broken off).
        if (seen) {
            judge(StampInFile());
        } else {
            d->seen = SeenState{StampInFile(), std::nullopt};
            // A file made now is the run's own; one opened for writing is the run's first sight of it
            // only where it saw none before.
            if (mode == OpenMode::Create)
                RunStates::Note(fileName, d->seen);
            else if (mode == OpenMode::ReadWrite)
                d->notesJudgements = RunStates::NoteFirst(fileName, d->seen.stamp);
            else
                d->notesJudgements = false;
        }
        d->readsJudged = true;
        d->stateKnown = true;
    } catch (const KalmoError& e) {
        Close();
        if (NotHersFound(e)) {
            d->closedBecause = e;
            throw;
        }
        // A sentence that names what another account put on the way says already where it lies.
        if (!PlantedSentence(e).isEmpty()) {
            d->closedBecause = e;
            throw;
        }
        throw KalmoError(e.Number(), e.Description() + QLatin1Char(' ') + shown, e.Source(), e.SystemError(),
                         e.Detail());
    }
}

#ifdef Q_OS_UNIX
void Connection::openThroughCopy(const QString& fileName, const std::optional<SeenState>& seen,
                                 const KalmoError& why)
{
    const DatabasePlace place(fileName);
    const FolderEntries::Entry folder = place.Folder();
    const FolderEntries::Entry file = place.File();
    if (!folder || !file) {
        d->closedBecause = why;
        throw why;
    }
    const QString name = QFileInfo(fileName).fileName();
    const FolderEntries::Entry journal =
        FolderEntries::OpenAt(folder.Fd(), name + QStringLiteral("-journal"), FolderEntries::Kind::File);
    // A journal that is none of the file's own is no half of it: the file is read as it lies.
    const bool withJournal = journal && JournalJudge::IsFilesOwn(file, journal);
    LookCopy copied = lookCopy(file.Fd(), withJournal ? journal.Fd() : -1, fileName);
    const struct stat real = file.Stat();
    // The engine rolls the journal back into the copy as it would into her file.
    try {
        const JournalJudge::OwnCopy own(copied.path);
        Open(copied.path);
    } catch (const KalmoError& e) {
        d->fileName = fileName;
        throw KalmoError(e.Number(), e.Description() + QLatin1Char(' ') + ShownFileName(fileName), e.Source(),
                         e.SystemError(), e.Detail());
    }
    const qint32 found = d->seen.stamp;
    d->fileName = fileName;
    d->workFolder = std::move(copied.work);
    // The file the connection stands for is hers where it lies, whatever copy the engine reads.
    d->identity = real;
    d->identified = true;
    d->writesRefused = why;
    if (!seen) {
        d->seen = SeenState{found, std::nullopt};
        d->notesJudgements = RunStates::NoteFirst(fileName, found);
        return;
    }
    d->seen = *seen;
    d->notesJudgements = true;
    try {
        judge(found);
    } catch (const KalmoError& e) {
        Close();
        d->closedBecause = e;
        throw;
    }
}
#endif

std::optional<KalmoError> Connection::WriteRefusal() const
{
    return d->db ? d->writesRefused : std::nullopt;
}

void Connection::Close() noexcept
{
    if (d->db) {
        sqlite3_close_v2(d->db);
        d->db = nullptr;
    }
    d->attachedGuarded.clear();
    d->guarded.reset();
    d->workFolder.reset();
#ifdef Q_OS_UNIX
    d->lookedAtFile = FolderEntries::Entry();
#endif
    d->transDepth = 0;
    d->stateKnown = false;
    d->closedBecause.reset();
    d->writesRefused.reset();
}

bool Connection::IsOpen() const
{
    return d->db != nullptr;
}

void Connection::KeepClosed(const KalmoError& why)
{
    Close();
    d->closedBecause = why;
}

void Connection::RequireOpen() const
{
    if (d->db)
        return;
    if (d->closedBecause)
        throw *d->closedBecause;
    throw ClosedConnectionError();
}

bool Connection::IsKeptClosed() const
{
    return !d->db && d->closedBecause.has_value();
}

QString Connection::FileName() const
{
    return d->fileName;
}

bool Connection::IsFileAtPath() const
{
    if (!d->db)
        return true;
    // A file that could not be looked at when it was opened cannot be told from one put in its place
    // since: it is not known to be the one.
    if (!d->identified)
        return false;
    struct stat st {};
#ifdef Q_OS_UNIX
    // Every use asks this: the engine's own descriptor held against the name in the data folder held
    // answers it without opening anything. Only where they differ (or either is not known) is the
    // file at the path opened and looked at.
    struct stat opened {};
    if (RegularFileVfs::OpenedFileStatus(d->db, &opened) && FolderEntries::SameEntry(opened, d->identity) &&
        DataFolder::Current().HeldEntryStatus(d->fileName, &st) && FolderEntries::SameEntry(st, opened))
        return true;
#endif
    return lookAt(d->fileName, &st) && FolderEntries::SameEntry(st, d->identity);
}

bool Connection::IsOpenedFile(const struct stat& st) const
{
    return d->db && d->identified && FolderEntries::SameEntry(st, d->identity);
}

#ifdef Q_OS_UNIX
FolderEntries::Entry Connection::OpenedFile() const
{
    const int fd = d->db ? RegularFileVfs::OpenedFile(d->db) : -1;
    if (fd < 0)
        return {};
    FolderEntries::Entry file = FolderEntries::SameFile(fd);
    ::close(fd);
    return file;
}
#endif

sqlite3* Connection::Handle() const
{
    return d->db;
}

sqlite3* Connection::openHandle() const
{
    RequireOpen();
    return d->db;
}

sqlite3* Connection::usedHandle() const
{
    takeBackWhereMoved();
    return openHandle();
}

void Connection::SetTakeBack(std::function<void()> takeBack)
{
    d->takeBack = std::move(takeBack);
}

void Connection::takeBackWhereMoved() const
{
    ConnectionData& data = *d;
#ifdef Q_OS_UNIX
    // A colleague's store broken off beside her file since it was opened, its journal one she may not
    // write: the engine could neither roll it back nor read past it. The connection, one that writes,
    // reads through a copy of both from then on, judged by the state she saw, and refuses every change in
    // one sentence.
    if (!data.takingBack && data.db && data.readsJudged && data.transDepth == 0 &&
        data.attachedGuarded.empty() && !data.writesRefused && sqlite3_db_readonly(data.db, "main") == 0 &&
        hotJournalKeptFromHer(data.fileName)) {
        data.takingBack = true;
        const auto done = qScopeGuard([&data] { data.takingBack = false; });
        Connection(*this).Open(data.fileName, OpenMode::ReadWrite, data.seen);
        return;
    }
#endif

    // Inside a transaction the step goes on on the file it began on, as it does while another file is
    // attached for it (an exchange file, an export's): opened anew, the connection would lose both.
    if (!data.takeBack || data.takingBack || !data.db || !data.readsJudged || data.transDepth > 0 ||
        !data.attachedGuarded.empty() || IsFileAtPath())
        return;
    // What takeBack does on this connection (its look, its opening anew) asks nothing again. The
    // connection data outlive it: this handle holds them.
    data.takingBack = true;
    const auto done = qScopeGuard([&data] { data.takingBack = false; });
    data.takeBack();
}

qint32 Connection::Stamp() const
{
    return d->seen.stamp;
}

SeenState Connection::Seen() const
{
    return d->seen;
}

void Connection::Judge()
{
    openHandle();
    judge(StampInFile());
}

void Connection::FollowOtherWriters(bool follow)
{
    d->othersWrite = follow;
}

void Connection::judge(qint32 found)
{
    if (d->othersWrite || isStateSeen(d->seen, d->fileName, found)) {
        d->seen = SeenState{found, std::nullopt};
        if (d->notesJudgements)
            RunStates::Note(d->fileName, d->seen);
        return;
    }
    if (holdsNoPage(d->db))
        throw SqliteError(SQLITE_CORRUPT, nullptr, ShownFileName(d->fileName));
    throw NotHersError(d->fileName, Verdict::OtherState);
}

bool Connection::IsWhole()
{
    return ExecuteScalar(QStringLiteral("PRAGMA quick_check(1)")).toString() == QLatin1String("ok") &&
           !holdsNoPage(d->db);
}

bool Connection::IsWholeThroughout()
{
    return ExecuteScalar(QStringLiteral("PRAGMA integrity_check(1)")).toString() == QLatin1String("ok") &&
           !holdsNoPage(d->db);
}

qint32 Connection::StampInFile()
{
    return ExecuteScalar(QStringLiteral("PRAGMA main.user_version")).toInt();
}

template <class Run> auto Connection::runChanging(bool changes, Run run) -> decltype(run())
{
    if (!changes)
        return run();
    // Read through a copy: nothing is changed, and the change is refused in the sentence that says why.
    if (d->writesRefused)
        throw *d->writesRefused;
    if (d->transDepth > 0) {
        d->changed = true;
        return run();
    }
    // The use asked takeBack as the statement was prepared: asked again here, it could open the
    // connection anew under the statement prepared.
    beginTrans();
    try {
        d->changed = true;
        auto result = run();
        CommitTrans();
        return result;
    } catch (...) {
        RollbackTrans();
        throw;
    }
}

sqlite3* Connection::prepareForUse(std::optional<Statement>& st, const QString& sql,
                                   const QVariantList& params, Ask ask) const
{
    sqlite3* db = openHandle();
    if (ask == Ask::No) {
        d->preparedChange = false;
        st.emplace(db, sql, params);
        return db;
    }
    const quint64 opening = d->openings;
    // A prepare that fails on the file that went away (its schema read from the medium gone) is left
    // to the ask: her folder back, the statement is prepared there.
    std::optional<KalmoError> failed;
    try {
        d->preparedChange = false;
        st.emplace(db, sql, params);
    } catch (const KalmoError& e) {
        failed = e;
    }
    takeBackWhereMoved();
    db = openHandle();
    if (st && d->openings == opening)
        return db;
    if (failed && d->openings == opening) {
        // Her file cut to nothing where it lies has no table to prepare a statement on: that is her
        // database damaged, not a statement of the program's own gone wrong.
        if (d->readsJudged && holdsNoPage(db))
            throw SqliteError(SQLITE_CORRUPT, nullptr, ShownFileName(d->fileName));
        throw *failed;
    }
    st.reset();
    d->preparedChange = false;
    st.emplace(db, sql, params);
    return db;
}

int Connection::Execute(const QString& sql, const QVariantList& params)
{
    return execute(sql, params, Ask::Yes);
}

int Connection::execute(const QString& sql, const QVariantList& params, Ask ask)
{
    std::optional<Statement> st;
    sqlite3* db = prepareForUse(st, sql, params, ask);
    const JudgedRead read(*this, d->preparedChange ? nullptr : st->Handle());
    return runChanging(d->preparedChange, [&] {
        while (st->Step()) {
        }
        return sqlite3_changes(db);
    });
}

void Connection::ExecuteScript(const QString& sql)
{
    sqlite3* db = usedHandle();
    if (d->writesRefused)
        throw *d->writesRefused;
    char* err = nullptr;
    d->preparedChange = false;
    RegularFileVfs::Forget();
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    // A script inside a transaction changes the state its commit stamps; one outside makes a new
    // database's schema and first rows, which no copy of an earlier state could lack.
    if (d->transDepth > 0 && d->preparedChange)
        d->changed = true;
    if (rc != SQLITE_OK)
        throw SqliteError(rc, db);
}

QVariant Connection::ExecuteScalar(const QString& sql, const QVariantList& params)
{
    return executeScalar(sql, params, Ask::Yes);
}

QVariant Connection::executeScalar(const QString& sql, const QVariantList& params, Ask ask)
{
    std::optional<Statement> st;
    prepareForUse(st, sql, params, ask);
    const bool changes = d->preparedChange;
    const JudgedRead read(*this, changes ? nullptr : st->Handle());
    return runChanging(changes, [&]() -> QVariant {
        if (!st->Step() || st->ColumnCount() == 0)
            return {};
        const QVariant value = st->Value(0);
        // A changing statement runs to its end inside its transaction.
        while (changes && st->Step()) {
        }
        return value;
    });
}

qint64 Connection::LastInsertId() const
{
    return sqlite3_last_insert_rowid(openHandle());
}

Recordset Connection::OpenRecordset(const QString& sql, const QVariantList& params, CursorType cursor,
                                    LockType lock)
{
    return Recordset::Open(*this, sql, params, cursor, lock);
}

void Connection::BeginTrans()
{
    usedHandle();
    beginTrans();
}

void Connection::beginTrans()
{
    openHandle();
    // SQLite tells a moved file by its number alone: a stick put back, mounted anew, may give the
    // new file the old one's number, and every change would go to the medium that went away.
    // A colleague swapping a link in and out of the way may put the folder back between the look and
    // the refusal: the file is then where it was opened, and only a file that stays away, with
    // nothing put in its way, has moved.
    for (int look = 0; d->transDepth == 0 && !IsFileAtPath(); ++look) {
        // Not gone, but out of reach: another account put a link in the way since the opening.
        throwRefusal(DatabasePlace(d->fileName).Refused(true));
        if (look == 2)
            throw SqliteError(SQLITE_READONLY_DBMOVED, nullptr, ShownFileName(d->fileName));
    }
    // The engine makes its journal anew for each write: what another account put at its name since
    // the opening is said before the engine meets it. Another account's hot journal there is met first as
    // a read meets it: one not written for her file is judged, kept aside once and refused in the read's
    // sentence, whichever step comes first.
    // Read through a copy, every change is refused as it is made: a transaction that only reads goes on.
    if (d->transDepth == 0 && !d->writesRefused) {
        const DatabasePlace place(d->fileName);
        const DatabasePlace::Refusal refusal = place.JournalRefused();
        if (!refusal.sentence.isEmpty()) {
#ifdef Q_OS_UNIX
            // One written for her file, which she may read, is said as what keeps her from storing.
            if (isHotJournalOfAnother(place, d->fileName) &&
                !(refusal.readable && journalOfFile(place, d->fileName)))
                StampInFile();
#endif
            throwRefusal(refusal);
        }
    }
    if (d->transDepth > 0) {
        execute(QStringLiteral("SAVEPOINT sp%1").arg(d->transDepth), {}, Ask::No);
        ++d->transDepth;
        return;
    }
    execute(QStringLiteral("BEGIN IMMEDIATE"), {}, Ask::No);
    d->changed = false;
    d->transDepth = 1;
    // Whose file the engine's descriptor reaches is read through it, under the transaction's lock:
    // a file in another state than the one the run saw (a copy put in place under the same name,
    // reached by a driver that finds open files by their path) gets nothing read or written.
    try {
        judge(StampInFile());
    } catch (...) {
        RollbackTrans();
        throw;
    }
}

void Connection::CommitTrans()
{
    openHandle();
    if (d->transDepth == 0)
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Es ist keine Transaktion offen."),
                         QStringLiteral("SQLite"));
    if (d->transDepth == 1) {
        // The stamp goes in with the changes, as the transaction's last write: a commit that fails
        // leaves the file with its old stamp and the connection knowing it.
        qint32 stamp = d->seen.stamp;
        if (d->changed) {
            stamp = commitStamp();
            // A pragma takes no bound value; the number is the program's own.
            execute(QStringLiteral("PRAGMA main.user_version = %1").arg(stamp), {}, Ask::No);
        }
        try {
            execute(QStringLiteral("COMMIT"), {}, Ask::No);
        } catch (...) {
            // A commit that failed may still have reached the file (its journal removed, and the
            // flush of the folder after it failed): the next judgement takes whichever state the
            // file holds.
            if (d->changed) {
                d->seen.unsure = stamp;
                RunStates::Note(d->fileName, d->seen);
            }
            throw;
        }
        d->seen = SeenState{stamp, std::nullopt};
        d->changed = false;
        RunStates::Note(d->fileName, d->seen);
    } else
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(d->transDepth - 1), {}, Ask::No);
    --d->transDepth;
}

qint32 Connection::commitStamp()
{
    // The stamp the file holds inside the transaction is the one the journal's image of the first page
    // holds: the pragma that stamps the commit is its last write.
    const qint32 before = executeScalar(QStringLiteral("PRAGMA main.user_version"), {}, Ask::No).toInt();
    std::optional<quint32> nonce = journalNonce(d->fileName);
    if (!nonce) {
        // No page written yet (a change that met no row): the first page written as it is opens the
        // journal the commit's stamp is taken from.
        execute(QStringLiteral("PRAGMA main.user_version = %1").arg(before), {}, Ask::No);
        nonce = journalNonce(d->fileName);
    }
    return nonce ? RollbackJournal::CommitStamp(before, *nonce) : newStamp(before);
}

void Connection::RollbackTrans() noexcept
{
    if (!d->db || d->transDepth == 0)
        return;
    --d->transDepth;
    if (d->transDepth == 0) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        d->changed = false;
    } else {
        const QByteArray sp = QByteArray("sp") + QByteArray::number(d->transDepth);
        const QByteArray sql = QByteArray("ROLLBACK TO ") + sp + "; RELEASE " + sp;
        sqlite3_exec(d->db, sql.constData(), nullptr, nullptr, nullptr);
    }
}

Connection::JudgedRead::JudgedRead(const Connection& conn, sqlite3_stmt* query)
{
    ConnectionData& d = *conn.d;
    // A statement that returns no rows, or changes something, is no query; a pragma reads the file's
    // header or the engine's settings, and the judgement itself reads one.
    if (!query || !d.db || !d.readsJudged || d.transDepth > 0 || !sqlite3_get_autocommit(d.db) ||
        !sqlite3_stmt_readonly(query) || sqlite3_column_count(query) == 0 ||
        QByteArray(sqlite3_sql(query)).trimmed().left(6).compare("PRAGMA", Qt::CaseInsensitive) == 0)
        return;
    RegularFileVfs::Forget();
    if (const int rc = sqlite3_exec(d.db, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throw SqliteError(sqlite3_extended_errcode(d.db), d.db);
    m_db = d.db;
    try {
        // The stamp is read under the read transaction's lock, which the query keeps: nothing can be
        // put in the file between the judgement and the rows.
        qint32 found = 0;
        {
            Statement stamp(d.db, QStringLiteral("PRAGMA main.user_version"));
            if (stamp.Step())
                found = stamp.Value(0).toInt();
        }
        Connection(conn).judge(found);
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Connection::JudgedRead::~JudgedRead()
{
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

int Connection::TransactionDepth() const
{
    return d->transDepth;
}

void Connection::CopyInto(const QString& target)
{
    usedHandle();
    const DatabasePlace place(target);
    const RegularFileVfs::GuardedFolder guarded(place.EngineRoot());
    RegularFileVfs::Forget();
    execute(QStringLiteral("VACUUM INTO ?"), {place.EnginePath()}, Ask::No);
}

void Connection::TakeAllFrom(const QString& source)
{
    beginWriteInPlace();
    takeAllFrom(source);
}

void Connection::takeAllFrom(const QString& source)
{
    Connection from = OpenToLook(source);
    const qint32 stamp = from.StampInFile();
    RegularFileVfs::Forget();
    sqlite3_backup* backup = sqlite3_backup_init(d->db, "main", from.d->db, "main");
    if (!backup)
        throw SqliteError(sqlite3_extended_errcode(d->db), d->db);
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    const int rc = stepped == SQLITE_DONE ? finished : stepped;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        // The engine takes back what it wrote; a failure at its last step may have reached the file all the
        // same, and the next judgement takes whichever state the file holds.
        d->seen.unsure = stamp;
        RunStates::Note(d->fileName, d->seen);
        throw SqliteError(sqlite3_extended_errcode(d->db), d->db);
    }
    d->seen = SeenState{stamp, std::nullopt};
    RunStates::Note(d->fileName, d->seen);
}

void Connection::CompactInPlace()
{
    beginWriteInPlace();
    // The engine's compaction in place keeps the file's stamp: cut short, its journal would tell nothing of
    // whose it is (the change counter one on, the stamp kept, as a program that stamps nothing leaves it),
    // and a start would keep it aside instead of rolling it back. The compacted copy, written in a work
    // folder of her own, gets a stamp of its own, as a commit does, and is taken into the file whole: a
    // journal of it cut short is judged by the state it rolls the file back to.
    WorkCopyFolder work;
    if (!work.IsValid())
        throw KalmoError(
            KalmoError::PathNotFound,
            QStringLiteral("Für die Komprimierung der Datenbankdatei %1 kann im temporären Ordner "
                           "kein Arbeitsordner angelegt werden.")
                .arg(ShownFileName(d->fileName)),
            QStringLiteral("Connection::CompactInPlace"), ENOENT);
    const QString compacted = work.FilePath(QFileInfo(d->fileName).fileName());
    CopyInto(compacted);
    {
        Connection copy;
        copy.Open(compacted);
        // A pragma takes no bound value; the number is the program's own.
        copy.Execute(QStringLiteral("PRAGMA main.user_version = %1").arg(newStamp(d->seen.stamp)));
    }
    takeAllFrom(compacted);
}

void Connection::beginWriteInPlace()
{
    usedHandle();
    if (d->writesRefused)
        throw *d->writesRefused;
    if (d->transDepth > 0)
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Die Datenbankdatei %1 kann nicht als Ganzes geschrieben werden, "
                                        "solange eine Transaktion läuft.")
                             .arg(ShownFileName(d->fileName)),
                         QStringLiteral("SQLite"));
    // The engine's own transaction cannot begin with the judgement inside it: the file is judged right
    // before, while the data folder's lock keeps every other program of hers away from it.
    judge(executeScalar(QStringLiteral("PRAGMA main.user_version"), {}, Ask::No).toInt());
}

void Connection::Attach(const QString& fileName, const QString& alias)
{
    usedHandle();
    const QString shown = ShownFileName(fileName);
    // An attached file is read (an import's source), or made by the program itself (an export's).
    refuseNoFile(fileName, false);
    if (!QFileInfo::exists(fileName))
        throw KalmoError(KalmoError::FileNotFound,
                         QStringLiteral("Die Datenbankdatei ") + shown +
                             QStringLiteral(" wurde nicht gefunden."),
                         QStringLiteral("SQLite"));
    // The alias is ours, never the caller's text, so it may stand in the statement.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(alias).hasMatch())
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Ungültiger Name für eine Datenbank."),
                         QStringLiteral("SQLite"));
    // SQLite would attach here but could not detach before the transaction ends: the file would
    // stay attached and block the alias for every later attach on this connection.
    if (!sqlite3_get_autocommit(d->db))
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Die Datenbankdatei ") + shown +
                             QStringLiteral(" kann nicht geöffnet werden, solange eine Transaktion läuft."),
                         QStringLiteral("SQLite"));
    const DatabasePlace place(fileName);
    auto guarded = std::make_unique<RegularFileVfs::GuardedFolder>(place.EngineRoot());
    try {
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {place.EnginePath()}, Ask::No);
    } catch (const KalmoError& e) {
        throw SqliteFileError(e, fileName);
    }
    d->attachedGuarded[alias] = std::move(guarded);
    try {
        ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + alias + QStringLiteral(".sqlite_schema"));
        // The attached file keeps its journal in memory. A transaction begins a write on every
        // attached file, and its commit over two files with journals on disk writes a super-journal
        // beside the main database, in a data folder the group may share; a kill part-way leaves it
        // there. An attached file is an import's copy or an export's new file of this run alone, in
        // the account's own folder: a write broken off spoils only it. A write-ahead log needs none.
        const QString mode =
            ExecuteScalar(QStringLiteral("PRAGMA ") + alias + QStringLiteral(".journal_mode")).toString();
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            Execute(QStringLiteral("PRAGMA ") + alias + QStringLiteral(".journal_mode = MEMORY"));
    } catch (const KalmoError& e) {
        Detach(alias);
        throw SqliteFileError(e, fileName);
    }
}

void Connection::Detach(const QString& alias) noexcept
{
    if (!d->db)
        return;
    const QByteArray sql = "DETACH DATABASE " + alias.toUtf8();
    if (sqlite3_exec(d->db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        d->attachedGuarded.erase(alias);
}

bool Connection::TableExists(const QString& table, const QString& alias)
{
    return ExecuteScalar(
               QStringLiteral("SELECT count(*) FROM ") + alias +
                   QStringLiteral(".sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {table})
               .toLongLong() > 0;
}

} // namespace ado
