/*
 * Puts links, FIFOs, folders and another account's files where a test wants them, and afterwards
 * tells whether they and a folder tree outside are unchanged. Plant makes one entry and answers an
 * empty text or the reason it failed; Stays later looks at the same path by the same kind. A
 * snapshot turns each entry of a tree into one line of text, and Changes records the tree again
 * and compares the two maps. Whatever a test puts into the outside folder has to be there before
 * the snapshot is taken, or it is reported as a change.
 */
#include "support/PlantedEntries.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlantedEntries {

namespace {

// The folder must exist already, since opening a file makes none; an existing file is emptied
// first.
bool write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

// Looks at the entry itself, so a dangling link counts as present. On failure errno is left for
// the caller's message.
bool lstatOf(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// One entry as the record keeps it.
QString describe(const QString& path)
{
    struct stat st {};
    if (!lstatOf(path, st))
        return QStringLiteral("nicht lesbar (%1)").arg(errno);
    // Nanoseconds are padded to nine digits: 5 s and 7 ns read 5.000000007, which cannot be
    // mistaken for 5.7.
    const QString time =
        QStringLiteral("%1.%2").arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec, 9, 10, QLatin1Char('0'));
    // The mask drops the file type and keeps the permission bits, shown in octal: 0100644 reads
    // 644.
    const QString owner =
        QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("Verweis auf %1, %2").arg(QFile::symLinkTarget(path), owner);
    // A folder's time moves when an entry in it is made or removed, so even a file that came and
    // went again leaves a trace here.
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("Ordner, %1, geändert %2").arg(owner, time);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("Sondereintrag %1, %2, geändert %3")
            .arg(st.st_mode & S_IFMT, 0, 8)
            .arg(owner, time);
    QString content = QStringLiteral("nicht lesbar");
    // The entry may have been swapped since lstat: O_NOFOLLOW then refuses a link, and O_NONBLOCK
    // keeps the open from waiting on a FIFO.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // Once open succeeds, the QFile closes the descriptor; when it fails, the descriptor is
        // still ours to close.
        QFile f;
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            content = QString::fromLatin1(
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        else
            ::close(fd);
    }
    // The hash shows an edit that kept the size and put the old time back.
    return QStringLiteral("Datei, %1 Bytes, %2, geändert %3, Inhalt %4")
        .arg(st.st_size)
        .arg(owner, time, content);
}

} // namespace

// Kept by hand: a new kind missing here is left out of each table built from this list.
QList<Kind> AllKinds()
{
    return {Kind::LinkToOutsideFile,
            Kind::LinkToOutsideFolder,
            Kind::DanglingLink,
            Kind::LinkToDevice,
            Kind::Fifo,
            Kind::Folder,
            Kind::OtherAccountFile};
}

QString NameOf(Kind kind)
{
    switch (kind) {
    case Kind::LinkToOutsideFile:
        return QStringLiteral("link to a file outside");
    case Kind::LinkToOutsideFolder:
        return QStringLiteral("link to a folder outside");
    case Kind::DanglingLink:
        return QStringLiteral("dangling link");
    case Kind::LinkToDevice:
        return QStringLiteral("link to a device");
    case Kind::Fifo:
        return QStringLiteral("FIFO");
    case Kind::Folder:
        return QStringLiteral("folder");
    case Kind::OtherAccountFile:
        return QStringLiteral("file of another account");
    }
    return QString();
}

QByteArray OtherAccountsContent()
{
    return QByteArrayLiteral("Notizen einer Kollegin");
}

Outside::Outside()
{
    write(Letter(), "Brief");
    QDir(m_dir.path()).mkdir(QStringLiteral("Fotos"));
    // The bytes are no readable image; they only give the entry a size and a content to compare.
    // The folder is made first because write makes none.
    write(m_dir.filePath(QStringLiteral("Fotos/Klassenfoto.png")), QByteArray(2048, 'p'));
}

QString Outside::Letter() const
{
    return m_dir.filePath(QStringLiteral("Brief.odt"));
}

bool Outside::WriteLetter(const QByteArray& content) const
{
    return write(Letter(), content);
}

bool Outside::Hold(const QString& name, const QByteArray& content) const
{
    return write(m_dir.filePath(name), content);
}

