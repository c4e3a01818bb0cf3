#include "app/KeptAsideOffers.h"

#include "core/AppFolders.h"
#include "core/clsSettings.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The value that holds the offers; an earlier version wrote the path of its one kept copy there.
const QString Entry = QStringLiteral("ZgnDBKeptAside");

const QString FileKey = QStringLiteral("datei");
const QString DataFolderKey = QStringLiteral("datenordner");
const QString MadeKey = QStringLiteral("angelegt");
const QString FolderIdKey = QStringLiteral("ordner");

// A folder's identity as the offer keeps it: its device and number.
QString idOf(const struct stat& st)
{
    return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

// The identity of the folder that holds file; empty where it cannot be looked at.
QString folderIdOf(const QString& file)
{
    const FolderEntries::Entry folder =
        EntryWay::Folder(QFileInfo(file).absolutePath(), EntryWay::Rule::OwnWay);
    return folder ? idOf(folder.Stat()) : QString();
}

clsRegistry registry()
{
    return clsSettings::ProgramRegistry(RegistryRoot::LocalMachine);
}

QString folderOf(const QString& folder)
{
    return folder.isEmpty() ? folder : AppFolders::WithTrailingSeparator(QDir::cleanPath(folder));
}

bool write(const QList<KeptAsideOffers::Offer>& offers)
{
    if (offers.isEmpty())
        return registry().WriteStrEntry(QString(), Entry, QString());
    QJsonArray all;
    for (const KeptAsideOffers::Offer& offer : offers)
        all.append(QJsonObject{{FileKey, offer.file},
                               {DataFolderKey, offer.dataFolder},
                               {MadeKey, offer.made},
                               {FolderIdKey, offer.folderId}});
    return registry().WriteStrEntry(QString(), Entry,
                                    QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

} // namespace

QList<KeptAsideOffers::Offer> KeptAsideOffers::All(const QString& dataFolder)
{
    const QString value = registry().ReadStrEntry(QString(), Entry, QString());
    if (value.trimmed().isEmpty())
        return {};
    const QJsonDocument read = QJsonDocument::fromJson(value.toUtf8());
    if (!read.isArray())
        return {Offer{value, folderOf(dataFolder), true}};
    QList<Offer> offers;
    for (const QJsonValue& one : read.array()) {
        const QJsonObject offer = one.toObject();
        const QString file = offer.value(FileKey).toString();
        if (!file.isEmpty())
            offers.append({file, folderOf(offer.value(DataFolderKey).toString()),
                           offer.value(MadeKey).toBool(), offer.value(FolderIdKey).toString()});
    }
    return offers;
}

bool KeptAsideOffers::Note(const Offer& offer)
{
    QList<Offer> offers = All(offer.dataFolder);
    QString folderId = offer.folderId;
    for (const Offer& noted : offers)
        if (noted.file == offer.file && folderId.isEmpty())
            folderId = noted.folderId;
    if (folderId.isEmpty())
        folderId = folderIdOf(offer.file);
    offers.removeIf([&](const Offer& noted) { return noted.file == offer.file; });
    offers.append({offer.file, folderOf(offer.dataFolder), offer.made, folderId});
    return write(offers);
}

bool KeptAsideOffers::Drop(const QString& file)
{
    QList<Offer> offers = All(QString());
    if (offers.removeIf([&](const Offer& noted) { return noted.file == file; }) == 0)
        return true;
    return write(offers);
}

bool KeptAsideOffers::IsOf(const Offer& offer, const QString& dataFolder)
{
    // An earlier version's path alone is read as one of every data folder it is asked in.
    return offer.dataFolder.isEmpty() || offer.dataFolder == folderOf(dataFolder);
}

KeptAsideOffers::Found KeptAsideOffers::Look(const Offer& offer, int* failedLook)
{
    if (failedLook)
        *failedLook = 0;
    const QFileInfo file(offer.file);
    // A folder of the data folder, which is there, is on its medium: a copy not found there was taken
    // away. Any other folder that is missing or empty is most often on a stick that is not plugged in, or
    // the mount point without it: the copy is looked for again at the next start.
    const DataFolder& data = DataFolder::Current();
    const bool inData = data.NamedRelativeOf(file.absolutePath()).has_value() &&
                        static_cast<bool>(EntryWay::Folder(data.Path(), EntryWay::Rule::OwnWay));
    const FolderEntries::Entry folder = EntryWay::Folder(file.absolutePath(), EntryWay::Rule::OwnWay);
    if (!folder) {
        if (folder.What() == FolderEntries::Found::Failed) {
            if (failedLook && IsFailedLook(folder.Error()))
                *failedLook = folder.Error();
            return Found::Away;
        }
        return inData ? Found::Missing : Found::Away;
    }
    if (!inData && FolderEntries::NamesAt(folder.Fd()).isEmpty())
        return Found::Away;
    const FolderEntries::Entry kept =
        FolderEntries::OpenAt(folder.Fd(), file.fileName(), FolderEntries::Kind::File);
    if (kept)
        return Found::There;
    if (kept.What() == FolderEntries::Found::Failed) {
        if (failedLook && IsFailedLook(kept.Error()))
            *failedLook = kept.Error();
        return Found::Away;
    }
    // Another folder at its path than the one the copy was written in (made anew on the mount point of a
    // stick not plugged in, by the start's automatic backup, say): the copy is on the folder away.
    if (!inData && !offer.folderId.isEmpty() && idOf(folder.Stat()) != offer.folderId)
        return Found::Away;
    // Nothing, or something that is no file of hers under its name (a link, a folder): no copy to offer.
    return Found::Missing;
}

void KeptAsideOffers::RemoveJournalLeftOf(const Offer& offer)
{
    const QFileInfo file(offer.file);
    const FolderEntries::Entry folder = EntryWay::Folder(file.absolutePath(), EntryWay::Rule::OwnWay);
    if (!folder)
        return;
    // Under either name the keep gives it: beside the file, or where it rolls her file back into no state
    // she saw, under a name the engine never takes for a journal.
    for (const QString& journal : QStringList{file.fileName() + QStringLiteral("-journal"),
                                              file.fileName() + QStringLiteral(".journal")})
        FolderEntries::RemoveOwnAt(folder.Fd(), journal);
}
