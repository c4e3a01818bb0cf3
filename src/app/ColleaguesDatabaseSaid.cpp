#include "app/ColleaguesDatabaseSaid.h"

#include "core/clsRegistry.h"
#include "core/clsSettings.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FolderEntries.h"
#include "platform/forms/Unattended.h"

#include <QDir>

namespace {

const QString Entry = QStringLiteral("KomprimierungKollegeGesagt");

// Which file it is: the data folder, the file's device, number and owner.
QString identityOf(const QString& dbFile)
{
    const DataFolder& folder = DataFolder::Current();
    const std::optional<QString> relative = folder.RelativeOf(dbFile);
    if (!relative)
        return {};
    const FolderEntries::Entry db = folder.Open(*relative, FolderEntries::Kind::File);
    if (!db)
        return {};
    const struct stat& st = db.Stat();
    return QStringLiteral("%1|%2:%3:%4")
        .arg(QDir::cleanPath(dbFile))
        .arg(qulonglong(st.st_dev))
        .arg(qulonglong(st.st_ino))
        .arg(qulonglong(st.st_uid));
}

} // namespace

bool ColleaguesDatabaseSaid::SayFor(const QString& dbFile)
{
    const QString identity = identityOf(dbFile);
    if (identity.isEmpty())
        return true;
    // Her own account's: the sentence is hers to have read.
    const clsRegistry registry = clsSettings::ProgramRegistry(RegistryRoot::CurrentUser);
    if (registry.ReadStrEntry(QString(), Entry, QString()) == identity)
        return false;
    // Once the session's end came, the start's box is answered unread: the next start says it.
    if (!forms::Unattended::IsOn())
        registry.WriteStrEntry(QString(), Entry, identity);
    return true;
}
