/*
 * Moves a class level's subjects between a catalogue list and a grid of boxes. The working copy
 * m_fa decides what stands where, and boxes, double widths and list are brought in line with it.
 * An edit changes m_fa and the boxes first, then refills the list, which leaves out whatever m_fa
 * holds, and signals the change last. Buttons, menus and the delete keys meet in the same click
 * slots, which act on the marked position. To load a combination, set the level, reset the grid,
 * place the subjects, apply the layouts and then fill the list.
 */
#include "subjects/FachGrid.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/mod_Sys.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlaFaDef.h"
#include "model/clsKlaFaDefs.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "app/ZgnFacade.h"
#include "subjects/dlg_FachAdd.h"
#include "subjects/dlg_FachEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int RoleKey = Qt::UserRole;
// With RoleIsLong this carries the catalogue values on column 0 of a row, so inserting and editing
// need no second query.
constexpr int RoleID = Qt::UserRole + 1;
constexpr int RoleIsLong = Qt::UserRole + 2;

// A locked subject box: typing never changes it, every key but Tab goes to the grid, any mouse
// button gives it the focus (and with it the selection mark).
class FachBox : public QPlainTextEdit {
public:
    // Both callbacks may be empty; they are tested before each call.
    std::function<void(int)> onKey;
    std::function<void()> onFocus;

    explicit FachBox(QWidget* parent) : QPlainTextEdit(parent)
    {
        setReadOnly(true);
        setTabChangesFocus(true);
        setFocusPolicy(Qt::StrongFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        viewport()->setCursor(Qt::PointingHandCursor);
    }

    // The single width of the grid; extra room of the window goes to the list.
    QSize sizeHint() const override { return {minimumWidth(), height()}; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Tab and Shift+Tab go to the base class, which moves the focus because of
        // setTabChangesFocus.
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
            QPlainTextEdit::keyPressEvent(e);
            return;
        }
        if (onKey)
            onKey(e->key());
        // Accepted even when the grid has no use for the key, so that it does not travel on to the
        // parent; Enter in a box, for instance, does not press the window's default button.
        e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The base class is not called, so a click neither places a text cursor nor starts a text
        // selection.
        setFocus(Qt::MouseFocusReason);
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void focusInEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusInEvent(e);
        if (onFocus)
            onFocus();
    }
};

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a dialog, push buttons are auto-default and could take Enter. With this off, Enter is
    // left to the insert button, which UpdateListButtons makes the default.
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

