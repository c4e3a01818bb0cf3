#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class clsUsers;

// "Kennwortschutz": switches the start-up password of the user "Standard" on or off and sets it.
// A stored password is never shown: with protection on the box is ticked and both fields are
// empty; "&Ok" without a change writes nothing.
class frmEinstKennw : public QDialog {
    Q_OBJECT

public:
    explicit frmEinstKennw(QWidget* parent = nullptr);
    ~frmEinstKennw() override;

    // Keeps the users list and sets the dialog from the standard user.
    void Init(clsUsers* robjUsers);

    static constexpr int MinLength = 4;
    static constexpr int MaxLength = 20;

private:
    void fLoad();
    void chkLoginActive_Click();
    void txtChanged();
    void RefreshButtons();
    void cmdOK_Click();

    clsUsers* m_users = nullptr;
    bool m_isLoaded = false;
    bool m_isChanged = false;
    QCheckBox* chkLoginActive = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtLoginProof = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
};
