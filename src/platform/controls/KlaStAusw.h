#pragma once

#include <QWidget>

class QButtonGroup;
class QVBoxLayout;

// The class-level picker: a tall strip of level buttons. Init(1, -1) offers levels 3 and 4 and
// chooses none; Init(0, level) offers levels 1 to 4 and chooses that level (1 for 0), reporting it
// through KlaStChanged right after Init has returned. Every later change by the user is announced
// first through KlaStChanging (direct; a handler sets *cancel to keep the shown level), never
// during Init.
class KlaStAusw : public QWidget {
    Q_OBJECT

public:
    explicit KlaStAusw(QWidget* parent = nullptr);

    void Init(qint32 vMode, qint16 vKlaSt);
    // The level shown; 0 while none is chosen.
    qint32 KlaSt() const { return m_klaSt; }
    // The user's choice of a level, as a click on its button.
    void ChooseKlaSt(qint32 klaSt);

Q_SIGNALS:
    void KlaStChanging(bool* cancel);
    void KlaStChanged(qint32 klaSt);

private:
    void showChecked();

    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_layout = nullptr;
    qint32 m_klaSt = 0;
};