// The vectors have 21 entries so that a position from 1 to 20 is its own index and no code has to
// subtract one.
FachGrid::FachGrid(const Settings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_fa(21), m_long(21, false), m_boxes(21, nullptr)
{
    setObjectName(QStringLiteral("FachGrid"));
    for (qint32 p = 1; p <= 20; ++p)
        m_fa[p].setPos(p);
    buildUi();
}

FachGrid::~FachGrid()
{
    // The boxes still exist here; QWidget's destructor deletes them after this body, so their
    // viewports can still be named for unhooking.
    UnhookBoxes();
}

void FachGrid::buildUi()
{
    auto* label2 = new QLabel(m_settings.listHeading, this);
    label2->setObjectName(QStringLiteral("Label2"));
    if (m_settings.listHeadingBlue)
        label2->setStyleSheet(QStringLiteral("color: blue;"));
    else
        label2->setFrameShape(QFrame::Box);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwFas"));
    m_list->setRootIsDecorated(false);
    m_list->setSortingEnabled(false); // the catalogue's German order stays
    m_list->setHeaderLabels({QStringLiteral("Bezeichnung"),
                             QStringLiteral("Fachtyp (E=einspaltig, M=mehrspaltig)"),
                             QStringLiteral("Zusatzbezeichnung")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumWidth(330);
    m_list->header()->setStretchLastSection(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    m_cmdFasAdd = button(this, QStringLiteral("cmdFasAdd"), QStringLiteral("Neu..."));
    m_cmdFasEdit = button(this, QStringLiteral("cmdFasEdit"), QStringLiteral("Ändern..."));
    // Without the setting m_cmdFasDel stays null, which is why its later uses test it first.
    if (m_settings.withDelete)
        m_cmdFasDel = button(this, QStringLiteral("cmdFasDel"), QStringLiteral("Löschen..."));
    m_cmdInsert = button(this, QStringLiteral("cmdInsert"), QStringLiteral("->"),
                         QStringLiteral("Fach an markierter Position einfügen"));
    m_cmdRemove = button(this, QStringLiteral("cmdRemove"), QStringLiteral("<-"),
                         QStringLiteral("Fach an markierter Position entfernen"));
    m_cmdRemoveAll = button(this, QStringLiteral("cmdRemoveAll"), QStringLiteral("<<-"),
                            QStringLiteral("Alle Fächer entfernen"));

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_cmdFasAdd);
    listButtons->addWidget(m_cmdFasEdit);
    if (m_cmdFasDel)
        listButtons->addWidget(m_cmdFasDel);
    listButtons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(label2);
    listColumn->addWidget(m_list, 1);
    listColumn->addLayout(listButtons);

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    for (QPushButton* b : {m_cmdInsert, m_cmdRemove, m_cmdRemoveAll}) {
        b->setFixedWidth(48);
        arrows->addWidget(b);
    }
    arrows->addStretch();

    m_gridLayout = new QGridLayout;
    m_gridLayout->setHorizontalSpacing(8);
    m_gridLayout->setVerticalSpacing(2);
    const int boxHeight = forms::TwipsToPixelsY(m_settings.boxHeightTwips);
    const int boxWidth = forms::TwipsToPixelsX(1860);
    m_laFachRel = new QLabel(QStringLiteral("Religionslehre"), this);
    m_laFachRel->setObjectName(QStringLiteral("la_FachRel"));
    m_laFachRel->setFrameShape(QFrame::Box);
    m_laFachRel->setMinimumWidth(boxWidth);
    m_laFachRel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_laFachRel->setFixedHeight(boxHeight);
    m_laFachRel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_laFachRel->setContentsMargins(4, 2, 4, 2);
    // Position 1 is a plain label in the first cell. It has no box, so the loops over boxes start
    // at 2.
    m_gridLayout->addWidget(m_laFachRel, 0, 0);
    for (qint32 p = 2; p <= 20; ++p) {
        auto* b = new FachBox(this);
        b->setObjectName(QStringLiteral("ed_Fach_%1").arg(p));
        b->setMinimumWidth(boxWidth);
        b->setFixedHeight(boxHeight);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // p is captured by value, so each box keeps its own position after the loop has moved on.
        b->onKey = [this, p](int key) { onBoxKey(p, key); };
        // Any way of getting the focus, by Tab, mouse or code, therefore marks the box as the
        // place to insert or remove.
        b->onFocus = [this, p]() { SetFaSelection(p); };
        m_boxes[p] = b;
        // Odd positions stand in the left column and even ones in the right: 2 goes to row 0,
        // column 1; 3 to row 1, column 0; 20 to row 9, column 1.
        m_gridLayout->addWidget(b, (p - 1) / 2, (p - 1) % 2);
    }
    m_gridLayout->setColumnStretch(0, 1);
    m_gridLayout->setColumnStretch(1, 1);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addLayout(m_gridLayout);
    gridColumn->addStretch();

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(listColumn, 1);
    top->addLayout(arrows);
    top->addLayout(gridColumn);

    // Tab order: the list and its buttons, the arrows, then the boxes row by row.
    QWidget* prev = m_list;
    QList<QWidget*> order{m_cmdFasAdd, m_cmdFasEdit};
    if (m_cmdFasDel)
        order << m_cmdFasDel;
    order << m_cmdInsert << m_cmdRemove << m_cmdRemoveAll;
    for (qint32 p = 2; p <= 20; ++p)
        order << m_boxes[p];
    for (QWidget* w : order) {
        setTabOrder(prev, w);
        prev = w;
    }

    // The list's menu.
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("mnuFaecherList"));
    QAction* aInsert = m_listMenu->addAction(QStringLiteral("Einfügen in Standard"));
    m_listMenu->addSeparator();
    QAction* aNew = m_listMenu->addAction(QStringLiteral("Neu..."));
    QAction* aEdit = m_listMenu->addAction(QStringLiteral("Ändern..."));
    QAction* aDel = m_cmdFasDel ? m_listMenu->addAction(QStringLiteral("Löschen...")) : nullptr;
    // The menu copies the buttons' state each time it opens, so both offer the same actions. The
    // action pointers are captured by value because the locals end with buildUi.
    connect(m_listMenu, &QMenu::aboutToShow, this, [=, this]() {
        aInsert->setEnabled(m_cmdInsert->isEnabled());
        aNew->setEnabled(m_cmdFasAdd->isEnabled());
        aEdit->setEnabled(m_cmdFasEdit->isEnabled());
        if (aDel)
            aDel->setEnabled(m_cmdFasDel->isEnabled());
    });
    connect(aInsert, &QAction::triggered, this, [this]() { post(m_cmdInsert); });
    connect(aNew, &QAction::triggered, this, [this]() { post(m_cmdFasAdd); });
    connect(aEdit, &QAction::triggered, this, [this]() { post(m_cmdFasEdit); });
    if (aDel)
        connect(aDel, &QAction::triggered, this, [this]() { post(m_cmdFasDel); });
    // For a scrolling view the signal gives the point in viewport coordinates, so the viewport has
    // to map it; the list itself would be off by its header and frame.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_listMenu->popup(m_list->viewport()->mapToGlobal(at)); });

    // The boxes' menu (opened by the subject-box hook on a right click).
    m_boxMenu = new QMenu(this);
    m_boxMenu->setObjectName(QStringLiteral("mnuFaecherKomb"));
    QAction* bInsert = m_boxMenu->addAction(QStringLiteral("Einfügen aus Liste"));
    m_boxMenu->addSeparator();
    QAction* bRemove = m_boxMenu->addAction(QStringLiteral("Entfernen"));
    QAction* bRemoveAll = m_boxMenu->addAction(QStringLiteral("Alle entfernen"));
    connect(m_boxMenu, &QMenu::aboutToShow, this, [=, this]() {
        try {
            bInsert->setEnabled(m_cmdInsert->isEnabled());
            // Unlike the button, which stays enabled, the menu item needs a marked position that
            // holds a subject.
            bRemove->setEnabled(m_selPos >= 2 && m_selPos <= 20 && m_fa[m_selPos].FachID() != 0);
            bRemoveAll->setEnabled(true);
        } catch (...) {
            CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("mnuFaecherKomb_Click"));
        }
    });
    connect(bInsert, &QAction::triggered, this, [this]() { post(m_cmdInsert); });
    connect(bRemove, &QAction::triggered, this, [this]() { post(m_cmdRemove); });
    connect(bRemoveAll, &QAction::triggered, this, [this]() { post(m_cmdRemoveAll); });

    // The delete button gets no slot here; DeleteButton() hands it out for the window to connect.
    connect(m_cmdInsert, &QPushButton::clicked, this, &FachGrid::cmdInsert_Click);
    connect(m_cmdRemove, &QPushButton::clicked, this, &FachGrid::cmdRemove_Click);
    connect(m_cmdRemoveAll, &QPushButton::clicked, this, &FachGrid::cmdRemoveAll_Click);
    connect(m_cmdFasAdd, &QPushButton::clicked, this, &FachGrid::cmdFasAdd_Click);
    connect(m_cmdFasEdit, &QPushButton::clicked, this, &FachGrid::cmdFasEdit_Click);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &FachGrid::UpdateListButtons);
    // Sets the starting state: with nothing selected, insert and edit are off.
    UpdateListButtons();
}

