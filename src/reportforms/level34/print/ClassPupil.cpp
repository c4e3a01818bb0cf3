/*
 * Fetches a pupil by position and turns a bad position or an empty place into an error, so callers
 * get a non-null pupil.
 */
#include "reportforms/level34/print/ClassPupil.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"

std::shared_ptr<clsSchue> ClassPupil(clsKla& kla, qint32 position, const QString& source)
{
    const auto schues = kla.Schues();
    // The list is tested before its Count is read; 0 and Count + 1 both fail.
    if (!schues || position < 1 || position > schues->Count())
        throw KalmoError(KalmoError::SubscriptOutOfRange, QStringLiteral("Index außerhalb des Bereichs"),
                         source);
    auto schue = schues->Item(position);
    if (!schue)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Der Schüler fehlt."), source);
    return schue;
}
