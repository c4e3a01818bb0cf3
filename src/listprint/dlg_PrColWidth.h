#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// "Spaltenbreite festlegen": the width of one column of the pupil list, in whole millimetres with a
// sign: 0 automatic, negative at least that wide, positive exactly that wide (6 to 150 mm). At the
// end of the program a width she changed is answered to the list print as "Ok" answers it.
class dlg_PrColWidth : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit dlg_PrColWidth(QWidget* parent = nullptr);
    ~dlg_PrColWidth() override;

    // The column's name and its width in millimetres by the sign rule above.
    void Init(const QString& vColName, qint32 vColWidthMM);
    // True until "Ok".
    bool IsCanceled() const { return m_isCanceled; }
    // The chosen width by the sign rule, once confirmed.
    qint32 ColWidth() const { return m_colWidth; }

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void optColWidth_Click(int index);
    void udColWidth_Change(int index);
    void cmdOk_Click();
    // The width by the sign rule as the dialog shows it.
    qint32 chosenWidth() const;

    bool m_isCanceled = true;
    qint32 m_colWidth = 0;
    qint32 m_loadedWidth = 0;
    QLabel* lblColName = nullptr;
    QRadioButton* optColWidth[3] = {};
    QLineEdit* txtColWidth[3] = {}; // 1 and 2
    UpDown* udColWidth[3] = {};     // 1 and 2
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
