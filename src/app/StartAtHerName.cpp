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
#include "platform/ado/SqliteError.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <optional>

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

// The weakest of what she may do with the entry st, another account's or hers, in the folder open as folder:
// remove or replace it (hers, or anything where she may remove it), write it, only read it.
StartTable::Rights rightsOver(const FolderEntries::Entry& folder, const struct stat& st, bool replaced)
{
    const bool own = st.st_uid == ::geteuid();
    // The program removes no other account's file, wherever the folder would let it.
    if (own && (!replaced || FolderEntries::MayRemove(folder, true, false)))
        return StartTable::Rights::Hers;
    if (!own && replaced && FolderEntries::MayRemove(folder, false, false))
        return StartTable::Rights::Hers;
    return Accounts::ModeGrants(st, true) || own ? StartTable::Rights::MayWrite : StartTable::Rights::MayRead;
}

StartTable::Rights weaker(StartTable::Rights a, StartTable::Rights b)
{
    return int(a) >= int(b) ? a : b;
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
StartAtHerName::AtHerName StartAtHerName::look() const
{
    AtHerName at;
    const DataFolder& data = DataFolder::Current();
    at.folder = data.OpenFolder(QString());
    at.file = data.Open(DbName, FolderEntries::Kind::File);
    // The engine applies a log whatever else lies there; a journal is read only where no log is.
    for (const QString& ending : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (FolderEntries::Entry entry = data.Open(DbName + ending, FolderEntries::Kind::File))
            at.beside.push_back(HotJournalAtStart::Companion{ending, std::move(entry)});
    const auto lies = [&](const QString& ending) {
        return std::any_of(at.beside.cbegin(), at.beside.cend(),
                           [&](const HotJournalAtStart::Companion& c) { return c.ending == ending; });
    };
    // An index without its log is read by nobody, and stays; beside a log, a journal is never read.
    const QString unread = lies(QStringLiteral("-wal")) ? QStringLiteral("-journal") : QStringLiteral("-shm");
    std::erase_if(at.beside, [&](const HotJournalAtStart::Companion& c) { return c.ending == unread; });
    const auto lying = [&](const QString& ending) -> const FolderEntries::Entry* {
        for (const HotJournalAtStart::Companion& c : at.beside)
            if (c.ending == ending)
                return &c.entry;
        return nullptr;
    };
    const FolderEntries::Entry* log = lying(QStringLiteral("-wal"));
    const FolderEntries::Entry* journal = lying(QStringLiteral("-journal"));

    StartTable::Case& found = at.found;
    found.rights = StartTable::Rights::Hers;
    if (!at.file) {
        found.file = StartTable::File::Missing;
    } else {
        // Where nothing lies beside it, the engine reads the file itself as it lies.
        found.file = HotJournalAtStart::JudgeFile(
            at.file, at.beside.empty() ? m_app.m_dataPath + AppFolders::ZgnDBFileName() : QString());
        // Only a file that is not whole is ever replaced; one she may not read or write the opening refused.
        if (found.file != StartTable::File::Whole)
            found.rights = rightsOver(at.folder, at.file.Stat(), true);
        if (found.rights != StartTable::Rights::Hers)
            at.owner = Accounts::NameOf(at.file.Stat().st_uid);
    }
    const bool whole = found.file == StartTable::File::Whole;
    if (log) {
        at.companion = DbName + QStringLiteral("-wal");
        found.beside = at.file ? HotJournalAtStart::JudgeLog(at.file, *log, whole) : StartTable::Beside::Log;
    } else if (journal) {
        at.companion = DbName + QStringLiteral("-journal");
        at.companionEmpty = journal->Stat().st_size == 0;
        const std::optional<QByteArray> head = FolderEntries::ReadOpenStart(*journal, 1);
        at.companionZeroed = !at.companionEmpty && head && !head->isEmpty() && head->at(0) == '\0';
        found.beside = at.file ? HotJournalAtStart::JudgeJournal(at.file, *journal, whole)
                               : StartTable::Beside::NotOwnJournal;
    } else {
        found.beside = StartTable::Beside::Nothing;
        for (const QString& name : data.Names(QString()))
            if (name.startsWith(DbName + QStringLiteral("-mj")))
                found.beside = StartTable::Beside::SuperJournal;
    }
    for (const HotJournalAtStart::Companion& c : at.beside) {
        const StartTable::Rights over = rightsOver(at.folder, c.entry.Stat(), true);
        if (over != StartTable::Rights::Hers && int(over) >= int(found.rights))
            at.owner = Accounts::NameOf(c.entry.Stat().st_uid);
        found.rights = weaker(found.rights, over);
    }
    return at;
}
#endif

bool StartAtHerName::Settle(QString* said)
{
    const QString db = m_app.m_dataPath + AppFolders::ZgnDBFileName();
    // A link (or a FIFO, a folder) put in the database's place is said as it is: nothing is made,
    // restored or opened through it.
    if (const QString refusal = ado::Connection::Refusal(db); !refusal.isEmpty()) {
        forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Critical);
        return false;
    }
#ifdef Q_OS_UNIX
    AtHerName at;
    try {
        at = look();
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
    Q_UNUSED(said);
    return settleMissingOrDamaged();
#endif
}

#ifdef Q_OS_UNIX
void StartAtHerName::removeBeside(const AtHerName& at) const
{
    // Only her own goes; each kept before.
    for (const HotJournalAtStart::Companion& c : at.beside)
        DataFolder::Current().RemoveOwn(DbName + c.ending);
}

bool StartAtHerName::settle(AtHerName& at, QString* said)
{
    using Way = StartTable::Way;
    const ZgnRecovery rec = m_app.recovery();
    const QDateTime now = m_app.m_now();
    const clsSettingsOpt* opt = m_app.m_settings ? m_app.m_settings->Optionen() : nullptr;
    StartTable::Named named;
    named.dataPath = m_app.m_dataPath;
    named.companion = at.companion;
    named.companionEmpty = at.companionEmpty;
    named.companionZeroed = at.companionZeroed;
    named.owner = at.owner;
    if (at.found.file == StartTable::File::Foreign)
        named.problem = rec.Problem(ZgnDBHealth::Foreign);
    else if (at.found.file != StartTable::File::Whole && at.found.file != StartTable::File::Missing)
        named.problem = rec.Problem(ZgnDBHealth::Damaged);
    else if (at.found.file == StartTable::File::Missing)
        named.problem = QStringLiteral("Im Datenordner '%1' fehlt die Zeugnisdatenbank „%2“.")
                            .arg(m_app.m_dataPath, DbName);
    if (const std::optional<KalmoError> refused = ado::Connection::WritesRefused(m_app.m_dataPath + DbName))
        named.refusal = refused->Description();

    // What backups there are counts only for a file she may put another in place of.
    QString keepIn;
    QString keepRefusal;
    std::optional<ZgnRecovery::Backup> backup;
    const bool replaced =
        at.found.file != StartTable::File::Whole && at.found.file != StartTable::File::Missing &&
        at.found.beside != StartTable::Beside::OwnJournal && at.found.beside != StartTable::Beside::OwnLog;
    if (replaced && at.found.rights == StartTable::Rights::Hers) {
        keepIn = keepFolder(named, &keepRefusal);
        if (keepIn.isEmpty()) {
            at.found.backups = StartTable::Backups::KeepTakesNothing;
        } else {
            backup = ZgnRecovery::NewestSoundBackup(opt ? opt->FolderAutoBackup() : QString(),
                                                    opt ? opt->FolderBackup() : QString());
            at.found.backups = backup ? StartTable::Backups::Whole : StartTable::Backups::None;
        }
    }
    const StartTable::Row& row = StartTable::Find(at.found);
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
    // What is said in the start's one box, with where it is kept where that is her home's folder.
    const auto sayInBox = [&](StartTable::Sentence sentence) {
        QString text = StartTable::Said(sentence, named);
        if (!text.isEmpty() && !named.notInAutoFolder.isEmpty() && !text.contains(named.notInAutoFolder))
            text += QStringLiteral(" Gesichert wurde dort, %1.").arg(named.notInAutoFolder);
        *said = text;
    };
    // The file as it lies kept once before she is asked, and what lies beside it as the row says.
    const auto keepDamaged = [&] {
        const std::vector<HotJournalAtStart::Companion> none;
        if (row.keep == StartTable::Keep::AsideAndDamaged) {
            named.companionKept =
                QFileInfo(HotJournalAtStart::KeepAside(keepHere(), now, at.beside)).fileName();
            removeBeside(at);
        }
        const QString kept =
            HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind::Damaged, keepHere(), now, at.file,
                                        row.keep == StartTable::Keep::Damaged ? at.beside : none);
        named.kept = QFileInfo(kept).fileName();
    };
    try {
        switch (row.way) {
        case Way::Work:
            return true;
        case Way::StoresRefused:
            if (!named.refusal.isEmpty()) {
                sayInBox(row.sentence);
                return true;
            }
            // Nothing refuses her stores there after all (a journal whose header cannot tell whose it is):
            // one that is none of the file's own would reach the engine, so the start ends, and only the
            // account it belongs to, or the administrator, can remove it. Her own kind is rolled back.
            if (at.found.beside != StartTable::Beside::OwnJournal &&
                at.found.beside != StartTable::Beside::SpentJournal)
                return ends(StartTable::Sentence::OwnerCan);
            [[fallthrough]];
        case Way::RollBack: {
            const QString pair = HotJournalAtStart::KeepOnce(AutoBackupKinds::Kind::AtStart, keepHere(), now,
                                                             at.file, at.beside);
            named.kept = QFileInfo(pair).fileName();
            sayInBox(row.way == Way::RollBack ? row.sentence : StartTable::Sentence::None);
            return true;
        }
        case Way::Aside: {
            const QString kept = HotJournalAtStart::KeepAside(keepHere(), now, at.beside);
            named.kept = QFileInfo(kept).fileName();
            removeBeside(at);
            sayInBox(row.sentence);
            return true;
        }
        case Way::ApplyLog: {
            QString refusal;
            const QString work = OwnFolder::MakeWorkFolder(&refusal);
            if (work.isEmpty())
                throw KalmoError(KalmoError::PathNotFound, refusal, QStringLiteral("StartAtHerName"), ENOENT);
            const auto removeWork = qScopeGuard([&work] { OwnFolder::RemoveRunFolder(work); });
            const QString applied = work + DbName;
            HotJournalAtStart::ApplyLogInto(at.file, at.beside.front().entry, applied);
            const QString kept = HotJournalAtStart::KeepAside(keepHere(), now, at.beside);
            named.companionKept = QFileInfo(kept).fileName();
            removeBeside(at);
            QString keptIn;
            QString keptAs;
            ZgnRecovery::InRun run;
            run.readFrom = applied;
            run.keptIn = &keptIn;
            run.keptAs = &keptAs;
            rec.PutBackupInPlace(applied, run);
            named.kept = QFileInfo(keptAs).fileName();
            sayInBox(row.sentence);
            return true;
        }
        case Way::OfferBackup: {
            keepDamaged();
            if (forms::MsgBox(ZgnRecovery::RestoreQuestion(StartTable::Said(row.sentence, named), *backup),
                              forms::Buttons::YesNo, forms::Icon::Question, QString(), 1,
                              forms::Answer::No) != forms::Answer::Yes)
                // The question said why the database cannot be opened and that „Nein“ ends.
                return false;
            // Kept with the file already: the restore keeps it not again, and nothing of it stays beside the
            // backup put in place, which the engine would apply to it.
            removeBeside(at);
            ZgnRecovery::InRun run;
            run.damagedKept = true;
            rec.PutBackupInPlace(backup->path, run);
            forms::MsgBox(ZgnRecovery::Restored(*backup), forms::Buttons::OKOnly, forms::Icon::Information);
            return true;
        }
        case Way::OfferNew: {
            keepDamaged();
            if (forms::MsgBox(StartTable::Said(row.sentence, named), forms::Buttons::YesNo,
                              forms::Icon::Question, QString(), 2, forms::Answer::No) != forms::Answer::Yes)
                return false;
            removeBeside(at);
            rec.StartEmpty();
            return true;
        }
        case Way::Missing: {
            if (row.keep == StartTable::Keep::Companion && !at.beside.empty()) {
                const QString kept = HotJournalAtStart::KeepAside(keepHere(), now, at.beside);
                named.kept = QFileInfo(kept).fileName();
                removeBeside(at);
                // Said before the question of the missing database, noted first: no end at that question
                // loses where it is kept.
                UnreadAtStart::Say({StartTable::Said(row.sentence, named)});
            }
            const ZgnRecovery::Finding found = rec.Look();
            if (!makeMissingZgnDB(rec, found, missingZgnDBQuestion(rec, m_app.m_dataPath)))
                return false;
            // The text bank waited for the database in a chosen folder.
            if (m_app.m_settings)
                m_app.m_settings->InitTextDB();
            return true;
        }
        case Way::EndOwnerCan:
            return ends(row.sentence);
        case Way::EndNothingKept:
            named.whyNotKept = keepRefusal;
            return ends(row.sentence);
        }
    } catch (const KalmoError& e) {
        // What was to be kept could be kept nowhere, or the step failed: said as itself, and the start ends
        // with what lies at her name as it lies.
        named.whyNotKept = e.Description();
        if (row.way == Way::RollBack || row.way == Way::StoresRefused)
            named.problem =
                QStringLiteral("Neben der Zeugnisdatenbank im Ordner '%1' liegt eine Journaldatei, mit "
                               "der das Programm die Datenbank erst öffnet, wenn beide gesichert sind.")
                    .arg(m_app.m_dataPath);
        else if (named.problem.isEmpty())
            named.problem =
                QStringLiteral("Was im Datenordner '%1' unter dem Namen der Zeugnisdatenbank liegt, "
                               "wird vor jeder Änderung gesichert.")
                    .arg(m_app.m_dataPath);
        return ends(StartTable::Sentence::NothingKept);
    }
    return false;
}
#endif
