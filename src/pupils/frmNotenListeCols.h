#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;

// "Spalten ein-/ausblenden": which columns of the grade list are visible. Knows nothing of grades.
class frmNotenListeCols : public QDialog {
    Q_OBJECT

public:
    explicit frmNotenListeCols(QWidget* parent = nullptr);
    ~frmNotenListeCols() override;

    // The column captions and one visible flag per caption; set before showing.
    void setFaecherList(const QStringList& v) { m_captions = v; }
    QList<bool> FaecherCheckList() const { return m_checks; }
    void setFaecherCheckList(const QList<bool>& v) { m_checks = v; }
    bool IsCanceled() const { return m_isCanceled; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void setAll(bool on);
    void bu_Ok_Click();

    QStringList m_captions;
    QList<bool> m_checks;
    bool m_isCanceled = true;
    bool m_activated = false;
    QListWidget* lb_Faecher;
    QPushButton* cmdSelAll;
    QPushButton* cmdSelNotAll;
    QPushButton* bu_Ok;
    QPushButton* bu_Cancel;
};
