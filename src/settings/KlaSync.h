#pragma once

#include <functional>

class clsKla;

namespace KlaSync {

// Stores values of the open class as its layout dialogs do on OK: apply sets them on the class,
// then the class is synchronised with the database. When the store fails (the class reports its
// own failure), restore sets the values the class had when the dialog opened and the class's
// changed mark is put back, so memory and database still agree; the dialog then stays open with
// what was typed. Returns whether the class was stored.
bool Store(clsKla& kla, const std::function<void()>& apply, const std::function<void()>& restore);

} // namespace KlaSync
