/*
 * Shows one table as two views side by side: the fixed columns on the left, which stay in place,
 * and the scrolling rest. Both views share one model, and each hides the columns that the other
 * shows. The grid's row numbers count the heading as row 0, so they are one higher than the
 * model's, and the code converts at each crossing. Changes of size, column width or font end in
 * applyWidths, which shares out the columns and tells the model how much room the headings have.
 * Keys, clicks and focus changes are caught by one event filter and passed on as signals.
 */
#include "platform/controls/GridTable.h"

#include "platform/forms/ListRows.h"
#include "platform/forms/Twips.h"
#include "platform/print/TextFit.h"
#include "platform/spell/GermanHyphenation.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

// The cells of the grid: row 0 is the heading (shown by the views' headers), the model's rows are
// the data rows 1 to Rows−1.
class GridTableModel : public QAbstractTableModel {
public:
    // A negative colour means none of its own, and the view then paints its usual one. Other
    // values have the Windows layout, with red in the lowest byte.
    struct Cell {
        QString text;
        qint32 back = -1;
        qint32 fore = -1;
    };

    // m_rows counts the heading, so it must never fall below 1; setRows sees to that.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows - 1; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The shift by one skips the heading. The index is not checked, so it must be a valid one
        // of this model.
        const Cell& c = cell(index.row() + 1, index.column());
        switch (role) {
        case Qt::DisplayRole:
            return c.text;
        case Qt::BackgroundRole:
            return c.back < 0 ? QVariant() : QVariant(GridTable::FromWindowsColor(c.back));
        case Qt::ForegroundRole:
            return c.fore < 0 ? QVariant() : QVariant(GridTable::FromWindowsColor(c.fore));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(m_align.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        // The text and the font below come from the same fit, so the line breaks match the size
        // they were worked out for.
        if (role == Qt::DisplayRole)
            return heading(section).Rows().join(QLatin1Char('\n'));
        if (role == Qt::FontRole)
            return headingFont(heading(section).Size());
        // The tooltip gives the heading as it was set, without the breaks and hyphens of the
        // fitting.
        if (role == Qt::ToolTipRole)
            return cell(0, section).text;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Keeps the cells that lie in both the old and the new size; new ones start empty and without
    // colour.
    void resize(int rows, int cols)
    {
        beginResetModel();
        // Rows lie one behind the other, so a new column count moves the cells: going from 3 to 2
        // columns, cell (1,1) moves from index 4 to 3. The old m_cols is needed for this until the
        // copying is done.
        QList<Cell> cells(qsizetype(rows) * cols);
        for (int r = 0; r < qMin(rows, m_rows); ++r)
            for (int c = 0; c < qMin(cols, m_cols); ++c)
                cells[r * cols + c] = m_cells[r * m_cols + c];
        m_cells = std::move(cells);
        m_rows = rows;
        m_cols = cols;
        m_headings.clear();
        endResetModel();
    }
    // Neither this nor cellRef checks its range, so ask valid first. The reference holds only
    // until the next resize.
    const Cell& cell(int r, int c) const { return m_cells[qsizetype(r) * m_cols + c]; }
    Cell& cellRef(int r, int c) { return m_cells[qsizetype(r) * m_cols + c]; }
    // The heading has no model index: its change drops the stored fit and is announced as one of
    // the header.
    void changed(int r, int c)
    {
        if (r == 0)
            headingChanged(c);
        else
            Q_EMIT dataChanged(index(r - 1, c), index(r - 1, c));
    }
    // For data rows only, with corners already inside the grid: row 0 would give an invalid index.
    // One signal covers the whole block.
    void changedBlock(int r1, int c1, int r2, int c2)
    {
        Q_EMIT dataChanged(index(r1 - 1, c1), index(r2 - 1, c2));
    }
    bool valid(int r, int c) const { return r >= 0 && r < m_rows && c >= 0 && c < m_cols; }
    void setAlign(int c, Qt::Alignment a) { m_align.insert(c, a); }
    // The headings' room in pixels (each column's width, and the header's height) and their font.
    void setHeadRoom(const QList<int>& widths, int height, const QFont& font, int dpi)
    {
        m_headWidths = widths;
        m_headHeight = height;
        // heading() divides by this value, so it must not be 0.
        m_headDpi = dpi > 0 ? dpi : 96;
        m_headFont = font;
        m_headFont.setHintingPreference(QFont::PreferNoHinting);
        // Each stored fit depends on the width, height, font and resolution set here, so all of
        // them are dropped and made anew when next asked for.
        m_headings.clear();
        // Without columns the last section would be -1, which is no valid range.
        if (m_cols > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }
    void headingChanged(int c)
    {
        m_headings.remove(c);
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
    }

    // The header's font at a size, without hinting, so its letters are as wide as the fitting
    // measured them.
    QFont headingFont(double size) const
    {
        QFont f = m_headFont;
        if (size > 0)
            f.setPointSizeF(size);
        return f;
    }

    // A heading fitted to its column by the one fitting rule: broken between words or at a
    // hyphenation point of a word too wide for the column, never inside a word, and smaller where
    // the header's rows do not hold it at its size.
    const print::TextFit& heading(int c) const
    {
        // The fit is worked out once and kept, as the header asks for it again and again. The
        // reference points into the hash, where a later insert may move it, so it should be used
        // at once and not stored.
        auto it = m_headings.find(c);
        if (it != m_headings.end())
            return *it;
        // The room in 0.1 mm, less the header's margins and a pixel for the screen's rounding.
        const double perPixel = 254.0 / m_headDpi;
        print::FitBox box;
        // A hidden column's heading is not fitted.
        const int width = m_headWidths.value(c);
        // A shown column keeps at least one pixel of room after the margins, so 0 can stand for a
        // hidden one.
        box.width = width > 0 ? std::max(1, width - 9) * perPixel : 0;
        // An inch is 254 tenths of a millimetre, so at 96 dpi a pixel is about 2.65 of them: a
        // header 89 pixels high leaves 80, which gives 211.
        box.height = int(std::max(1, m_headHeight - 9) * perPixel);
        return *m_headings.insert(
            c, print::TextFit::Fit(cell(0, c).text, print::TextLayout::FontOf(m_headFont), box, m_hyphenate));
    }

private:
    int m_rows = 1;
    int m_cols = 0;
    // Holds m_rows times m_cols cells, row by row with the heading first.
    QList<Cell> m_cells;
    // Kept by column number apart from the cells, so an alignment outlives a change of size.
    QHash<int, Qt::Alignment> m_align;
    QList<int> m_headWidths;
    int m_headHeight = 0;
    int m_headDpi = 96;
    QFont m_headFont;
    // Mutable because headerData is const and yet fills it on demand.
    mutable QHash<int, print::TextFit> m_headings;
    print::Hyphenator m_hyphenate = spell::GermanHyphenation();
};

namespace {

void setUpView(QTableView* v, GridTableModel* model)
{
    v->setModel(model);
    v->verticalHeader()->hide();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The views mark nothing as selected, but still keep a current cell, which GridTable follows.
    v->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab is meant to leave the grid, so the view must not use it to step through the cells.
    v->setTabKeyNavigation(false);
    v->setWordWrap(false);
    v->horizontalHeader()->setSectionsClickable(true);
    v->horizontalHeader()->setHighlightSections(false);
    // Otherwise the style's minimum would widen narrow columns beyond the width asked for.
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for four lines of heading. Both views need the same height here, or their rows would no
    // longer be level; setFontSize uses the same formula.
    v->horizontalHeader()->setFixedHeight(4 * QFontMetrics(v->horizontalHeader()->font()).lineSpacing() + 8);
}
} // namespace

// Red is the lowest byte, so 255 is pure red and 0xFF0000 pure blue. Higher bits are ignored,
// which would make -1 white; callers therefore sort out negative values first.
QColor GridTable::FromWindowsColor(qint32 v)
{
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// The reverse of FromWindowsColor: red 1, green 2, blue 3 give 1 + 512 + 196608 = 197121.
// Transparency is lost.
qint32 GridTable::ToWindowsColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

GridTable::GridTable(QWidget* parent) : QWidget(parent), m_model(new GridTableModel)
{
    // The grid owns the model and deletes it with its other children.
    m_model->setParent(this);
    m_fixed = new QTableView(this);
    m_fixed->setObjectName(QStringLiteral("grdFixed"));
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("grdView"));
    setUpView(m_fixed, m_model);
    setUpView(m_view, m_model);
    // The fixed part takes no focus and never scrolls by itself: the scrolling part drives it.
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_view->setFrameShape(QFrame::NoFrame);
    // The two scroll bars drive each other. This does not go round in circles, as a scroll bar
    // reports a value only when it has changed.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_fixed->verticalScrollBar(),
            &QScrollBar::setValue);
    // The wheel over the fixed part scrolls both as well.
    connect(m_fixed->verticalScrollBar(), &QScrollBar::valueChanged, m_view->verticalScrollBar(),
            &QScrollBar::setValue);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);

    // One frame around both parts, so their rows have the same height of view and stay level.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* inner = new QHBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(m_fixed);
    inner->addWidget(m_view, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setFocusProxy(m_view);

    // Keys and focus arrive at the view itself, but mouse events at the viewports of the views and
    // of their headers, so each of them needs the filter.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    m_fixed->viewport()->installEventFilter(this);
    m_view->horizontalHeader()->viewport()->installEventFilter(this);
    m_fixed->horizontalHeader()->viewport()->installEventFilter(this);
    // Possible only after setUpView, as the view gets its selection model together with the model.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (!now.isValid())
                    return;
                // The cell is already the current one, so no signals are sent.
                if (now.row() + 1 == m_row && now.column() == m_col)
                    return;
                // Sent while m_row and m_col still name the old cell. The two signals after the
                // change find the new one there.
                Q_EMIT LeaveCell();
                m_row = now.row() + 1;
                m_col = now.column();
                Q_EMIT RowColChange();
                Q_EMIT EnterCell();
            });
}

