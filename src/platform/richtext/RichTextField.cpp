/*
 * Edits text as plain paragraphs in one font and converts it to and from stored RTF split into
 * rows. Content that is loaded, set or pasted is first brought to a single kind of paragraph end;
 * text handed out by Text and GetSelectedText has "\r\n" there instead. The font and the margins
 * go through applyFormat into the row layout, whose row boundaries GetRTFWithRowBreaks reads back
 * when saving. Positions are given as a zero-based paragraph and column or as an offset into the
 * document. Keys and mouse actions are raised as signals, and a key handler can cancel a key
 * before the editor acts on it.
 */
#include "platform/richtext/RichTextField.h"

#include "platform/richtext/RichTextSearchDialog.h"
#include "platform/richtext/RowDocumentLayout.h"
#include "platform/richtext/StoredText.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

// The code GetCharsAtCaret gives for the character after the caret when the caret stands at the
// very end of the text.
constexpr int kEndMark = 164;
constexpr int kParagraphEnd = 13;

// Maps each living field's handle to the field. The constructor enters it and the destructor takes
// it out; the map owns nothing and has no lock, so it belongs to the GUI thread like the widgets
// themselves.
QHash<qint32, RichTextField*>& fieldsByHandle()
{
    static QHash<qint32, RichTextField*> fields;
    return fields;
}

qint32 nextHandle()
{
    // Incremented before use, so the first handle is 0x4001. Handles are not given out again when
    // a field is destroyed, so an old one finds no field instead of a newer one.
    static qint32 handle = 0x4000;
    return ++handle;
}

// Plain text with every kind of line end as the one paragraph end of the document.
QString normalized(QString text)
{
    // The pair must go first: were the single "\r" replaced before it, "a\r\nb" would become
    // "a\n\nb" and gain an empty paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// Expects text as Qt's document and cursor give it, with U+2029 between paragraphs. Each paragraph
// end becomes two characters, so offsets in the result do not match document positions.
QString withParagraphEnds(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

// Packs the modifiers as bits: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift gives 3.
int shiftState(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The Windows key code of a Qt key, 0 for keys that have none.
int windowsKeyCode(int key)
{
    // Qt numbers the letters (65 to 90, as capitals) and the digits (48 to 57) just as Windows
    // does, so these pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Both number the function keys in one run, so the distance from F1 is enough: F5 is 112 + 4 =
    // 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

// The no-break space counts as a blank too, so selectWordBeforeCaret steps back over it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0);
}

} // namespace

// The row layout must be in place before applyFormat, which passes it the font and the row width.
// The document takes ownership of the layout, and m_layout only points to it. Qt's own wrapping is
// off because the row layout decides where rows break. SelChange is tied to two signals, so one
// action that changes both caret and selection can raise it twice.
RichTextField::RichTextField(QWidget* parent) : QTextEdit(parent), m_hwnd(nextHandle())
{
    fieldsByHandle().insert(m_hwnd, this);
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::NoWrap);
    m_font.name = QStringLiteral("Arial");
    m_font.size = 11;
    m_layout = new RowDocumentLayout(document());
    document()->setDocumentLayout(m_layout);
    document()->setDocumentMargin(0);
    applyFormat();
    connect(this, &QTextEdit::selectionChanged, this, &RichTextField::SelChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextField::SelChange);
}

RichTextField::~RichTextField()
{
    // Without this, FromHwnd would hand out a pointer to a destroyed field.
    fieldsByHandle().remove(m_hwnd);
}

// Gives nullptr for a handle that belongs to no living field.
RichTextField* RichTextField::FromHwnd(qint32 handle)
{
    return fieldsByHandle().value(handle, nullptr);
}

// ---------------------------------------------------------------- text

QString RichTextField::Text() const
{
    return withParagraphEnds(document()->toRawText());
}

void RichTextField::replaceContent(const QString& text)
{
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    cursor.insertText(normalized(text));
    // A new content never lets undo bring back the previous one (another pupil's text).
    doc->setUndoRedoEnabled(true);
    // A fresh cursor stands at position 0, so new content starts with the caret at the top and
    // nothing selected.
    setTextCursor(QTextCursor(doc));
}

void RichTextField::setText(const QString& text)
{
    replaceContent(text);
}

// Answers false when no rows could be read from a non-empty text; the field then shows its plain
// text and keeps the current font. An empty text that reads without error is a success and empties
// the field.
bool RichTextField::LoadRTF(const QString& rtf)
{
    QList<StoredRow> rows;
    const bool read = StoredText::Read(rtf, &rows);
    const bool rowsFound = read && (!rows.isEmpty() || rtf.isEmpty());
    if (!rowsFound) {
        replaceContent(StoredText::PlainText(rtf));
        return false;
    }
    const QString fontName = StoredText::FontName(rtf);
    const double size = StoredText::PointSize(rtf);
    // The stored font is taken only when both its name and its size are known, and the layout is
    // set up again only when one of them differs.
    if (!fontName.isEmpty() && size > 0 && (fontName != m_font.name || size != m_font.size)) {
        m_font.name = fontName;
        m_font.size = size;
        applyFormat();
    }
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        text += rows.at(r).text;
        // Rows broken only by the layout are joined again without a separator. The last row's
        // paragraph end is left out because the document has a final one of its own: "ab", "cd"
        // with an end and "ef" with an end give "abcd\nef", two paragraphs.
        if (rows.at(r).paragraphEnd && r + 1 < rows.size())
            text += u'\n';
    }
    replaceContent(text);
    return true;
}

