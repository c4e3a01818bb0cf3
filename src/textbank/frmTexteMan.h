#pragma once

#include "platform/forms/KeepsTyped.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class clsDBTextData;
class clsText;
class clsTextKrits;
class clsTexte;

// The window in which the teacher browses and keeps the whole text-proposal bank: a tree of the
// database, its kinds, areas, criteria and grades; beside it the list below the chosen node (areas,
// criteria, grades or proposals) or the database's details; the buttons that add, change, delete,
// cut, copy and paste criteria and proposals. Each node keeps its place as a key ("#3.4.17.2":
// kind, area, criterion, grade), from which alone kind, area, criterion and grade are read.
// Everything is stored at once but proposals cut and not pasted yet: the end of the program answers
// them.
class frmTexteMan : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    // What the list side shows.
    enum ListType { DBDetail = 0, BerList = 1, KritList = 2, NotenList = 3, TexteList = 4 };

    explicit frmTexteMan(QWidget* parent = nullptr);
    ~frmTexteMan() override;

    // Whether proposal lists show each proposal's text number in a column of its own.
    void Init(bool vIsTextNrOn);

    // The key of a node ("" for the database, "#3", "#3.4", "#3.4.17", "#3.4.17.2").
    static QString NodeKey(const QTreeWidgetItem* node);
    static int GetNodeType(const QTreeWidgetItem* node);
    static int GetNodeTextArt(const QTreeWidgetItem* node);
    static int GetNodeTextBer(const QTreeWidgetItem* node);
    static int GetNodeKritID(const QTreeWidgetItem* node);
    static int GetNodeNote(const QTreeWidgetItem* node);

    int ListType() const { return m_ListType; }
    // The node of that key in the tree as built so far; none when it is not there.
    QTreeWidgetItem* FindNode(const QString& key) const;
    // The two ends of the selected rows (Row and RowSel), the smaller first.
    std::pair<int, int> SelectedRows() const;
    // The proposals held by copy or cut; none before the first.
    const std::optional<QList<std::shared_ptr<clsText>>>& Clipboard() const { return m_clipboard; }

    // The proposals cut and not pasted since, which the bank holds no more, with where they were cut.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fLoad();
    void fActivate();
    clsDBTextData* db() const;

    void ShowOrdner();
    void ExpandNodeTextArt(QTreeWidgetItem* kindNode);
    // Whether the area's criteria could be read; where not, the bank has said why.
    bool ShowOrdnerKrits(QTreeWidgetItem* areaNode);
    void tvwGroups_NodeClick(QTreeWidgetItem* node);
    void tvwGroups_Expand(QTreeWidgetItem* node);

    void ShowDBDetailView();
    void ShowBerList(int textArt);
    void ShowKritList(int textArt, int textBer);
    void ShowNotenList();
    void ShowTexteList(int textArt, int textBer, int kritID, int note);
    void SetListGridLayout(bool forFill);
    void RefreshTexte();
    void RefreshButtons();
    void RefreshDlgAfterSplitChanged();
    // Shows the bank's file, folder and last change; false where the bank cannot be read at all (its
    // medium went away or fails every look), which it has said.
    bool SetDbDetails();
    void mobjTexte_GridFilled();
    int textColumnWidth() const;
    void selectRow(int row, bool toTop);

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void AddKrit();
    void EditKrit();
    void DeleteKrits();
    void RebuildArea();
    void AddText();
    void EditText();
    void DeleteTexte();
    void cmdCopy_Click();
    void cmdCut_Click();
    void cmdPaste_Click();
    // Puts the selected rows' proposals on a new clipboard; with cut deletes each one that went on.
    void takeRows(bool cut);
    void grdData_DblClick();

    bool m_IsTextNrOn = false;
    bool m_IsGeschlM = true;
    bool m_activated = false;
    // The bank could not be read at all, and the window said so as it loaded: it builds no tree and
    // closes as it opens.
    bool m_bankUnread = false;
    int m_ListType = DBDetail;
    int m_NodeKind = 0;
    std::unique_ptr<clsTexte> mobjTexte;
    std::shared_ptr<clsTextKrits> m_krits;
    std::optional<QList<std::shared_ptr<clsText>>> m_clipboard;
    // The clipboard holds proposals cut out of the bank: where from, as the tree names it; empty
    // where it holds copies or was pasted.
    QStringList m_cutFrom;

    QTreeWidget* tvwGroups;
    QSplitter* picDivider;
    QLabel* lblInhalt;
    QStackedWidget* m_stack;
    QTableWidget* grdData;
    QWidget* picDBDetail;
    QLabel* la_DBDetailFile;
    QLabel* la_DBDetailDir;
    QLabel* la_DBDetailLastupd;
    QWidget* picNoData;
    QLabel* lblNoData;
    QWidget* picBtnsAct;
    QGroupBox* fraGeschl;
    QRadioButton* optGeschlM;
    QRadioButton* optGeschlW;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdCut;
    QPushButton* cmdCopy;
    QPushButton* cmdPaste;
    QWidget* picBtns;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;
    QLabel* la_CheckHeight;
};
