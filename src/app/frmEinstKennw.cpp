/*
 * Lets the user tick password protection and type a new password twice, and writes the result to
 * the default user. The constructor builds and connects the widgets with everything locked; Init
 * then supplies the users list and loads the real state. Each edit passes through a handler that
 * sets m_isChanged and refreshes the Ok button, and cmdOK_Click writes only when that flag is set.
 * m_isLoaded keeps the loading itself from counting as an edit.
 */
#include "app/frmEinstKennw.h"

#include "core/CritErrorHandler.h"
#include "model/clsUsers.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString HelpTopic = QStringLiteral("42");
}

frmEinstKennw::frmEinstKennw(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEinstKennw"));
    setWindowTitle(QStringLiteral("Kennwortschutz"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    chkLoginActive = new QCheckBox(QStringLiteral("Kennwortschutz aktivieren"), this);
    chkLoginActive->setObjectName(QStringLiteral("chkLoginActive"));
    auto* lblLogin = new QLabel(QStringLiteral("Kennwort :"), this);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    auto* lblLoginProof = new QLabel(QStringLiteral("Kennwortbestätigung :"), this);
    lblLoginProof->setObjectName(QStringLiteral("lblLoginProof"));
    txtLogin = new QLineEdit(this);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLoginProof = new QLineEdit(this);
    txtLoginProof->setObjectName(QStringLiteral("txtLoginProof"));
    for (QLineEdit* field : {txtLogin, txtLoginProof}) {
        field->setEchoMode(QLineEdit::Password);
        // 42 is the character code of "*", so the fields show asterisks whatever the style would
        // draw.
        field->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        // Caps typing and pasting alike: of 25 pasted characters 20 remain. The lower limit is
        // tested only in cmdOK_Click.
        field->setMaxLength(MaxLength);
        field->setMinimumWidth(200);
    }
    lblLogin->setBuddy(txtLogin);
    lblLoginProof->setBuddy(txtLoginProof);
    // A typed password shows only as the sentence that it is written nowhere.
    m_shown.Add(chkLoginActive->text(), chkLoginActive);
    // Only the first password field is registered; an edit of the confirmation alone still sets
    // m_isChanged through txtChanged.
    m_shown.Add(lblLogin->text(), txtLogin);

    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // With auto-default on, this button would become the default while it has the focus, and Enter
    // would open the help instead of confirming.
    cmdHelp->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(chkLoginActive, 0, 0, 1, 2);
    grid->addWidget(lblLogin, 1, 0);
    grid->addWidget(txtLogin, 1, 1);
    grid->addWidget(lblLoginProof, 2, 0);
    grid->addWidget(txtLoginProof, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Must follow the filling of the layouts, since the size hint is computed from them.
    setFixedSize(sizeHint());
    setTabOrder(chkLoginActive, txtLogin);
    setTabOrder(txtLogin, txtLoginProof);
    setTabOrder(txtLoginProof, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // clicked and textEdited fire for the user's actions, not for setChecked or clear. Code that
    // sets the widgets therefore has to call the handlers itself, as fLoad does.
    connect(chkLoginActive, &QCheckBox::clicked, this, &frmEinstKennw::chkLoginActive_Click);
    connect(txtLogin, &QLineEdit::textEdited, this, &frmEinstKennw::txtChanged);
    connect(txtLoginProof, &QLineEdit::textEdited, this, &frmEinstKennw::txtChanged);
    connect(cmdOK, &QPushButton::clicked, this, &frmEinstKennw::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(HelpTopic); });
    // There is no users list yet, so this locks the box and both fields; Ok stays enabled because
    // nothing has changed.
    fLoad();
}

frmEinstKennw::~frmEinstKennw()
{
    // QWidget deletes the children only after this destructor and the members are done; their
    // signals must not reach the handlers by then.
    forms::DisconnectChildren(this);
}

// The list is kept as a plain pointer and read again in cmdOK_Click, so it must outlive the
// dialog's use. Null leaves the inputs locked.
void frmEinstKennw::Init(clsUsers* robjUsers)
{
    try {
        m_users = robjUsers;
        fLoad();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("Init"));
    }
}

void frmEinstKennw::fLoad()
{
    try {
        // Held false until the widgets are set, so that the direct call of chkLoginActive_Click
        // below does not mark the dialog as changed.
        m_isLoaded = false;
        chkLoginActive->setEnabled(false);
        txtLogin->setEnabled(false);
        txtLoginProof->setEnabled(false);
        clsUser* standard = m_users ? m_users->GetDefaultUser() : nullptr;
        if (standard) {
            chkLoginActive->setEnabled(true);
            chkLoginActive->setChecked(standard->HasKennwort());
            // setChecked does not emit clicked, so the handler is called here to empty the fields
            // and enable them to match the tick.
            chkLoginActive_Click();
        }
        m_isLoaded = true;
        m_isChanged = false;
        m_shown.Take();
        RefreshButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("fLoad"));
    }
}

void frmEinstKennw::chkLoginActive_Click()
{
    try {
        // Emptied on every switch: a password typed before unticking is not there after ticking
        // again, and with the box off both fields are empty.
        txtLogin->clear();
        txtLoginProof->clear();
        const bool on = chkLoginActive->isChecked();
        txtLogin->setEnabled(on);
        txtLoginProof->setEnabled(on);
        if (m_isLoaded)
            m_isChanged = true;
        RefreshButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("chkLoginActive_Click"));
    }
}