void FachGrid::post(QPushButton* b)
{
    // The focus moves to the button as it would with a mouse click. The marked position survives
    // this, since m_selPos changes only in SetFaSelection.
    b->setFocus();
    mod_Sys::PostClick(b);
}

bool FachGrid::IsBoxEnabled(qint32 pos) const
{
    // The range test comes first because m_boxes[0] and m_boxes[1] are null. isHidden tells
    // whether the box itself was hidden, so the answer does not depend on the window being on
    // screen.
    return pos >= 2 && pos <= 20 && m_boxes[pos]->isEnabled() && !m_boxes[pos]->isHidden();
}

// Returns the text as displayed, with line breaks where the name has "#"; the unbroken name is in
// Fa(pos).Bez().
QString FachGrid::BoxText(qint32 pos) const
{
    return m_boxes[pos]->toPlainText();
}

void FachGrid::setBoxText(qint32 pos, const QString& bez)
{
    // "#" is a line break; the box shows the name as plain text ("&" stays an ampersand).
    m_boxes[pos]->setPlainText(QString(bez).replace(QLatin1Char('#'), QLatin1Char('\n')));
}

// Empties the working copy of a position and keeps its position number. The box text and a double
// width are left alone, so callers clear the box and undo the layout themselves.
void FachGrid::ClearKlaFaTemp(qint32 pos)
{
    clsKlaFa& fa = m_fa[pos];
    fa.setBez(QString());
    fa.setBezZusatz(QString());
    fa.setFachID(0);
    fa.setIsLong(false);
}

