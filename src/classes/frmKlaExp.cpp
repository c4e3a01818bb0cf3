#include "classes/frmKlaExp.h"

#include "app/CritErrorHandler.h"
#include "app/mod_Sys.h"
#include "classes/ExchangeDestination.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExchangePanels.h"
#include "classes/ExportSequence.h"
#include "model/clsDBZgnData.h"
#include "platform/controls/KlaAuswahl.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaExp");
}

frmKlaExp::frmKlaExp(QWidget* parent) : ExchangeDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Zeugnisdaten exportieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label4 = new QLabel(QStringLiteral("Klassen:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    ExchangeFolders::MakeBlue(Label4);
    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    Label2 = new QLabel(QStringLiteral("Ziellaufwerk:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ExchangeFolders::MakeBlue(Label2);
    m_dest = new ExchangeDestination(Form, QStringLiteral("txtDestPath"), QStringLiteral("Label5"),
                                     QStringLiteral("Ändern..."), this);
    picMsg = ExchangePanels::MessagePanel(
        this,
        QStringLiteral("Wählen Sie alle Klassen aus, die Sie exportieren wollen, und starten Sie den "
                       "Exportvorgang mit 'OK'."),
        &Label3);
    picProgr = ExchangePanels::ProgressPanel(this, QStringLiteral("Zeugnisdaten werden exportiert :"),
                                             &Label1, &prgExp);
    const forms::DialogButtons dialogButtons = forms::DialogButtons::Make(this);
    cmdOk = dialogButtons.Ok;
    cmdCancel = dialogButtons.Cancel;
    cmdHelp = dialogButtons.Help;

    auto* left = new QVBoxLayout;
    left->addWidget(Label4);
    left->addWidget(ctrlKlaAusw, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(m_dest);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addSpacing(12);
    top->addLayout(right, 2);
    QHBoxLayout* buttons = dialogButtons.Row;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(picMsg);
    layout->addWidget(picProgr);
    layout->addLayout(buttons);
    resize(760, 420);
    setTabOrder(ctrlKlaAusw, m_dest);
    setTabOrder(m_dest, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // Loading: progress hidden, several classes may be chosen, help topic 61.
    picProgr->setVisible(false);
    ctrlKlaAusw->setIsMultiSelect(true);
    ctrlKlaAusw->SetHelpContextID(61);
    ctrlKlaAusw->SetInfoText(QStringLiteral(
        "Liste aller Klassen.  Mehrfachselektion bei gedrückter Steuerungtaste (Strg) möglich."));

    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillStart, this, &frmKlaExp::ctrlKlaAusw_KlaListFillStart);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillEnd, this, &frmKlaExp::ctrlKlaAusw_KlaListFillEnd);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaDblClick, this, &frmKlaExp::ctrlKlaAusw_KlaDblClick);
    connect(m_dest, &ExchangeDestination::Changed, this, &frmKlaExp::updateOk);
    connect(cmdOk, &QPushButton::clicked, this, &frmKlaExp::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKlaExp::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("61")); });
    updateOk();
}

frmKlaExp::~frmKlaExp() = default;

void frmKlaExp::Init(clsDBZgnData* rDBZgnData)
{
    if (mobjDBZgnData)
        disconnect(mobjDBZgnData, nullptr, this, nullptr);
    mobjDBZgnData = rDBZgnData;
    if (mobjDBZgnData)
        connect(mobjDBZgnData, &clsDBZgnData::KlasseExported, this, &frmKlaExp::mobjDBZgnData_KlasseExported,
                Qt::DirectConnection);
}

void frmKlaExp::showEvent(QShowEvent* event)
{
    ExchangeDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

void frmKlaExp::Form_Activate()
{
    try {
        QStringList drives;
        for (const QString& d : mod_Sys::GetRemovableDrives())
            drives << d;
        m_dest->Init(drives);
        ctrlKlaAusw->FillKlaList();
    } catch (...) {
        m_fillCursor.reset();
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

void frmKlaExp::updateOk()
{
    // The destination decides; a class choice is asked for only when OK is pressed.
    cmdOk->setEnabled(!IsRunning() && m_listCount > 0 && m_dest->IsComplete());
}

void frmKlaExp::ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams,
                                             ado::Recordset* rRS)
{
    m_fillCursor = std::make_unique<forms::WaitCursor>();
    if (mobjDBZgnData)
        *rRS = mobjDBZgnData->GetZgnDataReadForward(vSQL, vParams);
}

void frmKlaExp::ctrlKlaAusw_KlaListFillEnd(qint32* rCount)
{
    m_fillCursor.reset();
    m_listCount = *rCount;
    updateOk();
    if (m_listCount == 0)
        cmdCancel->setFocus();
}

void frmKlaExp::ctrlKlaAusw_KlaDblClick()
{
    if (!cmdOk->isEnabled())
        return;
    cmdOk->setFocus();
    mod_Sys::PostClick(cmdOk);
}

void frmKlaExp::cmdOk_Click()
{
    try {
        const std::optional<Collection<qint32>> ids = ctrlKlaAusw->SelKlaIDs();
        if (!ids) {
            forms::MsgBox(QStringLiteral("Sie haben keine Klasse ausgewählt."), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, windowTitle());
            return;
        }
        bool done = false;
        {
            forms::WaitCursor wait;
            done = ExportKlassen(m_dest->Destination(), *ids);
        }
        if (done)
            accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

bool frmKlaExp::ExportKlassen(const QString& vDest, const Collection<qint32>& rKlaIDs)
{
    Running running(this);
    updateOk();
    ExportSequence sequence(ExportSequence::Kind::Klassen, windowTitle(), Form);
    sequence.Facade = mobjDBZgnData;
    sequence.Started = [&] {
        picMsg->setVisible(false);
        picProgr->setVisible(true);
        prgExp->setRange(0, 2 * rKlaIDs.Count());
        prgExp->setValue(0);
        m_pump.Show(picProgr);
    };
    sequence.Export = [&](const QString& file) {
        return mobjDBZgnData && mobjDBZgnData->ExportKlasByIDsToDB(file, QString(), rKlaIDs);
    };
    sequence.Written = [&] {
        prgExp->setValue(prgExp->maximum());
        m_pump.Show(prgExp);
    };
    sequence.Restore = [&] {
        picProgr->setVisible(false);
        picMsg->setVisible(true);
        m_pump.Show(picMsg);
    };
    const bool done = sequence.Run(vDest);
    return done;
}

void frmKlaExp::mobjDBZgnData_KlasseExported()
{
    prgExp->setValue(prgExp->value() + 1);
    m_pump.Show(prgExp);
}
