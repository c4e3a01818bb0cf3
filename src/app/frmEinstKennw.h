#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class clsUsers;

// "Kennwortschutz": switches the start-up password of the user "Standard" on or off and sets it.
// A stored password is never shown: with protection on the box is ticked and both fields are
// empty; "&Ok" without a change writes nothing. The end of the program changes no password: it names
// what she changed, a typed password only as not written down.
class frmEinstKennw : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmEinstKennw(QWidget* parent = nullptr);
    ~frmEinstKennw() override;

    // Keeps the users list and sets the dialog from the standard user.
    void Init(clsUsers* robjUsers);

    static constexpr int MinLength = 4;
    static constexpr int MaxLength = 20;

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void fLoad();
    void chkLoginActive_Click();
    void txtChanged();
    void RefreshButtons();
    void cmdOK_Click();

    clsUsers* m_users = nullptr;
    bool m_isLoaded = false;
    bool m_isChanged = false;
    forms::ShownFields m_shown;
    QCheckBox* chkLoginActive = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtLoginProof = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
