#pragma once

#include <QDomDocument>
#include <QList>
#include <memory>
#include <optional>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKlaFaDef;

// The default subject positions of one class level at a time: read, listed and replaced as a whole.
// The facade keeps one for the run; every user names the level with Init first.
class clsKlaFaDefs {
public:
    void setZgnDB(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB) { m_db = std::move(robjZgnDB); }
    // Sets the class level; the item list stays as it is.
    void Init(qint32 lKlaSt) { m_klaSt = lKlaSt; }
    // Reads the level's defaults into a new item list (in the library's order; users place each
    // item by its Pos).
    void OpenFromDB();
    // Removes the subject from the stored defaults of the level at once; the list stays.
    void DeleteFach(qint32 lFachID);
    // Starts a new empty item list.
    void SetNewFaecher();
    void AddNewFach(qint32 lFachPos, qint32 lFachID);
    // Replaces the stored defaults of the level by the item list as one unit, then drops the list.
    // Without a list nothing is written.
    void SaveNewFaecher();
    bool ExistFachInStandard(qint32 lFachID);
    // The item at a 1-based place; reported and null outside the list or without a list.
    std::shared_ptr<clsKlaFaDef> Item(qint32 Index);
    // The items in list order; without a list a failure.
    QList<std::shared_ptr<clsKlaFaDef>> NewEnum() const;

private:
    OVXKalmoDBDll72::clsDBZgnData& db() const;
    QDomDocument getXMLKlaFaDef(const clsKlaFaDef& def) const;

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_klaSt = 0;
    std::optional<QList<std::shared_ptr<clsKlaFaDef>>> m_items;
};
