/*
 * Drives printing and previewing for the active report form through one shared print engine. The
 * print and preview commands differ only in the three flags they pass to EvtHndPrintZgn, which
 * saves, opens a document, settles the pupil range and draft mode, and lets the form do the
 * drawing. The main window is reached only through the Host callbacks, and the settings through
 * the application object. The engine's document is shared state: a preview leaves it open, and the
 * next run or the printer set-up closes it first.
 */
#include "mainwindow/ZgnPrintDriver.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/dlg_PrZgn.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

const QString Module = QStringLiteral("frm_Main");

// Accepts a null form and a form without a pupil list; both count as having no pupils.
bool hasPupils(ZgnForm* form)
{
    return form && form->Schues() && form->Schues()->Count() > 0;
}

} // namespace

ZgnPrintDriver::ZgnPrintDriver(PrintEngine& vpe, Host host) : m_vpe(vpe), m_host(std::move(host)) {}

// A missing application object becomes a KalmoError here, so callers can use the reference without
// a check of their own.
clsApp& ZgnPrintDriver::app()
{
    if (!mod_Main::gobjApp)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Das Anwendungsobjekt fehlt."),
                         QStringLiteral("ZgnPrintDriver"));
    return *mod_Main::gobjApp;
}

// withDialog takes precedence over allSchues: the dialog then supplies the range. With both false
// only the current pupil is printed. A failed save ends the run before the engine is touched.
void ZgnPrintDriver::EvtHndPrintZgn(bool preview, bool allSchues, bool withDialog)
{
    try {
        if (m_host.SaveSchueAndZgn && !m_host.SaveSchueAndZgn())
            return;
        // A finished preview is still open at this point, as only real print runs close their
        // document at the end.
        while (m_vpe.IsDocumentOpen())
            m_vpe.CloseDocument();
        m_vpe.OpenDocument();
        // The check is given the engine with its document already open, so a failed check has to
        // close that document again.
        if (!app().IsPrinterOk(m_vpe)) {
            m_vpe.CloseDocument();
            return;
        }

        ZgnForm* form = m_host.ActiveForm ? m_host.ActiveForm() : nullptr;
        if (!form)
            return;
        clsKla* kla = form->Kla();
        clsSchues* schues = form->Schues();
        clsSettingsOpt* options = app().Settings()->Optionen();
        bool vorab = options->ModeEntw();
        // Pupil positions count from 1 and both ends are included: all of a class of 24 is 1 to
        // 24, and the current pupil at position 7 is 7 to 7.
        qint32 first = 0;
        qint32 last = 0;
        if (withDialog) {
            // The dialog's draft choice holds for this run only.
            dlg_PrZgn dialog;
            dialog.Init(schues, m_vpe.PrinterName(), vorab);
            {
                // The user chooses with the normal pointer, not under the command's hourglass.
                QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
                // The guard takes the arrow off the cursor stack even when the dialog throws, so
                // the command's hourglass beneath it shows again and the stack stays balanced.
                const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
                forms::Exec(dialog);
            }
            if (dialog.IsCanceled())
                return;
            first = dialog.PrRangeStartSchueIdx();
            last = dialog.PrRangeEndSchueIdx();
            vorab = dialog.IsEntwOn();
        } else if (allSchues) {
            first = 1;
            last = schues->Count();
        } else {
            first = last = schues->CurrentPos();
        }

        if (!preview)
            m_vpe.setJobName(JobName(kla->KlaBez()));
        // Only data type 3 takes the copy mode from the settings; types 1 and 2 print without it,
        // and another type prints nothing.
        switch (kla->DataType()) {
        case 1:
        case 2:
            form->PrintZgn(m_vpe, first, last, preview, vorab);
            break;
        case 3:
            form->PrintZgn(m_vpe, first, last, preview, vorab, options->PrnModeKopie());
            break;
        default:
            break;
        }
        // A preview must keep its document, since closing it here would take away what the user is
        // about to look at.
        if (!preview)
            m_vpe.CloseDocument();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("EvtHndPrintZgn"));
    }
}

void ZgnPrintDriver::mnu_Ausgabe_SeitenansichtAkt_Click()
{
    // Checked before the hourglass is made, so without an open class the command ends with no
    // cursor change and no save.
    if (!m_host.ActiveForm || !m_host.ActiveForm())
        return;
    forms::WaitCursor wait;
    EvtHndPrintZgn(true, false, false);
}

void ZgnPrintDriver::mnu_Ausgabe_SeitenansichtAlles_Click()
{
    if (!m_host.ActiveForm || !m_host.ActiveForm())
        return;
    forms::WaitCursor wait;
    EvtHndPrintZgn(true, true, false);
}

