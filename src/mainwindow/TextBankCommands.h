#pragma once

class frm_Main;

// The text-proposal bank's windows on the main window's commands.
namespace TextBankCommands {

// Connects "&Textvorschläge-Manager..." of the text menu and "Textvorschläge importieren..." of the
// class menu's data exchange, and gives the picker its criterion dialog.
void Register(frm_Main& main);

} // namespace TextBankCommands
