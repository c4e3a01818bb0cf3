#pragma once

#include <QList>
#include <QString>

class clsKla;
class clsSchue;

// The grade of one subject position of one pupil, in the report data of the class's report kind:
// kind 1 holds German at position 1 and mathematics at 2 (any other position has no grade), kinds
// 2 and 3 the positions 1 to 20.
namespace SchueNote {

qint32 Get(clsSchue& rSchue, qint32 vDataType, qint32 vFaPos);
void Set(clsSchue& rSchue, qint32 vDataType, qint32 vFaPos, qint32 vNote);
// The grade the file held at the position when the report data were read or last stored (0 for none),
// so that a grade she cleared is told from one never given.
qint32 Held(const clsSchue& rSchue, qint32 vDataType, qint32 vFaPos);

// A subject column of the grade dialogs and imports: its one-line name and its position.
struct FaCol {
    QString Bez;
    qint32 Pos = 0;
};
// The class's subjects in the order of the grade dialogs: kind 1 "Deutsch" (1) and "Mathematik"
// (2); kinds 2 and 3 "Religionslehre" (1), then the used odd positions from 3, then the used even
// positions from 2, up to the highest used one.
QList<FaCol> FaOrder(clsKla& rKla);

} // namespace SchueNote
