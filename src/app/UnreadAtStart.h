#pragma once

#include <QList>
#include <QStringList>

// What a start's box said of earlier ends (her data kept nowhere or not kept whole, the file of what she
// typed) once the sources forgot it, where the session's end answered the box before she read it: noted in
// her own settings, and said again by the next start, each box as it was said, until a box of hers was read.
class UnreadAtStart {
public:
    // Notes the sentences of one box for the next start, after those noted already, once. False where her
    // settings could not be written (the registry told her).
    static bool Note(const QStringList& box);
    // The boxes noted, the oldest first; forgotten once taken.
    static QList<QStringList> Take();
};
