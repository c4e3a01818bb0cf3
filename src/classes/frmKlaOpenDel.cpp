/*
 * Gives the class picker two modes, set by Init: Choose hands the picked ID to KlaOpenDel, which
 * records it for opening or, once confirmed, deletes the class.
 */
#include "classes/frmKlaOpenDel.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

namespace {
const QString Form = QStringLiteral("frmKlaOpenDel");
}

frmKlaOpenDel::frmKlaOpenDel(QWidget* parent) : KlaPickDialog(Form, parent)
{
    // Title, help topic and mode agree even if the caller never calls Init.
    Init(DlgOpen);
}

void frmKlaOpenDel::Init(qint32 vudtDlgType)
{
    // Any value other than DlgDelete becomes DlgOpen, so an unexpected one cannot delete.
    m_dlgType = vudtDlgType == DlgDelete ? DlgDelete : DlgOpen;
    if (m_dlgType == DlgDelete) {
        setWindowTitle(QStringLiteral("Klasse löschen"));
        SetHelpTopic(8);
    } else {
        setWindowTitle(QStringLiteral("Klasse öffnen"));
        SetHelpTopic(5);
    }
}

bool frmKlaOpenDel::KlaOpenDel(qint32 vKlaID)
{
    try {
        // Opening only records the ID here; loading the class is left to the caller.
        if (m_dlgType == DlgOpen) {
            m_klaID = vKlaID;
            return true;
        }
        const forms::Answer answer =
            forms::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie die ausgewählte Klasse löschen wollen ?"),
                          forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 2, forms::Answer::No);
        if (answer != forms::Answer::Yes)
            return false;
        // The hourglass only while deleting, not over the question.
        forms::WaitCursor wait;
        return mod_Main::gobjApp->ZgnData()->DeleteKla(vKlaID);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("KlaOpenDel"));
        return false;
    }
}
