#pragma once

#include "classes/KlaChoiceDialog.h"

class ExchangeDestination;

// "Zeugnisdaten exportieren": writes the chosen classes with their pupils, subject positions, grade
// averages and reports into "Kalmora-Klassendaten.qmd" on a stick or in a folder, for another
// installation's class import. An exchange file already there stays whole until the new one is.
class frmKlaExp : public KlaChoiceDialog {
    Q_OBJECT

public:
    explicit frmKlaExp(QWidget* parent = nullptr);
    ~frmKlaExp() override;

protected:
    void Prepare() override;
    bool Run(const Collection<qint32>& rKlaIDs) override;
    // The destination decides too; a class choice is asked for only when OK is pressed.
    bool CanRun() const override;

private:
    QLabel* Label2;
    ExchangeDestination* m_dest;
};
