/*
 * Lets the teacher browse and edit the bank of proposal texts: a tree of kinds, areas, criteria
 * and grades on the left, and on the right a stack with the bank's details, a list or an
 * empty-list panel. Selecting a node runs tvwGroups_NodeClick, which picks the list; the list type
 * set there decides what the buttons do. Criteria are handled through m_krits and proposals
 * through mobjTexte, both dropped when another node is selected. Changes go to the bank first,
 * then the list is filled again from it. Cut and copied proposals wait in m_clipboard, and
 * m_cutFrom remembers where an unpasted cut came from.
 */
#include "textbank/frmTexteMan.h"

#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "dblib/TextKinds.h"
#include "model/ProposalText.h"
#include "model/clsDBTextData.h"
#include "model/clsText.h"
#include "model/clsTextKrits.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "textbank/clsTexte.h"
#include "textbank/frmTextEdit.h"
#include "textbank/frmTexteManKrit.h"
#include "textbank/frmTexteManTextAdd.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString FormName = QStringLiteral("frmTexteMan");
constexpr int KeyRole = Qt::UserRole;

// Called from inside the catch blocks, so the exception is still the current one while the handler
// runs.
void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}

// The first word of the heading over the right side. It depends on the list type, so
// tvwGroups_NodeClick asks for it after the list has been built. The details of the bank fall
// under the default.
QString TitleWord(int listType)
{
    switch (listType) {
    case frmTexteMan::BerList:
        return QStringLiteral(" Textbereiche");
    case frmTexteMan::KritList:
        return QStringLiteral(" Textkriterien");
    case frmTexteMan::NotenList:
        return QStringLiteral(" Beurteilungsnoten");
    case frmTexteMan::TexteList:
        return QStringLiteral(" Textvorschläge");
    default:
        return QStringLiteral(" Eigenschaften");
    }
}

// The part of a key (0-based) as a number; 0 when the key has no such part.
int KeyPart(const QTreeWidgetItem* node, int part)
{
    const QStringList parts = frmTexteMan::NodeKey(node).split(QLatin1Char('.'));
    if (part >= parts.size())
        return 0;
    // For "#2.5.17", part 0 is "#2" and gives 2 once the sign is off, part 2 gives 17, and part 3
    // lies beyond the end and gives 0. The empty key of the root splits into one empty part, which
    // also converts to 0.
    QString s = parts.at(part);
    if (part == 0 && s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    return s.toInt();
}

QPushButton* ActButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter would
    // then press it while the focus is on the button or on a widget that passes the key on.
    b->setAutoDefault(false);
    b->setMinimumWidth(forms::TwipsToPixelsX(1200));
    return b;
}
} // namespace

