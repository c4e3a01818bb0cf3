#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;
class clsKla;

// The subject picker that the grade list's "Noten eingeben..." and the main window's "Noten
// eingeben..." open before the grade entry. It belongs to the subject dialogs, which set it here;
// without it both commands stay off.
namespace FaChooser {

// Shows the picker for the class over parent; true with the chosen position in *faPos.
using Chooser = std::function<bool(QWidget* parent, std::shared_ptr<clsKla> kla, qint32* faPos)>;

void Set(Chooser chooser);
bool IsSet();
bool Choose(QWidget* parent, std::shared_ptr<clsKla> kla, qint32* faPos);

} // namespace FaChooser
