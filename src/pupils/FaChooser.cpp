/*
 * Keeps one picker for the whole process, empty until Set fills it; until then Choose returns
 * false and leaves *faPos alone.
 */
#include "pupils/FaChooser.h"

namespace FaChooser {

namespace {
Chooser& current()
{
    static Chooser chooser;
    return chooser;
}
} // namespace

void Set(Chooser chooser)
{
    current() = std::move(chooser);
}

bool IsSet()
{
    return bool(current());
}

bool Choose(QWidget* parent, std::shared_ptr<clsKla> kla, qint32* faPos)
{
    return current() && current()(parent, std::move(kla), faPos);
}

} // namespace FaChooser
