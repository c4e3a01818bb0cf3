#pragma once

#include <QDialog>
#include <memory>

class clsKla;
class QListWidget;

// "Fach auswählen": picks the subject whose grades are to be entered; answers its position.
class frmFasAusw : public QDialog {
    Q_OBJECT

public:
    explicit frmFasAusw(QWidget* parent = nullptr);
    ~frmFasAusw() override;

    // Fills the list from the class's subjects, in German order, and selects the first entry.
    void Init(std::shared_ptr<clsKla> robjKla);
    bool IsCanceled() const { return m_isCanceled; }
    qint32 SelFaPos() const { return m_selFaPos; }

private:
    void FillList();
    void cmdOk_Click();

    std::shared_ptr<clsKla> m_kla;
    QListWidget* m_list = nullptr;
    bool m_isCanceled = true;
    qint32 m_selFaPos = 0;
};
