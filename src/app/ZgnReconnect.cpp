#include "app/ZgnReconnect.h"

#include "app/AutoBackupKinds.h"
#include "app/clsApp.h"
#include "core/SingleInstanceRetake.h"
#include "dblib/ZgnDBCheck.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"

#include "platform/ado/SqliteError.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <sqlite3.h>
#include <utility>

namespace ZgnReconnect {

namespace {

// Why the database dbFile, judged not hers (found), is not: damaged, or hers in another state than the
// one she stored last (NotLastSaved), as the judgement found it. An older copy and another database are
// one finding: nothing is read from the file, and it is not opened again by its path, to tell them
// apart.
Outcome toldApart(const QString& dbFile, ado::Verdict found)
{
    // Pages read cut short are what a medium going away answers as well (a stick pulled while the file
    // was read): the file is damaged only where it is still there to be looked at.
    if (found == ado::Verdict::Damaged)
        return FailedLookOnWay(dbFile) != 0 || NothingAt(dbFile) ? Outcome::Away : Outcome::Damaged;
    return Outcome::NotLastSaved;
}

// toldApart, once the file is looked at: the data folder's object lets go of the folder that holds
// it, which is not hers, so that she can eject that stick while the program runs. Her own folder,
// back at the path, is held again at its next use.
Outcome whyNotHers(const QString& dbFile, ado::Verdict found)
{
    const Outcome why = toldApart(dbFile, found);
    DataFolder::Current().LetGo();
    return why;
}

// Her data that only her connection held, kept aside under this file.
QString& keptAside()
{
    static QString file;
    return file;
}

// Why they could not be kept aside, as a clause; empty while nothing failed.
QString& keepFailed()
{
    static QString clause;
    return clause;
}

// Where they are, or why they are nowhere but in her connection, as a clause; empty where nothing was
// kept or tried.
QString keptAsideClause()
{
    if (!keepFailed().isEmpty())
        return keepFailed();
    const QString& file = keptAside();
    if (file.isEmpty())
        return {};
    const QFileInfo kept(file);
    return QStringLiteral("Ihre Daten, die nur noch das Programm geöffnet hatte, sind als „%1“ im Ordner "
                          "'%2' gesichert")
        .arg(kept.fileName(), kept.absolutePath() + QLatin1Char('/'));
}

// Whether what was kept is a file found damaged, which no start offers to put back.
bool keptDamaged()
{
    return AutoBackupKinds::Is(AutoBackupKinds::Kind::KeptAsideDamaged, keptAside());
}

} // namespace

void NoteKeptAside(const QString& file)
{
    keptAside() = file;
    keepFailed().clear();
}

void NoteKeepFailed(const QString& clause)
{
    keepFailed() = clause;
}

QString KeptAsideText()
{
    const QString clause = keptAsideClause();
    if (clause.isEmpty())
        return {};
    if (!keepFailed().isEmpty())
        return clause + QStringLiteral(". Beenden Sie das Programm: Es fragt dann, in welchem Ordner Ihre "
                                       "Daten gesichert werden sollen.");
    if (keptDamaged())
        return clause + QStringLiteral(": Die Datei ist beschädigt. Beenden Sie das Programm und starten Sie "
                                       "es neu; mit „Daten wiederherstellen...“ im Menü „Extras“ setzen Sie "
                                       "dann eine Datensicherung an die Stelle der anderen Datei.");
    return clause + QStringLiteral(": Beenden Sie das Programm und starten Sie es neu; es fragt dann, ob "
                                   "Ihre Daten wieder an die Stelle der anderen Datei treten sollen.");
}

QString KeptAtEndText()
{
    const QString clause = keptAsideClause();
    if (clause.isEmpty() || !keepFailed().isEmpty())
        return {};
    if (keptDamaged())
        return clause +
               QStringLiteral("; die Datei ist beschädigt. Nach dem nächsten Start setzen Sie mit „Daten "
                              "wiederherstellen...“ im Menü „Extras“ eine Datensicherung an die Stelle "
                              "der anderen Datei.");
    return clause +
           QStringLiteral(". Beim nächsten Start fragt das Programm, ob sie wieder an die Stelle der "
                          "anderen Datei treten sollen.");
}

KalmoError NotHersRefusal(const QString& folder, Outcome found)
{
    const KalmoError refused = ado::Connection::NotHersError(
        folder + clsApp::ZgnDBFileName(),
        found == Outcome::Damaged ? ado::Verdict::Damaged : ado::Verdict::OtherState);
    // Her data kept aside once her file had no name left are said where they are, with how she goes on.
    const QString kept = KeptAsideText();
    if (kept.isEmpty())
        return refused;
    return KalmoError(refused.Number(), refused.Description() + QLatin1Char(' ') + kept, refused.Source(),
                      refused.SystemError(), refused.Detail());
}

namespace {

// What lies at her database's path, judged; otherFileAtName: another file lies at her database's name,
// and what only her connection holds may need keeping aside.
struct Looked {
    Outcome outcome;
    bool otherFileAtName = false;
};

Looked look(clsApp& app, const ado::SeenState& seen)
{
    const QString folder = app.DataPath();
    const QString dbFile = folder + clsApp::ZgnDBFileName();
    // An empty mount point stays where the stick was: without the database the folder is away.
    const QFileInfo db(dbFile);
    if (!QFileInfo(folder).isDir() || db.isSymLink() || !db.isFile())
        return {Outcome::Away};
    // The file her connection is to, still in its place, is judged through it.
    if (app.ZgnData() && app.ZgnData()->ZgnDB()) {
        ado::Connection conn = app.ZgnData()->ZgnDB()->Connection();
        if (conn.IsOpen() && conn.IsFileAtPath()) {
            try {
                conn.Judge();
                return {Outcome::Reopened};
            } catch (const KalmoError& e) {
                const std::optional<ado::Verdict> found = ado::Connection::NotHersFound(e);
                if (!found)
                    throw;
                return {whyNotHers(dbFile, *found)};
            }
        }
    }
    const ado::Verdict found = ado::Connection::Look(dbFile, seen);
    if (found == ado::Verdict::Hers)
        return {Outcome::Reopened};
    return {whyNotHers(dbFile, found), true};
}

} // namespace

Outcome Look(clsApp& app, const ado::SeenState& seen)
{
    return look(app, seen).outcome;
}

Outcome Judge(clsApp& app, const ado::SeenState& seen)
{
    const Looked found = look(app, seen);
    // Another file renamed onto her database's name: her data live on only in her connection, and are
    // kept aside before anything can let it go. A keep-aside that fails is noted with its cause, and
    // the refusal of the file in her place says it; her connection stays as it is.
    if (found.otherFileAtName) {
        try {
            app.KeepWhatOnlyHerConnectionHolds();
        } catch (const KalmoError&) {
        }
    }
    return found.outcome;
}

std::optional<Outcome> RefusedAs(clsApp& app, const KalmoError& failure)
{
    const QString folder = app.DataPath();
    const QString dbFile = folder + clsApp::ZgnDBFileName();
    if (const std::optional<ado::Verdict> found = ado::Connection::NotHersFound(failure))
        return whyNotHers(dbFile, *found);
    if (!QFileInfo(folder).isDir() || !QFileInfo::exists(dbFile))
        return Outcome::Away;
    return std::nullopt;
}

namespace {

// Why the library did not open the report-card database of folder again that Judge found hers, as
// the outcome whose sentence says it.
Outcome notOpenedBy(const KalmoError& e, const QString& folder)
{
    const int code = ado::ResultCodeOf(e);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return Outcome::Damaged;
    switch (CauseInFolder(ado::CauseOf(e), folder)) {
    // A look that the medium fails is the medium's failure: as a folder out of reach.
    case FailureCause::NotReachable:
    case FailureCause::MediumError:
        return Outcome::Away;
    case FailureCause::ReadOnlyMedium:
        return Outcome::ReadOnlyMedium;
    case FailureCause::WriteProtected:
        return Outcome::ReadOnlyFile;
    case FailureCause::InUse:
        return Outcome::NotOurs;
    default:
        return Outcome::NotOpened;
    }
}

} // namespace

Outcome Reopen(clsApp& app)
{
    const QString folder = app.DataPath();
    const QString dbFile = folder + clsApp::ZgnDBFileName();
    const QFileInfo db(dbFile);
    if (!app.ZgnData() || !app.ZgnData()->ZgnDB())
        return Outcome::Away;
    // The state of the last store, kept by the connection to the file that went away. What keeps the
    // look from the file is said as what it is, never as a judgement of whose the file is.
    const ado::SeenState seen = app.ZgnData()->ZgnDB()->Seen();
    Outcome found = Outcome::NotOpened;
    try {
        found = Judge(app, seen);
    } catch (...) {
        return notOpenedBy(KalmoError::FromCurrentException(), folder);
    }
    if (found != Outcome::Reopened)
        return found;
    // Her database, but where nothing can be stored: as the start says it.
    if (QStorageInfo(folder).isReadOnly())
        return Outcome::ReadOnlyMedium;
    if (!db.isWritable())
        return Outcome::ReadOnlyFile;
    // As at a start: nothing is written into the folder before it is ours. The lock the stick brings
    // back names this run and is taken again; one that is not to be read or made is said as that.
    Outcome notOurs = Outcome::Reopened;
    switch (mod_Main::RetakeSingleInstance(folder)) {
    case mod_Main::InstanceLock::Taken:
        break;
    case mod_Main::InstanceLock::Unreadable:
        notOurs = Outcome::LockNotRead;
        break;
    case mod_Main::InstanceLock::NotMade:
        notOurs = QFileInfo::exists(mod_Main::SingleInstanceLockFile(folder)) ? Outcome::LockNotRead
                                                                              : Outcome::LockNotMade;
        break;
    default:
        notOurs = Outcome::NotOurs;
        break;
    }
    if (notOurs != Outcome::Reopened) {
        // Without the lock nothing goes into the folder, also where the old connection still reaches
        // the database (a share that hiccupped and never went away): it is kept closed, as a folder out
        // of reach, so that the next store tries to take the folder back first. The stamp of the last
        // store stays with it.
        app.ZgnData()->ZgnDB()->KeepClosed(KalmoError(
            KalmoError::DeviceIO, NotStoredText(notOurs, folder, CritErrorHandler::UnsavedChanges::Kept),
            QStringLiteral("ZgnReconnect::Reopen"), ENOTCONN));
        return notOurs;
    }
    // The same connection, opened anew in place: the open classes and pupils, the table objects and
    // the step that asked go on on her file through the connection they hold.
    // The opening judges the file once more, as every later transaction on it does.
    try {
        app.ZgnData()->ZgnDB()->ReopenDB(dbFile, seen);
    } catch (const KalmoError& e) {
        const Outcome why = RefusedAs(app, e).value_or(notOpenedBy(e, folder));
        // Kept closed as a folder out of reach, with the state of the last store: the next store tries
        // to take the folder back first.
        app.ZgnData()->ZgnDB()->KeepClosed(KalmoError(
            KalmoError::DeviceIO, NotStoredText(why, folder, CritErrorHandler::UnsavedChanges::Kept),
            QStringLiteral("ZgnReconnect::Reopen"), ENOTCONN));
        return why;
    }
    NoteKeptAside({});
    // The text-proposal database may lie in the data folder too; it is opened anew at its path.
    if (clsDBTextData* texts = app.TxtData(); texts && texts->IsDBOpen())
        texts->OpenDB(texts->CurrentDBFile());
    return Outcome::Reopened;
}

void TakeBackWhereHers(clsApp& app)
{
    // What keeps the folder from being taken back (a lock not hers, the stick still out) is the step's
    // to meet and say in its own sentence; a reopen refused keeps the connection closed with the
    // sentence that says why.
    Outcome found = Outcome::NotOpened;
    try {
        found = Reopen(app);
    } catch (...) {
        return;
    }
    // A copy at the path (an older one of her stick, another database, one cut short) is a folder that
    // is there: the step is refused with the judgement's sentence, never said as a folder out of reach
    // through the connection to the file that went away.
    if (found == Outcome::NotLastSaved || found == Outcome::Damaged)
        throw NotHersRefusal(app.DataPath(), found);
}

std::optional<Outcome> ReadTakingBack(clsApp& app, const std::function<void()>& read)
{
    try {
        read();
        return std::nullopt;
    } catch (...) {
        // A copy found at the path when the read began (TakeBackWhereHers) is said in the read's own
        // sentence, as one found when the folder is taken back below.
        if (const std::optional<Outcome> refused = RefusedAs(app, KalmoError::FromCurrentException());
            refused == Outcome::Damaged || refused == Outcome::NotLastSaved)
            return refused;
        // The connection still reaches the medium that went away: the folder is taken back first.
        if (CritErrorHandler::CauseOfCurrent(app.DataPath()) != FailureCause::NotReachable)
            throw;
        const Outcome found = Reopen(app);
        if (found == Outcome::Away)
            throw;
        if (found != Outcome::Reopened)
            return found;
    }
    read();
    return std::nullopt;
}

// Why nothing goes into the data folder after Reopen found outcome there, and what must be so first
// (empty: the stick with the data folder put back).
std::pair<QString, QString> ReasonOf(Outcome outcome, const QString& folder)
{
    QString because = WordingOf(FailureCause::NotReachable, folder).because;
    QString until;
    switch (outcome) {
    case Outcome::Damaged:
    case Outcome::NotLastSaved:
        if (const QString kept = keptAsideClause(); !kept.isEmpty()) {
            // Her file has no name left: the state she stored last cannot come back to that place.
            because = QStringLiteral("weil an die Stelle Ihrer Zeugnisdatenbank im Ordner '%1' eine andere "
                                     "Datei getreten ist; %2")
                          .arg(folder, kept);
            if (!keepFailed().isEmpty())
                until = QStringLiteral("Ihre Daten gesichert sind und Sie das Programm neu gestartet haben");
            else if (keptDamaged())
                until = QStringLiteral("Sie das Programm neu gestartet haben");
            else
                until =
                    QStringLiteral("Sie das Programm neu gestartet und Ihre Daten wieder an die Stelle der "
                                   "anderen Datei gesetzt haben");
        } else if (outcome == Outcome::Damaged) {
            because = QStringLiteral("weil die Zeugnisdatenbank im Ordner '%1' beschädigt oder unvollständig "
                                     "ist (etwa eine abgebrochene Kopie)")
                          .arg(folder);
            until = QStringLiteral("dort wieder die Zeugnisdatenbank mit dem Stand liegt, den Sie zuletzt "
                                   "gespeichert haben");
        } else {
            because = QStringLiteral("weil die Zeugnisdatenbank im Ordner '%1' nicht den Stand enthält, den "
                                     "Sie zuletzt gespeichert haben (etwa eine ältere Kopie)")
                          .arg(folder);
            until = QStringLiteral("dort wieder die Zeugnisdatenbank mit diesem Stand liegt");
        }
        break;
    case Outcome::ReadOnlyMedium:
        because = WordingOf(FailureCause::ReadOnlyMedium, folder).because;
        until = QStringLiteral("der Schreibschutz des Datenträgers abgeschaltet ist");
        break;
    case Outcome::ReadOnlyFile:
        because = QStringLiteral("weil die Zeugnisdatenbank im Ordner '%1' schreibgeschützt ist").arg(folder);
        until = QStringLiteral("die Zeugnisdatenbank nicht mehr schreibgeschützt ist");
        break;
    case Outcome::NotOurs:
        because = QStringLiteral("weil der Ordner '%1' jetzt von einem anderen Programm verwendet wird")
                      .arg(folder);
        until = QStringLiteral("das andere Programm den Ordner nicht mehr verwendet");
        break;
    case Outcome::LockNotRead:
        because =
            QStringLiteral("weil die Sperrdatei '%1' nicht gelesen werden kann, sodass sich nicht prüfen "
                           "lässt, ob ein anderes Programm den Ordner verwendet")
                .arg(mod_Main::SingleInstanceLockFile(folder));
        until = QStringLiteral("die Sperrdatei wieder gelesen werden kann");
        break;
    case Outcome::LockNotMade:
        because = QStringLiteral("weil die Sperrdatei '%1' nicht angelegt werden kann")
                      .arg(mod_Main::SingleInstanceLockFile(folder));
        until = QStringLiteral("die Sperrdatei dort angelegt werden kann");
        break;
    case Outcome::NotOpened:
        because = QStringLiteral("weil die Zeugnisdatenbank im Ordner '%1' nicht wieder geöffnet werden kann")
                      .arg(folder);
        until = QStringLiteral("das Programm neu gestartet ist");
        break;
    case Outcome::Away:
        // A folder judged away whose medium answers its look with a read error is there, on a medium
        // that fails: said as that read error, never as a stick to put back.
        if (const int failed = FailedLookOnWay(folder);
            failed && CauseOfSystemError(failed) == FailureCause::MediumError) {
            because = FailedLookWording(failed, folder).because;
            until = QStringLiteral("der Datenträger wieder ohne Fehler gelesen werden kann");
        }
        break;
    case Outcome::Reopened:
        break;
    }
    return {because, until};
}

QString NotStoredText(Outcome outcome, const QString& folder, CritErrorHandler::UnsavedChanges changes)
{
    // One sentence as for any store that failed in an unreachable folder, its reason told as found,
    // and what must be so before her changes can be stored where the stick is back already.
    const auto [because, until] = ReasonOf(outcome, folder);
    return CritErrorHandler::StoreFailureSentence(FailureCause::NotReachable, because, changes, until);
}

namespace {

// What cannot be done, why, and what must be so first (subject, verb, done: "Die Klassen", "können",
// "angezeigt").
QString notDoneText(Outcome outcome, const QString& folder, const QString& subject, const QString& verb,
                    const QString& done)
{
    const auto [because, until] = ReasonOf(outcome, folder);
    return QStringLiteral("%1 %2 nicht %3 werden, %4; sie %2 erst %3 werden, wenn %5.")
        .arg(subject, verb, done, because,
             until.isEmpty() ? QStringLiteral("der USB-Stick mit Ihrem Datenordner wieder eingesteckt ist")
                             : until);
}

} // namespace

QString NotReadText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Klassen"), QStringLiteral("können"),
                       QStringLiteral("angezeigt"));
}

