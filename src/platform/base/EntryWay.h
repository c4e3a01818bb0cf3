#pragma once

#include "platform/base/FolderEntries.h"

#include <QString>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

// The one way an entry outside the program's own descriptors is reached by its path: each call says
// by its rule which links the way may pass, so that no caller decides it by the name of a function.
// Whatever the rule, a path inside the data folder is reached from the data folder's own descriptor
// and no link is followed there, on the way or at the entry (DataFolder.h): also where the way enters
// the data folder through a link of hers, before any link inside it is looked at.
namespace EntryWay {

enum class Rule {
    // An entry of a folder that others write, the data folder or an exchange folder (a colleague's
    // file to import, the database to keep): no link is followed at the entry itself. On the way to
    // an exchange folder, walked from the root at every folder (OwnWay.h), only her own links and the
    // administrator's lead on: another account's link, wherever on the way it lies (even in a folder
    // only he writes), leads where he chose, to what he may not read, and is not followed.
    Shared,
    // A file of hers or of the program elsewhere (a PDF, an export, the delivered text bank): her own
    // way at every folder and at the entry itself, which may be a link of hers to the file meant.
    OwnWay,
};

// Where the way to an entry led.
struct Reached {
    // The rule the way was walked by.
    Rule rule = Rule::OwnWay;
    // The folder the entry lies in, open for reading; not open where the way stopped.
    FolderEntries::Entry folder;
    // Its path as the database engine is given it (outside the data folder with her links of the way
    // replaced by where they lead), and the entry's name inside it (under OwnWay where her link at the
    // entry leads); nothing need be under that name.
    QString folderPath;
    QString name;
    // Whether the folder lies inside the data folder.
    bool inside = false;
    // A link of the way that the rule does not follow: its path as walked and its own status (its
    // owner). Inside the data folder any link on the way is one; elsewhere another account's link in
    // a folder that others may write. atEntry: it stands at the entry itself (OwnWay only; under Shared
    // a link at the entry is the caller's to open and say).
    QString refusedLink;
    struct stat link {};
    struct stat linkFolder {}; // the folder it lies in, outside the data folder
    bool atEntry = false;
    // Where the way stopped otherwise, at the path failedAt: nothing there (Nothing), no folder where
    // a folder belongs (Other), or a failure with its system error code (Failed).
    FolderEntries::Found stopped = FolderEntries::Found::Open;
    QString failedAt;
    int error = 0;

    bool Refused() const { return !refusedLink.isEmpty(); }
    // Whether a folder of the way was found changed while it was opened (another account put a link
    // or another folder in its place): failedAt names it.
    bool Changed() const { return stopped == FolderEntries::Found::Failed && error == EAGAIN; }
};

// What a way by the exchange rule leads to, as a sentence about a link refused on it names it: an
// exchange file (to import or export), the data folder, the folder of the text proposals, a folder of
// backups.
enum class Goal { ExchangeFile, DataFolder, TextFolder, BackupFolder };

// Why the refused link of reached is not followed, as the end of a sentence naming it: „im
// Datenordner, in dem das Programm keiner Verknüpfung folgt“, „in einem Ordner, in den auch andere
// schreiben dürfen“, „in einem Ordner, der nicht diesem Benutzerkonto gehört“, or on the way by the
// exchange rule „doch zu einer Austauschdatei führen nur Ihre eigenen Verknüpfungen und die des
// Administrators“ (to the data folder: „doch zum Datenordner führen …“).
QString WhyNotFollowed(const Reached& reached, Goal goal = Goal::ExchangeFile);

// The refused link of reached as the middle of a sentence about the way: „unter dem Namen „klasse3a“
// eine Verknüpfung, die dem Benutzerkonto „…“ gehört, in einem Ordner, in den auch andere schreiben
// dürfen; ihr wird nicht gefolgt“.
QString RefusedLinkClause(const Reached& reached, Goal goal = Goal::ExchangeFile);

// The refused link of reached in a sentence of its own, as a list shows it: „„klasse3a“ ist eine
// Verknüpfung, die dem Benutzerkonto „…“ gehört, …; ihr wird nicht gefolgt.“
QString RefusedLinkSentence(const Reached& reached, Goal goal = Goal::ExchangeFile);

// The folder of the way found changed (Reached::Changed) as the middle of a sentence about the way:
// „der Ordner „klasse3a“ in  '/srv/austausch/'  verändert, während er geöffnet wurde“.
QString ChangedClause(const Reached& reached);

// Walks to the folder that the entry at path lies in and opens it, by the rule.
Reached To(const QString& path, Rule rule);

// Walks to the folder at path itself and opens it, by the rule (name stays empty): the folder of an
// exchange file whose names are listed before one is opened.
Reached ToFolder(const QString& path, Rule rule);

// The entry at path, opened as FolderEntries::OpenAt opens it in the folder reached by To: only what
// kind asks for, never a link at the name, never waiting on a FIFO. Where the way was refused or
// stopped, the entry is not open (and says nothing of itself): reached says why.
FolderEntries::Entry Open(const QString& path, Rule rule, Reached& reached, FolderEntries::Kind kind,
                          int access = O_RDONLY);
// The same where only the entry counts. Where the way stopped inside the data folder, the entry says
// what lay on it (a link as Link, a file where a folder belongs as Other); elsewhere a way refused or
// stopped leaves it saying nothing (Nothing). A look on the way that the medium failed is Failed with
// its error, wherever it lies (IsFailedLook).
FolderEntries::Entry Open(const QString& path, Rule rule, FolderEntries::Kind kind, int access = O_RDONLY);

// The entry at path itself, never what a link at its name leads to (whatever the rule), in its folder
// reached by the rule, as FolderEntries::OpenAt opens it; where the way stopped, as Open says it.
FolderEntries::Entry OpenItself(const QString& path, Rule rule, FolderEntries::Kind kind,
                                int access = O_RDONLY);

// The folder at path itself, as ToFolder reaches it; not open where the way was refused or stopped,
// and then saying it as Open does.
FolderEntries::Entry Folder(const QString& path, Rule rule);

// The names of the regular files in the folder at path (no link, nothing else; no hidden name, which
// only temporaries have), in the order of names, looked at through the folder's descriptor; none
// where the way to it was refused or stopped. failedLook, when given, gets the system's error code of
// a look that the medium failed (the way's, the folder's or an entry's, IsFailedLook): the names are
// not all known then; 0 otherwise.
QStringList FilesIn(const QString& folder, Rule rule, int* failedLook = nullptr);

// Her own regular file at path removed, the folder reached by the rule: a link, FIFO, folder or
// another account's file stays, and so does whatever a link at the name leads to. True when nothing
// is left under that name (also where nothing was there, or its folder is not).
bool RemoveOwn(const QString& path, Rule rule);

// Her own real folder at path removed with her files and folders in it, as
// FolderEntries::RemoveOwnFolderAt removes it; true when it is gone.
bool RemoveOwnFolder(const QString& path, Rule rule);

} // namespace EntryWay

#endif
