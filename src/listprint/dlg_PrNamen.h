#pragma once

#include "listprint/ListPrintFrame.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class UpDown;

// One column the pupil list can print.
struct PrNamenCol {
    QString ColHeader; // caption in the column list and heading of the printed column
    quint8 Align = 0;  // 0 left, 1 centred, 2 right
    QString DBField;   // element of the pupil's record, "#" for the running number
    bool Selected = false;
    // 0.1 mm: -50 automatic; -10·N at least N mm; +10·N exactly N mm (N from 6 to 150).
    qint32 ColWidth = -50;
};

// "Schülerliste drucken": the pupils of the open class as a ruled table: a running number and the
// chosen pupil data, one row per pupil in the class's order, then empty rows, and empty columns at
// the right for handwritten entries. Column choice and layout live as long as the dialog; the page
// settings ("DruckenSchues") are written back at each print and preview. "Ok" prints and closes.
class dlg_PrNamen : public ListPrintFrame {
    Q_OBJECT

public:
    explicit dlg_PrNamen(QWidget* parent = nullptr);
    ~dlg_PrNamen() override;

    // The open class, the main window's engine and the program's settings; loads the dialog.
    void Init(clsKla* robjKla, PrintEngine* robjVPE, clsSettings* robjAppSettings);

    // Builds and prints (or previews) the list; true when it was previewed or printed, false when
    // nothing printed (no column, printer set-up or PDF file dialog cancelled, a failed write).
    bool PrintList(bool preview);
    // "( auto )", "mind. 0,8", "genau 2,5": the width text of a width code.
    static QString GetColWidthText(qint32 code);
    // The column definitions in list order, as the dialog holds them now.
    const QList<PrNamenCol>& Cols() const { return m_cols; }

protected:
    void Form_Activate() override;
    void PrintButton_Click() override;
    void cmdPreview_Click() override;
    void addOwnFields(forms::ShownFields& fields) const override;

private:
    // NotPrinted: no table (the printer set-up failed) or a failure; NotDone: the table printer
    // printed nothing (cancelled, failed write).
    enum class Outcome { Printed, NotPrinted, NoColumn, NotDone };
    Outcome printList(bool preview);
    void Form_Load();
    void fillColumnList();
    void setSelected(bool all, bool on);
    void cmdColWidth_Click();
    void udColWidth_Change();
    int currentColumn() const;

    QList<PrNamenCol> m_cols;
    QLabel* lblKlasse = nullptr;
    QTreeWidget* lvwCols = nullptr;
    QLineEdit* txtEmptyCols = nullptr;
    UpDown* udEmptyCols = nullptr;
    QLineEdit* txtColWidth = nullptr;
    UpDown* udColWidth = nullptr;
    QLineEdit* txtEmptyRows = nullptr;
    UpDown* udEmptyRows = nullptr;
    QComboBox* cboRowDist = nullptr;
    QPushButton* cmdColSel = nullptr;
    QPushButton* cmdColSelNot = nullptr;
    QPushButton* cmdColSelAll = nullptr;
    QPushButton* cmdColSelNotAll = nullptr;
    QPushButton* cmdColWidth = nullptr;
};
