#pragma once

#include "platform/controls/ExtSchueItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads the pupils of a text file for the pupil import. A line holds
//   Name;Vorname;Geschlecht[;Konfession;Geburtsdatum;Geburtsort 1;Geburtsort 2]
// separated by ";" or by tabs (the first line that holds a tab decides for the file). A value in
// double quotes may hold the separator, and "" in it stands for one quote. Empty lines and lines
// of separators alone are skipped; with a heading allowed, a first line "Name;Vorname;Geschlecht…"
// is skipped too. The sex is "m", "männlich" or "1" for a boy, "w", "weiblich" or "2" for a girl,
// empty for none. A byte-order mark decides the encoding; without one the text is UTF-8 when it is
// valid UTF-8, else Windows-1252.
// Anything else refuses the whole file with a German message that names the file and the line:
// nothing of a damaged file is half taken.
class ExtSchuesFile {
public:
    // Larger files are not read.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    struct Result {
        QList<ExtSchueItem> Items;
        // Empty when the file was read; else why it was refused.
        QString Error;
    };

    static Result Read(const QByteArray& bytes, const QString& fileName, bool headingAllowed = true);
    // Reads the file from disk as every import reads a file of an exchange folder, which others may
    // write (EntryWay::Rule::Shared): another account's link on the way, a link at its name, anything
    // but a regular file and another account's file not shared with this one are refused with what
    // and whose they are, before anything is read; a file over MaxBytes is refused without reading it.
    static Result ReadFile(const QString& path, bool headingAllowed = true);
};
