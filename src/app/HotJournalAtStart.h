#pragma once

#include "platform/base/FolderEntries.h"

#include <QDateTime>
#include <QString>
#include <functional>

// What lies at her database's name with a hot journal beside it at the start, when no state of hers is
// known to judge it by: judged before the engine may roll anything into the file. The two headers tell
// where they can (RollbackJournal::WrittenFor); where they cannot, or the journal is written for the file,
// work copies tell, each checked throughout: the file rolled back with the journal, and the file as it
// lies. A journal whose rollback breaks a whole file is not that file's; one that makes a broken file
// whole is its own; where both are whole, the file's own journal is rolled back, and another copy of her
// database bearing her stamp stays as it lies. What stays at her name is never changed without a word,
// and the other state is kept: the file and its journal as they lay, or the journal not applied.
// The rollback itself is the engine's, at the first opening of the file.
class HotJournalAtStart {
public:
    struct Outcome {
        // Where her file and the journal are kept as they lay ("…_beim-Start.qmd.bak" and its
        // "-journal"), the journal left beside the file for the engine; empty where they were not kept.
        QString pair;
        // Where the journal is kept that was not applied and went from beside the file.
        QString journalAside;
        // The one sentence for her of what stays at her name and where the other state is kept; empty where
        // nothing is said (her own store broken off, rolled back).
        QString said;
        // A journal lies beside the file that tells nothing more (cut to nothing, or its header zeroed, as
        // the engine's truncating and persistent modes leave one): nothing can roll the file back.
        bool silentJournal = false;
    };

    // dataPath: her data folder as sentences name it, ending in a separator; now: when the start began,
    // for the names of what is kept.
    HotJournalAtStart(QString dataPath, QDateTime now);

#ifdef Q_OS_UNIX

    // Judges what lies at her name with the journal beside it and settles it: keeps in the folder that
    // folder gives (called only where something is kept), takes the journal from beside the file where it
    // is not applied. A failure to keep anything is raised, and nothing is changed then.
    Outcome Settle(const std::function<QString()>& folder) const;

    // Keeps journal, a journal not applied, in folder under a name that says what it is and that no
    // database takes as its journal ("Kalmo7_<Zeit>.qmd-journal.nicht-angewendet", the time from now on);
    // its path. A failure is raised.
    static QString KeepJournalAside(const QString& folder, const QDateTime& now,
                                    const FolderEntries::Entry& journal);

    // Keeps the file at her database's name once in folder as a damaged one ("Kalmo7_<Zeit>.qmd.defekt"): the
    // same bytes kept so at an earlier start are kept once. Its path; a failure is raised.
    static QString KeepDamagedOnce(const QString& folder, const QDateTime& now);

#endif

private:
    QString journalNotAppliedText(const QString& kept, const QString& why) const;

    QString m_dataPath;
    QDateTime m_now;
};
