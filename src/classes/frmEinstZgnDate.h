#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class KlaAuswahl;
class KlaListDriver;
class clsDBZgnData;
class clsKla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Zeugnisausgabedatum festlegen": sets the report issue date of the open class or, with no class
// open, of any number of classes of one school year and half-year chosen in the class picker. The
// mode follows whether setActiveKla was called before the dialog is shown. At the end of the program a
// date she typed is written as OK writes it, or, where OK refuses it, given back with her choice.
class frmEinstZgnDate : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    // today: the day whose school year and half-year are preset (pinned by tests).
    explicit frmEinstZgnDate(QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~frmEinstZgnDate() override;

    void Init(clsDBZgnData* rDBZgnData);
    void setActiveKla(clsKla* oKla) { m_activeKla = oKla; }
    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    // Whether the list shows what the database holds: false where a sentence said why it could not be
    // read.
    bool RefreshKlaList();
    void cmdSetDate_Click();
    void cmdOk_Click();
    bool writeDate(const QString& date);

    QDate m_today;
    QPointer<clsDBZgnData> mobjDBZgnData;
    clsKla* m_activeKla = nullptr;
    bool m_isCanceled = true;
    bool m_activated = false;
    bool m_listFilled = false;
    bool m_presetting = false;
    QString m_loadedDate;
    forms::ShownFields m_shown;

    QComboBox* cboSj;
    QComboBox* cboHj;
    QWidget* picKla;
    QLabel* lblKlaBez;
    QWidget* picKlasAusw;
    KlaAuswahl* ctrlKlaAusw;
    KlaListDriver* m_listDriver;
    QPushButton* cmdSelAll;
    QPushButton* cmdDeselAll;
    QWidget* picDate;
    QLineEdit* txtDate;
    QPushButton* cmdSetDate;
    QWidget* picBtns;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
