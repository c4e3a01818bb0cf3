#pragma once

#include <QIcon>
#include <QString>

namespace forms {

// The picture of a command on a toolbar button, by its freedesktop icon name ("edit-paste"): the
// desktop's icon theme's where it has one, else the program's own (the built-in theme "Kalmora"), so
// that on a desktop that names no icon theme each button still shows its own command and not a
// stand-in of the style (a disk for "Einfügen"). A name neither has gives no picture.
QIcon CommandIcon(const QString& name);

// The name of the program's own icon theme.
QString OwnIconTheme();

} // namespace forms