void FachGrid::SetFaLongLayout(qint32 pos)
{
    // Only an odd position has its right neighbour in the same row. Position 1 is the label, and
    // 19 is the last odd one, so pos + 1 never passes 20.
    if (pos < 3 || pos > 19 || pos % 2 == 0)
        return;
    // The covered box is hidden and also disabled, and the arrow keys pass over it through
    // IsBoxEnabled. Its subject is not cleared here, so callers must make sure that the neighbour
    // is empty.
    m_boxes[pos + 1]->hide();
    m_boxes[pos + 1]->setEnabled(false);
    m_gridLayout->removeWidget(m_boxes[pos]);
    // For position 5 this is row 2 from column 0 over two columns, which covers the cell of box 6.
    m_gridLayout->addWidget(m_boxes[pos], (pos - 1) / 2, 0, 1, 2);
    m_long[pos] = true;
}

void FachGrid::RemoveFaLongLayout(qint32 pos)
{
    // Does nothing where no double width is shown, so callers may pass any position without
    // testing. m_long is set at odd positions alone, so an even one always ends here.
    if (pos < 3 || pos > 19 || !m_long[pos])
        return;
    m_gridLayout->removeWidget(m_boxes[pos]);
    // The box returns to its single cell before the neighbour is shown again, so the two do not
    // overlap.
    m_gridLayout->addWidget(m_boxes[pos], (pos - 1) / 2, (pos - 1) % 2);
    m_boxes[pos + 1]->setEnabled(true);
    m_boxes[pos + 1]->show();
    m_long[pos] = false;
}

void FachGrid::ResetGrid()
{
    // Double widths are undone before anything is cleared, so each box is back in its own cell
    // when the next loop shows it. The marked position is kept.
    for (qint32 p = 2; p <= 20; ++p)
        RemoveFaLongLayout(p);
    for (qint32 p = 2; p <= 20; ++p) {
        m_boxes[p]->setEnabled(true);
        m_boxes[p]->show();
        m_boxes[p]->clear();
        ClearKlaFaTemp(p);
    }
}

void FachGrid::PlaceStored(qint32 pos, qint32 id, const QString& bez, const QString& bez2, bool isLong)
{
    // Position 1 has no box, and positions outside the grid have no entry, so such rows are
    // ignored.
    if (pos < 2 || pos > 20)
        return;
    clsKlaFa& fa = m_fa[pos];
    fa.setFachID(id);
    fa.setBez(bez);
    fa.setBezZusatz(bez2);
    fa.setIsLong(isLong);
    // Only the text is set. Whether the subject may span two columns depends on the neighbour,
    // which may not have been placed yet, so that waits for ApplyStoredLayouts.
    setBoxText(pos, bez);
}

// A multi-column subject at 5 spans both columns when 6 is empty. With a subject at 6, or when it
// stands at 8, it stays single-width although IsLong remains set in the working copy.
void FachGrid::ApplyStoredLayouts()
{
    // Double width only where the rules allow it: at an odd position over an empty neighbour. A
    // combination stored otherwise shows single-width, so no subject is ever hidden.
    for (qint32 p = 3; p <= 19; p += 2)
        if (m_fa[p].FachID() != 0 && m_fa[p].IsLong() && m_fa[p + 1].FachID() == 0 && !m_long[p])
            SetFaLongLayout(p);
}

