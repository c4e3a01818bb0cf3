#pragma once

#include <QString>
#include <QtGlobal>

// One recently opened class: school-year code, half-year, class level, designation and the text of
// its menu item.
class clsRecObject {
public:
    qint32 SJahr() const { return m_SJahr; }
    void setSJahr(qint32 v) { m_SJahr = v; }
    qint32 HJ() const { return m_HJ; }
    void setHJ(qint32 v) { m_HJ = v; }
    qint32 KlSt() const { return m_KlSt; }
    void setKlSt(qint32 v) { m_KlSt = v; }
    QString KlBez() const { return m_KlBez; }
    void setKlBez(const QString& v) { m_KlBez = v; }
    QString MenuBez() const { return m_MenuBez; }
    void setMenuBez(const QString& v) { m_MenuBez = v; }

private:
    qint32 m_SJahr = 0;
    qint32 m_HJ = 0;
    qint32 m_KlSt = 0;
    QString m_KlBez;
    QString m_MenuBez;
};
