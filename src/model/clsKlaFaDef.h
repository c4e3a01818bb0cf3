/*
 * Carries one subject position of a class level's defaults as plain values, which the setters
 * store unchecked. clsKlaFaDefs fills all six when it reads the database, but only level, position
 * and subject ID when a subject is added, so the designations of an added item stay empty.
 */
#pragma once

#include <QString>

// One default subject position of a class level.
class clsKlaFaDef {
public:
    bool IsLong() const { return m_isLong; }
    void setIsLong(bool v) { m_isLong = v; }
    QString BezZusatz() const { return m_bezZusatz; }
    void setBezZusatz(const QString& v) { m_bezZusatz = v; }
    QString Bez() const { return m_bez; }
    void setBez(const QString& v) { m_bez = v; }
    // The designation broken into lines (CR LF for every "#").
    QString BezForMLine() const { return QString(m_bez).replace(QLatin1Char('#'), QStringLiteral("\r\n")); }
    qint32 FachID() const { return m_fachID; }
    void setFachID(qint32 v) { m_fachID = v; }
    qint32 Pos() const { return m_pos; }
    void setPos(qint32 v) { m_pos = v; }
    qint32 KlaSt() const { return m_klaSt; }
    void setKlaSt(qint32 v) { m_klaSt = v; }

private:
    qint32 m_klaSt = 0;
    qint32 m_pos = 0;
    qint32 m_fachID = 0;
    QString m_bez;
    QString m_bezZusatz;
    bool m_isLong = false;
};
