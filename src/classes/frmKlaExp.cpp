/*
 * Lets the user choose classes and a destination and exports them through the facade
 * mobjDBZgnData. The class list, messages, progress and buttons come from KlaChoiceDialog; this
 * class adds the destination and the export itself. Run hands an ExportSequence the function that
 * writes the classes, and the sequence supplies the file name to write to.
 */
#include "classes/frmKlaExp.h"

#include "classes/ExchangeDestination.h"
#include "classes/ExchangeFolders.h"
#include "classes/ExportSequence.h"
#include "core/KlaAuswahl.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaExp");
}

frmKlaExp::frmKlaExp(QWidget* parent)
    : KlaChoiceDialog(
          Form,
          QStringLiteral("Wählen Sie alle Klassen aus, die Sie exportieren wollen, und starten Sie "
                         "den Exportvorgang mit 'OK'."),
          QStringLiteral("Zeugnisdaten werden exportiert :"), parent)
{
    setWindowTitle(QStringLiteral("Zeugnisdaten exportieren"));

    Label2 = new QLabel(QStringLiteral("Ziellaufwerk:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ExchangeFolders::MakeBlue(Label2);
    m_dest = new ExchangeDestination(Form, QStringLiteral("txtDestPath"), QStringLiteral("Label5"),
                                     QStringLiteral("Ändern..."), this);

    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(m_dest);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(ClassColumn(), 3);
    top->addSpacing(12);
    top->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(picMsg);
    layout->addWidget(picProgr);
    layout->addLayout(ButtonRow());
    resize(760, 420);
    // Qt builds the order from overlapping pairs, so each call has to start with the widget that
    // ended the one before.
    setTabOrder(ctrlKlaAusw, m_dest);
    setTabOrder(m_dest, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    ctrlKlaAusw->SetHelpContextID(61);
    connect(m_dest, &ExchangeDestination::Changed, this, &frmKlaExp::updateOk);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("61")); });
    updateOk();
}

frmKlaExp::~frmKlaExp()
{
    forms::DisconnectChildren(this);
}

void frmKlaExp::Prepare()
{
    m_dest->InitRemovableDrives();
}

bool frmKlaExp::CanRun() const
{
    // Reads m_dest unchecked, so the constructor has to create it before the first call of
    // updateOk.
    return KlaChoiceDialog::CanRun() && m_dest->IsComplete();
}

bool frmKlaExp::Run(const Collection<qint32>& rKlaIDs)
{
    ExportSequence sequence(ExportSequence::Kind::Klassen, windowTitle(), Form);
    sequence.Facade = mobjDBZgnData;
    ShowProgressIn(sequence, rKlaIDs.Count());
    // The lambda holds rKlaIDs by reference, which is valid because the sequence does not outlive
    // Run. Without a facade it returns false, as a failed export does.
    sequence.Export = [&](const QString& file) {
        return mobjDBZgnData && mobjDBZgnData->ExportKlasByIDsToDB(file, QString(), rKlaIDs);
    };
    const bool done = sequence.Run(m_dest->Destination());
    // A failed run does not reach Remember.
    if (done)
        m_dest->Remember();
    return done;
}
