#include "settings/KlaSync.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"

namespace KlaSync {

bool Store(clsKla& kla, const std::function<void()>& apply, const std::function<void()>& restore)
{
    const bool wasDirty = kla.IsDirty();
    const long before = CritErrorHandler::ReportedCount();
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
    return false;
}

} // namespace KlaSync
