#pragma once

#include <QDateTime>
#include <QString>

// The folders in which the class data sent by e-mail wait for the mail program: one per send, named
// by its moment, inside the dispatch folder (clsSettings::FolderTempVersand). A mail program reads
// its attachment when the teacher sends, which may be hours or days after the send.
namespace DispatchFolders {

// The folder of a send at that moment, ending in "/".
QString Folder(const QString& dispatchRoot, const QDateTime& at);

// Removes the folders of earlier sends that are older than seven days; at every send and start.
void RemoveOld(const QString& dispatchRoot, const QDateTime& now);

} // namespace DispatchFolders
