/*
 * Registers the text-bank commands on the main window and gives the text window its dialog for
 * adding a criterion. The commands run later, on the window captured by reference, which must
 * therefore live as long as they can be called. Each one catches its own exceptions and reports
 * them under the window's and command's name.
 */
#include "mainwindow/TextBankCommands.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "mainwindow/frm_Main.h"
#include "platform/forms/MsgBox.h"
#include "textbank/frmTexte.h"
#include "textbank/frmTexteImp.h"
#include "textbank/frmTexteMan.h"
#include "textbank/frmTexteManKrit.h"

namespace TextBankCommands {

namespace {

void showManager(frm_Main& main)
{
    try {
        // The tool windows are closed before the manager opens over the main window.
        main.CloseToolWnds();
        clsApp* app = mod_Main::gobjApp;
        // Each step of the chain may be null; if one is, text numbers count as on.
        const bool nrOn = app && app->Settings() && app->Settings()->Ansicht()
                              ? app->Settings()->Ansicht()->IsTextNrOn()
                              : true;
        frmTexteMan dlg(&main);
        dlg.Init(nrOn);
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("frm_Main"),
                                        QStringLiteral("mnu_Texte_bearbeiten_Click"));
    }
}

void showImport(frm_Main& main)
{
    try {
        frmTexteImp dlg(&main);
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("frm_Main"),
                                        QStringLiteral("mnu_Klasse_Daten_TxtImport_Click"));
    }
}

} // namespace

void Register(frm_Main& main)
{
    main.SetCommand(QStringLiteral("mnu_Texte_bearbeiten"), [&main] { showManager(main); });
    main.SetCommand(QStringLiteral("mnu_Klasse_Daten_TxtImport"), [&main] { showImport(main); });
    // Set on the class, not on this window: the hook is shared by whatever uses frmTexte.
    frmTexte::SetAddKritDialog(&frmTexteManKrit::AddKrit);
}

} // namespace TextBankCommands
