#include "app/clsApp.h"

#include "app/AutoBackupKinds.h"
#include "app/ColleaguesDatabaseSaid.h"
#include "app/DataFolderNames.h"
#include "app/DatabaseWay.h"
#include "app/HeldDataFolder.h"
#include "app/HotJournalAtStart.h"
#include "app/KeptAsideOffers.h"
#include "app/OffersAtStart.h"
#include "app/RestoreRecord.h"
#include "app/StartAtHerName.h"
#include "app/StartLeftovers.h"
#include "app/StartWording.h"
#include "app/TypedKept.h"
#include "app/UnreadAtStart.h"
#include "app/ZgnReconnect.h"
#include "app/ZgnRecovery.h"
#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/DispatchFolders.h"
#include "core/GlobalTexts.h"
#include "core/HomeKeepFolder.h"
#include "core/OwnFolder.h"
#include "core/SettingsNotTaken.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "dblib/ZgnDBCheck.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "dblib/clsDBZgnData.h"
#include "dblib/clsZeugnisDBs.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/JournalAside.h"
#include "platform/ado/JournalJudge.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/FolderShare.h"
#include "platform/base/KalmoError.h"
#include "platform/base/WorkCopyFolder.h"
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "platform/shell/Drives.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/JournalLeftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Module = QStringLiteral("cAPP");
const QString SysDBName = QStringLiteral("Kalmo7.qsy");
const QString BackupName = QStringLiteral("Kalmo7.qmd.bak");
const QString PrinterIni = QStringLiteral("printer.ini");
const QString TextDbSuffix = QStringLiteral(".qmt");
const QString TextDbTargets = QStringLiteral("*.qmt");
const QString RestoreTitle = QStringLiteral("Zeugnisdaten wiederherstellen");

// SQLite files carry no password and no accounts: the interfaces keep these parameters for their
// callers, and they protect nothing, so none is built in.
const QString WorkgroupUser;
const QString WorkgroupPwd;
const QString DbPwd;

[[noreturn]] void fail(long number, const QString& description)
{
    throw KalmoError(number, description, Module);
}

// Removes the automatic backups beyond the newest keep ones in folder, the new one always kept; run only
// once newest, a whole backup, was written. Only the kind the rotation counts takes part (AutoBackupKinds):
// what the program keeps besides its backups is never removed by it. Only her own backups take part: a
// colleague's in a shared folder is hers to remove, and a link, FIFO or folder under a backup's name is
// nobody's backup. A backup whose journal cannot go stays with it.
void rotateAutoBackups(const QString& folder, qint32 keep, const QString& newest)
{
    const FolderEntries::Entry opened = EntryWay::Folder(folder, EntryWay::Rule::OwnWay);
    if (!opened)
        return;
    QStringList names;
    for (const QString& f : FolderEntries::NamesAt(opened.Fd())) {
        if (!AutoBackupKinds::IsRotated(f))
            continue;
        const FolderEntries::Entry backup = FolderEntries::OpenAt(opened.Fd(), f, FolderEntries::Kind::File);
        if (backup && backup.IsOwn())
            names.append(f);
    }
    // The fixed-width time stamp makes the order of names the order of age, oldest first.
    std::sort(names.begin(), names.end());
    while (names.size() > keep) {
        const QString oldest = names.takeFirst();
        if (oldest != newest)
            shell::RemoveWithJournal(QDir(folder).filePath(oldest));
    }
}

// Why her data that only her connection holds could not be kept in folder (the failure being
// handled), as the clause that names the folder and the cause.
QString keepFailedClause(const QString& folder)
{
    const QString start =
        QStringLiteral("Ihre Daten, die nur noch das Programm geöffnet hatte, konnten nicht im Ordner '%1' "
                       "gesichert werden")
            .arg(folder);
    if (const QString because = StartWording::BecauseOfCurrent(folder); !because.isEmpty())
        return start + because;
    const QString said = StartWording::CurrentDescription();
    return said.isEmpty() ? start : start + QStringLiteral(" (") + said + QLatin1Char(')');
}

// Why the start's check and compaction (checked) and its automatic backup (backedUp) were left out while her
// data kept aside wait for her answer: what lies at her name may be another's database, which her „Ja“ keeps
// as it lies, and a copy of it would push one of her own backups out of the rotation.
QString leftOutWhileOfferWaitsText(bool checked, bool backedUp)
{
    QStringList left;
    if (checked)
        left << QStringLiteral("nicht geprüft und komprimiert");
    if (backedUp)
        left << QStringLiteral("nicht automatisch gesichert");
    if (left.isEmpty())
        return {};
    return QStringLiteral(
               "Die Zeugnisdatenbank wurde beim Programmstart %1: Bis Sie entschieden haben, ob Ihre "
               "gesicherten Daten wieder an ihre Stelle treten, bleibt die Datei dort, wie sie ist%2.")
        .arg(left.join(QStringLiteral(" und ")),
             backedUp ? QStringLiteral(", und Ihre automatischen Sicherungen bleiben alle erhalten")
                      : QString());
}

// What a copy needs beyond the size of its source: the engine's journal beside it and the file
// system's own bookkeeping.
constexpr qint64 CopyMargin = qint64(1) << 20;

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + (qint64(1) << 20) - 1) >> 20);
}

// The failure with which the report-card database db stays closed for what another account put on
// its way (a link, a FIFO, a file not shared with her at its name or a journal's), in the refusal's
// own sentence and what she can do; none where nothing is in the way.
std::optional<KalmoError> keptClosedBy(const QString& db)
{
    try {
        ado::Connection::Refuse(db);
        return std::nullopt;
    } catch (const KalmoError& e) {
        return KalmoError(e.Number(),
                          e.Description() +
                              QStringLiteral(" Die Zeugnisdatenbank bleibt geschlossen: Beenden Sie das "
                                             "Programm, sobald der Eintrag entfernt ist, und starten Sie es "
                                             "neu."),
                          e.Source(), e.SystemError(), e.Detail());
    }
}

// Whether a failure is a disk that ran full.
bool isDiskFull(const KalmoError& e)
{
    return ado::CauseOf(e) == FailureCause::DiskFull;
}

// The sentence of an automatic backup at start that failed for a cause that the failure's own code
// names and the teacher can remedy, or because something else lies in the backup folder's place (a
// file, a FIFO, another account's link); empty for a fault of the program, which is reported. Her own
// link to a folder that is not there (a network folder not connected) is a folder out of reach.
QString autoBackupLeftOut(const KalmoError& failure, const QString& folder)
{
    const QString leftOut =
        QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt");
    const bool noFolder = failure.Number() == KalmoError::PathNotFound && ado::ResultCodeOf(failure) == 0;
    if (noFolder && failure.SystemError() == ENOTDIR) {
        // What lies there is named in the advice as well; where nothing is left to remove, the next
        // start simply makes the backup.
        const CauseWording found = NoFolderWording(folder);
        return QStringLiteral("%1, %2. » %3")
            .arg(leftOut, found.because,
                 found.action.isEmpty()
                     ? QStringLiteral("Beim nächsten Start versucht das Programm die Sicherung erneut.")
                     : found.action);
    }
    // What another account put on the way since the look (a link swapped in) in its own sentence.
    if (const QString planted = ado::PlantedSentence(failure); !planted.isEmpty())
        return QStringLiteral("%1. %2").arg(leftOut, planted);
    const FailureCause cause = StartWording::CauseInBackupFolder(failure, folder);
    if (cause == FailureCause::NoWriteAccess) {
        const CauseWording missing = StartWording::WriteFolder(cause, folder);
        return QStringLiteral("%1, %2. %3").arg(leftOut, missing.because, missing.action);
    }
    if (!CritErrorHandler::IsRemediable(cause))
        return {};
    // Nothing to try again now: the next start makes the backup once the folder takes it.
    return QStringLiteral("%1, %2.").arg(leftOut, StartWording::WriteFolder(cause, folder).because);
}

// A report-card database in the data folder's place that is not hers: nothing is written into it.
struct NotHers {
    ZgnReconnect::Outcome found;
};

// Whether the data folder of app, or its report-card database, is out of reach. A judgement that
// fails raises its own failure, whose cause (a medium that fails the look, another program holding
// the file) is what keeps the folder from being judged.
bool isAway(clsApp& app, const ado::SeenState& seen)
{
    return ZgnReconnect::Judge(app, seen) == ZgnReconnect::Outcome::Away;
}

// What lies at her database's name once the file a copy was read from lost it (another file renamed onto
// it while the copy was made): judged as every step judges it, which keeps aside what only her connection
// holds then, so that the step's sentence says where her data are and how she goes on.
ZgnReconnect::Outcome judgedAfterCopy(clsApp& app, const ado::SeenState& seen)
{
    try {
        const ZgnReconnect::Outcome found = ZgnReconnect::Judge(app, seen);
        if (found != ZgnReconnect::Outcome::Reopened)
            return found;
    } catch (...) {
    }
    return ZgnReconnect::Outcome::NotLastSaved;
}

// Puts the database copy that write makes under the temporary name it is given in place of target
// (beside it, or at tempPath). Through SQLite, never as a copy of the file: what a file copy takes of
// a database whose last write was broken off is half of it, without the journal that would have
// undone the rest. A copy broken off goes with its journal.
// With keepIfChanged, a copy that finds another file put at target's name once letGo ran stays under its
// temporary name for the caller to keep (shell::ReplaceFile); with placed, the copy put in place stays
// open there, and the old file stays under the temporary name, until the caller judged target's name.
void replaceByDbCopy(const QString& target, const std::function<void(const QString&)>& write,
                     const std::function<void()>& letGo = {}, const QString& tempPath = QString(),
                     bool keepIfChanged = false, FolderEntries::Entry* placed = nullptr)
{
    QString temp;
    try {
        shell::ReplaceFile(
            target,
            [&](const QString& t) {
                temp = t;
                write(t);
            },
            tempPath, letGo, keepIfChanged, placed);
    } catch (...) {
        // A copy kept under its name is the caller's; the engine's journal of it goes all the same.
        if (!temp.isEmpty() && !keepIfChanged)
            shell::RemoveWithJournal(temp);
        else if (!temp.isEmpty())
            EntryWay::RemoveOwn(temp + QStringLiteral("-journal"), EntryWay::Rule::Shared);
        throw;
    }
}

