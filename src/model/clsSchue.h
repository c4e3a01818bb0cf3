#pragma once

#include "platform/base/FailureCause.h"

#include <QDomDocument>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsZgn12Data;
class clsZgn36Data;
class clsZgnHj311Data;
class clsZgn12Texte;
class clsZgn36Texte;
class clsZgnHj311Texte;
class clsZgnRecord;

// One pupil of an open class: the pupil's row and, made on first use, the report data and report
// texts of the class's report kind (1 class levels 1-2, 2 year report 3-4, 3 half-year 3-4).
class clsSchue {
public:
    clsSchue();
    ~clsSchue();

    // Whether report data / report texts of the report kind exist (changed or stored); the record
    // is made and read on first use. Once true, the texts answer stays true until an import.
    bool IsZgnDataExist();
    bool IsZgnTexteExist();
    // Makes and reads the report data and texts of the report kind where they were not made yet,
    // for a caller that judges a reading that failed itself: that failure is thrown, and nothing of
    // the reading is kept, so the next use reads again rather than taking the stored report for none.
    void ReadZgn();

    // The report records, each made on first use and read when the pupil is stored.
    std::shared_ptr<clsZgn12Data> Zgn12Data();
    std::shared_ptr<clsZgn36Data> Zgn36Data();
    std::shared_ptr<clsZgnHj311Data> ZgnHj311Data();
    std::shared_ptr<clsZgn12Texte> Zgn12Texte();
    std::shared_ptr<clsZgn36Texte> Zgn36Texte();
    std::shared_ptr<clsZgnHj311Texte> ZgnHj311Texte();

    // The pupil's fields; after Init a set marks the pupil changed only when the value differs
    // (texts compared with letter case).
    QString GebOrt2() const { return m_gebOrt2; }
    void setGebOrt2(const QString& v) { setField(m_gebOrt2, v); }
    QString GebOrt1() const { return m_gebOrt1; }
    void setGebOrt1(const QString& v) { setField(m_gebOrt1, v); }
    QString GebDatum() const { return m_gebDatum; }
    void setGebDatum(const QString& v) { setField(m_gebDatum, v); }
    qint32 KlaID() const { return m_klaID; }
    QString Konf() const { return m_konf; }
    void setKonf(const QString& v) { setField(m_konf, v); }
    bool IsGeschlM() const { return m_isGeschlM; }
    void setIsGeschlM(bool v) { setField(m_isGeschlM, v); }
    QString Vorname() const { return m_vorname; }
    void setVorname(const QString& v) { setField(m_vorname, v); }
    QString Name() const { return m_name; }
    void setName(const QString& v) { setField(m_name, v); }

    // Keeps the library interface, the report kind and the class ID; turns change tracking on.
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vlngDataType,
              qint32 vlngKlaID);
    // The class's new ID, when the class was stored after the pupil was made (a class import).
    void SetKlaID(qint32 vlngKlaID) { m_klaID = vlngKlaID; }

    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool v) { m_isDirty = v; }
    bool IsInDB() const { return m_isInDB; }
    void setIsInDB(bool v) { m_isInDB = v; }
    QString SchueIDImpDB() const { return m_schueIDImpDB; }
    void setSchueIDImpDB(const QString& v) { m_schueIDImpDB = v; }
    QString SchueID() const { return m_schueID; }
    void setSchueID(const QString& v) { m_schueID = v; }

    // Writes the pupil's row when it is not known to be stored or is changed, inserted where the file
    // lacks it and updated where it holds it; a failure is reported and leaves the flags as they were.
    void Sync();
    // Write the report data / report texts of the report kind when their record was made; a pupil
    // whose record was never made has nothing to store.
    void SyncZgnData();
    void SyncZgnTexte();
    // Saves the shown report as one unit: the pupil's row, then the report data when they exist,
    // then the report texts when they exist, in one transaction. The flags change only once it is
    // committed; a failure rolls everything back, keeps every flag, is reported and answers false. A
    // cause the teacher can remedy (the database in use by another program, a full disk, the folder
    // not reachable) is told in one sentence instead of the report; with untold given, not even
    // told but answered there, for the caller to say it with what it asks next.
    bool SyncWithZgn(FailureCause* untold = nullptr);
    // Drops the report data of the report kind: unsaved changes are lost, the next use reads again.
    void ResetZgnData();
    // Reads the report data and texts of the pupil SchueIDImpDB of an exchange file as changes
    // not yet stored.
    void ImportZgnFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    // The pupil's record document; no document (a null one) after a reported failure.
    QDomDocument GetXMLData();
    // What is changed and not stored of the pupil, each value with its column's name: the row's fields,
    // the report data and the report texts (as stored, rich text) of the report kind, each where it is
    // changed. None where everything is stored.
    QList<std::pair<QString, QString>> UnstoredRow() const;
    QList<std::pair<QString, QString>> UnstoredZgnData() const;
    QList<std::pair<QString, QString>> UnstoredZgnTexte() const;
    // The same values as the file held them when they were read from it or last stored, so that a value
    // she cleared is told from one that was never given; none where the file held none.
    QList<std::pair<QString, QString>> HeldRow() const { return m_heldRow; }
    QList<std::pair<QString, QString>> HeldZgnData() const;
    QList<std::pair<QString, QString>> HeldZgnTexte() const;

private:
    // The class's pupils store rows and report data of all pupils as one unit.
    friend class clsSchues;

    template <class T> void setField(T& field, const T& value)
    {
        if (m_tracking && !(field == value))
            m_isDirty = true;
        field = value;
    }
    template <class R> std::shared_ptr<R> record(std::shared_ptr<R>& slot, bool& flag, const char* proc);
    template <class R> void read(std::shared_ptr<R>& slot, bool& flag);
    // The data / texts record of the report kind, made when absent; null for another kind.
    clsZgnRecord* dataOfKind();
    clsZgnRecord* texteOfKind();
    // The record of the report kind only when it was made; null otherwise.
    clsZgnRecord* madeDataOfKind() const;
    clsZgnRecord* madeTexteOfKind() const;
    QDomDocument buildXML() const;
    bool writeRow();
    // The row is as the file holds it: stored and unchanged, its values held.
    void takeStored();

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_dataType = 0;
    qint32 m_klaID = 0;
    QString m_schueID;
    QString m_schueIDImpDB;
    QString m_name;
    QString m_vorname;
    QString m_gebDatum;
    QString m_gebOrt1;
    QString m_gebOrt2;
    QString m_konf;
    bool m_isGeschlM = false;
    bool m_isInDB = false;
    bool m_isDirty = false;
    bool m_tracking = false;
    QList<std::pair<QString, QString>> m_heldRow;
    std::shared_ptr<clsZgn12Data> m_zgn12Data;
    std::shared_ptr<clsZgn36Data> m_zgn36Data;
    std::shared_ptr<clsZgnHj311Data> m_zgnHj311Data;
    std::shared_ptr<clsZgn12Texte> m_zgn12Texte;
    std::shared_ptr<clsZgn36Texte> m_zgn36Texte;
    std::shared_ptr<clsZgnHj311Texte> m_zgnHj311Texte;
    bool m_isZgnDataExist = false;
    bool m_isZgnTexteExist = false;
};
