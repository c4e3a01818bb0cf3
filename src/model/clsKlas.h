#pragma once

#include "platform/base/Collection.h"

#include <QString>
#include <functional>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKla;

// The classes held in memory, and the one place where class objects are made: from a stored class,
// from the class standards, from the first half-year of a class, or from an exchange file.
// A class read from the database is held under "#" and its ID; classes read from an exchange file
// have no ID yet and are held without key.
class clsKlas {
public:
    using Items = Collection<std::shared_ptr<clsKla>>;

    void SetNewSchueSortType(qint32 vSortType);
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vSchueSortType);

    // Where a new class of level 3 or 4 takes its subject-combination flag from: the school's flag
    // of that class level. Until it is given, new classes start without combined subjects.
    void SetFaCombFlagSource(std::function<bool(qint32 klaSt)> source) { m_faCombFlag = std::move(source); }
    // Where a new class takes its class teacher's title code from (0 "Klassenlehrer/in", 1
    // "Klassenlehrer", 2 "Klassenlehrerin"): the school's default for new classes. Until it is given,
    // new classes name both forms.
    void SetKlaLehrerGeschlSource(std::function<qint32()> source) { m_klaLehrerGeschl = std::move(source); }

    // Reads a stored class and holds it. A class already held stays as it is (the failure is
    // reported); an ID that is not stored is reported and adds nothing, and so does a class of which
    // a part could not be read (reported where it failed).
    void AddNewFromDB(qint32 vlngKlaID);
    // Removes the class held under that ID; an ID that is not held is a failure for the caller.
    void CloseKla(qint32 vlngKlaID);
    // The class held under that ID, or none (the failure is reported).
    std::shared_ptr<clsKla> Item(qint32 vKlaID);
    bool IsHeld(qint32 vKlaID) const;

    // A new class from the class standards of its level and half-year, stored and held; the pupils
    // of vlngCopySchuesFromKlaID (> 0) are copied without report rows, levels 3 and 4 get the
    // default subject positions. All or nothing: a failure stores and holds nothing and answers 0.
    qint32 AddNewByDef(qint32 vlngKlaSt, qint32 vlngHJahr, const QString& vstrKlaBez, qint32 vlngSJahr,
                       qint32 vlngCopySchuesFromKlaID);
    // The second half-year of a stored first-half-year class, stored and held, with its pupils,
    // grade averages and (levels 3 and 4) subject positions. All or nothing, as AddNewByDef.
    qint32 AddNewByHj1(qint32 vlngKlaIdHj1);
    // Reads the listed classes of an exchange file and holds them unstored, without key. A failure
    // is reported; the classes read before it stay, the rest of the list is not read.
    void AddNewsFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, const Collection<qint32>& rKlaIDs);

    int Count() const { return m_klas.Count(); }
    void CloseAll();

    Items::iterator begin() { return m_klas.begin(); }
    Items::iterator end() { return m_klas.end(); }

private:
    static QString key(qint32 klaID);
    std::shared_ptr<clsKla> newFromStandards(qint32 klaSt, qint32 hJahr);
    // Builds a new class, stores it and then, in the same transaction, its parts (storeParts asks
    // nothingReported before each step). A failure reported or thrown anywhere takes all of it back
    // and gives 0; otherwise the class joins the collection and its new number is returned. A class of
    // the same designation, level, school year and half-year that the file holds already (a try before
    // whose commit reported a failure may have reached it) is opened instead and its number returned.
    qint32 storeNew(const QString& operation, const std::function<std::shared_ptr<clsKla>()>& build,
                    const std::function<void(clsKla&, const std::function<bool()>&)>& storeParts);

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_schueSortType = 1;
    std::function<bool(qint32)> m_faCombFlag;
    std::function<qint32()> m_klaLehrerGeschl;
    Items m_klas;
};
