#include "classes/frmKlaOpenDel.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaOpenDel");
}

frmKlaOpenDel::frmKlaOpenDel(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    ctrlKlaAusw->setIsMultiSelect(false);

    const forms::DialogButtons dialogButtons = forms::DialogButtons::Make(this);
    cmdOk = dialogButtons.Ok;
    cmdCancel = dialogButtons.Cancel;
    cmdHelp = dialogButtons.Help;

    QHBoxLayout* buttons = dialogButtons.Row;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctrlKlaAusw, 1);
    layout->addLayout(buttons);
    resize(520, 340);
    setTabOrder(ctrlKlaAusw, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillStart, this, &frmKlaOpenDel::ctrlKlaAusw_KlaListFillStart);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillEnd, this, &frmKlaOpenDel::ctrlKlaAusw_KlaListFillEnd);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaDblClick, this, &frmKlaOpenDel::ctrlKlaAusw_KlaDblClick);
    connect(cmdOk, &QPushButton::clicked, this, &frmKlaOpenDel::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmKlaOpenDel::cmdHelp_Click);
    Init(DlgOpen);
}

frmKlaOpenDel::~frmKlaOpenDel() = default;

void frmKlaOpenDel::Init(qint32 vudtDlgType)
{
    m_dlgType = vudtDlgType == DlgDelete ? DlgDelete : DlgOpen;
    if (m_dlgType == DlgDelete) {
        setWindowTitle(QStringLiteral("Klasse löschen"));
        m_helpTopic = 8;
    } else {
        setWindowTitle(QStringLiteral("Klasse öffnen"));
        m_helpTopic = 5;
    }
    ctrlKlaAusw->SetHelpContextID(m_helpTopic);
}

void frmKlaOpenDel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    fActivate();
}

void frmKlaOpenDel::fActivate()
{
    try {
        ctrlKlaAusw->FillKlaList();
    } catch (...) {
        m_fillCursor.reset();
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

void frmKlaOpenDel::ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams,
                                                 ado::Recordset* rRS)
{
    // The hourglass stays until the picker reports the end of its fill.
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    *rRS = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(vSQL, vParams);
}

void frmKlaOpenDel::ctrlKlaAusw_KlaListFillEnd(qint32* rCount)
{
    try {
        m_fillCursor.reset();
        if (*rCount == 0) {
            cmdOk->setEnabled(false);
            cmdCancel->setFocus();
        } else {
            cmdOk->setEnabled(true);
            ctrlKlaAusw->setFocus();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("ctrlKlaAusw_KlaListFillEnd"));
    }
}

void frmKlaOpenDel::ctrlKlaAusw_KlaDblClick()
{
    try {
        if (!cmdOk->isEnabled())
            return;
        cmdOk->setFocus();
        mod_Sys::PostClick(cmdOk);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("ctrlKlaAusw_KlaDblClick"));
    }
}

void frmKlaOpenDel::cmdOk_Click()
{
    try {
        const auto ids = ctrlKlaAusw->SelKlaIDs();
        if (!ids)
            return;
        if (KlaOpenDel(ids->Item(1))) {
            m_isCanceled = false;
            accept();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

bool frmKlaOpenDel::KlaOpenDel(qint32 vKlaID)
{
    try {
        if (m_dlgType == DlgOpen) {
            m_klaID = vKlaID;
            return true;
        }
        const forms::Answer answer =
            forms::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie die ausgewählte Klasse löschen wollen ?"),
                          forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 2);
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

void frmKlaOpenDel::cmdHelp_Click()
{
    forms::ShowHelp(QString::number(m_helpTopic));
}
