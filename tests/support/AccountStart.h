#pragma once

#include <QProcessEnvironment>
#include <QString>

// What a test needs to start the program as another account in a child process of its own.
namespace AccountStart {

// The environment of another account's start: its own home with its settings and data folders.
QProcessEnvironment HomeEnvironment(const QString& home);

// The child mode "shared <data folder>": starts the program on that data folder with the check and
// the automatic backup on, makes a backup, adds a text criterion, compacts both databases and ends;
// says "fertig" when each step worked without a system-error report, and every message and failed
// step on its error output. The exit code of the child.
int SharedFolderChild(int argc, char** argv, const QString& dataFolder);

} // namespace AccountStart
