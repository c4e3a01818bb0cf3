#pragma once

#include <QtGlobal>
#include <functional>

class clsKla;
class CommandHost;

// Continuing a class, issue dates, the class and standards exchange, backup and restore on the main
// window's commands.
namespace ExchangeCommands {

// Opens in the main window the class of that ID, held in the facade's open classes.
using OpenKla = std::function<void(qint32 klaID)>;
// The class open in the main window, none while no class is open.
using ActiveKla = std::function<clsKla*()>;

// Connects the commands. A second half-year created or chosen for opening goes to openKla; without
// it the class leaves memory again. The class import is offered only when the import assistant's
// library is there. After the class or standards import the school data are read again.
void Register(CommandHost& main, OpenKla openKla = {}, ActiveKla activeKla = {});

} // namespace ExchangeCommands