// Builds the widgets, then the tab order, then the connections, and calls fLoad last. fLoad
// already fills labels and the tree and sizes the grid, so it needs all the widgets in place.
frmTexteMan::frmTexteMan(QWidget* parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Textvorschläge-Manager"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    tvwGroups = new QTreeWidget(this);
    tvwGroups->setObjectName(QStringLiteral("tvwGroups"));
    tvwGroups->setHeaderHidden(true);
    tvwGroups->setColumnCount(1);
    tvwGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long kind titles scroll rather than being cut.
    tvwGroups->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With stretching on, the single column would be fitted to the tree's width and the sizing by
    // contents would have no effect on it.
    tvwGroups->header()->setStretchLastSection(false);

    auto* right = new QWidget(this);
    lblInhalt = new QLabel(right);
    lblInhalt->setObjectName(QStringLiteral("lblInhalt"));
    QFont bold = font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    lblInhalt->setFont(bold);
    lblInhalt->setTextFormat(Qt::PlainText);
    // A label leaves its background to its parent unless this is set, so the dark colour chosen
    // below would not show.
    lblInhalt->setAutoFillBackground(true);
    {
        QPalette pal = lblInhalt->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
        lblInhalt->setPalette(pal);
    }
    lblInhalt->setMinimumHeight(forms::TwipsToPixelsY(552));
    // The heading repeats the node's text, which can be long. Ignoring its width keeps a long
    // criterion from widening the right side or blocking the splitter; the full text is in the
    // tooltip.
    lblInhalt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    // Three pages share this place: the details of the bank, the grid for the lists, and a grey
    // panel. The panel also covers the grid while proposals or criteria are being read.
    m_stack = new QStackedWidget(right);
    grdData = new QTableWidget(m_stack);
    grdData->setObjectName(QStringLiteral("grdData"));
    grdData->setFont(small);
    grdData->horizontalHeader()->hide();
    grdData->verticalHeader()->hide();
    grdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdData->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The commands on several rows take a first and a last row and handle everything between them.
    // SelectedRows depends on the selection being a single block.
    grdData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grdData->setWordWrap(true);
    // The text column is sized to the free width by SetListGridLayout, so there is nothing to
    // scroll to sideways. The vertical bar stays visible because textColumnWidth subtracts its
    // width whether or not the rows fill the grid.
    grdData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without the focus the selection shows in the button colour, so the teacher sees where the
    // keys act.
    grdData->setStyleSheet(QStringLiteral("QTableWidget:!focus { selection-background-color: palette(button);"
                                          " selection-color: palette(window-text); }"));

    picDBDetail = new QWidget(m_stack);
    picDBDetail->setObjectName(QStringLiteral("picDBDetail"));
    la_DBDetailFile = new QLabel(picDBDetail);
    la_DBDetailFile->setObjectName(QStringLiteral("la_DBDetailFile"));
    la_DBDetailDir = new QLabel(picDBDetail);
    la_DBDetailDir->setObjectName(QStringLiteral("la_DBDetailDir"));
    la_DBDetailLastupd = new QLabel(picDBDetail);
    la_DBDetailLastupd->setObjectName(QStringLiteral("la_DBDetailLastupd"));
    {
        auto* g = new QGridLayout(picDBDetail);
        const QStringList captions = {QStringLiteral("Datei:"), QStringLiteral("Verzeichnis:"),
                                      QStringLiteral("Letzte Änderung:")};
        const QList<QLabel*> values = {la_DBDetailFile, la_DBDetailDir, la_DBDetailLastupd};
        QFont b = font();
        b.setBold(true);
        for (int i = 0; i < 3; ++i) {
            auto* c = new QLabel(captions.at(i), picDBDetail);
            c->setFont(b);
            g->addWidget(c, i, 0, Qt::AlignLeft | Qt::AlignTop);
            values.at(i)->setTextFormat(Qt::PlainText);
            values.at(i)->setWordWrap(true);
            values.at(i)->setTextInteractionFlags(Qt::TextSelectableByMouse);
            g->addWidget(values.at(i), i, 1, Qt::AlignTop);
        }
        g->setColumnStretch(1, 1);
        // The empty row below the three lines takes up the spare height, so the lines stay
        // together at the top.
        g->setRowStretch(3, 1);
    }

    picNoData = new QWidget(m_stack);
    picNoData->setObjectName(QStringLiteral("picNoData"));
    picNoData->setAutoFillBackground(true);
    {
        QPalette pal = picNoData->palette();
        pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        picNoData->setPalette(pal);
    }
    lblNoData = new QLabel(picNoData);
    lblNoData->setObjectName(QStringLiteral("lblNoData"));
    {
        QFont b = font();
        b.setBold(true);
        lblNoData->setFont(b);
        QPalette pal = lblNoData->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        lblNoData->setPalette(pal);
        lblNoData->setAlignment(Qt::AlignCenter);
        auto* l = new QVBoxLayout(picNoData);
        l->addWidget(lblNoData, 0, Qt::AlignCenter);
    }
    m_stack->addWidget(picDBDetail);
    m_stack->addWidget(grdData);
    m_stack->addWidget(picNoData);

    picBtnsAct = new QWidget(right);
    picBtnsAct->setObjectName(QStringLiteral("picBtnsAct"));
    fraGeschl = new QGroupBox(QStringLiteral("Geschl."), picBtnsAct);
    fraGeschl->setObjectName(QStringLiteral("fraGeschl"));
    optGeschlM = new QRadioButton(QStringLiteral("m"), fraGeschl);
    optGeschlM->setObjectName(QStringLiteral("optGeschlM"));
    optGeschlM->setChecked(true);
    optGeschlW = new QRadioButton(QStringLiteral("w"), fraGeschl);
    optGeschlW->setObjectName(QStringLiteral("optGeschlW"));
    {
        auto* l = new QVBoxLayout(fraGeschl);
        l->addWidget(optGeschlM);
        l->addWidget(optGeschlW);
    }
    cmdAdd = ActButton(QStringLiteral("&Hinzufügen..."), QStringLiteral("cmdAdd"), picBtnsAct);
    cmdEdit = ActButton(QStringLiteral("&Ändern..."), QStringLiteral("cmdEdit"), picBtnsAct);
    cmdDelete = ActButton(QStringLiteral("&Löschen"), QStringLiteral("cmdDelete"), picBtnsAct);
    cmdCut = ActButton(QStringLiteral("Ausschneiden"), QStringLiteral("cmdCut"), picBtnsAct);
    cmdCopy = ActButton(QStringLiteral("&Kopieren"), QStringLiteral("cmdCopy"), picBtnsAct);
    cmdPaste = ActButton(QStringLiteral("Einfügen"), QStringLiteral("cmdPaste"), picBtnsAct);
    {
        auto* l = new QGridLayout(picBtnsAct);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(fraGeschl, 0, 0, 2, 1);
        l->addWidget(cmdAdd, 0, 1);
        l->addWidget(cmdEdit, 0, 2);
        l->addWidget(cmdDelete, 0, 3);
        l->addWidget(cmdCut, 1, 1);
        l->addWidget(cmdCopy, 1, 2);
        l->addWidget(cmdPaste, 1, 3);
    }
    {
        auto* l = new QVBoxLayout(right);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(lblInhalt);
        l->addWidget(m_stack, 1);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(picBtnsAct);
        l->addLayout(row);
    }

    picDivider = new QSplitter(Qt::Horizontal, this);
    picDivider->setObjectName(QStringLiteral("picDivider"));
    // Without this a pane could be dragged shut in spite of the minimum widths set below.
    picDivider->setChildrenCollapsible(false);
    picDivider->setHandleWidth(forms::TwipsToPixelsX(75));
    picDivider->addWidget(tvwGroups);
    picDivider->addWidget(right);
    picDivider->setStretchFactor(1, 1);
    // The tree keeps more than 1000 twips, the list more than its buttons.
    tvwGroups->setMinimumWidth(forms::TwipsToPixelsX(1000) + 1);
    // The size hint is right only once the button panel has its layout and its buttons, so this
    // has to follow the block that builds them.
    right->setMinimumWidth(picBtnsAct->sizeHint().width() + 1);
    // Handle 1 is the bar in front of the second pane, that is, the one between tree and list. It
    // exists once both panes have been added. Its mouse release is caught in eventFilter.
    picDivider->handle(1)->installEventFilter(this);

    picBtns = new QWidget(this);
    picBtns->setObjectName(QStringLiteral("picBtns"));
    cmdClose = new QPushButton(QStringLiteral("&Schließen"), picBtns);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("?"), picBtns);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    cmdHelp->setFixedWidth(forms::TwipsToPixelsX(360));
    {
        auto* l = new QHBoxLayout(picBtns);
        l->setContentsMargins(0, 0, 0, 0);
        l->addStretch();
        l->addWidget(cmdClose);
        l->addWidget(cmdHelp);
    }

    // A hidden label that goes to clsTexte::FillGrid together with the grid. It has the same small
    // font and the same word wrap as the grid; a change to the grid's font has to be made here
    // too.
    la_CheckHeight = new QLabel(this);
    la_CheckHeight->setObjectName(QStringLiteral("la_CheckHeight"));
    la_CheckHeight->setFont(small);
    la_CheckHeight->setWordWrap(true);
    la_CheckHeight->hide();

    auto* top = new QVBoxLayout(this);
    top->addWidget(picDivider, 1);
    top->addWidget(picBtns);

    // Without an explicit order Qt would follow the order in which the widgets were created, which
    // differs from the way they are laid out here.
    setTabOrder(tvwGroups, grdData);
    setTabOrder(grdData, optGeschlM);
    setTabOrder(optGeschlM, optGeschlW);
    setTabOrder(optGeschlW, cmdAdd);
    setTabOrder(cmdAdd, cmdEdit);
    setTabOrder(cmdEdit, cmdDelete);
    setTabOrder(cmdDelete, cmdCut);
    setTabOrder(cmdCut, cmdCopy);
    setTabOrder(cmdCopy, cmdPaste);
    setTabOrder(cmdPaste, cmdClose);
    setTabOrder(cmdClose, cmdHelp);

    // Kinds and areas, types 1 and 2, show an open folder while they are current and a closed one
    // otherwise. Criteria and grades keep the icon they were built with. Either pointer can be
    // null, for example before the first selection.
    connect(tvwGroups, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* cur, QTreeWidgetItem* prev) {
                if (prev && GetNodeType(prev) != 0 && GetNodeType(prev) < 3)
                    prev->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
                if (cur && GetNodeType(cur) != 0 && GetNodeType(cur) < 3)
                    cur->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
                if (cur)
                    tvwGroups_NodeClick(cur);
            });
    connect(tvwGroups, &QTreeWidget::itemExpanded, this, &frmTexteMan::tvwGroups_Expand);
    connect(grdData, &QTableWidget::itemSelectionChanged, this, &frmTexteMan::RefreshButtons);
    connect(grdData, &QTableWidget::cellDoubleClicked, this, &frmTexteMan::grdData_DblClick);
    connect(picDivider, &QSplitter::splitterMoved, this, &frmTexteMan::RefreshDlgAfterSplitChanged);
    // The two radio buttons exclude each other, so the toggling of this one reports a change in
    // both directions. The choice is kept for later lists too; a proposal list on view is filled
    // again at once.
    connect(optGeschlM, &QRadioButton::toggled, this, [this] {
        m_IsGeschlM = optGeschlM->isChecked();
        if (m_ListType == TexteList)
            RefreshTexte();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmTexteMan::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmTexteMan::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTexteMan::cmdDelete_Click);
    connect(cmdCut, &QPushButton::clicked, this, &frmTexteMan::cmdCut_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmTexteMan::cmdCopy_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &frmTexteMan::cmdPaste_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("44")); });

    fLoad();
}

