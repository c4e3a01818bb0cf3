#pragma once

// Rules that hold for every window of the program, whatever the window's own code does:
//   - A window opens whole on the screen it belongs to (FitOnScreen as it is shown): a window whose
//     inside does not lie in the screen's usable area, or whose frame is larger than it, is moved and
//     shrunk into it. A window that lies inside keeps the place its own code gave it, so a window put
//     at an edge stays there. A window manager frames a window only after it shows: when the window
//     system first reports the framed window, its whole frame is fitted into the area once more.
//   - When a modal dialog or message box closes, the window it was opened over is the active window
//     again, with its keyboard focus where it was. Window managers do not all hand the activation
//     back; without it the main window's menus and shortcuts would be deaf until a click.
// The program puts the rules onto its application as it prepares it; a test that wants them installs
// them itself.
namespace forms {

// Installs the rules on the running application; a second call does nothing.
void InstallWindowRules();

} // namespace forms
