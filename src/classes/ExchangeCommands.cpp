/*
 * Connects the commands for continuing a class, issue dates, import, export and backup to their
 * dialogs. Two templates carry the plain cases: runWithFacade for dialogs that work on the
 * application's facade, run for those that need no set-up. Continuing a class and the issue dates
 * have their own handlers, because they exchange a class with the main window through the
 * callbacks. Each handler catches its own exceptions and reports them under the command's name.
 */
#include "classes/ExchangeCommands.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/dlg_Backup.h"
#include "classes/dlg_BackupRebuild.h"
#include "classes/frmEinstExp.h"
#include "classes/frmEinstImp.h"
#include "classes/frmEinstZgnDate.h"
#include "classes/frmKlaExp.h"
#include "classes/frmKlaForts.h"
#include "classes/frmKlaImp.h"
#include "classes/frmKlasSend.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/controls/ImpKlasAssistant.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "reportforms/CommandHost.h"

#include <optional>

namespace ExchangeCommands {

namespace {

const QString Module = QStringLiteral("ExchangeCommands");

// Runs a dialog of the exchange on the application's facade; the school data are read again
// afterwards where the dialog may have changed them.
template <class Dialog> void runWithFacade(CommandHost& main, const QString& label, bool rereadSchool)
{
    try {
        {
            // The hourglass while the dialog is made, the normal pointer while it is shown.
            std::optional<forms::WaitCursor> wait(std::in_place);
            // Declared after the hourglass: if making or initialising the dialog throws, the
            // pointer is restored before the error is shown.
            Dialog dlg(main.Window());
            dlg.Init(mod_Main::gobjApp->ZgnData());
            // Ends the hourglass ahead of the scope's end, which is why it sits in an optional;
            // otherwise it would stay on while the user works in the dialog.
            wait.reset();
            forms::Exec(dlg);
        }
        // Runs after the inner block, when the dialog is already destroyed, and also after a
        // cancelled one. The answer can be dropped because ReadSchulData reports its own failures.
        if (rereadSchool)
            mod_Main::ReadSchulData();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, label);
    }
}

// For dialogs that take no facade and after which the school data are not read again.
template <class Dialog> void run(CommandHost& main, const QString& label)
{
    try {
        Dialog dlg(main.Window());
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, label);
    }
}

void continueKla(CommandHost& main, const OpenKla& openKla)
{
    try {
        frmKlaForts dlg(main.Window());
        forms::Exec(dlg);
        // A confirmed dialog without a valid ID is treated like a cancelled one.
        if (dlg.IsCanceled() || dlg.KlaID() <= 0)
            return;
        // Nothing is loaded here: only a class the dialog left among the open ones is acted on.
        // With ID 7 held, openKla opens it; without openKla it is closed again; if 7 is not held,
        // nothing happens.
        const auto klas = mod_Main::gobjApp->ZgnData()->KlasOpen();
        if (openKla && klas->IsHeld(dlg.KlaID()))
            openKla(dlg.KlaID());
        else if (klas->IsHeld(dlg.KlaID()))
            klas->CloseKla(dlg.KlaID());
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Klasse_forts"));
    }
}

void issueDates(CommandHost& main, const ActiveKla& activeKla)
{
    try {
        frmEinstZgnDate dlg(main.Window());
        dlg.Init(mod_Main::gobjApp->ZgnData());
        // Asked when the command runs, not at registration, so the class open at that moment
        // counts. Both a missing callback and a null answer leave the dialog without an active
        // class.
        if (clsKla* kla = activeKla ? activeKla() : nullptr)
            dlg.setActiveKla(kla);
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Einstellungen_Date"));
    }
}

} // namespace

// The commands refer to main, which must outlive them, and hold copies of the callbacks. Each name
// appears twice, as the command's key and as the label in error reports, so the two must be
// changed together. Whether the import assistant is available is tested once, during this call.
void Register(CommandHost& main, OpenKla openKla, ActiveKla activeKla)
{
    main.SetCommand(QStringLiteral("mnu_Klasse_forts"), [&main, openKla] { continueKla(main, openKla); });
    main.SetCommand(QStringLiteral("mnu_Einstellungen_Date"),
                    [&main, activeKla] { issueDates(main, activeKla); });
    main.SetCommand(QStringLiteral("mnu_Klasse_Daten_Export"), [&main] {
        runWithFacade<frmKlaExp>(main, QStringLiteral("mnu_Klasse_Daten_Export"), false);
    });
    main.SetCommand(QStringLiteral("mnu_Klasse_Daten_Send"), [&main] {
        runWithFacade<frmKlasSend>(main, QStringLiteral("mnu_Klasse_Daten_Send"), false);
    });
    // The two imports pass true, since they may bring new school data; the export and send
    // commands pass false.
    main.SetCommand(QStringLiteral("mnu_Klasse_Daten_StaImport"), [&main] {
        runWithFacade<frmEinstImp>(main, QStringLiteral("mnu_Klasse_Daten_StaImport"), true);
    });
    main.SetCommand(QStringLiteral("mnu_Klasse_Daten_StaExport"),
                    [&main] { run<frmEinstExp>(main, QStringLiteral("mnu_Klasse_Daten_StaExport")); });
    // Without the assistant's library there is nothing to lead the import: the slot stays empty.
    if (ImpKlasAssistant::IsAvailable())
        main.SetCommand(QStringLiteral("mnu_Klasse_Daten_Import"), [&main] {
            runWithFacade<frmKlaImp>(main, QStringLiteral("mnu_Klasse_Daten_Import"), true);
        });
    main.SetCommand(QStringLiteral("mnu_Tools_Daten_Backup"),
                    [&main] { run<dlg_Backup>(main, QStringLiteral("mnu_Tools_Daten_Backup")); });
    main.SetCommand(QStringLiteral("mnu_Tools_Daten_Rebuild"),
                    [&main] { run<dlg_BackupRebuild>(main, QStringLiteral("mnu_Tools_Daten_Rebuild")); });
}

} // namespace ExchangeCommands
