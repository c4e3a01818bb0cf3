#pragma once

#include <QString>

// One subject position of a class: which catalogue subject stands there and how its label reads.
// "#" in a designation marks a line break.
class clsKlaFa {
public:
    bool IsLong() const { return m_isLong; }
    void setIsLong(bool v) { m_isLong = v; }
    qint32 Pos() const { return m_pos; }
    void setPos(qint32 v) { m_pos = v; }
    QString BezZusatz() const { return m_bezZusatz; }
    void setBezZusatz(const QString& v) { m_bezZusatz = v; }
    // The second designation broken into lines (CR LF), as printed under a long subject's label.
    QString BezZusatzForSLine() const;
    QString Bez() const { return m_bez; }
    void setBez(const QString& v) { m_bez = v; }
    // The designation broken into lines (CR LF).
    QString BezForMLine() const;
    // The designation on one line ("#" becomes a blank).
    QString BezForSLine() const;
    // The catalogue subject's ID; 0 when the position is free.
    qint32 FachID() const { return m_fachID; }
    void setFachID(qint32 v) { m_fachID = v; }
    qint32 KlaID() const { return m_klaID; }
    void setKlaID(qint32 v) { m_klaID = v; }

private:
    qint32 m_klaID = 0;
    qint32 m_fachID = 0;
    qint32 m_pos = 0;
    QString m_bez;
    QString m_bezZusatz;
    bool m_isLong = false;
};
