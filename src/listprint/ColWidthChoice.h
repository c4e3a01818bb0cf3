#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;
class UpDown;

// The width choice of the grade overview's column dialogs: "Automatisch" (optColWidth_0) or
// "Genau:" (optColWidth_1) with a read-only width field (txtColWidth) and its arrows
// (updColWidth, 5 to 100 mm). Until the owner's load has finished, choosing "Genau:" keeps the
// loaded value and a change of the value shows nothing; afterwards "Genau:" starts at 10 mm.
class ColWidthChoice : public QWidget {
    Q_OBJECT

public:
    explicit ColWidthChoice(QWidget* parent = nullptr);

    // Chooses an option as a click would, running its handling also when it is already chosen.
    void Choose(int index);
    void setLoadFinished(bool v) { m_loadFinished = v; }
    // "Genau:" with the given width in mm, shown.
    void ChooseExact(qint32 mm);
    // 0 for "Automatisch", else the width in mm.
    qint32 Width() const;
    // The choice as she reads it: "Automatisch" or "Genau: 1,5 cm".
    QString ShownText() const;
    QRadioButton* Option(int index) const { return index == 0 ? m_auto : m_exact; }
    UpDown* Arrows() const { return m_upd; }

private:
    void optColWidth_Click(int index);
    void ShowColWidth();

    bool m_loadFinished = true;
    QRadioButton* m_auto = nullptr;
    QRadioButton* m_exact = nullptr;
    QLineEdit* m_txt = nullptr;
    UpDown* m_upd = nullptr;
};
