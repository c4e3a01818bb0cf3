#pragma once

#include <QComboBox>

// The denomination box of the pupil list and of the report forms of class levels 3 and 4: an
// editable text with the list "ev.", "rk.", "mosl.", "-", "--", "---". Typing holds it to 10
// characters (an 11th beeps); a list entry can be chosen at any time, and a longer stored value is
// still shown whole. A typed text is never completed from the list nor added to it.
class KonfessComboBox : public QComboBox {
    Q_OBJECT

public:
    static constexpr int MaxTyped = 10;

    explicit KonfessComboBox(QWidget* parent = nullptr);

    // Shows a stored denomination as it is, whether or not the list holds it.
    void SetKonf(const QString& konf);
    // Selects the first list entry, "ev." (a new report).
    void SelectFirst();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
