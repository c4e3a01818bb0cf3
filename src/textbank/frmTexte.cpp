/*
 * Shows the tool window that lists the proposals for a report field and lets the user insert,
 * edit, add or look them up by number. Changes of criterion, grade or number display lead to
 * ShowTexte, which hands the window's settings to clsTexte and has it fill the grid. GridFilled
 * comes back during that call and sizes the window, enables the buttons and picks the page to
 * show. Insertions, grade changes and the closing go out as signals. Init and the properties
 * belong before the first show, which reads the criteria and does the first fill.
 */
#include "textbank/frmTexte.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsMsgHookMWheel.h"
#include "model/clsDBTextData.h"
#include "model/clsTextKrits.h"
#include "platform/base/Vb.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "textbank/ToolIcons.h"
#include "textbank/clsTexte.h"
#include "textbank/frmTextEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const QString FormName = QStringLiteral("frmTexte");
// Stands at index 0 of the criteria with ID 0, which asks clsTexte for the whole area.
const QString AllKrits = QStringLiteral("* Textvorschläge zu allen Textkriterien *");

// One slot for all windows, created at first use, so it can be set before any window exists. While
// it is empty, cmdAddKrit stays disabled.
frmTexte::AddKritDialog& AddKritSlot()
{
    static frmTexte::AddKritDialog slot;
    return slot;
}

void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}

// The number column stands right-top in the colours of a fixed column and is never highlighted; the
// wording stands left-top.
class RowDelegate : public QStyledItemDelegate {
public:
    // Keeps a pointer to the window's flag instead of its value, so switching the numbers on or
    // off counts at the next painting without a new delegate.
    RowDelegate(const bool* numbersOn, QObject* parent) : QStyledItemDelegate(parent), m_numbersOn(numbersOn)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool fixed = *m_numbersOn && index.column() == 0;
        option->displayAlignment = (fixed ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        if (fixed) {
            // Without the selected state the highlight is not painted, whichever cell the grid
            // holds as selected.
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = option->palette.brush(QPalette::Button);
        }
    }

private:
    const bool* m_numbersOn;
};

} // namespace

void frmTexte::SetAddKritDialog(AddKritDialog dialog)
{
    AddKritSlot() = std::move(dialog);
}

