#pragma once

#include <QDomDocument>
#include <QObject>
#include <QString>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsSchues;
class clsKlaFas;
class clsKlaGesNos;

// One school class in memory: its stored record (one class row), the report kind and form kind
// that follow from class level and half-year, and the class's own steps of the exchange.
// Every set of a stored property marks the class changed, also when the value stays the same.
class clsKla : public QObject {
    Q_OBJECT

public:
    explicit clsKla(QObject* parent = nullptr);
    ~clsKla() override;

    void SetNewSchueSortType(qint32 vSortType);
    qint32 GetSchueSortType() const { return m_schueSortType; }

// A stored property: read as Name(), written as setName(v), which marks the class changed.
#define KLA_STORED(Type, Name, member)                                                                       \
    Type Name() const                                                                                        \
    {                                                                                                        \
        return member;                                                                                       \
    }                                                                                                        \
    void set##Name(const Type& v)                                                                            \
    {                                                                                                        \
        member = v;                                                                                          \
        m_isDirty = true;                                                                                    \
    }

    KLA_STORED(bool, IsFaCombExistInKlaFas, m_isFaCombExistInKlaFas)
    KLA_STORED(bool, ULDate, m_ulDate)
    KLA_STORED(bool, ULNoDaten, m_ulNoDaten)
    KLA_STORED(bool, ULSchueDaten, m_ulSchueDaten)
    KLA_STORED(bool, ULKlaDaten, m_ulKlaDaten)
    KLA_STORED(bool, ZgnTitleFontBold, m_zgnTitleFontBold)
    KLA_STORED(bool, SNameFontBold, m_sNameFontBold)
    KLA_STORED(qint32, ZgnTitleFontSize, m_zgnTitleFontSize)
    KLA_STORED(qint32, SNameFontSize, m_sNameFontSize)
    KLA_STORED(qint32, FasDist, m_fasDist)
    KLA_STORED(qint32, RandAussen, m_randAussen)
    KLA_STORED(qint32, LochungTyp, m_lochungTyp)
    KLA_STORED(qint32, PapierFormat, m_papierFormat)
    KLA_STORED(qint32, ZgnLablesFontSize, m_zgnLablesFontSize)
    KLA_STORED(qint32, KlaLehrerGeschl, m_klaLehrerGeschl)
    KLA_STORED(QString, KlaLehrer, m_klaLehrer)
    KLA_STORED(QString, Datum, m_datum)
    KLA_STORED(qint32, NoBezArt, m_noBezArt)
    KLA_STORED(bool, NameFontBold, m_nameFontBold)
    KLA_STORED(qint32, NameFontSize, m_nameFontSize)
    KLA_STORED(qint32, FasNosAlign, m_fasNosAlign)
    KLA_STORED(bool, FasNosFontBold, m_fasNosFontBold)
    KLA_STORED(qint32, FasNosFontSize, m_fasNosFontSize)
    KLA_STORED(bool, KlaBezFontBold, m_klaBezFontBold)
    KLA_STORED(qint32, KlaBezFontSize, m_klaBezFontSize)
    KLA_STORED(QString, ZgnTexteFont, m_zgnTexteFont)
    KLA_STORED(QString, ZgnTitleNv2, m_zgnTitleNv2)
    KLA_STORED(QString, ZgnTitleNv1, m_zgnTitleNv1)
    KLA_STORED(QString, ZgnTitle2, m_zgnTitle2)
    KLA_STORED(QString, ZgnTitle1, m_zgnTitle1)
    KLA_STORED(qint32, HJahr, m_hJahr)
    KLA_STORED(qint32, SJahr, m_sJahr)
    KLA_STORED(qint32, KlaSt, m_klaSt)
    KLA_STORED(qint32, KlaID, m_klaID)
#undef KLA_STORED

    QString KlaBez() const
    {
        return m_klaBez;
    }
    // Once Init has run, every set raises KlaBezChanged, also when the text stays the same.
    void setKlaBez(const QString& v);

    // Not stored: the class's ID in the exchange file it is imported from, and the grade whose text
    // proposals are shown while the class is open.
    qint32 KlaIDImpDB() const
    {
        return m_klaIDImpDB;
    }
    void setKlaIDImpDB(qint32 v)
    {
        m_klaIDImpDB = v;
    }
    qint32 CurrentNote() const
    {
        return m_currentNote;
    }
    void setCurrentNote(qint32 v)
    {
        m_currentNote = v;
    }

    // Called once after the stored properties are set: keeps the library interface and the pupil
    // sort type and derives report kind and form kind. Leaves IsDirty and IsInDB to the loader.
    void Init(std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> robjZgnDB, qint32 vSchueSortType);

    bool IsDirty() const
    {
        return m_isDirty;
    }
    void setIsDirty(bool v)
    {
        m_isDirty = v;
    }
    bool IsInDB() const
    {
        return m_isInDB;
    }
    void setIsInDB(bool v)
    {
        m_isInDB = v;
    }

