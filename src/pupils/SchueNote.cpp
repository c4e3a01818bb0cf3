/*
 * Maps a subject position to the grade in one of three report data objects, chosen by the class's
 * data type. Get and Set work on the live data, while Held searches the name and value pairs kept
 * from the file, so the two can differ after an edit. FaOrder supplies the positions that the
 * other functions take.
 */
#include "pupils/SchueNote.h"

#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgnHj311Data.h"

namespace SchueNote {

qint32 Get(clsSchue& rSchue, qint32 vDataType, qint32 vFaPos)
{
    switch (vDataType) {
    case 1:
        // Position 3 or higher gives 0 here, just as an unknown data type does below.
        return vFaPos == 1 ? rSchue.Zgn12Data()->NoDe() : vFaPos == 2 ? rSchue.Zgn12Data()->NoMa() : 0;
    case 2:
        return rSchue.Zgn36Data()->Note(vFaPos);
    case 3:
        return rSchue.ZgnHj311Data()->Note(vFaPos);
    default:
        return 0;
    }
}

void Set(clsSchue& rSchue, qint32 vDataType, qint32 vFaPos, qint32 vNote)
{
    switch (vDataType) {
    case 1:
        if (vFaPos == 1)
            rSchue.Zgn12Data()->setNoDe(vNote);
        else if (vFaPos == 2)
            rSchue.Zgn12Data()->setNoMa(vNote);
        break;
    case 2:
        rSchue.Zgn36Data()->setNote(vFaPos, vNote);
        break;
    case 3:
        rSchue.ZgnHj311Data()->setNote(vFaPos, vNote);
        break;
    default:
        break;
    }
}

qint32 Held(const clsSchue& rSchue, qint32 vDataType, qint32 vFaPos)
{
    // Position 7 of kind 2 or 3 becomes "No7". A kind 1 position other than 1 or 2 leaves the name
    // empty, and the loop then matches nothing and returns 0.
    const QString column = vDataType == 1 ? (vFaPos == 1   ? QStringLiteral("NoDe")
                                             : vFaPos == 2 ? QStringLiteral("NoMa")
                                                           : QString())
                                          : QStringLiteral("No%1").arg(vFaPos);
    for (const auto& [name, value] : rSchue.HeldZgnData())
        if (!column.isEmpty() && name == column)
            return value.toInt();
    return 0;
}

QList<FaCol> FaOrder(clsKla& rKla)
{
    if (rKla.DataType() == 1)
        return {{QStringLiteral("Deutsch"), 1}, {QStringLiteral("Mathematik"), 2}};
    // Position 1 is listed without looking at the class's subjects, so the list is never empty.
    QList<FaCol> cols{{QStringLiteral("Religionslehre"), 1}};
    const auto fas = rKla.KlaFas();
    const qint32 max = fas->GetMaxFaIndex();
    // With 6 as the highest index and all positions used, the columns come as 1, 3, 5, 2, 4, 6.
    // Positions without a subject or with FachID 0 are left out.
    for (int start : {3, 2}) {
        for (qint32 pos = start; pos <= max; pos += 2) {
            const auto fa = fas->Item(pos);
            if (fa && fa->FachID() != 0)
                cols.append({fa->BezForSLine(), pos});
        }
    }
    return cols;
}

} // namespace SchueNote
