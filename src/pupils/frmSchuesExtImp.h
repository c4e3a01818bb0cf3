#pragma once

#include "platform/controls/ExtSchueItem.h"
#include "pupils/frmImpWizard.h"

class OVXImpExtSchues;

// "Schülerimport-Assistent": adds the pupils of a text file to the open class. The pupils are
// tested for completeness and field lengths first; the import stores all of them or none.
class frmSchuesExtImp : public frmImpWizard {
    Q_OBJECT

public:
    explicit frmSchuesExtImp(QWidget* parent = nullptr);

    // The assistant; the window makes its own unless a test hands in another before the show.
    void SetImpAssist(OVXImpExtSchues* ctrl);
    OVXImpExtSchues* ImpAssist() const { return m_ctrl; }

protected:
    QString moduleName() const override { return QStringLiteral("frmSchuesExtImp"); }
    void feed() override;
    void cmdStart_Click() override;

private:
    // 0 fit, 1 incomplete, 2 too long.
    int IsImpSchuesOK(const QList<ExtSchueItem>& items);

    OVXImpExtSchues* m_ctrl = nullptr;
};
