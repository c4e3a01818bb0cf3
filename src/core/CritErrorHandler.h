#pragma once

#include "platform/base/FailureCause.h"

#include <QString>

class KalmoError;

// The central error handler. Every operation that catches its own failure calls ShowCritError from
// inside its catch block with its module label and operation label, then returns its neutral result
// (false, 0, an empty text, no object).
namespace CritErrorHandler {

// How many failures the handler has reported in this run. A unit of work compares the count before
// and after it to learn whether a part of it reported and swallowed a failure, and then rolls back.
long ReportedCount();

// Reports the failure being handled (the current exception) in the modal error dialog and returns
// when the user has closed it. Never throws: a failure inside the handler is shown in a plain
// message box titled "Error Handler" instead.
void ShowCritError(const QString& vstrModule, const QString& vstrProc);

// What becomes of the changes that a store could not write: kept, and written by the next save; or,
// when the store was the last one before the class closes, lost unless the teacher tries again.
enum class UnsavedChanges { Kept, LostAtClosing };

// The one sentence for a store into a database in folder that failed for a cause the teacher can
// remedy herself (the database in use by another program, a full disk, a folder that cannot be
// reached): the cause and what becomes of her changes. Empty for any other cause.
QString StoreFailureText(FailureCause cause, const QString& folder, UnsavedChanges changes);
// The same sentence with the reason that the caller found for the cause, as a clause "weil …" (as
// CauseWording::because words one); the cause says what becomes of her changes. Empty for a cause
// the teacher cannot remedy.
QString StoreFailureSentence(FailureCause cause, const QString& because, UnsavedChanges changes);

// Reports a store into the database file dbFile that failed (the current exception) and answers its
// cause. A cause the teacher can remedy herself gets no error dialog but one message, the sentence
// above with her changes kept; with tell false not even that, for the caller to say it together with
// what it asks next. Any other failure goes to the error dialog as ShowCritError does, and answers
// Other. Counts as a report either way.
FailureCause ShowStoreFailure(const QString& vstrModule, const QString& vstrProc, const QString& dbFile,
                              bool tell = true);

// The service report of a failure: the place (module " :: " operation), then source, number,
// description (with the failure's technical detail in brackets) and system error code, each on
// its own line, ending with an empty line.
QString BuildServiceReport(const QString& vstrModule, const QString& vstrProc, const KalmoError& error);

} // namespace CritErrorHandler
