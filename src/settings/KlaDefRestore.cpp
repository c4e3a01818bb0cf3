/*
 * Asks for confirmation and, on Yes, fetches the standard that matches the class's level and
 * half-year from the application's data object.
 */
#include "settings/KlaDefRestore.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/forms/MsgBox.h"

namespace KlaDefRestore {

std::shared_ptr<clsKlaDef> Ask(const QString& question, const clsKla& kla)
{
    if (forms::MsgBox(question, forms::Buttons::YesNo, forms::Icon::Question,
                      QStringLiteral("Standard wiederherstellen"), 1,
                      forms::Answer::No) != forms::Answer::Yes)
        return nullptr;
    // A missing application or data object gives null just as No does, so callers need only one
    // check.
    clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
    return zgn ? zgn->GetKlaDef(kla.KlaSt(), kla.HJahr()) : nullptr;
}

} // namespace KlaDefRestore
