#pragma once

#include "classes/frmKlaNew.h"

#include <QtGlobal>

class PrintEngine;
class QWidget;
class frm_Main;

// The settings dialogs on the main window: they fill its dialog slots and give the new-class dialog
// its way to the class standards.
namespace SettingsSlots {

// Fills the slots of "Kl&assenstandards...", "Zeugnisschriften..." and "Ränder / Lochung ...".
void Fill(frm_Main& main);

// Shows the class standards modally over the parent, the test page on the engine; a level of 0
// leaves the choice to the picker, a half-year of 0 shows the picker's half-year 2.
void ShowKlaStnd(QWidget* parent, PrintEngine* vpe, qint32 klaSt = 0, qint32 hj = 0, qint32 tab = 0);

// The class standards as the new-class dialog opens them, on the main window's engine.
frmKlaNew::KlaStndDialog KlaStndDialog(frm_Main& main);

} // namespace SettingsSlots
