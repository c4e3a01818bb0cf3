#include "platform/ado/DatabasePlace.h"

#include "platform/ado/JournalJudge.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FolderEntries.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ado {

namespace {

#ifdef Q_OS_UNIX

QString quoted(const QString& name)
{
    return QStringLiteral("„") + name + QStringLiteral("“");
}

#endif

} // namespace

DatabasePlace::DatabasePlace(const QString& fileName) : m_fileName(fileName)
{
    const QFileInfo info(fileName);
    m_name = info.fileName();
    const DataFolder& data = DataFolder::Current();
    if (const std::optional<QString> inside = data.RelativeOf(info.absolutePath())) {
        m_folder = *inside;
        m_root = data.Path();
        m_inside = true;
    } else {
        m_root = QFileInfo(info.absolutePath()).absoluteFilePath();
    }
}

QString DatabasePlace::EngineRoot() const
{
#ifdef Q_OS_UNIX
    // Her own folder as her own way leads to it; where the way stops, the engine fails on its own.
    // A link that her own way does not follow (another account's, in a folder others write) is not
    // resolved either: the engine, guarded there, meets it and refuses it, and nothing is written
    // where it leads.
    if (!m_inside) {
        const EntryWay::Reached way = EntryWay::ToFolder(m_root, EntryWay::Rule::OwnWay);
        if (way.folder && !way.inside)
            return way.folderPath;
        // A way that did not lead there (refused, exchanged while it was walked, missing) is not
        // resolved by the names either, which would follow any link on it.
        if (!way.folder)
            return m_root;
    }
#endif
    return QFileInfo(m_root).canonicalFilePath();
}

QString DatabasePlace::EnginePath() const
{
    const QString root = EngineRoot();
    if (root.isEmpty())
        return m_fileName;
    QString path = root == QLatin1String("/") ? QString() : root;
    if (!m_folder.isEmpty())
        path += QLatin1Char('/') + m_folder;
    return path + QLatin1Char('/') + m_name;
}

