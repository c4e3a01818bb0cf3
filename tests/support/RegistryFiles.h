#pragma once

#include "core/clsRegistry.h"

#include <QString>

// Direct access to the two registry hives of the tests' own configuration folder, beside the
// program's registry layer: for arranging stored values and for checking what reached the disk.
namespace RegistryFiles {

// A registry object on the program's key of the given hive.
clsRegistry ProgramKey(RegistryRoot root);
// Empties both hives and removes the hive files the program did not take (kept aside or in place,
// and a folder or a FIFO in a hive's place), and the administrator's machine file in the test's own
// system configuration folder.
void Clear();
// Stores a value under the program's key ("SOFTWARE\Orvandis\Kalmora72"), in a section or, with an
// empty section, at the key itself.
void Store(RegistryRoot root, const QString& section, const QString& name, const QString& value);
// Stores a value under the program's key in the administrator's machine file (SystemHive.h) of the first
// system configuration folder, made as an administrator makes it (readable by all, written by its owner),
// and answers the file.
QString StoreSystem(const QString& section, const QString& name, const QString& value);
// Whether the value exists on disk now.
bool OnDisk(RegistryRoot root, const QString& section, const QString& name);
// The value as it is on disk now (read from a copy of the hive file, so nothing cached in this
// process can answer instead of the file); an empty text when missing.
QString DiskValue(RegistryRoot root, const QString& section, const QString& name);
// Switches off the printing hint that opening an empty class of levels 1-2 shows (it would wait for
// an answer in every test that opens such a class); the hint's own tests switch it on again.
void HideKla12MarginHint();
// Has the next start take dataFolder (ending in a separator) with its automatic database check and
// backup switched on, as a teacher's working day starts.
void StartOnWithChecks(const QString& dataFolder);

} // namespace RegistryFiles
