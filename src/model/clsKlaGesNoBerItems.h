#pragma once

#include <QList>

// The subject positions of one best-of group of a grade average, in the order they were added.
class clsKlaGesNoBerItems {
public:
    // The position at a 1-based place; reported and 0 outside the list.
    qint32 ItemFaPos(qint32 Index);
    qint32 Count() const { return qint32(m_items.size()); }
    void AddNew(qint32 lFaPos) { m_items.append(lFaPos); }
    // Removes the position at a 1-based place; reported and nothing removed outside the list.
    void Delete(qint32 Index);

private:
    QList<qint32> m_items;
};
