/*
 * Shows the grade averages of a class in a list, with the description and the calculation text of
 * the current one beside it. The rows carry the definition's ID, and whatever acts on a row looks
 * the definition up again through m_kla, so no row holds on to a definition object. The current
 * row drives the detail pane: a change of row leads to showGesNo, an empty list to showEmpty.
 * Adding and changing both go through runEditor, which refills the list after OK and reloads the
 * definitions after a cancel. Init has to run before the buttons are of use, since it supplies
 * m_kla.
 */
#include "subjects/frmKlaGesNos.h"

#include "model/clsKla.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNos.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "subjects/GetBerechnText.h"
#include "subjects/frmKlaGesNo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmKlaGesNos::frmKlaGesNos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKlaGesNos"));
    setWindowTitle(QStringLiteral("Notendurchschnitte"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwGesNos"));
    m_list->setRootIsDecorated(false);
    m_list->setSortingEnabled(false);
    m_list->setHeaderLabels({QStringLiteral("Bezeichnung")});
    m_list->setMinimumWidth(200);
    auto* add = new QPushButton(QStringLiteral("Neu..."), this);
    add->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdEdit = new QPushButton(QStringLiteral("Ändern..."), this);
    m_cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    m_cmdDel = new QPushButton(QStringLiteral("Löschen"), this);
    m_cmdDel->setObjectName(QStringLiteral("cmdDel"));
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog start as auto-default, so Enter in the list would press one of
    // them.
    for (QPushButton* b : {add, m_cmdEdit, m_cmdDel, close})
        b->setAutoDefault(false);
    m_lblActGesNo = new QLabel(this);
    m_lblActGesNo->setObjectName(QStringLiteral("lblActGesNo"));
    m_lblActGesNo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_txtBeschr = new QPlainTextEdit(this);
    m_txtBeschr->setObjectName(QStringLiteral("txtBeschr"));
    m_txtBerechn = new QPlainTextEdit(this);
    m_txtBerechn->setObjectName(QStringLiteral("txtBerechn"));
    for (QPlainTextEdit* t : {m_txtBeschr, m_txtBerechn}) {
        t->setReadOnly(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab would otherwise stay in the box as input; both boxes are read-only, so it moves on
        // to the next widget.
        t->setTabChangesFocus(true);
        t->setMinimumWidth(380);
    }

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(m_cmdEdit);
    listButtons->addWidget(m_cmdDel);
    listColumn->addLayout(listButtons);
    auto* detail = new QVBoxLayout;
    detail->addWidget(m_lblActGesNo);
    detail->addWidget(new QLabel(QStringLiteral("Beschreibung :"), this));
    detail->addWidget(m_txtBeschr);
    detail->addWidget(new QLabel(QStringLiteral("Berechnung :"), this));
    detail->addWidget(m_txtBerechn);
    auto* top = new QHBoxLayout;
    top->addLayout(listColumn);
    top->addLayout(detail, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(add, &QPushButton::clicked, this, &frmKlaGesNos::cmdAdd_Click);
    connect(m_cmdEdit, &QPushButton::clicked, this, &frmKlaGesNos::cmdEdit_Click);
    connect(m_cmdDel, &QPushButton::clicked, this, &frmKlaGesNos::cmdDel_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A click and the arrow keys alike show the definition.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the list loses its current row, for instance in clear(); the pane
        // is then left to showEmpty or to the next selection.
        if (item)
            showGesNo(item->data(0, Qt::UserRole).toString());
    });
}

frmKlaGesNos::~frmKlaGesNos()
{
    // The lambda on currentItemChanged reaches m_kla through showGesNo. Members are destroyed
    // before the base class deletes the list, so the signals have to be cut here.
    forms::DisconnectChildren(this);
}

void frmKlaGesNos::Init(std::shared_ptr<clsKla> rKla)
{
    m_kla = std::move(rKla);
    FillList();
    if (m_list->topLevelItemCount() > 0)
        selectRow(0);
    else
        showEmpty();
}

// Rebuilds the rows and sets the buttons to match. It selects nothing itself: Init and runEditor
// choose the row afterwards. Without a class or its definitions the list stays empty and the pane
// says so.
void frmKlaGesNos::FillList()
{
    m_list->clear();
    auto gesNos = m_kla ? m_kla->KlaGesNos() : nullptr;
    if (gesNos)
        for (const auto& g : gesNos->NewEnum()) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(0, g->Bez());
            // The ID finds the definition again even where two averages bear the same name.
            item->setData(0, Qt::UserRole, g->GesNoID());
        }
    const bool any = m_list->topLevelItemCount() > 0;
    m_cmdEdit->setEnabled(any);
    m_cmdDel->setEnabled(any);
    if (!any)
        showEmpty();
}

void frmKlaGesNos::showEmpty()
{
    m_lblActGesNo->setText(QStringLiteral(" ( Keine Notendurchschnitte definiert )"));
    m_txtBeschr->clear();
    m_txtBerechn->clear();
}

// Where the definition or the subjects cannot be found, the pane keeps what it showed before.
void frmKlaGesNos::showGesNo(const QString& id)
{
    auto gesNos = m_kla ? m_kla->KlaGesNos() : nullptr;
    auto g = gesNos ? gesNos->ItemByID(id) : nullptr;
    auto fas = m_kla ? m_kla->KlaFas() : nullptr;
    if (!g || !fas)
        return;
    m_lblActGesNo->setText(QStringLiteral(" Notendurchschnitt  ") + g->Bez());
    m_txtBeschr->setPlainText(g->Beschr());
    m_txtBerechn->setPlainText(GetBerechnText(*g, *fas));
}

// A row outside the list gives no item, and the call then does nothing.
void frmKlaGesNos::selectRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    // currentItemChanged is silent when the row was current already, so the pane is filled here
    // directly; after an edit this brings in the new description and calculation.
    showGesNo(item->data(0, Qt::UserRole).toString());
}