// Puts the database copy that write makes in place of target inside the data folder held for the
// restore (DataFolder::Hold). The engine writes a copy to a path, and the data folder's path may lead to
// another folder meanwhile: so it writes the copy in the account's own folder, and the copy takes
// target's place through the held folder's descriptor, a temporary beside target renamed over it.
void replaceByOwnCopy(const QString& target, const std::function<void(const QString&)>& write,
                      const std::function<void()>& letGo = {}, QString* writingIn = nullptr)
{
    QString refusal;
    const QString work = OwnFolder::MakeWorkFolder(&refusal);
    if (work.isEmpty())
        throw KalmoError(KalmoError::PathNotFound, refusal, Module);
    const auto removeWork = qScopeGuard([&] { OwnFolder::RemoveRunFolder(work); });
    // Named as a temporary beside target would be.
    const QString temp = work + QStringLiteral(".%1.%2.tmp")
                                    .arg(QFileInfo(target).fileName(),
                                         QUuid::createUuid().toString(QUuid::Id128).left(8).toLower());
    {
        // Made empty for the copy, as the engine wants it.
        QFile made(temp);
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw KalmoError(KalmoError::PermissionDenied,
                             QStringLiteral("Die Datei „%1“ konnte nicht angelegt werden.")
                                 .arg(QFileInfo(target).fileName()),
                             Module, EACCES);
    }
    // A failure while the copy is written there is that folder's medium's, not the data folder's; as is
    // one while it is put in a folder outside the data folder (the folder of her home that takes her data).
    if (writingIn)
        *writingIn = OwnFolder::Path();
    write(temp);
    if (writingIn) {
        const QString folder = AppFolders::WithTrailingSeparator(QFileInfo(target).absolutePath());
        *writingIn = DataFolder::Current().Contains(folder) ? QString() : folder;
    }
    shell::ReplaceFileByCopy(shell::OpenCopySource(temp, EntryWay::Rule::OwnWay), target, letGo);
    if (writingIn)
        writingIn->clear();
}

// The cause of the failure being handled of a step in folder: a folder gone meanwhile (a stick pulled)
// is the cause, whatever code the call that met it was left with.
FailureCause causeOfCurrentIn(const QString& folder)
{
    const FailureCause cause = CritErrorHandler::CauseOfCurrent(folder);
    if (cause != FailureCause::Other)
        return cause;
    // A folder whose look the medium fails is said as the medium answers it, a read error as one.
    if (const int failed = FailedLookOnWay(folder))
        return CauseOfSystemError(failed);
    return !QFileInfo(folder).isDir() ? FailureCause::NotReachable : cause;
}

// The backup chosen for a restore, read once into work (a work folder of the account's own): inside
// the data folder through the folder the restore holds, so that another folder put at the path
// meanwhile gives nothing, and elsewhere by her own way; a journal beside it is read with it. Its check,
// its stamp and the copy put in her database's place all read this one copy, which keeps the chosen
// file's name: the path answered, where nothing lies when nothing lay under the name chosen.
QString readOnce(const QString& chosen, const QString& work)
{
    const QString copy = work + QFileInfo(chosen).fileName();
    const FolderEntries::Entry file = shell::OpenCopySource(chosen, EntryWay::Rule::OwnWay, true);
    if (!file)
        return copy;
    const FolderEntries::Entry journal =
        shell::OpenCopySource(chosen + QStringLiteral("-journal"), EntryWay::Rule::OwnWay, true);
    shell::ReplaceFileByCopy(file, copy);
    if (journal)
        shell::ReplaceFileByCopy(journal, copy + QStringLiteral("-journal"));
    return copy;
}

// The stamp in a copy of her database just written at file, read through a read-only connection of
// its own that is closed again before the copy takes its place.
qint32 stampInCopy(const QString& file)
{
    ado::Connection copy;
    copy.Open(file, ado::Connection::OpenMode::ReadOnly);
    const qint32 stamp = copy.StampInFile();
    copy.Close();
    return stamp;
}

// The sentence of a compaction during which another folder was put at the data folder's path (an older
// copy of her stick mounted over it, her folder renamed aside and a copy put at its name): nothing went
// into that folder, and the database stays closed so that nothing she stores goes there. inPlace: the
// compacted copy took her database's place in her folder, which lies at whereNow where the system names
// it.
QString compactionFolderReplacedText(bool inPlace, const QString& folder, const QString& whereNow)
{
    const QString hers =
        whereNow.isEmpty()
            ? QStringLiteral("Ihrem Datenordner, der unter diesem Pfad nicht mehr zu erreichen ist")
            : QStringLiteral("Ihrem Datenordner, der jetzt unter '%1' liegt").arg(whereNow);
    const QString done =
        inPlace ? QStringLiteral("Die Zeugnisdatenbank wurde in %1, komprimiert").arg(hers)
                : QStringLiteral("Die Zeugnisdatenbank wurde nicht komprimiert, liegt unverändert in %1,")
                      .arg(hers);
    return QStringLiteral(
               "%1 und bleibt geschlossen, weil an die Stelle des Datenordners '%2' während der "
               "Komprimierung ein anderer Ordner getreten ist, in den nichts geschrieben wurde und "
               "so auch nichts gelangt, was Sie speichern. Beenden Sie das Programm, legen Sie "
               "Ihren Datenordner wieder an seinen Platz und starten Sie das Programm neu.")
        .arg(done, folder);
}

// A compaction that ended with her database kept closed (another folder at the data folder's path, her
// folder gone from it): its sentence, said once.
struct CompactionFolderReplaced {
    QString text;
};

// A compaction that cannot write the database anew, which stays as it is: the reason, said once after what
// was not done, and what she can do.
struct CompactionRefused {
    QString because;
    QString advice;
};

} // namespace

clsApp::clsApp(const shell::Drives& drives)
    : m_appPath(AppFolders::ProgramFolder()),
      m_freeSpace([](const QString& folder) { return shell::FreeBytesIfTold(folder); }), m_drives(&drives)
{
    // Her database found damaged is said in one sentence wherever the engine meets it.
    CritErrorHandler::SetDamageSentence([this](const QString& dbFile) { return damagedTextFor(dbFile); });
    // So is a copy in her database's place that a step met as her folder out of reach.
    CritErrorHandler::SetNotHersSentence([this] { return notHersInPlaceText(); });
}

clsApp::~clsApp()
{
    CritErrorHandler::SetDamageSentence({});
    CritErrorHandler::SetNotHersSentence({});
#ifdef Q_OS_UNIX
    ado::JournalAside::Set(m_dataPath + ZgnDBFileName(), {});
#endif
    m_txtData.reset();
    // The end asked first (KeepBeforeEnd); whatever it left is tried once more by the close, with nobody
    // left to tell.
    try {
        letGoHers();
    } catch (...) {
    }
    m_zgnData.reset();
    m_dbs.reset();
    OwnFolder::RemoveRunFolder(m_runFolder);
}

void clsApp::Init(const QString& vAppName, qint32 vAppCode, const QString& vLogoFileName, qint32 vSplashTime)
{
    try {
        m_settings = std::make_unique<clsSettings>();
        m_settings->Init();
        m_dataPath = m_settings->AppDataPath();
        DataFolder::Current().Choose(m_dataPath);

        m_progInfos = std::make_unique<ProgramInfo>();
        m_progInfos->Init(vAppName, vAppCode, Version::Major, Version::Minor, Version::Revision,
                          m_appPath + vLogoFileName, vSplashTime);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
    }
}

void clsApp::InitData()
{
    try {
        m_isFailed = false;
        mod_Main::InitGlobalTexts();

        m_dbs = std::make_unique<clsZeugnisDBs>();
        m_dbs->Init(m_dataPath + SysDBName, WorkgroupUser, WorkgroupPwd);
        // Every step on her database that finds another file at its path than the one it opened (her
        // stick plugged in again, a new mount) has what lies there judged in one place first.
        m_dbs->ZgnData()->SetTakeBack([this] { ZgnReconnect::TakeBackWhereHers(*this); });
#ifdef Q_OS_UNIX
        // A journal put beside her database while the program runs goes into it only where it rolls her
        // file back into the state she last saw; any other is kept aside, her file read as it is.
        ado::JournalAside::Set(m_dataPath + ZgnDBFileName(), [this](const FolderEntries::Entry& journal) {
            const QString kept =
                HotJournalAtStart::KeepJournalAside(recovery().AutoBackupFolder(), m_now(), journal);
            // Her own journal goes from beside her file once kept; another account's stays, said by the
            // refusal of each step while it lies there.
            if (journal.IsOwn())
                StartWording::SayJournalMovedAside(m_dataPath, kept, journal.Stat());
            return kept;
        });
#endif

        StartLeftovers(*this).Remove();
        // Once the session's end answered a box of the start, no later step runs: nothing at her name or in
        // her backups changes, and the program ends.
        const auto endAsked = [this] { return forms::Unattended::IsOn() && (m_isFailed = true); };
        // Each box in turn, each of its own cause. A box of an earlier start that nobody read comes first, as
        // it was said; then her data kept aside in an earlier run: she decides whether they take the place
        // of whatever lies at her database's name before anything reads it.
        UnreadAtStart::SayAgain();
        OffersAtStart(*this).Offer();
        if (endAsked())
            return;
        // What she typed that the last end could not store lies in a file: said where. What no folder took
        // at that end is put into a file now.
        UnreadAtStart::Show(
            TypedKept::TakeForStart(this, [](const QStringList& said) { UnreadAtStart::NoteHeld(said); }));
        if (endAsked())
            return;
        // Looked at, and opened for writing, before compaction and backup read it: SQLite then rolls
        // back what a killed program left unfinished, and a damaged file is caught here. What it kept of
        // what lay there is said at once, noted first.
        QStringList prepared;
        const bool settled = StartAtHerName(*this).Settle(&prepared);
        UnreadAtStart::Say(prepared);
        if (!settled || endAsked()) {
            m_isFailed = true;
            return;
        }
        StartLeftovers(*this).RemoveSettledJournals();

        // Her connection comes first: the compaction and the automatic backup read the database
        // through it, as every copy of her data is read, and the compaction puts its copy in place
        // only once that connection is closed.
        ConnectZgnDB();
        if (m_isFailed || endAsked())
            return;

        // A disk too full for a copy of the database must not lock the teacher out of a sound
        // database: the step is left out, said in one sentence, and the start goes on.
        QStringList leftOut;
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        // While an offer of her data kept aside waits for her answer, what lies at her name may be another's
        // database that her „Ja“ keeps as it lay: the compaction, which writes it anew, waits as well, and so
        // does the automatic backup, whose copy of that file would push one of her own out of the rotation.
        // Both said in one sentence.
        const bool waits = OffersAtStart(*this).Waits();
        const bool check = opt && opt->IsAutoCheckDbOn();
        const bool backUp = opt && opt->IsAutoBackupDbOn();
        if (waits)
            leftOut << leftOutWhileOfferWaitsText(check, backUp);
        if (!waits && check)
            leftOut << compactAtStart();
        // A backup of a database that failed its check would push a good one out of the rotation.
        if (!waits && !m_isFailed && backUp)
            leftOut << autoBackupAtStart();
        leftOut.removeAll(QString());
        if (!leftOut.isEmpty())
            StartWording::SayAtStart(leftOut);
        if (m_isFailed || endAsked())
            return;

        initTextData();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("InitData"));
        m_isFailed = true;
    }
}

void clsApp::removeLeftoversOf(const QString& folder, const QStringList& targetNames) const
{
    shell::RemoveLeftoverTemps(folder, targetNames,
                               DataFolder::Current().Contains(folder) ? shell::LeftoverScope::LockedFolder
                                                                      : shell::LeftoverScope::SharedFolder);
}

