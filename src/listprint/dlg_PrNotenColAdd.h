#pragma once

#include "listprint/PrNotenColDialog.h"

class QComboBox;

// "Datenspalte hinzufügen": appends a column to the grade overview's column list, bound to one of
// the available data fields or blank ("( ohne )"). The list changes only at a successful "&Ok".
class dlg_PrNotenColAdd : public PrNotenColDialog {
    Q_OBJECT

public:
    explicit dlg_PrNotenColAdd(QWidget* parent = nullptr);
    ~dlg_PrNotenColAdd() override;

    // The column list to add to; fills the choice of fields from it.
    void Init(clsPrNosFas& robjDataCols) { Load(robjDataCols); }

protected:
    void Form_Load() override;
    bool Store() override;

private:
    void cboDBFas_Click();

    QComboBox* cboDBFas = nullptr;
};
