#pragma once

#include "core/CritErrorHandler.h"
#include "platform/ado/Connection.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class clsApp;

// The report-card database after its data folder went away under the running program (a stick
// pulled). SQLite's connection still reaches the file it opened, on the file system that went away,
// so once the stick is back, mounted anew under the same path, every store on that connection fails.
// When a store failed so, this looks whether the folder holds the database the program works on again
// and then makes the connections on the data folder anew there.
namespace ZgnReconnect {

enum class Outcome {
    // The data folder holds the database again: the lock is taken anew and every connection on the
    // folder reopened.
    Reopened,
    // The data folder or its database is not there.
    Away,
    // The data folder holds a file under the database's name that is damaged or incomplete (a copy of
    // it broken off, a file cut short): nothing can be told of whose it is.
    Damaged,
    // The data folder holds a database that is not in the state the program stored last: an older copy
    // of hers (or a later or otherwise changed one), or another database, into which her stored work
    // would be lost.
    NotLastSaved,
    // Her database is back on a medium that takes no writes (a stick's write-protect switch).
    ReadOnlyMedium,
    // Her database is back, but the file is write-protected.
    ReadOnlyFile,
    // Another program holds the data folder now, or something else stands in the way of its lock.
    NotOurs,
    // The lock in the data folder cannot be read (a medium that fails under it, a lock her account
    // may not read): whether another program uses the folder cannot be told.
    LockNotRead,
    // No lock can be made in the data folder (her account may not make files there).
    LockNotMade,
    // Her database, judged hers and its lock taken, that the database engine still did not open
    // again, for no cause she can remedy herself.
    NotOpened
};

// Whether the report-card database at app's data folder is the one she had, in the state seen, the
// state the run saw last there (Reopened); else why not (Away, Damaged, NotLastSaved).
// The file her open connection reaches, still in its place, is judged through that connection;
// anything else at the path is looked at read-only (ado::Connection::Look): nothing is written into it,
// nor into a journal beside it. What keeps the look from the file (another program holding it, another
// account's entry on its way, a medium that fails) is raised.
// Keeps aside what only her connection holds where another file took her database's name
// (clsApp::KeepWhatOnlyHerConnectionHolds), before a step lets anything of hers go.
Outcome Judge(clsApp& app, const ado::SeenState& seen);
// The same judgement for a sentence alone (the error handler's): it keeps nothing aside.
Outcome Look(clsApp& app, const ado::SeenState& seen);

// The outcome that a judged opening's refusal stands for (ado::Connection::NotHersError): Damaged or
// NotLastSaved as the judgement found it; Away for a file or folder that is not there. None for every
// other failure.
std::optional<Outcome> RefusedAs(clsApp& app, const KalmoError& failure);

// Reopens the report-card database of app's data folder when it holds the open classes with their
// stored pupils in the very state the program stored last (its stamp) and takes writes, taking the
// folder's lock anew first as a start does. Nothing is written into the folder before. Her connection
// is opened anew in place, so that whatever holds it (a table object, an open class, the step that is
// running) goes on on her file. A reopen that fails answers why, in the outcome whose sentence says it;
// nothing is reported here.
Outcome Reopen(clsApp& app);

// The one judgement, asked by her connection at every use of it (a statement, a recordset, a
// transaction begun, a file attached: ado::Connection::SetTakeBack) once the file at its path is no
// longer the one it opened (her stick plugged in again comes back as a new mount at the same path): her
// folder back is taken back at once (Reopen), so the step goes on on her folder. A copy at the path
// (Damaged, NotLastSaved) refuses the step with the judgement's sentence
// (ado::Connection::NotHersError); anything else is left for the step to meet as it is, and to say: a
// folder away as out of reach.
void TakeBackWhereHers(clsApp& app);

// Runs read, a read of app's report-card database. Where it failed because the data folder was out
// of reach and the folder is back, the folder is taken back (Reopen) and read runs once more, as the
// next save would take it. Answers nothing where read went through; the outcome where the folder is
// back but not to be taken back (read not run again). A failure with the folder still away, or of
// another cause, is thrown on. An open connection whose file moved is taken back by the read's first
// use of it (TakeBackWhereHers); this is for what that leaves: a connection kept closed as a folder out
// of reach (a take-back refused before, for a lock not hers), a read that failed in its middle and
// whose folder is back by now, and the outcome of the look, which the caller says in its own sentence.
std::optional<Outcome> ReadTakingBack(clsApp& app, const std::function<void()>& read);

// Why nothing goes into the data folder folder after Reopen found outcome there (not Reopened), as the
// end of a sentence ("weil …"), and what must be so first (empty: the stick with the data folder put back).
std::pair<QString, QString> ReasonOf(Outcome outcome, const QString& folder);

// The sentence of a store into the data folder that failed with that outcome (not Reopened): why, and
// that the changes can be stored only once the stick with the data folder is back; changes says
// whether they are lost at the class's closing.
QString NotStoredText(Outcome outcome, const QString& folder, CritErrorHandler::UnsavedChanges changes);

// The sentence of a list of classes that could not be read after Reopen found outcome (neither
// Reopened nor Away) in the data folder: why, and what must be so first.
QString NotReadText(Outcome outcome, const QString& folder);

// The same for a class that could not be opened.
QString NotOpenedText(Outcome outcome, const QString& folder);

// The same for the report-card database that could not be compacted, and that could not be opened
// again (after a compaction or when connected anew).
QString NotCompactedText(Outcome outcome, const QString& folder);
QString NotConnectedText(Outcome outcome, const QString& folder);
QString NotRestoredText(Outcome outcome, const QString& folder);

// The same for a report of the open class that could not be shown.
QString NotShownText(Outcome outcome, const QString& folder);

// The same for the text proposals of a bank in the data folder, which are hers only while the
// report-card database beside them is, and for such a bank that could not be compacted.
QString BankNotReadText(Outcome outcome, const QString& folder);
QString BankNotCompactedText(Outcome outcome, const QString& folder);

// The same for a backup of the report-card database that could not be made.
QString NotBackedUpText(Outcome outcome, const QString& folder);

// The same for the backups in backupFolder, a folder inside the data folder, that are not listed for
// a restore: they are the backups of whatever copy lies in the data folder's place.
QString BackupsNotListedText(Outcome outcome, const QString& folder, const QString& backupFolder);

// Her data that only her connection held, kept aside as file (clsApp::KeepWhatOnlyHerConnectionHolds):
// every refusal of the file in her database's place says where they are and how she goes on, until her
// database is connected anew. An empty file forgets it.
void NoteKeptAside(const QString& file);
// Her data that only her connection holds, which could not be kept aside: clause says why
// („Ihre Daten, … konnten nicht im Ordner '…' gesichert werden, weil …“); NoteKeptAside forgets it.
void NoteKeepFailed(const QString& clause);
// The sentence that says where they are (or why they could not be kept), and what she does; empty
// where nothing was kept or tried.
QString KeptAsideText();
// The same at the program's end, where they were kept just now: where they are, and what the next start
// does; empty where nothing was kept.
QString KeptAtEndText();
// The refusal of a step for what the judgement found in the place of the database of the data folder
// folder (Damaged, NotLastSaved): the judgement's sentence (ado::Connection::NotHersError), with
// KeptAsideText where her data were kept aside.
KalmoError NotHersRefusal(const QString& folder, Outcome found);

// The sentence once the changes went in after a store had failed for cause (NotReachable: into the
// reopened database).
QString StoredAgainText(const QString& folder, FailureCause cause = FailureCause::NotReachable);
// The same once a store had failed in a data folder out of reach whose place Reopen then found taken
// by found (her folder back, or out of reach still: Reopened, Away): a folder that was there all the
// time, with a copy or a lock not hers in it, is never said to be reachable again.
QString StoredAgainText(const QString& folder, Outcome found);

} // namespace ZgnReconnect
