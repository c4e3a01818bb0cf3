#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDate>
#include <QDialog>

class clsKla;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// "Klasse einrichten": the main data of the open class (designation, school year, class teacher
// and wording, issue date, report titles, subject heading). Class level and half-year are shown
// only. The class object is changed on OK alone; a refused or failed OK leaves it as it was and the
// dialog open with the teacher's entries. At the end of the program what she changed is stored as OK
// stores it, or, where OK refuses it, given back with the labels she sees.
class frmKlaEinst : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    // today: the last school year the list offers follows it (pinned by tests).
    explicit frmKlaEinst(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~frmKlaEinst() override;

    void Init(clsKla* robjKla);
    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void SetKlaDaten();
    void ShowFaHeaderPreview();
    void cmdShowDefTitles_Click();
    void cmdSetDate_Click();
    void cmdOk_Click();
    // What OK does before it closes: the checks, each said where it refuses, and the store.
    bool store();
    bool SaveKlaDaten();
    bool IsZgnTitleOk();
    bool isYearReport() const;
    void cmdHelp_Click();

    QDate m_today;
    clsKla* m_kla = nullptr;
    bool m_isCanceled = true;
    forms::ShownFields m_shown;

    QLabel* la_Klassenstufe;
    QLabel* la_Halbjahr;
    QLineEdit* txtKlaBez;
    QComboBox* cboSchuljahr;
    QLineEdit* txtKlaLehrer;
    QButtonGroup* grpGeschlecht;
    QRadioButton* rd_Geschlecht[3];
    QLineEdit* txtDate;
    QPushButton* cmdSetDate;
    QLabel* lblZgnStndDef;
    QLineEdit* txtZgnTitle[2];
    QWidget* picDataTitleNv;
    QLineEdit* txtZgnTitleNv[2];
    QWidget* picFaComb;
    QCheckBox* chkKlaFasHeader;
    QLabel* lblPreview;
    QPushButton* cmdShowDefTitles;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
