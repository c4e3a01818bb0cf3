/*
 * Builds a dialog for choosing classes and carries the choice into an export. Init supplies the
 * data object, which the list driver asks for when the list fills, so it has to come before the
 * first show. A click on Ok passes the selected ids to the derived Run, and meanwhile the data
 * object's KlasseExported signal moves the progress bar. The state of Ok follows CanRun, so
 * updateOk is called again after a fill and around a run.
 */
#include "classes/KlaChoiceDialog.h"

#include "classes/ExchangeFolders.h"
#include "classes/ExchangePanels.h"
#include "classes/ExportSequence.h"
#include "classes/KlaListDriver.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

KlaChoiceDialog::KlaChoiceDialog(const QString& form, const QString& message, const QString& progress,
                                 QWidget* parent)
    : ExchangeDialog(parent), mForm(form)
{
    setObjectName(form);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label4 = new QLabel(QStringLiteral("Klassen:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    ExchangeFolders::MakeBlue(Label4);
    ctrlKlaAusw = new KlaAuswahl(this);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    picMsg = ExchangePanels::MessagePanel(this, message, &Label3);
    picProgr = ExchangePanels::ProgressPanel(this, progress, &Label1, &prgExp);
    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    cmdHelp = buttons.Help;
    m_buttonRow = buttons.Row;

    // Loading: progress hidden, several classes may be chosen.
    picProgr->setVisible(false);
    ctrlKlaAusw->setIsMultiSelect(true);
    ctrlKlaAusw->SetInfoText(QStringLiteral(
        "Liste aller Klassen.  Mehrfachselektion bei gedrückter Steuerungtaste (Strg) möglich."));

    // The lambda reads the pointer at fill time, so a data object set by a later Init is used, and
    // one already destroyed arrives as null.
    m_listDriver =
        new KlaListDriver(ctrlKlaAusw, cmdOk, cmdCancel, form, [this] { return mobjDBZgnData.data(); });
    m_listDriver->UpdateOk = [this] { updateOk(); };
    connect(cmdOk, &QPushButton::clicked, this, &KlaChoiceDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &KlaChoiceDialog::reject);
    // Inside the constructor the virtual call reaches this class's CanRun; an override in a
    // derived dialog counts only from later calls.
    updateOk();
}

KlaChoiceDialog::~KlaChoiceDialog()
{
    // Qt deletes the child widgets in the base destructor, when this class's members are already
    // gone; a signal sent then must not reach a slot here.
    forms::DisconnectChildren(this);
}

QVBoxLayout* KlaChoiceDialog::ClassColumn()
{
    auto* column = new QVBoxLayout;
    column->addWidget(Label4);
    column->addWidget(ctrlKlaAusw, 1);
    return column;
}

void KlaChoiceDialog::Init(clsDBZgnData* rDBZgnData)
{
    // Without this, a second Init with the same object would move the bar twice for one class.
    if (mobjDBZgnData)
        disconnect(mobjDBZgnData, nullptr, this, nullptr);
    mobjDBZgnData = rDBZgnData;
    if (mobjDBZgnData)
        connect(mobjDBZgnData, &clsDBZgnData::KlasseExported, this,
                &KlaChoiceDialog::mobjDBZgnData_KlasseExported, Qt::DirectConnection);
}

void KlaChoiceDialog::Form_Activate()
{
    // A list that could not be read, and said why, closes the dialog: left standing empty, it would be
    // taken for what her database holds. Closed from its event loop, which has not begun yet.
    if (!m_listDriver->Fill(QStringLiteral("fActivate"), [this] {
            // Prepare runs inside the guarded fill, so an exception from it is reported and closes
            // the dialog as well.
            Prepare();
            ctrlKlaAusw->FillKlaList();
        }))
        QMetaObject::invokeMethod(this, &KlaChoiceDialog::reject, Qt::QueuedConnection);
}

bool KlaChoiceDialog::CanRun() const
{
    return !IsRunning() && m_listDriver->Count() > 0;
}

void KlaChoiceDialog::updateOk()
{
    cmdOk->setEnabled(CanRun());
}

void KlaChoiceDialog::cmdOk_Click()
{
    try {
        const std::optional<Collection<qint32>> ids = ctrlKlaAusw->SelKlaIDs();
        if (!ids) {
            forms::MsgBox(QStringLiteral("Sie haben keine Klasse ausgewählt."), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, windowTitle());
            return;
        }
        // Declared outside the block because the wait cursor and the running mark must end before
        // updateOk and accept: while the mark stands, CanRun is false and Ok would stay disabled.
        bool done = false;
        {
            forms::WaitCursor wait;
            Running running(this);
            updateOk();
            done = Run(*ids);
        }
        // A run that did not succeed leaves the dialog open for another try.
        updateOk();
        if (done)
            accept();
    } catch (...) {
        updateOk();
        CritErrorHandler::ShowCritError(mForm, QStringLiteral("cmdOk_Click"));
    }
}

void KlaChoiceDialog::ShowProgressIn(ExportSequence& sequence, qint32 count)
{
    sequence.Started = [this, count] {
        picMsg->setVisible(false);
        picProgr->setVisible(true);
        // Three classes give a range of 0 to 6: each KlasseExported signal adds one, and Written
        // jumps to 6 from whatever value was reached.
        prgExp->setRange(0, 2 * count);
        prgExp->setValue(0);
        m_pump.Show(picProgr);
    };
    sequence.Written = [this] {
        prgExp->setValue(prgExp->maximum());
        m_pump.Show(prgExp);
    };
    sequence.Restore = [this] {
        picProgr->setVisible(false);
        picMsg->setVisible(true);
        m_pump.Show(picMsg);
    };
}

void KlaChoiceDialog::ClassExported(const QString&, qint32, qint32) {}

void KlaChoiceDialog::mobjDBZgnData_KlasseExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr)
{
    prgExp->setValue(prgExp->value() + 1);
    m_pump.Show(prgExp);
    ClassExported(sKlaBez, lSJahr, lHJahr);
}
