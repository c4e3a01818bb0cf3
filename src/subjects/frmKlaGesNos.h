#pragma once

#include <QDialog>
#include <memory>

class clsKla;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// "Notendurchschnitte": the grade averages of the open class with description and formula;
// new and change open the editor, delete removes a definition from the database at once.
class frmKlaGesNos : public QDialog {
    Q_OBJECT

public:
    explicit frmKlaGesNos(QWidget* parent = nullptr);
    ~frmKlaGesNos() override;

    void Init(std::shared_ptr<clsKla> rKla);

private:
    void FillList();
    void showEmpty();
    void showGesNo(const QString& id);
    void selectRow(int row);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void runEditor(const QString& id);

    std::shared_ptr<clsKla> m_kla;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDel = nullptr;
    QLabel* m_lblActGesNo = nullptr;
    QPlainTextEdit* m_txtBeschr = nullptr;
    QPlainTextEdit* m_txtBerechn = nullptr;
};
