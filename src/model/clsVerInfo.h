#pragma once

#include <QtGlobal>

// The database version of an exchange file; both parts are 0 until set.
class clsVerInfo {
public:
    qint32 MinorVer() const { return m_minorVer; }
    void setMinorVer(qint32 v) { m_minorVer = v; }
    qint32 MajorVer() const { return m_majorVer; }
    void setMajorVer(qint32 v) { m_majorVer = v; }

private:
    qint32 m_minorVer = 0;
    qint32 m_majorVer = 0;
};
