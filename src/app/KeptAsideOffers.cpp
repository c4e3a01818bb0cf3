#include "app/KeptAsideOffers.h"

#include "app/NotesLock.h"
#include "core/AppFolders.h"
#include "core/HomeKeepFolder.h"
#include "core/clsSettings.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/registry/RegistryKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The value that holds the offers; an earlier version wrote the path of its one kept copy there.
const QString Entry = QStringLiteral("ZgnDBKeptAside");

// The value that holds what ends could keep nowhere.
const QString NotKeptEntry = QStringLiteral("ZgnDBNotKept");
const QString WhyKey = QStringLiteral("grund");

const QString FileKey = QStringLiteral("datei");
const QString DataFolderKey = QStringLiteral("datenordner");
const QString MadeKey = QStringLiteral("angelegt");
const QString FolderIdKey = QStringLiteral("ordner");

// The entry that tells a folder a copy was kept in by what it holds: a random text written there once,
// which stays with the folder whatever device and numbers a mount gives it, and which a folder made anew
// at the same path (the start's automatic backup on the empty mount point of a stick not plugged in)
// does not hold.
const QString MarkerName = QStringLiteral(".Kalmora-Ordnerkennung");

// The marker's text in the folder open as folderFd; empty where there is none that reads as one.
QString markerIn(int folderFd)
{
    const FolderEntries::Entry marker =
        FolderEntries::OpenAt(folderFd, MarkerName, FolderEntries::Kind::File, O_RDONLY);
    if (!marker)
        return {};
    const std::optional<QByteArray> text = FolderEntries::ReadOpen(marker, 100);
    if (!text)
        return {};
    const QString id = QString::fromLatin1(text->trimmed());
    return QUuid::fromString(id).isNull() ? QString() : id;
}

