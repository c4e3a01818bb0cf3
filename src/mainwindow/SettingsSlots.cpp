/*
 * Brings the class standards, report fonts and margin dialogs to the main window. ShowKlaStnd is
 * the one way to the class standards, used by the menu slot with its default level, half-year and
 * tab, and by the new-class dialog with its own choice.
 */
#include "mainwindow/SettingsSlots.h"

#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "settings/dlg_EKlaStnd.h"
#include "settings/frmFormMarg.h"
#include "settings/frmFormZgnFonts.h"

#include <optional>

namespace SettingsSlots {

void ShowKlaStnd(QWidget* parent, PrintEngine* vpe, qint32 klaSt, qint32 hj, qint32 tab)
{
    // The hourglass covers building and presetting the dialog. It sits in an optional so that it
    // can be ended before Exec; as a plain local it would stay on while the teacher works in the
    // dialog.
    std::optional<forms::WaitCursor> wait(std::in_place);
    dlg_EKlaStnd dlg(parent);
    dlg.setVPrEng(vpe);
    // Level and half-year are narrowed to 16 bits, so callers must pass values that fit.
    dlg.setInitKlaSt(qint16(klaSt));
    dlg.setInitHj(qint16(hj));
    dlg.setInitTab(tab);
    wait.reset();
    forms::Exec(dlg);
}

frmKlaNew::KlaStndDialog KlaStndDialog(frm_Main& main)
{
    // Keeps a reference to the window, so the function must not outlive it; the engine is asked
    // for at each call, not when the function is made.
    return [&main](QWidget* parent, qint32 klaSt, qint32 hj, qint32 tab) {
        ShowKlaStnd(parent, main.vpe_ZDruck(), klaSt, hj, tab);
    };
}

void Fill(frm_Main& main)
{
    MainDialogCommands* commands = MainDialogCommands::Of(main);
    if (!commands)
        return;
    // Start from the present slots, since SetSlots replaces all of them.
    MainDialogSlots slots = commands->Slots();
    slots.dlg_EKlaStnd = [](QWidget* parent, PrintEngine& vpe) { ShowKlaStnd(parent, &vpe); };
    slots.frmFormZgnFonts = [](QWidget* parent, const std::shared_ptr<clsKla>& kla) {
        frmFormZgnFonts dlg(parent);
        dlg.Init(kla.get());
        forms::Exec(dlg);
        MainDialogSlots::Result r;
        r.IsCanceled = dlg.IsCanceled();
        return r;
    };
    slots.frmFormMarg = [](QWidget* parent, const std::shared_ptr<clsKla>& kla, PrintEngine& vpe) {
        frmFormMarg dlg(parent);
        dlg.Init(kla.get(), &vpe);
        forms::Exec(dlg);
        MainDialogSlots::Result r;
        r.IsCanceled = dlg.IsCanceled();
        return r;
    };
    commands->SetSlots(std::move(slots));
}

} // namespace SettingsSlots
