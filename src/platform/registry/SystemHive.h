#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The administrator's machine settings: the machine hive's file of the same name
// ("Orvandis/Kalmora72-machine.ini", in the format the program writes) in the system's configuration
// folders, which presets every account of the computer. It lies beneath the account's own machine hive
// (RegistryKey.h): a value the account's own file gives stands over it, and nothing is ever written there.
// A file that is no regular file, that another account than the administrator or this one owns or may
// write (or whose folder is such), that cannot be read or is damaged, gives nothing: the start goes on
// with the account's own values and the defaults, without a word.
namespace SystemHive {

// The system's configuration folders, the first standing over the others: those of XDG_CONFIG_DIRS
// (separated by ":"), or "/etc/xdg" where it is unset or names none.
QStringList Folders();

// The administrator's files of the machine hive, in the order of Folders().
QStringList Files();

// A value read from an INI file as text: a hand-written value with an unquoted comma comes back as a list,
// joined again as it stands there. For the account's hive and the administrator's alike.
QString IniText(const QVariant& value);

// The text of the value at key (its groups and name joined by "/", as QSettings names it) in the first
// of Files() that gives it a text; empty where none does.
QString Value(const QString& key);

} // namespace SystemHive
