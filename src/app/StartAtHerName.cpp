#include "app/StartAtHerName.h"

#include "app/AutoBackupKinds.h"
#include "app/HotJournalAtStart.h"
#include "app/StartWording.h"
#include "app/UnreadAtStart.h"
#include "app/ZgnRecovery.h"
#include "app/clsApp.h"
#include "core/AppFolders.h"
#include "core/HomeKeepFolder.h"
#include "core/OwnFolder.h"
#include "core/SettingsNotTaken.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "platform/ado/Connection.h"
#include "platform/ado/JournalJudge.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The question before an empty database goes into a folder while a settings file that was not taken
// may have said where her data lie: she is asked, not handed an empty program that looks as if her
// classes were gone.
QString notTakenQuestion(const QString& dataPath, const QString& namedFolder)
{
    const QString found =
        namedFolder.isEmpty()
            ? QStringLiteral(
                  "Im Datenordner '%1' gibt es keine Zeugnisdatenbank, und eine Einstellungsdatei, "
                  "die sagen könnte, wo Ihre Daten liegen, wurde nicht übernommen.")
                  .arg(dataPath)
            : QStringLiteral("Im Datenordner '%1' gibt es keine Zeugnisdatenbank, und die Einstellungsdatei, "
                             "die nicht übernommen wurde, nannte den Datenordner '%2'.")
                  .arg(dataPath, namedFolder);
    return found +
           QStringLiteral(" Neue, leere Datenbank anlegen? Danach können Sie unter Extras → Optionen den "
                          "Datenordner Ihrer Daten wieder wählen; „Nein“ beendet das Programm, ohne "
                          "etwas anzulegen.");
}

// The question before a missing report-card database is made empty; none for the standard folder's
// first start, which makes its database unasked. A chosen folder without one is asked about, and so
// is any folder while a settings file that was not taken lies beside the hives.
QString missingZgnDBQuestion(const ZgnRecovery& rec, const QString& dataPath)
{
    if (AppFolders::IsChosenWithoutDatabase(dataPath))
        return rec.NoDatabaseQuestion();
    QString namedFolder;
    if (SettingsNotTaken::Exist(&namedFolder))
        return notTakenQuestion(dataPath, namedFolder);
    return QString();
}

// Puts a report-card database in place of the missing one as the teacher chooses; false when she
// ends the start instead. Without a question, the database is made unasked.
bool makeMissingZgnDB(const ZgnRecovery& rec, const ZgnRecovery::Finding& found, const QString& question)
{
    // No title of its own: its boxes show the program's name.
    const QString title;
    if (!found.backup) {
        // A folder the teacher chose that holds none is most often a stick that is not plugged in,
        // and her work would land on the computer's own disk beneath it.
        if (!question.isEmpty() && forms::MsgBox(question, forms::Buttons::YesNo, forms::Icon::Question,
                                                 title, 2, forms::Answer::No) != forms::Answer::Yes)
            return false;
        rec.StartEmpty();
        return true;
    }
    const forms::Answer answer =
        forms::MsgBox(rec.MissingQuestion(*found.backup), forms::Buttons::YesNoCancel, forms::Icon::Question,
                      title, 1, forms::Answer::Cancel);
    if (answer == forms::Answer::Yes) {
        rec.PutBackupInPlace(found.backup->path);
        forms::MsgBox(ZgnRecovery::Restored(*found.backup), forms::Buttons::OKOnly, forms::Icon::Information,
                      title);
    } else if (answer == forms::Answer::No) {
        rec.StartEmpty();
    }
    return answer == forms::Answer::Yes || answer == forms::Answer::No;
}

#ifdef Q_OS_UNIX
const QString DbName = QStringLiteral("Kalmo7.qmd");

// What she may do with the entry st, another account's or hers, in the folder open as folder: remove or
// replace it, write it, only read it. A file is hers to replace where the folder lets her (a colleague's
// damaged database in a group folder without the sticky bit); a companion is hers to remove only where it is
// her own, since the program removes no other account's file beside the database, wherever the folder
// would let it.
StartTable::Rights rightsOver(const FolderEntries::Entry& folder, const struct stat& st, bool companion)
{
    const bool own = st.st_uid == ::geteuid();
    if (own && FolderEntries::MayRemove(folder, true, false))
        return StartTable::Rights::Hers;
    if (!own && !companion && FolderEntries::MayRemove(folder, false, false))
        return StartTable::Rights::Hers;
    return Accounts::ModeGrants(st, true) || own ? StartTable::Rights::MayWrite : StartTable::Rights::MayRead;
}

