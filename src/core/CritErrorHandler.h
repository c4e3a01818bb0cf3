#pragma once

#include "platform/base/FailureCause.h"

#include <QString>
#include <functional>

class KalmoError;

// The central error handler. Every operation that catches its own failure calls ShowCritError from
// inside its catch block with its module label and operation label, then returns its neutral result
// (false, 0, an empty text, no object).
namespace CritErrorHandler {

// How many failures the handler has reported in this run. A unit of work compares the count before
// and after it to learn whether a part of it reported and swallowed a failure, and then rolls back.
long ReportedCount();

// Reports the failure being handled (the current exception) in the modal error dialog and returns
// when the user has closed it. A full disk, a medium that takes no writes, a stick pulled, a disk that
// reports a read or write error or a database that another program holds is no fault of the program
// but one the teacher meets: it gets one plain message that names it, never the service report, whichever
// operation met it; a failure that names no folder of its own is judged in the data folder of this run
// (DataFolder.h). So does what another account put on the way (a link, something else where a file
// or folder of hers belongs): its own sentence (ado::PlantedSentence) names it and its owner. A step on
// a database kept closed for a reason written for her (KalmoError::KeptClosed) says that reason in a
// plain message, once in the step however often the step meets it. Never
// throws: a failure inside the handler is shown in a plain message box titled "Error Handler" instead.
void ShowCritError(const QString& vstrModule, const QString& vstrProc);

// The one sentence for a database file that the engine found damaged (which folder, her last backup,
// how to restore it), empty where the file is none the program says so of or is found whole. The
// program sets it once it runs; ShowCritError and ShowStoreFailure then say a failure that the
// engine calls damage (ado::IsDamage) of the data folder's report-card database in that sentence,
// never in the service report. An empty function takes it back.
using DamageSentence = std::function<QString(const QString& dbFile)>;
void SetDamageSentence(DamageSentence sentence);

// The one sentence for her data folder where a step met it as out of reach though it is there: what
// lies at her database's path judged not hers (an older copy of her stick, another database, one cut
// short, put in the place of the file her connection opened), in the judgement's own sentence; empty
// where her folder is away, or holds her database. The program sets it once it runs; ShowCritError
// then says a failure that it would say as her data folder out of reach in that sentence. An empty
// function takes it back.
using NotHersSentence = std::function<QString()>;
void SetNotHersSentence(NotHersSentence sentence);

// Whether cause is one the teacher meets in daily work and remedies herself (a full disk, a medium
// that takes no writes, a folder out of reach, a database another program holds), or one that lies in
// the disk and that no service report could mend (a disk that reports a read or write error, a file
// system that refuses to replace a file): a plain sentence, no service report. Only a failure whose
// own code names such a cause has it (ado::CauseOf, judged in its folder by CauseInFolder); a fault of
// the program never has, whatever became of a folder.
bool IsRemediable(FailureCause cause);

// What becomes of the changes that a store could not write: kept, and written by the next save; or,
// when the store was the last one before the class closes, lost unless the teacher tries again.
enum class UnsavedChanges { Kept, LostAtClosing };

// The one sentence for a store into a database in folder that failed for a cause the teacher can
// remedy herself (the database in use by another program, a full disk, a folder that cannot be
// reached): the cause and what becomes of her changes. Empty for any other cause.
QString StoreFailureText(FailureCause cause, const QString& folder, UnsavedChanges changes);
// The same sentence with the reason that the caller found for the cause, as a clause "weil …" (as
// CauseWording::because words one); the cause says what becomes of her changes. For a folder that
// cannot be reached, until says what must be so before they can be stored ("der USB-Stick mit Ihrem
// Datenordner wieder eingesteckt ist" when empty). Empty for a cause the teacher cannot remedy.
QString StoreFailureSentence(FailureCause cause, const QString& because, UnsavedChanges changes,
                             const QString& until = {});

// Reports a store into the database file dbFile that failed (the current exception) and answers its
// cause. A cause the teacher can remedy herself gets no error dialog but one message, the sentence
// above with her changes kept; with tell false not even that, for the caller to say it together with
// what it asks next; within a unit of work that says its own, the unit keeps it. Any other failure goes to
// the error dialog as ShowCritError does, and answers Other. Counts as a report either way.
FailureCause ShowStoreFailure(const QString& vstrModule, const QString& vstrProc, const QString& dbFile,
                              bool tell = true);

// The cause of the failure being handled (the current exception), of a file in folder when one is
// given (CauseInFolder); Other outside a catch block, and for a failure whose code names no cause,
// whatever became of the folder.
FailureCause CauseOfCurrent(const QString& folder = {});

// The sentence of a write that failed for cause: what was not written, as a clause that the cause
// ends ("Das Textkriterium „Lesen“ wurde nicht gespeichert"), then what the teacher can do. Empty
// for Other.
QString WriteFailureText(const QString& notWritten, FailureCause cause, const QString& folder = {});

// Reports a write into a file in folder that failed (the current exception). A cause the teacher
// can remedy herself (a full disk, a write-protected medium or file, a missing right, a folder out of
// reach, a file another program holds) gets no error dialog but one message, the sentence above; any
// other failure goes to the error dialog as ShowCritError does. Answers the cause, Other for the
// error dialog. Counts as a report either way.
FailureCause ShowWriteFailure(const QString& vstrModule, const QString& vstrProc, const QString& notWritten,
                              const QString& folder = {}, const QString& title = {});

// A unit of work that writes (an export, an import, a compaction) and says a failure that the
// teacher can remedy herself once, in its own words, when it ends. While the newest unit lives, such
// a failure that ShowCritError or ShowWriteFailure gets, of a file in the unit's folder, shows no
// error dialog and no message but is kept (and counted as a report); the first one kept is the
// unit's Cause(). Any other failure is reported as ever.
class WriteUnit {
public:
    explicit WriteUnit(QString folder = {});
    ~WriteUnit();
    WriteUnit(const WriteUnit&) = delete;
    WriteUnit& operator=(const WriteUnit&) = delete;

    FailureCause Cause() const { return m_cause; }
    QString Folder() const { return m_folder; }
    // Says the cause kept, if any, in the one sentence of a write that failed (WriteFailureText) with
    // what was not written; false when there is none to say.
    bool Tell(const QString& notWritten, const QString& title = {}) const;
    // Keeps cause when the unit has none yet; false for Other, which the caller reports.
    bool Keep(FailureCause cause);

private:
    WriteUnit* m_outer;
    QString m_folder;
    FailureCause m_cause = FailureCause::Other;
};

// The service report of a failure: the place (module " :: " operation), then source, number,
// description (with the failure's technical detail in brackets) and system error code, each on
// its own line, ending with an empty line.
QString BuildServiceReport(const QString& vstrModule, const QString& vstrProc, const KalmoError& error);

} // namespace CritErrorHandler
