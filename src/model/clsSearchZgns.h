#pragma once

#include "model/clsSearchZgn.h"
#include "platform/base/Collection.h"

#include <memory>

// The rows of a report search, in the order of adding.
class clsSearchZgns {
public:
    using Items = Collection<std::shared_ptr<clsSearchZgn>>;

    // Appends a row with class ID and pupil ID set and returns it.
    std::shared_ptr<clsSearchZgn> AddNew(qint32 vKlaID, const QString& vSchueID);
    // The row at a position counted from 1; a position outside the rows is reported and gives none.
    std::shared_ptr<clsSearchZgn> Item(int vIndex);
    qint32 Count() const { return m_items.Count(); }

    Items::iterator begin() { return m_items.begin(); }
    Items::iterator end() { return m_items.end(); }

private:
    Items m_items;
};
