#pragma once

#include <QList>
#include <memory>

class clsKlaGesNoFaItem;

// The weighted subject positions of a grade average, in the order they were added.
class clsKlaGesNoFaItems {
public:
    // The item at a 1-based place; reported and null outside the list.
    std::shared_ptr<clsKlaGesNoFaItem> Item(qint32 Index);
    QList<std::shared_ptr<clsKlaGesNoFaItem>> NewEnum() const { return m_items; }
    qint32 Count() const { return qint32(m_items.size()); }
    void AddNew(qint32 lFaPos, qint32 lGew);
    // Removes the item at a 1-based place; reported and nothing removed outside the list.
    void Delete(qint32 Index);

private:
    QList<std::shared_ptr<clsKlaGesNoFaItem>> m_items;
};
