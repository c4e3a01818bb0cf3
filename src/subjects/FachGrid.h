#pragma once

#include "model/clsKlaFa.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The subject grid of the two subject windows: the list of the level's free catalogue subjects,
// the twenty positions in two columns (position 1 the fixed "Religionslehre"), inserting and
// removing, multi-column subjects over two boxes, the box keys and the two right-click menus.
// What differs between the class's combination and a level's default combination is set in
// Settings; the window adds its own buttons and reacts to FaChanged.
class FachGrid : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        QString module; // the window's name, the module label of its failure reports
        int boxHeightTwips = 495;
        QString listHeading; // the heading above the list
        bool listHeadingBlue = true;
        // Inserting a multi-column subject empties the right neighbour only when it holds a
        // subject (and undoes a multi-column layout there first); else whatever it held.
        bool neighbourOnlyWhenUsed = false;
        // "<<-" counts as a change also on an empty grid.
        bool removeAllAlwaysChanges = true;
        // The catalogue's delete button and its list menu item.
        bool withDelete = false;
    };

    explicit FachGrid(const Settings& settings, QWidget* parent = nullptr);
    ~FachGrid() override;

    // The class level whose catalogue is listed (0: none) and the designation passed to the edit
    // dialog (empty: every containing class is named there).
    void setKlaSt(qint32 klaSt) { m_klaSt = klaSt; }
    qint32 KlaSt() const { return m_klaSt; }
    void setActiveKlaBez(const QString& bez) { m_activeKlaBez = bez; }

    // The working copy of position 2 to 20.
    const clsKlaFa& Fa(qint32 pos) const { return m_fa[pos]; }
    // Whether the position's box is shown and enabled (not the covered half of a multi-column one).
    bool IsBoxEnabled(qint32 pos) const;
    // The box text of a position.
    QString BoxText(qint32 pos) const;
    qint32 SelectedPos() const { return m_selPos; }

    // Empties every position, shows every box single-width.
    void ResetGrid();
    // Puts a subject at a position as stored: the box shows its name broken at "#", and a
    // multi-column subject spans both columns when it stands at an odd position over an empty
    // neighbour (a stored combination that breaks the rules shows single-width).
    void PlaceStored(qint32 pos, qint32 id, const QString& bez, const QString& bez2, bool isLong);
    // After PlaceStored of every position: the multi-column layouts.
    void ApplyStoredLayouts();
    // Places the level's default combination as stored and lays it out; throws when it cannot be read.
    void PlaceStandard();
    void SetFaSelection(qint32 pos);

    // Refills the list from the catalogue: the level's subjects in German order of their names,
    // without those standing in the grid.
    void FillFasList();
    // Selects the entry of a subject (0: the first entry) when the list holds it.
    void SelectListEntry(qint32 faID = 0);
    void UpdateListButtons();

    void HookBoxes();
    void UnhookBoxes();

    QTreeWidget* List() const { return m_list; }
    QMenu* ListMenu() const { return m_listMenu; }
    QMenu* BoxMenu() const { return m_boxMenu; }
    QPushButton* DeleteButton() const { return m_cmdFasDel; }

Q_SIGNALS:
    // The grid was edited by the user (insert, remove, remove all).
    void FaChanged();

private:
    void buildUi();
    QPlainTextEdit* box(qint32 pos) const { return m_boxes[pos]; }
    void setBoxText(qint32 pos, const QString& bez);
    void SetFaLongLayout(qint32 pos);
    void RemoveFaLongLayout(qint32 pos);
    void ClearKlaFaTemp(qint32 pos);
    bool IsFaPosValid(qint32 pos, bool isLong) const;
    void onBoxKey(qint32 pos, int key);
    void focusBox(qint32 pos);
    void post(QPushButton* button);

    void cmdInsert_Click();
    void cmdRemove_Click();
    void cmdRemoveAll_Click();
    void cmdFasAdd_Click();
    void cmdFasEdit_Click();

    Settings m_settings;
    qint32 m_klaSt = 0;
    QString m_activeKlaBez;
    qint32 m_selPos = 0;
    QVector<clsKlaFa> m_fa;           // index = position; 0 and 1 unused
    QVector<bool> m_long;             // a multi-column layout is shown at the position
    QVector<QPlainTextEdit*> m_boxes; // index = position; 0 and 1 null

    QGridLayout* m_gridLayout = nullptr;
    QLabel* m_laFachRel = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_cmdInsert = nullptr;
    QPushButton* m_cmdRemove = nullptr;
    QPushButton* m_cmdRemoveAll = nullptr;
    QPushButton* m_cmdFasAdd = nullptr;
    QPushButton* m_cmdFasEdit = nullptr;
    QPushButton* m_cmdFasDel = nullptr;
    QMenu* m_listMenu = nullptr;
    QMenu* m_boxMenu = nullptr;
};
