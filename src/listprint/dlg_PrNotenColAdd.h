#pragma once

#include <QDialog>

class ColWidthChoice;
class QComboBox;
class QLineEdit;
class clsPrNosFas;

// "Datenspalte hinzufügen": appends a column to the grade overview's column list, bound to one of
// the available data fields or blank ("( ohne )"). The list changes only at a successful "&Ok".
class dlg_PrNotenColAdd : public QDialog {
    Q_OBJECT

public:
    explicit dlg_PrNotenColAdd(QWidget* parent = nullptr);

    // The column list to add to; fills the choice of fields from it.
    void Init(clsPrNosFas& robjDataCols);
    bool IsCanceled() const { return m_isCanceled; }

private:
    void load();
    void cboDBFas_Click();
    void cmdOk_Click();

    clsPrNosFas* m_dataCols = nullptr;
    bool m_isCanceled = true;
    QComboBox* cboDBFas = nullptr;
    QLineEdit* txtColHeader = nullptr;
    ColWidthChoice* m_width = nullptr;
};