frmTexteMan::~frmTexteMan()
{
    // The child widgets are destroyed by the base class, after the members of this class are gone.
    // A signal sent on the way, such as a change of the tree's current item, must no longer reach
    // the slots here.
    forms::DisconnectChildren(this);
}

// To be called before a proposal list is shown. The value sets the number of grid columns and is
// handed to each new clsTexte, so changing it under a filled list would leave the two at odds.
void frmTexteMan::Init(bool vIsTextNrOn)
{
    m_IsTextNrOn = vIsTextNrOn;
}

// Asked for anew at each use rather than kept in a member. The result is null while there is no
// application object, and the callers check for it.
clsDBTextData* frmTexteMan::db() const
{
    return mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
}

void frmTexteMan::fLoad()
{
    try {
        m_activated = false;
        m_IsGeschlM = true;
        const QRect screen = QApplication::primaryScreen()
                                 ? QApplication::primaryScreen()->availableGeometry()
                                 : QRect(0, 0, 1024, 768);
        // The window takes 90 percent of the free screen area and is centred in it: on 1920 by
        // 1080 it is 1728 by 972 and starts at 96, 54 from the area's corner.
        resize(int(screen.width() * 0.9), int(screen.height() * 0.9));
        move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 2);
        const int inner = width() - 2 * layout()->contentsMargins().left();
        // The tree gets 40 percent of the width within the margins. The list gets the remainder by
        // subtraction, so rounding loses no pixel: of 1001 the tree has 400 and the list 601.
        picDivider->setSizes({int(inner * 0.4), inner - int(inner * 0.4)});
        // The details are read before the tree is built, because their result decides whether
        // there is a tree at all. showEvent uses the same flag to close the window again.
        m_bankUnread = !SetDbDetails();
        RefreshDlgAfterSplitChanged();
        // A bank said unreadable gives nothing to browse: what the window showed of it would come from
        // the medium that failed all the same, through the connection opened before.
        if (!m_bankUnread)
            ShowOrdner();
    } catch (...) {
        Report(QStringLiteral("fLoad"));
    }
}

void frmTexteMan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The start work is done at the first showing. Selecting the root again at a later one would
    // take the teacher away from the node she was working on.
    if (m_activated)
        return;
    m_activated = true;
    // After the sentence that the bank cannot be read, the window does not stay open on it. Closed
    // from its event loop, which has not begun yet.
    if (m_bankUnread) {
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    fActivate();
}

// Opens the window on the root, which shows the bank's details. Without a tree there is no root
// and nothing is selected.
void frmTexteMan::fActivate()
{
    try {
        tvwGroups->setFocus();
        QTreeWidgetItem* root = tvwGroups->topLevelItem(0);
        if (!root)
            return;
        // Setting an item that is current already sends no signal, so the click handler is then
        // called directly. In the other case the signal calls it, and a direct call as well would
        // do the work twice.
        if (tvwGroups->currentItem() == root)
            tvwGroups_NodeClick(root);
        else
            tvwGroups->setCurrentItem(root);
    } catch (...) {
        Report(QStringLiteral("fActivate"));
    }
}

// --- keys ------------------------------------------------------------------------------------------

QString frmTexteMan::NodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

// The level of a node is the number of parts in its key: 0 for the root, 1 for a kind, 2 for an
// area, 3 for a criterion, 4 for a grade. The root needs the check for an empty key, since
// splitting an empty string still gives one part. More than four parts count as 0 as well.
int frmTexteMan::GetNodeType(const QTreeWidgetItem* node)
{
    const QString key = NodeKey(node);
    if (key.isEmpty())
        return 0;
    const int parts = int(key.split(QLatin1Char('.')).size());
    return parts >= 1 && parts <= 4 ? parts : 0;
}

int frmTexteMan::GetNodeTextArt(const QTreeWidgetItem* node)
{
    return KeyPart(node, 0);
}

int frmTexteMan::GetNodeTextBer(const QTreeWidgetItem* node)
{
    return KeyPart(node, 1);
}

int frmTexteMan::GetNodeKritID(const QTreeWidgetItem* node)
{
    return KeyPart(node, 2);
}

int frmTexteMan::GetNodeNote(const QTreeWidgetItem* node)
{
    return KeyPart(node, 3);
}

// Goes through the tree level by level and returns the first node with this key, or null. It sees
// just the nodes built so far: a criterion in a kind that was never expanded is not found. An
// empty key finds the root.
QTreeWidgetItem* frmTexteMan::FindNode(const QString& key) const
{
    QList<QTreeWidgetItem*> todo;
    for (int i = 0; i < tvwGroups->topLevelItemCount(); ++i)
        todo.append(tvwGroups->topLevelItem(i));
    while (!todo.isEmpty()) {
        QTreeWidgetItem* n = todo.takeFirst();
        if (NodeKey(n) == key)
            return n;
        for (int i = 0; i < n->childCount(); ++i)
            todo.append(n->child(i));
    }
    return nullptr;
}

// --- tree ------------------------------------------------------------------------------------------

void frmTexteMan::ShowOrdner()
{
    try {
        // While the tree is cleared and filled, changes of its current item must not reach the
        // click handler, which would build lists for nodes that are about to vanish.
        const QSignalBlocker block(tvwGroups);
        tvwGroups->clear();
        clsApp* app = mod_Main::gobjApp;
        const QString dbName = app && app->Settings() ? app->Settings()->TextDB() : QString();
        auto* root = new QTreeWidgetItem(
            tvwGroups, {QStringLiteral("Text-Datenbank  < ") + dbName + QStringLiteral(" >")});
        root->setData(0, KeyRole, QString());
        root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
        // Kinds and areas come from fixed lists and need no look into the bank. The criteria below
        // them are read when a kind is expanded for the first time, which keeps opening the window
        // quick.
        for (int art = 1; art <= 4; ++art) {
            const QString artKey = QStringLiteral("#") + QString::number(art);
            auto* kind = new QTreeWidgetItem(root, {app ? app->GetTextArtBez(art) : QString()});
            kind->setData(0, KeyRole, artKey);
            kind->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
            for (int ber : TextKinds::Areas(art)) {
                auto* area = new QTreeWidgetItem(kind, {QStringLiteral("Bereich  < ") +
                                                        (app ? app->GetTextBerBez(ber) : QString()) +
                                                        QStringLiteral(" >")});
                area->setData(0, KeyRole, QString(artKey + QLatin1Char('.') + QString::number(ber)));
                area->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
            }
        }
        root->setExpanded(true);
    } catch (...) {
        Report(QStringLiteral("ShowOrdner"));
    }
}

