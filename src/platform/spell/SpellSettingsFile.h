#pragma once

#include <QString>

// The spell checker's settings file ("Azspell.ini"). It lies in the data folder, which the accounts
// of a group may share: another account may have put a link to a file of the teacher's, a link that
// leads nowhere or a FIFO under its name. So the file is read only when it is a regular file itself
// (never through a link, never waiting on a FIFO) and written only as a new file put in its place
// (shell::ReplaceFileWithData); QSettings' own file access, which opens whatever lies under the
// name and writes through a link, never touches it. The content stays QSettings' INI format: it is
// read and made through a copy in a folder of the account's own (WorkCopyFolder.h), so files of
// earlier versions read as before.
namespace SpellSettingsFile {

struct Values {
    bool hasOptions = false; // false: the file holds no option bits that are a number
    qint32 options = 0;
    QString spellPath;
    QString hyphenPath;
};

// The values of the file at path; none of them (all empty) when it is missing, no regular file or
// cannot be read.
Values Read(const QString& path);

// Writes the values into the file at path, keeping the file's other entries. Empty when it was
// written, else the one sentence why it was not (the file as it was stays).
QString Write(const QString& path, const Values& values);

} // namespace SpellSettingsFile