ZgnRecovery clsApp::recovery() const
{
    return recovery({}, nullptr);
}

ZgnRecovery clsApp::recovery(const std::function<void()>& letGo, RestoreRecord* record) const
{
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    const QString db = QFileInfo(m_dataPath + ZgnDBFileName()).absoluteFilePath();
    return ZgnRecovery(
        m_dataPath, opt ? opt->FolderAutoBackup() : QString(), opt ? opt->FolderBackup() : QString(),
        [this, letGo, record, db](const QString& source, const QString& target) {
            // A driver that finds an open file by its path writes what goes through a
            // handle on the old file into the new one: the copy takes the database's
            // place only once every handle on it is closed.
            const bool atDatabase = letGo && QFileInfo(target).absoluteFilePath() == db;
            const auto write = [&](const QString& t) { m_dbs->CompactDB(source, DbPwd, t); };
            // Within the run the restore holds the data folder: its copies go there
            // through its descriptor, wherever the path leads meanwhile.
            if (!letGo) {
                replaceByDbCopy(target, write);
                return;
            }
            bool wentGo = false;
            try {
                replaceByOwnCopy(target, write,
                                 atDatabase ? std::function<void()>([&] {
                                     letGo();
                                     wentGo = true;
                                 })
                                            : std::function<void()>(),
                                 record ? &record->writingIn : nullptr);
            } catch (const KalmoError& e) {
                // Another file put under her database's name once her connection was let go: the name
                // no longer holds what was judged, and the copy does not take its place. A name that still
                // holds her file was refused to the copy by a right, and nothing was changed.
                if (record && wentGo && e.Number() == KalmoError::PermissionDenied &&
                    (e.SystemError() == EPERM || e.SystemError() == EACCES)) {
                    struct stat there {};
                    const bool hersThere = record->hersLetGo &&
                                           DataFolder::Current().HeldEntryStatus(db, &there) &&
                                           FolderEntries::SameEntry(there, *record->hersLetGo);
                    record->replaced = !hersThere && e.SystemError() == EPERM;
                    record->replaceRefused = hersThere;
                }
                throw;
            }
        },
        m_now);
}

void clsApp::initTextData()
{
    // A bank in the data folder is hers only while the report-card database beside it is.
    m_dbs->TxtData()->SetFolderJudge([this](const QString& bankFile) { judgeFolderOfBank(bankFile); });
    m_txtData = std::make_unique<clsDBTextData>();
    m_txtData->Init(m_dbs->TxtData(), DbPwd, textFolder());
}

QString clsApp::textFolder() const
{
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    return opt ? opt->FolderTextDB() : QString();
}

bool clsApp::autoBackupInDataFolder() const
{
    const clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    return opt && DataFolder::Current().NamedRelativeOf(opt->FolderAutoBackup()).has_value();
}

QString clsApp::autoBackupFolder() const
{
    if (!(m_settings && m_settings->Optionen()))
        fail(KalmoError::ObjectNotSet, QStringLiteral("Die Programmoptionen konnten nicht gelesen werden."));
    return recovery().AutoBackupFolder();
}

std::optional<ado::SeenState> clsApp::herSeen() const
{
    if (m_zgnData && m_zgnData->ZgnDB()) {
        const ado::Connection conn = m_zgnData->ZgnDB()->Connection();
        // A connection kept closed after it was to her file (a refused opening, a folder that went
        // away) still knows the state of her last store.
        if (conn.IsOpen() || (conn.IsKeptClosed() && !conn.FileName().isEmpty()))
            return conn.Seen();
    }
    return m_letGoSeen;
}

void clsApp::ConnectZgnDB()
{
    // Her connection open already (the compaction made it anew in the folder it held): the facade is made
    // anew over it, and nothing is opened anew by the path, which may lead to another folder by now. What
    // lies there is judged by the next step that reaches her database.
    if (OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
        lib && lib->Connection().IsOpen() && m_zgnData->IsDBOpen()) {
        try {
            std::unique_ptr<clsDBZgnData> facade = newFacade();
            facade->TakeOpenDB();
            m_zgnData->HandOverDB();
            m_zgnData = std::move(facade);
            m_isFailed = false;
        } catch (...) {
            CritErrorHandler::ShowCritError(Module, QStringLiteral("ConnectZgnDB"));
            m_isFailed = true;
        }
        return;
    }
    const ZgnReconnect::Outcome found = connectZgnDB(herSeen());
    if (found == ZgnReconnect::Outcome::Reopened)
        return;
    m_isFailed = true;
    forms::MsgBox(ZgnReconnect::NotConnectedText(found, m_dataPath), forms::Buttons::OKOnly,
                  forms::Icon::Exclamation);
}

ZgnReconnect::Outcome clsApp::connectZgnDB(std::optional<ado::SeenState> seen)
{
    // After the first connection of the run only her database is connected again: the opening judges
    // it by the state the run saw, and a file that is not hers is only looked at.
    if (seen)
        m_letGoSeen = seen;
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        // The facade made anew lets her connection go: through the one close, which keeps first what only
        // that connection holds.
        letGoHers();
        m_zgnData = newFacade();
        const QString db = m_dataPath + ZgnDBFileName();
        // What another account put on the database's way since it was let go (a link at its journal)
        // keeps it closed: said once, with what she can do, and every later step that needs the
        // database is refused with the same sentence instead of meeting a closed connection.
        if (const std::optional<KalmoError> kept = keptClosedBy(db)) {
            m_zgnData->ZgnDB()->KeepClosed(*kept);
            m_isFailed = true;
            forms::MsgBox(kept->Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation);
            return ZgnReconnect::Outcome::Reopened;
        }
        try {
            m_isFailed = !m_zgnData->OpenDB(db, DbPwd, seen);
        } catch (const KalmoError& e) {
            // A file that is not hers, or none: the facade's connection stays closed for that reason,
            // and nothing of the file is shown as hers.
            if (const std::optional<ZgnReconnect::Outcome> found = ZgnReconnect::RefusedAs(*this, e))
                return *found;
            throw;
        }
        if (!m_isFailed) {
            m_letGoSeen = m_zgnData->ZgnDB()->Seen();
            ZgnReconnect::NoteKeptAside({});
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ConnectZgnDB"));
        m_isFailed = true;
    }
    return ZgnReconnect::Outcome::Reopened;
}

std::unique_ptr<clsDBZgnData> clsApp::newFacade() const
{
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    auto facade = std::make_unique<clsDBZgnData>();
    facade->Init(m_dbs->ZgnData(), opt ? opt->SchuelerSortType() : 1);
    // New classes of levels 3 and 4 follow the school's subject-combination flags as read last.
    facade->SetFaCombFlagSource([](qint32 klaSt) {
        return klaSt == 3 ? mod_Main::gIsFaCombExistInKlaSt3 : klaSt == 4 && mod_Main::gIsFaCombExistInKlaSt4;
    });
    // New classes take the class teacher's title that the school data name as the default.
    facade->SetKlaLehrerGeschlSource([] { return qint32(mod_Main::gKlassenlehrerGeschlecht); });
    return facade;
}

void clsApp::DisconnectZgnDB()
{
    try {
        if (m_zgnData && m_zgnData->ZgnDB()) {
            // What lies in its place now is judged by the state she stored last when it is connected
            // again; a commit whose outcome was unknown is settled first, by the file it reaches.
            ado::Connection conn = m_zgnData->ZgnDB()->Connection();
            if (conn.IsOpen()) {
                try {
                    if (conn.IsFileAtPath())
                        conn.Judge();
                } catch (...) {
                }
                m_letGoSeen = conn.Seen();
                // What only her connection holds and cannot be kept aside keeps it open: said once.
                try {
                    letGoHers();
                } catch (const KalmoError& e) {
                    if (e.Number() != KalmoError::NotKept)
                        throw;
                    forms::MsgBox(e.Description(), forms::Buttons::OKOnly, forms::Icon::Exclamation);
                    return;
                }
            }
        }
    } catch (...) {
    }
    try {
        if (m_zgnData)
            m_zgnData->CloseDB();
    } catch (...) {
    }
    m_zgnData.reset();
}

void clsApp::letGoHers()
{
    if (const std::optional<ado::SeenState> seen = herSeen())
        m_letGoSeen = seen;
    // What only her connection holds (its file with no name left), or a step's copy of her data held in
    // its place, is kept first; where that fails (KalmoError::NotKept) nothing is let go.
    KeepWhatOnlyHerConnectionHolds();
    if (m_zgnData && m_zgnData->ZgnDB())
        m_zgnData->ZgnDB()->CloseDB();
}

std::optional<ZgnReconnect::Outcome> clsApp::NotHersAt(const QString& path, bool keepsAside)
{
    if (!DataFolder::Current().Contains(QFileInfo(path).absolutePath()))
        return std::nullopt;
    const std::optional<ado::SeenState> seen = herSeen();
    if (!seen)
        return std::nullopt;
    const ZgnReconnect::Outcome found =
        keepsAside ? ZgnReconnect::Judge(*this, *seen) : ZgnReconnect::Look(*this, *seen);
    if (found == ZgnReconnect::Outcome::Reopened)
        return std::nullopt;
    return found;
}

void clsApp::judgeFolderOfBank(const QString& bankFile)
{
    // A bank elsewhere (a folder of the school's) is judged by its own state alone.
    if (const std::optional<ZgnReconnect::Outcome> found = NotHersAt(bankFile))
        throw KalmoError(KalmoError::OtherCopy, ZgnReconnect::BankNotReadText(*found, m_dataPath));
}

ado::Connection clsApp::judgedConnection(ado::Connection& own)
{
    const QString db = m_dataPath + ZgnDBFileName();
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    const auto refusedAs = [this](const KalmoError& e) {
        if (const std::optional<ZgnReconnect::Outcome> found = ZgnReconnect::RefusedAs(*this, e))
            throw NotHers{*found};
    };
    if (lib && lib->Connection().IsOpen()) {
        // Her connection's file no longer in its place (a stick put back, a copy put there) is taken
        // back where it is hers, as the next save would take it.
        if (!lib->Connection().IsFileAtPath()) {
            if (const ZgnReconnect::Outcome found = ZgnReconnect::Reopen(*this);
                found != ZgnReconnect::Outcome::Reopened)
                throw NotHers{found};
        }
        ado::Connection conn = lib->Connection();
        try {
            conn.Judge();
        } catch (const KalmoError& e) {
            if (ado::Connection::NotHersFound(e))
                refusedAs(e);
            throw;
        }
        return conn;
    }
    // Without her connection (let go between two), a read-only one, judged by the state she stored
    // last: nothing goes into a file that is not hers.
    const std::optional<ado::SeenState> seen = herSeen();
    try {
        own.Open(db, ado::Connection::OpenMode::ReadOnly, seen);
    } catch (const KalmoError& e) {
        if (seen)
            refusedAs(e);
        throw;
    }
    return own;
}