// Builds the widgets and their connections only; the criteria and proposals wait for the first
// show, when Init and the properties have been set.
frmTexte::frmTexte(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Textvorschläge"));

    tlbToolbar = new QToolBar(this);
    tlbToolbar->setObjectName(QStringLiteral("tlbToolbar"));
    tlbToolbar->setIconSize(QSize(16, 16));
    tlbToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    picNr = new QWidget(tlbToolbar);
    picNr->setObjectName(QStringLiteral("picNr"));
    txtSearchText = new QLineEdit(picNr);
    txtSearchText->setObjectName(QStringLiteral("txtSearchText"));
    // A text number has five digits, and txtSearchText_Change starts the search at exactly five
    // characters.
    txtSearchText->setMaxLength(5);
    auto* nrLayout = new QHBoxLayout(picNr);
    nrLayout->setContentsMargins(2, 1, 4, 1);
    nrLayout->addWidget(txtSearchText);
    txtSearchText->setFixedWidth(txtSearchText->fontMetrics().horizontalAdvance(QStringLiteral("888888")) +
                                 10);
    auto* nrAction = new QWidgetAction(this);
    nrAction->setDefaultWidget(picNr);
    // The button numbers are used throughout the class: 1 number box, 2 insert, 3 edit, 4 add, 5
    // separator, 6 to 11 the grades.
    m_buttons[1] = nrAction;
    tlbToolbar->addAction(nrAction);
    m_buttons[2] = tlbToolbar->addAction(ToolIcons::Insert(), QString());
    m_buttons[2]->setToolTip(QStringLiteral("Textvorschlag in Text einfügen"));
    m_buttons[3] = tlbToolbar->addAction(ToolIcons::Pen(), QString());
    m_buttons[3]->setToolTip(QStringLiteral("Textvorschlag ändern"));
    m_buttons[4] = tlbToolbar->addAction(ToolIcons::Plus(), QString());
    m_buttons[4]->setToolTip(QStringLiteral("Textvorschlag neu erstellen"));
    m_buttons[5] = tlbToolbar->addSeparator();
    m_notes = new QActionGroup(this);
    m_notes->setExclusive(true);
    // Button i stands for grade i - 5, so 6 is grade 1 and 11 is grade 6; the exclusive group
    // keeps one pressed at most.
    for (int i = 6; i <= 11; ++i) {
        m_buttons[i] = tlbToolbar->addAction(ToolIcons::Text(QString::number(i - 5)), QString());
        m_buttons[i]->setCheckable(true);
        m_notes->addAction(m_buttons[i]);
    }
    for (int i = 1; i <= 11; ++i) {
        m_buttons[i]->setObjectName(QStringLiteral("tlbToolbar_%1").arg(i));
        // The number box and the separator are no commands. The signal triggered is not raised by
        // setChecked, so pressing a grade from code does not come back as a click.
        if (i != 1 && i != 5)
            connect(m_buttons[i], &QAction::triggered, this, [this, i] { tlbToolbar_ButtonClick(i); });
    }

    cboTextKrits = new QComboBox(this);
    cboTextKrits->setObjectName(QStringLiteral("cboTextKrits"));
    cboTextKrits->setToolTip(QStringLiteral("Textkriterium"));
    cboTextKrits->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboTextKrits->setMinimumContentsLength(10);
    cmdAddKrit = new QToolButton(this);
    cmdAddKrit->setObjectName(QStringLiteral("cmdAddKrit"));
    cmdAddKrit->setText(QStringLiteral("..."));
    cmdAddKrit->setToolTip(QStringLiteral("Textkriterium hinzufügen"));
    cmdAddKrit->setFixedSize(forms::TwipsToPixelsX(432), forms::TwipsToPixelsY(288) + 4);

    grdTexte = new QTableWidget(this);
    grdTexte->setObjectName(QStringLiteral("grdTexte"));
    grdTexte->horizontalHeader()->hide();
    grdTexte->verticalHeader()->hide();
    // Fixed, because each row's height is measured during the fill and must not be changed by the
    // view or the user.
    grdTexte->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdTexte->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdTexte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar then counts pixels, not rows, which lets EditSelText restore the exact
    // position among rows of different heights.
    grdTexte->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdTexte->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTexte->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdTexte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTexte->setWordWrap(true);
    grdTexte->setTextElideMode(Qt::ElideNone);
    grdTexte->setItemDelegate(new RowDelegate(&m_IsTextNrOn, grdTexte));
    // Events arrive here before fLoad has created m_texte, which is why eventFilter tests the
    // pointer.
    grdTexte->installEventFilter(this);

    picNoTexte = new QWidget(this);
    picNoTexte->setObjectName(QStringLiteral("picNoTexte"));
    picNoTexte->setAutoFillBackground(true);
    QPalette grey = picNoTexte->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    grey.setColor(QPalette::WindowText, Qt::white);
    picNoTexte->setPalette(grey);
    lblNoTexte = new QLabel(QStringLiteral("Keine Texte vorhanden."), picNoTexte);
    lblNoTexte->setObjectName(QStringLiteral("lblNoTexte"));
    lblNoTexte->setTextFormat(Qt::PlainText);
    lblNoTexte->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* noLayout = new QVBoxLayout(picNoTexte);
    noLayout->setContentsMargins(4, 12, 4, 4);
    noLayout->addWidget(lblNoTexte);
    noLayout->addStretch();

    // Never shown: clsTexte measures the wrapped height of each row on it, so its font must be the
    // grid's.
    la_Text = new QLabel(this);
    la_Text->setObjectName(QStringLiteral("la_Text"));
    la_Text->setTextFormat(Qt::PlainText);
    la_Text->setWordWrap(true);
    la_Text->hide();

    auto* kritRow = new QHBoxLayout;
    kritRow->setContentsMargins(2, 0, 2, 0);
    kritRow->addWidget(cboTextKrits, 1);
    kritRow->addWidget(cmdAddKrit);
    m_stack = new QStackedLayout;
    m_stack->addWidget(grdTexte);
    m_stack->addWidget(picNoTexte);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(forms::TwipsToPixelsY(75));
    top->addWidget(tlbToolbar);
    top->addLayout(kritRow);
    top->addLayout(m_stack, 1);
    setTabOrder(txtSearchText, cboTextKrits);
    setTabOrder(cboTextKrits, cmdAddKrit);
    setTabOrder(cmdAddKrit, grdTexte);

    // The signal activated comes from the user only, also when the same entry is picked again,
    // which then refills the list; chooseKrit calls the handler itself.
    connect(cboTextKrits, &QComboBox::activated, this, [this] { cboTextKrits_Click(); });
    connect(cmdAddKrit, &QToolButton::clicked, this, &frmTexte::cmdAddKrit_Click);
    connect(txtSearchText, &QLineEdit::textChanged, this, &frmTexte::txtSearchText_Change);
    connect(grdTexte, &QTableWidget::cellDoubleClicked, this, [this] { InsertSelTextInZgn(); });
    // Moving the current cell raises this signal again, now with the text column, and that ends
    // the recursion. Row -1, for no current cell, is left alone.
    connect(grdTexte, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The number column is no place of its own: a click there chooses the row's wording.
        if (row >= 0 && column != textColumn())
            grdTexte->setCurrentCell(row, textColumn());
    });
    // Comes last, since it uses the buttons, the grid and the labels built above.
    fLoad();
}

