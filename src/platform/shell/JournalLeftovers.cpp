#include "platform/shell/JournalLeftovers.h"

#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"
#include "platform/shell/FileReplace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

// The most a super-journal holds: a full path (at most 512 bytes to SQLite) and its journal suffix for
// each database of a connection (at most 125 attached, the main and the temporary one). Anything
// larger under such a name is no super-journal.
constexpr qint64 SuperJournalMax = 127 * (512 + 16);

// The journals a super-journal names: full paths, each ended by a zero byte. None when it cannot be
// read, which keeps it (a super-journal is only removed when it surely names no journal left).
std::optional<QList<QByteArray>> namedJournals(const FolderEntries::Entry& superJournal)
{
    const std::optional<QByteArray> all = FolderEntries::ReadOpen(superJournal, SuperJournalMax);
    if (!all)
        return std::nullopt;
    QList<QByteArray> names;
    for (const QByteArray& name : all->split('\0'))
        if (!name.isEmpty())
            names.append(name);
    return names;
}

// Whether the open journal is one SQLite would apply; one that cannot be read is kept: it may be hot.
bool isHot(const FolderEntries::Entry& journal)
{
    const std::optional<QByteArray> first = FolderEntries::ReadOpenStart(journal, 1);
    return !first || (!first->isEmpty() && first->at(0) != 0);
}

// Removes the entry name of the folder open as folderFd while it is still the file judged (open as
// judged) and this account's own: never what another account put under the name since.
void removeJudged(int folderFd, const QString& name, const FolderEntries::Entry& judged)
{
    const QByteArray native = QFile::encodeName(name);
    struct stat now {};
    if (!judged || !judged.IsOwn() ||
        ::fstatat(folderFd, native.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        !FolderEntries::SameEntry(now, judged.Stat()))
        return;
    ::unlinkat(folderFd, native.constData(), 0);
}

} // namespace

bool IsHotJournal(const QString& journal)
{
    // Only a regular file is read, its first byte alone; anything else under the name (a link, a
    // FIFO) is kept as if hot, and never removed.
    const FolderEntries::Entry entry =
        EntryWay::OpenItself(journal, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
    if (entry.What() == FolderEntries::Found::Nothing)
        return false;
    return !entry || isHot(entry);
}

void RemoveSettledJournals(const QString& db)
{
    const QFileInfo info(db);
    // Inside the data folder, entered from its descriptor: a link another account put in the place of
    // the text or backup folder leads to nothing of hers that could be taken for a journal. Every
    // entry is judged and removed through that one folder's descriptor, never by its path again.
    const FolderEntries::Entry folder = EntryWay::Folder(info.absolutePath(), EntryWay::Rule::OwnWay);
    if (!folder)
        return;
    const QString journalName = info.fileName() + QStringLiteral("-journal");
    if (const FolderEntries::Entry journal =
            FolderEntries::OpenAt(folder.Fd(), journalName, FolderEntries::Kind::File);
        journal && !isHot(journal))
        removeJudged(folder.Fd(), journalName, journal);

    // SQLite names a super-journal "<db>-mj", six hex digits, "9" and two hex digits.
    const QRegularExpression superName(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                       QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    for (const QString& name : FolderEntries::NamesAt(folder.Fd())) {
        if (!superName.match(name).hasMatch())
            continue;
        const FolderEntries::Entry super =
            FolderEntries::OpenAt(folder.Fd(), name, FolderEntries::Kind::File);
        if (!super)
            continue;
        const std::optional<QList<QByteArray>> journals = namedJournals(super);
        if (!journals)
            continue;
        // Only a journal beside the database counts: the files a transaction attached from elsewhere
        // are exchange files in the account's own folder, made for one step and never opened again,
        // so no one would roll their journals back; the super-journal would stay for ever for them.
        // Beside means in this very folder (the one open here), whatever path names it.
        const bool journalLeft = std::any_of(journals->cbegin(), journals->cend(), [&](const QByteArray& j) {
            const QFileInfo named(QFile::decodeName(j));
            struct stat there {};
            struct stat entry {};
            return ::stat(QFile::encodeName(named.absolutePath()).constData(), &there) == 0 &&
                   FolderEntries::SameEntry(there, folder.Stat()) &&
                   ::fstatat(folder.Fd(), QFile::encodeName(named.fileName()).constData(), &entry,
                             AT_SYMLINK_NOFOLLOW) == 0;
        });
        if (!journalLeft)
            removeJudged(folder.Fd(), name, super);
    }
}

} // namespace shell
