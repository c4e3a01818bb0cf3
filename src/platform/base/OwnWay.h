#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

// The way to a folder or file that the teacher chose outside the data folder (a PDF, an export, a
// backup elsewhere, and every folder on the way to an exchange file; EntryWay.h says which rule a
// caller takes), walked folder by folder from the root without letting the system follow any link:
// each link met is judged on its own descriptor and on the descriptor of the folder it lies in, and
// followed only where it is her own way. That is a link of hers or of the administrator (a school's
// image that makes "~/Dokumente" a link to the share), or one whose owner owns the folder it lies in
// while nobody else may write there. Another account's link in a folder that others may write (a
// group folder, a sticky folder such as /tmp) is not followed, wherever it leads: the kernel's rule
// for protected links, applied to every link of the way.
namespace OwnWay {

// Whether the link (its own status, not followed) in the folder (its status) is her own way.
bool IsOwnWay(const struct stat& link, const struct stat& folder);

// Which links a walk follows: those of her own way, or only her own and the administrator's. The
// latter is the way to a file read from an exchange folder: another account's link there leads where
// its owner chose, to what he may not read, even in a folder only he writes, and her program would
// read it with her rights into data the group shares.
enum class Follow { OwnWay, HersAndAdmins };
bool Follows(Follow follow, const struct stat& link, const struct stat& folder);

// Where a walk ended.
struct Place {
    // The folder reached, open for reading; not open where the walk stopped.
    FolderEntries::Entry folder;
    // Its path with every link of the way replaced by where it leads (the database engine writes by
    // path), and for a file walk the name of the file inside it (where her own links at the file
    // itself lead); nothing may be under that name yet.
    QString folderPath;
    QString name;
    // A link that is not her own way: its path as walked, and its status (its owner).
    QString refusedLink;
    bool refusedIsFile = false;
    struct stat link {};
    // The folder it lies in (its owner and mode).
    struct stat linkFolder {};
    // Where the walk stopped otherwise: a name with nothing under it (Nothing), anything but a folder
    // where a folder belongs (Other) or a failure with its system code (Failed), at the path failedAt.
    FolderEntries::Found stopped = FolderEntries::Found::Open;
    QString failedAt;
    int error = 0;
    // Where the walk entered the folder it was to halt at (halt): nothing is opened, and beyond is the
    // rest of the way below it, not walked (folders separated by "/", with the file's name for a file
    // walk; empty: that folder itself).
    bool halted = false;
    QString beyond;
};

// Walks to the folder at path and opens it. Where the way enters the folder halt (device and inode:
// the data folder, whose entries are reached from its own descriptor), the walk halts there.
Place Folder(const QString& path, Follow follow = Follow::OwnWay, const struct stat* halt = nullptr);

// Walks to the folder that the file at path lies in and opens it; her own links at the file itself are
// followed too, so name is the file they lead to (a PDF saved onto her own link replaces the file it
// points to). What lies under name is not judged: anything but a link is the caller's to judge.
Place File(const QString& path, Follow follow = Follow::OwnWay, const struct stat* halt = nullptr);

} // namespace OwnWay

#endif
