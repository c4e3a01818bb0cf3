#include "core/DispatchFolders.h"

#include "core/OwnFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FolderEntries.h"

#include <QDir>
#include <QRegularExpression>

namespace DispatchFolders {

namespace {
const QString Stamp = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
const QString Sub = QStringLiteral("Versand");
} // namespace

QString Root()
{
    return OwnFolder::Path() + Sub + QLatin1Char('/');
}

QString Make(const QDateTime& at, QString* refusal)
{
    return OwnFolder::MakeRunFolder(Sub, at.toString(Stamp) + QLatin1Char('_'), refusal);
}

void RemoveOld(const QString& dispatchRoot, const QDateTime& now)
{
    static const QRegularExpression stamp(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(_[A-Za-z0-9]+)?$"));
    const QDir root(dispatchRoot);
    // A link is never followed, and only this account's own sends go.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = stamp.match(name);
        if (!match.hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(match.captured(1), Stamp);
        // A mail program may still read an attachment of the last days; older ones are done.
        if (made.isValid() && made.addDays(7) < now)
            EntryWay::RemoveOwnFolder(root.absoluteFilePath(name), EntryWay::Rule::OwnWay);
    }
}

} // namespace DispatchFolders
