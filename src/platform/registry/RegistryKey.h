#pragma once

#include <QByteArray>
#include <QString>

// The two hives the program keeps its settings in.
enum class RegistryRoot {
    // Values shared by every user of the computer: data folder, standard folders, window placement.
    LocalMachine,
    // The user's own values and sections.
    CurrentUser,
};

// One key of a hive, reached by its path of parts joined by "\" (as in "SOFTWARE\Orvandis\Kalmora72").
// Values are texts. Every read and every write opens the store and closes it again, so a value
// written by another run or by hand is seen at the next read, and a written value is on disk when
// SetValue returns.
//
// On Windows the key is the native registry key. Elsewhere each hive is one INI file under the
// user's configuration folder (QStandardPaths::GenericConfigLocation): the user hive
// "Orvandis/Kalmora72.ini" and, beside it, the machine hive "Orvandis/Kalmora72-machine.ini", which
// the user can write, so the program runs without administrator rights. A key is an INI group
// named by its path.
//
// The hives are the account's own: the folders the program makes for them are 0700 and the files
// 0600, whatever the umask. A hive file that another account owns or may write (or one in a folder
// another account may write) is not taken, since whoever wrote it could send the teacher's data
// anywhere (a data folder of his): it reads as empty and is kept aside, never deleted (KeptHive.h),
// and the first write puts a new file of this account in its place, holding only what is written.
// Something that is no file under a hive's name (a folder, a FIFO, a link to one) is not taken
// either: it reads as empty, stays as it is, and no value is written until it is gone.
//
// Beneath the machine hive lies the administrator's file of the same name in the system's configuration
// folders (SystemHive.h), which presets every account: a value the account's own machine hive lacks (or
// that reads as empty, the hive not taken) is read there. Nothing is written there.
class RegistryKey {
public:
    RegistryKey(RegistryRoot root, const QString& keyPath);

    // The text of the value, or an empty text when the key or the value does not exist or the hive is
    // not taken; of the machine hive, the administrator's where the account's own gives none (and its
    // look did not fail). An empty value name means the key's unnamed value.
    QString Value(const QString& valueName) const;
    // Writes the value, creating the key when it is missing. A store that cannot be written (a full
    // disk, no right to write) changes nothing and answers false; the reason goes to the debug log,
    // and systemError, when given, gets the system's error code of what kept the hive from the disk
    // (ENOSPC, EIO, EXDEV, …; the medium's failed look at the hive or its folder first), 0 where none
    // is known.
    bool SetValue(const QString& valueName, const QString& value, int* systemError = nullptr) const;

    // The file that holds the hive on systems without a registry; empty on Windows.
    static QString HiveFile(RegistryRoot root);
    // Whether the hive's file is taken: it is missing, or it is a regular file of this account (or of
    // the administrator) that no other account may write, in a folder of the same kind. stamp, when
    // given, gets what tells this file from another one put under its name (or what tells the folder
    // or FIFO that lies there, which reads as nothing); it stays empty for a taken hive.
    static bool IsTaken(RegistryRoot root, QByteArray* stamp = nullptr);
    // The system's error code with which the medium fails the look at the hive's file or a folder
    // above it (IsFailedLook), 0 where it does not: a hive that cannot be looked at is not read, and
    // a value read from it as empty may be one that could not be read.
    static int FailedLook(RegistryRoot root);

private:
    QString settingsKey(const QString& valueName) const;

    RegistryRoot m_root;
    QString m_group;
};
