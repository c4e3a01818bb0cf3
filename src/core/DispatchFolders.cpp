#include "core/DispatchFolders.h"

#include "core/AppFolders.h"
#include "platform/base/FolderEntries.h"

#include <QDir>
#include <QRegularExpression>

namespace DispatchFolders {

namespace {
const QString Stamp = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
}

QString Folder(const QString& dispatchRoot, const QDateTime& at)
{
    return AppFolders::WithTrailingSeparator(dispatchRoot) + at.toString(Stamp) + QLatin1Char('/');
}

void RemoveOld(const QString& dispatchRoot, const QDateTime& now)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}$"));
    const QDir root(dispatchRoot);
    // Other accounts may write the dispatch folder: a link there is never followed, and only this
    // account's own sends go.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        if (!stamp.match(name).hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(name, Stamp);
        // A mail program may still read an attachment of the last days; older ones are done.
        if (made.isValid() && made.addDays(7) < now)
            FolderEntries::RemoveOwnFolder(root.absolutePath(), name);
    }
}

} // namespace DispatchFolders
