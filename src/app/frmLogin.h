#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class clsUsers;

// "Anmelden": asks the start-up password of the user "Standard" (or the service user's) before
// the program can be used. Cancelled unless a right password was entered.
class frmLogin : public QDialog {
    Q_OBJECT

public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    bool IsCanceled() const { return m_isCanceled; }
    void Init(clsUsers* robjUsers);

private:
    void cmdOK_Click();
    bool isRightKennwort(const QString& typed) const;

    clsUsers* m_users = nullptr;
    bool m_isCanceled = true;
    QLineEdit* txtLogin = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
