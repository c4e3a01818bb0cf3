/*
 * Turns the exception being handled into one unquoted warning line: the caller's two labels, then
 * source, number and description.
 */
#include "app/CritErrorHandler.h"

#include "platform/base/KalmoError.h"

#include <QDebug>

namespace CritErrorHandler {

void ShowCritError(const QString& vstrModule, const QString& vstrProc)
{
    const KalmoError e = KalmoError::FromCurrentException();
    qWarning().noquote() << vstrModule << "::" << vstrProc << e.Source() << e.Number() << e.Description();
}

} // namespace CritErrorHandler
