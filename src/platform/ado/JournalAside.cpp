#include "platform/ado/JournalAside.h"

#include <QFileInfo>
#include <map>
#include <mutex>

namespace ado::JournalAside {

#ifdef Q_OS_UNIX
namespace {

std::mutex& mutex()
{
    static std::mutex m;
    return m;
}

std::map<QString, Keeper>& keepers()
{
    static std::map<QString, Keeper> k;
    return k;
}

QString key(const QString& fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace

void Set(const QString& fileName, Keeper keep)
{
    const std::lock_guard<std::mutex> lock(mutex());
    if (keep)
        keepers()[key(fileName)] = std::move(keep);
    else
        keepers().erase(key(fileName));
}

bool Keep(const QString& fileName, const FolderEntries::Entry& journal)
{
    Keeper keep;
    {
        const std::lock_guard<std::mutex> lock(mutex());
        const auto found = keepers().find(key(fileName));
        if (found == keepers().end())
            return false;
        keep = found->second;
    }
    // The keeper runs outside the lock: it copies the journal, which may take its time.
    try {
        return keep(journal);
    } catch (...) {
        return false;
    }
}
#endif

} // namespace ado::JournalAside
