/*
 * Looks up and removes subject positions by 1-based place. Both methods throw on a bad place and
 * catch that themselves, so a caller sees a reported error and, from the lookup, 0.
 */
#include "model/clsKlaGesNoBerItems.h"

#include "core/CritErrorHandler.h"
#include "platform/base/KalmoError.h"

namespace {

const QString Module = QStringLiteral("cKlaGesNoBerItems");

void checkIndex(qint32 index, qsizetype count)
{
    if (index < 1 || index > count)
        throw KalmoError(
            KalmoError::SubscriptOutOfRange,
            QStringLiteral("Ein Fach an Stelle %1 gibt es in dieser Bestenauswahl nicht; sie hat %2.")
                .arg(index)
                .arg(count));
}

} // namespace

qint32 clsKlaGesNoBerItems::ItemFaPos(qint32 Index)
{
    try {
        checkIndex(Index, m_items.size());
        return m_items[Index - 1];
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ItemFaPos"));
        return 0;
    }
}

void clsKlaGesNoBerItems::Delete(qint32 Index)
{
    try {
        checkIndex(Index, m_items.size());
        // Later entries move up one place, so several deletions by place have to run from the
        // highest down.
        m_items.removeAt(Index - 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Delete"));
    }
}
