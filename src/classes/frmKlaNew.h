#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Klasse neu": creates a class of a class level, half-year and school year from the class standard
// of that level and half-year, optionally with the pupils of a stored class. A class with the same
// four values that is stored already is offered for opening instead. When the dialog returns
// confirmed, the class of KlaID is held in the facade's open classes. At the end of the program no
// class is made: what she chose is given back with the labels she sees.
class frmKlaNew : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    // today: the day whose school year is preset (pinned by tests).
    explicit frmKlaNew(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~frmKlaNew() override;

    // Opens the class-standards dialog over the parent at a class level, a half-year (0: none) and
    // a tab. The main window hands it in, since that dialog lives in a folder above this one; without
    // it "Standard ändern..." is not shown.
    using KlaStndDialog = std::function<void(QWidget* parent, qint32 klaSt, qint32 hj, qint32 tab)>;
    void setKlaStndDialog(KlaStndDialog dialog);
    qint32 KlaID() const { return m_klaID; }
    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void fLoad();
    void cboKlaSt_Click();
    void cboHj_Click();
    void showPapierFormat();
    void cbSuebern_Fill();
    void txtKlaBez_LostFocus();
    void cmdKlaStndEdit_Click();
    void cmdOk_Click();
    void cmdHelp_Click();

    QDate m_today;
    KlaStndDialog m_klaStndDialog;
    qint32 m_klaID = 0;
    bool m_isCanceled = true;
    forms::ShownFields m_shown;

    QComboBox* cboKlaSt;
    QLineEdit* txtKlaBez;
    QComboBox* cboHj;
    QComboBox* cboSj;
    QComboBox* cboKlaUebern;
    QGroupBox* fraPapierFormat;
    QButtonGroup* grpPapierFormat;
    QRadioButton* optPapierFormat_0;
    QRadioButton* optPapierFormat_1;
    QPushButton* cmdKlaStndEdit;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
