/*
 * Fits two list print dialogs into the main window's commands. Each slot is a small function that
 * builds its dialog, hands it its data and runs it when called.
 */
#include "mainwindow/ListPrintSlots.h"

#include "listprint/dlg_PrNamen.h"
#include "listprint/dlg_PrTexte.h"
#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"

namespace ListPrintSlots {

void Fill(frm_Main& main)
{
    MainDialogCommands* commands = MainDialogCommands::Of(main);
    if (!commands)
        return;
    // Slots are read, changed and written back together, so those filled earlier survive; writing
    // back also enables both items.
    MainDialogSlots slots = commands->Slots();
    slots.dlg_PrTexte = [](QWidget* parent, PrintEngine& vpe, clsSettings& settings) {
        dlg_PrTexte dlg(parent);
        dlg.Init(&vpe, &settings);
        forms::Exec(dlg);
    };
    slots.dlg_PrNamen = [](QWidget* parent, const std::shared_ptr<clsKla>& kla, PrintEngine& vpe,
                           clsSettings& settings) {
        dlg_PrNamen dlg(parent);
        dlg.Init(kla.get(), &vpe, &settings);
        forms::Exec(dlg);
    };
    commands->SetSlots(std::move(slots));
}

} // namespace ListPrintSlots