frmTexte::~frmTexte()
{
    // The child widgets outlive this class's members, so signals they send while being destroyed
    // must not reach the handlers any more.
    forms::DisconnectChildren(this);
}

void frmTexte::Init(QWidget* rActiveZeugnis, double vWndWidth, double vMaxWndHeight, qint32 vTextArt,
                    qint32 vTextBer)
{
    m_form = rActiveZeugnis;
    // Both sizes come in twips and are kept in pixels: at 15 twips per pixel a width of 4500 gives
    // 300. Exact halves go to the even number.
    m_wndWidthPx = int(Vb::RoundHalfEven(vWndWidth / forms::TwipsPerPixelX()));
    m_maxHeightPx = int(Vb::RoundHalfEven(vMaxWndHeight / forms::TwipsPerPixelY()));
    m_TextArt = vTextArt;
    m_TextBer = vTextBer;
    applySize();
}

int frmTexte::outerFrameHeight() const
{
    // The frame is not counted while the window is hidden, so showEvent has to apply the sizes
    // again.
    return isVisible() ? frameGeometry().height() - geometry().height() : 0;
}

int frmTexte::outerFrameWidth() const
{
    return isVisible() ? frameGeometry().width() - geometry().width() : 0;
}

void frmTexte::applySize()
{
    // The width stays the one given; the height never goes below 2500 twips.
    if (m_wndWidthPx > 0)
        setFixedWidth(std::max(1, m_wndWidthPx - outerFrameWidth()));
    // The limit means the outer height, so the frame is taken off: at 15 twips per pixel 2500
    // twips are about 167 pixels, and a frame of 30 leaves about 137.
    setMinimumHeight(std::max(1, forms::TwipsToPixelsY(2500) - outerFrameHeight()));
}

// The column of the wording; the number column, when shown, pushes it from 0 to 1.
int frmTexte::textColumn() const
{
    return m_IsTextNrOn ? 1 : 0;
}

