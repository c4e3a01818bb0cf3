/*
 * Asks for a password and closes with success only when it fits the default user or the company
 * user. Init has to supply the users list before the dialog is shown, since without it every entry
 * counts as wrong. The caller reads the outcome from IsCanceled, which starts as true and is
 * cleared in one place, on a match.
 */
#include "app/frmLogin.h"

#include "core/CritErrorHandler.h"
#include "model/clsUsers.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Anmelden"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* lblLogin = new QLabel(QStringLiteral("Kennwort :"), this);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    txtLogin = new QLineEdit(this);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLogin->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "*", whatever the style would draw.
    txtLogin->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    txtLogin->setMaxLength(32767);
    txtLogin->setMinimumWidth(220);
    lblLogin->setBuddy(txtLogin);

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* row = new QHBoxLayout;
    row->addWidget(lblLogin);
    row->addWidget(txtLogin, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    // Escape and the close box reject, which leaves IsCanceled true.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmLogin::~frmLogin()
{
    // The child widgets live on until the base destructor deletes them; a late signal must not
    // reach this half-destroyed dialog.
    forms::DisconnectChildren(this);
}

void frmLogin::Init(clsUsers* robjUsers)
{
    // Not owned: the list must stay alive as long as passwords can be checked.
    m_users = robjUsers;
}

// Tries the default user, then the company user; one match is enough. HasKennwort comes first so
// that a user without a password matches nothing, not even an empty entry. If neither has a
// password, every entry is refused.
bool frmLogin::isRightKennwort(const QString& typed) const
{
    if (!m_users)
        return false;
    clsUser* standard = m_users->GetDefaultUser();
    if (standard && standard->HasKennwort() && standard->CheckKennwort(typed))
        return true;
    // A database without the service user simply has one password less.
    clsUser* company = m_users->GetCompanyUser();
    return company && company->HasKennwort() && company->CheckKennwort(typed);
}

void frmLogin::cmdOK_Click()
{
    try {
        if (isRightKennwort(txtLogin->text())) {
            // Cleared before accept(), which emits the dialog's finishing signals, so a receiver
            // already sees the right outcome.
            m_isCanceled = false;
            accept();
            return;
        }
        forms::MsgBox(
            QStringLiteral("Das eingegebene Kennwort ist falsch.\r\r»  Bitte geben Sie das Kennwort "
                           "erneut ein."),
            forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        // Neither accept nor reject has been called, so the dialog stays open with an empty field
        // for the next try.
        txtLogin->clear();
        txtLogin->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("cmdOK_Click"));
    }
}