void clsApp::copyHers(const QString& target, const std::function<void()>& beforeWrite, QString* writingIn)
{
    ado::Connection own;
    ado::Connection conn = judgedConnection(own);
    const qint32 state = conn.Stamp();
    // What another account put on the database's way keeps it closed, whatever folder the copy goes to.
    ado::Connection::Refuse(m_dataPath + ZgnDBFileName());
    if (beforeWrite)
        beforeWrite();
    const auto put = [&](const std::function<void(const QString&)>& write) {
        if (writingIn)
            replaceByOwnCopy(target, write, {}, writingIn);
        else
            replaceByDbCopy(target, write);
    };
    put([&](const QString& t) {
        conn.CopyInto(t);
        // The copy holds the state judged, and nothing of a file put in her database's place meanwhile.
        // The copy made a moment ago and no longer under its name went with its folder, exchanged by
        // another program meanwhile.
        qint32 copied = 0;
        try {
            copied = stampInCopy(t);
        } catch (const KalmoError& e) {
            if (e.Number() != KalmoError::FileNotFound)
                throw;
            throw KalmoError(
                KalmoError::PermissionDenied,
                QStringLiteral("Die Datei „%1“ wurde nicht gespeichert, weil ihr Ordner während des "
                               "Speicherns von einem anderen Programm ersetzt wurde.")
                    .arg(QFileInfo(target).fileName()),
                Module, ELOOP);
        }
        if (!conn.IsFileAtPath())
            throw NotHers{judgedAfterCopy(*this, conn.Seen())};
        if (copied != state)
            throw NotHers{ZgnReconnect::Outcome::NotLastSaved};
    });
}

void clsApp::compactZgnDB()
{
    if (!m_dbs)
        fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
    const QString db = m_dataPath + ZgnDBFileName();
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    // The compaction reaches the data folder once, the folder that holds her judged file, and does every
    // part in it: the copy written beside her file, put in its place, her connection made anew on it.
    // The engine reaches that folder's files through the folder held, so that another folder put at the
    // path meanwhile (an older copy of her stick) gets nothing: no copy, no lock, no journal rolled back.
    const HeldDataFolder inHerFolder(db);
    const DataFolder::Hold& held = inHerFolder.Held();
    // The copy is read through her connection, or, without one, through one of its own judged by the
    // state she stored last; a read-only one, so nothing goes into a file that is not hers.
    ado::Connection own;
    ado::Connection conn = judgedConnection(own);
    const bool connected = lib && conn == lib->Connection();
    const ado::SeenState state = conn.Seen();
    const qint32 stamp = conn.Stamp();
    // Another account's database she may only read is neither replaced nor written: its owner or the
    // administrator can let her change it.
    const DatabaseWay way = DatabaseWay::Of(ZgnDBFileName());
    if (way.kind == DatabaseWay::Kind::Nothing)
        throw CompactionRefused{way.Because(QStringLiteral("sie")), way.Advice()};
    // What another account put on the database's way would keep the compacted file closed once it
    // is in place: the compaction is refused before, and she works on with the file as it is. So would a
    // colleague's journal she may not write, which would be rolled into the compacted file.
    ado::Connection::RefuseToReplace(db);
    // The compacted copy is written under a new hidden name beside the database and renamed over it,
    // only while the file the copy was read from is still the one in its place, and only once every
    // connection to that file is closed: a driver that finds an open file by its path would write
    // what still goes through one of them into the compacted file.
    bool letGo = false;
    // Her file kept aside by the close, another file having taken her database's name before it.
    bool keptAtLetGo = false;
    bool inPlace = false;
    // Named here, so that a copy left under it when her database's name changed is found again.
    const QString tempName =
        QStringLiteral(".%1.%2.tmp").arg(ZgnDBFileName(), QUuid::createUuid().toString(QUuid::Id128).left(8));
    // Another folder at the path: her database stays closed, said once, since the engine opens it by
    // the path once the folder is let go.
    const auto folderReplaced = [&] {
        const QString text = compactionFolderReplacedText(inPlace, m_dataPath, held.WhereNow());
        m_isFailed = true;
        m_letGoSeen = state;
        if (lib)
            lib->KeepClosed(KalmoError(KalmoError::KeptClosed, text, Module));
        throw CompactionFolderReplaced{text};
    };
    // Another account's file that her folder keeps her from replacing (a class folder, whose sticky bit
    // keeps each file its owner's) is compacted into itself, in one transaction of the engine's, through her
    // judged connection (or, without one, a connection of its own for writing judged by the state she
    // stored last): it keeps its owner, group and mode, and a kill part-way is taken back by its journal.
    if (way.kind == DatabaseWay::Kind::IntoFile) {
        ado::Connection into = conn;
        if (!connected) {
            own.Close();
            own.Open(db, ado::Connection::OpenMode::ReadWrite, state);
            into = own;
        }
        into.CompactInPlace();
        inPlace = true;
        if (!connected)
            m_letGoSeen = into.Seen();
        if (held.Replaced())
            folderReplaced();
        return;
    }
    // Her compacted file once it took her database's name, held by a descriptor of its own, and her file
    // before under the temporary's name: both stay until her connection is judged on the compacted one.
    // Another file renamed onto her database's name right after the exchange of names takes neither with
    // it: the compacted file, with no name left then, is kept aside as her data, and her file before goes.
    FolderEntries::Entry placed;
    const auto letGoOfPlaced = [&] {
        if (!placed)
            return;
        FolderEntries::Entry file = std::move(placed);
        struct stat now {};
        const bool named = ::fstat(file.Fd(), &now) != 0 || now.st_nlink > 0;
        if (named || (lib && lib->Connection().IsOpen() && lib->Connection().IsOpenedFile(file.Stat())))
            DataFolder::Current().RemoveOwn(tempName);
        else
            keepLetGo(tempName, state, std::move(file));
    };
    const auto placedGoes = qScopeGuard([&] {
        try {
            letGoOfPlaced();
        } catch (...) {
        }
    });
    const auto reconnect = [&] {
        try {
            lib->ConnectDB(db, DbPwd, state);
        } catch (const KalmoError& e) {
            if (held.Replaced())
                folderReplaced();
            // Kept first, so that the sentence says where her data are.
            letGoOfPlaced();
            const ZgnReconnect::Outcome found =
                ZgnReconnect::RefusedAs(*this, e).value_or(ZgnReconnect::Outcome::NotOpened);
            lib->KeepClosed(KalmoError(
                KalmoError::DeviceIO,
                ZgnReconnect::NotStoredText(found, m_dataPath, CritErrorHandler::UnsavedChanges::Kept),
                Module, ENOTCONN));
            throw NotHers{found};
        }
    };
    try {
        replaceByDbCopy(
            db,
            [&](const QString& t) {
                conn.CopyInto(t);
                // The copy holds the state judged, and nothing of a file put in her database's place
                // meanwhile: one renamed onto her database's name during the copy is judged, and what only
                // her connection holds then is kept aside.
                if (!conn.IsFileAtPath())
                    throw NotHers{judgedAfterCopy(*this, state)};
                if (stampInCopy(t) != stamp)
                    throw NotHers{ZgnReconnect::Outcome::NotLastSaved};
            },
            [&] {
                own.Close();
                if (connected) {
                    const auto keptBefore = m_keptAsideOf;
                    letGoHers();
                    letGo = true;
                    keptAtLetGo = m_keptAsideOf != keptBefore;
                }
            },
            m_dataPath + tempName, connected, connected ? &placed : nullptr);
        inPlace = true;
    } catch (...) {
        // A medium that did not make the new name lasting has the copy in place all the same.
        try {
            throw;
        } catch (const KalmoError& e) {
            inPlace = e.Number() == KalmoError::NotFlushed;
        } catch (...) {
        }
        // Another file put at her database's name once her connection let go of her file: the copy,
        // left under its temporary name, holds the only copy of her data.
        if (letGo && !inPlace && !keptAtLetGo)
            keepLetGo(tempName, state);
        else if (letGo && !inPlace)
            DataFolder::Current().RemoveOwn(tempName);
        if (held.Replaced())
            folderReplaced();
        // The file stays as it was: her connection is made anew on it.
        if (letGo)
            reconnect();
        throw;
    }
    if (held.Replaced())
        folderReplaced();
    if (!connected) {
        m_letGoSeen = state;
        return;
    }
    // Her connection is made anew on the compacted file in her folder, judged by the state the copy was
    // read in; another folder put at the path while it was made keeps it closed.
    reconnect();
    letGoOfPlaced();
    if (held.Replaced())
        folderReplaced();
    // One last look: her folder gone from its path (a stick pulled right then) leaves a connection that
    // reaches it through the folder held, and nothing stored there would be found again. The connection
    // is kept closed as a folder out of reach, so that the next store takes her folder back first.
    if (held.Gone()) {
        lib->KeepClosed(KalmoError(KalmoError::DeviceIO,
                                   ZgnReconnect::NotStoredText(ZgnReconnect::Outcome::Away, m_dataPath,
                                                               CritErrorHandler::UnsavedChanges::Kept),
                                   Module, ENOTCONN));
        throw CompactionFolderReplaced{
            ZgnReconnect::NotConnectedText(ZgnReconnect::Outcome::Away, m_dataPath)};
    }
}

bool clsApp::CompactZgnDB()
{
    try {
        compactZgnDB();
        return true;
    } catch (const CompactionFolderReplaced& replaced) {
        forms::MsgBox(replaced.text, forms::Buttons::OKOnly, forms::Icon::Exclamation);
        return false;
    } catch (const NotHers& refused) {
        forms::MsgBox(ZgnReconnect::NotCompactedText(refused.found, m_dataPath), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation);
        return false;
    } catch (const CompactionRefused& refused) {
        forms::MsgBox(
            QStringLiteral("Die Zeugnisdatenbank wurde nicht komprimiert und bleibt, wie sie war, %1. %2")
                .arg(refused.because, refused.advice),
            forms::Buttons::OKOnly, forms::Icon::Exclamation);
        return false;
    } catch (...) {
        // Her data that only her connection held, which the close could not keep: it stays open, and the
        // sentence says where they could not be kept and how she goes on.
        try {
            throw;
        } catch (const KalmoError& e) {
            if (e.Number() == KalmoError::NotKept) {
                const QString kept = ZgnReconnect::KeptAsideText();
                forms::MsgBox(kept.isEmpty() ? e.Description() : kept, forms::Buttons::OKOnly,
                              forms::Icon::Exclamation);
                return false;
            }
        } catch (...) {
        }
        // A medium that went away answers the reads of her connection with whatever its driver says
        // (a damaged file, an input or output error): said as the stick that is out. A judgement that
        // fails says its own cause instead, by the error handler.
        try {
            if (const std::optional<ado::SeenState> seen = herSeen(); seen && isAway(*this, *seen)) {
                forms::MsgBox(ZgnReconnect::NotCompactedText(ZgnReconnect::Outcome::Away, m_dataPath),
                              forms::Buttons::OKOnly, forms::Icon::Exclamation);
                return false;
            }
        } catch (...) {
            CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactZgnDB"));
            return false;
        }
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactZgnDB"));
        return false;
    }
}

