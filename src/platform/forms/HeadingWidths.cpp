/*
 * Raises too narrow columns to their size hint, after finding which visible column stands last.
 */
#include "platform/forms/HeadingWidths.h"

#include <QHeaderView>

namespace forms {

void WidenToHeadings(QHeaderView& header)
{
    int last = -1;
    // Walks visual positions, since columns can be moved, but keeps the logical index; -1 if all
    // are hidden.
    for (int v = header.count() - 1; v >= 0 && last < 0; --v)
        if (!header.isSectionHidden(header.logicalIndex(v)))
            last = header.logicalIndex(v);
    for (int i = 0; i < header.count(); ++i) {
        if (header.isSectionHidden(i) || (i == last && header.stretchLastSection()) ||
            header.sectionResizeMode(i) != QHeaderView::Interactive)
            continue;
        const int need = header.sectionSizeHint(i);
        if (header.sectionSize(i) < need)
            header.resizeSection(i, need);
    }
}

} // namespace forms
