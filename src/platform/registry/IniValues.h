#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

// The values of a settings file in the format the program writes (INI, as QSettings reads it), taken
// from its text: for a file read through a descriptor of its own (the administrator's preset, a hive
// kept aside), never by its name.
namespace IniValues {

// A value read from an INI file as text: a hand-written value with an unquoted comma comes back as a
// list, joined again as it stands there. For the account's hive and the administrator's alike.
QString Text(const QVariant& value);

// What the text gives: every value, by its key (its groups and name joined by "/", as QSettings names
// it), read as text; and whether the store read the text whole. A damaged text gives what the store
// could read of it, whole false; so does one that could not be copied for the store (nothing then).
struct Read {
    QHash<QString, QString> values;
    bool whole = true;
};
Read Of(const QByteArray& text);

} // namespace IniValues
