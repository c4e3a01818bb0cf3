#pragma once

#include "classes/ExchangeDialog.h"

class ExchangeDestination;
class QLabel;
class QProgressBar;
class QPushButton;

// "Standardeinstellungen exportieren": writes the school data, the subject catalogue, the class
// standards and the default subject positions into "Kalmora-Standards.qmd" on a stick or in a
// folder, for another installation to import.
class frmEinstExp : public ExchangeDialog {
    Q_OBJECT

public:
    explicit frmEinstExp(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void updateOk();
    void cmdOk_Click();
    bool ExportStandards(const QString& vDest);
    void play(bool on);

    bool m_activated = false;
    ExchangeDestination* m_dest;
    QLabel* lblExp;
    QProgressBar* aniExp;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
