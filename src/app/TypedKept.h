#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class clsApp;
class clsKla;
class clsSchue;

// What she typed that the end of the program could not store (her file refused the write, another file
// lay at her database's name, her stick was out): kept in a plain UTF-8 text file she can read in any
// editor, with the window, the class, the pupil, each field's label and its text, and said at the next
// start. The session ends anyway, so nothing here asks.
class TypedKept {
public:
    using Field = forms::TypedField;
    // What she typed for one pupil, a class, a class level: the lines that say which, and the fields.
    using Part = forms::TypedPart;
    using Window = forms::TypedWindow;

    // Writes what she typed in the windows into one new file of the automatic-backup folder, where that
    // takes nothing into the folder of her home (HomeKeepFolder), never over a file that is there, and
    // notes it for the next start. The file's path; empty where no folder took it: then the error
    // output of the session gets the text, and the text itself is noted in her settings, for the next
    // start to put into a file.
    static QString Keep(clsApp* app, const QList<Window>& windows);

    // At a start, for its one box: a sentence for each file noted, said once and forgotten. What no
    // folder took at the end is written into a file now and said with where it lies; where still no
    // folder takes it, that is said, and it stays noted for the next start. noteFirst gets the sentences,
    // with the lock of her notes held, before they are forgotten here.
    static QStringList TakeForStart(clsApp* app,
                                    const std::function<void(const QStringList&)>& noteFirst = {});
    // The sentence for a file.
    static QString StartText(const QString& file);

    // The class and the pupil as a part's heading names them.
    static QString KlaText(const clsKla& kla);
    static QString SchueText(const clsSchue& schue);
    // The file's text, as the program ended at the moment at.
    static QString Text(const QList<Window>& windows, const QDateTime& at);
};
