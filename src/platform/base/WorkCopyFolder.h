#pragma once

#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"

#include <QString>

#ifdef Q_OS_UNIX

// A folder for what the toolkit reads and writes only through a file name of its own (the INI text
// that QSettings reads and writes): in the temporary folder (QDir::tempPath(), /tmp or TMPDIR), made
// exclusively under a name nobody can foresee ("Kalmora72-Arbeitskopie-" and six letters or digits),
// for this account alone. For as long as it is in use, it holds a file lock on itself: a start of the
// program removes such a folder only while nobody holds its lock, so that one that a killed program
// left goes, while one that another program of the account (on another data folder) or this one is
// using right now stays.
class WorkCopyFolder {
public:
    WorkCopyFolder();
    // The folder goes with its files.
    ~WorkCopyFolder();
    WorkCopyFolder(const WorkCopyFolder&) = delete;
    WorkCopyFolder& operator=(const WorkCopyFolder&) = delete;

    // Whether the folder was made (and is held).
    bool IsValid() const { return bool(m_folder); }
    // The path of the file name inside it: one of the copies the folder knows (WorkCopyFolder.cpp,
    // isCopyName), so that a start removes it where a killed program left it.
    QString FilePath(const QString& name) const;

    // Why a file cannot be written in it as the toolkit writes one (a new file, flushed, renamed
    // over the old), by what its disk answers to a small try; FailureCause::Other where the try
    // passes or the cause is unknown.
    FailureCause WriteCause() const;

    // Removes the work copy folders of this account in the temporary folder that no program holds,
    // with their files: those of a program killed while it read or wrote a copy, where they hold
    // nothing but what the program makes there (its copies, the database engine's journal, log and
    // index beside a database copy, their temporaries and locks) and only this account may enter
    // them, as the program makes them. Also those that
    // earlier versions left under "Kalmora72-" and six letters or digits, where what they hold tells
    // it: their copy ("Azspell.ini" or "kept.ini"), unchanged for a minute, maybe with the toolkit's
    // lock beside it, its file lock free. Nothing else is touched: another account's folder, a link,
    // a folder holding anything else, one in use.
    static void RemoveLeftovers();

private:
    FolderEntries::Entry m_parent;
    FolderEntries::Entry m_folder;
    QString m_parentPath;
    QString m_name;
};

#endif
