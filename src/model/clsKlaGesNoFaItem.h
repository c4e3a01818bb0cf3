#pragma once

#include <QtGlobal>

// One weighted subject position of a grade average.
class clsKlaGesNoFaItem {
public:
    qint32 Gew() const { return m_gew; }
    void setGew(qint32 v) { m_gew = v; }
    qint32 FaPos() const { return m_faPos; }
    void setFaPos(qint32 v) { m_faPos = v; }

private:
    qint32 m_faPos = 0;
    qint32 m_gew = 0;
};