void frmTexte::fLoad()
{
    try {
        InitToolbar();
        SetToolbarByEmptyGrid();
        m_texte = std::make_unique<clsTexte>();
        m_texte->setPixelTwpsY(float(forms::TwipsPerPixelY()));
        connect(m_texte.get(), &clsTexte::GridFilled, this, &frmTexte::mobjTexte_GridFilled);
        const QScreen* screen = QGuiApplication::primaryScreen();
        QFont f = font();
        // Ten points on a screen wider than 800 pixels, otherwise eight, also when there is no
        // screen to ask.
        f.setPointSizeF(screen && screen->geometry().width() > 800 ? 10 : 8);
        setFont(f);
        grdTexte->setFont(f);
        // Grid and measuring label must share the font, or the measured row heights would not fit
        // the text painted.
        la_Text->setFont(f);
        QFont bold = f;
        bold.setBold(true);
        bold.setPointSizeF(9.75);
        lblNoTexte->setFont(bold);
        m_hook = std::make_unique<clsMsgHookMWheel>();
        // The handler answers by writing through uMsg, so it has to run inside the sender's call;
        // a queued connection would come too late.
        connect(
            m_hook.get(), &clsMsgHookMWheel::Before, this,
            [this](int* uMsg, qint32* wParam, qint32*, qint32*) { onWheel(uMsg, wParam); },
            Qt::DirectConnection);
        m_hook->Hook(grdTexte);
    } catch (...) {
        Report(QStringLiteral("fLoad"));
    }
}

void frmTexte::InitToolbar()
{
    try {
        m_buttons[1]->setVisible(m_IsTextNrOn);
        // Clearing raises textChanged, but an empty box is not five characters long and so starts
        // no search.
        if (m_IsTextNrOn)
            txtSearchText->clear();
    } catch (...) {
        Report(QStringLiteral("InitToolbar"));
    }
}

void frmTexte::SetToolbarByEmptyGrid()
{
    try {
        if (m_IsTextNrOn)
            txtSearchText->setEnabled(false);
        // Button 4 is left out: a proposal can be added to an empty list too.
        for (int i : {2, 3, 6, 7, 8, 9, 10, 11})
            m_buttons[i]->setEnabled(false);
    } catch (...) {
        Report(QStringLiteral("SetToolbarByEmptyGrid"));
    }
}

void frmTexte::setIsTextNrOn(bool v)
{
    m_IsTextNrOn = v;
    // Before the first fill the flag alone is enough, since fActivate applies it. Afterwards the
    // columns and the wrap width change, so the layout must be set before the list is filled
    // again.
    if (!m_filledOnce)
        return;
    InitToolbar();
    SetGridLayout();
    ShowTexte();
}

void frmTexte::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Done at each show, because only now does the frame count in the sizes.
    applySize();
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        fActivate();
    }
}

void frmTexte::fActivate()
{
    try {
        forms::WaitCursor wait;
        // The properties are set between creation and the first show: the number box follows them.
        InitToolbar();
        SetToolbarByEmptyGrid();
        m_stack->setCurrentWidget(picNoTexte);
        lblNoTexte->hide();
        // Must precede the first fill, which measures the rows at the width set here.
        SetGridLayout();
        // A bank that could not be read has said why once: its proposals are not read after it.
        if (!FillKritList())
            return;
        // Prefers the first real criterion at index 1; an area without any falls back to the entry
        // for all.
        chooseKrit(cboTextKrits->count() > 1 ? 1 : 0);
    } catch (...) {
        Report(QStringLiteral("fActivate"));
    }
}

void frmTexte::SetGridLayout()
{
    try {
        grdTexte->setRowCount(1);
        const int scroll = grdTexte->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdTexte);
        const int gridWidth = width();
        int textWidth = 0;
        if (m_IsTextNrOn) {
            grdTexte->setColumnCount(2);
            const int nrWidth = fontMetrics().horizontalAdvance(QStringLiteral(" 88888 "));
            grdTexte->setColumnWidth(0, nrWidth);
            // The scroll bar's width is always set aside, so the text wraps alike with and without
            // it. With a window of 400, numbers of 45 and a scroll bar of 17 pixels, 331 are left.
            textWidth = std::max(20, gridWidth - 7 - nrWidth - scroll);
            grdTexte->setColumnWidth(1, textWidth);
        } else {
            grdTexte->setColumnCount(1);
            textWidth = std::max(20, gridWidth - 7 - scroll);
            grdTexte->setColumnWidth(0, textWidth);
        }
        // Hands over the wrap width in twips: 331 pixels less 5, at 15 twips each, are 4890.
        m_texte->setSizeLabelWidth(Vb::CLng((textWidth - 5) * forms::TwipsPerPixelX()));
    } catch (...) {
        Report(QStringLiteral("SetGridLayout"));
    }
}

