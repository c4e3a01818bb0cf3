#pragma once

#include <QWidget>
#include <optional>

namespace forms {
class ShownFields;
}
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class UpDown;

// The layout values of a report as the class standards (tab " Zeugnislayout ") and the report
// layout of a class edit them: "Papierformat :" (A5 on a folded landscape A4 sheet, or A4), the
// grade notation "Notenformat :", "Notenausrichtung:", the subject line distance
// "Fächerzeilenabstand :" (0.1 mm, stepped from 6,0 to 20,0 mm) and "Unterstriche für :".
// Showing values raises no signal; only the user's clicks and steps do.
class ZgnLayoutPanel : public QWidget {
    Q_OBJECT

public:
    explicit ZgnLayoutPanel(QWidget* parent = nullptr);
    // Adds its fields to the fields she sees, named alike in the class standards and a class's own window.
    void AddShown(forms::ShownFields& fields) const;

    // The paper format button of the index selected (0 A5, 1 A4), without the click's reaction.
    void SelectPapierFormat(qint32 papierFormat);
    // 0 while the A5 button is selected, else 1.
    qint32 PapierFormat() const;

    // The notation list for a stored notation (see NotationList); the alignment buttons are enabled
    // exactly when there is a notation.
    void ShowNotation(qint32 stored, qint32 klaSt, qint32 hj);
    // The notation the list stands for within the stored value's group.
    qint32 Notation(qint32 stored) const;
    // 0 "Linksbündig", 1 "Zentriert", 2 "Rechtsbündig"; any other value selects "Linksbündig".
    void SetNosAlign(qint32 align);
    qint32 GetNosAlign() const;

    // Levels 1-2 (none): the field empty and the stepper disabled. Otherwise the stepper enabled at
    // the value; a stored value outside 60 to 200 shows and stays as stored until it is stepped.
    void ShowFasDist(std::optional<qint32> fasDist);
    qint32 FasDist() const { return m_fasDist; }

    void ShowUnderlines(bool klaDaten, bool schueDaten, bool noDaten, bool date);

    QRadioButton* optPapierFormat_0 = nullptr;
    QRadioButton* optPapierFormat_1 = nullptr;
    QComboBox* cboNotenart = nullptr;
    QRadioButton* optNosAlign[3] = {};
    QLineEdit* txtFasDist = nullptr;
    UpDown* udFasDist = nullptr;
    QCheckBox* chkULKlaDaten = nullptr;
    QCheckBox* chkULSchueDaten = nullptr;
    QCheckBox* chkULNoDaten = nullptr;
    QCheckBox* chkULDate = nullptr;

Q_SIGNALS:
    // The user clicked a paper format button.
    void PapierFormatClicked();
    // Any other edit by the user: a list entry, an alignment or underline click, a step.
    void Edited();

private:
    void udFasDist_Change();

    QButtonGroup* m_grpPapierFormat = nullptr;
    QButtonGroup* m_grpNosAlign = nullptr;
    qint32 m_fasDist = 0;
};