bool Outside::HandTo(uid_t uid, gid_t gid) const
{
    // The iterator below lists only what is inside, so the folder itself is handed over here.
    bool all = ::lchown(QFile::encodeName(m_dir.path()).constData(), uid, gid) == 0;
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The call stands before "&& all" so that one failure does not stop the remaining entries from
    // being handed over. lchown changes a link itself, not what it leads to.
    while (it.hasNext())
        all = ::lchown(QFile::encodeName(it.next()).constData(), uid, gid) == 0 && all;
    return all;
}

// The name may hold folders of its own. Links, FIFOs and folders are not put over an existing
// entry, which gives the failure sentence instead.
QString Plant(Kind kind, const QString& folder, const QString& name, const Outside& outside)
{
    const QString path = QDir(folder).filePath(name);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("The folder of %1 could not be made: nothing was planted there.").arg(path);
    const QByteArray to = QFile::encodeName(path);
    bool made = false;
    switch (kind) {
    case Kind::LinkToOutsideFile: {
        const QString namesake = QDir(outside.Path()).filePath(QFileInfo(path).fileName());
        made = QFile::link(QFileInfo(namesake).isFile() ? namesake : outside.Letter(), path);
        break;
    }
    case Kind::LinkToOutsideFolder:
        made = QFile::link(outside.Path(), path);
        break;
    case Kind::DanglingLink:
        // Dangles only as long as no test holds a file of this name in the outside folder.
        made = QFile::link(QDir(outside.Path()).filePath(QStringLiteral("fehlt.odt")), path);
        break;
    case Kind::LinkToDevice:
        made = QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case Kind::Fifo:
        made = ::mkfifo(to.constData(), 0666) == 0;
        break;
    case Kind::Folder:
        made = QDir().mkdir(path);
        break;
    case Kind::OtherAccountFile:
        if (::geteuid() != 0)
            return QStringLiteral("Not the administrator: no file of another account was planted at %1, "
                                  "so what the program does with one was not tried.")
                .arg(name);
        // The file is written first, then given away, and its mode is set last, leaving reading
        // and writing to the new owner.
        made = write(path, OtherAccountsContent()) &&
               ::chown(to.constData(), OtherAccount, OtherAccount) == 0 && ::chmod(to.constData(), 0600) == 0;
        break;
    }
    return made ? QString()
                : QStringLiteral("%1 could not be planted at %2: %3")
                      .arg(NameOf(kind), path, qt_error_string(errno));
}

bool Stays(Kind kind, const QString& path)
{
    struct stat st {};
    if (!lstatOf(path, st))
        return false;
    switch (kind) {
    case Kind::LinkToOutsideFile:
    case Kind::LinkToOutsideFolder:
    case Kind::DanglingLink:
    case Kind::LinkToDevice:
        return S_ISLNK(st.st_mode);
    case Kind::Fifo:
        return S_ISFIFO(st.st_mode);
    case Kind::Folder:
        return S_ISDIR(st.st_mode);
    case Kind::OtherAccountFile: {
        // A file the program put in its place would carry the program's own account, so the owner
        // is checked before the content.
        if (!S_ISREG(st.st_mode) || st.st_uid != OtherAccount)
            return false;
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.readAll() == OtherAccountsContent();
    }
    }
    return false;
}

OutsideSnapshot::OutsideSnapshot(const QString& folder) : m_folder(folder), m_entries(record(folder)) {}

QMap<QString, QString> OutsideSnapshot::record(const QString& folder)
{
    // The folder itself is kept under ".", so a change of its owner or mode is noticed too.
    QMap<QString, QString> entries;
    entries.insert(QStringLiteral("."), describe(folder));
    // System is needed for FIFOs and dangling links to be listed. Links to folders are not
    // entered, so each gives a single entry.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(QDir(folder).relativeFilePath(path), describe(path));
    }
    return entries;
}

QStringList OutsideSnapshot::Changes() const
{
    const QMap<QString, QString> now = record(m_folder);
    QStringList changes;
    // A renamed file gives two lines, one gone and one came, beside the changed time of its
    // folder.
    for (auto was = m_entries.cbegin(); was != m_entries.cend(); ++was) {
        if (!now.contains(was.key()))
            changes << QStringLiteral("%1: gone (was %2)").arg(was.key(), was.value());
        else if (now.value(was.key()) != was.value())
            changes << QStringLiteral("%1: was %2, is %3").arg(was.key(), was.value(), now.value(was.key()));
    }
    for (auto is = now.cbegin(); is != now.cend(); ++is)
        if (!m_entries.contains(is.key()))
            changes << QStringLiteral("%1: came (%2)").arg(is.key(), is.value());
    return changes;
}

} // namespace PlantedEntries
