#pragma once

#include "pupils/frmImpWizard.h"

class ZgnImpSchuesCtrl;

// "Schülerübernahme-Assistent": adds pupils of the grade book, without grades, to the open class;
// all of them or none.
class frmSchuesImp : public frmImpWizard {
    Q_OBJECT

public:
    explicit frmSchuesImp(QWidget* parent = nullptr);

    // The grade-book assistant; without one the window can only be cancelled.
    void SetImpAssist(ZgnImpSchuesCtrl* ctrl);

protected:
    QString moduleName() const override { return QStringLiteral("frmSchuesImp"); }
    void feed() override;
    void cmdStart_Click() override;

private:
    ZgnImpSchuesCtrl* m_ctrl = nullptr;
};
