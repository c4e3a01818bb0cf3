#include "core/DispatchFolders.h"

#include "core/AppFolders.h"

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
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!stamp.match(name).hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(name, Stamp);
        // A mail program may still read an attachment of the last days; older ones are done.
        if (made.isValid() && made.addDays(7) < now)
            QDir(root.filePath(name)).removeRecursively();
    }
}

} // namespace DispatchFolders
