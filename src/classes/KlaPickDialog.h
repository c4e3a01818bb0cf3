#pragma once

#include <QDialog>
#include <QString>

class KlaAuswahl;
class KlaListDriver;
class QPushButton;

// The dialogs that take one stored class from the class picker: the list over the ?/&Ok/Abbrechen
// row, filled at the first show. "&Ok" hands the chosen class to the dialog's Choose; when that
// succeeds the dialog closes as confirmed.
class KlaPickDialog : public QDialog {
    Q_OBJECT

public:
    ~KlaPickDialog() override;

    bool IsCanceled() const { return m_isCanceled; }
    // The class the dialog hands on; 0 where it hands on none.
    qint32 KlaID() const { return m_klaID; }

protected:
    // form: the object name and the module label of failure reports.
    KlaPickDialog(const QString& form, QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // The help topic of "?" and of the picker.
    void SetHelpTopic(qint32 topic);
    // Does what the dialog is for with the chosen class; true closes the dialog as confirmed.
    virtual bool Choose(qint32 vKlaID) = 0;

    const QString mForm;
    qint32 m_klaID = 0;

    KlaAuswahl* ctrlKlaAusw;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void cmdOk_Click();

    KlaListDriver* m_listDriver;
    qint32 m_helpTopic = 0;
    bool m_isCanceled = true;
    bool m_activated = false;
};
