/*
 * Builds the window that the standards export and import share and runs its Ok click, while the
 * derived dialog supplies the wording through Names and the work through Transfer. Each change of
 * the destination leads to updateOk, which also runs once a transfer has ended. Only a true answer
 * from Transfer goes on to Remember, Succeeded and accept; a false one or an exception leaves the
 * dialog open.
 */
#include "classes/StandardsDialog.h"

#include "classes/ExchangeDestination.h"
#include "classes/ExchangeFolders.h"
#include "core/CritErrorHandler.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

StandardsDialog::StandardsDialog(const Names& names, QWidget* parent)
    : ExchangeDialog(parent), mForm(names.form)
{
    setObjectName(names.form);
    setWindowTitle(names.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QVBoxLayout* list = ExchangeFolders::StandardsList(this);
    auto* heading = new QLabel(names.heading, this);
    heading->setObjectName(QStringLiteral("Label6"));
    ExchangeFolders::MakeBlue(heading);
    m_dest = new ExchangeDestination(names.form, names.field, names.fieldLabel, names.pathCaption, this);
    m_status = new QLabel(names.statusText, this);
    m_status->setObjectName(names.status);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(names.bar);
    m_bar->setTextVisible(false);
    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    cmdHelp = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(list);
    layout->addSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(m_dest);
    layout->addSpacing(8);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    layout->addLayout(buttons.Row);
    setTabOrder(m_dest, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // Inside the constructor a virtual call cannot reach a derived override, so the class is named
    // outright.
    StandardsDialog::play(false);
    connect(m_dest, &ExchangeDestination::Changed, this, &StandardsDialog::updateOk);
    connect(cmdOk, &QPushButton::clicked, this, &StandardsDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &StandardsDialog::reject);
    // The topic is copied into the lambda because names is only a reference and may be gone by the
    // time of a click.
    connect(cmdHelp, &QPushButton::clicked, this, [topic = names.helpTopic] { forms::ShowHelp(topic); });
    updateOk();
}

StandardsDialog::~StandardsDialog()
{
    forms::DisconnectChildren(this);
}

void StandardsDialog::Form_Activate()
{
    m_dest->InitRemovableDrives();
}

void StandardsDialog::updateOk()
{
    // Without a destination there is nothing to export to or import from.
    cmdOk->setEnabled(!IsRunning() && m_dest->IsComplete());
}

void StandardsDialog::play(bool on)
{
    // Qt shows a range of 0 to 0 as a moving busy bar; 0 to 1 with value 0 is an empty bar at
    // rest.
    m_bar->setRange(0, on ? 0 : 1);
    m_bar->setValue(0);
}

void StandardsDialog::cmdOk_Click()
{
    try {
        bool done = false;
        {
            // The inner block ends the wait cursor before the dialog goes on, and also before the
            // handler below reports an exception.
            forms::WaitCursor wait;
            done = Transfer(m_dest->Destination());
        }
        // The run is over: a refused or failed one leaves the dialog open for another try, its Ok
        // usable as before.
        updateOk();
        if (!done)
            return;
        m_dest->Remember();
        Succeeded();
        accept();
    } catch (...) {
        // An exception skips the updateOk above, so Ok is set again here before the error is
        // shown.
        updateOk();
        CritErrorHandler::ShowCritError(mForm, QStringLiteral("cmdOk_Click"));
    }
}