GridTable::~GridTable() = default;

qint32 GridTable::Rows() const
{
    return m_model->rowCount() + 1;
}

// At least the heading row remains, even for 0 or a negative number.
void GridTable::setRows(qint32 v)
{
    m_model->resize(qMax(v, 1), Cols());
    applyWidths();
}

qint32 GridTable::Cols() const
{
    return m_model->columnCount();
}

void GridTable::setCols(qint32 v)
{
    m_model->resize(Rows(), qMax(v, 0));
    // New columns start with width 0 and stay hidden until setColWidth gives them one. The model
    // is resized first, because applyWidths asks it for the number of columns.
    m_widths.resize(qMax(v, 0), 0);
    applyWidths();
}

void GridTable::setFixedCols(qint32 v)
{
    m_fixedCols = v;
    applyWidths();
}

qint32 GridTable::ColWidth(qint32 col) const
{
    return col >= 0 && col < m_widths.size() ? m_widths[col] : 0;
}

// The width is kept in twips as given and turned into pixels only in applyWidths, so ColWidth
// returns it without rounding. A width of 0 or less hides the column.
void GridTable::setColWidth(qint32 col, qint32 twips)
{
    if (col < 0 || col >= m_widths.size())
        return;
    m_widths[col] = twips;
    applyWidths();
}

