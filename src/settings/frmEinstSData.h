#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Schuldaten": the school's name lines, the head teacher and the gender forms of the head
// teacher's and the class teacher's titles, and whether the subject lists of levels 3 and 4 hold
// subject groups (for new classes). It shows the school data read at start and writes the one row of
// tbSchule on OK, in one update; the caller reads the school data again afterwards. A failed store
// keeps the dialog open with what was typed and writes nothing. At the end of the program what she
// changed is written as OK writes it, or, where that fails, given back with the labels she sees.
class frmEinstSData : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmEinstSData(QWidget* parent = nullptr);
    ~frmEinstSData() override;

    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

private:
    void Form_Load();
    void showFaHeaderPreview(int level);
    void cmdOk_Click();
    // Writes the row; false where that failed (said in one sentence).
    bool store();

    bool m_isCanceled = true;
    forms::ShownFields m_shown;

    QLineEdit* txtSName[3];
    QLineEdit* ed_Schulleiter;
    QButtonGroup* grpLeiter;
    QButtonGroup* grpLehrer;
    QRadioButton* rd_Geschlecht_Leiter[3];
    QRadioButton* rd_Geschlecht_Lehrer[3];
    QCheckBox* chkKlaFasHeader3;
    QLabel* lblKlaFasHeaderText3;
    QCheckBox* chkKlaFasHeader4;
    QLabel* lblKlaFasHeaderText4;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
