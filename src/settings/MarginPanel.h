#pragma once

#include "settings/MarginRules.h"

#include <QWidget>

namespace forms {
class ShownFields;
}
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// The margin panel of the class standards dialog and of the margins dialog of a class: the frame
// "Ränder" with the outer margin (red, read-only, stepped by a small scroll bar) and the derived
// inner margin (green), and the frame "Lochung" with the punching buttons "Außen" and "Innen".
//
// The outer margin is a whole number of millimetres held by the panel; SetRandAussen is its only
// writer and the field only shows it ("6,0 mm"). Choosing a punching, by a click or from code (also
// of the button already chosen), runs the punching rule of MarginRules: it presets the margin and
// fixes or frees it. The stepper rests at 1; its upper arrow (0) adds a millimetre, its lower
// arrow (2) takes one away, within the limits of the case, beeping at a limit. Up and Down in the
// field step as the arrows do while the stepper is enabled.
//
// The dialogs differ only in names and in what they do on the two signals (the standards dialog
// marks itself changed), so both are settings of one panel.
class MarginPanel : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString module;                                            // the window's name, for failure reports
        QString outerFieldName = QStringLiteral("ed_Rand_Aussen"); // "txtRandAussen" in frmFormMarg
        QString marginFrameName = QStringLiteral("fraRaender");
        QString punchFrameName = QStringLiteral("fraLochung");
    };

    explicit MarginPanel(const Settings& settings, QWidget* parent = nullptr);
    // Adds its fields to the fields she sees, named alike in the class standards and a class's margins.
    void AddShown(forms::ShownFields& fields) const;

    // The page the rules follow: A4 or A5, and the class level (the half-year is no matter here;
    // the half-year information offers no panel).
    void setPage(bool a4, qint32 klaSt);
    MarginRules::MarginCase Case() const { return m_case; }

    // Both punching buttons enabled and cleared; "Außen" disabled when outerOffered is false.
    void ResetPunching(bool outerOffered);
    // Chooses a punching from code and runs its rule as a click would. "Außen" while it is disabled
    // chooses "Innen": a disabled button is never checked.
    void SelectPunching(bool outer);
    bool IsOuterSelected() const;
    bool IsInnerSelected() const;
    // The stored punching: 2 with "Außen", else 1.
    qint32 LochungTyp() const;

    // Shows a new outer margin in whole millimetres and the inner margin that follows.
    void SetRandAussen(qint32 mm);
    qint32 RandAussen() const { return m_randAussen; }

    QLineEdit* OuterField() const { return m_outer; }
    QLineEdit* InnerField() const { return m_inner; }
    QScrollBar* Stepper() const { return m_stepper; }
    QRadioButton* OuterButton() const { return m_optOuter; }
    QRadioButton* InnerButton() const { return m_optInner; }

Q_SIGNALS:
    // A punching was chosen (by the user or from code), before its rule sets the margin.
    void PunchingChosen();
    // SetRandAussen ran: the margin and the inner margin show the new value.
    void RandAussenSet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opt_Rand_Lochung_Click();
    void vsc_Rand_Aussen_Change(int value);
    void showInnerMargin();
    void setMarginFixed(bool fixed);

    Settings m_settings;
    MarginRules::MarginCase m_case = MarginRules::MarginCase::A5Lower;
    qint32 m_randAussen = 0;
    QGroupBox* m_fraMargins = nullptr;
    QGroupBox* m_fraPunching = nullptr;
    QLineEdit* m_outer = nullptr;
    QScrollBar* m_stepper = nullptr;
    QLineEdit* m_inner = nullptr;
    QButtonGroup* m_group = nullptr;
    QRadioButton* m_optOuter = nullptr;
    QRadioButton* m_optInner = nullptr;
};
