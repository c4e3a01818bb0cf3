#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class clsApp;
class clsKla;
class clsSchue;

// What she typed that the end of the program could not store (her file refused the write, another file
// lay at her database's name, her stick was out): kept in a plain UTF-8 text file she can read, with the
// class, the pupil, each field's name and its text, and said at the next start. The session ends anyway,
// so nothing here asks.
class TypedKept {
public:
    struct Field {
        QString name;
        QString text;
    };
    // What she typed for one pupil, a class, a class level: the lines that say which, and the fields.
    struct Part {
        QStringList heading;
        QList<Field> fields;
    };

    // Writes what (the window it was typed in) and parts into a new file of the automatic-backup folder,
    // where that takes nothing into the folder of her home (HomeKeepFolder), never over a file that is
    // there, and notes it for the next start. The file's path; empty where no folder took it: then the
    // error output, the one place the session's end leaves, gets the text itself.
    static QString Keep(clsApp* app, const QString& what, const QList<Part>& parts);

    // At a start: each file noted is said in one sentence, once, and forgotten.
    static void TellAtStart();
    // That sentence for a file.
    static QString StartText(const QString& file);

    // The class and the pupil as a part's heading names them.
    static QString KlaText(const clsKla& kla);
    static QString SchueText(const clsSchue& schue);
    // The file's text.
    static QString Text(const QString& what, const QList<Part>& parts);
};
