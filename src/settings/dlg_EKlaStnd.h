#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>
#include <utility>

class KlaStAusw;
class MarginPanel;
class PagePreview;
class PrintEngine;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ReportFontRows;
class ZgnLayoutPanel;

// "Klassenstandards": the class standards, one row of tbDefKlas per class level and half-year, that
// new classes and classes continued into the second half-year receive: report titles, fonts, paper
// format, notation, alignment, subject line distance, underlines, punching and outer margin. The
// dialog writes every change itself; it never inserts or deletes a row.
//
// A level is chosen in the picker on the left (it shows half-year 2 of that level), a half-year by
// the buttons "1." and "2.". A changed standard is stored on "Übernehmen", before another level
// (always, changed or not, after the title check), before another half-year, or on closing after
// a question. A store that fails keeps the dialog where it is: the level, the half-year and the
// edits stay, so nothing the teacher typed is lost and no half-loaded standard is ever written.
class dlg_EKlaStnd : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit dlg_EKlaStnd(QWidget* parent = nullptr);
    ~dlg_EKlaStnd() override;

    // The engine the test page prints on.
    void setVPrEng(PrintEngine* engine) { m_vPrEng = engine; }
    // The level the picker starts at (0: the picker chooses), the half-year switched to once that
    // level is shown (0: none) and the tab brought to the front.
    void setInitKlaSt(qint16 klaSt) { m_initKlaSt = klaSt; }
    void setInitHj(qint16 hj) { m_initHj = hj; }
    void setInitTab(qint32 tab) { m_initTab = tab; }

    KlaStAusw* Picker() const { return m_picker; }
    qint32 KlaSt() const { return m_klaSt; }
    qint32 Hj() const { return m_hj; }
    bool IsChanged() const { return m_changed; }
    bool IsShown() const { return m_shown; }
    PagePreview* Preview() const { return m_preview; }
    MarginPanel* Margins() const { return m_margins; }

    // Closing by "Schließen", Escape or the close box: a changed standard is offered for storing.
    void done(int result) override;
    // The end of the program: a changed standard is stored as "Übernehmen" stores it; where that is
    // refused (or its first title line is empty, which may not be stored) it returns each setting she
    // changed as the dialog shows it, and the dialog holds nothing changed any more.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fLoad();
    void KlaStChanged(qint32 klaSt);
    void KlaStChanging(bool* cancel);
    void opt_Hj_Click(int hj);
    void selectHj(int hj);
    void ShowStandard();
    bool SaveStandard();
    // The fields by the labels the dialog gives them, for what she changed of the shown standard.
    void noteFields();
    // What the controls would store, column by column; stored is the notation kind the row holds.
    QList<std::pair<QString, QVariant>> shownValues(qint32 stored) const;
    // Numbers of the shown standard that are stored as something else ("x"): said once, and kept
    // until the teacher changes what the dialog shows for them.
    void noteDamagedNumbers(const QStringList& columns, qint32 notation);
    bool IsUeberschriftOk();
    void SetDataChanged(bool changed);
    void edited();
    void SetRandByPapierFormat();
    void showMarginTab(bool a4);
    void refreshPreview();
    void cmdUebern_Click();
    void cmdPrTestPage_Click();

    PrintEngine* m_vPrEng = nullptr;
    qint16 m_initKlaSt = 0;
    qint16 m_initHj = 0;
    qint32 m_initTab = 0;
    bool m_activated = false;
    bool m_initPending = false;
    bool m_shown = false;
    bool m_changed = false;
    // What the fields showed when the standard was loaded or last stored.
    forms::ShownFields m_fields;
    qint32 m_klaSt = 0;
    qint32 m_hj = 0;
    // Damaged columns of the shown standard with the value the dialog showed for them.
    QHash<QString, QVariant> m_damaged;
    // The standards (level * 10 + half-year) whose damaged numbers were already said.
    QSet<qint32> m_toldDamaged;

    KlaStAusw* m_picker = nullptr;
    QButtonGroup* m_grpHj = nullptr;
    QPushButton* m_optHj[3] = {};
    QLabel* la_ActiveKlaSt = nullptr;
    QTabWidget* tabKlaProps = nullptr;
    QLabel* lblZgnStndDef = nullptr;
    QLineEdit* txtUeberschrift[3] = {};
    QWidget* picDataTitleNv = nullptr;
    QLineEdit* txtUeberschrift_NV[3] = {};
    ReportFontRows* m_fonts = nullptr;
    ZgnLayoutPanel* m_layout = nullptr;
    MarginPanel* m_margins = nullptr;
    PagePreview* m_preview = nullptr;
    QPushButton* cmdPrTestPage = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdUebern = nullptr;
    QPushButton* cmdHelp = nullptr;
};
