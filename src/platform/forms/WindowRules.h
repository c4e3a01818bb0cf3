#pragma once

// A rule that holds for every window of the program, whatever the window's own code does:
//   - When a modal dialog or message box closes, the window it was opened over is the active window
//     again, with its keyboard focus where it was. Window managers do not all hand the activation
//     back; without it the main window's menus and shortcuts would be deaf until a click.
// The program puts the rule onto its application as it prepares it; a test that wants it installs it
// itself.
namespace forms {

// Installs the rule on the running application; a second call does nothing.
void InstallWindowRules();

} // namespace forms
