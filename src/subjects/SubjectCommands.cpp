/*
 * Connects three main window commands to their modal dialogs. The two class dialogs first ask
 * openLevel34Kla for the class of the active form and do nothing without one; the catalogue dialog
 * needs no class. Each handler catches its own exceptions and reports them, so none reaches the
 * command host.
 */
#include "subjects/SubjectCommands.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "reportforms/CommandHost.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "subjects/frmEinstFas.h"
#include "subjects/frmKlaFas.h"
#include "subjects/frmKlaGesNos.h"

#include <memory>

namespace SubjectCommands {

namespace {

const QString Module = QStringLiteral("frm_Main");

// The open class of level 3 or 4, none otherwise. The form owns it; the dialogs only borrow it.
std::shared_ptr<clsKla> openLevel34Kla(CommandHost& main)
{
    ZgnForm* form = main.ActiveZgnForm();
    clsKla* kla = form ? form->Kla() : nullptr;
    if (!kla || kla->KlaSt() <= 2)
        return nullptr;
    // Shares ownership with an empty pointer: the result points to kla but never deletes it. It is
    // therefore valid only as long as the form keeps the class, which suits a modal dialog.
    return std::shared_ptr<clsKla>(std::shared_ptr<clsKla>(), kla);
}

void mnuFasKomb(CommandHost& main)
{
    try {
        const auto kla = openLevel34Kla(main);
        if (!kla)
            return;
        // The shown report is stored first: the dialog reads every pupil's grades again afterwards.
        ZgnFormHost* host = main.ZgnHost();
        // The active form exists here, as openLevel34Kla has just taken the class from it.
        clsSchues* schues = main.ActiveZgnForm()->Schues();
        const bool pupils = schues && schues->Count() > 0;
        if (pupils && host && !host->SaveSchueAndZgn())
            return;
        frmKlaFas dlg(main.Window());
        dlg.Init(kla);
        forms::Exec(dlg);
        // The sheet follows the new positions, and the report is shown on it again.
        if (!dlg.IsCanceled() && pupils && host) {
            // The form is fetched anew after the dialog instead of being kept across its event
            // loop. ShowFas has to come before the report is shown, so that the grades meet the
            // new positions.
            if (ZgnForm* form = main.ActiveZgnForm())
                form->ShowFas();
            host->ShowSchueAndZgn();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnuFasKomb_Click"));
    }
}

void mnuDataKlaGesNos(CommandHost& main)
{
    try {
        const auto kla = openLevel34Kla(main);
        if (!kla)
            return;
        frmKlaGesNos dlg(main.Window());
        dlg.Init(kla);
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnuDataKlaGesNos_Click"));
    }
}

void mnuEinstellungenFaecher(CommandHost& main)
{
    try {
        forms::WaitCursor wait;
        frmEinstFas dlg(main.Window());
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Einstellungen_Faecher_Click"));
    }
}

} // namespace

void Register(CommandHost& main)
{
    // The handlers keep a reference to main, which must outlive the registered commands.
    main.SetCommand(QStringLiteral("mnuFasKomb"), [&main] { mnuFasKomb(main); });
    main.SetCommand(QStringLiteral("mnuDataKlaGesNos"), [&main] { mnuDataKlaGesNos(main); });
    main.SetCommand(QStringLiteral("mnu_Einstellungen_Faecher"), [&main] { mnuEinstellungenFaecher(main); });
}

} // namespace SubjectCommands