    // Report kind: 1 class levels 1-2, 2 year report of levels 3-4, 3 half-year information.
    qint32 DataType() const
    {
        return m_dataType;
    }
    // Form kind: 0 half-year information, 1 class levels 1-2, 2 class level 3, 3 class level 4.
    qint32 InputMaskType() const
    {
        return m_inputMaskType;
    }

    // The class's pupils (read in the sort order), subject positions (not read: filling them is the
    // caller's step) and grade averages (read), each made once, on first use, with the class's ID of
    // that moment. A failure is reported and gives null.
    std::shared_ptr<clsSchues> Schues();
    // The pupils as far as they were read: none where the class never read them (nothing is read now).
    std::shared_ptr<clsSchues> SchuesRead() const
    {
        return m_schues;
    }
    std::shared_ptr<clsKlaFas> KlaFas();
    std::shared_ptr<clsKlaGesNos> KlaGesNos();

    // Grades in the class's notation style and layout (see basNoten).
    QString GetNotenText(qint32 vNote);
    QString GetNotenTextFormated(qint32 vNote, qint32 vFormat);
    qint32 GetNewNote(qint32 vOldNote, qint16& Tascii);
    qint32 GetZgnNotenYPosByLabel(qint32 vFachLabelTop);
    qint32 GetNoteBySchue(qint32 lFaPos, qint32 lSchueIndex);
    void SetNoteBySchue(qint32 lNewNote, qint32 lFaPos, qint32 lSchueIndex);
    QString GetKlaFaHeader();
    QString GetGesNoteStrBySchue(qint32 sGesNoIndex, qint32 lSchueIndex);

    // Writes the class record alone: inserts a new class (taking the ID it is given), updates a
    // changed one, leaves an unchanged one. A failure is reported; the flags stay as they were.
    void Sync();

    // Copies the pupils of class vKlaID into this class in the database (one transaction); false
    // when the copy failed (reported) and nothing was copied.
    bool ImportSchuesFromKla(qint32 vKlaID);
    // Copy the class into an exchange file; each reports its own failure and answers false.
    bool ExportSchuesToDB(const QString& vExpDB, const QString& vExpDBPwd);
    bool ExportToDB(const QString& vExpDB, const QString& vExpDBPwd);
    // Copies each pupil's report data and texts of the report kind; true at once without pupils,
    // false at the first copy that answers false.
    bool ExportZgnsToDB(const QString& vExpDB, const QString& vExpDBPwd);

    // The class import: the four readers take the class's subject positions, grade averages, pupils
    // and report rows of KlaIDImpDB from the exchange file into memory and write nothing (the file
    // cannot be attached inside a transaction); failures pass to the caller. SyncImport then
    // stores the class and everything read, in this order, inside the caller's transaction.
    void ImportFasFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    void ImportGesNosFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    void ImportSchuesFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    void ImportZgnsFromDB(const QString& vImpDB, const QString& vImpDBPwd);
    void SyncImport();

Q_SIGNALS:
    void KlaBezChanged();

private:
    // The record document of the class row, 35 elements in the table's order.
    QDomDocument GetXMLData() const;

    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_db;
    qint32 m_schueSortType = 1;
    bool m_isInitDone = false;
    bool m_isDirty = false;
    bool m_isInDB = false;
    qint32 m_dataType = 0;
    qint32 m_inputMaskType = 0;
    qint32 m_klaIDImpDB = 0;
    qint32 m_currentNote = 0;

    qint32 m_klaID = 0;
    QString m_klaBez;
    qint32 m_klaSt = 0;
    qint32 m_sJahr = 0;
    qint32 m_hJahr = 0;
    QString m_zgnTitle1;
    QString m_zgnTitle2;
    QString m_zgnTitleNv1;
    QString m_zgnTitleNv2;
    QString m_zgnTexteFont;
    qint32 m_klaBezFontSize = 0;
    bool m_klaBezFontBold = false;
    qint32 m_fasNosFontSize = 0;
    bool m_fasNosFontBold = false;
    qint32 m_fasNosAlign = 0;
    qint32 m_nameFontSize = 0;
    bool m_nameFontBold = false;
    qint32 m_noBezArt = 0;
    QString m_datum;
    QString m_klaLehrer;
    qint32 m_klaLehrerGeschl = 0;
    qint32 m_zgnLablesFontSize = 0;
    qint32 m_papierFormat = 0;
    qint32 m_lochungTyp = 0;
    qint32 m_randAussen = 0;
    qint32 m_fasDist = 0;
    qint32 m_sNameFontSize = 0;
    bool m_sNameFontBold = false;
    qint32 m_zgnTitleFontSize = 0;
    bool m_zgnTitleFontBold = false;
    bool m_ulKlaDaten = false;
    bool m_ulSchueDaten = false;
    bool m_ulNoDaten = false;
    bool m_ulDate = false;
    bool m_isFaCombExistInKlaFas = false;

    std::shared_ptr<clsSchues> m_schues;
    std::shared_ptr<clsKlaFas> m_klaFas;
    std::shared_ptr<clsKlaGesNos> m_klaGesNos;
};
