#pragma once

// Two rules that hold for every window of the program, whatever the window's own code does:
//   - A window opens whole on the screen it belongs to (forms::FitOnScreen as it is shown), so a
//     place stored on a larger screen or a size computed for another resolution never hides its
//     title bar or buttons.
//   - When a modal dialog or message box closes, the window it was opened over is the active window
//     again, with its keyboard focus where it was. Window managers do not all hand the activation
//     back; without it the main window's menus and shortcuts would be deaf until a click.
// The rules are installed on the application once, as it starts; a program or test that links the
// forms layer has them without a call.
namespace forms {

// Installs the rules on the running application; a second call does nothing.
void InstallWindowRules();

} // namespace forms
