#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class clsKla;
class QTreeWidget;

// "Fächer auswählen": the class's subjects that a grade average does not use yet, by position,
// each with a check box; answers the ticked positions in list order.
class frmKlaGesNoFaAusw : public QDialog {
    Q_OBJECT

public:
    explicit frmKlaGesNoFaAusw(QWidget* parent = nullptr);
    ~frmKlaGesNoFaAusw() override;

    void Init(std::shared_ptr<clsKla> oKla, const QList<qint32>& oSelFaPosList);
    bool IsCanceled() const { return m_isCanceled; }
    QList<qint32> FaPosSelected() const { return m_selected; }

private:
    void cmdOk_Click();

    QTreeWidget* m_list = nullptr;
    bool m_isCanceled = true;
    QList<qint32> m_selected;
};
