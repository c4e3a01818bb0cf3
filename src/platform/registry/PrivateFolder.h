#pragma once

#include <QString>

// Folders of the account's own that the program makes: its settings folder and the standard data
// folder below the account's home. They hold the teacher's settings and her pupils' data, so what
// the program makes there is hers alone (0700), whatever the umask; folders that are already there
// stay as they are.
namespace PrivateFolder {

// Makes folder and every missing one above it, each for this account alone. False when folder is
// not a folder afterwards.
bool MakePath(const QString& folder);

// Takes every right of others and of the group from the folder or regular file at path, when it is
// this account's own (what it reaches through no link), and answers whether it is this account's
// own now. Only for the program's own entries, which an earlier version may have left open to others.
bool KeepPrivate(const QString& path);

} // namespace PrivateFolder
