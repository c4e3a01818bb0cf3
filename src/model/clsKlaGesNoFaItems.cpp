/*
 * Keeps subject positions with their weights as shared objects, addressed by 1-based place. Lookup
 * and removal throw on a bad place, then catch and report it themselves; adding checks neither
 * value nor looks for duplicates.
 */
#include "model/clsKlaGesNoFaItems.h"

#include "core/CritErrorHandler.h"
#include "model/clsKlaGesNoFaItem.h"
#include "platform/base/KalmoError.h"

namespace {

const QString Module = QStringLiteral("cKlaGesNoFaItems");

void checkIndex(qint32 index, qsizetype count)
{
    if (index < 1 || index > count)
        throw KalmoError(
            KalmoError::SubscriptOutOfRange,
            QStringLiteral("Ein gewichtetes Fach an Stelle %1 gibt es nicht; der Durchschnitt hat %2.")
                .arg(index)
                .arg(count));
}

} // namespace

std::shared_ptr<clsKlaGesNoFaItem> clsKlaGesNoFaItems::Item(qint32 Index)
{
    try {
        checkIndex(Index, m_items.size());
        // Hands out the shared object itself: a weight changed through it changes the list's
        // entry, and the object stays valid for its holder after Delete.
        return m_items[Index - 1];
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

void clsKlaGesNoFaItems::AddNew(qint32 lFaPos, qint32 lGew)
{
    auto item = std::make_shared<clsKlaGesNoFaItem>();
    item->setFaPos(lFaPos);
    item->setGew(lGew);
    m_items.append(item);
}

void clsKlaGesNoFaItems::Delete(qint32 Index)
{
    try {
        checkIndex(Index, m_items.size());
        m_items.removeAt(Index - 1);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Delete"));
    }
}