// Walks the paragraphs and cuts each one at the row boundaries of the current layout, so the
// result depends on the font and the margins set now. LoadRTF joins these rows again.
void RichTextField::GetRTFWithRowBreaks(QString& rtf)
{
    QList<StoredRow> rows;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const QList<QPair<int, int>> blockRows = m_layout->RowsOf(b);
        for (int r = 0; r < blockRows.size(); ++r) {
            StoredRow row;
            row.text = text.mid(blockRows.at(r).first, blockRows.at(r).second);
            // Tells whether the whole paragraph has text, not just this row.
            row.hasText = !text.isEmpty();
            row.paragraphEnd = r == blockRows.size() - 1;
            rows.append(std::move(row));
        }
    }
    // An empty document still has one empty paragraph, which may have given a row; it is written
    // as no rows at all.
    if (document()->isEmpty())
        rows.clear();
    rtf = StoredText::Write(rows, m_font.name, m_font.size);
}

void RichTextField::GetSelectedText(QString& text) const
{
    text = withParagraphEnds(textCursor().selectedText());
}

// The length counts characters of the text as passed, before line ends are unified: "ab\r\ncd"
// with length 4 inserts "ab" and one paragraph end. A length beyond the text takes all of it; zero
// or less inserts nothing but still removes the selection.
void RichTextField::ReplaceSel(const QString& text, int length)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(normalized(text.left(std::max(0, length))));
    setTextCursor(cursor);
}

void RichTextField::FormatDoc()
{
    // The layout follows every change as it happens; what is left is to repaint.
    m_layout->Refresh();
    viewport()->update();
}

void RichTextField::Paste()
{
    paste();
}

void RichTextField::Cut()
{
    cut();
}

void RichTextField::Copy()
{
    copy();
}

// Removes only the selected text, not the whole content, and leaves the clipboard alone.
void RichTextField::Clear()
{
    textCursor().removeSelectedText();
}

bool RichTextField::CanUndo() const
{
    return document()->isUndoAvailable();
}

void RichTextField::HEUndo(int)
{
    undo();
}

void RichTextField::SearchDlg()
{
    RichTextSearchDialog dialog(*this, false);
    dialog.Run();
}

void RichTextField::ReplaceDlg()
{
    RichTextSearchDialog dialog(*this, true);
    dialog.Run();
}

// ---------------------------------------------------------------- caret and selection

