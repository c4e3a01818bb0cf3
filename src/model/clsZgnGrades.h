#pragma once

#include <QtGlobal>
#include <array>

// The twenty subject grades of a report of class levels 3-4, at the subject positions 1 to 20.
// Place 0 exists in memory only and is never stored; any other place is a failure.
class clsZgnGrades {
public:
    qint32 Get(qint32 vIndex) const { return m_notes[slot(vIndex)]; }
    qint32& At(qint32 vIndex) { return m_notes[slot(vIndex)]; }

private:
    static std::size_t slot(qint32 vIndex);
    std::array<qint32, 21> m_notes{};
};
