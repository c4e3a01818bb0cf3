/*
 * Puts the class dialogs behind the main window's commands. Each handler shows its dialog, stops
 * if it was cancelled, and then brings the rest of the program into line: the open classes, the
 * recent list or the shown report. The dialogs hand back a class ID, and the caller's openKla
 * turns it into an open class in the window. Exceptions end in the handlers, which report them
 * under the menu command's name.
 */
#include "classes/ClassCommands.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/frmKlaEinst.h"
#include "classes/frmKlaNew.h"
#include "classes/frmKlaOpenDel.h"
#include "core/CritErrorHandler.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "pupils/frmSchuelerListe.h"
#include "reportforms/CommandHost.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"
#include <QLabel>

namespace ClassCommands {

namespace {

const QString Module = QStringLiteral("ClassCommands");

// A class the dialogs left for opening: the main window opens it, or it leaves memory again.
void openOrRelease(const OpenKla& openKla, qint32 klaID)
{
    const auto klas = mod_Main::gobjApp->ZgnData()->KlasOpen();
    if (openKla) {
        // A class already held is not read a second time. Whether it is held is asked again
        // afterwards, so a load that did not succeed never reaches openKla.
        if (!klas->IsHeld(klaID))
            klas->AddNewFromDB(klaID);
        if (klas->IsHeld(klaID))
            openKla(klaID);
    } else if (klas->IsHeld(klaID)) {
        // With no openKla nobody would use the class, so one the dialog left in memory is closed.
        klas->CloseKla(klaID);
    }
}

void newKla(CommandHost& main, const OpenKla& openKla, const frmKlaNew::KlaStndDialog& klaStnd)
{
    try {
        frmKlaNew dlg(main.Window());
        dlg.setKlaStndDialog(klaStnd);
        forms::Exec(dlg);
        // An uncancelled dialog can still carry no class; an ID of 0 or below opens nothing.
        if (!dlg.IsCanceled() && dlg.KlaID() > 0)
            openOrRelease(openKla, dlg.KlaID());
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Klasse_neu"));
    }
}

void openKlaDlg(CommandHost& main, const OpenKla& openKla)
{
    try {
        frmKlaOpenDel dlg(main.Window());
        dlg.Init(frmKlaOpenDel::DlgOpen);
        forms::Exec(dlg);
        if (!dlg.IsCanceled())
            openOrRelease(openKla, dlg.KlaID());
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Klasse_oeffnen"));
    }
}

void deleteKlaDlg(CommandHost& main)
{
    try {
        frmKlaOpenDel dlg(main.Window());
        dlg.Init(frmKlaOpenDel::DlgDelete);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        clsRecObjects* recent = mod_Main::gobjApp->Settings()->RecentObjects();
        clsDBZgnData* zgn = mod_Main::gobjApp->ZgnData();
        // Positions count from 1 and are walked from the last down, so that a removal cannot move
        // an entry still to be visited. Counting up with entries 1 and 2 both gone, removing 1
        // could put the second in its place and skip it. Without a recent list the count is 0 and
        // the loop does not run.
        for (qint32 i = recent ? recent->Count() : 0; i >= 1; --i) {
            const auto entry = recent->GetRecentKla(i);
            // The class is looked up by its four criteria, and -1 means that none fits. A null
            // entry is left alone.
            if (entry &&
                zgn->GetKlaIdByCrits(entry->KlBez(), entry->KlSt(), entry->SJahr(), entry->HJ()) == -1)
                recent->DeleteKla(i);
        }
        main.SetMnuKlasse();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Klasse_loeschen"));
    }
}

// "&Klasse einrichten...": the shown report is stored, the open class set up; after OK the main
// window and the form follow the class's new settings and the report is shown again.
void klaEinst(CommandHost& main)
{
    try {
        ZgnForm* form = main.ActiveZgnForm();
        clsKla* kla = form ? form->Kla() : nullptr;
        ZgnFormHost* host = main.ZgnHost();
        if (!kla || !host)
            return;
        // Taken once, before the dialog, and used again at the end: a class without pupils has no
        // report to store or to show.
        const bool pupils = kla->Schues() && kla->Schues()->Count() > 0;
        // If storing fails, the setup is not opened, so showing the report again later cannot
        // replace unsaved input.
        if (pupils && !host->SaveSchueAndZgn())
            return;
        // False for a cancelled dialog and also for an error, so in both cases the window is left
        // as it was.
        if (!ShowKlaEinst(main, *kla))
            return;
        // A class of levels 1-2 moved across the school year 2010/11 needs the other form (the other
        // card prints): the form is closed and the class opened again, as after a new paper format.
        if (ZgnFormHost::ChooseForm(kla->PapierFormat(), kla->InputMaskType(), kla->SJahr()) !=
            host->ActiveFormType()) {
            if (!main.ReopenKla())
                return;
            // Reopening may replace both objects, so the form and the class are fetched again; the
            // pointers from before must not be used past this point.
            form = main.ActiveZgnForm();
            kla = form ? form->Kla() : nullptr;
            if (!kla)
                return;
        }
        if (QLabel* label = main.lblZgnTextFont())
            label->setText(QLatin1Char(' ') + kla->ZgnTexteFont());
        main.SetStbForKlaOpen(*kla);
        // Levels split between 2 and 3: level 3 and above takes SetKlaProps, level 2 and below
        // only the sheet margins, and those only when there are pupils.
        if (kla->KlaSt() > 2)
            form->SetKlaProps();
        if (pupils) {
            if (kla->KlaSt() < 3)
                form->BlattRandSetzen();
            // Comes last, so the report is drawn with the new properties and margins.
            host->ShowSchueAndZgn();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Einstellungen_Klasse"));
    }
}

} // namespace

// The commands keep a reference to main, which must outlive them, but their own copies of the
// callbacks.
void Register(CommandHost& main, OpenKla openKla, frmKlaNew::KlaStndDialog klaStnd)
{
    main.SetCommand(QStringLiteral("mnu_Klasse_neu"),
                    [&main, openKla, klaStnd] { newKla(main, openKla, klaStnd); });
    main.SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), [&main, openKla] { openKlaDlg(main, openKla); });
    main.SetCommand(QStringLiteral("mnu_Klasse_loeschen"), [&main] { deleteKlaDlg(main); });
    main.SetCommand(QStringLiteral("mnu_Einstellungen_Klasse"), [&main] { klaEinst(main); });
}

void ShowSchuelerListe(CommandHost& main, clsKla& kla)
{
    try {
        // Held in this scope until the dialog has closed, because the dialog gets only the raw
        // pointer.
        const auto schues = kla.Schues();
        if (!schues)
            return;
        frmSchuelerListe dlg(main.Window());
        // A position of 0 or below means that there is no current pupil; the list then opens
        // without a mark.
        if (schues->CurrentPos() > 0)
            if (const auto current = schues->GetCurrentSchue())
                dlg.setSelSchuelerKey(current->SchueID());
        // The height is passed in twips: 800 pixels at 15 twips per pixel give 12000.
        dlg.Init(kla.KlaBez(), schues.get(), forms::PixelsToTwipsY(main.Window()->height()));
        forms::Exec(dlg);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Schueler_Liste"));
    }
}

bool ShowKlaEinst(CommandHost& main, clsKla& kla)
{
    try {
        frmKlaEinst dlg(main.Window());
        dlg.Init(&kla);
        forms::Exec(dlg);
        // True only when the dialog was confirmed; klaEinst relies on this to decide whether to
        // refresh the window.
        return !dlg.IsCanceled();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Einstellungen_Klasse"));
        return false;
    }
}

} // namespace ClassCommands
