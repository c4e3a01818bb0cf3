#pragma once

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// A data folder may be shared by the accounts of one group (a folder "root:kollegium" with mode 2770):
// every account of the group must be able to change, replace and delete what another one made there.
// So what the program makes inside a folder whose group may write it, others not, and whose group is
// one of this account's groups, takes the folder's group and the group's right to read and write (a
// folder 2770), whatever the account's umask. A folder that others may write (1777, 0777) is no share,
// whatever its group. Where the group cannot be given, or the folder is no share of this account, a
// new file or folder is hers alone (0600, 0700). Others never get a right to a file or folder the
// program makes (they hold or list pupils' data, backups and texts), whatever the umask. The process
// umask is never changed.
//
// Entries are changed only through a descriptor opened without following a link: a link that
// another account puts in the place of a new entry is never changed, nor what it leads to.
//
// A medium without permissions of its own (a stick formatted for every system) refuses the change;
// its files are all alike anyway, so nothing here fails for that.
//
// In the database library as well as the program, since both make files in the data folder.
namespace FolderShare {

// Whether what is made in folder is shared with its group: the folder's group may write it, others
// may not, and this account is one of the group.
bool IsShared(const QString& folder);

// Gives the file or folder at path, made just now by the program or a library, what a new entry of
// the folder it lies in takes.
void Adopt(const QString& path);

// The same for the new file open as fd. With a model (the file that the new one replaces, a regular
// file itself and no link), the new file takes the model's mode and group instead, so a replaced file
// stays as shared as it was, without others' write; in a shared folder with the group's right to read
// and write as well. Where the model's group cannot be given, nor the shared folder's, the new file
// is the owner's alone.
void AdoptOpen(int fd, const QString& path, const QString& model = QString());

#ifdef Q_OS_UNIX
// The same for the new file open as fd inside the folder open as folderFd, all through the two
// descriptors: model is what the replaced file was (its stat; a regular file), or none.
void AdoptIn(int fd, int folderFd, const struct stat* model);
#endif

// Makes the folder relative (names separated by "/") inside the folder root, and every missing one
// on the way. Each folder on the way is entered from the one before it without following a link, so
// a link, FIFO or file that another account put in a folder's place fails, and nothing is made where
// it leads. Each one made is given through its descriptor what a folder made there takes: 2770 with
// the folder's group inside a shared folder, else 0700, whatever the umask (its names, those of
// backups and banks, are nobody else's to list). root may be reached through links: she chose it.
// False when the folder is not there afterwards.
bool MakeIn(const QString& root, const QString& relative);

// Makes the folder and every missing one above it as MakeIn makes them: a folder inside within (the
// data folder) from within, any other from the nearest folder above it that is there.
bool MakePath(const QString& folder, const QString& within = QString());

// Makes the new, empty file path (an existing one fails, and so does a link under its name) with the mode and
// group it keeps from its first byte on: model's where a model file is given and there, else what a new entry
// of its folder takes. 0, or the system's error code.
int CreateEmpty(const QString& path, const QString& model = QString());

} // namespace FolderShare
