/*
 * Connects three list-print dialogs to the print menu by storing a function for each in the main
 * window's dialog slots. Each function builds its dialog on the stack when the command runs, hands
 * over the class, engine and settings it was given, and runs it to the end before returning.
 */
#include "mainwindow/PrintMenuSlots.h"

#include "listprint/dlg_ADeck.h"
#include "listprint/dlg_PrBeurt.h"
#include "listprint/dlg_PrNoten.h"
#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"

namespace PrintMenuSlots {

void Fill(frm_Main& main)
{
    // The commands must be registered on the window before this; without them nothing is filled.
    MainDialogCommands* commands = MainDialogCommands::Of(main);
    if (!commands)
        return;
    // SetSlots takes the whole set, so the work starts from a copy of the present one; a fresh
    // MainDialogSlots would empty the slots filled elsewhere.
    MainDialogSlots slots = commands->Slots();
    slots.dlg_PrBeurt = [](QWidget* parent, const std::shared_ptr<clsKla>& kla, PrintEngine& vpe,
                           clsSettings& settings) {
        dlg_PrBeurt dlg(parent);
        // The dialog gets bare pointers; the caller's shared_ptr and references outlast it, as it
        // ends with this call.
        dlg.Init(kla.get(), &vpe, &settings);
        forms::Exec(dlg);
    };
    slots.dlg_PrNoten = [](QWidget* parent, const std::shared_ptr<clsKla>& kla, PrintEngine& vpe,
                           clsSettings& settings, qint32 noFormat) {
        dlg_PrNoten dlg(parent);
        dlg.Init(kla.get(), &vpe, &settings, noFormat);
        forms::Exec(dlg);
    };
    slots.dlg_ADeck = [](QWidget* parent, PrintEngine& vpe) {
        dlg_ADeck dlg(parent);
        dlg.setVPrEng(&vpe);
        forms::Exec(dlg);
    };
    commands->SetSlots(std::move(slots));
}

} // namespace PrintMenuSlots
