#pragma once

#include <QString>

// The program's settings files that were not taken (RegistryKey.h) and kept aside (KeptHive.h). A
// start without usable settings cannot tell where the teacher's data lie: the data folder such a file
// named is shown to her, so that she can choose it again, and no empty database is made unasked while
// such a file is there.
namespace SettingsNotTaken {

// The data folder the settings file at path names for the program, read as text and shown only,
// never used; empty when it names none.
QString NamedDataFolder(const QString& path);

// Whether a settings file that was not taken lies beside the hives (still in place or kept aside).
// dataFolder, when given, gets the data folder the newest of them names, or empty.
bool Exist(QString* dataFolder = nullptr);

} // namespace SettingsNotTaken