// Brings both views and the headings in line with m_widths and m_fixedCols; whatever changes one
// of these has to call it.
void GridTable::applyWidths()
{
    int fixedWidth = 0;
    for (int c = 0; c < Cols(); ++c) {
        const bool isFixed = c < m_fixedCols;
        const int px = forms::TwipsToPixelsX(m_widths.value(c));
        m_fixed->setColumnHidden(c, !isFixed || px <= 0);
        m_view->setColumnHidden(c, isFixed || px <= 0);
        if (px > 0) {
            m_fixed->setColumnWidth(c, px);
            m_view->setColumnWidth(c, px);
            if (isFixed)
                fixedWidth += px;
        }
    }
    // Hidden columns are listed too, because the model looks the widths up by column number.
    QList<int> px;
    for (int c = 0; c < Cols(); ++c)
        px << forms::TwipsToPixelsX(m_widths.value(c));
    const QHeaderView* header = m_view->horizontalHeader();
    // Takes the header's present height and font, so these must be set before this method is
    // called.
    m_model->setHeadRoom(px, header->height(), header->font(), header->logicalDpiX());
    // The fixed view is exactly as wide as its shown columns and, where there are none, disappears
    // altogether.
    m_fixed->setFixedWidth(fixedWidth);
    m_fixed->setVisible(fixedWidth > 0);
}

QString GridTable::TextMatrix(qint32 row, qint32 col) const
{
    return m_model->valid(row, col) ? m_model->cell(row, col).text : QString();
}

// Row 0 sets a heading, which is then fitted anew. A cell outside the grid is ignored, and reading
// one gives an empty text.
void GridTable::setTextMatrix(qint32 row, qint32 col, const QString& text)
{
    if (!m_model->valid(row, col))
        return;
    m_model->cellRef(row, col).text = text;
    m_model->changed(row, col);
}

// The heading and the fixed columns cannot become current. m_row and m_col are not set here but by
// the currentChanged handler, which also sends the signals.
void GridTable::setCurrent(qint32 row, qint32 col)
{
    if (row < 1 || row >= Rows() || col < m_fixedCols || col >= Cols())
        return;
    m_view->setCurrentIndex(m_model->index(row - 1, col));
    m_view->scrollTo(m_model->index(row - 1, col));
}

qint32 GridTable::TopRow() const
{
    const int r = m_view->rowAt(0);
    // Model row 4 at the upper edge is grid row 5. Without any row there, the answer is 1, the
    // first data row.
    return r < 0 ? 1 : r + 1;
}

qint32 GridTable::LeftCol() const
{
    for (int c = m_fixedCols; c < Cols(); ++c) {
        // A column whose left edge has been scrolled out does not count, even if part of it still
        // shows.
        if (!m_view->isColumnHidden(c) && m_view->columnViewportPosition(c) >= 0)
            return c;
    }
    return m_fixedCols;
}