void FachGrid::PlaceStandard()
{
    clsKlaFaDefs defs;
    defs.setZgnDB(ZgnFacade().ZgnDB());
    // The level has to be set with setKlaSt before this call.
    defs.Init(m_klaSt);
    defs.OpenFromDB();
    // Only positions with a stored row are written; the others keep what they held, so call
    // ResetGrid first when the grid is not empty.
    for (const auto& def : defs.NewEnum())
        PlaceStored(def->Pos(), def->FachID(), def->Bez(), def->BezZusatz(), def->IsLong());
    ApplyStoredLayouts();
}

void FachGrid::SetFaSelection(qint32 pos)
{
    try {
        if (pos < 2 || pos > 20)
            return;
        // A default palette drops the old box's own colours. This comes before the new mark is
        // set, so marking the same position again ends with it marked.
        if (m_selPos >= 2 && m_selPos <= 20 && m_boxes[m_selPos]->isEnabled())
            m_boxes[m_selPos]->setPalette(QPalette());
        QPalette pal = m_boxes[pos]->palette();
        // The mark is made of the box's colours and not of its focus, so it stays visible while
        // the user works in the list and shows where "->" will insert.
        pal.setColor(QPalette::Base, pal.color(QPalette::Highlight));
        pal.setColor(QPalette::Text, pal.color(QPalette::HighlightedText));
        m_boxes[pos]->setPalette(pal);
        m_selPos = pos;
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("SetFaSelection"));
    }
}

void FachGrid::FillFasList()
{
    // Cleared before anything can fail, so without open data or after an error the list is empty
    // and shows no outdated entries.
    m_list->clear();
    try {
        clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
        if (!zgn)
            return;
        ado::Recordset rs = zgn->GetZgnDataReadForward(
            QStringLiteral("SELECT * FROM tbFas WHERE KlaSt = ? ORDER BY FaBez"), {m_klaSt});
        QList<QTreeWidgetItem*> items;
        while (!rs.IsNull() && !rs.Eof()) {
            const qint32 id = rs.Value(QStringLiteral("FaID")).toInt();
            bool placed = false;
            // The grid is compared by FachID, so a caller must update m_fa before refilling;
            // otherwise an inserted subject would still be listed and a removed one would be
            // missing.
            for (qint32 p = 2; p <= 20 && !placed; ++p)
                placed = m_fa[p].FachID() == id;
            if (!placed) {
                const int isLong = rs.Value(QStringLiteral("IsLong")).toInt();
                auto* item = new QTreeWidgetItem;
                item->setText(0, rs.Value(QStringLiteral("FaBez")).toString());
                // Zero gives "E" and any other value "M", which includes the 255 that FachDialog
                // writes.
                item->setText(1, isLong == 0 ? QStringLiteral("E") : QStringLiteral("M"));
                item->setText(2, rs.Value(QStringLiteral("FaBez2")).toString());
                item->setData(0, RoleKey, QStringLiteral("#%1").arg(id));
                item->setData(0, RoleID, id);
                item->setData(0, RoleIsLong, isLong);
                items.append(item);
            }
            rs.MoveNext();
        }
        // The rows are added together after reading, in the order of the query; if reading throws,
        // none are shown.
        m_list->addTopLevelItems(items);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("FillFasList"));
    }
}

void FachGrid::SelectListEntry(qint32 faID)
{
    if (m_list->topLevelItemCount() == 0)
        return;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        // With 0 the first row matches at once. An id that the list does not hold leaves the
        // selection as it is.
        if (faID == 0 || item->data(0, RoleID).toInt() == faID) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
            m_list->scrollToItem(item);
            return;
        }
    }
}

void FachGrid::UpdateListButtons()
{
    const bool sel = !m_list->selectedItems().isEmpty();
    m_cmdInsert->setEnabled(sel);
    m_cmdInsert->setDefault(sel); // Enter inserts while a subject is chosen
    m_cmdFasEdit->setEnabled(sel);
    if (m_cmdFasDel)
        m_cmdFasDel->setEnabled(sel);
    // Removing stays enabled without a subject at the mark; cmdRemove_Click checks the position
    // itself and then does nothing.
    m_cmdRemove->setEnabled(true);
    m_cmdRemoveAll->setEnabled(true);
    m_cmdFasAdd->setEnabled(true);
}

