#pragma once

#include "listprint/ListPrintFrame.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class UpDown;

// "Verbalbeurteilungen drucken": the verbal assessments and remarks of the open class as a running
// list to proofread: per pupil a spacer, the name, and for each chosen kind a framed label and the
// text as running text, optionally with a correction column at the right. All pupils or only the
// current one. The choices live as long as the dialog; the page settings ("DruckenBeurtVerb") are
// written back at each print and preview.
class dlg_PrBeurt : public ListPrintFrame {
    Q_OBJECT

public:
    explicit dlg_PrBeurt(QWidget* parent = nullptr);
    ~dlg_PrBeurt() override;

    // The open class, the main window's engine and the program's settings; loads the dialog.
    void Init(clsKla* robjKla, PrintEngine* robjVPEngine, clsSettings* robjSettings);

    // Builds and prints (or previews) the list; true when it was previewed or printed, false when the
    // print was cancelled or failed.
    bool PrintBeurt(bool preview, bool allPupils);

protected:
    void Form_Activate() override;
    void PrintButton_Click() override;
    void cmdPreview_Click() override;

private:
    // One kind of text: its box, the label printed and the text of a pupil.
    struct TextKind {
        QCheckBox* Box;
        QString Label;
        int Field;
    };
    void Form_Load();
    void chkKorrCol_Click();
    void showKorrRand();
    QList<TextKind> shownKinds() const;
    bool isLevel12() const;
    void SetLabelRow(clsTable& table, qint32 row, const QString& label, bool korrCol);
    void SetTextRow(clsTable& table, qint32 row, const QString& text, bool korrCol);

    QRadioButton* optSSel_0 = nullptr;
    QRadioButton* optSSel_1 = nullptr;
    QGroupBox* picTexteKla12 = nullptr;
    QGroupBox* picTexteKla36 = nullptr;
    QList<TextKind> m_kinds12;
    QList<TextKind> m_kinds36;
    QCheckBox* chkKorrCol = nullptr;
    QLineEdit* txtKorrRand = nullptr;
    UpDown* updKorrRand = nullptr;
    // The last print routine reached the table printer, which printed nothing (cancelled or failed).
    bool m_printNotDone = false;
};
