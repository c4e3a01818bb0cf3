#pragma once

#include "classes/ExchangeDialog.h"
#include "platform/base/Collection.h"
#include "platform/forms/ProgressPump.h"

#include <QPointer>

class ExportSequence;
class KlaAuswahl;
class KlaListDriver;
class clsDBZgnData;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The exchange dialogs that write chosen classes into an exchange file: the class list (several
// classes may be chosen), a message panel that gives way to a progress panel while the file is
// written, and "&Ok"/"Abbrechen". The list is filled at the first show; "&Ok" asks for a choice and
// hands it to the dialog's run, after which the dialog closes when the run succeeded.
class KlaChoiceDialog : public ExchangeDialog {
    Q_OBJECT

public:
    ~KlaChoiceDialog() override;

    void Init(clsDBZgnData* rDBZgnData);

protected:
    // form: the object name and module label of failure reports; message and progress: the texts of
    // the two panels.
    KlaChoiceDialog(const QString& form, const QString& message, const QString& progress, QWidget* parent);

    // The heading "Klassen:" over the class list, and the button row, for the dialog's layout.
    QVBoxLayout* ClassColumn();
    QHBoxLayout* ButtonRow() const { return m_buttonRow; }

    // At the first show, before the list is filled.
    virtual void Prepare() {}
    // Writes the chosen classes; true closes the dialog.
    virtual bool Run(const Collection<qint32>& rKlaIDs) = 0;
    // "&Ok" is usable when a run is not under way and the list has classes.
    virtual bool CanRun() const;
    // A class has been written into the file.
    virtual void ClassExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr);

    void updateOk();
    // The progress panel of a run over count classes: shown when the sequence starts, full when the
    // file is written, the message panel back when the run did not succeed.
    void ShowProgressIn(ExportSequence& sequence, qint32 count);

    const QString mForm;
    QPointer<clsDBZgnData> mobjDBZgnData;

    QLabel* Label4;
    KlaAuswahl* ctrlKlaAusw;
    QWidget* picMsg;
    QLabel* Label3;
    QWidget* picProgr;
    QLabel* Label1;
    QProgressBar* prgExp;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp; // null in a dialog without help

private:
    void Form_Activate() override;
    void cmdOk_Click();
    void mobjDBZgnData_KlasseExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr);

    QHBoxLayout* m_buttonRow;
    KlaListDriver* m_listDriver;
    forms::ProgressPump m_pump;
};
