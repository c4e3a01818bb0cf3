/*
 * Checks a subject position before it indexes the 21-place array: 0 to 20 pass unchanged, while -1
 * or 21 raises SubscriptOutOfRange.
 */
#include "model/clsZgnGrades.h"

#include "platform/base/KalmoError.h"

#include <QString>

std::size_t clsZgnGrades::slot(qint32 vIndex)
{
    if (vIndex < 0 || vIndex > 20)
        throw KalmoError(KalmoError::SubscriptOutOfRange,
                         QStringLiteral("Eine Note an der Fachposition %1 gibt es nicht; die Positionen "
                                        "reichen von 1 bis 20.")
                             .arg(vIndex));
    return std::size_t(vIndex);
}
