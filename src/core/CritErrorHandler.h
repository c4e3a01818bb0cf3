#pragma once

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

// The service report of a failure: the place (module " :: " operation), then source, number,
// description (with the failure's technical detail in brackets) and system error code, each on
// its own line, ending with an empty line.
QString BuildServiceReport(const QString& vstrModule, const QString& vstrProc, const KalmoError& error);

} // namespace CritErrorHandler
