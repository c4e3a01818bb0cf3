#pragma once

#include "listprint/PrNotenColDialog.h"

#include <memory>

class QLabel;
class clsPrNosFa;

// "Datenspalte ändern": the heading and width of the one marked column of the grade overview, or
// the width of all marked columns at once (their headings stay). The list changes only at a
// successful "&Ok".
class dlg_PrNotenColEdit : public PrNotenColDialog {
    Q_OBJECT

public:
    explicit dlg_PrNotenColEdit(QWidget* parent = nullptr);

    // The column list whose marked columns are changed; one marked column edits that one.
    void Init(clsPrNosFas& robjDataCols);

protected:
    void Form_Load() override;
    bool Store() override;

private:
    std::shared_ptr<clsPrNosFa> m_fa;
    bool m_isMulti = false;
    QLabel* lblColHeaderOld = nullptr;
};
