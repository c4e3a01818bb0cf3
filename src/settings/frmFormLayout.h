#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// "Schullayout": the fonts of the school name and of the report title and the way report cards write
// the school year, for all classes at once. It shows the school data read at start and writes the
// three values into the one row of tbSchule on OK; the caller reads the school data again
// afterwards. A stored font the printer lacks is offered and kept; a stored school-year format
// outside 1 to 5 shows the first format, which OK then stores.
class frmFormLayout : public QDialog {
    Q_OBJECT

public:
    explicit frmFormLayout(QWidget* parent = nullptr);
    ~frmFormLayout() override;

    bool IsCanceled() const { return m_isCanceled; }

    // The school year the format samples are written for.
    static constexpr qint32 SampleSchuljahr = 20032004;

private:
    void Form_Load();
    void cmdOk_Click();

    bool m_isCanceled = true;

    QComboBox* cboSNameFont;
    QComboBox* cboZgnTitleFont;
    QComboBox* cb_SJahrFormat;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