bool clsApp::hasRoomForCopy(const QString& file, const QString& folder) const
{
    // A disk that tells nothing of its room is not full: the copy is tried, and a copy that does not fit
    // fails and is said as that.
    const qint64 free = m_freeSpace(folder);
    return free < 0 || free >= QFileInfo(file).size() + CopyMargin;
}

QString clsApp::copyAtStart(const QString& folder, const QString& leftOut, const QString& forWhat,
                            const std::function<void()>& copy) const
{
    const QString db = m_dataPath + ZgnDBFileName();
    const QString sentence =
        QStringLiteral("%1, weil auf dem Datenträger des Ordners '%2' für %3 nicht genügend Speicherplatz "
                       "frei ist (benötigt werden etwa %4 MB).")
            .arg(leftOut, folder, forWhat, megabytes(QFileInfo(db).size() + CopyMargin));
    if (!hasRoomForCopy(db, folder))
        return sentence;
    try {
        copy();
    } catch (...) {
        // The disk ran full part-way (another program wrote meanwhile, or the file system keeps
        // more for itself than it said): the copy is gone, the database is as it was.
        if (isDiskFull(KalmoError::FromCurrentException()))
            return sentence;
        throw;
    }
    return {};
}

QString clsApp::compactAtStart()
{
    // Nothing can be stored into her database while a colleague's journal she may not write lies beside
    // it, which the start said already.
    if (ado::Connection::WritesRefused(m_dataPath + ZgnDBFileName()))
        return {};
    const QString leftOut =
        QStringLiteral("Die Zeugnisdatenbank wurde beim Programmstart nicht geprüft und komprimiert");
    try {
        return copyAtStart(m_dataPath, leftOut, QStringLiteral("ihre Kopie"), [this] { compactZgnDB(); });
    } catch (const CompactionFolderReplaced& replaced) {
        return replaced.text;
    } catch (const NotHers& refused) {
        return ZgnReconnect::NotCompactedText(refused.found, m_dataPath);
    } catch (const CompactionRefused& refused) {
        // A colleague's database she may only read stays so until its owner or the administrator acts:
        // said once for that file, and again only for another.
        if (!ColleaguesDatabaseSaid::SayFor(m_dataPath + ZgnDBFileName()))
            return {};
        return QStringLiteral("%1, %2. %3").arg(leftOut, refused.because, refused.advice);
    } catch (...) {
        // A disk that reports a read or write error, or whose file system refuses to put the copy in
        // the database's place: the copy is gone and the database as it was, so the day begins with it.
        const FailureCause cause = CritErrorHandler::CauseOfCurrent(m_dataPath);
        if (cause == FailureCause::MediumError || cause == FailureCause::ReplaceRefused)
            return QStringLiteral("%1, %2; Sie arbeiten mit ihr weiter, wie sie ist.")
                .arg(leftOut, WordingOf(cause).because);
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactZgnDB"));
        m_isFailed = true;
    }
    return {};
}

bool clsApp::CompactTxtDB(const QString& vTextDBFile)
{
    // What another account put in the bank's place, its folder's or a journal's is said as what it
    // is, and the bank stays as it was.
    const QString bank = AppFolders::WithTrailingSeparator(textFolder()) + vTextDBFile;
    // A colleague's journal she may not write beside it would be rolled into the compacted file.
    if (const QString refusal = ado::Connection::RefusalToReplace(bank); !refusal.isEmpty()) {
        forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Exclamation);
        return false;
    }
    bool ok = false;
    // A bank in the data folder is compacted in the folder judged hers, as the report-card database is:
    // the copy is written and put in place there, whatever folder is put at the path meanwhile, and
    // nothing of another folder is kept open once the step ends.
    const bool inData = DataFolder::Current().Contains(QFileInfo(bank).absolutePath());
    std::optional<HeldDataFolder> inHerFolder;
    const auto letGoCopy = qScopeGuard([&] {
        if (inHerFolder && inHerFolder->Held().Replaced())
            DataFolder::Current().LetGo();
    });
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        if (inData) {
            inHerFolder.emplace(m_dataPath + ZgnDBFileName());
            // A copy in her folder's place (an older copy of her stick) is said as what it is: its bank
            // is not hers to compact. A folder out of reach is met by the compaction and said as such.
            if (const std::optional<ZgnReconnect::Outcome> found = NotHersAt(bank);
                found == ZgnReconnect::Outcome::NotLastSaved || found == ZgnReconnect::Outcome::Damaged)
                throw NotHers{*found};
        }
        // The copy is read through the connection she works with; a bank opened anew for it is judged
        // first (an older or another copy at its path is refused and stays as it was). The text folder
        // may be shared with other accounts: the copy gets a name of its own beside the file, never a
        // fixed one that another program's compaction may be writing.
        const std::shared_ptr<clsDBTxtData> lib = m_dbs->TxtData();
        if (!lib->Connection().IsOpen() ||
            QFileInfo(lib->Connection().FileName()).absoluteFilePath() != QFileInfo(bank).absoluteFilePath())
            lib->ConnectDB(bank, DbPwd);
        // The copy takes the bank's place only once the connection to the bank is closed: a driver that
        // finds an open file by its path would write what still goes through it into the copy.
        replaceByDbCopy(
            bank, [&](const QString& t) { lib->CompactInto(t); }, [&] { lib->LetGo(); });
        ok = true;
    } catch (const NotHers& refused) {
        forms::MsgBox(ZgnReconnect::BankNotCompactedText(refused.found, m_dataPath), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation);
    } catch (...) {
        // A disk that fails under the bank, or a stick pulled, is said once in its sentence; the bank
        // stays as it was.
        const QString notDone =
            QStringLiteral("Die Textdatenbank wurde nicht komprimiert und bleibt, wie sie war");
        const QString folder = QFileInfo(bank).absolutePath() + QLatin1Char('/');
        const FailureCause cause = causeOfCurrentIn(folder);
        if (cause == FailureCause::NotReachable || cause == FailureCause::MediumError)
            forms::MsgBox(CritErrorHandler::WriteFailureText(notDone, cause, folder), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation);
        // A file system that refuses to put the compacted copy in the bank's place: said as the report-card
        // database's compaction says it, with nothing for her to do first.
        else if (cause == FailureCause::ReplaceRefused)
            forms::MsgBox(notDone + QStringLiteral(", ") + WordingOf(cause).because + QLatin1Char('.'),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation);
        else
            CritErrorHandler::ShowWriteFailure(Module, QStringLiteral("CompactTxtDB"), notDone, folder);
    }
    try {
        // A fresh, closed facade: the bank is opened anew, and judged, at its next use.
        m_txtData.reset();
        if (m_dbs)
            initTextData();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactTxtDB"));
    }
    return ok;
}

bool clsApp::IsOwnBackupFolderToMake(const QString& folder) const
{
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    if (!opt)
        return false;
    const QString path = QDir::cleanPath(folder);
    return path == QDir::cleanPath(opt->FolderBackup()) && !QFileInfo::exists(path) &&
           !QFileInfo(path).isSymLink();
}

QString clsApp::DamagedText() const
{
    const clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    return StartWording::Damaged(m_dataPath, opt ? opt->FolderAutoBackup() : QString(),
                                 opt ? opt->FolderBackup() : QString());
}

QString clsApp::damagedTextFor(const QString& dbFile) const
{
    const QString db = QFileInfo(m_dataPath + ZgnDBFileName()).absoluteFilePath();
    if (m_dataPath.isEmpty() || QFileInfo(dbFile).absoluteFilePath() != db)
        return {};
    // Pages read cut short are what a stick going away answers as well: that is the medium's failure.
    if (FailedLookOnWay(db) != 0 || NothingAt(db))
        return {};
    bool damaged = false;
    try {
        ado::Connection look;
        look.Open(db, ado::Connection::OpenMode::ReadOnly);
        damaged = !look.IsWhole();
    } catch (const KalmoError& e) {
        damaged = ado::IsDamage(e);
    } catch (...) {
    }
    return damaged ? DamagedText() : QString();
}

QString clsApp::notHersInPlaceText()
{
    if (m_dataPath.isEmpty())
        return {};
    const QString db = m_dataPath + ZgnDBFileName();
    // Judged as every step judges it, writing nothing: a sentence keeps nothing aside. A folder away, or
    // one whose look fails, is said as it is.
    std::optional<ZgnReconnect::Outcome> found;
    try {
        found = NotHersAt(db, false);
    } catch (...) {
        return {};
    }
    if (found != ZgnReconnect::Outcome::NotLastSaved && found != ZgnReconnect::Outcome::Damaged)
        return {};
    // As every refusal of the file in her database's place says it.
    return ZgnReconnect::NotHersRefusal(m_dataPath, *found).Description();
}

QString clsApp::BackupRefusal()
{
    try {
        if (!m_dbs)
            return {};
        ado::Connection own;
        ado::Connection conn = judgedConnection(own);
        // Her very file found damaged gives no backup whatever is answered about the folder it would go
        // to: said before anything is asked.
        if (!conn.IsWhole())
            return damagedTextFor(m_dataPath + ZgnDBFileName());
    } catch (const NotHers& refused) {
        return ZgnReconnect::NotBackedUpText(refused.found, m_dataPath);
    } catch (...) {
        if (ado::IsDamage(KalmoError::FromCurrentException()))
            return damagedTextFor(m_dataPath + ZgnDBFileName());
    }
    return {};
}

bool clsApp::BackupDB(const QString& vPath, FailureCause* cause, QString* said, bool* atDatabase,
                      bool* leftInPlace)
{
    // The copy is read through her judged connection: a file in the database's place that is not hers
    // gives no backup, and nothing is written before that is judged. The connection in use stays as
    // it is.
    bool ok = false;
    if (atDatabase)
        *atDatabase = false;
    if (leftInPlace)
        *leftInPlace = false;
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        const QString folder = AppFolders::WithTrailingSeparator(vPath);
        // The options' own backup folder is made the first time, once her database was judged: a copy
        // that is not hers in the data folder's place gets nothing, not even that folder.
        const bool toMake = IsOwnBackupFolderToMake(folder);
        copyHers(folder + BackupName, [&] {
            if (toMake)
                FolderShare::MakePath(folder, m_dataPath);
            removeLeftoversOf(folder, {BackupName});
        });
        ok = true;
    } catch (const NotHers& refused) {
        if (cause)
            *cause = FailureCause::Other;
        if (said)
            *said = ZgnReconnect::NotBackedUpText(refused.found, m_dataPath);
        if (atDatabase)
            *atDatabase = true;
    } catch (...) {
        // Not reported here: the backup dialog tells the teacher in its own message, the one
        // message of this failure.
        const KalmoError failure = KalmoError::FromCurrentException();
        if (cause)
            *cause = ado::CauseOf(failure);
        if (said)
            *said = ado::PlantedSentence(failure);
        if (failure.Number() == KalmoError::NotFlushed) {
            // The copy is in the folder, but not made lasting: its own sentence names it.
            if (said)
                *said = failure.Description();
            if (leftInPlace)
                *leftInPlace = true;
        } else if (const QString damaged =
                       ado::IsDamage(failure) ? damagedTextFor(m_dataPath + ZgnDBFileName()) : QString();
                   !damaged.isEmpty()) {
            // Her database is damaged: no other folder helps, and no right is missing.
            if (cause)
                *cause = FailureCause::Other;
            if (said)
                *said = damaged;
            if (atDatabase)
                *atDatabase = true;
        }
    }
    return ok;
}

