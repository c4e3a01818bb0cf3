#pragma once

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// How a message names what lies under a name where the program expected its own file or folder: a
// link, a folder, a FIFO, a file, each with the account it belongs to. Every sentence that tells the
// teacher "something else lies here" words the entry here, so that she reads once what it is and
// whose, never a guess between kinds.
namespace EntryWording {

#ifdef Q_OS_UNIX
// The entry as the subject of a sentence, with its kind and its owner: „eine Verknüpfung, die dem
// Benutzerkonto „lehrerin2“ gehört“, „ein Ordner, der …“, „eine Pipe (FIFO), die …“, „eine
// Datei, die …“. st is what the name itself is (a link's own owner, not its target's).
QString What(const struct stat& st);

// The same in the accusative, for „… findet das Programm …“ and „statt eines Ordners liegt dort …“
// readers alike: „eine Verknüpfung, die …“, „einen Ordner, der …“.
QString WhatAccusative(const struct stat& st);

// The kind alone, with its article: „eine Verknüpfung“, „ein Ordner“, „eine Pipe (FIFO)“.
QString Kind(const struct stat& st);

// The kind with the definite article in the accusative, for a sentence that refers back to the entry
// named before: „Lassen Sie die Verknüpfung … entfernen“, „… den Ordner …“.
QString TheKind(const struct stat& st);
#endif

// What she can do about an entry named shownName („Kalmo7.qmd-journal“, quoted) that keeps a database
// closed: remove it herself where she may (herself), and then what follows (then: „starten Sie das
// Programm dann erneut“); else have the administrator remove it. The start and every later step say
// it alike.
QString RemovalAdvice(bool herself, const QString& shownName, const QString& then);

// The account's name in German quotation marks: „lehrerin2“.
QString Account(uid_t uid);

} // namespace EntryWording
