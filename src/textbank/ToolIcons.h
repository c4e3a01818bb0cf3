#pragma once

#include <QIcon>
#include <QString>

// The small pictures of the text windows' buttons, drawn so that they need no picture files.
namespace ToolIcons {

// An arrow into a text: "insert".
QIcon Insert();
// A pen: "edit".
QIcon Pen();
// A plus: "new".
QIcon Plus();
// A digit or short text on a button face.
QIcon Text(const QString& text);

} // namespace ToolIcons
