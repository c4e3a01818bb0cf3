/*
 * Shows pupils and their grades in a two-column table and turns key presses on it into grade
 * changes. IDs and grade values sit in two lists whose index is the table row, so rows are only
 * appended and the table must not be sorted. An event filter sees the table's keys first and asks
 * basNoten::GetNewNote for the new value. Typed, deleted and host-set grades all end in
 * setRowNote, which updates list, cell and listeners together.
 */
#include "model/OVXGridNoten.h"

#include "model/basNoten.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The grades read as the notation of digits with tendencies: "2 -", "2 - 3", "3 +".
constexpr qint32 TextNotation = 4;

QColor windowsColor(qint32 v)
{
    // 255 gives pure red, and 16711680 (255 in the third byte) gives pure blue.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}
} // namespace

OVXGridNoten::OVXGridNoten(QWidget* parent) : QWidget(parent)
{
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("grdNoten"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Schüler"), QStringLiteral("Note")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_table->setColumnWidth(1, forms::TwipsToPixelsX(1000));
    // The table is the focus proxy, so keys arrive there first; without the filter its own key
    // handling would see them before this widget.
    m_table->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    setFocusProxy(m_table);
}

void OVXGridNoten::Init(qint32 vMode, qint32 vBackColorActRow, qint32 vFontSize)
{
    // Modes other than 2 fall back to 1, the entry with steps.
    m_mode = vMode == 2 ? 2 : 1;
    m_activeColor = windowsColor(vBackColorActRow);
    if (vFontSize > 0) {
        QFont f = m_table->font();
        f.setPointSize(vFontSize);
        m_table->setFont(f);
    }
    // The active row shows in its own colour; the view's selection would hide it.
    QPalette pal = m_table->palette();
    pal.setColor(QPalette::Highlight, m_activeColor);
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    m_table->setPalette(pal);
}

qint32 OVXGridNoten::GetGridHeight(qint32 vRows) const
{
    const int row = m_table->verticalHeader()->defaultSectionSize();
    const int head = m_table->horizontalHeader()->sizeHint().height();
    const int frame = 2 * m_table->frameWidth();
    // Counts below 1 are measured as one row, so an empty grid still gets room for a line.
    return qint32(forms::PixelsToTwipsY(head + frame + row * qMax(vRows, 1)));
}

void OVXGridNoten::AddSchue(const QString& vSchueID, const QString& vName, qint32 vNote)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(vName));
    auto* note = new QTableWidgetItem(basNoten::GetNoStr(vNote, TextNotation));
    note->setTextAlignment(Qt::AlignCenter);
    m_table->setItem(row, 1, note);
    // Both lists must grow in step with the table, because setRowNote and the key filter index
    // them by row. Filling a row raises no NoteChanged.
    m_ids.append(vSchueID);
    m_notes.append(vNote);
}

void OVXGridNoten::SelSchue(const QString& vSchueID)
{
    // An unknown ID leaves the active row as it is.
    const int row = int(m_ids.indexOf(vSchueID));
    if (row < 0)
        return;
    m_table->setCurrentCell(row, 1);
    m_table->scrollToItem(m_table->item(row, 0));
}

QString OVXGridNoten::ActiveSchueID() const
{
    const int row = m_table->currentRow();
    return row >= 0 && row < m_ids.size() ? m_ids[row] : QString();
}

qint32 OVXGridNoten::Note(const QString& vSchueID) const
{
    const int row = int(m_ids.indexOf(vSchueID));
    // An unknown ID reads like a pupil without a grade.
    return row < 0 ? 0 : m_notes[row];
}

void OVXGridNoten::setRowNote(int row, qint32 note)
{
    // Delete without an active row arrives here as -1 and is dropped.
    if (row < 0 || row >= m_ids.size())
        return;
    // Stored before the signal, so a slot that asks Note already gets the new value.
    m_notes[row] = note;
    m_table->item(row, 1)->setText(basNoten::GetNoStr(note, TextNotation));
    Q_EMIT NoteChanged(m_ids[row], note);
}

void OVXGridNoten::SetNote(qint32 vNote)
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    setRowNote(row, vNote);
    // Reads the current row again after the slots of NoteChanged have run; on the last row it
    // beeps and stays.
    moveNext();
    m_table->setFocus();
}

void OVXGridNoten::moveNext()
{
    const int row = m_table->currentRow();
    if (row + 1 < m_table->rowCount())
        m_table->setCurrentCell(row + 1, 1);
    else
        forms::Beep();
}

bool OVXGridNoten::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_table || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Access keys and shortcuts of the dialog are no grades.
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        // False hands the key on to the table, which moves the row itself; Tab leaves the grid
        // because cell navigation by Tab is off.
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveNext();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        setRowNote(m_table->currentRow(), 0);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint() || m_table->currentRow() < 0)
        return true; // consumed: the grid takes every key
    // GetNewNote clears this copy, so the test below looks at text instead.
    qint16 ascii = qint16(text[0].unicode());
    const int row = m_table->currentRow();
    const qint32 old = m_notes[row];
    // Only styles above 2 know steps: on 200 the key "-" gives 225 in mode 1 (style 4), but the
    // mark 10 in mode 2 (style 1).
    const qint32 now = basNoten::GetNewNote(old, ascii, m_mode == 1 ? 4 : 1);
    // A key that means a grade sets it, also to the value it had; any other key beeped.
    const QString keys = m_mode == 1 ? QStringLiteral("0123456*- +,") : QStringLiteral("0123456*- ");
    // Both key lists must match what GetNewNote accepts: a key missing here would change nothing,
    // and one too many would raise NoteChanged after a beep.
    if (keys.contains(text[0]))
        setRowNote(row, now);
    return true;
}
