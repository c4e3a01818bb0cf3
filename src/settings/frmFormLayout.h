#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// "Schullayout": the fonts of the school name and of the report title and the way report cards write
// the school year, for all classes at once. It shows the school data read at start and writes the
// three values into the one row of tbSchule on OK; the caller reads the school data again
// afterwards. A stored font the printer lacks is offered and kept; a stored school-year format
// outside 1 to 5 shows the first format, which OK then stores. At the end of the program what she
// changed is written as OK writes it, or, where that fails, given back with the labels she sees.
class frmFormLayout : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmFormLayout(QWidget* parent = nullptr);
    ~frmFormLayout() override;

    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

    // The school year the format samples are written for.
    static constexpr qint32 SampleSchuljahr = 20032004;

private:
    void Form_Load();
    void cmdOk_Click();
    // Writes the three values; false where that failed (reported).
    bool store();

    bool m_isCanceled = true;
    forms::ShownFields m_shown;

    QComboBox* cboSNameFont;
    QComboBox* cboZgnTitleFont;
    QComboBox* cb_SJahrFormat;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