// What tells the folder that holds file from another one at its path: its marker, written where it has
// none; empty where the folder cannot be looked at or takes none.
QString folderIdOf(const QString& file)
{
    const FolderEntries::Entry folder =
        EntryWay::Folder(QFileInfo(file).absolutePath(), EntryWay::Rule::OwnWay);
    if (!folder)
        return {};
    if (const QString id = markerIn(folder.Fd()); !id.isEmpty())
        return id;
    // Made exclusively, no link followed, readable by the folder's group that shares her copies. It is
    // written before the copy, whose own flushes make its name lasting with it.
    const QByteArray made = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const int fd = ::openat(folder.Fd(), QFile::encodeName(MarkerName).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
    if (fd >= 0) {
        const bool written = ::write(fd, made.constData(), size_t(made.size())) == made.size();
        ::close(fd);
        if (!written)
            FolderEntries::RemoveOwnAt(folder.Fd(), MarkerName);
    }
    // Read back: another run of hers may have marked the folder at the same moment.
    return markerIn(folder.Fd());
}

// Whether the folder open as folder is the one whose identity the offer noted. An earlier version noted
// its device and number.
bool isNotedFolder(const FolderEntries::Entry& folder, const QString& noted)
{
    if (noted.contains(QLatin1Char(':')))
        return noted ==
               QStringLiteral("%1:%2").arg(quint64(folder.Stat().st_dev)).arg(quint64(folder.Stat().st_ino));
    return markerIn(folder.Fd()) == noted;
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
    QString folderId = offer.folderId;
    if (folderId.isEmpty()) {
        for (const Offer& noted : All(offer.dataFolder))
            if (noted.file == offer.file)
                folderId = noted.folderId;
    }
    if (folderId.isEmpty())
        folderId = folderIdOf(offer.file);
    const NotesLock locked;
    QList<Offer> offers = All(offer.dataFolder);
    offers.removeIf([&](const Offer& noted) { return noted.file == offer.file; });
    offers.append({offer.file, folderOf(offer.dataFolder), offer.made, folderId});
    return write(offers);
}

bool KeptAsideOffers::Drop(const QString& file)
{
    const NotesLock locked;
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
    // A folder of the data folder, which is there, is on its medium: that folder gone is gone with the
    // copy in it; so is the folder of her home that takes her data (HomeKeepFolder), which lies on no
    // medium to plug in. Any other folder that is missing is most often on a stick that is not plugged in:
    // the copy is looked for again at the next start.
    const DataFolder& data = DataFolder::Current();
    const QString home = QDir::cleanPath(HomeKeepFolder::Path());
    const bool inData =
        (data.NamedRelativeOf(file.absolutePath()).has_value() &&
         static_cast<bool>(EntryWay::Folder(data.Path(), EntryWay::Rule::OwnWay))) ||
        (QDir::cleanPath(file.absolutePath()) == home &&
         static_cast<bool>(EntryWay::Folder(QFileInfo(home).absolutePath(), EntryWay::Rule::OwnWay)));
    const FolderEntries::Entry folder = EntryWay::Folder(file.absolutePath(), EntryWay::Rule::OwnWay);
    if (!folder) {
        if (folder.What() == FolderEntries::Found::Failed) {
            if (failedLook && IsFailedLook(folder.Error()))
                *failedLook = folder.Error();
            return Found::Away;
        }
        // Something else in its place (a file, a link) holds no copy, and may go again.
        return inData && folder.What() == FolderEntries::Found::Nothing ? Found::Missing : Found::Away;
    }
    const FolderEntries::Entry kept =
        FolderEntries::OpenAt(folder.Fd(), file.fileName(), FolderEntries::Kind::File);
    if (kept)
        return Found::There;
    if (kept.What() == FolderEntries::Found::Failed) {
        if (failedLook && IsFailedLook(kept.Error()))
            *failedLook = kept.Error();
        return Found::Away;
    }
    // An empty folder outside the data folder is the mount point a medium leaves that is not there.
    const bool emptyMountPoint = !inData && FolderEntries::NamesAt(folder.Fd()).isEmpty();
    // The folder is told by what it holds, not by the numbers a mount gives it: one that does not hold
    // what the folder the copy was written in held is another one, and the copy may be on the folder
    // away.
    if (!offer.folderId.isEmpty() && !isNotedFolder(folder, offer.folderId))
        return emptyMountPoint ? Found::Away : Found::Another;
    if (offer.folderId.isEmpty() && emptyMountPoint)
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

bool KeptAsideOffers::NoteNotKept(const QString& dataFolder, const QString& why)
{
    const NotesLock locked;
    QJsonArray all =
        QJsonDocument::fromJson(registry().ReadStrEntry(QString(), NotKeptEntry, QString()).toUtf8()).array();
    all.append(QJsonObject{{DataFolderKey, folderOf(dataFolder)}, {WhyKey, why}});
    return registry().WriteStrEntry(QString(), NotKeptEntry,
                                    QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

QStringList KeptAsideOffers::TakeNotKept(const QString& dataFolder,
                                         const std::function<void(const QStringList&)>& noteFirst)
{
    const NotesLock locked;
    const QString value = registry().ReadStrEntry(QString(), NotKeptEntry, QString());
    if (value.trimmed().isEmpty())
        return {};
    QJsonArray others;
    QStringList taken;
    for (const QJsonValue& one : QJsonDocument::fromJson(value.toUtf8()).array()) {
        const QJsonObject note = one.toObject();
        if (note.value(DataFolderKey).toString() == folderOf(dataFolder))
            taken << note.value(WhyKey).toString();
        else
            others.append(note);
    }
    // Forgotten here only once noted where it is said from.
    if (!taken.isEmpty() && noteFirst)
        noteFirst(taken);
    if (!taken.isEmpty())
        registry().WriteStrEntry(
            QString(), NotKeptEntry,
            others.isEmpty() ? QString()
                             : QString::fromUtf8(QJsonDocument(others).toJson(QJsonDocument::Compact)));
    return taken;
}
