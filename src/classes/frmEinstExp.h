#pragma once

#include "classes/StandardsDialog.h"

// "Standardeinstellungen exportieren": writes the school data, the subject catalogue, the class
// standards and the default subject positions into "Kalmora-Standards.qmd" on a stick or in a
// folder, for another installation to import.
class frmEinstExp : public StandardsDialog {
    Q_OBJECT

public:
    explicit frmEinstExp(QWidget* parent = nullptr);

protected:
    bool Transfer(const QString& folder) override { return ExportStandards(folder); }
    // While no export runs, its status line and bar are hidden.
    void play(bool on) override;

private:
    bool ExportStandards(const QString& vDest);
};
