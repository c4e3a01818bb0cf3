#pragma once

class CommandHost;

// The subject and grade-average dialogs on the main window's commands: "Fächerkombination...",
// "Notendurchschnitte..." (both for the open class of level 3 or 4) and "&Fächerstandards...".
namespace SubjectCommands {

void Register(CommandHost& main);

} // namespace SubjectCommands
