#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class clsKla;
class clsSearchZgns;

// "Zeugnis suchen": finds stored report cards by one of five ways (the current pupil in the first
// half-year, last school year or anywhere; a pupil of the open class; free criteria) and hands the
// chosen one back as class ID and pupil ID. Nothing survives between two searches.
class dlg_ZgnSearch : public QDialog {
    Q_OBJECT

public:
    explicit dlg_ZgnSearch(QWidget* parent = nullptr);
    ~dlg_ZgnSearch() override;

    bool DoShowZgnData() const { return m_doShow; }
    QString SelSchueID() const { return m_selSchueID; }
    qint32 SelKlaID() const { return m_selKlaID; }
    // Keeps the open class and the shown pupil's names; call before the dialog is shown.
    void Init(clsKla* rActKla, const QString& vActSchueName, const QString& vActSchueVorname);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void ResetCrits();
    void optSearch_Click(int index);
    void cmdStart_Click();
    void cmdShowZgn_Click();
    void ShowMsg(const QString& text);
    // The rows of the chosen way; none when the search failed (the facade told the user).
    std::shared_ptr<clsSearchZgns> Search();
    void freeOldResult();
    void fitColumns();

    clsKla* m_kla = nullptr;
    QString m_name;
    QString m_vorname;
    int m_mode = -1;
    bool m_loaded = false;
    bool m_doShow = false;
    qint32 m_selKlaID = 0;
    QString m_selSchueID;
    std::shared_ptr<clsSearchZgns> m_rows;
    // The previous searches' results, freed a moment after the new list shows.
    QList<QTreeWidgetItem*> m_oldLines;
    QList<std::shared_ptr<clsSearchZgns>> m_oldRows;

    QRadioButton* m_opt[5] = {};
    QComboBox* m_cboKlaSchues = nullptr;
    QComboBox* m_cboCritSJ = nullptr;
    QComboBox* m_cboCritHJ = nullptr;
    QComboBox* m_cboCritKlSt = nullptr;
    QLineEdit* m_txtCritKlaBez = nullptr;
    QLineEdit* m_txtCritName = nullptr;
    QLineEdit* m_txtCritVorname = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTreeWidget* m_lvwResult = nullptr;
    QWidget* m_picMsg = nullptr;
    QLabel* m_lblMsg = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdShowZgn = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
