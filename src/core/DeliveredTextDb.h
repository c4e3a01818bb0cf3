#pragma once

#include <QString>
#include <QStringList>

// The text-proposal bank delivered with the program ("Kalmora-Text-DB-7.qmt" in the program folder)
// and the text databases of a text folder.
namespace DeliveredTextDb {

// The delivered bank's name, without folder and ".qmt".
QString Name();
// The delivered bank in the program folder.
QString SourceFile();

// The text databases of a folder: its files named "*.qmt", hidden ones not counted, by name.
// failedLook, when given, gets the system's error code of a look at the folder or an entry of it
// that the medium failed (the list is not whole then), else 0.
QStringList TextDbFiles(const QString& folder, int* failedLook = nullptr);

// A text folder without any text database gets a copy of the delivered bank; a missing folder is
// made when the folder above it is there (a folder on a stick that is not plugged in is not). The
// copy goes through a temporary file, so a broken one leaves no half bank. A folder with a database
// of its own, or a program delivered without the bank, is left alone; so is a folder whose look the
// medium failed, which may hold her banks: no copy is made, and nothing is said of one. A copy that fails is
// told to the user in a message and leaves the folder as it was. True when a copy was made. A text folder
// inside dataFolder is made from the data folder, without following a link in a folder's place.
bool CopyIfNone(const QString& textFolder, const QString& dataFolder = QString());

// Tells her in a message that the text folder held no bank of hers and the program begins there
// with the delivered proposals, and where hers may still lie.
void TellBegun(const QString& textFolder);

} // namespace DeliveredTextDb
