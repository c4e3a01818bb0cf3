#include "settings/SchoolRow.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Recordset.h"
#include "platform/base/KalmoError.h"

namespace SchoolRow {

void Update(const std::function<void(ado::Recordset& row)>& set)
{
    clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
    if (!zgn)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Zeugnisdatenbank ist nicht geöffnet."));
    ado::Recordset rs = zgn->GetZgnDataDynamic(QStringLiteral("SELECT * FROM tbSchule"));
    if (rs.IsNull() || rs.Eof())
        throw KalmoError(KalmoError::NoCurrentRecord,
                         QStringLiteral("Die Zeugnisdatenbank enthält keine Schuldaten."));
    set(rs);
    rs.Update();
    rs.Close();
}

} // namespace SchoolRow
