#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QList>
#include <memory>

class clsKla;
class FachGrid;
class QPushButton;

// "Fächerkombination": which catalogue subject stands at which of the twenty positions of the
// open class. OK stores a changed combination and moves every pupil's grades with their subjects.
// At the end of the program a changed combination is stored as OK stores it, where OK could.
class frmKlaFas : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmKlaFas(QWidget* parent = nullptr);
    ~frmKlaFas() override;

    void Init(std::shared_ptr<clsKla> rKla);
    bool IsCanceled() const { return m_isCanceled; }
    FachGrid* Grid() const { return m_grid; }

    // A changed combination is stored as OK stores it; where that would delete the class's grade
    // averages (a question she would have to confirm) or the store failed, the positions she changed
    // are answered.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fActivate();
    void ShowFaecher();
    void cmdShowDef_Click();
    void cmdOk_Click();
    // Stores the changed combination as OK does; false where refused or failed (told).
    bool store();

    std::shared_ptr<clsKla> m_kla;
    FachGrid* m_grid = nullptr;
    bool m_activated = false;
    bool m_isCanceled = true;
    bool m_changed = false;
    // The positions as first shown.
    forms::ShownFields m_shown;
};
