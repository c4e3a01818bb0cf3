/*
 * Translates between a stored grade notation and a position in a combo box. Fill builds the
 * entries for the stored value's group, and Value turns the position back; it must get the same
 * stored value that Fill got, because the list itself does not show which offset applies.
 */
#include "settings/NotationList.h"

#include <QComboBox>

namespace NotationList {

// The order is part of the stored data: moving an entry changes what saved values mean.
const QStringList& Entries()
{
    static const QStringList entries{
        QStringLiteral("  gut +         gut             gut -            gut - bfr"),
        QStringLiteral("   2 +            2                2 -                 2 - 3"),
        QStringLiteral("   2 +            2                2 -                  2,5"),
        QStringLiteral(" 2 plus          2            2 minus             2 - 3"),
        QStringLiteral(" 2 plus          2            2 minus              2,5"),
        QStringLiteral("  1,75            2             2,25                  2,5"),
        QStringLiteral(" gut plus         2         gut minus          2 - 3"),
    };
    return entries;
}

void Fill(QComboBox* list, qint32 stored, qint32 klaSt, qint32 hj)
{
    // Signals are not blocked, so handlers connected to the list's index run while it is being
    // rebuilt.
    list->clear();
    if (stored == 0) {
        list->setEnabled(false);
        return;
    }
    if (stored > 2) {
        list->setEnabled(true);
        list->addItems(Entries());
        // A value past the end is pulled in: 12 selects position 6, which Value reads back as 9.
        list->setCurrentIndex(qBound(0, stored - 3, int(Entries().size()) - 1));
        return;
    }
    list->addItem(QStringLiteral("Langtext"));
    // A stored 2 is shown as "Langtext" here, and Value then gives 1.
    if (klaSt == 4 && hj == 2) {
        list->setEnabled(false);
        list->setCurrentIndex(0);
        return;
    }
    list->setEnabled(true);
    list->addItem(QStringLiteral("Kurztext"));
    list->setCurrentIndex(qBound(0, stored - 1, 1));
}

qint32 Value(const QComboBox* list, qint32 stored)
{
    return stored > 2 ? list->currentIndex() + 3 : list->currentIndex() + 1;
}

} // namespace NotationList
