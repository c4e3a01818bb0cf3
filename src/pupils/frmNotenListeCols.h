#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;

// "Spalten ein-/ausblenden": which columns of the grade list are visible. Knows nothing of grades. At
// the end of the program the ticks she changed are answered as OK answers them.
class frmNotenListeCols : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmNotenListeCols(QWidget* parent = nullptr);
    ~frmNotenListeCols() override;

    // The column captions and one visible flag per caption; set before showing.
    void setFaecherList(const QStringList& v) { m_captions = v; }
    QList<bool> FaecherCheckList() const { return m_checks; }
    void setFaecherCheckList(const QList<bool>& v) { m_checks = v; }
    bool IsCanceled() const { return m_isCanceled; }

    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void setAll(bool on);
    void bu_Ok_Click();
    QList<bool> ticked() const;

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