void frmTexteMan::tvwGroups_Expand(QTreeWidgetItem* node)
{
    try {
        // Only a kind node loads anything. If its first area has children, the kind counts as
        // loaded. If that area has no criteria, the check lets each further expansion through, and
        // ExpandNodeTextArt then reads the areas that are still empty.
        if (GetNodeType(node) != 1 || node->childCount() == 0 || node->child(0)->childCount() > 0)
            return;
        forms::WaitCursor wait;
        ExpandNodeTextArt(node);
    } catch (...) {
        Report(QStringLiteral("tvwGroups_Expand"));
    }
}

void frmTexteMan::ExpandNodeTextArt(QTreeWidgetItem* kindNode)
{
    try {
        // A bank that could not be read has said why once: the other areas are not read to say it again.
        for (int i = 0; i < kindNode->childCount(); ++i) {
            QTreeWidgetItem* area = kindNode->child(i);
            if (area->childCount() == 0 && !ShowOrdnerKrits(area))
                return;
        }
    } catch (...) {
        Report(QStringLiteral("ExpandNodeTextArt"));
    }
}

// Adds the criteria of one area below its node. False means that the bank gave no list, which
// tells ExpandNodeTextArt and RebuildArea to stop. An area without criteria is no failure: it gets
// no children and returns true. The area must have no children when this is called, or they would
// appear twice.
bool frmTexteMan::ShowOrdnerKrits(QTreeWidgetItem* areaNode)
{
    try {
        const int art = GetNodeTextArt(areaNode);
        const int ber = GetNodeTextBer(areaNode);
        clsDBTextData* data = db();
        if (!data)
            return false;
        std::shared_ptr<clsTextKrits> krits = data->GetTextKrits(art, ber);
        if (!krits)
            return false;
        const QString areaKey = NodeKey(areaNode);
        for (const auto& krit : *krits) {
            const QString kritKey = areaKey + QLatin1Char('.') + QString::number(krit->KritID());
            auto* node = new QTreeWidgetItem(
                areaNode, {QStringLiteral("Kriterium  < ") + krit->KritText() + QStringLiteral(" >")});
            node->setData(0, KeyRole, kritKey);
            // Proposals of kind 4 have no grades, so the criterion is the last level here and gets
            // a file icon. In the other kinds it is a folder holding grades 1 to 6.
            if (art == 4) {
                node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
                continue;
            }
            node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
            for (int g = 1; g <= 6; ++g) {
                auto* grade = new QTreeWidgetItem(node, {QStringLiteral("Note  ") + QString::number(g)});
                grade->setData(0, KeyRole, QString(kritKey + QLatin1Char('.') + QString::number(g)));
                grade->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            }
        }
        return true;
    } catch (...) {
        Report(QStringLiteral("ShowOrdnerKrits"));
        return false;
    }
}

// Shows on the right what belongs to the node. It runs on each change of the current item and,
// from fActivate, for a root that is current already. The Show methods set m_ListType, so the
// title and the buttons have to come after them.
void frmTexteMan::tvwGroups_NodeClick(QTreeWidgetItem* node)
{
    try {
        forms::WaitCursor wait;
        // Dropped before anything new is read. If reading fails, the commands find no data instead
        // of acting on the criteria or proposals of the node left behind.
        mobjTexte.reset();
        m_krits.reset();
        const int type = GetNodeType(node);
        m_NodeKind = type == 0 ? 0 : GetNodeTextArt(node);
        switch (type) {
        case 0:
            ShowDBDetailView();
            break;
        case 1:
            ShowBerList(m_NodeKind);
            break;
        case 2:
            ShowKritList(m_NodeKind, GetNodeTextBer(node));
            break;
        case 3:
            // A criterion of kind 4 leads straight to its proposals, with 0 standing for no grade.
            // In the other kinds it leads to the list of grades, and the proposals come one level
            // deeper.
            if (m_NodeKind == 4)
                ShowTexteList(m_NodeKind, GetNodeTextBer(node), GetNodeKritID(node), 0);
            else
                ShowNotenList();
            break;
        case 4:
            ShowTexteList(m_NodeKind, GetNodeTextBer(node), GetNodeKritID(node), GetNodeNote(node));
            break;
        default:
            break;
        }
        const QString title =
            TitleWord(m_ListType) + QStringLiteral(" für  \" ") + node->text(0) + QStringLiteral(" \"");
        lblInhalt->setText(title);
        lblInhalt->setToolTip(title);
        RefreshButtons();
    } catch (...) {
        Report(QStringLiteral("tvwGroups_NodeClick"));
    }
}

// --- lists -----------------------------------------------------------------------------------------

void frmTexteMan::ShowDBDetailView()
{
    m_ListType = DBDetail;
    m_stack->setCurrentWidget(picDBDetail);
}

// Lists the areas of a kind without asking the bank. The list is just for viewing: RefreshButtons
// enables no command for this type, and the same holds for the list of grades.
void frmTexteMan::ShowBerList(int textArt)
{
    m_ListType = BerList;
    m_stack->setCurrentWidget(grdData);
    SetListGridLayout(true);
    grdData->setRowCount(0);
    clsApp* app = mod_Main::gobjApp;
    const QList<int> areas = TextKinds::Areas(textArt);
    for (int i = 0; i < areas.size(); ++i) {
        grdData->insertRow(i);
        grdData->setItem(i, 0, new QTableWidgetItem(app ? app->GetTextBerBez(areas.at(i)) : QString()));
    }
    if (!areas.isEmpty())
        grdData->setCurrentCell(0, 0);
}

void frmTexteMan::ShowKritList(int textArt, int textBer)
{
    m_ListType = KritList;
    // The empty panel stays up until the outcome is known. With criteria the grid replaces it,
    // with none it gets its sentence, and when the bank could not be read it remains blank, so no
    // old rows are seen under the new title.
    m_stack->setCurrentWidget(picNoData);
    lblNoData->hide();
    SetListGridLayout(true);
    grdData->setRowCount(0);
    m_krits.reset();
    clsDBTextData* data = db();
    if (!data)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Textkriterien können nicht gelesen werden."));
    m_krits = data->GetTextKrits(textArt, textBer);
    // A bank that could not be read has said why: the list stays empty.
    if (!m_krits)
        return;
    int row = 0;
    // The rows follow the order of the collection, so row r is the criterion at position r + 1.
    // EditKrit and DeleteKrits rely on this when they turn rows into positions.
    for (const auto& krit : *m_krits) {
        grdData->insertRow(row);
        grdData->setItem(row, 0, new QTableWidgetItem(krit->KritText()));
        ++row;
    }
    if (row > 0) {
        grdData->setCurrentCell(0, 0);
        m_stack->setCurrentWidget(grdData);
    } else {
        lblNoData->setText(QStringLiteral("Keine Textkriterien vorhanden."));
        lblNoData->show();
    }
}

