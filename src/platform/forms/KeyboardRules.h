#pragma once

// Two keyboard rules that hold in every window of the program, whatever the window's own code does:
//   - Enter (or the keypad's Enter) on a focused command button clicks it, as Qt's autoDefault
//     does for a dialog's buttons; a key with Enter goes to a field's or list's own rule first,
//     and to the dialog's default button when nothing else takes it.
//   - Alt with a character never types that character into a text field: a menu without that
//     mnemonic must not put an "s" into a pupil's name. AltGr characters ("@", "€", "{") still
//     type, whether the system reports AltGr as its own modifier or as Ctrl+Alt.
// The program puts the rules onto its application as it prepares it; a test that wants them installs
// them itself.
namespace forms {

// Installs the rules on the running application; a second call does nothing.
void InstallKeyboardRules();

} // namespace forms
