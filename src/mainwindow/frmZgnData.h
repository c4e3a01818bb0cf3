#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class ZgnForm;

// "Vergleichszeugnis": a read-only window beside the open report that shows another stored report
// (head, texts and grades in tabs by form kind), can search for another one and hands selected text
// to the main window for the open report. It never writes to the database.
class frmZgnData : public QWidget {
    Q_OBJECT

public:
    // The tabs, at fixed indexes whichever are shown.
    enum Tab { TabVerh = 0, TabArb, TabLern, TabAllgBeurt, TabFaNos, TabHinw, TabBem, TabCount };

    explicit frmZgnData(QWidget* owner = nullptr);
    ~frmZgnData() override;

    // Keeps the report form that was active and the report to show; loaded at the first show.
    void Init(ZgnForm* rActiveZeugnis, qint32 vSelKlaID, const QString& vSelSchueID);
    // Shows the stored report of the kept class and pupil.
    void LoadZgnData();

    QTabWidget* tabData() const { return m_tab; }
    QToolBar* tlbToolbar() const { return m_tlb; }
    // Toolbar button by position (1-4; 2 is the separator).
    QAction* Button(int pos) const;

Q_SIGNALS:
    void ZgnDataUnloaded();
    void TextInsertClick(const QString& vText);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchZgn();
    void SelectAll();
    void InsertSelected();
    void RefreshInsertButton();
    QPlainTextEdit* CurrentTextBox() const;

    ZgnForm* m_active = nullptr;
    qint32 m_klaID = 0;
    QString m_schueID;
    bool m_activated = false;
    bool m_unloaded = false;

    QToolBar* m_tlb = nullptr;
    QAction* m_btn[4] = {};
    QWidget* m_picHead = nullptr;
    QLabel* m_lblSJahr = nullptr;
    QLabel* m_lblHJahr = nullptr;
    QLabel* m_lblKlasse = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblVorname = nullptr;
    QTabWidget* m_tab = nullptr;
    QPlainTextEdit* m_txt[TabCount] = {};
    QTreeWidget* m_lvwFaNos = nullptr;
};