#endif

} // namespace

StartAtHerName::StartAtHerName(clsApp& app) : m_app(app) {}

QString StartAtHerName::autoFolder() const
{
    const clsSettingsOpt* opt = m_app.m_settings ? m_app.m_settings->Optionen() : nullptr;
    return opt ? QDir::toNativeSeparators(QDir::cleanPath(opt->FolderAutoBackup())) : QString();
}

QString StartAtHerName::keepFolder(StartTable::Named& named, QString* refusal) const
{
    const ZgnRecovery rec = m_app.recovery();
    const ZgnRecovery::KeepPlace keepAt = rec.WhereKept();
    named.notInAutoFolder.clear();
    if (!keepAt.inHome) {
        try {
            return rec.AutoBackupFolder();
        } catch (const KalmoError& e) {
            // The folder could not be made after all: her home's takes it, said with why.
            ZgnRecovery::KeepPlace home = keepAt;
            home.autoRefused = int(e.SystemError()) != 0 ? int(e.SystemError()) : ENOTDIR;
            named.notInAutoFolder = StartWording::NotInAutoFolder(home, autoFolder());
        }
    } else {
        named.notInAutoFolder = StartWording::NotInAutoFolder(keepAt, autoFolder());
    }
    return HomeKeepFolder::Provide(refusal);
}

#ifdef Q_OS_UNIX
QString StartAtHerName::Companion::Shown() const
{
    return kind == StartTable::Kind::KeptLog ? QFileInfo(keptPath).fileName() : DbName + ending;
}

QStringList StartAtHerName::keepFolders() const
{
    QStringList folders;
    for (const QString& folder : {autoFolder(), HomeKeepFolder::Path()})
        if (!folder.isEmpty())
            folders << QDir::cleanPath(folder) + QLatin1Char('/');
    folders.removeDuplicates();
    return folders;
}

