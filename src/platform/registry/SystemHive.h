#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The administrator's machine settings: the machine hive's file of the same name
// ("Orvandis/Kalmora72-machine.ini", in the format the program writes) in the system's configuration
// folders, which presets every account of the computer. It lies beneath the account's own machine hive
// (RegistryKey.h): a value the account's own file gives stands over it, and nothing is ever written there.
// A file that is no regular file (a link at its name is not followed), that another account than the
// administrator or this one owns or that its group or everyone may write (or whose folder is such), that
// cannot be read or is damaged, gives nothing: the start goes on with the account's own values and the
// defaults, and says once that the file was passed over (PresetPassedOver.h).
namespace SystemHive {

// The system's configuration folders, the first standing over the others: those of XDG_CONFIG_DIRS
// (separated by ":"), or "/etc/xdg" where it is unset or names none.
QStringList Folders();

// The administrator's files of the machine hive, in the order of Folders().
QStringList Files();

// What one of Files() is for the program: taken, nothing there, or why it was passed over.
enum class Verdict {
    Taken,
    Missing,
    // A link (never followed), a folder, a FIFO or a device at its name, or another account's link on the
    // way to its folder.
    NoFile,
    // Another account's than the administrator's or this one's.
    NotOwners,
    // Its group or everyone may write it.
    OthersWrite,
    // Its folder is another account's, or its group or everyone may write that.
    FolderNotOwners,
    FolderOthersWrite,
    // This account may not read it (or enter its own folder, „Orvandis“), or the medium failed the read.
    // A system folder above that she may not enter says nothing of a preset: Missing.
    Unreadable,
    // No settings file the program can read whole (or far larger than one).
    Damaged,
};

struct Look {
    QString file;
    Verdict verdict = Verdict::Missing;
#ifdef Q_OS_UNIX
    // The entry the verdict is about, at path at: the file itself (a link's own status, not
    // followed), its folder, or a link on the way to that.
    QString at;
    struct stat st {};
#endif
    // What tells the file as it lies from any other put there or made of it later: the device, number,
    // size, modification and change time of what lies at its name (and of its folder, for a verdict on
    // the folder); empty where nothing lies there.
    QByteArray stamp;
};

// Each of Files() but the account's own machine hive (should the list name its folder), looked at now:
// the folder reached on her own way and the file opened once in it, without following a link at its
// name, judged and read through that one descriptor.
QList<Look> Looks();

// The text of the value at key (its groups and name joined by "/", as QSettings names it) in the first
// of Files() that is taken and gives it a text; empty where none does. A file read once is read again
// only where it changed.
QString Value(const QString& key);

} // namespace SystemHive