void frmTexteMan::ShowNotenList()
{
    m_ListType = NotenList;
    m_stack->setCurrentWidget(grdData);
    SetListGridLayout(true);
    grdData->setRowCount(0);
    for (int g = 1; g <= 6; ++g) {
        grdData->insertRow(g - 1);
        grdData->setItem(g - 1, 0, new QTableWidgetItem(QStringLiteral("Note  ") + QString::number(g)));
    }
    grdData->setCurrentCell(0, 0);
}

// Creates the object that fills the grid with the proposals of one criterion and grade. It is kept
// afterwards, because the commands ask it for the IDs, numbers and texts behind the rows, and
// RefreshTexte fills the grid through it again.
void frmTexteMan::ShowTexteList(int textArt, int textBer, int kritID, int note)
{
    m_ListType = TexteList;
    m_stack->setCurrentWidget(picNoData);
    lblNoData->hide();
    SetListGridLayout(true);
    mobjTexte = std::make_unique<clsTexte>();
    // Connected before FillGrid is called, since the handler for this signal is what brings the
    // grid or the empty-list sentence into view.
    connect(mobjTexte.get(), &clsTexte::GridFilled, this, &frmTexteMan::mobjTexte_GridFilled);
    mobjTexte->setPixelTwpsY(float(forms::TwipsPerPixelY()));
    mobjTexte->setIsGeschlM(m_IsGeschlM);
    // The name has to match the form chosen, Tim with the male and Tina with the female wording.
    // RefreshTexte sets both together for the same reason.
    mobjTexte->setVorname(m_IsGeschlM ? QStringLiteral("Tim") : QStringLiteral("Tina"));
    mobjTexte->setIsTextNrOn(m_IsTextNrOn);
    // The manager always lists by ascending TextID, whatever the picker's order is set to.
    mobjTexte->setIsSortAsc(true);
    // The width is handed over in twips and is 5 pixels less than the text column. It depends on
    // m_ListType, which was set to TexteList above, as the column for the numbers is taken off for
    // that type alone.
    mobjTexte->setSizeLabelWidth(qint32(forms::PixelsToTwipsX(textColumnWidth() - 5)));
    mobjTexte->setTextArt(textArt);
    mobjTexte->setTextBer(textBer);
    mobjTexte->setKritID(kritID);
    mobjTexte->setNote(note);
    mobjTexte->FillGrid(grdData, la_CheckHeight);
}

// Fills the same list again after a change of the texts, the wording form or the width. Kind,
// area, criterion and grade are still set in mobjTexte from ShowTexteList. Without such an object
// there is no proposal list and nothing happens. The selection has to be set anew by the caller if
// it matters.
void frmTexteMan::RefreshTexte()
{
    try {
        if (!mobjTexte)
            return;
        m_stack->setCurrentWidget(picNoData);
        lblNoData->hide();
        mobjTexte->setSizeLabelWidth(qint32(forms::PixelsToTwipsX(textColumnWidth() - 5)));
        mobjTexte->setIsGeschlM(m_IsGeschlM);
        mobjTexte->setVorname(m_IsGeschlM ? QStringLiteral("Tim") : QStringLiteral("Tina"));
        mobjTexte->FillGrid(grdData, la_CheckHeight);
    } catch (...) {
        Report(QStringLiteral("RefreshTexte"));
    }
}

// Ends each filling of the grid: it aligns the cells and switches from the blank panel to the
// grid, or puts the sentence on the panel if there are no proposals. Until this runs, the panel
// set by the callers of FillGrid stays in view.
void frmTexteMan::mobjTexte_GridFilled()
{
    if (mobjTexte && mobjTexte->IsExist()) {
        // With numbers shown, column 0 holds the number and the text moves to column 1. The number
        // cells get the button colour, which sets them apart from the text.
        const int textCol = m_IsTextNrOn ? 1 : 0;
        for (int r = 0; r < grdData->rowCount(); ++r) {
            if (m_IsTextNrOn) {
                if (QTableWidgetItem* nr = grdData->item(r, 0)) {
                    nr->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
                    nr->setBackground(palette().button());
                }
            }
            if (QTableWidgetItem* text = grdData->item(r, textCol))
                text->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        m_stack->setCurrentWidget(grdData);
    } else {
        m_stack->setCurrentWidget(picNoData);
        lblNoData->setText(QStringLiteral("Keine Textvorschläge vorhanden."));
        lblNoData->show();
    }
}

// The width left for the text column. With a stack of 600 pixels and a scroll bar of 17 it is 600
// - 7 - 17 = 576; a number column of 45 leaves 531. SetListGridLayout must use the same sample
// text for that column, or the two would no longer fill the grid exactly.
int frmTexteMan::textColumnWidth() const
{
    const int p = 1;
    const int scroll = grdData->verticalScrollBar()->sizeHint().width();
    // The grid may be hidden behind the panel or the details; all three share the stack's width.
    int w = m_stack->width() - 7 * p - scroll;
    if (m_ListType == TexteList && m_IsTextNrOn) {
        QFont f = grdData->font();
        f.setPointSizeF(8);
        w -= QFontMetrics(f).horizontalAdvance(QStringLiteral(" 88888 "));
    }
    // A very narrow stack, such as one that has not been laid out yet, would give a width of zero
    // or less.
    return std::max(20, w);
}

// Sets the column widths for the current list type, which must therefore be set before. With
// forFill it also empties the grid and sets the number of columns for a new list; without it the
// rows stay, as is needed while the splitter moves.
void frmTexteMan::SetListGridLayout(bool forFill)
{
    if (m_ListType == DBDetail)
        return;
    const bool withNr = m_ListType == TexteList && m_IsTextNrOn;
    if (forFill) {
        grdData->setRowCount(0);
        grdData->setColumnCount(withNr ? 2 : 1);
    }
    const int textCol = withNr ? 1 : 0;
    if (withNr) {
        QFont f = grdData->font();
        f.setPointSizeF(8);
        grdData->setColumnWidth(0, QFontMetrics(f).horizontalAdvance(QStringLiteral(" 88888 ")));
    }
    grdData->setColumnWidth(textCol, textColumnWidth());
}

void frmTexteMan::RefreshDlgAfterSplitChanged()
{
    try {
        SetListGridLayout(false);
    } catch (...) {
        Report(QStringLiteral("RefreshDlgAfterSplitChanged"));
    }
}

void frmTexteMan::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    try {
        // A change of the window's size adapts the column widths and leaves the rows as they are.
        // Filling the list again at each step of a resize would read the proposals over and over.
        RefreshDlgAfterSplitChanged();
    } catch (...) {
        Report(QStringLiteral("fResize"));
    }
}

