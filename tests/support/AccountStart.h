#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <sys/types.h>

// What a test needs to start the program as another account in a child process of its own.
namespace AccountStart {

// The environment of another account's start: its own home with its settings and data folders.
QProcessEnvironment HomeEnvironment(const QString& home);

// A home of the account uid's own below parent ("home<uid>"); empty where it could not be made.
QString MakeHome(const QString& parent, uid_t uid);

// A data folder "Daten" below parent as a school's administrator sets one up for a group: the
// group's with its write and setgid (2775), in a parent only its owner may write. Its path with a
// trailing separator, empty when it could not be made.
QString MakeGroupFolder(const QString& parent, gid_t group);

// The child mode "shared <data folder>": starts the program on that data folder with the check and
// the automatic backup on, makes a backup, adds a text criterion, compacts both databases and ends;
// says "fertig" when each step worked without a system-error report, and every message and failed
// step on its error output. The exit code of the child.
int SharedFolderChild(int argc, char** argv, const QString& dataFolder);

} // namespace AccountStart
