/*
 * Builds the form the column dialogs share and carries it from loading to storing. The constructor
 * lays out the rows and registers them with m_shown; Load binds the column list and has the
 * derived Form_Load fill the controls; cmdOk_Click or StoreAtEnd then passes them on through the
 * derived Store. m_isCanceled turns false only after Store has answered true, so it is read once
 * the dialog is done.
 */
#include "listprint/PrNotenColDialog.h"

#include "core/CritErrorHandler.h"
#include "listprint/ColWidthChoice.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrNotenColDialog::PrNotenColDialog(const QString& name, const QString& caption, const QString& firstLabel,
                                   QWidget* first, const QString& headerLabel, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    // From here on the dialog owns the control handed in and deletes it with its other children.
    first->setParent(this);
    txtColHeader = new QLineEdit(this);
    txtColHeader->setObjectName(QStringLiteral("txtColHeader"));
    m_width = new ColWidthChoice(this);
    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    // These dialogs have no help topic.
    buttons.Help->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(firstLabel, this), 0, 0);
    grid->addWidget(first, 0, 1);
    grid->addWidget(new QLabel(headerLabel, this), 1, 0);
    grid->addWidget(txtColHeader, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Spaltenbreite :"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_width, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // A first row that only shows (the old heading) never changes.
    m_shown.Add(firstLabel, first);
    m_shown.Add(headerLabel, txtColHeader);
    // The choice spans more than one control, so its text comes from a function instead of a
    // widget.
    m_shown.Add(QStringLiteral("Spaltenbreite :"), [this] { return m_width->ShownText(); });
    layout->addSpacing(8);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(first, txtColHeader);
    setTabOrder(txtColHeader, m_width->Option(0));
    setTabOrder(m_width->Option(0), m_width->Option(1));
    setTabOrder(m_width->Option(1), buttons.Ok);
    setTabOrder(buttons.Ok, buttons.Cancel);

    connect(buttons.Ok, &QPushButton::clicked, this, &PrNotenColDialog::cmdOk_Click);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

PrNotenColDialog::~PrNotenColDialog()
{
    // The child widgets are destroyed later, by the base class; a signal of theirs must not reach
    // this object when its own part is gone.
    forms::DisconnectChildren(this);
}

void PrNotenColDialog::Load(clsPrNosFas& robjDataCols)
{
    // Only the address is kept: the column list has to outlive the dialog.
    m_dataCols = &robjDataCols;
    try {
        m_isCanceled = true;
        Form_Load();
        // Taken after Form_Load, so that the loaded values count as the starting state and not as
        // changes.
        m_shown.Take();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("fLoad"));
    }
}

bool PrNotenColDialog::IsHeaderOk() const
{
    if (!txtColHeader->text().trimmed().isEmpty())
        return true;
    forms::MsgBox(
        QStringLiteral("Die Daten sind unvollständig.\r\r»  Geben Sie einen gültigen Spaltentitel ein."),
        forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
    return false;
}

void PrNotenColDialog::cmdOk_Click()
{
    try {
        if (!Store())
            return;
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("cmdOk_Click"));
    }
}

QList<forms::TypedPart> PrNotenColDialog::StoreAtEnd()
{
    if (!m_dataCols)
        return {};
    // Stores as the button does but does not close the dialog; a failure is reported and counts as
    // not stored.
    return m_shown.StoreOrKeep([this] {
        try {
            if (!Store())
                return false;
            m_isCanceled = false;
            return true;
        } catch (...) {
            CritErrorHandler::ShowCritError(objectName(), QStringLiteral("StoreAtEnd"));
            return false;
        }
    });
}
