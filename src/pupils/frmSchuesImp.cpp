/*
 * Copies the pupils picked in a control that is handed in from outside into the open class.
 * SetImpAssist() has to come before feed(), which passes the control the class name, two folders
 * and the names already present. cmdStart_Click() then gives the control's list to addSchues() and
 * closes the window on success.
 */
#include "pupils/frmSchuesImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/controls/ZgnImpSchuesCtrl.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

frmSchuesImp::frmSchuesImp(QWidget* parent) : frmImpWizard(parent)
{
    setObjectName(QStringLiteral("frmSchuesImp"));
    setWindowTitle(QStringLiteral("Schülerübernahme-Assistent"));
}

void frmSchuesImp::SetImpAssist(ZgnImpSchuesCtrl* ctrl)
{
    m_ctrl = ctrl;
    ctrl->setObjectName(QStringLiteral("zisImpAssist"));
    ctrl->setMinimumSize(forms::TwipsToPixelsX(6492), forms::TwipsToPixelsY(3072));
    setAssist(ctrl);
}

void frmSchuesImp::feed()
{
    // The constructor makes no control, so m_ctrl stays null until SetImpAssist() is called.
    if (!m_ctrl)
        return;
    clsSettings* settings = mod_Main::gobjApp->Settings();
    m_ctrl->Init(m_kla->KlaBez(), settings->AppDataPath(), settings->StndFolderDataExch());
    for (const auto& s : m_kla->Schues()->NewEnum())
        m_ctrl->AddKlaSchue(s->Name(), s->Vorname());
}

void frmSchuesImp::cmdStart_Click()
{
    if (!m_ctrl)
        return;
    forms::WaitCursor wait;
    try {
        // All pupils or none: a failed import leaves the class and the window as they were.
        if (!addSchues(m_ctrl->Schues()))
            return;
        // Set only once addSchues() has succeeded; after a failure the return above skips accept()
        // too, so the window stays open.
        m_isCanceled = false;
        forms::MsgBox(QStringLiteral("Die Schüler wurden erfolgreich importiert."), forms::Buttons::OKOnly,
                      forms::Icon::Information, windowTitle());
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdStart_Click"));
    }
}