// The answer tells whether the criteria could be read, not whether there are any: an area without
// criteria gives true, and only the entry for all is listed.
bool frmTexte::FillKritList()
{
    try {
        const QSignalBlocker block(cboTextKrits);
        cboTextKrits->clear();
        cboTextKrits->addItem(AllKrits, 0);
        clsDBTextData* db = mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
        std::shared_ptr<clsTextKrits> krits = db ? db->GetTextKrits(m_TextArt, m_TextBer) : nullptr;
        if (krits) {
            for (const auto& krit : *krits)
                cboTextKrits->addItem(krit->KritText(), krit->KritID());
        }
        // Asked at each filling, so a dialog registered after the window was built still enables
        // the button at the next one.
        cmdAddKrit->setEnabled(bool(AddKritSlot()));
        return krits != nullptr;
    } catch (...) {
        Report(QStringLiteral("FillKritList"));
        return false;
    }
}

// Selects an entry from code and runs the handler once, whether or not the index changed.
void frmTexte::chooseKrit(int index)
{
    {
        const QSignalBlocker block(cboTextKrits);
        cboTextKrits->setCurrentIndex(index);
    }
    cboTextKrits_Click();
}

void frmTexte::cboTextKrits_Click()
{
    try {
        forms::WaitCursor wait;
        m_TextKritID = cboTextKrits->currentData().toInt();
        ShowTexte();
    } catch (...) {
        Report(QStringLiteral("cboTextKrits_Click"));
    }
}

void frmTexte::cmdAddKrit_Click()
{
    try {
        if (!AddKritSlot())
            return;
        // No value means that nothing was added, and list and choice stay as they are.
        const std::optional<qint32> newID = AddKritSlot()(m_TextArt, m_TextBer, this);
        if (!newID)
            return;
        if (!FillKritList())
            return;
        const int index = cboTextKrits->findData(*newID);
        // An ID that is missing from the new list gives -1 and falls back to the entry for all.
        chooseKrit(index > 0 ? index : 0);
    } catch (...) {
        Report(QStringLiteral("cmdAddKrit_Click"));
    }
}

void frmTexte::ShowTexte()
{
    try {
        // The empty page and the disabled buttons come first: when the database cannot be read,
        // GridFilled is not raised and the window stays in this state.
        m_stack->setCurrentWidget(picNoTexte);
        lblNoTexte->hide();
        SetToolbarByEmptyGrid();
        // The whole state is handed over before each fill, so a value changed in the window counts
        // from the next ShowTexte on.
        m_texte->setTextArt(m_TextArt);
        m_texte->setTextBer(m_TextBer);
        m_texte->setNote(m_Note);
        m_texte->setKritID(m_TextKritID);
        m_texte->setIsGeschlM(m_IsGeschlM);
        m_texte->setVorname(m_Vorname);
        m_texte->setIsTextNrOn(m_IsTextNrOn);
        m_texte->setIsSortAsc(m_IsSortAsc);
        // GridFilled is raised within this call, so the page, buttons and focus are already
        // settled when ShowTexte returns.
        m_texte->FillGrid(grdTexte, la_Text);
    } catch (...) {
        Report(QStringLiteral("ShowTexte"));
    }
}