QString NotOpenedText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Klasse"), QStringLiteral("kann"),
                       QStringLiteral("geöffnet"));
}

QString NotCompactedText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Zeugnisdatenbank"), QStringLiteral("kann"),
                       QStringLiteral("komprimiert"));
}

QString NotConnectedText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Zeugnisdatenbank"), QStringLiteral("kann"),
                       QStringLiteral("geöffnet"));
}

QString NotRestoredText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Sicherungskopie"), QStringLiteral("kann"),
                       QStringLiteral("wiederhergestellt"));
}

QString NotShownText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Zeugnisse der Klasse"), QStringLiteral("können"),
                       QStringLiteral("angezeigt"));
}

QString BankNotReadText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Textvorschläge"), QStringLiteral("können"),
                       QStringLiteral("gelesen und gespeichert"));
}

QString BankNotCompactedText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Textdatenbank"), QStringLiteral("kann"),
                       QStringLiteral("komprimiert"));
}

QString NotBackedUpText(Outcome outcome, const QString& folder)
{
    return notDoneText(outcome, folder, QStringLiteral("Die Datensicherung"), QStringLiteral("kann"),
                       QStringLiteral("angelegt"));
}

QString BackupsNotListedText(Outcome outcome, const QString& folder, const QString& backupFolder)
{
    return notDoneText(outcome, folder,
                       QStringLiteral("Die Datensicherungen im Ordner '%1'").arg(backupFolder),
                       QStringLiteral("können"), QStringLiteral("angezeigt"));
}

