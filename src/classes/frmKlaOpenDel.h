#pragma once

#include "platform/ado/Recordset.h"
#include "platform/forms/Ui.h"

#include <QDialog>
#include <memory>

class KlaAuswahl;
class QPushButton;

// Chooses one stored class in the class picker and either returns it for opening or deletes it
// after a confirmation. Init sets the mode before the dialog is shown.
class frmKlaOpenDel : public QDialog {
    Q_OBJECT

public:
    enum DlgType { DlgOpen = 0, DlgDelete = 1 };

    explicit frmKlaOpenDel(QWidget* parent = nullptr);
    ~frmKlaOpenDel() override;

    void Init(qint32 vudtDlgType);
    bool IsCanceled() const { return m_isCanceled; }
    // The chosen class in open mode; 0 in delete mode.
    qint32 KlaID() const { return m_klaID; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fActivate();
    void ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void ctrlKlaAusw_KlaListFillEnd(qint32* rCount);
    void ctrlKlaAusw_KlaDblClick();
    void cmdOk_Click();
    void cmdHelp_Click();
    bool KlaOpenDel(qint32 vKlaID);

    qint32 m_dlgType = DlgOpen;
    qint32 m_helpTopic = 5;
    bool m_isCanceled = true;
    qint32 m_klaID = 0;
    bool m_activated = false;
    std::unique_ptr<forms::WaitCursor> m_fillCursor;

    KlaAuswahl* ctrlKlaAusw;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