void frmEinstKennw::txtChanged()
{
    if (m_isLoaded)
        m_isChanged = true;
    RefreshButtons();
}

// Depends only on the flag, the tick and the two texts, so it must run after each change of them.
// It tests for empty fields alone: one character in each enables the button, and length and
// equality wait for cmdOK_Click.
void frmEinstKennw::RefreshButtons()
{
    // Unchanged, "&Ok" only closes; ticked, it needs both fields.
    cmdOK->setEnabled(!m_isChanged || !chkLoginActive->isChecked() ||
                      (!txtLogin->text().isEmpty() && !txtLoginProof->text().isEmpty()));
}

QList<forms::TypedPart> frmEinstKennw::StoreAtEnd()
{
    // Reads and resets the flag in one step, so a second call without a new edit answers an empty
    // list.
    if (!std::exchange(m_isChanged, false))
        return {};
    return m_shown.Keep({QStringLiteral("Der Kennwortschutz wurde nicht geändert.")});
}

void frmEinstKennw::cmdOK_Click()
{
    try {
        if (!m_isChanged) {
            accept();
            return;
        }
        clsUser* standard = m_users ? m_users->GetDefaultUser() : nullptr;
        if (!standard) {
            accept();
            return;
        }
        if (!chkLoginActive->isChecked()) {
            forms::WaitCursor wait;
            // Switching protection off passes a null string as the password and skips the length
            // and equality tests, because the fields are empty by then.
            standard->setUserKennwort(QString());
            standard->Sync();
            accept();
            return;
        }
        // Length comes before equality: "abc" with "abcd" is reported as too short (3 < 4), "abcd"
        // with "abce" as not matching. After either message the dialog stays open and nothing has
        // been written.
        if (txtLogin->text().size() < MinLength || txtLoginProof->text().size() < MinLength) {
            forms::MsgBox(
                QStringLiteral("Das Kennwort ist zu kurz.\r\r»  Bitte vergeben Sie ein Kennwort mit "
                               "mindestens %1 Zeichen.")
                    .arg(MinLength),
                forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            txtLogin->setFocus();
            return;
        }
        if (txtLogin->text() != txtLoginProof->text()) {
            forms::MsgBox(
                QStringLiteral("Die Kennwortbestätigung stimmt mit dem Kennwort nicht überein.\r\r»  "
                               "Bitte prüfen Sie die Kennwortbestätigung."),
                forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            txtLoginProof->setFocus();
            return;
        }
        // Made only after the checks, so the message boxes above appear with the normal pointer.
        forms::WaitCursor wait;
        standard->setUserKennwort(txtLogin->text());
        standard->Sync();
        if (standard->IsDirty())
            return; // the failure was reported; the dialog stays open
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(objectName(), QStringLiteral("cmdOK_Click"));
    }
}
