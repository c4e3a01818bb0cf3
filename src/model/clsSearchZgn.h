/*
 * Carries one search hit as independent fields, with no check and no link between them. A new
 * object has empty texts and 0 in every number. clsSearchZgns::AddNew sets only the class ID and
 * the pupil ID; the other fields keep their defaults until a caller fills them through the shared
 * pointer it was given.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// One pupil found by the report search, with the data of its class; a plain value.
class clsSearchZgn {
public:
    QString Vorname() const { return m_vorname; }
    void setVorname(const QString& v) { m_vorname = v; }
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString SchueID() const { return m_schueID; }
    void setSchueID(const QString& v) { m_schueID = v; }
    qint32 HJahr() const { return m_hJahr; }
    void setHJahr(qint32 v) { m_hJahr = v; }
    qint32 SJahr() const { return m_sJahr; }
    void setSJahr(qint32 v) { m_sJahr = v; }
    qint32 KlaSt() const { return m_klaSt; }
    void setKlaSt(qint32 v) { m_klaSt = v; }
    QString KlaBez() const { return m_klaBez; }
    void setKlaBez(const QString& v) { m_klaBez = v; }
    qint32 KlaID() const { return m_klaID; }
    void setKlaID(qint32 v) { m_klaID = v; }

private:
    QString m_vorname;
    QString m_name;
    QString m_schueID;
    qint32 m_hJahr = 0;
    qint32 m_sJahr = 0;
    qint32 m_klaSt = 0;
    QString m_klaBez;
    qint32 m_klaID = 0;
};
