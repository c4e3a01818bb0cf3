#pragma once

#include "platform/ado/Recordset.h"
#include "platform/forms/Ui.h"

#include <QDialog>
#include <memory>

class KlaAuswahl;
class QPushButton;

// "Klasse fortschreiben in 2. Halbjahr": creates the second half-year of a first-half-year class
// with its pupils, subject positions and grade averages, or offers to open it when it is stored
// already. Confirmed, KlaID is the second half-year, held in the facade's open classes; the first
// half-year is never left held.
class frmKlaForts : public QDialog {
    Q_OBJECT

public:
    explicit frmKlaForts(QWidget* parent = nullptr);
    ~frmKlaForts() override;

    qint32 KlaID() const { return m_klaID; }
    bool IsCanceled() const { return m_isCanceled; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fActivate();
    void cmdOk_Click();
    void ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void ctrlKlaAusw_KlaListFillEnd(qint32* rCount);
    void ctrlKlaAusw_KlaDblClick();

    qint32 m_klaID = 0;
    bool m_isCanceled = true;
    bool m_activated = false;
    std::unique_ptr<forms::WaitCursor> m_fillCursor;

    KlaAuswahl* ctrlKlaAusw;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