// Fits the window to the rows and brings the controls in line with the result. It also runs after
// a fill without proposals, with a height of 0.
void frmTexte::mobjTexte_GridFilled(qint32 lRowsHeight)
{
    try {
        const int frameH = outerFrameHeight();
        int outer = 0;
        if (lRowsHeight == 0) {
            outer = forms::TwipsToPixelsY(2500);
        } else {
            // The first fill comes as the window is shown, before its layout placed the list below the
            // toolbar and the criteria: placed now, so that the rows get their whole height. The stack
            // places only the page it shows, and keeps no place of its own.
            if (QLayout* l = layout()) {
                l->activate();
                l->setGeometry(contentsRect());
            }
            // ShowTexte has put the empty page in front, so its top is measured; the grid takes
            // the same place in the stack afterwards.
            const QWidget* page = m_stack->currentWidget();
            const int gridTop = page ? page->geometry().top() : 0;
            const int rows = int(Vb::RoundHalfEven(lRowsHeight / forms::TwipsPerPixelY()));
            // An outer height: a top of 60, a frame of 30 and 3000 twips of rows at 15 per pixel
            // make 60 + 30 + 200 + 8 = 298 pixels. Longer lists stop at the maximum given to Init
            // and scroll.
            outer = gridTop + frameH + rows + 8;
            if (m_maxHeightPx > 0 && outer >= m_maxHeightPx)
                outer = m_maxHeightPx;
        }
        // resize takes the inner size, so the frame counted above comes off again.
        resize(width(), std::max(1, outer - frameH));
        // Only kinds 1 to 3 have grades. Their buttons work even when the list is empty, or the
        // user could not leave a grade without proposals.
        if (m_TextArt >= 1 && m_TextArt <= 3) {
            // Pressed by the program: no NoteChanged, which only a user's click raises.
            if (m_Note >= 1 && m_Note <= 6)
                m_buttons[m_Note + 5]->setChecked(true);
            for (int i = 6; i <= 11; ++i)
                m_buttons[i]->setEnabled(true);
        }
        if (m_texte->IsExist()) {
            m_stack->setCurrentWidget(grdTexte);
            if (m_IsTextNrOn)
                txtSearchText->setEnabled(true);
            m_buttons[2]->setEnabled(true);
            m_buttons[3]->setEnabled(true);
            // The focus goes to the criteria below, so the current row starts in the quiet
            // colours.
            setRowColours(false);
        } else {
            lblNoTexte->show();
        }
        // Inside the window only: a refill never takes the focus from the report.
        cboTextKrits->setFocus();
        // From here on setIsTextNrOn refills the list at once.
        m_filledOnce = true;
        setWindowTitle(QStringLiteral("Textvorschläge  -  ") +
                       (mod_Main::gobjApp ? mod_Main::gobjApp->GetTextBerBez(m_TextBer) : QString()));
    } catch (...) {
        Report(QStringLiteral("mobjTexte_GridFilled"));
    }
}

void frmTexte::tlbToolbar_ButtonClick(int index)
{
    try {
        forms::WaitCursor wait;
        if (index == 2) {
            InsertSelTextInZgn();
        } else if (index == 3) {
            EditSelText();
            // A refill puts the focus on the criteria; it is brought back to the list, if there is
            // one.
            if (m_texte->IsExist())
                grdTexte->setFocus();
        } else if (index == 4) {
            Q_EMIT TextAdd();
        } else if (index >= 6 && index <= 11) {
            m_Note = index - 5;
            // Refilled before the signal goes out, so whoever receives NoteChanged finds the list
            // of the new grade.
            ShowTexte();
            Q_EMIT NoteChanged(m_Note);
            if (m_texte->IsExist())
                grdTexte->setFocus();
        }
    } catch (...) {
        Report(QStringLiteral("tlbToolbar_ButtonClick"));
    }
}

void frmTexte::InsertSelTextInZgn()
{
    try {
        // Without a current row the number is 0 and nothing is inserted.
        const qint32 nr = m_texte->GetTextNrByRowID(grdTexte->currentRow());
        if (nr > 0)
            Q_EMIT TextInsertClick(m_texte->GetTextByNr(nr));
    } catch (...) {
        Report(QStringLiteral("InsertSelTextInZgn"));
    }
}

