#include "classes/KlaPickDialog.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/KlaListDriver.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

KlaPickDialog::KlaPickDialog(const QString& form, QWidget* parent) : QDialog(parent), mForm(form)
{
    setObjectName(form);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    ctrlKlaAusw->setIsMultiSelect(false);
    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    cmdHelp = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ctrlKlaAusw, 1);
    layout->addLayout(buttons.Row);
    resize(520, 340);
    setTabOrder(ctrlKlaAusw, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    m_listDriver =
        new KlaListDriver(ctrlKlaAusw, cmdOk, cmdCancel, form, [] { return mod_Main::gobjApp->ZgnData(); });
    m_listDriver->FocusFilledList = true;
    connect(cmdOk, &QPushButton::clicked, this, &KlaPickDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { forms::ShowHelp(QString::number(m_helpTopic)); });
}

KlaPickDialog::~KlaPickDialog()
{
    forms::DisconnectChildren(this);
}

void KlaPickDialog::SetHelpTopic(qint32 topic)
{
    m_helpTopic = topic;
    ctrlKlaAusw->SetHelpContextID(topic);
}

void KlaPickDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // The list is read once, as the dialog opens. One that could not be read, and said why, closes
    // the dialog: left standing empty, it would be taken for what the folder holds once the stick is
    // back, and only a new look reads it again. Closed from its event loop, which has not begun yet.
    if (!m_listDriver->Fill(QStringLiteral("fActivate")))
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void KlaPickDialog::cmdOk_Click()
{
    try {
        const auto ids = ctrlKlaAusw->SelKlaIDs();
        if (!ids)
            return;
        if (Choose(ids->Item(1))) {
            m_isCanceled = false;
            accept();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(mForm, QStringLiteral("cmdOk_Click"));
    }
}
