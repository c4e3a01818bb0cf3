#pragma once

#include "classes/ExchangeDialog.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Collection.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Ui.h"

#include <QPointer>
#include <memory>

class ExchangeDestination;
class KlaAuswahl;
class clsDBZgnData;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// "Zeugnisdaten exportieren": writes the chosen classes with their pupils, subject positions, grade
// averages and reports into "Kalmora-Klassendaten.qmd" on a stick or in a folder, for another
// installation's class import. An exchange file already there stays whole until the new one is.
class frmKlaExp : public ExchangeDialog {
    Q_OBJECT

public:
    explicit frmKlaExp(QWidget* parent = nullptr);
    ~frmKlaExp() override;

    void Init(clsDBZgnData* rDBZgnData);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void updateOk();
    void cmdOk_Click();
    bool ExportKlassen(const QString& vDest, const Collection<qint32>& rKlaIDs);
    void ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void ctrlKlaAusw_KlaListFillEnd(qint32* rCount);
    void ctrlKlaAusw_KlaDblClick();
    void mobjDBZgnData_KlasseExported();

    QPointer<clsDBZgnData> mobjDBZgnData;
    bool m_activated = false;
    qint32 m_listCount = 0;
    std::unique_ptr<forms::WaitCursor> m_fillCursor;
    forms::ProgressPump m_pump;

    QLabel* Label4;
    KlaAuswahl* ctrlKlaAusw;
    QLabel* Label2;
    ExchangeDestination* m_dest;
    QWidget* picMsg;
    QLabel* Label3;
    QWidget* picProgr;
    QLabel* Label1;
    QProgressBar* prgExp;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