StartAtHerName::AtHerName StartAtHerName::Judge() const
{
    using StartTable::Kind;
    using StartTable::Verdict;
    AtHerName at;
    const DataFolder& data = DataFolder::Current();
    at.folder = data.OpenFolder(QString());
    at.file = data.Open(DbName, FolderEntries::Kind::File);
    // Each companion is an entry of its own: none is left unread because another lies beside it.
    const std::pair<QString, Kind> endings[] = {{QStringLiteral("-journal"), Kind::Journal},
                                                {QStringLiteral("-wal"), Kind::Log},
                                                {QStringLiteral("-shm"), Kind::Index}};
    for (const auto& [ending, kind] : endings)
        if (FolderEntries::Entry entry = data.Open(DbName + ending, FolderEntries::Kind::File)) {
            Companion c;
            c.ending = ending;
            c.kind = kind;
            c.entry = std::move(entry);
            c.rights = rightsOver(at.folder, c.entry.Stat(), true);
            if (c.rights != StartTable::Rights::Hers)
                c.owner = Accounts::NameOf(c.entry.Stat().st_uid);
            at.beside.push_back(std::move(c));
        }
    for (const QString& name : data.Names(QString()))
        if (name.startsWith(DbName + QStringLiteral("-mj"))) {
            Companion c;
            c.ending = name.mid(DbName.size());
            c.kind = Kind::SuperJournal;
            c.verdict = Verdict::Alone;
            at.beside.push_back(std::move(c));
        }

    StartTable::FileCase& found = at.found;
    if (!at.file) {
        found.file = StartTable::File::Missing;
    } else {
        found.file = HotJournalAtStart::JudgeFile(at.file);
        found.rights = rightsOver(at.folder, at.file.Stat(), false);
        if (found.rights != StartTable::Rights::Hers)
            at.owner = Accounts::NameOf(at.file.Stat().st_uid);
        if (const std::optional<QByteArray> header = FolderEntries::ReadOpenStart(at.file, 20);
            header && ado::RegularFileVfs::CarriesLogMark(header->constData(), std::size_t(header->size())))
            found.mark = StartTable::Mark::Log;
    }
    const bool whole = found.file == StartTable::File::Whole;
    const auto rowOf = [&found](const Companion& c) {
        return &StartTable::Find(
            StartTable::CompanionCase{found.file, c.kind, c.verdict, c.rights, found.rights});
    };
    const auto withoutFile = [](const Companion& c) {
        if (c.entry.Stat().st_size == 0)
            return Verdict::Empty;
        return c.kind == Kind::Journal && ado::JournalJudge::RollsNothingBack(c.entry) ? Verdict::Zeroed
                                                                                       : Verdict::NotOwn;
    };
    // Journals first: a log is no longer shown to be the file's own once a journal changes the file.
    bool journalHelps = false;
    for (Companion& c : at.beside)
        if (c.kind == Kind::Journal) {
            c.verdict = !at.file ? withoutFile(c) : HotJournalAtStart::JudgeJournal(at.file, c.entry, whole);
            c.row = rowOf(c);
            journalHelps = journalHelps || (!whole && (c.row->fate == StartTable::Fate::Engine ||
                                                       c.row->fate == StartTable::Fate::ReadThrough));
        }
    // A log an earlier start applied is known by the copy it kept of it as applied.
    const QStringList keptIn = keepFolders();
    const auto appliedBefore = [&keptIn](const Companion& c, AutoBackupKinds::Kind kind) {
        for (const QString& folder : keptIn)
            if (const QString kept = HotJournalAtStart::KeptBefore(folder, kind, c.entry); !kept.isEmpty())
                return kept;
        return QString();
    };
    std::optional<Verdict> logVerdict;
    for (Companion& c : at.beside)
        if (c.kind == Kind::Log) {
            if (!at.file)
                c.verdict = withoutFile(c);
            else if (c.entry.Stat().st_size == 0)
                c.verdict = Verdict::Empty;
            else if (whole && !(c.keptPath = appliedBefore(c, AutoBackupKinds::Kind::LogApplied)).isEmpty())
                c.verdict = Verdict::Applied;
            else
                c.verdict = HotJournalAtStart::JudgeLog(at.file, c.entry, whole);
            if (journalHelps && c.verdict == Verdict::Own)
                c.verdict = Verdict::Unproven;
            logVerdict = c.verdict;
            c.row = rowOf(c);
        }
    // An index is read with its log, or by nobody.
    for (Companion& c : at.beside)
        if (c.kind == Kind::Index) {
            c.verdict = logVerdict ? *logVerdict : Verdict::Alone;
            if (c.verdict == Verdict::Applied)
                c.keptPath = appliedBefore(c, AutoBackupKinds::Kind::LogIndexApplied);
            if (c.verdict == Verdict::Applied && c.keptPath.isEmpty())
                c.verdict = Verdict::NotOwn;
            c.row = rowOf(c);
        } else if (c.kind == Kind::SuperJournal) {
            c.row = rowOf(c);
        }
    // Beside a file that is not whole, the logs earlier starts kept aside are looked at again: one may hold
    // her newest data (a colleague's start moved his log aside, or she declined a backup).
    if (at.file && !whole)
        for (const QString& folder : keptIn) {
            // The very log beside the file is judged there already: its copy kept here is passed over.
            QStringList besideToo;
            for (const Companion& b : at.beside)
                if (b.kind == Kind::Log && b.entry)
                    besideToo << HotJournalAtStart::KeptBefore(folder, AutoBackupKinds::Kind::LogAside,
                                                               b.entry);
            for (const QString& kept :
                 HotJournalAtStart::KeptAside(folder, AutoBackupKinds::Kind::LogAside)) {
                if (besideToo.contains(kept))
                    continue;
                Companion c;
                c.kind = Kind::KeptLog;
                c.keptPath = kept;
                c.entry = EntryWay::Open(kept, EntryWay::Rule::OwnWay, FolderEntries::Kind::File);
                if (!c.entry)
                    continue;
                c.verdict = HotJournalAtStart::JudgeLog(at.file, c.entry, false);
                if (journalHelps && c.verdict == Verdict::Own)
                    c.verdict = Verdict::Unproven;
                if (c.verdict != Verdict::Own && c.verdict != Verdict::Unproven)
                    continue;
                c.row = rowOf(c);
                at.beside.push_back(std::move(c));
            }
        }
    QList<StartTable::Fate> fates;
    for (const Companion& c : at.beside)
        fates << c.row->fate;
    found = StartTable::Leaves(found, fates);
    return at;
}
#endif