void ZgnPrintDriver::mnu_Ausgabe_Zgn_Click()
{
    forms::WaitCursor wait;
    EvtHndPrintZgn(false, false, true);
}

void ZgnPrintDriver::PrintAktZgn_Click()
{
    forms::WaitCursor wait;
    EvtHndPrintZgn(false, false, false);
}

void ZgnPrintDriver::mnu_Ausgabe_Modus_Click(bool checked)
{
    try {
        app().Settings()->Optionen()->setModeEntw(checked);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Ausgabe_Modus_Click"));
    }
}

void ZgnPrintDriver::mnu_Ausgabe_Kopie_Click(int mode)
{
    app().Settings()->Optionen()->setPrnModeKopie(mode);
}

void ZgnPrintDriver::mnu_Ausgabe_ZgnEmpty_Click()
{
    try {
        ZgnForm* form = m_host.ActiveForm ? m_host.ActiveForm() : nullptr;
        if (!form)
            return;
        forms::WaitCursor wait;
        // Leaving the typed report behind unsaved would lose it: a cancelled or failed save ends here.
        if (hasPupils(form) && m_host.SaveSchueAndZgnByUser && m_host.SaveSchueAndZgnByUser() == 2)
            return;
        {
            // The engine's parent serves as the dialog's parent; when it is not a widget, the cast
            // gives null and the dialog has no parent.
            dlg_PrZgnEmpty dialog(qobject_cast<QWidget*>(m_vpe.parent()));
            dialog.Init(form, &m_vpe);
            // The user chooses with the normal pointer; the dialog shows its own hourglass while it prints.
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            forms::Exec(dialog);
        }
        // The prompt may have deleted the only, nameless pupil.
        if (hasPupils(form)) {
            if (m_host.ShowSchueAndZgn)
                m_host.ShowSchueAndZgn();
        } else if (m_host.ShowNoSchue) {
            m_host.ShowNoSchue();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Ausgabe_ZgnEmpty_Click"));
    }
}

void ZgnPrintDriver::mnu_Einstellungen_Drucker_Click()
{
    try {
        while (m_vpe.IsDocumentOpen())
            m_vpe.CloseDocument();
        m_vpe.OpenDocument();
        // The set-up runs inside a freshly opened document, after whatever was open has been
        // closed, so an earlier preview ends here.
        m_vpe.PrinterSetup(app().PrinterSetupFile(), 2);
        m_vpe.CloseDocument();
        if (m_host.FocusActiveForm)
            m_host.FocusActiveForm();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("mnu_Einstellungen_Drucker_Click"));
    }
}

// Works out the states from the form alone and changes no menu itself. Without a form the level
// and half-year are 0, which would satisfy hj != 1, so it is the pupils test that keeps the class
// lists disabled then.
QHash<QString, bool> ZgnPrintDriver::MenuStates(ZgnForm* form, bool textDBExist)
{
    const bool open = form != nullptr;
    const bool pupils = hasPupils(form);
    const clsKla* kla = open ? form->Kla() : nullptr;
    const int klaSt = kla ? kla->KlaSt() : 0;
    const int hj = kla ? kla->HJahr() : 0;
    // Level 2 in half-year 1 enables the "Verbal" list but not the "Noten" list; in half-year 2 it
    // enables both. Level 3 in half-year 1 enables "Noten" only, and level 1 "Verbal" only as long
    // as it has pupils.
    return {
        {QStringLiteral("mnu_Ausgabe_Kopie"), kla && kla->DataType() == 3},
        {QStringLiteral("mnu_Ausgabe_SeitenansichtAkt"), pupils},
        {QStringLiteral("mnu_Ausgabe_SeitenansichtAlles"), pupils},
        {QStringLiteral("mnu_Ausgabe_Zgn"), pupils},
        {QStringLiteral("mnu_Ausgabe_KlassenlisteNamen"), pupils},
        {QStringLiteral("mnu_Ausgabe_ZgnEmpty"), open},
        {QStringLiteral("mnu_Ausgabe_KlassenlisteNoten"),
         pupils && (klaSt == 3 || klaSt == 4 || (klaSt == 2 && hj == 2))},
        {QStringLiteral("mnu_Ausgabe_KlassenlisteVerbal"), pupils && (klaSt == 1 || klaSt == 2 || hj != 1)},
        {QStringLiteral("mnu_Ausgabe_Textvorschlaege"), !open && textDBExist},
    };
}

QString ZgnPrintDriver::JobName(const QString& klaBez)
{
    return QStringLiteral("OVX Kalmora ") + QString::number(Version::Major) + QLatin1Char('.') +
           QString::number(Version::Minor) + QStringLiteral(" :  Zeugnisse - Klasse ") + klaBez;
}
