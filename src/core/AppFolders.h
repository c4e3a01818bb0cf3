#pragma once

#include <QString>

// The program's folders as texts that end in a separator, so that a file name can simply be
// appended. The separator is the system's own ("/" on Linux, "\" on Windows).
namespace AppFolders {

// The folder with a final separator; an empty text stays empty.
QString WithTrailingSeparator(const QString& folder);

// The program folder of the delivered files (bank, help, pictures, news; see
// shell::ProgramFolder), with a final separator.
QString ProgramFolder();

// The standard data folder (QStandardPaths::AppDataLocation), with a final separator.
QString DefaultDataFolder();

// The data folder for a stored value: the stored folder with a final separator, or the standard
// data folder when nothing (or only blanks) is stored, never the root folder.
QString DataFolderFromStored(const QString& stored);

// The report-card database's file name in the data folder ("Kalmo7.qmd").
QString ZgnDBFileName();

// Whether folder is the standard data folder, however it is spelt (with or without a final
// separator, with "." or ".." in it).
bool IsStandardDataFolder(const QString& folder);

// Whether dataFolder is one the teacher chose (not the standard data folder, however it is spelt)
// and holds no report-card database: most often the empty mount point of a stick that is not plugged
// in. Nothing of the program goes there before she is asked; the standard folder is filled unasked.
bool IsChosenWithoutDatabase(const QString& dataFolder);

// Whether folder is outer or lies inside it (compared as absolute, cleaned paths).
bool IsInside(const QString& folder, const QString& outer);

} // namespace AppFolders
