#include "platform/ado/JournalJudge.h"

#include "platform/ado/RollbackJournal.h"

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
    Judge judge;
    std::map<Pair, bool> known;
};

thread_local int t_judging = 0;

Verdicts& verdicts()
{
    static Verdicts v;
    return v;
}

Pair pairOf(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    return {lyingOf(file.Stat()), lyingOf(journal.Stat())};
}

// Without a judge of the program's: a journal whose header names another database is not the file's own.
bool byHeaders(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    return RollbackJournal::WrittenFor(file.Fd(), journal.Fd()) != RollbackJournal::Owner::NotOwn;
}

} // namespace

void Set(Judge judge)
{
    Verdicts& v = verdicts();
    const QMutexLocker locked(&v.lock);
    v.judge = std::move(judge);
    v.known.clear();
}

bool IsFilesOwn(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    if (!file || !journal)
        return false;
    // A work copy of the judge's own, opened while it judges.
    if (t_judging > 0)
        return true;
    Verdicts& v = verdicts();
    Judge judge;
    {
        const QMutexLocker locked(&v.lock);
        if (const auto found = v.known.find(pairOf(file, journal)); found != v.known.end())
            return found->second;
        judge = v.judge;
    }
    bool own = false;
    if (!judge) {
        own = byHeaders(file, journal);
    } else {
        // Judged outside the lock: the judge opens work copies through connections of its own.
        try {
            const Judging judging;
            own = judge(file, journal);
        } catch (...) {
            own = false;
        }
    }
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

Judging::Judging()
{
    ++t_judging;
}

Judging::~Judging()
{
    --t_judging;
}

#endif

} // namespace ado::JournalJudge
