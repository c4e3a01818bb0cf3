#pragma once

#include <QDateTime>
#include <QString>

// The folders in which the class data sent by e-mail wait for the mail program: one per send, named
// by its moment and characters nobody can foresee, inside the send folder of the account's own folder
// (OwnFolder), never in the data folder that colleagues may write. A mail program reads its attachment
// when the teacher sends, which may be hours or days after the send.
namespace DispatchFolders {

// The folder that holds the sends, ending in "/" (not made here).
QString Root();

// Makes the folder of a new send at that moment, ending in "/"; empty with the sentence saying why
// in *refusal when the account's own folder cannot take it.
QString Make(const QDateTime& at, QString* refusal);

// Removes the folders of earlier sends in dispatchRoot that are older than seven days; at every send
// and start.
void RemoveOld(const QString& dispatchRoot, const QDateTime& now);

} // namespace DispatchFolders
