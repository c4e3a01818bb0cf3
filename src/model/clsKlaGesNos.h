#pragma once

#include "platform/base/Collection.h"

#include <QList>
#include <QString>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKlaGesNo;
class QDomDocument;

// The grade-average definitions of a class, keyed by GesNoID in the order they were read (by name)
// and added, and the stored ones removed since the last Sync.
class clsKlaGesNos {
public:
    clsKlaGesNos();
    ~clsKlaGesNos();

    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> oZgnDB, qint32 lKlaID);
    // The class's new ID, when the class was stored after the definitions were read (a class
    // import): passed on to every definition.
    void SetKlaID(qint32 lKlaID);
    qint32 Count() const { return m_items.Count(); }
    // Reads the class's definitions afresh; changes in memory and pending deletions are dropped.
    void OpenFromDB();
    // A new, unstored definition under a new GUID.
    std::shared_ptr<clsKlaGesNo> AddNew();
    // The definitions of class vImpKlaID of an exchange file, as new definitions of this class.
    void OpenFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vImpKlaID);
    // The definitions of the stored first half-year's class, as new definitions of this class.
    void OpenByHj1(qint32 vKlaHj1ID);
    // Reported and null for a place or ID that does not exist.
    std::shared_ptr<clsKlaGesNo> Item(qint32 Index);
    std::shared_ptr<clsKlaGesNo> ItemByID(const QString& GesNoID);
    QList<std::shared_ptr<clsKlaGesNo>> NewEnum() const;
    // Deletes the removed definitions from the file (a stored one the database did not delete stays
    // pending), then writes every definition. A removed one not known to be stored is deleted too: a
    // store of it that reported a failure may have reached the file.
    void Sync();
    void Delete(const QString& GesNoID);
    void DeleteAll();

private:
    enum class Source { Db, Hj1, Imp };
    void read(Source source, const QDomDocument& doc);
    OVXKalmoDBDll72::clsDBZgnData& db() const;

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_klaID = 0;
    Collection<std::shared_ptr<clsKlaGesNo>> m_items;
    QList<std::shared_ptr<clsKlaGesNo>> m_removed;
};
