#pragma once

#include "app/HotJournalAtStart.h"
#include "app/StartTable.h"
#include "platform/base/FolderEntries.h"

#include <QString>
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
    // be opened), said in its one box. said gets what the start's one box says besides.
    bool Settle(QString* said);

private:
#ifdef Q_OS_UNIX
    // What lies at her name, opened once, and the case the judgement found.
    struct AtHerName {
        FolderEntries::Entry folder;
        FolderEntries::Entry file;
        // The journal, or the log with its index, beside the file.
        std::vector<HotJournalAtStart::Companion> beside;
        StartTable::Case found;
        // As the sentences name what lies beside; the account of what she may not remove or replace.
        QString companion;
        bool companionEmpty = false;
        bool companionZeroed = false;
        QString owner;
    };
    AtHerName look() const;
    bool settle(AtHerName& at, QString* said);
    // Takes her own files from beside the file, once they are kept.
    void removeBeside(const AtHerName& at) const;
#endif
    // The automatic-backup folder as the options name it.
    QString autoFolder() const;
    // Where the start keeps what lies at her name: the automatic-backup folder where it takes a file of hers,
    // else the folder of her home (named.notInAutoFolder says why); empty, with refusal, where neither does.
    QString keepFolder(StartTable::Named& named, QString* refusal) const;

    clsApp& m_app;
};
