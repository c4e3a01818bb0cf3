#pragma once

#include <QDomDocument>
#include <QList>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKlaFa;

// The subject combination of a class: twenty positions, the one at place p with Pos p. Position 1
// is religious education ("Religionslehre"): never stored and never counted. The grade of position
// p is grade p of a pupil's report data.
class clsKlaFas {
public:
    // Keeps both and builds the twenty empty positions.
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vlngKlaID);
    // The class's new ID, when the class was stored after its positions were read (a class import):
    // passed on to every position.
    void SetKlaID(qint32 vlngKlaID);
    // The position at place 1 to 20; another place is reported and gives null.
    std::shared_ptr<clsKlaFa> Item(qint32 vlngPos);
    // The twenty positions in position order.
    QList<std::shared_ptr<clsKlaFa>> NewEnum() const { return m_items; }
    // Fill the positions named by the records: the class's stored subjects, the defaults of a class
    // level, the stored subjects of the first half-year's class.
    void OpenFromDB();
    void OpenByDef(qint32 vlngKlaSt);
    void OpenByHj1(qint32 vlngKlaIdHj1);
    // Fills the positions from class vImpKlaID of an exchange file and puts this catalogue's ID of
    // the same subject of level vKlaSt in place of each foreign ID; -1 where none matches. When a
    // lookup fails, every position not yet looked up gets -1 too: no foreign ID stays behind.
    void OpenFromImpDB(const QString& vImpDB, const QString& vImpDBPwd, qint32 vImpKlaID, qint32 vKlaSt);
    // Replaces the stored subjects of the class by the positions 2 to 20 that hold a catalogue
    // subject (an ID above 0), as one unit: a failure leaves the stored combination as it was.
    void Sync();
    // Empties positions 2 to 20 in memory.
    void DeleteAll();
    // The highest used position; 1 when none of 2 to 20 is used.
    qint32 GetMaxFaIndex();
    // 1 plus the number of used positions among 2 to 20.
    qint32 Count();

private:
    void fillItems(const QDomDocument& doc);
    QDomDocument getXMLKlaFa(const clsKlaFa& fa) const;
    OVXKalmoDBDll72::clsDBZgnData& db() const;

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_klaID = 0;
    QList<std::shared_ptr<clsKlaFa>> m_items;
};