DatabasePlace::Refusal DatabasePlace::Refused(bool write) const
{
#ifdef Q_OS_UNIX
    const QString shown = ShownFileName(m_name);
    FolderEntries::Entry folder;
    if (m_inside) {
        // A data folder that is not there, or no folder, is the engine's to fail on, in its own words.
        QString way;
        folder = DataFolder::Current().OpenFolder(m_folder, &way);
        const QString failed = way.section(QLatin1Char('/'), -1);
        if (folder.What() == FolderEntries::Found::Link)
            return {
                QStringLiteral("Der Ordner %1, in dem die Datenbankdatei %2 liegt, ist eine Verknüpfung zu "
                               "einem anderen Ordner, die dem Benutzerkonto %3 gehört; die Datei wird nicht "
                               "geöffnet und Ihre Daten bleiben unverändert.")
                    .arg(quoted(failed), shown, quoted(Accounts::NameOf(folder.Stat().st_uid))),
                SQLITE_CANTOPEN_SYMLINK, ELOOP};
        // A folder there again was exchanged and put back meanwhile: the engine's walk judges it anew.
        if (folder.What() == FolderEntries::Found::Other && !failed.isEmpty() &&
            !S_ISDIR(folder.Stat().st_mode))
            return {
                QStringLiteral("Unter dem Namen %1, wo die Datenbankdatei %2 in ihrem Ordner liegen soll, "
                               "liegt kein Ordner, sondern %3; die Datei wird nicht geöffnet und Ihre Daten "
                               "bleiben unverändert.")
                    .arg(quoted(failed), shown, EntryWording::What(folder.Stat())),
                SQLITE_CANTOPEN, ENOTDIR};
    } else {
        // Her own folder, on her own way: another account's link on it leads where he chose.
        EntryWay::Reached way = EntryWay::ToFolder(m_root, EntryWay::Rule::OwnWay);
        if (way.Refused())
            return {QStringLiteral("Auf dem Weg zur Datenbankdatei %1 liegt %2, und die Datei wird nicht "
                                   "geöffnet; Ihre Daten bleiben unverändert.")
                        .arg(shown, EntryWay::RefusedLinkClause(way)),
                    SQLITE_CANTOPEN_SYMLINK, ELOOP};
        folder = std::move(way.folder);
    }
    if (!folder)
        return {};
    struct stat st {};
    if (::fstatat(folder.Fd(), QFile::encodeName(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            return {LinkedDatabaseSentence(shown), SQLITE_CANTOPEN_SYMLINK, ELOOP};
        if (!S_ISREG(st.st_mode))
            return {
                QStringLiteral("Die Datenbankdatei %1 ist keine Datei, sondern %2, und wird nicht geöffnet; "
                               "Ihre Daten bleiben unverändert.")
                    .arg(shown, EntryWording::What(st)),
                SQLITE_CANTOPEN, EISDIR};
        if (st.st_uid != ::geteuid() && !Accounts::ModeGrants(st, write))
            return {notSharedSentence(quoted(Accounts::NameOf(st.st_uid)), Accounts::ModeGrants(st, false)),
                    SQLITE_CANTOPEN, EACCES};
    }
    return JournalRefused(write);
#else
    Q_UNUSED(write);
    return {};
#endif
}

DatabasePlace::Refusal DatabasePlace::JournalRefused(bool write) const
{
#ifdef Q_OS_UNIX
    const FolderEntries::Entry folder = Folder();
    if (!folder)
        return {};
    // A journal of this account, or one a colleague of the group shares with it (left by a write of
    // hers that broke off, which the engine must roll back), is the engine's; anything else there
    // would have the engine wait on it, follow it or fail on it at the next write.
    const auto refusalAt = [&](const char* suffix) -> std::optional<Refusal> {
        const QString journal = m_name + QLatin1String(suffix);
        struct stat st {};
        if (::fstatat(folder.Fd(), QFile::encodeName(journal).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        const QString owner = quoted(Accounts::NameOf(st.st_uid));
        QString what;
        int code = SQLITE_CANTOPEN;
        int error = EACCES;
        const bool log = std::strcmp(suffix, "-journal") != 0;
        if (S_ISLNK(st.st_mode)) {
            what = EntryWording::What(st);
            code = SQLITE_CANTOPEN_SYMLINK;
            error = ELOOP;
        } else if (!S_ISREG(st.st_mode)) {
            what = EntryWording::What(st);
            error = EISDIR;
        } else if (std::strcmp(suffix, "-shm") == 0 || (log && st.st_size == 0)) {
            // A log's index, and an empty log, hold nothing that reaches the file: the engine opens neither.
            return std::nullopt;
        } else if (st.st_uid != ::geteuid() && log) {
            // Another account's log, which the engine never opens but another program would apply to the file
            // whatever the file is, and which only that account or the administrator may remove: her data are
            // read as they lie, and every write is refused while it lies there.
            if (!write)
                return std::nullopt;
            return Refusal{notOwnSentence(owner, quoted(journal)), SQLITE_READONLY, ELOOP, true, true};
        } else if (st.st_uid != ::geteuid() && Accounts::ModeGrants(st, false) &&
                   journalNotTheFilesOwn(folder)) {
            // Another account's journal of another database: the engine would apply it to the file whatever
            // the file is, and only that account or the administrator may remove it. It never reaches the
            // engine: her data are read through a copy of the file alone, as it lies, and every write is
            // refused.
            if (!write)
                return std::nullopt;
            return Refusal{notOwnSentence(owner, quoted(journal)), SQLITE_READONLY, ELOOP, true, true};
        } else if (st.st_uid != ::geteuid() && !Accounts::ModeGrants(st, true)) {
            // A journal she may read tells a look what it rolls the file back to: her data are shown
            // through a copy of both as they were last stored, and only a write is refused.
            if (std::strcmp(suffix, "-journal") == 0 && Accounts::ModeGrants(st, false)) {
                if (!write)
                    return std::nullopt;
                return Refusal{readOnlySentence(owner, quoted(journal)), SQLITE_READONLY, ELOOP, true};
            }
            what = QStringLiteral(
                       "eine Datei, die dem Benutzerkonto %1 gehört und nicht für Sie freigegeben ist")
                       .arg(owner);
        } else {
            return std::nullopt;
        }
        // Who can remove it is judged as at the start: she herself where the folder lets her (a
        // colleague's link in the group's folder), else the administrator.
        return Refusal{
            QStringLiteral("Neben der Datenbankdatei %1 liegt unter dem Namen %2 %3; die Datenbank wird "
                           "daher nicht geöffnet und bleibt unverändert. » ")
                    .arg(ShownFileName(m_name), quoted(journal), what) +
                EntryWording::RemovalAdvice(FolderEntries::MayRemoveAtJournal(folder, st), quoted(journal),
                                            QStringLiteral("versuchen Sie es dann noch einmal")),
            code, error};
    };
    // Each file that keeps her from storing is named, each with its own owner; where one keeps the database
    // from being opened at all, that refusal is the one the others are said with.
    std::optional<Refusal> found;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::optional<Refusal> refusal = refusalAt(suffix);
        if (!refusal)
            continue;
        if (!found) {
            found = refusal;
            continue;
        }
        const bool stronger = found->readable && !refusal->readable;
        Refusal both = stronger ? *refusal : *found;
        both.sentence = stronger ? refusal->sentence + QLatin1Char(' ') + found->sentence
                                 : found->sentence + QLatin1Char(' ') + refusal->sentence;
        both.alone = found->alone && refusal->alone;
        found = both;
    }
    if (found)
        return *found;
#endif
    return {};
}

bool DatabasePlace::journalNotTheFilesOwn(const FolderEntries::Entry& folder) const
{
#ifdef Q_OS_UNIX
    const FolderEntries::Entry file = FolderEntries::OpenAt(folder.Fd(), m_name, FolderEntries::Kind::File);
    const FolderEntries::Entry journal =
        FolderEntries::OpenAt(folder.Fd(), m_name + QStringLiteral("-journal"), FolderEntries::Kind::File);
    return file && journal && !JournalJudge::IsFilesOwn(file, journal);
#else
    Q_UNUSED(folder);
    return false;
#endif
}

QString DatabasePlace::notOwnSentence(const QString& owner, const QString& journal) const
{
    return QStringLiteral(
               "Neben der Datenbankdatei %1 im Ordner '%2' liegt unter dem Namen %3 eine Datei, die dem "
               "Benutzerkonto %4 gehört, nicht zu dieser Datenbank gehört und die Ihr Benutzerkonto nicht "
               "entfernen darf. Das Programm wendet sie nicht an: Die Daten werden so gezeigt, wie sie in "
               "der "
               "Datenbankdatei liegen; gespeichert werden kann in die Datenbank nichts, bis die Datei "
               "entfernt "
               "ist. » Bitten Sie die Person mit dem Benutzerkonto %4 oder Ihren Administrator, die Datei zu "
               "entfernen, und starten Sie das Programm danach neu.")
        .arg(ShownFileName(m_name), QFileInfo(m_fileName).absolutePath() + QLatin1Char('/'), journal, owner);
}

QString DatabasePlace::notSharedSentence(const QString& owner, bool readable) const
{
    // Only the file's owner, or the administrator, can change who may change it: she is told whom to ask.
    const QString shown = ShownFileName(m_name);
    if (readable)
        return QStringLiteral(
                   "Die Datenbankdatei %1 gehört dem Benutzerkonto %2 und ist für Sie nur zum Lesen "
                   "freigegeben, nicht zum Ändern; sie wird nicht geöffnet und bleibt unverändert. "
                   "» Bitten Sie die Person mit dem Benutzerkonto %2 oder Ihren Administrator, sie "
                   "für Sie zum Ändern freizugeben, und versuchen Sie es dann noch einmal.")
            .arg(shown, owner);
    return QStringLiteral(
               "Die Datenbankdatei %1 gehört dem Benutzerkonto %2 und ist nicht für Sie freigegeben; "
               "sie wird nicht geöffnet und bleibt unverändert. » Bitten Sie die Person mit dem "
               "Benutzerkonto %2 oder Ihren Administrator, sie für Sie freizugeben, und versuchen "
               "Sie es dann noch einmal.")
        .arg(shown, owner);
}

QString DatabasePlace::readOnlySentence(const QString& owner, const QString& journal) const
{
    // Who may remove it: in a group's folder whose sticky bit keeps each file to its owner, he and the
    // administrator; the program of his account finishes the store and removes it at its start.
    return QStringLiteral(
               "Neben der Datenbankdatei %1 im Ordner '%2' liegt unter dem Namen %3 eine "
               "Journaldatei, die dem Benutzerkonto %4 gehört und die Ihr Benutzerkonto weder "
               "ändern noch entfernen darf (etwa von einem Speichern, das dort nicht zu Ende kam). "
               "Die Daten werden so gezeigt, wie sie zuletzt gespeichert wurden; gespeichert werden "
               "kann in die Datenbank nichts, bis die Datei entfernt ist. » Bitten Sie die Person "
               "mit dem Benutzerkonto %4, das Programm einmal zu starten (es schließt das Speichern "
               "ab und entfernt die Datei), oder Ihren Administrator, die Datei zu entfernen, und "
               "starten Sie das Programm danach neu.")
        .arg(ShownFileName(m_name), QFileInfo(m_fileName).absolutePath() + QLatin1Char('/'), journal, owner);
}

#ifdef Q_OS_UNIX

FolderEntries::Entry DatabasePlace::Folder() const
{
    if (m_inside)
        return DataFolder::Current().OpenFolder(m_folder);
    return EntryWay::Folder(m_root, EntryWay::Rule::OwnWay);
}

FolderEntries::Entry DatabasePlace::File() const
{
    FolderEntries::Entry folder = Folder();
    if (!folder)
        return folder;
    return FolderEntries::OpenAt(folder.Fd(), m_name, FolderEntries::Kind::File);
}

#endif

} // namespace ado
