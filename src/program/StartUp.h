#pragma once

#include "core/mod_Main.h"

#include <QByteArray>
#include <QString>

namespace shell {
class Drives;
}

// The start of the program: the one place that knows every floor of it.
namespace mod_Main {

// Names the program for its settings and data folders (organisation "Orvandis", application
// "Kalmora72"), gives every window the program's icon and every message without a title the
// program's name, puts the window and keyboard rules onto the application, sets the German locale
// and loads Qt's German texts. Call once right after the QApplication is made.
void PrepareApplication();

// The start procedure: refuses a data folder that takes no writes (read-only or full), a second
// program on the same data folder of this computer and a database of another account that this one
// may not open (naming its owner, with nothing made in the folder), asks before it takes over a data
// folder whose lock names another computer or no program at all, makes the system and application
// objects, shows the splash screen and the main window. True when the program runs (the main window is open);
// false when it ended at start. The windows offer the given drives (the machine's: shell::SystemDrives).
bool Main(const shell::Drives& drives);

// The question before the start takes over dataFolder, whose lock (lock, held as holder tells) no
// program here holds. Its example of what leaves a lock behind fits the folder's medium, by the type
// of its file system (as the system's table of mounts names it) and its place: a connection lost on a
// network's file system, a stick pulled only where removable media are mounted, else the computer
// switched off.
QString TakeOverQuestion(const QString& dataFolder, const QByteArray& fileSystemType, InstanceLock lock,
                         const InstanceLockHolder& holder);

} // namespace mod_Main
