#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the program keeps in the automatic-backup folder, one row for each kind: the ending of its
// name after "Kalmo7_<yyyy-MM-dd_HH-mm-ss>", and which of the program's steps take it up. Every name
// the program gives a file there is made here, and every name read back is read here; what no row
// names is none of the program's files and no step takes it up.
namespace AutoBackupKinds {

enum class Kind {
    // A whole copy of her database, made at a start: the only kind the rotation removes.
    AutoBackup,
    // Her data that only the program still held, kept aside before it let them go.
    KeptAside,
    // The same, found damaged: kept for the service.
    KeptAsideDamaged,
    // What lay at her database's name when a restore or her „Ja“ to her kept data put another database
    // there: it may be a colleague's file, and its only copy.
    Replaced,
    // Her database as it lay at a start beside a hot journal, kept with that journal ("-journal")
    // before the engine rolled it back: a whole database only together with it.
    AtStart,
    // A journal met beside her database that rolls it into no state she saw, kept aside under a name
    // the engine takes for nobody's journal.
    JournalAside,
    // A write-ahead log met beside her database, which this program never writes, and its index, kept aside
    // under names the engine takes for nobody's log.
    LogAside,
    LogIndexAside,
    // A write-ahead log that made her damaged database whole, with its index, kept as it lay once applied on
    // a
    // work copy that took the file's place.
    LogApplied,
    LogIndexApplied,
    // A damaged database put aside by a restore, with its journal if one lay beside it.
    Damaged,
    // What she typed that the end of the program could not store, as plain text she can read.
    Typed,
};

struct Row {
    Kind kind;
    // What follows the time stamp: ".qmd.bak", "_gesichert.qmd.bak", ...
    QString ending;
    // Counted by the rotation, which keeps the newest of them and removes the others.
    bool rotated;
    // Offered at a start that finds her database damaged or missing, the newest sound one.
    bool offeredAtStart;
    // Listed by the restore dialog beside the automatic backups.
    bool listedForRestore;
    // The journals kept with a file of the kind, as endings after its name: "-journal" beside it, where
    // the engine takes it for the file's; ".journal", where it would roll the file into no state she saw.
    // Each is written as the file is, through a temporary of its own.
    QStringList journals = {};
};

// Every kind, once.
const QList<Row>& All();
const Row& Of(Kind kind);

// "Kalmo7_<yyyy-MM-dd_HH-mm-ss>" followed by ending.
QString Stamped(const QDateTime& at, const QString& ending);
// The name of a file of that kind made at that moment: "Kalmo7_2014-09-25_14-03-07_ersetzt.qmd.bak".
QString FileName(Kind kind, const QDateTime& at);

// Every name the program gives a file in the folder, "*" standing for the time stamp: each kind's file
// followed by the journals kept with it. Each is written through a temporary (".<name>.<id>.tmp"), which a
// write broken off leaves and the next start removes.
QStringList Names();
// The journals the engine keeps beside the files it opens there (the restore reads what it lists), where
// the program keeps none with them: never written by the program itself.
QStringList EnginesJournals();

struct Named {
    Kind kind;
    // The moment the name holds; not valid where its stamp cannot be read as one.
    QDateTime made;
};
// The kind and moment a file name holds; none for a name that is no row's. A stamp is any nineteen
// characters with the separators in their places, as earlier versions read it.
std::optional<Named> Read(const QString& name);

// Whether a file of that name is of a kind that the rotation counts, that the start offers, that the
// restore dialog lists.
bool IsRotated(const QString& name);
// Whether a file of that name (a path's last part counts) is of that kind.
bool Is(Kind kind, const QString& name);
bool IsOfferedAtStart(const QString& name);
bool IsListedForRestore(const QString& name);

} // namespace AutoBackupKinds