int RichTextField::positionOf(qint32 line, int column) const
{
    // Out-of-range input is moved to the nearest valid place. A block's length includes its
    // paragraph end, so length - 1 is the place after its last character: for "abc" starting at
    // position 10, column 9 gives 10 + 3 = 13.
    const QTextDocument* doc = document();
    QTextBlock block = doc->findBlockByNumber(std::clamp<qint32>(line, 0, doc->blockCount() - 1));
    return block.position() + std::clamp(column, 0, block.length() - 1);
}

// The reverse of positionOf. A line here is a whole paragraph, not a row as laid out on the
// screen.
void RichTextField::lineColumnOf(int position, qint32& line, int& column) const
{
    const QTextBlock block = document()->findBlock(position);
    line = block.blockNumber();
    column = position - block.position();
}

bool RichTextField::IsSelection() const
{
    return textCursor().hasSelection();
}

// Pairs 1 and 2 both get the anchor, pairs 3 and 4 both the caret end. They are not sorted: a
// selection dragged backwards from column 7 to column 2 gives column1 = 7 and column3 = 2.
void RichTextField::GetSelection(qint32& line1, int& column1, qint32& line2, int& column2, qint32& line3,
                                 int& column3, qint32& line4, int& column4) const
{
    const QTextCursor cursor = textCursor();
    lineColumnOf(cursor.anchor(), line1, column1);
    lineColumnOf(cursor.position(), line3, column3);
    line2 = line1;
    column2 = column1;
    line4 = line3;
    column4 = column3;
}

