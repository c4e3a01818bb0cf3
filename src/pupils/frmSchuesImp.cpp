#include "pupils/frmSchuesImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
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
        const auto schues = m_kla->Schues();
        const qint32 curPos = schues->CurrentPos();
        QStringList added;
        bool ok = true;
        for (const ExtSchueItem& it : m_ctrl->Schues()) {
            try {
                const auto s = schues->AddNew();
                if (!s)
                    throw KalmoError(KalmoError::ObjectNotSet,
                                     QStringLiteral("Der neue Schüler konnte nicht angelegt werden."));
                added.append(s->SchueID());
                s->setName(it.Name);
                s->setVorname(it.Vorname);
                s->setKonf(it.Konf);
                s->setGebDatum(it.GebDatum);
                s->setGebOrt1(it.GebOrt1);
                s->setGebOrt2(it.GebOrt2);
                s->setIsGeschlM(it.Geschl == 1);
            } catch (...) {
                CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("AddNewSchue"));
                ok = false;
                break;
            }
        }
        if (!ok) {
            for (const QString& id : added)
                schues->Delete(id);
            schues->MoveToPos(curPos);
            return;
        }
        // All pupils or none: a failed store leaves the class and the window as they were.
        if (!storeOrUndo(added, curPos, false))
            return;
        m_isCanceled = false;
        forms::MsgBox(QStringLiteral("Die Schüler wurden erfolgreich importiert."), forms::Buttons::OKOnly,
                      forms::Icon::Information, windowTitle());
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdStart_Click"));
    }
}
