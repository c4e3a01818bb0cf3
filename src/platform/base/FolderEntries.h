#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Entries of a folder that other accounts may write (a data folder shared by a group, its send,
// backup and text folders). Any of them may have been put there by another account: a link to the
// teacher's home, a FIFO that blocks whoever reads it, a folder or file of its own. These functions
// never follow a link, never read anything but a regular file and remove nothing but regular files
// and this account's own real folders.
namespace FolderEntries {

// Whether path is a regular file itself (not a link to one, nor a FIFO or device).
bool IsRegularFile(const QString& path);

// The content of the regular file at path, read without following a link and without waiting on
// anything that is no file. None when it is no regular file, cannot be read, or is larger than
// maxBytes (then it is not what the caller looks for).
std::optional<QByteArray> ReadRegular(const QString& path, qint64 maxBytes);

// The first bytes (at most count) of the regular file at path, read as ReadRegular reads.
std::optional<QByteArray> ReadRegularStart(const QString& path, qint64 count);

// Removes the regular file at path; a link, FIFO, device or folder in its place stays. True when
// nothing is left under that name.
bool RemoveRegular(const QString& path);

// Removes the folder name inside parent when it is a real folder (no link) that this account owns,
// with the regular files and this account's own real folders inside it. What else lies inside
// stays, and with it the folder. True when the folder is gone.
bool RemoveOwnFolder(const QString& parent, const QString& name);

} // namespace FolderEntries
