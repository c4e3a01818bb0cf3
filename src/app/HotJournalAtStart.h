#pragma once

#include "app/AutoBackupKinds.h"
#include "app/StartTable.h"
#include "platform/base/FolderEntries.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// What lies beside her database's file at the start (a journal, a write-ahead log with its index), judged
// before the engine may roll anything into the file, and kept where the start's table says. The two headers
// tell where they can (RollbackJournal::WrittenFor); where they cannot, or the journal is written for the
// file, work copies tell, each checked throughout: the file rolled back with the journal, and the file as it
// lies. The file and what lies beside it are read from their descriptors, never from their names again.
class HotJournalAtStart {
public:
    // One of the engine's files beside her database: its ending after "Kalmo7.qmd" ("-journal", "-wal",
    // "-shm") and the file open.
    struct Companion {
        QString ending;
        FolderEntries::Entry entry;
    };

#ifdef Q_OS_UNIX
    // The journal open as journal beside the file open as file, judged: the one judge of whether a journal is
    // the file's own, whose verdict the connection takes for these very files (ado::JournalJudge). A journal
    // of no bytes, or one whose header is zeroed, rolls nothing back; one whose header names another database
    // is not its own; else the work copies decide. fileWhole: whether the file as it lies passed the full
    // check.
    static StartTable::Verdict JudgeJournal(const FolderEntries::Entry& file,
                                            const FolderEntries::Entry& journal, bool fileWhole);
    // The write-ahead log open as log beside the file (or kept aside from beside it): Empty for a log of no
    // bytes; NotOwn beside a file that is whole as it lies, or where a work copy with the log applied is no
    // whole report-card database; Own where that copy holds the stamp her program last stored on the file's
    // own first page; Unproven where it holds another (or the file has no header left to tell).
    static StartTable::Verdict JudgeLog(const FolderEntries::Entry& file, const FolderEntries::Entry& log,
                                        bool fileWhole);
    // The file as it lies, alone, judged by the full check on a work copy.
    static StartTable::File JudgeFile(const FolderEntries::Entry& file);

    // Writes a copy of the file with the log applied and checkpointed into a database of its own (no log
    // beside it) at target. A failure is raised.
    static void ApplyLogInto(const FolderEntries::Entry& file, const FolderEntries::Entry& log,
                             const QString& target);

    // Keeps file with what lies beside it in folder as kind (AtStart: "…_beim-Start.qmd.bak"; Damaged:
    // "….qmd.defekt"), each companion under the file's name and its ending: the same bytes kept so at an
    // earlier start are kept once. The file's path; a failure is raised, what was written of it removed.
    static QString KeepOnce(AutoBackupKinds::Kind kind, const QString& folder, const QDateTime& now,
                            const FolderEntries::Entry& file, const std::vector<Companion>& companions);
    // Keeps what lies beside her file in folder under names that no database takes as its own
    // ("Kalmo7_<Zeit>.qmd-journal.nicht-angewendet", "….qmd-wal.nicht-angewendet",
    // "….qmd-shm.nicht-angewendet"; a log applied: "….qmd-wal.angewendet", "….qmd-shm.angewendet"), all of
    // one time from now on, each flushed with its folder. The path of the first; a failure is raised.
    static QString KeepAside(const QString& folder, const QDateTime& now,
                             const std::vector<Companion>& companions, bool applied = false);
    // The same, the path of each in the order of companions. One whose same bytes an earlier start kept
    // there already (a start ended before it said so) is kept once: that copy's path is answered.
    static QStringList KeepEachAside(const QString& folder, const QDateTime& now,
                                     const std::vector<Companion>& companions, bool applied = false);

    // The path of a file kept in folder as kind that holds the same bytes as entry; empty where none does.
    static QString KeptBefore(const QString& folder, AutoBackupKinds::Kind kind,
                              const FolderEntries::Entry& entry);
    // Every file kept in folder as kind.
    static QStringList KeptAside(const QString& folder, AutoBackupKinds::Kind kind);

    // Keeps journal, a journal not applied, in folder under a name that says what it is and that no
    // database takes as its journal ("Kalmo7_<Zeit>.qmd-journal.nicht-angewendet", the time from now on);
    // its path. A failure is raised.
    static QString KeepJournalAside(const QString& folder, const QDateTime& now,
                                    const FolderEntries::Entry& journal);
#endif
};
