#pragma once

#include <QString>

// The central error handler. Every operation that catches its own failure calls ShowCritError from
// inside its catch block with its module label and operation label, then returns its neutral result
// (false, 0, an empty text, no object).
namespace CritErrorHandler {

// Reports the failure being handled (the current exception) in the central error dialog.
void ShowCritError(const QString& vstrModule, const QString& vstrProc);

} // namespace CritErrorHandler