bool StartAtHerName::Settle(QStringList* said)
{
    const QString db = m_app.m_dataPath + AppFolders::ZgnDBFileName();
    // A link (or a FIFO, a folder) put in the database's place is said as it is: nothing is made,
    // restored or opened through it. Another account's file there that she may read is judged by the table
    // (what she may do with it is a column of its rows): her own file beside it is hers to move aside first.
    if (const QString refusal = ado::Connection::Refusal(db, false); !refusal.isEmpty()) {
        forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Critical);
        return false;
    }
#ifdef Q_OS_UNIX
    AtHerName at;
    try {
        at = Judge();
    } catch (const KalmoError& e) {
        // The judgement itself failed: said as itself, and nothing is changed.
        QString why = e.Description().trimmed();
        QString advice;
        if (const qsizetype at = why.indexOf(QStringLiteral(" » ")); at >= 0) {
            advice = why.mid(at);
            why.truncate(at);
        }
        forms::MsgBox(
            QStringLiteral("Was im Datenordner '%1' unter dem Namen der Zeugnisdatenbank liegt, konnte "
                           "beim Start nicht geprüft werden. %2 Das Programm lässt alles, wie es ist, "
                           "und wird beendet.%3")
                .arg(m_app.m_dataPath, why, advice),
            forms::Buttons::OKOnly, forms::Icon::Critical);
        return false;
    }
    return settle(at, said);
#else
    // The files at her name are judged through the system's descriptors only where there are such.
    Q_UNUSED(said);
    return true;
#endif
}

#ifdef Q_OS_UNIX
bool StartAtHerName::removeBeside(const AtHerName& at, StartTable::Fate fate, QString* failed) const
{
    // Only her own goes; each kept before.
    for (const Companion& c : at.beside) {
        if (!c.row || c.row->fate != fate || !c.entry || c.kind == StartTable::Kind::KeptLog ||
            c.rights != StartTable::Rights::Hers)
            continue;
        if (!DataFolder::Current().RemoveOwn(DbName + c.ending) && failed->isEmpty())
            *failed = DbName + c.ending;
    }
    return failed->isEmpty();
}

bool StartAtHerName::emptyBeside(const AtHerName& at, QString* failed) const
{
    for (const Companion& c : at.beside) {
        const bool applied =
            c.row->fate == StartTable::Fate::Applied && c.rights == StartTable::Rights::MayWrite;
        if ((c.row->fate != StartTable::Fate::Emptied && !applied) || !c.entry ||
            c.kind == StartTable::Kind::KeptLog)
            continue;
        // The very file judged and kept: another one put at its name since is not cut.
        const FolderEntries::Entry now =
            DataFolder::Current().Open(DbName + c.ending, FolderEntries::Kind::File, O_RDWR);
        const bool cut = now && FolderEntries::SameEntry(now.Stat(), c.entry.Stat()) &&
                         ::ftruncate(now.Fd(), 0) == 0 && ::fsync(now.Fd()) == 0;
        if (!cut && failed->isEmpty())
            *failed = DbName + c.ending;
    }
    return failed->isEmpty();
}

