#include "platform/shell/JournalLeftovers.h"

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

namespace shell {

namespace {

// The most a super-journal holds: a full path (at most 512 bytes to SQLite) and its journal suffix for
// each database of a connection (at most 125 attached, the main and the temporary one). Anything
// larger under such a name is no super-journal.
constexpr qint64 SuperJournalMax = 127 * (512 + 16);

// The journals a super-journal names: full paths, each ended by a zero byte. None when it cannot be
// read, which keeps it (a super-journal is only removed when it surely names no journal left). Only
// a regular file is read: another account may have put a FIFO or a link to a device there.
std::optional<QList<QByteArray>> namedJournals(const QString& superJournal)
{
    const std::optional<QByteArray> all = FolderEntries::ReadRegular(superJournal, SuperJournalMax);
    if (!all)
        return std::nullopt;
    QList<QByteArray> names;
    for (const QByteArray& name : all->split('\0'))
        if (!name.isEmpty())
            names.append(name);
    return names;
}

} // namespace

bool IsHotJournal(const QString& journal)
{
    const QFileInfo info(journal);
    if (!info.exists() && !info.isSymLink())
        return false;
    // Only a regular file is read, its first byte alone; anything else under the name (a link, a
    // FIFO) is kept as if hot, and never removed.
    if (!FolderEntries::IsRegularFile(journal))
        return true;
    const std::optional<QByteArray> first = FolderEntries::ReadRegularStart(journal, 1);
    if (!first)
        // One that cannot be read is kept: it may be hot.
        return true;
    return !first->isEmpty() && first->at(0) != 0;
}

void RemoveSettledJournals(const QString& db)
{
    const QFileInfo info(db);
    // Inside the data folder, entered from its descriptor: a link another account put in the place of
    // the text or backup folder leads to nothing of hers that could be taken for a journal.
    const auto [root, relative] = PlaceOf(QDir::cleanPath(info.absolutePath()));
    const auto inFolder = [&relative = relative](const QString& name) {
        return relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
    };
    const QString journal = db + QStringLiteral("-journal");
    const QString journalName = info.fileName() + QStringLiteral("-journal");
    if (FolderEntries::OpenIn(root, inFolder(journalName), FolderEntries::Kind::File) &&
        !IsHotJournal(journal))
        FolderEntries::RemoveOwnRegular(root, inFolder(journalName));

    // SQLite names a super-journal "<db>-mj", six hex digits, "9" and two hex digits.
    const QRegularExpression superName(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                       QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    const QDir dir = info.absoluteDir();
    for (const QString& name : FolderEntries::NamesIn(root, relative)) {
        if (!superName.match(name).hasMatch() ||
            !FolderEntries::OpenIn(root, inFolder(name), FolderEntries::Kind::File))
            continue;
        const QString path = dir.filePath(name);
        const std::optional<QList<QByteArray>> journals = namedJournals(path);
        if (!journals)
            continue;
        // Only a journal beside the database counts: the files a transaction attached from elsewhere
        // are exchange files in the account's own folder, made for one step and never opened again,
        // so no one would roll their journals back; the super-journal would stay for ever for them.
        const QString folder = dir.canonicalPath();
        const bool journalLeft = std::any_of(journals->cbegin(), journals->cend(), [&](const QByteArray& j) {
            const QFileInfo named(QFile::decodeName(j));
            return (named.exists() || named.isSymLink()) &&
                   QFileInfo(named.absolutePath()).canonicalFilePath() == folder;
        });
        if (!journalLeft)
            FolderEntries::RemoveOwnRegular(root, inFolder(name));
    }
}

} // namespace shell
