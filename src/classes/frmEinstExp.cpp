#include "classes/frmEinstExp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeDestination.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExportSequence.h"
#include "core/CritErrorHandler.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmEinstExp");
}

frmEinstExp::frmEinstExp(QWidget* parent) : ExchangeDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Standardeinstellungen exportieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QVBoxLayout* list = ExchangeFolders::StandardsList(this);
    auto* heading = new QLabel(QStringLiteral("exportieren nach :"), this);
    heading->setObjectName(QStringLiteral("Label6"));
    ExchangeFolders::MakeBlue(heading);
    m_dest = new ExchangeDestination(Form, QStringLiteral("txtDestPath"), QStringLiteral("Label7"),
                                     QStringLiteral("Ändern..."), this);
    lblExp = new QLabel(QStringLiteral("Einstellungen werden exportiert :"), this);
    lblExp->setObjectName(QStringLiteral("lblExp"));
    aniExp = new QProgressBar(this);
    aniExp->setObjectName(QStringLiteral("aniExp"));
    aniExp->setTextVisible(false);
    const forms::DialogButtons dialogButtons = forms::DialogButtons::Make(this);
    cmdOk = dialogButtons.Ok;
    cmdCancel = dialogButtons.Cancel;
    cmdHelp = dialogButtons.Help;

    QHBoxLayout* buttons = dialogButtons.Row;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(list);
    layout->addSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(m_dest);
    layout->addSpacing(8);
    layout->addWidget(lblExp);
    layout->addWidget(aniExp);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setTabOrder(m_dest, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // Label and bar keep their place while hidden, so the window does not jump when a run starts.
    for (QWidget* w : {static_cast<QWidget*>(lblExp), static_cast<QWidget*>(aniExp)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    lblExp->setVisible(false);
    play(false);
    connect(m_dest, &ExchangeDestination::Changed, this, &frmEinstExp::updateOk);
    connect(cmdOk, &QPushButton::clicked, this, &frmEinstExp::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEinstExp::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("81")); });
    updateOk();
}

void frmEinstExp::showEvent(QShowEvent* event)
{
    ExchangeDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

void frmEinstExp::Form_Activate()
{
    QStringList drives;
    for (const QString& d : mod_Sys::GetRemovableDrives())
        drives << d;
    m_dest->Init(drives);
}

void frmEinstExp::updateOk()
{
    cmdOk->setEnabled(!IsRunning() && m_dest->IsComplete());
}

void frmEinstExp::play(bool on)
{
    // The busy bar moves while the run goes on and stands still otherwise.
    aniExp->setRange(0, on ? 0 : 1);
    aniExp->setValue(0);
    aniExp->setVisible(on);
}

void frmEinstExp::cmdOk_Click()
{
    try {
        bool done = false;
        {
            forms::WaitCursor wait;
            done = ExportStandards(m_dest->Destination());
        }
        if (done)
            accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

bool frmEinstExp::ExportStandards(const QString& vDest)
{
    Running running(this);
    cmdOk->setEnabled(false);
    forms::ProgressPump pump;
    ExportSequence sequence(ExportSequence::Kind::Standards, windowTitle(), Form);
    sequence.Facade = mod_Main::gobjApp->ZgnData();
    sequence.Started = [&] {
        lblExp->setVisible(true);
        play(true);
        pump.Show(this);
    };
    sequence.Export = [](const QString& file) {
        return mod_Main::gobjApp->ZgnData()->ExportStndsToDB(file, QString());
    };
    sequence.Stopped = [&] {
        lblExp->setVisible(false);
        play(false);
    };
    const bool done = sequence.Run(vDest);
    cmdOk->setEnabled(m_dest->IsComplete());
    return done;
}
