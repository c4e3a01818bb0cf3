#include "app/HotJournalAtStart.h"

#include "app/AutoBackupKinds.h"
#include "app/ZgnRecovery.h"
#include "core/AppFolders.h"
#include "dblib/ZgnDBCheck.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RollbackJournal.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/KalmoError.h"
#include "platform/base/WorkCopyFolder.h"
#include "platform/shell/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <unistd.h>

HotJournalAtStart::HotJournalAtStart(QString dataPath, QDateTime now)
    : m_dataPath(std::move(dataPath)), m_now(std::move(now))
{
}

QString HotJournalAtStart::journalNotAppliedText(const QString& kept, const QString& why) const
{
    return QStringLiteral("Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start eine Journaldatei, %2: "
                          "Ihre Zeugnisdatenbank bleibt, wie sie lag, und die Journaldatei wurde nicht "
                          "angewendet, sondern von dort entfernt und als „%3“ im Ordner '%4' gesichert.")
        .arg(m_dataPath, why, QFileInfo(kept).fileName(), QFileInfo(kept).absolutePath() + QLatin1Char('/'));
}

#ifdef Q_OS_UNIX
namespace {

using Owner = ado::RollbackJournal::Owner;

const QString JournalEnding = QStringLiteral("-journal");

// Whether the regular file open as entry holds the same bytes as the file at path (reached on her own way).
bool sameBytes(const FolderEntries::Entry& entry, const QString& path)
{
    const FolderEntries::Entry other =
        EntryWay::Open(path, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
    if (!entry || !other || entry.Stat().st_size != other.Stat().st_size)
        return false;
    QByteArray a(1 << 16, Qt::Uninitialized);
    QByteArray b(1 << 16, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(entry.Fd(), a.data(), size_t(a.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        ssize_t got = 0;
        while (got < n) {
            const ssize_t m = ::pread(other.Fd(), b.data() + got, size_t(n - got), at + got);
            if (m < 0 && errno == EINTR)
                continue;
            if (m <= 0)
                return false;
            got += m;
        }
        if (std::memcmp(a.constData(), b.constData(), size_t(n)) != 0)
            return false;
        at += n;
    }
}

// Whether the database at path, a work copy, is a sound report-card database by SQLite's full check: the
// engine rolls a journal beside it back as it opens it, as it would her file.
bool soundThroughout(const QString& path)
{
    try {
        {
            ado::Connection conn;
            conn.Open(path);
            if (!conn.IsWholeThroughout())
                return false;
        }
        return ZgnDBCheck::Check(path) == ZgnDBHealth::Sound;
    } catch (const KalmoError& e) {
        if (ado::IsDamage(e))
            return false;
        throw;
    }
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file and the journal judged on work copies, never on themselves: whether the file rolled back with
// the journal is sound, whether the file as it lies is, and whether the rollback leaves its database as it
// lies.
struct Judged {
    bool rolledBack = false;
    bool asLies = false;
    bool unchanged = false;
};

Judged judge(const FolderEntries::Entry& file, const FolderEntries::Entry& journal)
{
    WorkCopyFolder work;
    if (!work.IsValid())
        throw KalmoError(
            KalmoError::PathNotFound,
            QStringLiteral("Für den Blick auf die Zeugnisdatenbank und die Journaldatei neben ihr "
                           "kann kein Arbeitsordner angelegt werden."),
            QStringLiteral("HotJournalAtStart"), ENOENT);
    const QString asLies = work.FilePath(QStringLiteral("Stand.qmd"));
    const QString rolledBack = work.FilePath(QStringLiteral("Zurueck.qmd"));
    shell::ReplaceFileByCopy(file, asLies);
    shell::ReplaceFileByCopy(journal, rolledBack + JournalEnding);
    shell::ReplaceFileByCopy(file, rolledBack);
    Judged judged;
    judged.rolledBack = soundThroughout(rolledBack);
    judged.asLies = soundThroughout(asLies);
    // The rollback cuts the file to its length before the store: what lay beyond it is no page of the
    // database as it lies, whose first page (with its count of pages) the rollback left as it was.
    const QByteArray back = bytesOf(rolledBack);
    judged.unchanged = judged.rolledBack && judged.asLies && bytesOf(asLies).startsWith(back);
    return judged;
}

// What becomes of the journal.
enum class Step {
    // Left beside the file for the engine, the two kept as they lay first.
    RollBack,
    // So, and said: the file as it lay was a whole database as well.
    RollBackSaid,
    // Kept aside and gone from beside the file, which stays as it lay: the journal is not its own, or
    // breaks it.
    Aside,
    // So, and said as the choice between two whole states it was.
    AsideBothWhole,
};

Step decide(Owner owner, bool stampKept, const Judged& judged)
{
    if (judged.rolledBack && !judged.asLies)
        return Step::RollBack;
    if (!judged.rolledBack && judged.asLies)
        return Step::Aside;
    if (!judged.rolledBack)
        // Broken either way: the damaged database's own way, with both kept as they lay.
        return Step::RollBack;
    if (judged.unchanged)
        return Step::RollBack;
    // Both whole: her own commit broken off (or one whose stamp no build of ours wrote) is rolled back; a
    // copy of her database changed since by a program that stamps nothing bears her stamp still, and stays.
    return owner == Owner::Own || !stampKept ? Step::RollBackSaid : Step::AsideBothWhole;
}

} // namespace

HotJournalAtStart::Outcome HotJournalAtStart::Settle(const std::function<QString()>& folderOf) const
{
    Outcome out;
    const QString db = AppFolders::ZgnDBFileName();
    const DataFolder& data = DataFolder::Current();
    const FolderEntries::Entry journal = data.Open(db + JournalEnding, FolderEntries::Kind::File);
    if (!journal)
        return out;
    // The engine's own sign of a journal to roll back: a first byte that is not zero.
    const std::optional<QByteArray> head = FolderEntries::ReadOpenStart(journal, 1);
    if (!head)
        return out;
    if (head->isEmpty() || head->at(0) == '\0') {
        out.silentJournal = true;
        return out;
    }
    const FolderEntries::Entry file = data.Open(db, FolderEntries::Kind::File);
    if (!file)
        return out;
    bool stampKept = false;
    const Owner owner = ado::RollbackJournal::WrittenFor(file.Fd(), journal.Fd(), &stampKept);
    const Step step = owner == Owner::NotOwn ? Step::Aside : decide(owner, stampKept, judge(file, journal));
    // Made only now: a start without a journal to keep makes no folder for it.
    const QString folder = folderOf();
    if (step == Step::Aside || step == Step::AsideBothWhole) {
        const QString kept = KeepJournalAside(folder, m_now, journal);
        if (data.RemoveOwn(db + JournalEnding)) {
            out.journalAside = kept;
            out.said = journalNotAppliedText(
                kept, step == Step::Aside
                          ? QStringLiteral("die nicht zu ihr gehört")
                          : QStringLiteral("die sie auf einen anderen, ebenfalls vollständigen "
                                           "Stand zurückgesetzt hätte"));
            return out;
        }
        // One that cannot go from there is kept with her file as a pair, as any other.
        EntryWay::RemoveOwn(kept, EntryWay::Rule::OwnWay);
    }
    // The same file and journal kept so at an earlier start (a start refused with them, and started
    // again) are kept once.
    for (const QString& earlier : EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay))
        if (AutoBackupKinds::Is(AutoBackupKinds::Kind::AtStart, earlier) &&
            sameBytes(file, folder + earlier) && sameBytes(journal, folder + earlier + JournalEnding)) {
            out.pair = folder + earlier;
            break;
        }
    if (out.pair.isEmpty()) {
        const QString name = ZgnRecovery::FreeName(folder, m_now, [](const QDateTime& at) {
            return AutoBackupKinds::FileName(AutoBackupKinds::Kind::AtStart, at);
        });
        // The journal first: a file that a journal belongs to is never there without it.
        shell::ReplaceFileByCopy(journal, folder + name + JournalEnding);
        shell::ReplaceFileByCopy(file, folder + name);
        out.pair = folder + name;
    }
    if (step == Step::RollBackSaid)
        out.said =
            QStringLiteral("Neben Ihrer Zeugnisdatenbank im Ordner '%1' lag beim Start die Journaldatei "
                           "eines abgebrochenen Speicherns, die angewendet wurde: An ihrer Stelle steht "
                           "der Stand vor diesem Speichern, und die Zeugnisdatenbank und die "
                           "Journaldatei, wie sie lagen, sind als „%2“ und „%2-journal“ im Ordner '%3' "
                           "gesichert.")
                .arg(m_dataPath, QFileInfo(out.pair).fileName(),
                     QFileInfo(out.pair).absolutePath() + QLatin1Char('/'));
    return out;
}

QString HotJournalAtStart::KeepJournalAside(const QString& folder, const QDateTime& now,
                                            const FolderEntries::Entry& journal)
{
    const auto nameAt = [](const QDateTime& when) {
        return AutoBackupKinds::FileName(AutoBackupKinds::Kind::JournalAside, when);
    };
    const QString kept = folder + ZgnRecovery::FreeName(folder, now, nameAt);
    shell::ReplaceFileByCopy(journal, kept);
    return kept;
}

QString HotJournalAtStart::KeepDamagedOnce(const QString& folder, const QDateTime& now)
{
    const FolderEntries::Entry file =
        DataFolder::Current().Open(AppFolders::ZgnDBFileName(), FolderEntries::Kind::File);
    if (!file)
        throw KalmoError(KalmoError::PathNotFound,
                         QStringLiteral("Die Zeugnisdatenbank kann nicht gelesen werden."),
                         QStringLiteral("HotJournalAtStart"), ENOENT);
    for (const QString& earlier : EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay))
        if (AutoBackupKinds::Is(AutoBackupKinds::Kind::Damaged, earlier) && sameBytes(file, folder + earlier))
            return folder + earlier;
    const QString kept = folder + ZgnRecovery::FreeName(folder, now, [](const QDateTime& at) {
                             return AutoBackupKinds::FileName(AutoBackupKinds::Kind::Damaged, at);
                         });
    shell::ReplaceFileByCopy(file, kept);
    return kept;
}

#endif
