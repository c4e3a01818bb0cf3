#pragma once

#include "platform/base/FolderEntries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

// The data folder of this run: the folder the settings name, opened once, whose descriptor every
// entry inside it is reached from. It is one object in the process (it lives in the database
// library, which the program links), so the program and the library answer "does this lie inside the
// data folder?" alike, and from here alone.
//
// The folder itself may be reached through a link (her home on a network share, a link she made to
// her stick); nothing inside it ever is, since another account of the group that shares it may have
// put a link there. So a path lies inside when it leads through the data folder itself; never for a
// name it has ("Texte", "Backup"): her own "~/Backup", a link to her stick, is hers and lies outside.
//
// It holds one descriptor of the folder and closes every one it replaces. One that fails (a stick
// reached through a FUSE driver that ended with the stick pulled answers every call with an error),
// or that is no longer the folder the path leads to on the same mount (a stick put back, a folder
// made anew, a write-protected view laid over it), is closed and the folder at the path opened anew:
// the path is hers, and whether what came back is her folder its files tell (the stamp in the
// database, her lock), not its device number. A folder that takes no writes is not held but opened for
// each use, so that the program never keeps its medium from being released (made writable again,
// ejected); one refused as not hers is let go at the refusal (LetGo). Nothing it hands out is the
// descriptor held: each caller gets one of its own to close.
class DataFolder {
public:
    // The one data folder of the process.
    static DataFolder& Current();

    // Takes the folder at path as the data folder and opens it; an empty path: none is known (then
    // every path lies outside). A folder that is not there yet (a first start) is opened when it is
    // first needed; one that the path leads to anew (a stick put back, a folder made again) is opened
    // anew, since the path is hers.
    void Choose(const QString& path);
    // The folder as the settings name it (absolute and cleaned, no final separator); empty: none.
    QString Path() const;
    // Closes the descriptor held: the folder at the path was refused as not hers (an older copy of her
    // stick, another stick in its place), and nothing of it may keep her from ejecting its medium while
    // the program runs. The next use opens the folder at the path anew.
    void LetGo();

    // The path of the entry at path relative to the data folder ("" for the folder itself, "/"
    // between folders): compared as absolute, cleaned paths with the data folder's own and its
    // resolved path, and where neither begins it, by her own way (OwnWay.h) walked until it enters the
    // data folder itself (device and inode, a link of hers leading there); none when path lies outside
    // it (or no data folder is known). EntryWay.h reaches what lies there.
    std::optional<QString> RelativeOf(const QString& path) const;
    // The same by the names alone: where path, as written, begins with the data folder's own or its
    // resolved path; no link on its way is looked at.
    std::optional<QString> NamedRelativeOf(const QString& path) const;
    bool Contains(const QString& path) const { return RelativeOf(path).has_value(); }

#ifdef Q_OS_UNIX
    // Entries at relative inside the data folder, reached from its descriptor: no link is followed
    // on the way or at the name, and only what kind asks for is opened (FolderEntries::OpenAt).
    FolderEntries::Entry Open(const QString& relative, FolderEntries::Kind kind, int access = O_RDONLY) const;
    // The folder at relative (empty: the data folder); failedAt gets the way to a folder that is a
    // link, no folder or missing.
    FolderEntries::Entry OpenFolder(const QString& relative, QString* failedAt = nullptr) const;
    // The status of the entry at path where path names an entry right inside the data folder, looked at
    // in the folder held (the one a Hold keeps, else the descriptor held while it is still the folder at
    // the path), no link at the name followed; false where path lies elsewhere, no folder is held or
    // still at the path, or nothing is there. Opens nothing: a caller that gets false looks the way
    // that opens.
    bool HeldEntryStatus(const QString& path, struct stat* st) const;
    // The names in the folder at relative; none where it is a link or no folder.
    QStringList Names(const QString& relative) const;
    // The content of the regular file at relative; none when it is none or holds more than maxBytes.
    std::optional<QByteArray> Read(const QString& relative, qint64 maxBytes) const;
    // Removes this account's own regular file at relative; a link, FIFO, folder or another account's
    // file stays. True when nothing is left under that name.
    bool RemoveOwn(const QString& relative) const;

    // A step of several parts (the restore) reaches the data folder once and does every part in that
    // folder: while a Hold lives, the folder open when it was made is the data folder, and the path is
    // not opened anew, whatever folder it leads to meanwhile (another one put in its place, renamed or
    // mounted over it). Holds made while one lives change nothing.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Whether the path leads now to a folder other than the one held, while the one held still
        // answers; false where the path leads nowhere (a stick pulled) or nothing is held.
        bool Replaced() const;
        // Whether the folder held is no longer at the path while nothing else was put there: the path
        // leads nowhere, or to an empty folder (the mount point a medium leaves that went away).
        bool Gone() const;
        // Where the folder held lies now, as the system names it, where that name leads to it and is not
        // the data folder's path; empty otherwise (a folder mounted over it hides it).
        QString WhereNow() const;

    private:
        bool m_first = false;
    };
#endif

private:
    DataFolder() = default;
    ~DataFolder();
#ifdef Q_OS_UNIX
    // Under the mutex: the folder through a descriptor the caller owns (a copy of the one held, or
    // one opened for this use alone where the folder takes no writes); none where it is not there.
    FolderEntries::Entry folder() const;
    // Under the mutex: the descriptor held is closed where it no longer answers.
    void dropIfGone() const;
#endif
    QStringList bases() const;
    // Under the mutex: NamedRelativeOf of a cleaned path.
    std::optional<QString> namedRelative(const QString& clean) const;

    mutable std::mutex m_mutex;
    QString m_path;
    mutable QString m_resolved;
    mutable int m_fd = -1;
#ifdef Q_OS_UNIX
    // The folder a Hold keeps as the data folder; -1 while none lives.
    int m_heldFd = -1;
#endif
};
