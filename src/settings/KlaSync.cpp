#include "settings/KlaSync.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsKla.h"

namespace KlaSync {

bool Store(clsKla& kla, const std::function<void()>& apply, const std::function<void()>& restore)
{
    const bool wasDirty = kla.IsDirty();
    const long before = CritErrorHandler::ReportedCount();
    // A full disk or a write-protected medium is said once, as what it is: the values go back and the
    // dialog stays open with the entries, so nothing is promised for a later save.
    CritErrorHandler::WriteUnit unit(mod_Main::gobjApp ? mod_Main::gobjApp->DataPath() : QString());
    try {
        apply();
        kla.Sync();
    } catch (...) {
        restore();
        kla.setIsDirty(wasDirty);
        throw;
    }
    if (CritErrorHandler::ReportedCount() == before)
        return true;
    restore();
    kla.setIsDirty(wasDirty);
    unit.Tell(QStringLiteral("Die Einstellungen der Klasse wurden nicht gespeichert"));
    return false;
}

} // namespace KlaSync
