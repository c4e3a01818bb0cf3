#pragma once

#include <QDialog>
#include <memory>

namespace ado {
class Recordset;
}
namespace forms {
class WaitCursor;
}
class KlaAuswahl;
class clsKla;
class QPushButton;

// "Schüler übernehmen aus Klasse": copies the pupils of one other stored class (any school year,
// either half-year) into the open class, in the database.
class frmSchuesUebern : public QDialog {
    Q_OBJECT

public:
    explicit frmSchuesUebern(QWidget* parent = nullptr);
    ~frmSchuesUebern() override;

    // The destination class; before the dialog is shown.
    void Init(std::shared_ptr<clsKla> rKla);
    // False once the pupils were copied.
    bool IsCanceled() const { return m_isCanceled; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams, ado::Recordset* rRS);
    void ctrlKlaAusw_KlaListFillEnd(qint32* rCount);
    void ctrlKlaAusw_KlaDblClick();
    void cmdOk_Click();

    std::shared_ptr<clsKla> m_kla;
    bool m_isCanceled = true;
    bool m_activated = false;
    std::unique_ptr<forms::WaitCursor> m_fillCursor;
    KlaAuswahl* ctrlKlaAusw;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