// Uses only pairs 1 and 3, as anchor and caret end, so values from GetSelection restore the
// selection with its direction.
bool RichTextField::SetSelection(qint32 line1, int column1, qint32, int, qint32 line3, int column3, qint32,
                                 int)
{
    QTextCursor cursor(document());
    cursor.setPosition(positionOf(line1, column1));
    cursor.setPosition(positionOf(line3, column3), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

// Fills in the position even when it answers false; without a selection that is the caret.
bool RichTextField::GetSelectionStart(int& column, qint32& line) const
{
    const QTextCursor cursor = textCursor();
    lineColumnOf(cursor.selectionStart(), line, column);
    return cursor.hasSelection();
}

void RichTextField::GetCaretPos(int& column, qint32& line) const
{
    lineColumnOf(textCursor().position(), line, column);
}

void RichTextField::SetCaretPos(int column, qint32 line)
{
    QTextCursor cursor(document());
    cursor.setPosition(positionOf(line, column));
    setTextCursor(cursor);
}

// With a selection this is its start, even where the caret stands at its end.
qint32 RichTextField::GetCaretOffset() const
{
    return textCursor().selectionStart();
}

bool RichTextField::SetCaretOffset(qint32 mode, qint32 n)
{
    // The count includes the final paragraph end, so this is the last place the caret can take: 3
    // for "abc".
    const int last = document()->characterCount() - 1;
    QTextCursor cursor = textCursor();
    switch (mode) {
    case 3:
        cursor.setPosition(std::clamp(n, 0, last));
        break;
    // Moves relative to the caret end, while mode 3 above takes n as an offset from the start of
    // the text. Both drop the selection.
    case 259:
        cursor.setPosition(std::clamp(cursor.position() + n, 0, last));
        break;
    case 16643:
        // Returns at once because the selection is already set; going on to setTextCursor below
        // would put the old cursor back.
        return n == -6 && selectWordBeforeCaret();
    default:
        return false;
    }
    setTextCursor(cursor);
    return true;
}

// Knows two requests: 0, 0 drops the selection and leaves the caret where it is; -6, 0 selects the
// word before the caret. Others change nothing and answer false.
bool RichTextField::MoveCaret(qint32 mode, qint32 n)
{
    if (mode == 0 && n == 0) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
        return true;
    }
    if (mode == -6 && n == 0)
        return selectWordBeforeCaret();
    return false;
}

// Steps back over blanks, then over letters, digits and soft hyphens, within the caret's
// paragraph. The blanks stay in the selection: in "ab cde  " with the caret at 8, the word ends at
// 6 and starts at 3, and 3 to 8 is selected. Where no word character precedes, as after a full
// stop, it answers false and changes nothing.
bool RichTextField::selectWordBeforeCaret()
{
    QTextCursor cursor = textCursor();
    const int caret = cursor.position();
    const QTextBlock block = document()->findBlock(caret);
    const QString text = block.text();
    int i = caret - block.position();
    while (i > 0 && isBlank(text.at(i - 1)))
        --i;
    const int wordEnd = i;
    while (i > 0 && (text.at(i - 1).isLetterOrNumber() || text.at(i - 1) == QChar(0x00AD)))
        --i;
    if (i == wordEnd)
        return false;
    cursor.setPosition(block.position() + i);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

void RichTextField::CaretToTextStart()
{
    setTextCursor(QTextCursor(document()));
}

// Looks at both sides of the selection's start, or of the caret without one. At the start of the
// text, before is 0; a paragraph end on either side reads as 13. In "ab" with the caret at the
// end, before is 98 and after is kEndMark.
void RichTextField::GetCharsAtCaret(int& before, int& after) const
{
    const QTextDocument* doc = document();
    const int pos = textCursor().selectionStart();
    const int last = doc->characterCount() - 1; // the document's own final paragraph end
    const auto code = [doc](int p) {
        const QChar c = doc->characterAt(p);
        return c == QChar::ParagraphSeparator ? kParagraphEnd : int(c.unicode());
    };
    before = pos > 0 ? code(pos - 1) : 0;
    after = pos < last ? code(pos) : kEndMark;
}

bool RichTextField::SelActive() const
{
    return textCursor().hasSelection();
}

// ---------------------------------------------------------------- display and page

void RichTextField::applyFormat()
{
    // Only the screen font gets the family chosen here; m_font keeps the name as given, and that
    // name is what GetRTFWithRowBreaks stores.
    QFont screen(print::TextLayout::FamilyFor(m_font.name));
    // Qt accepts only point sizes above zero, hence the 1.
    screen.setPointSizeF(m_font.size > 0 ? m_font.size : 1);
    screen.setHintingPreference(QFont::PreferNoHinting);
    QTextEdit::setFont(screen);
    document()->setDefaultFont(screen);
    m_layout->SetRowFormat(m_font, RowWidth(), logicalDpiX(), logicalDpiY());
    viewport()->update();
}

// The size comes in quarter points: 45 means 11.25. It applies to the whole field, and only the
// size and the name are used.
void RichTextField::SetFont(qint16 sizeTimes4, qint32, qint16, qint16, const QString& fontName, qint16)
{
    m_font.name = fontName;
    m_font.size = sizeTimes4 / 4.0;
    applyFormat();
}

void RichTextField::SetSelMode(bool) {}

void RichTextField::SetParaMode(qint16) {}

void RichTextField::SetCheckFlags(bool, bool, bool) {}

void RichTextField::PostLoadUpdate() {}

void RichTextField::PostLoadReset(qint16)
{
    document()->clearUndoRedoStacks();
}

// Calls do not nest: a single Redraw(true) ends any number of Redraw(false) and repaints the whole
// view.
void RichTextField::Redraw(bool on)
{
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void RichTextField::setShowParagraphMarks(bool on)
{
    m_paragraphMarks = on;
    m_layout->SetMarks(m_paragraphMarks, m_spaceMarks);
    viewport()->update();
}

void RichTextField::setShowSpaceMarks(bool on)
{
    m_spaceMarks = on;
    m_layout->SetMarks(m_paragraphMarks, m_spaceMarks);
    viewport()->update();
}

void RichTextField::GetPageExtent(qint32& width, qint32& height) const
{
    // An A4 page in hundredths of a millimetre, ten times finer than the unit of RowWidth.
    width = 21000;
    height = 29700;
}

void RichTextField::setLeftMargin(float cm)
{
    m_leftMargin = cm;
    applyFormat();
}

void RichTextField::setRightMargin(float cm)
{
    m_rightMargin = cm;
    applyFormat();
}

int RichTextField::RowWidth() const
{
    // The margins come in single precision (21 - 1 - 10.1f is 9.8999996 cm): rounded to whole
    // 0.1 mm, the row is as wide as the printed box.
    const double cm = 21.0 - double(m_leftMargin) - double(m_rightMargin);
    // The margins of the example give 989.99996, rounded to 990; cutting off the decimals would
    // give 989. Margins that use up the page still leave a width of 1.
    return std::max(1, int(std::nearbyint(cm * 100.0)));
}

// ---------------------------------------------------------------- events

bool RichTextField::raiseKey(int keyCode, int shift)
{
    // Handlers write their answer through a pointer to this local variable, so they must be
    // connected directly and run before the emit returns. A cancelled KeyDown suppresses KeyPress,
    // and true tells the caller to drop the key.
    bool cancel = false;
    Q_EMIT KeyDown(&cancel, keyCode, shift);
    if (!cancel)
        Q_EMIT KeyPress(&cancel, keyCode, shift);
    return cancel;
}

bool RichTextField::event(QEvent* e)
{
    // Qt takes Tab and Shift+Tab for the focus chain before the key reaches the field.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            int shift = shiftState(key->modifiers());
            // Backtab is Qt's key for Shift+Tab, so the Shift bit is set whatever the modifiers
            // say.
            if (key->key() == Qt::Key_Backtab)
                shift |= 1;
            if (raiseKey(9, shift)) {
                e->accept();
                return true;
            }
        }
    }
    return QTextEdit::event(e);
}

void RichTextField::keyPressEvent(QKeyEvent* e)
{
    // event has already raised Tab and Backtab; raising them here again would show handlers the
    // same key twice.
    if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        int code = windowsKeyCode(e->key());
        // Keys outside the table are reported by the first character they type, for example 228
        // for "ä"; a key that types nothing stays 0.
        if (code == 0 && !e->text().isEmpty())
            code = e->text().at(0).unicode();
        if (raiseKey(code, shiftState(e->modifiers()))) {
            e->accept();
            return;
        }
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !isReadOnly()) {
        // Every line end is a paragraph end; the view has no other kind of line break.
        textCursor().insertBlock();
        ensureCursorVisible();
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void RichTextField::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Raised before the caret moves, so a handler still sees the selection as it was before the
    // press.
    Q_EMIT MouseDown(p.x(), p.y(), buttonCode(e->button()), shiftState(e->modifiers()));
    if (e->button() == Qt::RightButton) {
        // A right press only places the caret; the form then decides about the selection.
        setFocus(Qt::MouseFocusReason);
        setTextCursor(cursorForPosition(e->position().toPoint()));
        e->accept();
        return;
    }
    QTextEdit::mousePressEvent(e);
}

void RichTextField::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    Q_EMIT MouseMove(p.x(), p.y(), buttonCode(e->button()), shiftState(e->modifiers()));
    QTextEdit::mouseMoveEvent(e);
}

// MouseUp comes after Qt has finished the release, so a handler sees the final selection. A right
// release is kept from Qt, as its press was.
void RichTextField::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::RightButton)
        QTextEdit::mouseReleaseEvent(e);
    else
        e->accept();
    const QPoint p = e->position().toPoint();
    Q_EMIT MouseUp(p.x(), p.y(), buttonCode(e->button()), shiftState(e->modifiers()));
}

// Accepted without showing a menu, so the event does not travel on to the parent widget.
void RichTextField::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
}

bool RichTextField::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void RichTextField::insertFromMimeData(const QMimeData* source)
{
    // Plain text only: pasted HTML or rich text brings no foreign format into a report.
    if (!source->hasText())
        return;
    // Inserting replaces the selection, and the line ends are unified as for any other content.
    QTextCursor cursor = textCursor();
    cursor.insertText(normalized(source->text()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* RichTextField::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    // One line feed per paragraph end, so a paste counts the characters as the field does.
    data->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return data;
}
