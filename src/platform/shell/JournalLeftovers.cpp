#include "platform/shell/JournalLeftovers.h"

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

// The journals a super-journal names: full paths, each ended by a zero byte. None when it cannot be
// read, which keeps it (a super-journal is only removed when it surely names no journal left).
std::optional<QList<QByteArray>> namedJournals(const QString& superJournal)
{
    QFile f(superJournal);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QList<QByteArray> names;
    for (const QByteArray& name : all.split('\0'))
        if (!name.isEmpty())
            names.append(name);
    return names;
}

} // namespace

bool IsHotJournal(const QString& journal)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        // One that cannot be read is kept: it may be hot.
        return QFileInfo::exists(journal);
    char first = 0;
    return f.read(&first, 1) == 1 && first != 0;
}

void RemoveSettledJournals(const QString& db)
{
    const QFileInfo info(db);
    const QString journal = db + QStringLiteral("-journal");
    if (QFileInfo(journal).isFile() && !IsHotJournal(journal))
        QFile::remove(journal);

    // SQLite names a super-journal "<db>-mj", six hex digits, "9" and two hex digits.
    const QRegularExpression superName(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                       QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!superName.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const std::optional<QList<QByteArray>> journals = namedJournals(path);
        if (!journals)
            continue;
        const bool journalLeft = std::any_of(journals->cbegin(), journals->cend(), [](const QByteArray& j) {
            const QFileInfo named(QFile::decodeName(j));
            return named.exists() || named.isSymLink();
        });
        if (!journalLeft)
            QFile::remove(path);
    }
}

} // namespace shell
