/*
 * Remembers, for the whole process, who keeps the journals of which database file and where each
 * journal was kept. Two maps under one mutex hold this: keepers by path, and copies by the
 * journal's identity. Keep reads the first and fills the second, from which the later questions
 * about a journal are answered.
 */
#include "platform/ado/JournalAside.h"

#include "platform/base/Accounts.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <mutex>
#include <tuple>

namespace ado::JournalAside {

#ifdef Q_OS_UNIX
namespace {

std::mutex& mutex()
{
    static std::mutex m;
    return m;
}

std::map<QString, Keeper>& keepers()
{
    static std::map<QString, Keeper> k;
    return k;
}

// A journal as kept: its file (device and number) with its size and last change, so that the same file
// written anew since is another journal.
using Identity = std::tuple<quint64, quint64, qint64, qint64, qint64>;

Identity identityOf(const struct stat& st)
{
    // The nanoseconds tell apart two journals of equal size written to the same file within one
    // second.
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec)};
}

// Where each journal of the run was kept.
std::map<Identity, QString>& kept()
{
    static std::map<Identity, QString> k;
    return k;
}

QString key(const QString& fileName)
{
    // Relative and absolute spellings meet in one key, but links are not resolved: a path through
    // a link is a key of its own.
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace

void Set(const QString& fileName, Keeper keep)
{
    const std::lock_guard<std::mutex> lock(mutex());
    if (keep)
        keepers()[key(fileName)] = std::move(keep);
    else
        keepers().erase(key(fileName));
}

bool Keep(const QString& fileName, const FolderEntries::Entry& journal)
{
    const Identity which = identityOf(journal.Stat());
    Keeper keep;
    {
        const std::lock_guard<std::mutex> lock(mutex());
        const auto found = keepers().find(key(fileName));
        if (found == keepers().end())
            return false;
        if (kept().count(which) != 0)
            return true;
        // Copied, so that a Set on another thread cannot destroy the function while it runs.
        keep = found->second;
    }
    // The keeper runs outside the lock: it copies the journal, which may take its time.
    QString path;
    try {
        path = keep(journal);
    } catch (...) {
        return false;
    }
    // Nothing is recorded for a failed attempt, so the next call asks the keeper again.
    if (path.isEmpty())
        return false;
    const std::lock_guard<std::mutex> lock(mutex());
    kept()[which] = path;
    return true;
}

QString KeptAt(const struct stat& st)
{
    const std::lock_guard<std::mutex> lock(mutex());
    const auto found = kept().find(identityOf(st));
    return found == kept().end() ? QString() : found->second;
}

QString StaysText(const QString& folder, const QString& name, const struct stat& st)
{
    const QString path = KeptAt(st);
    if (path.isEmpty())
        return {};
    const QFileInfo copy(path);
    const QString shownFolder = QDir::toNativeSeparators(
        folder.endsWith(QLatin1Char('/')) ? folder : QString(folder + QLatin1Char('/')));
    // The arguments are filled in by one call, so a "%1" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("Eine Kopie davon ist als „%1“ im Ordner '%2' gesichert. Das Programm kann die "
                          "Journaldatei nicht entfernen, weil sie dem Benutzerkonto „%3“ gehört: Bitten Sie "
                          "die Person mit diesem Benutzerkonto oder den Administrator, die Datei „%4“ aus "
                          "dem Ordner '%5' zu entfernen; bis dahin kann die Datenbank weder gelesen noch "
                          "gespeichert werden.")
        .arg(copy.fileName(), QDir::toNativeSeparators(copy.absolutePath() + QLatin1Char('/')),
             Accounts::NameOf(st.st_uid), name, shownFolder);
}
#endif

} // namespace ado::JournalAside