QString clsApp::AutoBackupFileName(const QDateTime& at)
{
    return ZgnRecovery::AutoBackupFileName(at);
}

QString clsApp::autoBackupAtStart()
{
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        const qint32 keep = opt ? std::max<qint32>(1, opt->CountAutoBackups()) : 5;
        const QString folder = autoBackupFolder();
        removeLeftoversOf(folder, AutoBackupKinds::Names());

        // The new copy comes first: a failing copy must not cost an old backup. Nor does it take the name
        // of one made this very second (what lay at her database's name, kept by a restore at this start).
        const QString name = ZgnRecovery::FreeName(folder, m_now(), AutoBackupFileName);
        // A name the copy would never replace (another account's link under it) is said as it is.
        if (const QString refused = shell::RefusalNotice(folder + name); !refused.isEmpty())
            return QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt. ") +
                   refused;
        const QString leftOut = copyAtStart(
            folder, QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt"),
            QStringLiteral("die Sicherungskopie"), [&] { copyHers(folder + name); });
        if (!leftOut.isEmpty())
            return leftOut;
        // Only a copy that passes the full check takes a place in the rotation: every backup of before stays.
        if (ZgnDBCheck::Check(folder + name) != ZgnDBHealth::Sound) {
            shell::RemoveWithJournal(folder + name);
            return QStringLiteral(
                "Beim Programmstart wurde keine automatische Datensicherung angelegt: Die Kopie "
                "bestand die vollständige Prüfung nicht. Ihre bisherigen Sicherungen bleiben alle "
                "erhalten.");
        }
        rotateAutoBackups(folder, keep, name);
    } catch (const NotHers& refused) {
        return ZgnReconnect::NotBackedUpText(refused.found, m_dataPath);
    } catch (...) {
        const QString folder = m_settings && m_settings->Optionen()
                                   ? QDir::cleanPath(m_settings->Optionen()->FolderAutoBackup())
                                   : QString();
        // The folder of a copy kept on her stick, found out of reach at this start: whatever lies at its
        // path (the empty mount point, which she may not write) has the stick not plugged in as its cause.
        if (m_keptFoldersAway.contains(folder))
            return QStringLiteral("Beim Programmstart wurde keine automatische Datensicherung angelegt, %1.")
                .arg(
                    WordingOf(FailureCause::NotReachable, AppFolders::WithTrailingSeparator(folder)).because);
        if (const QString said = autoBackupLeftOut(KalmoError::FromCurrentException(), folder);
            !said.isEmpty())
            return said;
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AutoBackupZgnDB"));
    }
    return {};
}

bool clsApp::RebuildZgnDB(const QString& sDBFile, QString* keptSaid)
{
    // How far the restore got, and where her data of before are: the sentence of its end is worded from
    // this record.
    RestoreRecord record;
    // The restore reaches the data folder once, the folder that holds her judged file, and does every
    // part in it: the judgement, the safety copy, the journal and leftovers, the backup put in place, her
    // connection made anew on it. The engine reaches that folder's files through the folder held, so that
    // another folder put at the path meanwhile (an older copy of her stick) gets nothing: no copy, no
    // lock, no journal rolled back.
    const HeldDataFolder inHerFolder(m_dataPath + ZgnDBFileName());
    const DataFolder::Hold& held = inHerFolder.Held();
    // The backup chosen is read once, into a work folder of her own.
    QString work;
    const auto removeWork = qScopeGuard([&] { OwnFolder::RemoveRunFolder(work); });
    // A failure on the way as the restore's end, worded from what the record notes of it; notHers: her
    // data judged not hers by the connection they were read through.
    const auto failed = [&](std::optional<ZgnReconnect::Outcome> notHers) -> RestoreRecord::End {
        // Her connection stays on her file, whose name now holds the other one.
        if (record.replaced)
            return {.ending = RestoreRecord::Ending::FileReplaced};
        // Another folder put at the path on the way: whatever a step then met there is said as that.
        if (held.Replaced())
            return {.ending = RestoreRecord::Ending::FolderReplaced, .whereNow = held.WhereNow()};
        // The copy refused her file's name while the name still held her file: nothing was replaced, and only
        // the administrator can tell why the folder or the file does not let it.
        if (record.replaceRefused)
            return {.ending = RestoreRecord::Ending::Failed, .cause = FailureCause::ReplaceRefused};
        // Her data judged not hers while they were kept aside (a copy put in their place right then):
        // nothing was replaced.
        if (notHers && record.letGo)
            return {.ending = RestoreRecord::Ending::Failed, .cause = FailureCause::NotReachable};
        if (notHers)
            return {.ending = RestoreRecord::Ending::Refused, .found = *notHers};
        // A medium that fails or goes away on the way (a stick pulled) is said once: what became of the
        // restore, where her data are, and what she can do. Whatever a step then missed at the path (a
        // backup of her own folder's) is the medium gone.
        const FailureCause cause = held.Gone() ? FailureCause::NotReachable : causeOfCurrentIn(m_dataPath);
        // A folder of her own that refuses her a write (the one her data of now were to be kept in) is
        // said with that folder, as any other cause she can remedy.
        const bool ownRefused = cause == FailureCause::NoWriteAccess && !record.writingIn.isEmpty();
        if (!record.seen || !(CritErrorHandler::IsRemediable(cause) || ownRefused)) {
            CritErrorHandler::ShowCritError(Module, QStringLiteral("RebuildZgnDB"));
            return {.ending = RestoreRecord::Ending::Failed, .cause = FailureCause::Other};
        }
        QString failedIn = cause == FailureCause::NotReachable ? QString() : record.writingIn;
        // Past the work copy, the restore writes only in her data folder (the safety copy in an
        // automatic-backup folder inside it, the backup put in place): a medium that fails there is her
        // data folder's, and named so, as her own folder's is.
        if (failedIn.isEmpty() && cause == FailureCause::MediumError && autoBackupInDataFolder())
            failedIn = m_dataPath;
        return {.ending = RestoreRecord::Ending::Failed, .cause = cause, .failedIn = failedIn};
    };
    RestoreRecord::End end;
    try {
        end = restore(sDBFile, record, held, work);
    } catch (const NotHers& refused) {
        end = failed(refused.found);
    } catch (...) {
        end = failed(std::nullopt);
    }
    if (keptSaid)
        *keptSaid = end.ending == RestoreRecord::Ending::Done ? record.keptSaid : QString();
    if (end.ending == RestoreRecord::Ending::Done)
        return !m_isFailed;
    endRestore(record, end);
    return false;
}

