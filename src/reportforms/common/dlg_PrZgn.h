#pragma once

#include "reportforms/common/ZgnPrintDialog.h"

#include <QtGlobal>

class clsSchues;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// "Zeugnisse drucken": before report cards are printed, the user picks the current pupil, a range of
// pupils or all pupils, and whether to print the draft version. The dialog prints nothing; its
// caller reads the choices after it closed.
class dlg_PrZgn : public ZgnPrintDialog {
    Q_OBJECT

public:
    explicit dlg_PrZgn(QWidget* parent = nullptr);
    ~dlg_PrZgn() override;

    // The pupils of the open class (in their navigation order), the printer to show and the draft
    // choice to start with. Read when the dialog loads.
    void Init(clsSchues* oSchues, const QString& sPrinterName, bool bIsEntwDefault);

    qint32 PrRangeStartSchueIdx() const { return m_start; }
    qint32 PrRangeEndSchueIdx() const { return m_end; }
    bool IsCanceled() const { return m_isCanceled; }
    bool IsEntwOn() const { return m_isEntwOn; }

protected:
    void Form_Load() override;
    QWidget* firstFocus() const override;

private:
    void optSchues_Click(int index);
    void cmdOk_Click();

    clsSchues* m_schues = nullptr;
    QString m_printerName;
    bool m_entwDefault = false;
    qint32 m_start = 0;
    qint32 m_end = 0;
    bool m_isCanceled = true;
    bool m_isEntwOn = false;

    QLineEdit* txtPrinter = nullptr;
    QRadioButton* optSchues[3] = {};
    QComboBox* cboSchueStart = nullptr;
    QComboBox* cboSchueEnd = nullptr;
    QCheckBox* chkEntw = nullptr;
};
