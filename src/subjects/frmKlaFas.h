#pragma once

#include <QDialog>
#include <memory>

class clsKla;
class FachGrid;
class QPushButton;

// "Fächerkombination": which catalogue subject stands at which of the twenty positions of the
// open class. OK stores a changed combination and moves every pupil's grades with their subjects.
class frmKlaFas : public QDialog {
    Q_OBJECT

public:
    explicit frmKlaFas(QWidget* parent = nullptr);
    ~frmKlaFas() override;

    void Init(std::shared_ptr<clsKla> rKla);
    bool IsCanceled() const { return m_isCanceled; }
    FachGrid* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fActivate();
    void ShowFaecher();
    void cmdShowDef_Click();
    void cmdOk_Click();

    std::shared_ptr<clsKla> m_kla;
    FachGrid* m_grid = nullptr;
    bool m_activated = false;
    bool m_isCanceled = true;
    bool m_changed = false;
};
