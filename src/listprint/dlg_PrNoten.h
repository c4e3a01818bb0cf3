#pragma once

#include "listprint/ListPrintFrame.h"

class QComboBox;
class QTreeWidget;
class clsPrNosFas;

// "Notenübersicht drucken": the grade overview of the open class, one row per pupil in the class's
// order, the name and one column per ticked entry of the column list, headings turned in a tall
// header row. The column list (clsPrNosFas), its widths and headings and the row spacing live as
// long as the dialog; the page settings ("DruckenNoten") are written back at each print and preview.
class dlg_PrNoten : public ListPrintFrame {
    Q_OBJECT

public:
    explicit dlg_PrNoten(QWidget* parent = nullptr);
    ~dlg_PrNoten() override;

    // The open class, the main window's engine, the program's settings and the grade notation of
    // the grade lists; loads the dialog.
    void Init(clsKla* robjKla, PrintEngine* robjVPEngine, clsSettings* robjSettings, qint32 lNoFormat);

    // Builds and prints (or previews) the overview: true when the table printer previewed or printed
    // it; false also when the print was cancelled or failed.
    bool PrintNoten(bool preview);
    // The column list the dialog shows (row i is printed column i).
    clsPrNosFas* Faecherliste() const { return mobjFaecherListe; }

protected:
    void Form_Activate() override;
    void PrintButton_Click() override;
    void cmdPreview_Click() override;
    void addOwnFields(forms::ShownFields& fields) const override;

private:
    void Form_Load();
    void ShowFaecherliste();
    void mobjFaecherListe_Changed(qint32 vNewSelIndex);
    void selectRow(qint32 index);
    // The 1-based position of the list's current row, 0 without one.
    qint32 currentPos() const;
    void setRowButtons(bool on);
    void setAllSelected(bool on);
    void cmdAddCol_Click();
    void cmdEditCol_Click();
    QString cellText(qint32 dataType, const QString& dbField, qint32 schueIndex) const;

    qint32 m_noFormat = 4;
    // The last print routine reached the table printer, which printed nothing (cancelled or failed).
    bool m_printNotDone = false;
    clsPrNosFas* mobjFaecherListe = nullptr;
    QTreeWidget* lvwDataCols = nullptr;
    QPushButton* cmdMoveUp = nullptr;
    QPushButton* cmdMoveDown = nullptr;
    QPushButton* cmdSelAll = nullptr;
    QPushButton* cmdSelNotAll = nullptr;
    QPushButton* cmdAddCol = nullptr;
    QPushButton* cmdEditCol = nullptr;
    QPushButton* cmdDeleteCol = nullptr;
    QComboBox* cboRowDist = nullptr;
};
