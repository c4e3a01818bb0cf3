#pragma once

#include <QString>
#include <memory>

class clsKla;
class clsKlaDef;

namespace KlaDefRestore {

// The first step of a "&Standard wiederherstellen" button of the layout dialogs of the open class:
// asks the question (Yes and No, titled "Standard wiederherstellen") and on Yes reads the class
// standard of the class's level and half-year. None on No, and when the standard cannot be read
// (the class model has reported that); the dialog then leaves its controls as they are.
std::shared_ptr<clsKlaDef> Ask(const QString& question, const clsKla& kla);

} // namespace KlaDefRestore