RestoreRecord::End clsApp::restore(const QString& sDBFile, RestoreRecord& record,
                                   const DataFolder::Hold& held, QString& work)
{
    if (!m_dbs)
        fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
    // Refused before anything is touched: a restore must never put a damaged or foreign file in place.
    // A backup behind a link in the data folder, or beside a planted journal, is not opened either.
    QString refusal = ado::Connection::Refusal(sDBFile);
    // What another account put in the place of the database or of its journal (a link, a FIFO, a file
    // not shared with her) is said in its one sentence, before the database is let go: it is neither
    // kept aside through what it leads to nor reconnected to afterwards.
    if (refusal.isEmpty())
        refusal = recovery().PlantedEntry();
    // Another account's database she may only read is neither replaced nor written, and nothing of hers is
    // kept for it: its owner or the administrator can let her change it. Her data stay open as they are.
    const DatabaseWay way = DatabaseWay::Of(ZgnDBFileName());
    if (refusal.isEmpty() && way.kind == DatabaseWay::Kind::Nothing)
        refusal =
            QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt, %1; Ihre Daten bleiben, wie "
                           "sie sind, und lassen sich weiter lesen. %2")
                .arg(way.Because(QStringLiteral("die Zeugnisdatenbank im Ordner '%1'").arg(m_dataPath)),
                     way.Advice());
    // So is a colleague's journal she may not write beside her database: it would be rolled into the
    // backup put in its place at the next opening, and her data stay as they lie until it is gone.
    if (refusal.isEmpty())
        refusal = ado::Connection::RefusalToReplace(m_dataPath + ZgnDBFileName());
    // A file in the database's place that is not hers (an older copy, another database, one cut short)
    // is neither kept aside as her data nor replaced: it stays as it was. Her very file, the one her
    // connection opened, found changed where it lies (cut to nothing, its pages or its header broken) is
    // what a restore is there to mend: it is kept aside as it is, and the backup takes its place.
    record.seen = herSeen();
    bool hersChanged = false;
    ZgnRecovery::AsIs asIs;
    if (refusal.isEmpty() && record.seen) {
        // What is kept aside of her file changed where it lies is the very file judged, with the journal
        // beside it: both opened before her connection judges the file (a journal holds pages of hers),
        // the file compared with the one her connection opened, neither opened by its name again.
        asIs = recovery().OpenAsIs();
        const ZgnReconnect::Outcome found = judgedForRestore(*record.seen);
        if (found != ZgnReconnect::Outcome::Reopened || !isWholeIfHers()) {
            hersChanged = found != ZgnReconnect::Outcome::Away && HersInPlace() && asIs.file &&
                          m_zgnData->ZgnDB()->Connection().IsOpenedFile(asIs.file.Stat());
            if (!hersChanged)
                refusal = ZgnReconnect::NotRestoredText(found, m_dataPath);
        }
    }
    // Nothing of hers is kept open but what is kept aside as it is.
    if (!hersChanged)
        asIs = ZgnRecovery::AsIs();
    // The backup chosen is looked at once her folder was judged: with another folder in its place (an
    // older copy of her stick), a backup she chose from her own folder is not there, and the copy, not
    // the backup, is the cause. It is read once, through the folder held where it lies in her folder: its
    // check, its stamp and the copy put in place read that one copy.
    QString backup;
    if (refusal.isEmpty()) {
        work = OwnFolder::MakeWorkFolder(&refusal);
        if (!work.isEmpty()) {
            // A failure while the backup is read there is that folder's medium's, not the data folder's.
            record.writingIn = OwnFolder::Path();
            backup = readOnce(sDBFile, work);
            record.writingIn.clear();
        }
    }
    if (refusal.isEmpty())
        refusal = ZgnRecovery::Refusal(backup);
    if (!refusal.isEmpty())
        return {.ending = RestoreRecord::Ending::Refused, .said = refusal};
    // The database put in place is known by the stamp of the backup it is copied from.
    record.restored = ado::Connection::OpenToLook(backup).StampInFile();
    const ZgnRecovery rec = recovery(
        [this, &record] {
            // The backup takes the place of her very file only: another file put under its name since it
            // was judged (renamed onto it) stays as it is, refused as the medium refuses a name changed
            // under a replacement.
            if (m_zgnData && m_zgnData->ZgnDB() && m_zgnData->ZgnDB()->Connection().IsOpen() &&
                !m_zgnData->ZgnDB()->Connection().IsFileAtPath()) {
                record.replaced = true;
                throw KalmoError(KalmoError::PermissionDenied,
                                 shell::ChangedWhileSavingNotice(m_dataPath + ZgnDBFileName()), Module,
                                 EPERM);
            }
#ifdef Q_OS_UNIX
            if (m_zgnData && m_zgnData->ZgnDB() && m_zgnData->ZgnDB()->Connection().IsOpen())
                if (const FolderEntries::Entry hers = m_zgnData->ZgnDB()->Connection().OpenedFile())
                    record.hersLetGo = hers.Stat();
#endif
            letGoHers();
            record.letGo = true;
        },
        &record);
    // Her data are kept aside as read through her judged connection; the connection is let go only right
    // before the backup takes the file's place: a step on the way that fails or is refused leaves the
    // file as it was, and the program works on with the connection it has.
    ZgnRecovery::InRun run;
    if (record.seen && !hersChanged)
        run.keep = [this, &record](const QString& target) { copyHers(target, {}, &record.writingIn); };
    if (hersChanged)
        run.asIs = &asIs;
    run.readFrom = backup;
    // Another account's file that her folder keeps her from replacing takes the backup into itself.
    if (way.kind == DatabaseWay::Kind::IntoFile)
        run.writeInto = [this, &record](const QString& source) { writeBackupInto(source, record); };
    run.keptIn = &record.keptIn;
    run.keptAs = &record.keptAs;
    // Her data of now go where a keep can go: the automatic-backup folder, or where that takes nothing of
    // hers, the folder of her home, as the end's own keep does. Where neither takes them, nothing is
    // touched, and one sentence says why.
    const ZgnRecovery::KeepPlace keepAt = rec.WhereKept();
    if (keepAt.inHome) {
        QString homeRefusal;
        if (HomeKeepFolder::Provide(&homeRefusal).isEmpty()) {
            const clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
            return {.ending = RestoreRecord::Ending::Refused,
                    .said =
                        QStringLiteral("Die Sicherungskopie wurde nicht wiederhergestellt, weil Ihre Daten "
                                       "vorher nirgends gesichert werden können: %1, und auch nicht in "
                                       "Ihrem eigenen Ordner: %2 Ihre Daten sind unverändert.")
                            .arg(StartWording::NotInAutoFolder(
                                     keepAt, opt ? AppFolders::WithTrailingSeparator(opt->FolderAutoBackup())
                                                 : QString()),
                                 homeRefusal.trimmed())};
        }
    }
    run.keepAt = &keepAt;
    try {
        rec.PutBackupInPlace(sDBFile, run);
    } catch (const KalmoError& e) {
        // Renamed onto her file's name, but the medium did not make the new name lasting.
        record.inPlace = record.letGo && e.Number() == KalmoError::NotFlushed;
        throw;
    }
    record.inPlace = record.lasting = true;
    // Where her data of before went is said wherever they were kept; where nothing lay there, nothing is.
    if (const clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr; !record.keptAs.isEmpty())
        record.keptSaid = StartWording::RestoreKept(
            keepAt, opt ? AppFolders::WithTrailingSeparator(opt->FolderAutoBackup()) : QString(),
            record.keptAs);
    // The engine opens the database through the folder held; another folder at the path holds a copy that
    // gets nothing, and her database stays closed so that nothing she stores goes there.
    if (held.Replaced())
        return {.ending = RestoreRecord::Ending::FolderReplaced, .whereNow = held.WhereNow()};
    const ZgnReconnect::Outcome found = connectZgnDB(
        record.seen ? std::optional<ado::SeenState>(ado::SeenState{record.restored, std::nullopt})
                    : record.seen);
    if (held.Replaced())
        return {.ending = RestoreRecord::Ending::FolderReplaced, .whereNow = held.WhereNow()};
    // One last look: her folder gone from its path (a stick pulled right then) leaves a connection that
    // reaches it through the folder held, and nothing stored there would be found again.
    if (found == ZgnReconnect::Outcome::Reopened && held.Gone())
        return {.ending = RestoreRecord::Ending::NotOpened, .found = ZgnReconnect::Outcome::Away};
    if (found == ZgnReconnect::Outcome::Reopened)
        return {.ending = RestoreRecord::Ending::Done};
    // Her connection is to the file the backup replaced: she works on with neither, and every step that
    // needs the database says why.
    return {.ending = RestoreRecord::Ending::NotOpened, .found = found};
}

void clsApp::writeBackupInto(const QString& source, RestoreRecord& record)
{
    const QString db = m_dataPath + ZgnDBFileName();
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    // Through her judged connection, or, without one, a connection of its own for writing judged by the
    // state she stored last. The backup goes into her very file only: another file put under its name since
    // it was judged stays as it is, refused as the medium refuses a name changed under a replacement.
    ado::Connection own;
    ado::Connection into;
    if (lib && lib->Connection().IsOpen()) {
        if (!lib->Connection().IsFileAtPath()) {
            record.replaced = true;
            throw KalmoError(KalmoError::PermissionDenied, shell::ChangedWhileSavingNotice(db), Module,
                             EPERM);
        }
        into = lib->Connection();
    } else {
        own.Open(db, ado::Connection::OpenMode::ReadWrite, record.seen);
        into = own;
    }
    try {
        into.TakeAllFrom(source);
    } catch (...) {
        // The engine takes back what it wrote, and her file holds her data of before. A failure at its last
        // step may have left the backup's state there all the same, and a file that cannot be judged now
        // may hold either: her file of before is gone then, as once it is let go for a replacement, and the
        // end of the restore connects whichever lies there.
        try {
            into.Judge();
            record.letGo =
                into.Stamp() == record.restored && (!record.seen || record.seen->stamp != record.restored);
        } catch (...) {
            record.letGo = true;
        }
        throw;
    }
}

ZgnReconnect::Outcome clsApp::judgedForRestore(const ado::SeenState& seen)
{
    try {
        return ZgnReconnect::Judge(*this, seen);
    } catch (const KalmoError& e) {
        if (!ado::IsDamage(e))
            throw;
    }
    // Her very file whose first pages were overwritten where it lies: the engine finds no database in it
    // at all. Where another file was put under its name right then, that file is what is judged.
    if (HersInPlace())
        return ZgnReconnect::Outcome::Damaged;
    return ZgnReconnect::Judge(*this, seen);
}

void clsApp::endRestore(RestoreRecord& record, RestoreRecord::End end)
{
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    // The database stays closed with the restore's sentence, which every later step that needs it says;
    // the run goes on from state.
    const auto keepClosed = [&](const ado::SeenState& state) {
        m_isFailed = true;
        m_letGoSeen = state;
        if (m_zgnData && m_zgnData->ZgnDB())
            m_zgnData->ZgnDB()->KeepClosed(
                KalmoError(KalmoError::PathNotFound, record.Said(end, m_dataPath), Module));
    };
    // A fault reported already as such is said no more.
    const bool reported = end.ending == RestoreRecord::Ending::Failed && end.cause == FailureCause::Other;
    switch (end.ending) {
    case RestoreRecord::Ending::Done:
        // Nothing to end: her work goes on with the backup.
        return;
    case RestoreRecord::Ending::Refused:
        break;
    case RestoreRecord::Ending::FileReplaced:
        // Her connection let go already: the file at her database's name is not hers, and nothing goes
        // into it.
        if (record.letGo)
            keepClosed(record.EitherState());
        break;
    case RestoreRecord::Ending::FolderReplaced:
        // Once her connection was let go the database stays closed: the engine would open it by the path,
        // which leads into the other folder.
        if (record.letGo)
            keepClosed(record.StateAfter());
        break;
    case RestoreRecord::Ending::NotOpened:
        keepClosed({record.restored, std::nullopt});
        break;
    case RestoreRecord::Ending::Failed:
        if (!record.letGo || !record.seen) {
            if (reported && !m_zgnData)
                ConnectZgnDB();
            break;
        }
        // Broken off once her connection was let go: either her file is still in its place or the backup
        // took it, and whichever lies there is connected (the backup alone where it was renamed onto her
        // file's name). Never said done: what was done decides, not a stamp read afterwards (a backup made
        // a moment ago holds her very state).
        try {
            if (!lib)
                fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
            lib->ConnectDB(m_dataPath + ZgnDBFileName(), DbPwd, record.EitherState());
        } catch (...) {
            // Nothing to be told yet: the folder is away, or holds neither. The next start takes whichever
            // database lies there then.
            keepClosed(record.EitherState());
            break;
        }
        if (record.inPlace ||
            (lib->Seen().stamp == record.restored && record.restored != record.seen->stamp)) {
            // The backup is in place: worked on with a new facade, as after a restore.
            record.connected = RestoreRecord::Connected::Backup;
            lib->CloseDB();
            const ZgnReconnect::Outcome found = connectZgnDB(ado::SeenState{record.restored, std::nullopt});
            if (reported)
                return;
            if (found != ZgnReconnect::Outcome::Reopened) {
                end = {.ending = RestoreRecord::Ending::NotOpened, .found = found};
                keepClosed({record.restored, std::nullopt});
            } else if (m_isFailed) {
                return;
            }
            break;
        }
        // Her file is still in its place, with the connection she had.
        record.connected = RestoreRecord::Connected::Hers;
        m_letGoSeen = lib->Seen();
        // Refused by a right while the name held her file: nothing changed, and the copy of her data kept
        // for the attempt goes again, so that it adds nothing to her automatic backups.
        if (record.replaceRefused && !record.keptAs.isEmpty() &&
            EntryWay::RemoveOwn(record.keptAs, EntryWay::Rule::OwnWay)) {
            record.keptIn.clear();
            record.keptAs.clear();
        }
        break;
    }
    if (!reported)
        forms::MsgBox(record.Said(end, m_dataPath), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                      RestoreTitle);
}

bool clsApp::HersInPlace() const
{
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    if (!lib || !lib->Connection().IsOpen())
        return false;
    // Compared by device and number with the file it opened: the same file changed in place.
    return lib->Connection().IsFileAtPath();
}

