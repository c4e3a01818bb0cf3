/*
 * Carries a subject dialog from construction to storing: the derived class adds its controls and
 * buttons, the first showing fills the fields and records them, and OK checks and stores through
 * the virtual methods. The OK click and the end of the program share storeAsOk, so a name is
 * checked and a failure reported in the same way on both paths.
 */
#include "subjects/FachDialog.h"

#include "core/CritErrorHandler.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Ui.h"
#include "subjects/FachBezPanel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FachDialog::FachDialog(const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent), m_module(name)
{
    setObjectName(name);
    setWindowTitle(title);
    m_panel = new FachBezPanel(this);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_panel);
    connect(m_panel, &FachBezPanel::NameChanged, this, &FachDialog::updateOk);
}

FachDialog::~FachDialog()
{
    // This runs before QWidget's destructor deletes the child widgets, when the members of this
    // class are already gone.
    forms::DisconnectChildren(this);
}

void FachDialog::addButtons()
{
    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(this);
    buttons.Cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    m_cmdOk = buttons.Ok;
    m_cmdOk->setEnabled(false);
    m_layout->addLayout(buttons.Row);
    connect(m_cmdOk, &QPushButton::clicked, this, &FachDialog::cmdOk_Click);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FachDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get further show events; loading again would overwrite what was typed.
    if (m_activated)
        return;
    m_activated = true;
    m_panel->AddShown(m_shown);
    addOwnFields(m_shown);
    fActivate();
    // Taken after fActivate, so the recorded state includes the loaded contents.
    m_shown.Take();
    m_panel->TxtFaBez()->setFocus();
}

void FachDialog::updateOk()
{
    // The constructor connects NameChanged before addButtons creates the button.
    if (!m_cmdOk)
        return; // not yet built
    m_cmdOk->setEnabled(!m_panel->TxtFaBez()->text().trimmed().isEmpty() && canStore());
}

void FachDialog::putFields(ado::Recordset& rs) const
{
    rs.Fields(QStringLiteral("FaBez")).setValue(m_panel->TxtFaBez()->text());
    rs.Fields(QStringLiteral("FaBez2")).setValue(m_panel->TxtFaBezZusatz()->text());
    // FachGrid reads zero as single-column and any other value as multi-column.
    rs.Fields(QStringLiteral("IsLong")).setValue(m_panel->IsMulti() ? 255 : 0);
}

void FachDialog::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (storeAsOk()) {
        m_isCanceled = false;
        accept();
    }
}

bool FachDialog::storeAsOk()
{
    if (!IsFachBezOk()) {
        m_panel->TxtFaBez()->setFocus();
        return false;
    }
    try {
        store();
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(m_module, QStringLiteral("cmdOk_Click"));
        return false;
    }
}

QList<forms::TypedPart> FachDialog::StoreAtEnd()
{
    if (!m_activated)
        return {};
    return m_shown.StoreOrKeep(
        [this] {
            // A disabled OK button ends this before the name check or the store runs.
            if (!m_cmdOk || !m_cmdOk->isEnabled() || !storeAsOk())
                return false;
            m_isCanceled = false;
            return true;
        },
        whose());
}
