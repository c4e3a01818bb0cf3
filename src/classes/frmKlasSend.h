#pragma once

#include "classes/ExchangeDialog.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Ui.h"

#include <QPointer>
#include <memory>

class KlaAuswahl;
class clsDBZgnData;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// "Zeugnisdaten versenden": writes the chosen classes into "Kalmora-Klassendaten.qmd" in a dispatch
// folder of this run and opens a new mail in the desktop's mail program with the file attached, a
// subject and a text naming the classes. The user addresses and sends the mail; the file stays for
// the mail program to read and goes with the run's folder after a week.
class frmKlasSend : public ExchangeDialog {
    Q_OBJECT

public:
    explicit frmKlasSend(QWidget* parent = nullptr);
    ~frmKlasSend() override;

    void Init(clsDBZgnData* rDBZgnData);

    static QString MailSubject();
    // The mail text for the class lines ("-  Klasse 3a,  Schuljahr 2013 / 2014,  1. Halbjahr" + CR LF each).
    static QString MailBody(const QString& klaLines);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void cmdOk_Click();
    bool CreateMailWithKlas(const Collection<qint32>& rKlaIDs);
    void ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void ctrlKlaAusw_KlaListFillEnd(qint32* rCount);
    void ctrlKlaAusw_KlaDblClick();
    void mobjDBZgnData_KlasseExported(const QString& sKlaBez, qint32 lSJahr, qint32 lHJahr);

    QPointer<clsDBZgnData> mobjDBZgnData;
    bool m_activated = false;
    QString m_klaLines;
    std::unique_ptr<forms::WaitCursor> m_fillCursor;
    forms::ProgressPump m_pump;

    QLabel* Label4;
    KlaAuswahl* ctrlKlaAusw;
    QWidget* picMsg;
    QLabel* Label3;
    QWidget* picProgr;
    QLabel* Label1;
    QProgressBar* prgExp;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
