#include "mainwindow/SchoolSettingsSlots.h"

#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "settings/frmEinstSData.h"
#include "settings/frmFormLayout.h"
#include "settings/frmFormWappen.h"

namespace SchoolSettingsSlots {

namespace {

template <class Dialog> MainDialogSlots::Result showModal(QWidget* parent)
{
    Dialog dlg(parent);
    forms::Exec(dlg);
    MainDialogSlots::Result r;
    r.IsCanceled = dlg.IsCanceled();
    return r;
}

} // namespace

void Fill(frm_Main& main)
{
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
    commands->SetSlots(std::move(slots));
}

} // namespace SchoolSettingsSlots