bool FachGrid::IsFaPosValid(qint32 pos, bool isLong) const
{
    // A multi-column subject at 3 can cover 4 beside it. At 4 it is refused, because 5 is in the
    // next row. The range of pos is left to the caller.
    return !isLong || pos % 2 == 1;
}

void FachGrid::cmdInsert_Click()
{
    try {
        QList<QTreeWidgetItem*> sel = m_list->selectedItems();
        if (sel.isEmpty())
            return;
        QTreeWidgetItem* item = sel.first();
        // Everything needed is copied from the row now, because FillFasList deletes the items
        // later in this method.
        const QString bez = item->text(0);
        const QString bez2 = item->text(2);
        const qint32 id = item->data(0, RoleID).toInt();
        const bool isLong = item->data(0, RoleIsLong).toInt() != 0;
        const qint32 p = m_selPos;
        // m_selPos is 0 until a box has been marked, so there is no place to insert yet.
        if (p < 2 || p > 20)
            return;
        if (!IsFaPosValid(p, isLong)) {
            forms::MsgBox(QStringLiteral("Das Fach  '") + bez +
                              QStringLiteral("'  kann an der markierten Stelle nicht eingefügt werden."),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Fach einfügen"));
            window()->activateWindow();
            return;
        }
        // The old subject is taken out completely, including its double width. With its id gone
        // from m_fa, the refill below can list it again.
        if (m_fa[p].FachID() != 0 || !m_boxes[p]->toPlainText().isEmpty()) {
            RemoveFaLongLayout(p);
            m_boxes[p]->clear();
            ClearKlaFaTemp(p);
        }
        // IsFaPosValid has let only odd positions through for a multi-column subject, so p is at
        // most 19 here.
        if (isLong && p + 1 <= 20) {
            if (!m_settings.neighbourOnlyWhenUsed || m_fa[p + 1].FachID() != 0) {
                // The neighbour is emptied before it is covered. Otherwise its subject would
                // remain in m_fa behind a hidden box and also be missing from the list.
                RemoveFaLongLayout(p + 1);
                m_boxes[p + 1]->clear();
                ClearKlaFaTemp(p + 1);
            }
        }
        setBoxText(p, bez);
        clsKlaFa& fa = m_fa[p];
        fa.setFachID(id);
        fa.setBez(bez);
        fa.setBezZusatz(bez2);
        fa.setIsLong(isLong);
        if (isLong)
            SetFaLongLayout(p);
        // Follows the change of m_fa, from which the list is filtered: the inserted subject
        // disappears and displaced ones of this level come back.
        FillFasList();
        // Selecting the first row keeps "->" enabled as long as subjects are left, so the user can
        // mark the next box and go on.
        SelectListEntry();
        UpdateListButtons();
        // Sent last, so a receiver finds grid, list and buttons already up to date.
        Q_EMIT FaChanged();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("cmdInsert_Click"));
    }
}

void FachGrid::cmdRemove_Click()
{
    try {
        const qint32 p = m_selPos;
        if (p < 2 || p > 20 || m_fa[p].FachID() == 0)
            return;
        // Copied before ClearKlaFaTemp sets it to 0; it is needed to find the subject in the
        // refilled list.
        const qint32 id = m_fa[p].FachID();
        // For a multi-column subject this also brings back the empty box to its right.
        RemoveFaLongLayout(p);
        m_boxes[p]->clear();
        ClearKlaFaTemp(p);
        FillFasList();
        // The removed subject is selected again if the list holds it. As the mark has not moved,
        // "->" would put it back at the same position.
        SelectListEntry(id);
        UpdateListButtons();
        Q_EMIT FaChanged();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("cmdRemove_Click"));
    }
}

void FachGrid::cmdRemoveAll_Click()
{
    try {
        // Must be found out before ResetGrid empties the working copy.
        bool had = false;
        for (qint32 p = 2; p <= 20; ++p)
            had = had || m_fa[p].FachID() != 0;
        ResetGrid();
        FillFasList();
        SelectListEntry();
        UpdateListButtons();
        // On an empty grid had is false, so the signal then depends on the setting alone.
        if (had || m_settings.removeAllAlwaysChanges)
            Q_EMIT FaChanged();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("cmdRemoveAll_Click"));
    }
}

