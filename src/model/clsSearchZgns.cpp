/*
 * Collects search hits one by one. AddNew puts the row into the list before its names and class
 * data are known; the caller completes it through the returned pointer, which refers to the same
 * object as the list's entry.
 */
#include "model/clsSearchZgns.h"

#include "core/CritErrorHandler.h"

namespace {
const QString Module = QStringLiteral("cSearchZgns");
}

std::shared_ptr<clsSearchZgn> clsSearchZgns::AddNew(qint32 vKlaID, const QString& vSchueID)
{
    auto row = std::make_shared<clsSearchZgn>();
    row->setKlaID(vKlaID);
    row->setSchueID(vSchueID);
    m_items.Add(row);
    return row;
}

std::shared_ptr<clsSearchZgn> clsSearchZgns::Item(int vIndex)
{
    try {
        return m_items.Item(vIndex);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}
