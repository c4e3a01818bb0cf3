/*
 * Builds a modal-style form in code and hands back the choice through two getters. The constructor
 * fills the widgets from its arguments, the button box ends the dialog through accept or reject,
 * and the getters then read the widgets directly. No choice is stored separately, so they must be
 * called while the dialog still exists.
 */
#include "platform/print/PrinterChooser.h"

#include "platform/forms/ChildSignals.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrinterChooser::PrinterChooser(const QStringList& printers, const QString& current, int orientation,
                               QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgPrinterSetup"));
    setWindowTitle(QStringLiteral("Druckereinstellung"));
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("cboPrinter"));
    m_printers->addItems(printers);
    // A name not in the list gives index -1, which max lifts to 0, so the first printer is
    // preselected instead of none.
    m_printers->setCurrentIndex(std::max(0, int(printers.indexOf(current))));
    m_printers->setMinimumContentsLength(30);

    m_portrait = new QRadioButton(QStringLiteral("&Hochformat"), this);
    m_portrait->setObjectName(QStringLiteral("optHochformat"));
    m_landscape = new QRadioButton(QStringLiteral("&Querformat"), this);
    m_landscape->setObjectName(QStringLiteral("optQuerformat"));
    (orientation == 2 ? m_landscape : m_portrait)->setChecked(true);
    auto* orientations = new QHBoxLayout;
    orientations->addWidget(m_portrait);
    orientations->addWidget(m_landscape);
    orientations->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Drucker :"), m_printers);
    form->addRow(QStringLiteral("Ausrichtung :"), orientations);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrinterChooser::~PrinterChooser()
{
    // Runs while the child widgets still exist, since QWidget deletes them only after this body.
    forms::DisconnectChildren(this);
}

QString PrinterChooser::ChosenPrinter() const
{
    // The result is Rejected until accept runs, so a cancelled dialog gives an empty string, as
    // does confirming an empty list.
    return result() == QDialog::Accepted ? m_printers->currentText() : QString();
}

int PrinterChooser::ChosenOrientation() const
{
    // Unlike the printer, this ignores the dialog's result: after a cancel it still returns the
    // button last checked.
    return m_landscape->isChecked() ? 2 : 1;
}