void FachGrid::cmdFasAdd_Click()
{
    try {
        forms::WaitCursor wait;
        dlg_FachAdd dlg(window());
        dlg.Init(m_klaSt);
        forms::Exec(dlg);
        if (!dlg.IsCanceled()) {
            FillFasList();
            // 0 would make SelectListEntry choose the first row, so a missing id is passed as -1,
            // which is compared like an ordinary id.
            SelectListEntry(dlg.FachID() != 0 ? dlg.FachID() : -1);
        }
        UpdateListButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("cmdFasAdd_Click"));
    }
}

void FachGrid::cmdFasEdit_Click()
{
    try {
        QList<QTreeWidgetItem*> sel = m_list->selectedItems();
        if (sel.isEmpty())
            return;
        QTreeWidgetItem* item = sel.first();
        // The id is kept in a local because the refill after the dialog deletes the row it came
        // from.
        const qint32 id = item->data(0, RoleID).toInt();
        forms::WaitCursor wait;
        dlg_FachEdit dlg(window());
        dlg.setActiveKlaBez(m_activeKlaBez);
        dlg.Init(m_klaSt, id, item->text(0), item->text(2), item->data(0, RoleIsLong).toInt() != 0);
        forms::Exec(dlg);
        if (!dlg.IsCanceled()) {
            // Refilling the list is enough: it offers only subjects that do not stand in the grid,
            // so no box shows the edited one.
            FillFasList();
            SelectListEntry(id);
        }
        UpdateListButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("cmdFasEdit_Click"));
    }
}

void FachGrid::focusBox(qint32 pos)
{
    m_boxes[pos]->setFocus(Qt::OtherFocusReason);
    SetFaSelection(pos); // also when the window is not active (the mark follows the move)
}

// Handles the keys that FachBox passes on. The arrows move the mark among the boxes, and other
// keys without a case are dropped.
void FachGrid::onBoxKey(qint32 p, int key)
{
    try {
        switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // Deleting goes through the button, so it follows the same path as a click and acts on
            // the marked position.
            if (m_cmdRemove->isEnabled())
                post(m_cmdRemove);
            break;
        case Qt::Key_Down: {
            const qint32 last = p % 2 == 0 ? 20 : 19;
            // Steps of two stay in the column and pass over covered boxes: from 4, with 5 spanning
            // both columns, 6 is skipped and the mark goes to 8. At the bottom nothing moves.
            for (qint32 q = p + 2; q <= last; q += 2)
                if (IsBoxEnabled(q)) {
                    focusBox(q);
                    break;
                }
            break;
        }
        case Qt::Key_Up: {
            // Position 3 is reached from below too.
            const qint32 first = p % 2 == 0 ? 2 : 3;
            for (qint32 q = p - 2; q >= first; q -= 2)
                if (IsBoxEnabled(q)) {
                    focusBox(q);
                    break;
                }
            break;
        }
        case Qt::Key_Left:
            // From position 2 there is nothing to reach, as its left neighbour is the label.
            if (p % 2 == 0 && p >= 4 && IsBoxEnabled(p - 1))
                focusBox(p - 1);
            break;
        case Qt::Key_Right:
            // When the box spans both columns its right neighbour is disabled, so the mark stays.
            if (p % 2 == 1 && IsBoxEnabled(p + 1))
                focusBox(p + 1);
            break;
        default:
            break;
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("ed_Fach_KeyDown"));
    }
}

void FachGrid::HookBoxes()
{
    try {
        QList<QWidget*> viewports;
        // Mouse events of a text edit arrive at its viewport, so that widget is hooked and not the
        // box itself.
        for (qint32 p = 2; p <= 20; ++p)
            viewports.append(m_boxes[p]->viewport());
        mod_Sys::HookFachTextboxes(viewports);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_settings.module, QStringLiteral("Hook_Textboxes"));
    }
}

// The destructor calls this too, whether or not HookBoxes ran before. Errors are not caught here.
void FachGrid::UnhookBoxes()
{
    QList<QWidget*> viewports;
    for (qint32 p = 2; p <= 20; ++p)
        if (m_boxes[p])
            viewports.append(m_boxes[p]->viewport());
    mod_Sys::UnhookFachTextboxes(viewports);
}