qint32 GridTable::CellBackColorAt(qint32 row, qint32 col) const
{
    return m_model->valid(row, col) ? m_model->cell(row, col).back : -1;
}

void GridTable::setCellBackColorAt(qint32 row, qint32 col, qint32 v)
{
    // The heading takes no colours, as headerData never hands any out.
    if (!m_model->valid(row, col) || row == 0)
        return;
    m_model->cellRef(row, col).back = v;
    m_model->changed(row, col);
}

qint32 GridTable::CellForeColorAt(qint32 row, qint32 col) const
{
    return m_model->valid(row, col) ? m_model->cell(row, col).fore : -1;
}

void GridTable::setCellForeColorAt(qint32 row, qint32 col, qint32 v)
{
    if (!m_model->valid(row, col) || row == 0)
        return;
    m_model->cellRef(row, col).fore = v;
    m_model->changed(row, col);
}

void GridTable::FillBackColor(qint32 r1, qint32 c1, qint32 r2, qint32 c2, qint32 v)
{
    // The block is cut to the data cells: with 10 rows, a request for rows 0 to 99 fills 1 to 9.
    // If nothing is left, nothing happens.
    r1 = qMax(r1, 1);
    r2 = qMin(r2, Rows() - 1);
    c1 = qMax(c1, 0);
    c2 = qMin(c2, Cols() - 1);
    if (r1 > r2 || c1 > c2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            m_model->cellRef(r, c).back = v;
    m_model->changedBlock(r1, c1, r2, c2);
}

void GridTable::setFontSize(qint32 points)
{
    if (points <= 0)
        return;
    // Starts from the grid's own font, which stays unchanged; only the two views get the new size.
    QFont f = font();
    f.setPointSize(points);
    for (QTableView* v : {m_view, m_fixed}) {
        v->setFont(f);
        // Room around the line, and at larger sizes for the dots of „Ö“ above it too.
        v->verticalHeader()->setDefaultSectionSize(
            std::max(QFontMetrics(f).height() + 6, forms::RowHeightFor(f)));
        // Four lines of heading for long subject names.
        v->horizontalHeader()->setFixedHeight(4 * QFontMetrics(v->horizontalHeader()->font()).lineSpacing() +
                                              8);
    }
    // Comes last, so that the headings are fitted to the new font and header height.
    applyWidths();
}

void GridTable::setColAlignment(qint32 col, Qt::Alignment a)
{
    m_model->setAlign(col, a);
}

// Returns true where the key is used up here and the view must not see it, false where it goes on
// to the view.
bool GridTable::keyPress(QKeyEvent* key)
{
    // Access keys and shortcuts belong to the window.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false; // the window's focus chain and its cancel button
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // At the first free column the key is swallowed, so the current cell cannot move into the
        // columns hidden in this view.
        if (key->key() == Qt::Key_Left && m_col <= m_fixedCols)
            return true; // the fixed columns take no current cell
        return false;    // the view moves the current cell
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Both Enter keys report the character code of a carriage return.
        Q_EMIT KeyPress(13);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Keys without a printable character, such as the function keys or Delete, are reported by key
    // code and modifiers; the others below by their character.
    if (key->key() == Qt::Key_Backspace || text.isEmpty() || !text[0].isPrint()) {
        Q_EMIT KeyDown(key->key(), key->modifiers());
        return true;
    }
    // Only the first UTF-16 unit is sent, so „ä“ arrives as 228.
    Q_EMIT KeyPress(qint16(text[0].unicode()));
    return true;
}

bool GridTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The answer of keyPress decides whether the view gets the key. The other events are
            // only reported and go on their way.
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            Q_EMIT GotFocus();
            break;
        case QEvent::FocusOut:
            Q_EMIT LostFocus();
            break;
        default:
            break;
        }
        return false;
    }
    // The release that follows a double click is an event of its own, so MouseUp is sent after
    // DblClick as well.
    if (event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT DblClick();
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint pos = mouse->position().toPoint();
    if (watched == m_view->viewport() || watched == m_fixed->viewport()) {
        QTableView* v = watched == m_view->viewport() ? m_view : m_fixed;
        // Both views use the same model, so the column number holds for the whole grid, whichever
        // part was clicked. The empty area beside the cells gives no valid index and no signal.
        const QModelIndex at = v->indexAt(pos);
        if (at.isValid())
            Q_EMIT MouseUp(at.row() + 1, at.column());
    } else {
        QHeaderView* h = watched == m_view->horizontalHeader()->viewport() ? m_view->horizontalHeader()
                                                                           : m_fixed->horizontalHeader();
        // Behind the last column there is no section and the result is -1. A click on a heading is
        // reported as row 0.
        const int c = h->logicalIndexAt(pos);
        if (c >= 0)
            Q_EMIT MouseUp(0, c);
    }
    return false;
}