bool frmTexteMan::eventFilter(QObject* watched, QEvent* event)
{
    // The rows of a proposal list take their heights from the new width once, when the bar is let go.
    if (watched == picDivider->handle(1) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_ListType == TexteList) {
        forms::WaitCursor wait;
        RefreshDlgAfterSplitChanged();
        RefreshTexte();
        RefreshButtons();
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the details of the bank and returns whether the window may open on it. False is returned
// after the teacher has been told why, here or in the place that failed, so fLoad adds no message
// of its own. Without a bank object it returns true and the labels stay empty.
bool frmTexteMan::SetDbDetails()
{
    try {
        clsDBTextData* data = db();
        if (!data)
            return true;
        // A bank whose opening failed said why as it was asked for: the window does not open on it.
        if (!data->IsDBOpen())
            return false;
        la_DBDetailFile->setText(data->CurrentDBFile());
        la_DBDetailDir->setText(data->GetTextDBsDir());
        const QFileInfo file(QDir(data->GetTextDBsDir()).filePath(data->CurrentDBFile()));
        // A bank in the data folder is hers only while the report-card database beside it is. A medium
        // that fails the look at the bank tells nothing of whose it is: the folder is not judged then, for
        // the judgement would meet the same failure and say it a second time.
        clsApp* app = mod_Main::gobjApp;
        // A result of 0 means that the look met no failure. Any other value later picks the
        // wording of the cause.
        const int failedLook = FailedLookOnWay(file.filePath());
        // An empty result means there is nothing against the bank, or that the question was not
        // asked. Where it has a value, the application object exists, so the branches below may
        // use it.
        const std::optional<ZgnReconnect::Outcome> found =
            app && failedLook == 0 ? app->NotHersAt(file.filePath()) : std::nullopt;
        // A medium that went away or fails every look at the bank gives no bank to read at all: said as
        // any other step on the bank says it, naming the data folder for a bank in it (judged with the
        // folder), else the bank's own folder.
        if (found == ZgnReconnect::Outcome::Away || failedLook != 0) {
            const QString folder = file.absolutePath() + QLatin1Char('/');
            QString text;
            if (app && (found || folder.startsWith(app->DataPath())))
                text = ZgnReconnect::BankNotReadText(ZgnReconnect::Outcome::Away, app->DataPath());
            else {
                const CauseWording medium = FailedLookWording(failedLook, folder);
                text =
                    QStringLiteral("Die Textvorschläge können nicht gelesen und gespeichert werden, %1. %2")
                        .arg(medium.because, medium.action);
            }
            forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
            return false;
        }
        // A copy in her folder's place (an older copy of her stick, another database at her name): the bank
        // beside it is the copy's, and every step on it would be refused, each click on the tree again.
        if (found) {
            forms::MsgBox(ZgnReconnect::BankNotReadText(*found, app->DataPath()), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, windowTitle());
            return false;
        }
        la_DBDetailLastupd->setText(
            file.exists() ? file.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString());
    } catch (...) {
        // Said by the error handler: the window does not open on a bank it could not look at.
        Report(QStringLiteral("SetDbDetails"));
        return false;
    }
    return true;
}

// Returns the first and last selected row, counted from 0. If rows 3 to 5 are selected and 5 is
// current, the result is 3 and 5. With no current row and no selection both are -1, which
// RefreshButtons takes as no single row.
std::pair<int, int> frmTexteMan::SelectedRows() const
{
    // Rows are selected whole and in one block: its ends are the current row and the other end.
    int first = grdData->currentRow();
    int last = first;
    for (const QTableWidgetSelectionRange& r : grdData->selectedRanges()) {
        // A current row of -1 must not win the minimum, so the first range replaces it. For the
        // last row the maximum deals with -1 by itself.
        first = first < 0 ? r.topRow() : std::min(first, r.topRow());
        last = std::max(last, r.bottomRow());
    }
    return {first, last};
}

// Selects one whole row and brings it into view. A row outside the grid is ignored, so callers may
// pass a row that went away or the -1 of an empty list.
void frmTexteMan::selectRow(int row, bool toTop)
{
    if (row < 0 || row >= grdData->rowCount())
        return;
    grdData->clearSelection();
    // The last column is the text column with or without numbers, so the current cell is on the
    // text in both layouts.
    grdData->setCurrentCell(row, grdData->columnCount() - 1,
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdData->scrollToItem(grdData->item(row, grdData->columnCount() - 1),
                          toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

// Works out from the list type, the data and the selection which commands apply. It runs on each
// change of the selection and after each command. All flags start as false, so the list types not
// named here get no command and empty tooltips.
void frmTexteMan::RefreshButtons()
{
    try {
        if (!tvwGroups->currentItem())
            return;
        const auto [first, last] = SelectedRows();
        // Editing needs exactly one row, while deleting, cutting and copying take a whole block.
        const bool one = first == last && first >= 0;
        bool add = false, edit = false, del = false, cutCopy = false, paste = false;
        QString tAdd, tEdit, tDelete, tCut, tCopy, tPaste;
        if (m_ListType == KritList) {
            const bool any = m_krits && m_krits->Count() > 0;
            add = true;
            edit = any && one;
            del = any;
            tAdd = QStringLiteral("Textkriterium hinzufügen");
            tEdit = QStringLiteral("Textkriterium ändern");
            tDelete = QStringLiteral("Markierte Textkriterien löschen");
        } else if (m_ListType == TexteList) {
            const bool any = mobjTexte && mobjTexte->IsExist();
            add = true;
            edit = any && one;
            del = any;
            cutCopy = any;
            // Pasting depends on the clipboard alone, so it is also possible into an empty list
            // and under a different criterion.
            paste = m_clipboard && !m_clipboard->isEmpty();
            tAdd = QStringLiteral("Textvorschlag hinzufügen");
            tEdit = QStringLiteral("Textvorschlag ändern");
            tDelete = QStringLiteral("Markierte Textvorschläge löschen");
            tCut = QStringLiteral("Markierte Textvorschläge ausschneiden und in Zwischenablage übernehmen");
            tCopy = QStringLiteral("Markierte Textvorschläge in Zwischenablage kopieren");
            tPaste = QStringLiteral("Textvorschläge aus Zwischenablage einfügen");
        }
        cmdAdd->setEnabled(add);
        cmdEdit->setEnabled(edit);
        cmdDelete->setEnabled(del);
        cmdCut->setEnabled(cutCopy);
        cmdCopy->setEnabled(cutCopy);
        cmdPaste->setEnabled(paste);
        cmdAdd->setToolTip(tAdd);
        cmdEdit->setToolTip(tEdit);
        cmdDelete->setToolTip(tDelete);
        cmdCut->setToolTip(tCut);
        cmdCopy->setToolTip(tCopy);
        cmdPaste->setToolTip(tPaste);
    } catch (...) {
        Report(QStringLiteral("RefreshButtons"));
    }
}

void frmTexteMan::grdData_DblClick()
{
    try {
        // A double click goes through the edit button and so follows the same rule as the button.
        // On areas and grades, where editing is off, it does nothing.
        if (!cmdEdit->isEnabled())
            return;
        cmdEdit->setFocus();
        forms::PostClick(cmdEdit);
    } catch (...) {
        Report(QStringLiteral("grdData_DblClick"));
    }
}

// --- commands --------------------------------------------------------------------------------------

void frmTexteMan::cmdAdd_Click()
{
    if (m_ListType == KritList)
        AddKrit();
    else if (m_ListType == TexteList)
        AddText();
    RefreshButtons();
}

void frmTexteMan::cmdEdit_Click()
{
    if (m_ListType == KritList)
        EditKrit();
    else if (m_ListType == TexteList)
        EditText();
    RefreshButtons();
}

void frmTexteMan::cmdDelete_Click()
{
    if (m_ListType == KritList)
        DeleteKrits();
    else if (m_ListType == TexteList)
        DeleteTexte();
    RefreshButtons();
}

// Reads the criteria of the current area again after one was added, changed or deleted, first into
// the tree and then into the list. The current node is the area itself here, since m_krits is set
// just by the list that an area shows.
void frmTexteMan::RebuildArea()
{
    QTreeWidgetItem* area = tvwGroups->currentItem();
    if (!area || !m_krits)
        return;
    // Kind and area are taken out first, because ShowKritList drops m_krits before it reads the
    // new collection.
    const int art = m_krits->TextArt();
    const int ber = m_krits->TextBer();
    {
        // Removing the nodes must not start the click handler, which would drop m_krits and build
        // the list in the middle of this work. takeChild hands the node over to the caller, hence
        // the delete.
        const QSignalBlocker block(tvwGroups);
        while (area->childCount() > 0)
            delete area->takeChild(0);
        if (!ShowOrdnerKrits(area))
            return;
    }
    ShowKritList(art, ber);
}

void frmTexteMan::AddKrit()
{
    try {
        frmTexteManKrit dlg(this);
        dlg.Init(0, m_krits);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        RebuildArea();
        // RebuildArea has replaced the collection, so the criterion is looked up by its ID. Its
        // position in the collection is also its row in the grid.
        int pos = 0;
        for (const auto& krit : *m_krits) {
            if (krit->KritID() == dlg.KritID()) {
                selectRow(pos, false);
                break;
            }
            ++pos;
        }
    } catch (...) {
        Report(QStringLiteral("AddKrit"));
    }
}

void frmTexteMan::EditKrit()
{
    try {
        if (!m_krits)
            return;
        // Rows count from 0 and the collection from 1: row 2 is Item(3).
        const auto krit = m_krits->Item(grdData->currentRow() + 1);
        if (!krit)
            return;
        frmTexteManKrit dlg(this);
        dlg.Init(1, m_krits);
        dlg.setKritID(krit->KritID());
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        RebuildArea();
        int pos = 0;
        for (const auto& k : *m_krits) {
            if (k->KritID() == dlg.KritID()) {
                selectRow(pos, false);
                break;
            }
            ++pos;
        }
    } catch (...) {
        Report(QStringLiteral("EditKrit"));
    }
}

void frmTexteMan::DeleteKrits()
{
    try {
        if (!m_krits || m_krits->Count() == 0)
            return;
        const auto [r1, r2] = SelectedRows();
        // From here on the numbers are positions in the collection, one more than the rows. Rows 1
        // to 3 become positions 2 to 4, and the loop below deletes 4, 3 and then 2.
        const int first = r1 + 1;
        const int last = r2 + 1;
        const auto kFirst = m_krits->Item(first);
        const auto kLast = m_krits->Item(last);
        if (!kFirst || !kLast)
            return;
        QString text = QStringLiteral("Wollen Sie ");
        if (first == last)
            text += QStringLiteral("das Textkriterium  < ") + kFirst->KritText() + QStringLiteral(" >");
        else
            text += QStringLiteral("die markierten Textkriterien  ") + QStringLiteral("< ") +
                    kFirst->KritText() + QStringLiteral(" >  ...  ") + QStringLiteral("< ") +
                    kLast->KritText() + QStringLiteral(" >");
        text += QStringLiteral("  und ALLE damit verbundenen Textvorschläge wirklich löschen ?");
        // Any answer other than Yes leaves the bank untouched.
        if (forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Question,
                          QStringLiteral("Textkriterien löschen"), 2,
                          forms::Answer::No) != forms::Answer::Yes)
            return;
        {
            forms::WaitCursor wait;
            // From the last position down, so the positions still to come stay where they were.
            for (int pos = last; pos >= first; --pos)
                m_krits->Delete(pos);
        }
        RebuildArea();
    } catch (...) {
        Report(QStringLiteral("DeleteKrits"));
    }
}

void frmTexteMan::AddText()
{
    try {
        QTreeWidgetItem* node = tvwGroups->currentItem();
        if (!node || !mobjTexte)
            return;
        // Kind 4 has no grade level, so 0 is passed on, just as when its proposals are listed.
        const int note = m_NodeKind == 4 ? 0 : GetNodeNote(node);
        frmTexteManTextAdd dlg(this);
        dlg.Init(m_NodeKind, GetNodeTextBer(node), GetNodeKritID(node), note);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        // The IDs on view are noted before the refill, since the refill replaces what GetTextID
        // answers from. If 3, 4 and 7 were listed and the new proposal got 5, the list becomes 3,
        // 4, 5, 7 and row 2 is selected. From an empty list the set stays empty and row 0 is
        // found.
        QSet<qint32> before;
        if (mobjTexte->IsExist())
            for (int r = 0; r < grdData->rowCount(); ++r)
                before.insert(mobjTexte->GetTextID(r));
        RefreshTexte();
        // Once a kind's numbers ran out the bank reuses free ones, so the new proposal is the row not
        // listed before, not always the last.
        int row = grdData->rowCount() - 1;
        if (mobjTexte->IsExist())
            for (int r = 0; r < grdData->rowCount(); ++r)
                if (!before.contains(mobjTexte->GetTextID(r))) {
                    row = r;
                    break;
                }
        selectRow(row, true);
        RefreshButtons();
    } catch (...) {
        Report(QStringLiteral("AddText"));
    }
}

void frmTexteMan::EditText()
{
    try {
        if (!mobjTexte)
            return;
        const int row = grdData->currentRow();
        // The dialog finds the proposal by its number, so a row without one, 0 or less, cannot be
        // edited here.
        const qint32 nr = mobjTexte->GetTextNrByRowID(row);
        if (nr <= 0)
            return;
        // Init can refuse, and the dialog is then not shown at all.
        frmTextEdit dlg(this);
        if (!dlg.Init(m_NodeKind, nr, m_IsTextNrOn))
            return;
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        RefreshTexte();
        selectRow(row, true);
    } catch (...) {
        Report(QStringLiteral("EditText"));
    }
}

void frmTexteMan::DeleteTexte()
{
    try {
        if (!mobjTexte || !mobjTexte->IsExist() || grdData->currentRow() < 0)
            return;
        // The question names the numbers at both ends of the block, and a single number for one
        // row. It leaves them out when numbers are switched off or when either end has none.
        const auto [first, last] = SelectedRows();
        const qint32 nrFirst = mobjTexte->GetTextNrByRowID(first);
        const qint32 nrLast = mobjTexte->GetTextNrByRowID(last);
        // A proposal without a number (its TextID beyond the numbers) is named by none.
        const bool named = m_IsTextNrOn && nrFirst > 0 && nrLast > 0;
        QString text = QStringLiteral("Wollen Sie ");
        if (first == last) {
            text += QStringLiteral("den markierten Textvorschlag");
            if (named)
                text += QStringLiteral("  < ") + QString::number(nrFirst) + QStringLiteral(" > ");
        } else {
            text += QStringLiteral("die markierten Textvorschläge");
            if (named)
                text += QStringLiteral("  < ") + QString::number(nrFirst) + QStringLiteral(" ... ") +
                        QString::number(nrLast) + QStringLiteral(" > ");
        }
        text += QStringLiteral(" wirklich löschen ?");
        if (forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Question,
                          QStringLiteral("Textvorschläge löschen"), 2,
                          forms::Answer::No) != forms::Answer::Yes)
            return;
        // The IDs of the whole block are collected before the first deletion, so what the rows
        // stand for cannot shift during the work. Rows without a valid ID are passed over.
        QList<qint32> ids;
        for (int r = first; r <= last; ++r)
            ids.append(mobjTexte->GetTextID(r));
        clsDBTextData* data = db();
        if (data) {
            forms::WaitCursor wait;
            for (qint32 id : ids)
                if (id > 0)
                    data->DeleteText(m_NodeKind, id);
        }
        RefreshTexte();
    } catch (...) {
        Report(QStringLiteral("DeleteTexte"));
    }
}

// Puts the selected proposals on the clipboard and, for a cut, deletes them from the bank. The
// grid is not touched, so cmdCut_Click fills it again afterwards, while a copy needs no refill.
void frmTexteMan::takeRows(bool cut)
{
    if (!mobjTexte || !mobjTexte->IsExist() || grdData->currentRow() < 0)
        return;
    const auto [first, last] = SelectedRows();
    clsDBTextData* data = db();
    if (!data)
        return;
    forms::WaitCursor wait;
    // The clipboard starts anew with each cut or copy and takes the place of what it held. The
    // origin is cleared with it, so after a copy StoreAtEnd has nothing to report.
    m_clipboard.emplace();
    m_cutFrom.clear();
    // Walks from the current node up to the kind and stops at the root, which has no parent.
    // Prepending gives the order from the kind down to the grade. simplified turns the double
    // spaces of the captions into single ones: "Note  3" becomes "Note 3".
    if (cut)
        for (const QTreeWidgetItem* node = tvwGroups->currentItem(); node && node->parent();
             node = node->parent())
            m_cutFrom.prepend(node->text(0).simplified());
    for (int r = first; r <= last; ++r) {
        const qint32 id = mobjTexte->GetTextID(r);
        std::shared_ptr<clsText> text = mobjTexte->GetTextMuWByRowId(r);
        // A row that could not be read goes on no clipboard, and a cut leaves its proposal.
        if (!text)
            continue;
        // The text is on the clipboard before its proposal is deleted; in the other order a
        // failure in between would lose it.
        m_clipboard->append(text);
        if (cut && id > 0)
            data->DeleteText(m_NodeKind, id);
    }
}

void frmTexteMan::cmdCopy_Click()
{
    try {
        takeRows(false);
        RefreshButtons();
    } catch (...) {
        Report(QStringLiteral("cmdCopy_Click"));
    }
}

void frmTexteMan::cmdCut_Click()
{
    try {
        takeRows(true);
        RefreshTexte();
        RefreshButtons();
    } catch (...) {
        Report(QStringLiteral("cmdCut_Click"));
    }
}

// Adds the clipboard's texts under the current criterion, or criterion and grade. Where they were
// taken from plays no part: kind, criterion and grade are those of the target. The clipboard keeps
// its contents, so the same texts can be pasted again elsewhere.
void frmTexteMan::cmdPaste_Click()
{
    try {
        QTreeWidgetItem* node = tvwGroups->currentItem();
        if (!m_clipboard || m_ListType != TexteList || !node)
            return;
        clsDBTextData* data = db();
        if (!data)
            return;
        const int kritID = GetNodeKritID(node);
        {
            forms::WaitCursor wait;
            if (m_NodeKind == 4) {
                // Kind 4 has its own call, as its proposals carry no grade. Both calls add the
                // male and the female wording together as one new proposal.
                for (const auto& text : *m_clipboard)
                    data->AddZusatzText(kritID, text->TextM(), text->TextW());
            } else {
                const int note = GetNodeNote(node);
                for (const auto& text : *m_clipboard)
                    data->AddBeurtText(m_NodeKind, kritID, note, text->TextM(), text->TextW());
            }
            // In the bank again: pasted once more, they are copies.
            m_cutFrom.clear();
        }
        RefreshTexte();
        RefreshButtons();
    } catch (...) {
        Report(QStringLiteral("cmdPaste_Click"));
    }
}

// Hands over the proposals that were cut and not pasted again, since the bank no longer has them.
// The result is empty after a copy, after a paste and when nothing was cut.
QList<forms::TypedPart> frmTexteMan::StoreAtEnd()
{
    if (m_cutFrom.isEmpty() || !m_clipboard || m_clipboard->isEmpty())
        return {};
    QList<forms::TypedField> fields;
    // The name as the wording dialogs show it.
    const auto shown = [](const QString& stored, bool geschlM) {
        return ProposalText::PutName(stored, ProposalText::DialogName(geschlM));
    };
    for (const auto& text : *m_clipboard) {
        // Each proposal gives two fields, the male and the female wording, each with the name that
        // fits it. Three cut proposals make six fields.
        fields.append({QStringLiteral("Männlich"), shown(text->TextM(), true)});
        fields.append({QStringLiteral("Weiblich"), shown(text->TextW(), false)});
    }
    QStringList heading{QStringLiteral("Ausgeschnitten und nicht wieder eingefügt, aus:")};
    // The heading continues with the captions of the place the texts were cut from, kind first.
    heading << m_cutFrom;
    // Cleared once handed over, so a second call returns nothing and the same texts are not stored
    // twice.
    m_cutFrom.clear();
    return {forms::TypedPart{heading, fields}};
}