// Runs the editor on one definition, or on a new one where the ID is empty, and brings the list in
// line with the outcome.
void frmKlaGesNos::runEditor(const QString& id)
{
    forms::WaitCursor wait;
    frmKlaGesNo editor(this);
    editor.Init(m_kla, id);
    // A new definition comes in with an empty ID, so the ID to look for afterwards is taken from
    // the editor's own object.
    const QString shownID = editor.GesNo() ? editor.GesNo()->GesNoID() : QString();
    forms::Exec(editor);
    auto gesNos = m_kla->KlaGesNos();
    if (editor.IsCanceled()) {
        // Drops what the editor changed in memory, and a new definition never stored.
        if (gesNos)
            gesNos->OpenFromDB();
        // The rows can stay as they are: they hold names and IDs, not the objects that the reload
        // may replace.
        return;
    }
    FillList();
    // The edited row is sought by its ID, since the refilled list need not have it in its old
    // place.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->data(0, Qt::UserRole).toString() == shownID) {
            selectRow(i);
            return;
        }
}

void frmKlaGesNos::cmdAdd_Click()
{
    runEditor(QString());
}

void frmKlaGesNos::cmdEdit_Click()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (item)
        runEditor(item->data(0, Qt::UserRole).toString());
}

void frmKlaGesNos::cmdDel_Click()
{
    forms::WaitCursor wait;
    QTreeWidgetItem* item = m_list->currentItem();
    auto gesNos = m_kla ? m_kla->KlaGesNos() : nullptr;
    if (!item || !gesNos)
        return;
    // The row number is noted before the item goes, because it decides which row is selected next.
    const int row = m_list->indexOfTopLevelItem(item);
    gesNos->Delete(item->data(0, Qt::UserRole).toString());
    gesNos->Sync();
    // takeTopLevelItem only detaches the item and passes its ownership to the caller, hence the
    // delete.
    delete m_list->takeTopLevelItem(row);
    const int count = m_list->topLevelItemCount();
    if (count > 0) {
        m_cmdEdit->setEnabled(true);
        m_cmdDel->setEnabled(true);
        // The row that moved up takes over the selection, or the new last one if the last was
        // deleted. Of three rows, deleting row 0 selects row 0 again, while deleting row 2 gives
        // min(2, 1) = 1.
        selectRow(qMin(row, count - 1));
    } else {
        showEmpty();
        m_cmdEdit->setEnabled(false);
        m_cmdDel->setEnabled(false);
    }
}
