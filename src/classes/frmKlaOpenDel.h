#pragma once

#include "classes/KlaPickDialog.h"

// Chooses one stored class in the class picker and either returns it for opening or deletes it
// after a confirmation. Init sets the mode before the dialog is shown.
class frmKlaOpenDel : public KlaPickDialog {
    Q_OBJECT

public:
    enum DlgType { DlgOpen = 0, DlgDelete = 1 };

    explicit frmKlaOpenDel(QWidget* parent = nullptr);

    void Init(qint32 vudtDlgType);

protected:
    bool Choose(qint32 vKlaID) override { return KlaOpenDel(vKlaID); }

private:
    bool KlaOpenDel(qint32 vKlaID);

    qint32 m_dlgType = DlgOpen;
};