QString StoredAgainText(const QString& folder, Outcome found)
{
    switch (found) {
    case Outcome::Reopened:
    case Outcome::Away:
        return StoredAgainText(folder, FailureCause::NotReachable);
    case Outcome::Damaged:
    case Outcome::NotLastSaved:
        return QStringLiteral(
                   "Im Ordner '%1' liegt wieder die Zeugnisdatenbank mit dem Stand, den Sie zuletzt "
                   "gespeichert haben; Ihre Änderungen sind jetzt gespeichert.")
            .arg(folder);
    case Outcome::ReadOnlyMedium:
        return StoredAgainText(folder, FailureCause::ReadOnlyMedium);
    case Outcome::ReadOnlyFile:
        return StoredAgainText(folder, FailureCause::WriteProtected);
    case Outcome::NotOurs:
        return StoredAgainText(folder, FailureCause::InUse);
    default:
        return StoredAgainText(folder, FailureCause::Other);
    }
}

QString StoredAgainText(const QString& folder, FailureCause cause)
{
    // What is so again, as the failure said what was not.
    QString again;
    switch (cause) {
    case FailureCause::NotReachable:
        again = QStringLiteral("Der Ordner '%1' ist wieder erreichbar").arg(folder);
        break;
    case FailureCause::DiskFull:
        again = QStringLiteral("Auf dem Datenträger ist wieder genügend Speicherplatz frei");
        break;
    case FailureCause::ReadOnlyMedium:
    case FailureCause::WriteProtected:
    case FailureCause::NoWriteAccess:
        again = QStringLiteral("Der Ordner '%1' ist wieder beschreibbar").arg(folder);
        break;
    case FailureCause::InUse:
        again = QStringLiteral("Die Datenbank wird nicht mehr von einem anderen Programm verwendet");
        break;
    default:
        return QStringLiteral("Ihre Änderungen sind jetzt im Ordner '%1' gespeichert.").arg(folder);
    }
    return again + QStringLiteral("; Ihre Änderungen sind jetzt gespeichert.");
}

} // namespace ZgnReconnect
