#include "app/ZgnFacade.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"

clsDBZgnData& ZgnFacade()
{
    clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
    if (!zgn)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Zeugnisdatenbank ist nicht geöffnet."));
    return *zgn;
}