bool StartAtHerName::settle(AtHerName& at, QStringList* said)
{
    using StartTable::Fate;
    using Way = StartTable::Way;
    const ZgnRecovery rec = m_app.recovery();
    const QDateTime now = m_app.m_now();
    const clsSettingsOpt* opt = m_app.m_settings ? m_app.m_settings->Optionen() : nullptr;
    const StartTable::File fileState = at.found.file;
    StartTable::Named named;
    named.dataPath = m_app.m_dataPath;
    named.owner = at.owner;
    named.fileOwner = at.owner;
    if (fileState == StartTable::File::Foreign)
        named.problem = rec.Problem(ZgnDBHealth::Foreign);
    else if (fileState != StartTable::File::Whole && fileState != StartTable::File::Missing)
        named.problem = rec.Problem(ZgnDBHealth::Damaged);
    else if (fileState == StartTable::File::Missing)
        named.problem = QStringLiteral("Im Datenordner '%1' fehlt die Zeugnisdatenbank „%2“.")
                            .arg(m_app.m_dataPath, DbName);
    if (const std::optional<KalmoError> refused = ado::Connection::WritesRefused(m_app.m_dataPath + DbName))
        named.refusal = refused->Description();
    const auto lies = [&at](Fate fate) {
        return std::any_of(at.beside.cbegin(), at.beside.cend(),
                           [fate](const Companion& c) { return c.row->fate == fate && c.entry; });
    };
    // The companions of a fate beside the file (not those kept at earlier starts), as the keep takes them.
    const auto of = [&at](Fate fate) {
        std::vector<HotJournalAtStart::Companion> files;
        for (const Companion& c : at.beside)
            if (c.row->fate == fate && c.entry && c.kind != StartTable::Kind::KeptLog)
                files.push_back({c.ending, FolderEntries::SameFile(c.entry.Fd())});
        return files;
    };
    // What blocks names its own owner: the very entry that blocks, and each other one with its own.
    for (const Companion& c : at.beside)
        if (c.row->fate == Fate::Blocks || c.row->fate == Fate::ReadThrough) {
            if (named.companion.isEmpty()) {
                named.companion = c.Shown();
                named.owner = c.owner;
            } else {
                named.alsoBlocking.append({c.Shown(), c.owner});
            }
        }
    // The logs kept aside at earlier starts that are named, where they are kept.
    for (const Companion& c : at.beside)
        if (c.row->fate == Fate::Named)
            named.keptLogs << QStringLiteral("„%1“ im Ordner '%2'")
                                  .arg(QFileInfo(c.keptPath).fileName(),
                                       QDir::toNativeSeparators(QFileInfo(c.keptPath).absolutePath()) +
                                           QLatin1Char('/'));
    // The companion kept with the file as its pair, as the sentences of a file not whole name it.
    QString pairCompanion;
    for (const Companion& c : at.beside)
        if (c.row->fate == Fate::WithFile) {
            pairCompanion = c.Shown();
            named.companionEmpty = c.verdict == StartTable::Verdict::Empty;
            named.companionZeroed = c.verdict == StartTable::Verdict::Zeroed;
        }

    // What backups there are counts only for a file she may put another in place of.
    QString keepIn;
    QString keepRefusal;
    std::optional<ZgnRecovery::Backup> backup;
    if (fileState != StartTable::File::Whole && fileState != StartTable::File::Missing &&
        at.found.helped == StartTable::Helped::None && at.found.held == StartTable::Held::Free &&
        at.found.rights == StartTable::Rights::Hers) {
        keepIn = keepFolder(named, &keepRefusal);
        if (keepIn.isEmpty()) {
            at.found.backups = StartTable::Backups::KeepTakesNothing;
        } else {
            backup = ZgnRecovery::NewestSoundBackup(opt ? opt->FolderAutoBackup() : QString(),
                                                    opt ? opt->FolderBackup() : QString());
            at.found.backups = backup ? StartTable::Backups::Whole : StartTable::Backups::None;
        }
    }
    const StartTable::FileRow& row = StartTable::Find(at.found);
    named.fileChanges = lies(Fate::Engine) || lies(Fate::Applied) || row.way == Way::ApplyLog;
    // Where what is kept goes, made only once something is kept.
    const auto keepHere = [&]() -> QString {
        if (keepIn.isEmpty())
            keepIn = keepFolder(named, &keepRefusal);
        if (keepIn.isEmpty())
            throw KalmoError(KalmoError::PathNotFound, keepRefusal, QStringLiteral("StartAtHerName"), ENOENT);
        named.keptFolder = keepIn;
        return keepIn;
    };
    const auto ends = [&](StartTable::Sentence sentence) {
        forms::MsgBox(StartTable::Said(sentence, named), forms::Buttons::OKOnly, forms::Icon::Critical);
        return false;
    };
    // A sentence, with where it is kept where that is her home's folder.
    const auto sentenceOf = [&](StartTable::Sentence sentence, const StartTable::Named& n) {
        QString text = StartTable::Said(sentence, n);
        if (!text.isEmpty() && !n.notInAutoFolder.isEmpty() && !text.contains(n.notInAutoFolder))
            text += QStringLiteral(" Gesichert wurde dort, %1.").arg(n.notInAutoFolder);
        return text;
    };
    // Every fate its way carries out, or nothing at all: a case the table decides otherwise changes nothing.
    for (const Companion& c : at.beside)
        if (!StartTable::Carries(row.way, c.row->fate))
            return ends(StartTable::Sentence::NoRow);
    if (row.way == Way::EndNothingKept) {
        named.whyNotKept = keepRefusal;
        return ends(row.sentence);
    }

    // Every byte that goes from her name is kept first, each copy flushed with its folder, before anything
    // at her name changes: a program ended between any two steps leaves what the next start finds again.
    QStringList keptSaid;
    try {
        for (const Fate fate : {Fate::Aside, Fate::Emptied}) {
            const std::vector<HotJournalAtStart::Companion> aside = of(fate);
            if (aside.empty())
                continue;
            const QStringList kept = HotJournalAtStart::KeepEachAside(keepHere(), now, aside);
            // kept is in the order of aside, which is that of the companions.
            qsizetype next = 0;
            for (const Companion& c : at.beside) {
                if (c.row->fate != fate || !c.entry || c.kind == StartTable::Kind::KeptLog)
                    continue;
                StartTable::Named n = named;
                n.companion = c.Shown();
                n.owner = fate == Fate::Emptied ? c.owner : named.owner;
                n.kept = QFileInfo(kept.at(next++)).fileName();
                keptSaid << sentenceOf(c.row->sentence, n);
            }
        }
        for (const Companion& c : at.beside)
            if (c.row->fate == Fate::KeptBefore) {
                StartTable::Named n = named;
                n.companion = c.Shown();
                n.kept = QFileInfo(c.keptPath).fileName();
                n.keptFolder =
                    QDir::toNativeSeparators(QFileInfo(c.keptPath).absolutePath()) + QLatin1Char('/');
                if (c.kind == StartTable::Kind::Log)
                    keptSaid << StartTable::Said(c.row->sentence, n);
            }
        if (const std::vector<HotJournalAtStart::Companion> engine = of(Fate::Engine); !engine.empty()) {
            const QString pair =
                HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind::AtStart, keepHere(), now, at.file, engine);
            StartTable::Named n = named;
            n.kept = QFileInfo(pair).fileName();
            for (const Companion& c : at.beside)
                if (c.row->fate == Fate::Engine)
                    keptSaid << sentenceOf(c.row->sentence, n);
        }
        if (row.keep == StartTable::Keep::PairAsLay) {
            // The file as it lies, before anything at her name changes (her own journals are kept with it
            // above, as the pair the engine rolls back).
            StartTable::Named n = named;
            n.kept = QFileInfo(HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind::AtStart, keepHere(), now,
                                                           at.file, {}))
                         .fileName();
            keptSaid << sentenceOf(row.sentence, n);
        }
        if (row.keep == StartTable::Keep::Damaged) {
            const QString kept = HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind::Damaged, keepHere(), now,
                                                             at.file, of(Fate::WithFile));
            named.kept = QFileInfo(kept).fileName();
            named.companion = pairCompanion;
        }
    } catch (const KalmoError& e) {
        // What was to be kept could be kept nowhere: said as itself, and the start ends with what lies at her
        // name as it lies.
        named.whyNotKept = e.Description();
        if (lies(Fate::Engine) || row.way == Way::StoresRefused)
            named.problem =
                QStringLiteral("Neben der Zeugnisdatenbank im Ordner '%1' liegt eine Journaldatei, mit "
                               "der das Programm die Datenbank erst öffnet, wenn beide gesichert sind.")
                    .arg(m_app.m_dataPath);
        else if (fileState == StartTable::File::Whole || named.problem.isEmpty())
            named.problem =
                QStringLiteral("Was im Datenordner '%1' unter dem Namen der Zeugnisdatenbank liegt, "
                               "wird vor jeder Änderung gesichert.")
                    .arg(m_app.m_dataPath);
        return ends(StartTable::Sentence::NothingKept);
    }
    keptSaid.removeAll(QString());
    // Where each is kept is noted before anything at her name changes: a program ended from here on leaves
    // the sentences for the next start to say.
    UnreadAtStart::Note(keptSaid);
    // Told as its own box, before any question or other sentence follows.
    const auto sayKeptNow = [&] {
        UnreadAtStart::Show(keptSaid);
        keptSaid.clear();
    };
    // What goes from beside her file goes only once kept; one that could not go stays, said, and never
    // reaches the engine: the start ends.
    QString failed;
    if (!removeBeside(at, Fate::Aside, &failed) || !emptyBeside(at, &failed) ||
        !removeBeside(at, Fate::KeptBefore, &failed)) {
        sayKeptNow();
        forms::MsgBox(
            QStringLiteral("„%1“ konnte im Datenordner '%2' weder entfernt noch geleert werden. Damit das "
                           "Programm die Datei nicht auf die Zeugnisdatenbank anwendet, öffnet es die "
                           "Zeugnisdatenbank nicht und wird beendet. » Entfernen Sie die Datei (eine "
                           "Kopie ist gesichert, wie gesagt), und starten Sie das Programm danach neu.")
                .arg(failed, m_app.m_dataPath),
            forms::Buttons::OKOnly, forms::Icon::Critical);
        return false;
    }

    try {
        switch (row.way) {
        case Way::Work:
            *said << keptSaid;
            return true;
        case Way::BackToJournal: {
            // The mark is the header's: the engine writes the header anew with the rollback journal's mark in
            // one transaction under its journal, her data and her stamp as they are.
            ado::Connection conn;
            conn.Open(m_app.m_dataPath + DbName);
            conn.ExecuteScript(QStringLiteral("PRAGMA main.user_version = %1").arg(conn.StampInFile()));
            conn.Close();
            *said << keptSaid;
            return true;
        }
        case Way::StoresRefused:
            sayKeptNow();
            if (!named.refusal.isEmpty()) {
                *said << StartTable::Said(row.sentence, named);
                return true;
            }
            // Nothing refuses her stores there after all: what blocks would reach the engine, so the start
            // ends, and only the account it belongs to, or the administrator, can remove it.
            return ends(StartTable::Sentence::OwnerCan);
        case Way::ApplyLog: {
            QString refusal;
            const QString work = OwnFolder::MakeWorkFolder(&refusal);
            if (work.isEmpty())
                throw KalmoError(KalmoError::PathNotFound, refusal, QStringLiteral("StartAtHerName"), ENOENT);
            const auto removeWork = qScopeGuard([&work] { OwnFolder::RemoveRunFolder(work); });
            const QString applied = work + DbName;
            sayKeptNow();
            const auto source = std::find_if(at.beside.cbegin(), at.beside.cend(), [](const Companion& c) {
                return c.row->fate == Fate::Applied &&
                       (c.kind == StartTable::Kind::Log || c.kind == StartTable::Kind::KeptLog);
            });
            HotJournalAtStart::ApplyLogInto(at.file, source->entry, applied);
            // The log kept as applied before the file changes (one kept at an earlier start is kept already);
            // it leaves the file's side only once the repaired copy is in place, so that a program ended in
            // between finds both again, and the next start knows it applied by that copy.
            const std::vector<HotJournalAtStart::Companion> log = of(Fate::Applied);
            const QStringList kept =
                log.empty() ? QStringList() : HotJournalAtStart::KeepEachAside(keepHere(), now, log, true);
            for (std::size_t i = 0; i < log.size(); ++i)
                if (log[i].ending == QLatin1String("-wal"))
                    named.companionKept = QFileInfo(kept.at(qsizetype(i))).fileName();
            named.companion = source->Shown();
            if (source->kind == StartTable::Kind::KeptLog)
                named.companionKept = QFileInfo(source->keptPath).fileName();
            // What is kept where is noted before the copy takes the file's place: a program ended right after
            // leaves it for the next start to say. The file as it lay is kept with its own companions already
            // (the table's keep).
            const QStringList box{sentenceOf(row.sentence, named)};
            UnreadAtStart::Note(box);
            ZgnRecovery::InRun run;
            run.readFrom = applied;
            run.damagedKept = true;
            try {
                rec.PutBackupInPlace(applied, run);
            } catch (...) {
                UnreadAtStart::Drop(box);
                throw;
            }
            *said << box;
            QString stays;
            removeBeside(at, Fate::WithFile, &stays);
            if (!removeBeside(at, Fate::Applied, &stays) || !emptyBeside(at, &stays)) {
                *said << QStringLiteral(
                             "„%1“ konnte nach dem Anwenden nicht aus dem Datenordner '%2' entfernt "
                             "werden; beim nächsten Start nimmt das Programm die Datei von dort weg.")
                             .arg(stays, m_app.m_dataPath);
                // Said in the start's box, which is noted as a whole.
                UnreadAtStart::Drop(box);
            }
            return true;
        }
        case Way::OfferBackup: {
            sayKeptNow();
            if (forms::MsgBox(ZgnRecovery::RestoreQuestion(StartTable::Said(row.sentence, named), *backup),
                              forms::Buttons::YesNo, forms::Icon::Question, QString(), 1,
                              forms::Answer::No) != forms::Answer::Yes)
                // The question said why the database cannot be opened and that „Nein“ ends.
                return false;
            // Kept with the file already: the restore keeps it not again, and nothing of it stays beside the
            // backup put in place, which the engine would apply to it.
            QString stays;
            removeBeside(at, Fate::WithFile, &stays);
            ZgnRecovery::InRun run;
            run.damagedKept = true;
            rec.PutBackupInPlace(backup->path, run);
            forms::MsgBox(ZgnRecovery::Restored(*backup), forms::Buttons::OKOnly, forms::Icon::Information);
            return true;
        }
        case Way::OfferNew: {
            sayKeptNow();
            if (forms::MsgBox(StartTable::Said(row.sentence, named), forms::Buttons::YesNo,
                              forms::Icon::Question, QString(), 2, forms::Answer::No) != forms::Answer::Yes)
                return false;
            QString stays;
            removeBeside(at, Fate::WithFile, &stays);
            rec.StartEmpty();
            return true;
        }
        case Way::Missing: {
            sayKeptNow();
            const ZgnRecovery::Finding found = rec.Look();
            if (!makeMissingZgnDB(rec, found, missingZgnDBQuestion(rec, m_app.m_dataPath)))
                return false;
            // The text bank waited for the database in a chosen folder.
            if (m_app.m_settings)
                m_app.m_settings->InitTextDB();
            return true;
        }
        case Way::EndOwnerCan:
            sayKeptNow();
            return ends(row.sentence);
        case Way::EndNothingKept:
            sayKeptNow();
            named.whyNotKept = keepRefusal;
            return ends(row.sentence);
        }
    } catch (const KalmoError& e) {
        // The step failed after what lay there was kept: said is what was done and what not, and the start
        // ends with what lies at her name as it lies now.
        sayKeptNow();
        QString done;
        if (!named.kept.isEmpty() && !named.keptFolder.isEmpty())
            done = QStringLiteral(" Die Datei, wie sie lag, ist als „%1“ im Ordner '%2' gesichert.")
                       .arg(named.kept, named.keptFolder);
        forms::MsgBox(QStringLiteral("Der Schritt, mit dem das Programm die Zeugnisdatenbank im Ordner '%1' "
                                     "wieder benutzbar machen wollte, ist nicht gelungen: %2%3 Was jetzt im "
                                     "Datenordner liegt, öffnet das Programm nicht; es wird beendet.")
                          .arg(m_app.m_dataPath, e.Description().trimmed(), done),
                      forms::Buttons::OKOnly, forms::Icon::Critical);
        return false;
    }
    return false;
}
#endif