bool clsApp::HoldsWhatIsNotKept() const
{
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    FolderEntries::Entry opened;
    if (lib && lib->Connection().IsOpen())
        opened = lib->Connection().OpenedFile();
    const FolderEntries::Entry& file = opened ? opened : m_unkept.file;
    if (!file)
        return false;
    if (!opened && !m_unkept.tempName.isEmpty())
        return true;
    // Looked at now: the name may have gone since the descriptor was opened.
    struct stat now {};
    if (::fstat(file.Fd(), &now) != 0 || now.st_nlink > 0)
        return false;
    // A copy kept whose write the medium did not confirm still asks where else to keep them.
    return m_keptAsideOf != std::pair{quint64(now.st_dev), quint64(now.st_ino)} ||
           !m_keptUnconfirmed.isEmpty();
}

void clsApp::KeepWhatOnlyHerConnectionHolds(const QString& intoFolder)
{
    OVXKalmoDBDll72::clsDBZgnData* lib = m_zgnData ? m_zgnData->ZgnDB().get() : nullptr;
    if (lib && lib->Connection().IsOpen()) {
        const ado::Connection conn = lib->Connection();
        keepAside(conn.OpenedFile(), conn.Seen(), intoFolder);
        return;
    }
    // Her file that a step let go of, which lost its name before it was kept.
    if (m_unkept.file) {
        keepAside(m_unkept.file, m_unkept.seen, intoFolder, m_unkept.tempName);
        m_unkept.file = FolderEntries::Entry();
        m_unkept.tempName.clear();
    }
}

void clsApp::keepLetGo(const QString& tempName, const ado::SeenState& seen, FolderEntries::Entry held)
{
    FolderEntries::Entry file =
        held ? std::move(held) : DataFolder::Current().Open(tempName, FolderEntries::Kind::File);
    if (!file)
        return;
    try {
        keepAside(file, seen, QString(), tempName);
    } catch (const KalmoError&) {
        // Held until kept: the step's refusal says the failure, and the end asks where to keep them.
        m_unkept.file = std::move(file);
        m_unkept.seen = seen;
        m_unkept.tempName = tempName;
    }
}

void clsApp::keepAside(const FolderEntries::Entry& file, const ado::SeenState& seen,
                       const QString& intoFolder, const QString& tempName)
{
    // Her file that still has a name somewhere is not hers alone to keep; looked at now, since the name
    // may have gone after the descriptor was opened. A step's copy of her data under its temporary name
    // is, once her file is gone.
    struct stat now {};
    if (!file || ::fstat(file.Fd(), &now) != 0 || (now.st_nlink > 0 && tempName.isEmpty()))
        return;
    const std::pair<quint64, quint64> which{quint64(now.st_dev), quint64(now.st_ino)};
    if (m_keptAsideOf == which && intoFolder.isEmpty()) {
        // Its copy lies there whole, its write not confirmed: said again, never kept twice there.
        if (!m_keptUnconfirmed.isEmpty())
            throw KalmoError(KalmoError::NotKept, m_keptUnconfirmed + QLatin1Char('.'), Module);
        return;
    }
    QString folder = intoFolder;
    QString kept;
    QString keptJournal;
    bool noted = false;
    bool made = false;
    // The flush of the copy's folder that the medium failed, for its sentence.
    std::optional<KalmoError> unconfirmed;
    try {
        if (folder.isEmpty()) {
            // Named as the options name it until the folder is made: a folder that cannot be made is
            // said by that name.
            const clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
            folder = opt ? AppFolders::WithTrailingSeparator(opt->FolderAutoBackup()) : QString();
            const QString made = recovery().AutoBackupFolder();
            folder = made;
        }
        const QString db = m_dataPath + ZgnDBFileName();
        const QString journalName = ZgnDBFileName() + QStringLiteral("-journal");
        // A journal at her database's name is hers (the other file's stays at the name it was written
        // under): it goes with her file whatever its state, so that none of hers is rolled into the
        // other file. Beside her kept file only where the two roll back into a state she saw; else under
        // a name the engine never takes for a journal, so her file is restorable alone.
        const FolderEntries::Entry journal =
            DataFolder::Current().Open(journalName, FolderEntries::Kind::File);
        ado::Verdict found = ado::Verdict::Damaged;
        bool journalFits = false;
        if (journal) {
            found = ado::Connection::LookAtCopy(file, journal, db, seen);
            journalFits = found == ado::Verdict::Hers;
        }
        if (!journalFits)
            found = ado::Connection::LookAtCopy(file, FolderEntries::Entry(), db, seen);
        // A journal at her name that does not roll her file back into a state she saw stays with the file
        // lying at her name now only where it was written for that file (another database put down there
        // with its own journal), as the judge of journals reads the two headers. That rolling it in leaves a
        // whole database tells nothing: her journal of an earlier state does so with another copy of her
        // database. Where the headers cannot tell, it stays only with a file that is whole with it and
        // broken without it.
        bool journalGoes = bool(journal);
        if (journal && !journalFits) {
            const FolderEntries::Entry atName =
                DataFolder::Current().Open(ZgnDBFileName(), FolderEntries::Kind::File);
            if (atName && !FolderEntries::SameEntry(atName.Stat(), now))
                journalGoes = ado::JournalJudge::NotWrittenFor(atName, journal, [&] {
                    return ado::Connection::LookAtCopy(atName, journal, db, seen) == ado::Verdict::Damaged ||
                           ado::Connection::LookAtCopy(atName, FolderEntries::Entry(), db, seen) !=
                               ado::Verdict::Damaged;
                });
        }
        const bool damaged = found != ado::Verdict::Hers;
        kept = folder + ZgnRecovery::FreeName(folder, m_now(), [damaged](const QDateTime& at) {
                   return ZgnRecovery::KeptAsideFileName(at, damaged);
               });
        // The next start asks about it, noted before anything is written: a program ended at any moment
        // from here on (a slow flush, the session's end) leaves a whole copy that is offered, or none,
        // which that start says.
        noted = KeptAsideOffers::Note({kept, m_dataPath, false});
        // A copy whose folder the medium did not flush lies there whole all the same.
        const auto place = [&](const FolderEntries::Entry& from, const QString& to) {
            try {
                shell::ReplaceFileByCopy(from, to);
            } catch (const KalmoError& e) {
                if (e.Number() != KalmoError::NotFlushed)
                    throw;
                unconfirmed = e;
            }
        };
        // The journal first: a file that a journal belongs to is never there without it.
        // A damaged file is restorable neither way: its journal lies beside it, as the service needs it.
        if (journalGoes) {
            keptJournal =
                kept + (journalFits || damaged ? QStringLiteral("-journal") : QStringLiteral(".journal"));
            place(journal, keptJournal);
        }
        // The flush of the folder after the file's name makes the journal's name lasting as well.
        unconfirmed.reset();
        place(file, kept);
        made = true;
        if (journalGoes)
            DataFolder::Current().RemoveOwn(journalName);
        if (!tempName.isEmpty())
            DataFolder::Current().RemoveOwn(tempName);
        // An earlier copy of this file whose write was not confirmed: this one is offered in its place.
        if (m_keptAsideOf == which && !m_keptUnconfirmedFile.isEmpty())
            KeptAsideOffers::Drop(m_keptUnconfirmedFile);
        m_keptAsideOf = which;
        m_keptUnconfirmedFile.clear();
        m_keptUnconfirmed.clear();
        ZgnReconnect::NoteKeptAside(kept);
        KeptAsideOffers::Note({kept, m_dataPath, true});
    } catch (...) {
        // Nothing kept: nothing is offered, and a journal copied has no file to go with.
        if (!made) {
            if (!keptJournal.isEmpty())
                EntryWay::RemoveOwn(keptJournal, EntryWay::Rule::OwnWay);
            if (noted)
                KeptAsideOffers::Drop(kept);
        }
        const QString clause = keepFailedClause(folder);
        ZgnReconnect::NoteKeepFailed(clause);
        throw KalmoError(KalmoError::NotKept, clause + QLatin1Char('.'), Module);
    }
    if (!unconfirmed)
        return;
    // Kept, and offered at the next start; but a power cut or the medium pulled may still take the copy,
    // so she is told, and asked at the end where else to keep her data.
    const QFileInfo copy(kept);
    m_keptUnconfirmedFile = kept;
    m_keptUnconfirmed =
        QStringLiteral(
            "Ihre Daten, die nur noch das Programm geöffnet hatte, liegen als „%1“ im Ordner '%2', "
            "doch der Datenträger hat das Schreiben nicht bestätigt: Bei einem Stromausfall oder "
            "wenn der Datenträger entfernt wird, können sie verloren gehen")
            .arg(copy.fileName(), AppFolders::WithTrailingSeparator(copy.absolutePath()));
    ZgnReconnect::NoteKeepFailed(m_keptUnconfirmed);
    throw KalmoError(KalmoError::NotKept, m_keptUnconfirmed + QLatin1Char('.'), Module,
                     unconfirmed->SystemError());
}

bool clsApp::isWholeIfHers()
{
    if (!HersInPlace())
        return true;
    ado::Connection conn = m_zgnData->ZgnDB()->Connection();
    try {
        return conn.IsWhole();
    } catch (const KalmoError& e) {
        if (ado::IsDamage(e))
            return false;
        throw;
    }
}

bool clsApp::IsPrinterOk(PrintEngine& robjVPE)
{
    try {
        const QString ini = PrinterSetupFile();
        if (!ini.isEmpty() && QFileInfo::exists(ini)) {
            if (robjVPE.PrinterSetup(ini, 0) == 0)
                return true;
            return robjVPE.PrinterSetup(ini, 2) == 0;
        }
        const int result = robjVPE.PrinterSetup(QString(), 0);
        if (result == 0 || result == 2)
            return true;
        forms::MsgBox(QStringLiteral("Beim Initialisieren des Druckers ist ein Fehler aufgetreten."),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Druckerproblem..."));
        return false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("IsPrinterOk"));
        return false;
    }
}

QString clsApp::PrinterSetupFile()
{
    if (m_runFolder.isEmpty())
        m_runFolder = OwnFolder::MakeWorkFolder(nullptr);
    return m_runFolder.isEmpty() ? QString() : m_runFolder + PrinterIni;
}

clsDBTextData* clsApp::TxtData()
{
    try {
        if (!m_txtData)
            return nullptr;
        if (!m_txtData->IsDBOpen() && m_settings && !m_settings->TextDB().isEmpty())
            m_txtData->OpenDB(m_settings->TextDB() + TextDbSuffix);
        return m_txtData.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("TxtData"));
        return nullptr;
    }
}

void clsApp::SetNewTextDB(const QString& vstrTextDBName)
{
    try {
        if (m_txtData && m_txtData->IsDBOpen())
            m_txtData->CloseDB();
        if (m_settings)
            m_settings->setTextDB(vstrTextDBName);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetNewTextDB"));
    }
}

QString clsApp::GetTextBerBez(qint32 vudtTextBer) const
{
    return vudtTextBer >= 1 && vudtTextBer <= 6 ? mod_Main::gTextBerBez(vudtTextBer) : QString();
}

QString clsApp::GetTextArtBez(qint32 vudtTextArt) const
{
    return vudtTextArt >= 1 && vudtTextArt <= 4 ? mod_Main::gTextArtBez(vudtTextArt) : QString();
}
