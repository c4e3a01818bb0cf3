/*
 * Puts the school, options and report-layout dialogs into the main window's dialog slots. Fill
 * copies the current slots, replaces its own and hands the set back in one call, so slots filled
 * elsewhere survive in whatever order the fillers run. Dialogs that need only a parent and a
 * cancel answer share showModal; the others are set up by Init before they run.
 */
#include "mainwindow/SchoolSettingsSlots.h"

#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "settings/frmEinstOptionen.h"
#include "settings/frmEinstSData.h"
#include "settings/frmFormLayout.h"
#include "settings/frmFormWappen.h"
#include "settings/frmFormZgnLayout.h"
#include "settings/frmKlaSt12HinwMarg.h"

namespace SchoolSettingsSlots {

namespace {

// Fits any dialog that is built from a parent alone and has IsCanceled(). IsPapierFormatChanged
// keeps its default false, so a dialog that can change the paper format needs its own function.
template <class Dialog> MainDialogSlots::Result showModal(QWidget* parent)
{
    Dialog dlg(parent);
    forms::Exec(dlg);
    MainDialogSlots::Result r;
    // Read while the dialog still exists: it is destroyed on return, and only the copied answer
    // leaves.
    r.IsCanceled = dlg.IsCanceled();
    return r;
}

} // namespace

void Fill(frm_Main& main)
{
    // Null until the commands are registered on this window; the call then changes nothing.
    MainDialogCommands* commands = MainDialogCommands::Of(main);
    if (!commands)
        return;
    MainDialogSlots slots = commands->Slots();
    slots.frmEinstSData = [](QWidget* parent) { return showModal<frmEinstSData>(parent); };
    slots.frmFormLayout = [](QWidget* parent) { return showModal<frmFormLayout>(parent); };
    slots.frmFormWappen = [](QWidget* parent, clsSettings& settings) {
        frmFormWappen dlg(parent);
        dlg.Init(&settings);
        forms::Exec(dlg);
    };
    slots.frmEinstOptionen = [](QWidget* parent, clsSettings& settings) {
        frmEinstOptionen dlg(parent);
        dlg.Init(&settings);
        forms::Exec(dlg);
    };
    slots.frmFormZgnLayout = [](QWidget* parent, const std::shared_ptr<clsKla>& kla) {
        frmFormZgnLayout dlg(parent);
        dlg.Init(kla.get());
        forms::Exec(dlg);
        MainDialogSlots::Result r;
        r.IsCanceled = dlg.IsCanceled();
        // The second answer is why this dialog does not go through showModal: the main window
        // switches the paper format by it.
        r.IsPapierFormatChanged = dlg.IsPapierFormatChanged();
        return r;
    };
    slots.frmKlaSt12HinwMarg = [](QWidget* parent, PrintEngine& vpe) {
        frmKlaSt12HinwMarg dlg(parent);
        dlg.Init(&vpe);
        forms::Exec(dlg);
        return MainDialogSlots::HintResult{dlg.HideInFuture(), dlg.GotoDlgMarg()};
    };
    // Storing the set also renews which menu items are enabled, so changes to the local copy count
    // only from here.
    commands->SetSlots(std::move(slots));
}

} // namespace SchoolSettingsSlots
