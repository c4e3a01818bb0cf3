#pragma once

#include "classes/frmKlaNew.h"

#include <QtGlobal>
#include <functional>

class clsKla;
class CommandHost;

// The class and pupil dialogs on the main window's commands.
namespace ClassCommands {

// Opens in the main window the class of that ID, which is held in the facade's open classes.
using OpenKla = std::function<void(qint32 klaID)>;

// Connects "&Neu...", "&Öffnen..." and "&Löschen..." of the class menu. A class created or chosen
// for opening is handed to openKla; without it the class is not kept in memory. After a deletion
// the recently opened classes lose the entries whose class is gone. The new-class dialog offers
// "Standard ändern..." with klaStnd (the class-standards dialog of a later folder).
void Register(CommandHost& main, OpenKla openKla = {}, frmKlaNew::KlaStndDialog klaStnd = {});

// The pupil list of an open class, with its current pupil marked.
void ShowSchuelerListe(CommandHost& main, clsKla& kla);
// The class setup of an open class; true when it was stored.
bool ShowKlaEinst(CommandHost& main, clsKla& kla);

} // namespace ClassCommands
