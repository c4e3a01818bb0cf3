#pragma once

#include <QDialog>
#include <memory>

class ColWidthChoice;
class QLabel;
class QLineEdit;
class clsPrNosFa;
class clsPrNosFas;

// "Datenspalte ändern": the heading and width of the one marked column of the grade overview, or
// the width of all marked columns at once (their headings stay). The list changes only at a
// successful "&Ok".
class dlg_PrNotenColEdit : public QDialog {
    Q_OBJECT

public:
    explicit dlg_PrNotenColEdit(QWidget* parent = nullptr);

    // The column list whose marked columns are changed; one marked column edits that one.
    void Init(clsPrNosFas& robjDataCols);
    bool IsCanceled() const { return m_isCanceled; }

private:
    void load();
    void cmdOk_Click();

    clsPrNosFas* m_dataCols = nullptr;
    std::shared_ptr<clsPrNosFa> m_fa;
    bool m_isMulti = false;
    bool m_isCanceled = true;
    QLabel* lblColHeaderOld = nullptr;
    QLineEdit* txtColHeader = nullptr;
    ColWidthChoice* m_width = nullptr;
};
