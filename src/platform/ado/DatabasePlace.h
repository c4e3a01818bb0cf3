#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>

namespace ado {

// Where a database file lies for the engine. The data folder the teacher chose may itself be reached
// through a link (her home on a network share); what lies inside it (the folders of the text banks
// and backups, the file, the engine's journals beside it) never is, since another account of a group
// that shares the folder may have put a link there, to a folder or file of the teacher's elsewhere. A
// file inside the data folder (as the one data folder object answers, DataFolder.h) counts from the
// data folder; any other file, wherever it lies and whatever its folder is called (her own
// "~/Backup", a link to her stick), from its own folder, which she chose.
class DatabasePlace {
public:
    explicit DatabasePlace(const QString& fileName);

    // The path the engine gets: the data folder's own path resolved, the names inside it as they are,
    // so that the engine, told to follow no link, refuses one anywhere inside.
    QString EnginePath() const;
    // The folder the engine path counts from (the data folder for a file inside it),
    // resolved: guarded while the file is open, so that the engine follows no link put inside it later.
    QString EngineRoot() const;

    // What lies there that the database is not opened through, in one sentence that names the entry
    // (and its owner where another account put it there); empty when nothing does. A link or anything
    // else that is no folder at a sub-folder, a link or no file at the file, another account's file
    // that this account may not read (and, with write, write), and anything at the name of one of the
    // engine's journals that is no file of this account's or one shared with it.
    struct Refusal {
        QString sentence;
        // The engine's result code and the system's error code that the refusal stands for.
        int code = 0;
        int systemError = 0;
        // Refused for a journal of another account at the journal's name that this account may read but
        // not write (a colleague's store broken off in a folder they share): the database can be looked
        // at through a copy of both, but nothing written into it. A look (write false) is not refused so.
        bool readable = false;
        // Refused so for a file beside it that is not the database's own (another account's log, or its
        // journal of another database): the copy is of the file alone, as it lies.
        bool alone = false;
    };
    Refusal Refused(bool write) const;
    // The same for the journals alone, which the engine makes anew at each write.
    Refusal JournalRefused(bool write = true) const;

#ifdef Q_OS_UNIX
    // The folder the file lies in, open for reading: inside the data folder reached from its
    // descriptor, elsewhere on her own way (EntryWay.h); not open where neither leads there.
    FolderEntries::Entry Folder() const;
    // The file itself, never through a link at its name; not open where it is no file.
    FolderEntries::Entry File() const;
#endif

private:
    // The sentence of another account's database file that is not shared with this one for what is asked
    // (readable: shared for reading only, a write asked), owner as shown, with whom to ask.
    QString notSharedSentence(const QString& owner, bool readable) const;
    // The sentence of a readable journal of another account (Refusal::readable), owner and journal named
    // as shown.
    QString readOnlySentence(const QString& owner, const QString& journal) const;
    // The sentence of another account's file beside the database that is not its own (Refusal::alone).
    QString notOwnSentence(const QString& owner, const QString& journal) const;
    // Whether the journal at the name of the engine's journal is none of the database's own, as the judge of
    // journals finds it.
    bool journalNotTheFilesOwn(const FolderEntries::Entry& folder) const;

    QString m_fileName;
    QString m_root;
    QString m_folder; // the folders between the root and the file ("/" between them), or empty
    QString m_name;
    bool m_inside = false;
};

} // namespace ado
