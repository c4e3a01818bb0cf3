#pragma once

#include "model/clsTextKrit.h"
#include "platform/base/Collection.h"

#include <QString>
#include <memory>

class clsDBTxtData;

// The criteria of one kind and area, in the order the library reads them (German order of the
// wording, letter case ignored); criteria added later stand at the end until the list is read
// again. Positions are 1-based; the key of a criterion is "#" and its KritID ("#17").
// Failures are reported ("cTextKrits" and the member) and give the neutral result.
class clsTextKrits {
public:
    using Items = Collection<std::shared_ptr<clsTextKrit>>;

    qint32 TextBer() const { return m_TextBer; }
    qint32 TextArt() const { return m_TextArt; }
    void Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, qint32 vTextArt, qint32 vTextBer);

    int Count();
    // Appends the criteria of the kind and area as the library gives them; false where the bank could
    // not be read (the reason said already), so that no caller takes the area for one without any.
    bool OpenFromDB();
    // By 1-based position or by key; no object (and a report) when there is none.
    std::shared_ptr<clsTextKrit> Item(int index);
    std::shared_ptr<clsTextKrit> Item(const QString& key);
    Items::iterator begin() { return m_items.begin(); }
    Items::iterator end() { return m_items.end(); }
    // Stores a criterion of the wording as given (no trimming, no check: ask IsExsist first) and
    // appends it; no object when the library gave no number.
    std::shared_ptr<clsTextKrit> AddNew(const QString& vKritText);
    // Deletes the criterion at the position with all its proposals; the entry goes only after the
    // library deleted it. Answers whether it did.
    bool Delete(int index);
    // Whether another criterion of the list has this wording, letter case ignored; vSkipID (when not
    // 0) names the criterion being renamed, which does not count.
    bool IsExsist(const QString& vKritText, qint32 vSkipID);

private:
    std::shared_ptr<clsDBTxtData> m_db;
    qint32 m_TextArt = 0;
    qint32 m_TextBer = 0;
    Items m_items;
};
