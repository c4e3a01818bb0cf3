#pragma once

class QWidget;
class clsApp;

// The end of the program, where her report-card connection is let go for good: what only it still
// holds (another file renamed onto her database's name) is kept aside first, and she is told where.
// A keep-aside that fails is said with its cause and folder, and she is asked to choose a folder for
// them; the program ends without them only when she says so.
namespace KeepAtEnd {

// Keeps them and says where; false where she chose to go on working (the program stays open).
bool Keep(clsApp* app, QWidget* over);

} // namespace KeepAtEnd
