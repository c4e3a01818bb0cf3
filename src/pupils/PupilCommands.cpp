#include "pupils/PupilCommands.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "pupils/frmNotenEing.h"
#include "pupils/frmNotenListe.h"
#include "pupils/frmSchuesAusw.h"
#include "pupils/frmSchuesExtImp.h"
#include "pupils/frmSchuesUebern.h"
#include "reportforms/CommandHost.h"
#include "subjects/frmFasAusw.h"

namespace PupilCommands {

namespace {

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

void showKla(const Host& host, clsKla& kla)
{
    if (kla.Schues()->Count() > 0)
        call(host.ShowSchueAndZgn);
    else
        call(host.ShowNoSchue);
}

// The class's order read afresh after the save prompt; false where it could not be read (said).
bool refresh(const Host& host, clsSchues& schues)
{
    if (host.RefreshSchues)
        return host.RefreshSchues();
    schues.Refresh();
    return true;
}

// The save prompt of the grade commands: false when the command stops (cancelled, or the class has
// no pupils left, which then shows as empty).
bool saveForGrades(const Host& host, clsKla& kla)
{
    call(host.CloseToolWnds);
    const int answer = host.SaveSchueAndZgnByUser ? host.SaveSchueAndZgnByUser() : 0;
    if (answer == 2)
        return false;
    if (answer == 0 && !refresh(host, *kla.Schues()))
        return false;
    if (kla.Schues()->Count() == 0) {
        call(host.ShowNoSchue);
        return false;
    }
    return true;
}

void geheZuX(CommandHost& main, const Host& host)
{
    const auto kla = host.ActiveKla ? host.ActiveKla() : nullptr;
    if (!kla)
        return;
    forms::WaitCursor wait;
    call(host.CloseTextWnds);
    const int answer = host.SaveSchueAndZgnByUser ? host.SaveSchueAndZgnByUser() : 0;
    if (answer == 2)
        return;
    const auto schues = kla->Schues();
    if (answer == 0 && !refresh(host, *schues))
        return;
    if (schues->Count() == 0) {
        call(host.ShowNoSchue);
        return;
    }
    frmSchuesAusw dlg(main.Window());
    dlg.Init(kla);
    forms::Exec(dlg);
    if (dlg.NewPos() > 0)
        schues->MoveToPos(dlg.NewPos());
    call(host.ShowSchueAndZgn);
}

void uebern(CommandHost& main, const Host& host)
{
    const auto kla = host.ActiveKla ? host.ActiveKla() : nullptr;
    if (!kla)
        return;
    forms::WaitCursor wait;
    call(host.CloseToolWnds);
    const auto schues = kla->Schues();
    // Cancelling the save prompt keeps the report as typed: showing the class again would replace it.
    if (schues->Count() > 0 && host.SaveSchueAndZgnByUser && host.SaveSchueAndZgnByUser() == 2)
        return;
    {
        frmSchuesUebern dlg(main.Window());
        dlg.Init(kla);
        forms::Exec(dlg);
        if (dlg.IsCanceled()) {
            schues->Refresh();
        } else {
            schues->OpenFromDB();
            schues->MoveFirst();
        }
    }
    showKla(host, *kla);
}

void schuesImp(CommandHost& main, const Host& host)
{
    try {
        RunImport(host, [&main](const std::shared_ptr<clsKla>& kla) {
            frmSchuesExtImp dlg(main.Window());
            dlg.Init(kla);
            forms::Exec(dlg);
            return dlg.IsCanceled();
        });
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("frm_Main"),
                                        QStringLiteral("mnu_Klasse_Daten_SchuesImp_Click"));
    }
}

void notenListe(CommandHost& main, const Host& host)
{
    const auto kla = host.ActiveKla ? host.ActiveKla() : nullptr;
    if (!kla || !saveForGrades(host, *kla))
        return;
    forms::WaitCursor wait;
    frmNotenListe dlg(main.Window());
    dlg.Init(kla, forms::PixelsToTwipsX(main.Window()->width()),
             forms::PixelsToTwipsY(main.Window()->height()));
    forms::Exec(dlg);
    call(host.ShowSchueAndZgn);
}

void notenEing(CommandHost& main, const Host& host)
{
    const auto kla = host.ActiveKla ? host.ActiveKla() : nullptr;
    if (!kla || !saveForGrades(host, *kla))
        return;
    forms::WaitCursor wait;
    frmFasAusw pick(main.Window());
    pick.Init(kla);
    forms::Exec(pick);
    if (!pick.IsCanceled()) {
        const auto cur = kla->Schues()->GetCurrentSchue();
        frmNotenEing dlg(main.Window());
        dlg.Init(kla, pick.SelFaPos(), cur ? cur->SchueID() : QString(),
                 forms::PixelsToTwipsY(main.Window()->height()));
        forms::Exec(dlg);
    }
    call(host.ShowSchueAndZgn);
}

} // namespace

void RunImport(const Host& host, const std::function<bool(const std::shared_ptr<clsKla>&)>& dialog)
{
    const auto kla = host.ActiveKla ? host.ActiveKla() : nullptr;
    if (!kla || !dialog)
        return;
    forms::WaitCursor wait;
    const auto schues = kla->Schues();
    // Cancelling the save prompt (or a failed save) stops the import and keeps the report as typed:
    // showing the class again would replace it with the stored one.
    if (schues->Count() > 0 && host.SaveSchueAndZgnByUser && host.SaveSchueAndZgnByUser() == 2)
        return;
    if (!dialog(kla)) {
        // Read wholly again: an import may store pupils without this class's pupil objects (the
        // grade-book import does), and the order alone would name pupils that are not loaded.
        schues->OpenFromDB();
        schues->MoveFirst();
    }
    showKla(host, *kla);
}

void Register(CommandHost& main, Host host)
{
    main.SetCommand(QStringLiteral("mnu_Schueler_GeheZuX"), [&main, host] { geheZuX(main, host); });
    main.SetCommand(QStringLiteral("mnu_Schueler_Uebern"), [&main, host] { uebern(main, host); });
    main.SetCommand(QStringLiteral("mnu_Klasse_Daten_SchuesImp"), [&main, host] { schuesImp(main, host); });
    main.SetCommand(QStringLiteral("mnuFasNos"), [&main, host] { notenListe(main, host); });
    main.SetCommand(QStringLiteral("mnuFasNosEing"), [&main, host] { notenEing(main, host); });
}

} // namespace PupilCommands
