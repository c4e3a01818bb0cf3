#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>

class FachGrid;
class KlaStAusw;
class QLabel;
class QPushButton;

// "Fächerstandards": the default subject combination of each class level and the level's subject
// catalogue (new, change, delete).
class frmEinstFas : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmEinstFas(QWidget* parent = nullptr);
    ~frmEinstFas() override;

    FachGrid* Grid() const { return m_grid; }
    KlaStAusw* Picker() const { return m_picker; }
    bool IsChanged() const { return m_changed; }

    void reject() override;
    // The end of the program: a changed combination is stored as "Übernehmen" stores it; where that is
    // refused it returns the subjects at their positions, and the dialog holds nothing changed any more.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setChanged(bool changed);
    void KlaStChanged(qint32 klaSt);
    void KlaStChanging(bool* cancel);
    void ShowFaecher();
    bool SaveFaecherStandard();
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
