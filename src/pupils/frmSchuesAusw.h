#pragma once

#include <QDialog>
#include <memory>

class clsKla;
class QPushButton;
class QTreeWidget;

// "Schülerauswahl": lists the pupils of the open class in their navigation order and answers the
// position of the one to show. Changes nothing.
class frmSchuesAusw : public QDialog {
    Q_OBJECT

public:
    explicit frmSchuesAusw(QWidget* parent = nullptr);
    ~frmSchuesAusw() override;

    // The open class; called once, before the dialog is shown.
    void Init(std::shared_ptr<clsKla> rKla) { m_kla = std::move(rKla); }
    // The chosen 1-based position; 0 when the dialog closed without a choice.
    qint32 NewPos() const { return m_newPos; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillSListe();
    void cmdShow_Click();

    std::shared_ptr<clsKla> m_kla;
    qint32 m_newPos = 0;
    bool m_activated = false;
    QTreeWidget* lvwSListe;
    QPushButton* cmdShow;
    QPushButton* cmdClose;
};
