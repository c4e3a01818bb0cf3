#pragma once

#include "platform/registry/RegistryKey.h"

#include <QString>
#include <QStringList>
#include <optional>

// The hive files that were not taken (RegistryKey.h). Such a file is never deleted: it may be the
// teacher's own, left open to others by an older version, and hold the only note of where her data
// lie. It is kept aside beside the hive, so that a new file of her own can take its place and she can
// still find what it said.
namespace KeptHive {

// What lies under a hive's name: a settings file (or a link to one), or something that holds no
// settings at all.
enum class Found { SettingsFile, Folder, Fifo, Special };

// What became of a hive's file that was not taken.
struct KeptAside {
    // Where it lies now: beside the hive under a name of its own, or still in the hive's place when
    // the settings folder is not the account's own to rename in, or when it is no settings file.
    QString path;
    bool moved = false;
    // The account owning the file (reached through a link too); for something that is no settings
    // file, the account owning what lies under the name itself (a link's owner); -1 when unknown.
    qint64 owner = -1;
    // What lies there; for anything but a settings file, whether it is a link leading to it.
    Found found = Found::SettingsFile;
    bool link = false;
    // Where it could not be renamed aside, the system's error code of the rename (EXDEV: a file
    // system that refuses the rename); 0 where it was not tried or none is known.
    int error = 0;
};

// Takes a hive's file that is not taken out of the program's way without deleting it: renamed beside
// it to "<name>.nicht-übernommen" ("-2", "-3", … when that name is there), relative to a descriptor of
// the settings folder and without following a link, and closed to others when it is this account's
// own file. A file of the same bytes as one kept earlier (or a link to the same place) takes that
// one's name instead of another number, so a file put back before every start is kept once. Nothing
// when the hive is taken or nothing is there; a folder, a FIFO or a device under the name (or a link
// to one) holds no settings and stays where it is, as it is: it is looked at, never opened.
std::optional<KeptAside> KeepAside(RegistryRoot root);

// What lies under the hive's name when it is something that holds no settings (a folder, a FIFO, a
// device, or a link to one), looked at without opening it; nothing for a file, a link to one, or an
// empty name.
std::optional<KeptAside> NoSettingsFileAt(RegistryRoot root);

// The hive's files that were not taken: what lies in the hive's place while it is not taken (a
// folder or a FIFO too: no settings can be read there), then those kept aside, newest first.
QStringList NotTakenFiles(RegistryRoot root);

// The value valueName of the key keyPath (parts joined by "\") in the hive file at path, read as
// text and trusted for nothing but being shown; empty when it is no regular file or holds no such
// value.
QString ValueIn(const QString& path, const QString& keyPath, const QString& valueName);

} // namespace KeptHive
