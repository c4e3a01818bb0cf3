#pragma once

#include <QDomDocument>
#include <QString>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsKlaGesNoFaItems;
class clsKlaGesNoBerItems;

// One grade-average definition of a class: weighted subject positions and up to two best-of groups
// of which only the best grade counts, with the group's weight (0: the group is not used). It has
// no change flag: Sync always writes.
class clsKlaGesNo {
public:
    clsKlaGesNo();
    ~clsKlaGesNo();

    qint32 BestOfGew2() const { return m_bestOfGew2; }
    void setBestOfGew2(qint32 v) { m_bestOfGew2 = v; }
    qint32 BestOfGew1() const { return m_bestOfGew1; }
    void setBestOfGew1(qint32 v) { m_bestOfGew1 = v; }
    QString GesNoID() const { return m_gesNoID; }
    void setGesNoID(const QString& v) { m_gesNoID = v; }
    qint32 KlaID() const { return m_klaID; }
    QString Bez() const { return m_bez; }
    void setBez(const QString& v) { m_bez = v; }
    QString Beschr() const { return m_beschr; }
    void setBeschr(const QString& v) { m_beschr = v; }
    // The item lists, made empty on first use.
    std::shared_ptr<clsKlaGesNoFaItems> FaItems();
    std::shared_ptr<clsKlaGesNoBerItems> BerItems1();
    std::shared_ptr<clsKlaGesNoBerItems> BerItems2();
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> oZgnDB, qint32 lKlaID);
    // The class's new ID, when the class was stored after the definition was read (a class import).
    void SetKlaID(qint32 lKlaID) { m_klaID = lKlaID; }
    bool IsInDB() const { return m_isInDB; }
    void setIsInDB(bool v) { m_isInDB = v; }
    // Updates the stored row, or inserts it and marks the definition stored: inserted where the file
    // lacks the row and updated where it holds it, also when IsInDB says it is not stored. A failure
    // is reported and keeps IsInDB.
    void Sync();
    // The record document: positions and weights joined by ":".
    QDomDocument GetXMLData();

private:
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    QString m_gesNoID;
    qint32 m_klaID = 0;
    QString m_bez;
    QString m_beschr;
    qint32 m_bestOfGew1 = 0;
    qint32 m_bestOfGew2 = 0;
    bool m_isInDB = false;
    std::shared_ptr<clsKlaGesNoFaItems> m_faItems;
    std::shared_ptr<clsKlaGesNoBerItems> m_berItems1;
    std::shared_ptr<clsKlaGesNoBerItems> m_berItems2;
};
