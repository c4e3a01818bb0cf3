#pragma once

#include "app/HotJournalAtStart.h"
#include "app/StartTable.h"
#include "platform/base/FolderEntries.h"

#include <QString>
#include <QStringList>
#include <vector>

class clsApp;

// What lies at her database's name at the start, judged before anything opens it for work, and settled as
// the start's table says (StartTable): the file by SQLite's full check as it lies, what lies beside it
// judged on work copies, whose the files are and what she may do with them, what backups there are. The
// file at her name passes the full check when the program opens it for work, or the program has not
// opened it; nothing of any input is deleted: each byte is at her name or kept.
class StartAtHerName {
public:
    explicit StartAtHerName(clsApp& app);

    // Judges and settles what lies at her name; false where the start ends (she chose so, or nothing can
    // be opened), said in its one box. said gets what the start's one box says besides, a sentence for each
    // thing kept.
    bool Settle(QStringList* said);

#ifdef Q_OS_UNIX
    // One companion beside the file, judged as an entry of its own.
    struct Companion {
        // After "Kalmo7.qmd": "-journal", "-wal", "-shm", or a super-journal's "-mj…".
        QString ending;
        StartTable::Kind kind = StartTable::Kind::Journal;
        // Not open for a super-journal's name, which is read by nobody.
        FolderEntries::Entry entry;
        StartTable::Verdict verdict = StartTable::Verdict::NotOwn;
        StartTable::Rights rights = StartTable::Rights::Hers;
        // The account it belongs to, where that is not hers.
        QString owner;
        // Where it is kept already: a log kept aside at an earlier start (Kind::KeptLog), or the copy an
        // earlier start kept of a log it applied (Verdict::Applied).
        QString keptPath;
        const StartTable::CompanionRow* row = nullptr;
        // Its name as the sentences show it.
        QString Shown() const;
    };
    // What lies at her name, opened once, each entry judged.
    struct AtHerName {
        FolderEntries::Entry folder;
        FolderEntries::Entry file;
        StartTable::FileCase found;
        // The account the file belongs to, where she may not replace it.
        QString owner;
        std::vector<Companion> beside;
    };
    // What lies at her name, each entry judged and each row found; raised where the judgement fails.
    AtHerName Judge() const;
#endif

private:
#ifdef Q_OS_UNIX
    bool settle(AtHerName& at, QStringList* said);
    // Cuts her companions of fate Emptied (another account's, kept before) to nothing in place; false (failed
    // names the first) where one could not be.
    bool emptyBeside(const AtHerName& at, QString* failed) const;
    // The folders where starts keep what lies at her name, each ending in a separator.
    QStringList keepFolders() const;
    // Takes her companions of fate from beside the file, once they are kept; false (failed names the first
    // that stays) where one could not be removed.
    bool removeBeside(const AtHerName& at, StartTable::Fate fate, QString* failed) const;
#endif
    // The automatic-backup folder as the options name it.
    QString autoFolder() const;
    // Where the start keeps what lies at her name: the automatic-backup folder where it takes a file of hers,
    // else the folder of her home (named.notInAutoFolder says why); empty, with refusal, where neither does.
    QString keepFolder(StartTable::Named& named, QString* refusal) const;

    clsApp& m_app;
};
