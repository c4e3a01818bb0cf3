#include "app/HotJournalAtStart.h"

#include "app/ZgnRecovery.h"
#include "core/OwnFolder.h"
#include "dblib/ZgnDBCheck.h"
#include "platform/ado/Connection.h"
#include "platform/ado/JournalJudge.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/ado/RollbackJournal.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/base/WorkCopyFolder.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <unistd.h>

#ifdef Q_OS_UNIX
namespace {

using Owner = ado::RollbackJournal::Owner;

const QString JournalEnding = QStringLiteral("-journal");
const QString Db = QStringLiteral("Kalmo7.qmd");

// Whether the regular file open as entry holds the same bytes as the file at path (reached on her own way).
bool sameBytes(const FolderEntries::Entry& entry, const QString& path)
{
    const FolderEntries::Entry other =
        EntryWay::Open(path, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
    if (!entry || !other || entry.Stat().st_size != other.Stat().st_size)
        return false;
    QByteArray a(1 << 16, Qt::Uninitialized);
    QByteArray b(1 << 16, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(entry.Fd(), a.data(), size_t(a.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        ssize_t got = 0;
        while (got < n) {
            const ssize_t m = ::pread(other.Fd(), b.data() + got, size_t(n - got), at + got);
            if (m < 0 && errno == EINTR)
                continue;
            if (m <= 0)
                return false;
            got += m;
        }
        if (std::memcmp(a.constData(), b.constData(), size_t(n)) != 0)
            return false;
        at += n;
    }
}

// Whether the database at path, a work copy, is a sound report-card database by SQLite's full check: the
// engine rolls a journal beside it back as it opens it, as it would her file.
bool soundThroughout(const QString& path, bool reportCards = true)
{
    try {
        {
            ado::Connection conn;
            conn.Open(path);
            if (!conn.IsWholeThroughout())
                return false;
        }
        return !reportCards || ZgnDBCheck::Check(path) == ZgnDBHealth::Sound;
    } catch (const KalmoError& e) {
        if (ado::IsDamage(e))
            return false;
        throw;
    }
}

// The stamp of the database at path, a work copy, as the engine reads it.
std::optional<qint32> stampOf(const QString& path)
{
    ado::Connection conn;
    conn.Open(path);
    return conn.StampInFile();
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file and the journal judged on work copies, never on themselves: whether the file rolled back with
// the journal is sound, whether the file as it lies is, and whether the rollback leaves its database as it
// lies.
struct Judged {
    bool rolledBack = false;
    bool asLies = false;
    bool unchanged = false;
};

// Work copies of what lies at her name: in the temporary folder, or where that takes nothing (full, not
// writable, not there) in a work folder of her own. Where neither takes them, the failure is raised, said as
// itself with both folders and their causes: never as a fault of the data folder or of a backup folder.
class WorkCopies {
public:
    static void Run(const std::function<void(const WorkCopies&)>& judge);
    QString FilePath(const QString& name) const { return m_temp ? m_temp->FilePath(name) : m_own + name; }

private:
    const WorkCopyFolder* m_temp = nullptr;
    QString m_own;
};

// Whether a failure is the work folder's: its disk full, no right there, its medium gone.
bool isWorkFolderFailure(const KalmoError& e)
{
    const FailureCause cause = ado::CauseOf(e);
    return cause == FailureCause::DiskFull || cause == FailureCause::NoWriteAccess ||
           cause == FailureCause::NotReachable ||
           (e.Number() == KalmoError::PathNotFound && ado::ResultCodeOf(e) == 0);
}

QString causeIn(const KalmoError& e, const QString& folder)
{
    const QString because = WordingOf(ado::CauseOf(e), folder).because;
    if (!because.isEmpty())
        return because;
    QString said = e.Description().trimmed();
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    return said;
}

void WorkCopies::Run(const std::function<void(const WorkCopies&)>& judge)
{
    // The judgement in work, true where it was made; a failure of the folder's gives its cause.
    const auto judgedIn = [&judge](const WorkCopies& work, const QString& folder, QString* cause) {
        try {
            judge(work);
            return true;
        } catch (const KalmoError& e) {
            if (!isWorkFolderFailure(e))
                throw;
            *cause = causeIn(e, folder);
            return false;
        }
    };
    const QString tempFolder = QDir::tempPath() + QLatin1Char('/');
    QString tempCause;
    {
        WorkCopyFolder temp;
        WorkCopies work;
        work.m_temp = &temp;
        if (temp.IsValid() && judgedIn(work, tempFolder, &tempCause))
            return;
        if (!temp.IsValid()) {
            tempCause = WordingOf(temp.WriteCause(), tempFolder).because;
            if (tempCause.isEmpty())
                tempCause = QStringLiteral("weil dort kein Arbeitsordner angelegt werden kann");
        }
    }
    QString refusal;
    const QString own = OwnFolder::MakeWorkFolder(&refusal);
    const auto remove = qScopeGuard([&own] {
        if (!own.isEmpty())
            OwnFolder::RemoveRunFolder(own);
    });
    QString ownCause = refusal.trimmed();
    WorkCopies work;
    work.m_own = own;
    if (!own.isEmpty() && judgedIn(work, OwnFolder::Path(), &ownCause))
        return;
    throw KalmoError(
        KalmoError::PathNotFound,
        QStringLiteral(
            "Die Arbeitskopien, an denen das Programm beim Start prüft, was unter dem Namen der "
            "Zeugnisdatenbank liegt, nimmt weder der temporäre Ordner '%1' auf (%2) noch Ihr eigener "
            "Ordner '%3' (%4). » Schaffen Sie auf einem dieser Datenträger Platz, und starten Sie das "
            "Programm dann neu.")
            .arg(tempFolder, tempCause, OwnFolder::Path(), ownCause),
        QStringLiteral("HotJournalAtStart"), ENOSPC);
}

// asLies: whether the file as it lies passed the full check, which the start judged once already.
Judged judge(const FolderEntries::Entry& file, const FolderEntries::Entry& journal, bool asLies,
             bool reportCards)
{
    Judged judged;
    judged.asLies = asLies;
    WorkCopies::Run([&](const WorkCopies& work) {
        const QString rolledBack = work.FilePath(QStringLiteral("Zurueck.qmd"));
        shell::ReplaceFileByCopy(journal, rolledBack + JournalEnding);
        shell::ReplaceFileByCopy(file, rolledBack);
        {
            // The copy is the judgement's own: its journal is rolled back without being judged again.
            const ado::JournalJudge::OwnCopy own(rolledBack);
            judged.rolledBack = soundThroughout(rolledBack, reportCards);
        }
        if (!judged.rolledBack || !judged.asLies)
            return;
        // The rollback cuts the file to its length before the store: what lay beyond it is no page of the
        // database as it lies, whose first page (with its count of pages) the rollback left as it was.
        const std::optional<QByteArray> lying = FolderEntries::ReadOpenStart(file, file.Stat().st_size);
        judged.unchanged = lying && lying->startsWith(bytesOf(rolledBack));
    });
    return judged;
}

// The name of a file kept as kind in folder, once the same bytes kept there before are looked for.
QString keptBefore(AutoBackupKinds::Kind kind, const QString& folder, const FolderEntries::Entry& file,
                   const std::vector<HotJournalAtStart::Companion>& companions)
{
    for (const QString& earlier : EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay)) {
        if (!AutoBackupKinds::Is(kind, earlier) || !sameBytes(file, folder + earlier))
            continue;
        bool all = true;
        for (const HotJournalAtStart::Companion& c : companions)
            all = all && sameBytes(c.entry, folder + earlier + c.ending);
        if (all)
            return folder + earlier;
    }
    return {};
}

} // namespace

namespace {

// Whether the engine may meet a journal so judged: one of the file's own, or one that rolls nothing back.
bool mayMeetEngine(StartTable::Verdict verdict)
{
    using V = StartTable::Verdict;
    return verdict == V::Own || verdict == V::Spent || verdict == V::Empty;
}

// reportCards: whether whole means a whole report-card database (her database at the start), or any whole
// database (every other file the program opens).
StartTable::Verdict judgeJournal(const FolderEntries::Entry& file, const FolderEntries::Entry& journal,
                                 bool fileWhole, bool reportCards = true)
{
    using V = StartTable::Verdict;
    if (journal.Stat().st_size == 0)
        return V::Empty;
    // The engine's own sign of a journal to roll back: a first byte that is not zero. Bytes after a zeroed
    // header are the pages of a store before, which the engine's next journal writes over.
    const std::optional<QByteArray> head = FolderEntries::ReadOpenStart(journal, 1);
    if (!head || head->isEmpty() || head->at(0) == '\0')
        return V::Zeroed;
    const Owner owner = ado::RollbackJournal::WrittenFor(file.Fd(), journal.Fd());
    if (owner == Owner::NotOwn)
        return V::NotOwn;
    const Judged judged = judge(file, journal, fileWhole, reportCards);
    if (!judged.rolledBack)
        // A rollback that breaks a whole file is none of its own; beside a broken one it helps nothing.
        return judged.asLies ? V::NotOwn : V::Useless;
    if (!judged.asLies)
        return V::Own;
    // Both whole: a rollback that changes nothing of the file is spent. Her own commit broken off, which the
    // headers name (its counter one on with the stamp that very commit writes), is rolled back. Where the
    // headers cannot tell (a stamp no build of ours wrote, her stamp kept by a program that stamps nothing,
    // another database's journal whose counter happens to be one below hers), the whole file at her name
    // stays and the journal is kept aside and said: it never rolls another state into her whole file.
    if (judged.unchanged)
        return V::Spent;
    return owner == Owner::Undecided ? V::Undecided : V::Own;
}

} // namespace

StartTable::Verdict HotJournalAtStart::JudgeJournal(const FolderEntries::Entry& file,
                                                    const FolderEntries::Entry& journal, bool fileWhole)
{
    const StartTable::Verdict verdict = judgeJournal(file, journal, fileWhole);
    ado::JournalJudge::Note(file, journal, mayMeetEngine(verdict));
    return verdict;
}

StartTable::Verdict HotJournalAtStart::JudgeLog(const FolderEntries::Entry& file,
                                                const FolderEntries::Entry& log, bool fileWhole)
{
    if (log.Stat().st_size == 0)
        return StartTable::Verdict::Empty;
    // Never applied to a file that is whole as it lies.
    if (fileWhole)
        return StartTable::Verdict::NotOwn;
    bool whole = false;
    std::optional<qint32> stamp;
    WorkCopies::Run([&](const WorkCopies& work) {
        const QString applied = work.FilePath(QStringLiteral("Protokoll.qmd"));
        shell::ReplaceFileByCopy(file, applied);
        shell::ReplaceFileByCopy(log, applied + QStringLiteral("-wal"));
        // The start's own work copy is the one database whose log the engine meets.
        const ado::RegularFileVfs::LogLetThrough letThrough(applied);
        whole = soundThroughout(applied);
        if (whole)
            stamp = stampOf(applied);
    });
    if (!whole)
        return StartTable::Verdict::NotOwn;
    // Her file's own only where it holds the state her program last stored there: the stamp that store wrote
    // on the file's first page. Another database's whole log (a colleague's report cards) holds another.
    const std::optional<qint32> stored = ado::RollbackJournal::StampOnFirstPage(file.Fd());
    return stored && stamp && *stored == *stamp ? StartTable::Verdict::Own : StartTable::Verdict::Unproven;
}

StartTable::File HotJournalAtStart::JudgeFile(const FolderEntries::Entry& file)
{
    if (file.Stat().st_size == 0)
        return StartTable::File::Empty;
    // Judged on a copy read from its descriptor: nothing the engine does as it opens a file (a journal looked
    // for, a log or its index made) ever happens at her name.
    ZgnDBHealth found = ZgnDBHealth::Damaged;
    WorkCopies::Run([&](const WorkCopies& work) {
        const QString copy = work.FilePath(Db);
        shell::CopyToNewFile(file, copy);
        found = ZgnDBCheck::Check(copy);
    });
    switch (found) {
    case ZgnDBHealth::Sound:
        return StartTable::File::Whole;
    case ZgnDBHealth::Foreign:
        return StartTable::File::Foreign;
    case ZgnDBHealth::Missing:
    case ZgnDBHealth::Damaged:
        break;
    }
    return StartTable::File::Damaged;
}

void HotJournalAtStart::ApplyLogInto(const FolderEntries::Entry& file, const FolderEntries::Entry& log,
                                     const QString& target)
{
    WorkCopies::Run([&](const WorkCopies& work) {
        const QString applied = work.FilePath(QStringLiteral("Protokoll.qmd"));
        shell::ReplaceFileByCopy(file, applied);
        shell::ReplaceFileByCopy(log, applied + QStringLiteral("-wal"));
        {
            const ado::RegularFileVfs::LogLetThrough letThrough(applied);
            ado::Connection conn;
            conn.Open(applied);
            // Back to the engine's journal of this program: the log goes into the file, and is gone.
            conn.ExecuteScalar(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        const FolderEntries::Entry whole =
            EntryWay::Open(applied, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
        if (!whole)
            throw KalmoError(
                KalmoError::PathNotFound,
                QStringLiteral("Die Zeugnisdatenbank mit ihrem Schreibprotokoll kann nicht gelesen "
                               "werden."),
                QStringLiteral("HotJournalAtStart"), ENOENT);
        shell::ReplaceFileByCopy(whole, target);
    });
}

QString HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind kind, const QString& folder, const QDateTime& now,
                                    const FolderEntries::Entry& file,
                                    const std::vector<Companion>& companions)
{
    if (const QString earlier = keptBefore(kind, folder, file, companions); !earlier.isEmpty())
        return earlier;
    const QString name = ZgnRecovery::FreeName(
        folder, now, [kind](const QDateTime& at) { return AutoBackupKinds::FileName(kind, at); });
    // What lies beside first: a file that a journal belongs to is never there without it.
    for (const Companion& c : companions)
        shell::ReplaceFileByCopy(c.entry, folder + name + c.ending);
    shell::ReplaceFileByCopy(file, folder + name);
    return folder + name;
}

QString HotJournalAtStart::KeepAside(const QString& folder, const QDateTime& now,
                                     const std::vector<Companion>& companions, bool applied)
{
    const QStringList kept = KeepEachAside(folder, now, companions, applied);
    return kept.isEmpty() ? QString() : kept.first();
}

QString HotJournalAtStart::KeptBefore(const QString& folder, AutoBackupKinds::Kind kind,
                                      const FolderEntries::Entry& entry)
{
    return keptBefore(kind, folder, entry, {});
}

QStringList HotJournalAtStart::KeptAside(const QString& folder, AutoBackupKinds::Kind kind)
{
    QStringList kept;
    for (const QString& name : EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay))
        if (AutoBackupKinds::Is(kind, name))
            kept << folder + name;
    return kept;
}

QStringList HotJournalAtStart::KeepEachAside(const QString& folder, const QDateTime& now,
                                             const std::vector<Companion>& companions, bool applied)
{
    using AK = AutoBackupKinds::Kind;
    const auto kindOf = [applied](const QString& ending) {
        if (ending == QLatin1String("-wal"))
            return applied ? AK::LogApplied : AK::LogAside;
        if (ending == QLatin1String("-shm"))
            return applied ? AK::LogIndexApplied : AK::LogIndexAside;
        return AK::JournalAside;
    };
    // Kept by an earlier start already, byte for byte.
    QStringList kept;
    const QStringList earlier = EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay);
    for (const Companion& c : companions) {
        QString found;
        for (const QString& name : earlier)
            if (AutoBackupKinds::Is(kindOf(c.ending), name) && sameBytes(c.entry, folder + name)) {
                found = folder + name;
                break;
            }
        kept << found;
    }
    // One time for the others, free for each.
    const QString first = ZgnRecovery::FreeName(folder, now, [&](const QDateTime& at) {
        QString free;
        for (const Companion& c : companions) {
            const QString name = AutoBackupKinds::FileName(kindOf(c.ending), at);
            if (free.isEmpty())
                free = name;
            if (QFileInfo(folder + name).isFile())
                return name;
        }
        return free;
    });
    const std::optional<AutoBackupKinds::Named> at = AutoBackupKinds::Read(first);
    for (std::size_t i = 0; i < companions.size(); ++i) {
        if (!kept.at(qsizetype(i)).isEmpty())
            continue;
        const QString path = folder + AutoBackupKinds::FileName(kindOf(companions[i].ending), at->made);
        shell::ReplaceFileByCopy(companions[i].entry, path);
        kept[qsizetype(i)] = path;
    }
    return kept;
}

QString HotJournalAtStart::KeepJournalAside(const QString& folder, const QDateTime& now,
                                            const FolderEntries::Entry& journal)
{
    std::vector<Companion> aside;
    aside.push_back({QStringLiteral("-journal"), FolderEntries::SameFile(journal.Fd())});
    return KeepAside(folder, now, aside);
}

#endif