void frmTexte::EditSelText()
{
    try {
        // Remembered before the dialog, because the refill after it makes row 0 current.
        const int row = grdTexte->currentRow();
        const qint32 nr = m_texte->GetTextNrByRowID(row);
        if (nr <= 0)
            return;
        frmTextEdit dlg(this);
        if (!dlg.Init(m_TextArt, nr, m_IsTextNrOn))
            return;
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        const int topValue = grdTexte->verticalScrollBar()->value();
        ShowTexte();
        // The refilled list may be shorter than before; the old row is chosen only if it still
        // exists.
        if (row >= 0 && row < grdTexte->rowCount())
            grdTexte->setCurrentCell(row, textColumn());
        // Comes after setCurrentCell, which may itself scroll to bring the cell into view.
        grdTexte->verticalScrollBar()->setValue(topValue);
        setRowColours(false);
    } catch (...) {
        Report(QStringLiteral("EditSelText"));
    }
}

void frmTexte::txtSearchText_Change()
{
    try {
        const QString typed = txtSearchText->text();
        // Runs at each keystroke and stays silent until the fifth character, so no message
        // disturbs the typing.
        if (typed.size() != 5)
            return;
        const QString title = QStringLiteral("Textvorschlag anzeigen");
        if (m_texte->IsTextNrOK(typed)) {
            const qint32 p = m_texte->GetPosOfTextNr(typed.trimmed().toInt());
            if (p > 0) {
                // The position counts from 1 and the grid from 0: position 3 is row 2.
                grdTexte->setCurrentCell(p - 1, textColumn());
                grdTexte->scrollToItem(grdTexte->item(p - 1, textColumn()), QAbstractItemView::PositionAtTop);
            } else {
                forms::MsgBox(QStringLiteral("Für diese Text-Nr. wurde kein Textvorschlag gefunden."),
                              forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            }
        } else {
            forms::MsgBox(QStringLiteral("Diese Text-Nr. ist ungültig."), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, title);
        }
        txtSearchText->setFocus();
        // With everything selected the next digit replaces the old number, and the length falls to
        // 1 without a new search.
        txtSearchText->selectAll();
    } catch (...) {
        Report(QStringLiteral("txtSearchText_Change"));
    }
}

void frmTexte::setRowColours(bool focused)
{
    QPalette pal = grdTexte->palette();
    // The normal colours come from the application's palette, since the grid's own has already
    // been changed by earlier calls.
    const QPalette base = QApplication::palette(grdTexte);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // With focus both groups take the active highlight; without it the row takes the button
        // colours and stays recognisable without standing out.
        pal.setColor(group, QPalette::Highlight,
                     focused ? base.color(QPalette::Active, QPalette::Highlight)
                             : base.color(group, QPalette::Button));
        pal.setColor(group, QPalette::HighlightedText,
                     focused ? base.color(QPalette::Active, QPalette::HighlightedText)
                             : base.color(group, QPalette::WindowText));
    }
    grdTexte->setPalette(pal);
}

bool frmTexte::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == grdTexte && m_texte && m_texte->IsExist()) {
        if (e->type() == QEvent::FocusIn) {
            try {
                setRowColours(true);
            } catch (...) {
                Report(QStringLiteral("grdTexte_GotFocus"));
            }
        } else if (e->type() == QEvent::FocusOut) {
            setRowColours(false);
        }
    }
    // The event is always passed on: the filter only recolours, and the grid still handles its
    // focus itself.
    return QWidget::eventFilter(watched, e);
}

void frmTexte::onWheel(int* uMsg, qint32* wParam)
{
    // One notch, one row: the turn becomes an arrow key for the grid, and the grid does not scroll
    // on its own as well.
    const qint16 delta = qint16(quint32(*wParam) >> 16);
    // The turn is the signed upper half of wParam: 0xFF88 is -120 and moves down, a positive one
    // moves up. Only the sign counts, so a larger turn in one message is still one row.
    QKeyEvent press(QEvent::KeyPress, delta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    // Sent, not posted: the grid handles the key before the call returns, which a key event on the
    // stack requires.
    QApplication::sendEvent(grdTexte, &press);
    *uMsg = 0;
}

void frmTexte::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (m_unloaded)
        return;
    // Set before the signal, so that TexteUnloaded is raised once, even if its receiver closes the
    // window again.
    m_unloaded = true;
    // The hook goes first: the grid must not be watched while the window goes away.
    m_hook.reset();
    m_form.clear();
    Q_EMIT TexteUnloaded();
}
