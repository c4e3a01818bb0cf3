#pragma once

#include <QDialog>

class FachGrid;
class KlaStAusw;
class QLabel;
class QPushButton;

// "Fächerstandards": the default subject combination of each class level and the level's subject
// catalogue (new, change, delete). Closed by the end of the program, a changed combination is stored
// unasked.
class frmEinstFas : public QDialog {
    Q_OBJECT

public:
    explicit frmEinstFas(QWidget* parent = nullptr);
    ~frmEinstFas() override;

    FachGrid* Grid() const { return m_grid; }
    KlaStAusw* Picker() const { return m_picker; }
    bool IsChanged() const { return m_changed; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setChanged(bool changed);
    void KlaStChanged(qint32 klaSt);
    void KlaStChanging(bool* cancel);
    void ShowFaecher();
    bool SaveFaecherStandard();
    // The end of the program closes the dialog with nobody to ask: a changed combination is stored, and
    // where that is refused kept in a file she can read (TypedKept).
    void storeAtEnd();
    void cmdUebern_Click();
    void cmdFasDel_Click();

    FachGrid* m_grid = nullptr;
    KlaStAusw* m_picker = nullptr;
    QLabel* m_laActiveKlaSt = nullptr;
    QPushButton* m_cmdUebern = nullptr;
    qint32 m_klaSt = 0;
    bool m_activated = false;
    bool m_changed = false;
};
