#include "platform/base/EntryWay.h"

#ifdef Q_OS_UNIX

#include "platform/base/DataFolder.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FailureCause.h"
#include "platform/base/OwnWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace EntryWay {

namespace {

using FolderEntries::Found;

QString cleaned(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The folder at relative inside the data folder, reached from its descriptor without following a link.
void insideDataFolder(Reached& r, const QString& relative)
{
    const DataFolder& data = DataFolder::Current();
    QString failedAt;
    r.inside = true;
    r.folderPath = relative.isEmpty() ? data.Path() : QDir(data.Path()).filePath(relative);
    r.folder = data.OpenFolder(relative, &failedAt);
    if (r.folder)
        return;
    const QString where = failedAt.isEmpty() ? r.folderPath : QDir(data.Path()).filePath(failedAt);
    if (r.folder.What() == Found::Link) {
        r.refusedLink = where;
        r.link = r.folder.Stat();
        return;
    }
    r.stopped = r.folder.What() == Found::Open ? Found::Failed : r.folder.What();
    r.failedAt = where;
    r.error = r.folder.Error();
}

// Walks to folder (with the entry at file inside it, whose own link OwnWay follows; empty: the folder
// alone).
Reached reach(const QString& folder, const QString& file, Rule rule)
{
    Reached r;
    r.rule = rule;
    r.name = file.isEmpty() ? QString() : QFileInfo(file).fileName();
    const DataFolder& data = DataFolder::Current();
    // A path that names the data folder, by its own or its resolved path, is never walked by names.
    if (const std::optional<QString> relative = data.NamedRelativeOf(folder)) {
        insideDataFolder(r, *relative);
        return r;
    }
    // Elsewhere her own way, from the root: the folder she chose may lie behind her links, never
    // behind another account's in a folder that others may write. Where the way enters the data
    // folder itself (through a link of hers), the rest is reached from its descriptor, before any
    // link inside it is looked at.
    const OwnWay::Follow follow =
        rule == Rule::Shared ? OwnWay::Follow::HersAndAdmins : OwnWay::Follow::OwnWay;
    const FolderEntries::Entry held = data.OpenFolder(QString());
    const struct stat* halt = held ? &held.Stat() : nullptr;
    const bool toFile = rule == Rule::OwnWay && !file.isEmpty();
    OwnWay::Place way = toFile ? OwnWay::File(file, follow, halt) : OwnWay::Folder(folder, follow, halt);
    if (way.halted) {
        QString relative = way.beyond;
        if (toFile) {
            r.name = relative.section(QLatin1Char('/'), -1);
            relative = relative.section(QLatin1Char('/'), 0, -2);
        }
        insideDataFolder(r, relative);
        return r;
    }
    if (!way.refusedLink.isEmpty()) {
        r.refusedLink = way.refusedLink;
        r.link = way.link;
        r.linkFolder = way.linkFolder;
        r.atEntry = way.refusedIsFile;
        return r;
    }
    if (!way.folder) {
        r.stopped = way.stopped;
        r.failedAt = way.failedAt;
        r.error = way.error;
        // A look on the way that the medium failed is said as that by whoever asks for the folder,
        // never as nothing there.
        if (r.stopped == Found::Failed && IsFailedLook(r.error))
            r.folder = FolderEntries::FailedWith(r.error);
        return r;
    }
    if (toFile)
        r.name = way.name;
    // The data folder reached by a name its resolved path has (it was not open to compare with).
    if (const std::optional<QString> relative = data.NamedRelativeOf(way.folderPath)) {
        insideDataFolder(r, *relative);
        return r;
    }
    r.folder = std::move(way.folder);
    r.folderPath = way.folderPath;
    return r;
}

} // namespace

QString WhyNotFollowed(const Reached& reached, Goal goal)
{
    if (reached.inside)
        return QStringLiteral("im Datenordner, in dem das Programm keiner Verknüpfung folgt");
    if (reached.linkFolder.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("in einem Ordner, in den auch andere schreiben dürfen");
    if (reached.rule == Rule::Shared) {
        const char* towards = "zu einer Austauschdatei";
        if (goal == Goal::DataFolder)
            towards = "zum Datenordner";
        else if (goal == Goal::TextFolder)
            towards = "zum Ordner der Textvorschläge";
        else if (goal == Goal::BackupFolder)
            towards = "zu einem Ordner der Sicherungen";
        return QStringLiteral("doch %1 führen nur Ihre eigenen Verknüpfungen und die des Administrators")
            .arg(QString::fromUtf8(towards));
    }
    return QStringLiteral("in einem Ordner, der nicht diesem Benutzerkonto gehört");
}

QString RefusedLinkClause(const Reached& reached, Goal goal)
{
    return QStringLiteral("unter dem Namen „%1“ %2, %3; ihr wird nicht gefolgt")
        .arg(QFileInfo(reached.refusedLink).fileName(), EntryWording::What(reached.link),
             WhyNotFollowed(reached, goal));
}

QString RefusedLinkSentence(const Reached& reached, Goal goal)
{
    return QStringLiteral("„%1“ ist %2, %3; ihr wird nicht gefolgt.")
        .arg(QFileInfo(reached.refusedLink).fileName(), EntryWording::What(reached.link),
             WhyNotFollowed(reached, goal));
}

QString ChangedClause(const Reached& reached)
{
    const QFileInfo where(reached.failedAt);
    QString folder = where.path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QStringLiteral("der Ordner „%1“ in  '%2'  verändert, während er geöffnet wurde")
        .arg(where.fileName(), folder);
}

Reached To(const QString& path, Rule rule)
{
    // A trailing separator names the same entry.
    QString file = cleaned(path);
    return reach(QFileInfo(file).absolutePath(), file, rule);
}

Reached ToFolder(const QString& path, Rule rule)
{
    return reach(cleaned(path), QString(), rule);
}

FolderEntries::Entry Open(const QString& path, Rule rule, Reached& reached, FolderEntries::Kind kind,
                          int access)
{
    reached = To(path, rule);
    if (!reached.folder)
        return {};
    return FolderEntries::OpenAt(reached.folder.Fd(), reached.name, kind, access);
}

FolderEntries::Entry Open(const QString& path, Rule rule, FolderEntries::Kind kind, int access)
{
    Reached reached;
    FolderEntries::Entry entry = Open(path, rule, reached, kind, access);
    if (!reached.folder)
        return std::move(reached.folder);
    return entry;
}

FolderEntries::Entry OpenItself(const QString& path, Rule rule, FolderEntries::Kind kind, int access)
{
    const QFileInfo entry(cleaned(path));
    FolderEntries::Entry folder = Folder(entry.absolutePath(), rule);
    if (!folder)
        return folder;
    return FolderEntries::OpenAt(folder.Fd(), entry.fileName(), kind, access);
}

FolderEntries::Entry Folder(const QString& path, Rule rule)
{
    return ToFolder(path, rule).folder;
}

QStringList FilesIn(const QString& folder, Rule rule, int* failedLook)
{
    int failed = 0;
    const FolderEntries::Entry opened = Folder(folder, rule);
    QStringList files;
    if (!opened && opened.What() == Found::Failed && IsFailedLook(opened.Error()))
        failed = opened.Error();
    for (const QString& name : opened ? FolderEntries::NamesAt(opened.Fd()) : QStringList()) {
        struct stat st {};
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (::fstatat(opened.Fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (IsFailedLook(errno) && failed == 0)
                failed = errno;
            continue;
        }
        if (S_ISREG(st.st_mode))
            files.append(name);
    }
    files.sort();
    if (failedLook)
        *failedLook = failed;
    return files;
}

bool RemoveOwn(const QString& path, Rule rule)
{
    // The entry itself goes, never what a link at its name leads to.
    const QFileInfo entry(cleaned(path));
    const Reached reached = ToFolder(entry.absolutePath(), rule);
    if (!reached.folder)
        return !reached.Refused() && reached.stopped == FolderEntries::Found::Nothing;
    return FolderEntries::RemoveOwnAt(reached.folder.Fd(), entry.fileName());
}

bool RemoveOwnFolder(const QString& path, Rule rule)
{
    const QFileInfo entry(cleaned(path));
    const FolderEntries::Entry folder = Folder(entry.absolutePath(), rule);
    return folder && FolderEntries::RemoveOwnFolderAt(
                         folder.Fd(), entry.fileName(),
                         FolderEntries::OpenAt(folder.Fd(), entry.fileName(), FolderEntries::Kind::Folder));
}

} // namespace EntryWay

#endif
