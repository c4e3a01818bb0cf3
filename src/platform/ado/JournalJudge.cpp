#include "platform/ado/JournalJudge.h"

#include "platform/ado/Connection.h"
#include "platform/ado/RollbackJournal.h"
#include "platform/base/EntryWay.h"
#include "platform/base/KalmoError.h"

#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <tuple>

namespace ado::JournalJudge {

#ifdef Q_OS_UNIX
namespace {

// A file as it lies: another file at the name, or the same one written since, is another key.
using Lying = std::tuple<dev_t, ino_t, off_t, time_t, long, time_t, long>;
using Pair = std::pair<Lying, Lying>;

Lying lyingOf(const struct stat& st)
{
    return {st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

struct Verdicts {
    QMutex lock;
    std::map<Pair, bool> known;
};

Verdicts& verdicts()
{
    static Verdicts v;
    return v;
}

Pair pairOf(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    return {lyingOf(file.Stat()), lyingOf(journal.Stat())};
}

// The one judgement for any database: the engine's own signs first, then what the journal makes of a copy.
bool judged(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    if (RollsNothingBack(journal))
        return true;
    if (RollbackJournal::WrittenFor(file.Fd(), journal.Fd()) == RollbackJournal::Owner::NotOwn)
        return false;
    try {
        return Connection::RollsBackWhole(file, journal);
    } catch (...) {
        // What cannot be judged never reaches the engine.
        return false;
    }
}

} // namespace

bool IsFilesOwn(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    if (!file || !journal)
        return false;
    Verdicts& v = verdicts();
    {
        const QMutexLocker locked(&v.lock);
        if (const auto found = v.known.find(pairOf(file, journal)); found != v.known.end())
            return found->second;
    }
    // Judged outside the lock: the judgement opens work copies through connections of its own.
    const bool own = judged(file, journal);
    Note(file, journal, own);
    return own;
}

void Note(const FolderEntries::Entry& file, const FolderEntries::Entry& journal, bool own)
{
    if (!file || !journal)
        return;
    Verdicts& v = verdicts();
    const QMutexLocker locked(&v.lock);
    v.known[pairOf(file, journal)] = own;
}

bool NotWrittenFor(const FolderEntries::Entry& file, const FolderEntries::Entry& journal,
                   const std::function<bool()>& undecided)
{
    const RollbackJournal::Owner owner = RollbackJournal::WrittenFor(file.Fd(), journal.Fd());
    if (owner != RollbackJournal::Owner::Undecided)
        return owner == RollbackJournal::Owner::NotOwn;
    return undecided();
}

bool RollsNothingBack(const FolderEntries::Entry& journal)
{
    if (journal.Stat().st_size == 0)
        return true;
    const std::optional<QByteArray> head = FolderEntries::ReadOpenStart(journal, 1);
    return head && (head->isEmpty() || head->at(0) == '\0');
}

OwnCopy::OwnCopy(const QString& path)
    : m_file(EntryWay::Open(path, EntryWay::Rule::OwnWay, FolderEntries::Kind::File)),
      m_journal(EntryWay::Open(path + QStringLiteral("-journal"), EntryWay::Rule::OwnWay,
                               FolderEntries::Kind::File))
{
    Note(m_file, m_journal, true);
}

OwnCopy::~OwnCopy()
{
    if (!m_file || !m_journal)
        return;
    Verdicts& v = verdicts();
    const QMutexLocker locked(&v.lock);
    v.known.erase(pairOf(m_file, m_journal));
}

#endif

} // namespace ado::JournalJudge
