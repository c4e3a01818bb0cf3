/*
 * Lets the caller's function edit the first row of tbSchule in an open recordset, then stores the
 * row and closes the recordset.
 */
#include "settings/SchoolRow.h"

#include "app/ZgnFacade.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Recordset.h"
#include "platform/base/KalmoError.h"

namespace SchoolRow {

void Update(const std::function<void(ado::Recordset& row)>& set)
{
    ado::Recordset rs = ZgnFacade().GetZgnDataDynamic(QStringLiteral("SELECT * FROM tbSchule"));
    // Checked before set runs, so set can rely on a current row.
    if (rs.IsNull() || rs.Eof())
        throw KalmoError(KalmoError::NoCurrentRecord,
                         QStringLiteral("Die Zeugnisdatenbank enthält keine Schuldaten."));
    set(rs);
    rs.Update();
    rs.Close();
}

} // namespace SchoolRow
