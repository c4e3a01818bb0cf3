#include "platform/richtext/RowDocumentLayout.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

namespace {

constexpr QChar kSoftHyphen(0x00AD);
// The view's inset of the text from the field's left and top edge, in pixels.
constexpr double kInsetX = 3;
constexpr double kInsetY = 1;

// What a paragraph was laid out from, so an unchanged paragraph is not laid out again (the view
// asks for a new layout on every resize).
class RowData : public QTextBlockUserData {
public:
    QString text;
    int generation = 0;
    QList<QPair<int, int>> rows;
};

// The rows of the print layout mapped back onto the paragraph's characters: a row shows the
// paragraph's characters with soft hyphens left out, and "-" at its end for the soft hyphen it
// breaks at.
QList<QPair<int, int>> MapRows(const QString& text, const QStringList& rows)
{
    QList<QPair<int, int>> out;
    const int n = int(text.size());
    int pos = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QString& row = rows.at(r);
        const bool last = r == rows.size() - 1;
        const int start = pos;
        int j = 0;
        while (j < row.size() && pos < n) {
            if (text.at(pos) == kSoftHyphen) {
                if (j == row.size() - 1 && row.at(j) == u'-' && !last)
                    ++j;
                ++pos;
                continue;
            }
            if (text.at(pos) != row.at(j))
                break; // cannot happen with the print layout's rows; the rest goes to the last row
            ++pos;
            ++j;
        }
        if (last)
            pos = n;
        out.append({start, pos - start});
    }
    if (out.isEmpty())
        out.append({0, n});
    return out;
}

// The rows of a paragraph. The print layout measures a paragraph on one line whose cost grows with
// the square of its length, so a long paragraph is laid out in pieces that each start where a row
// starts: a row depends only on the text from its start up to the next place it could break, so
// every row of a piece but its last is the row of the whole paragraph.
QList<QPair<int, int>> ParagraphRows(const QString& text, const print::TextFont& font, int width)
{
    constexpr int kPiece = 1200;
    QList<QPair<int, int>> out;
    const int n = int(text.size());
    int start = 0;
    while (start < n) {
        const bool rest = n - start <= kPiece + kPiece / 3;
        const QString piece = rest ? text.mid(start) : text.mid(start, kPiece);
        QList<QPair<int, int>> rows = MapRows(piece, print::TextLayout(piece, font, width).Rows());
        if (!rest && rows.size() < 2) {
            // Not even one row ends inside the piece (a run of blanks longer than it): the rest whole.
            const QString all = text.mid(start);
            rows = MapRows(all, print::TextLayout(all, font, width).Rows());
            for (const auto& r : rows)
                out.append({start + r.first, r.second});
            break;
        }
        if (!rest)
            rows.removeLast();
        for (const auto& r : rows)
            out.append({start + r.first, r.second});
        if (rest)
            break;
        start += rows.last().first + rows.last().second;
    }
    return out;
}

} // namespace

RowDocumentLayout::RowDocumentLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

void RowDocumentLayout::SetRowFormat(const print::TextFont& font, int widthTenths, double dpiX, double dpiY)
{
    m_font = font;
    m_widthTenths = widthTenths;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    Relayout();
}

void RowDocumentLayout::SetMarks(bool paragraphMarks, bool spaceMarks)
{
    if (paragraphMarks == m_paragraphMarks && spaceMarks == m_spaceMarks)
        return;
    m_paragraphMarks = paragraphMarks;
    m_spaceMarks = spaceMarks;
    Relayout();
}

void RowDocumentLayout::Relayout()
{
    ++m_generation;
    Refresh();
}

void RowDocumentLayout::Refresh()
{
    documentChanged(0, 0, document()->characterCount());
}

double RowDocumentLayout::rowHeightPx() const
{
    return print::TextLayout::RowPitch(m_font) * m_dpiY / 254.0;
}

double RowDocumentLayout::widthPx() const
{
    return m_widthTenths * m_dpiX / 254.0;
}

QList<QPair<int, int>> RowDocumentLayout::RowsOf(const QTextBlock& block) const
{
    if (auto* data = static_cast<RowData*>(block.userData()))
        return data->rows;
    return {{0, int(block.text().size())}};
}

void RowDocumentLayout::layOutBlock(const QTextBlock& block)
{
    const QString text = block.text();
    QTextLayout* layout = block.layout();
    auto* data = static_cast<RowData*>(block.userData());
    if (data && data->generation == m_generation && data->text == text &&
        layout->lineCount() == data->rows.size())
        return;
    if (!data) {
        data = new RowData;
        QTextBlock(block).setUserData(data);
    }
    data->text = text;
    data->generation = m_generation;
    data->rows = text.isEmpty() ? QList<QPair<int, int>>{{0, 0}} : ParagraphRows(text, m_font, m_widthTenths);

    // The view takes the rows as they are: each screen line holds exactly one row's characters.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, m_spaceMarks);
    option.setFlags(flags);
    layout->setTextOption(option);
    const double rowHeight = rowHeightPx();
    layout->beginLayout();
    for (int r = 0; r < data->rows.size(); ++r) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        const int want = data->rows.at(r).second;
        line.setNumColumns(want);
        // Should the screen shaping join characters into fewer clusters, ask again for the difference.
        for (int tries = 0; tries < 3 && line.textLength() != want; ++tries)
            line.setNumColumns(want + (want - line.textLength()));
        line.setPosition(QPointF(0, r * rowHeight));
    }
    layout->endLayout();
}

void RowDocumentLayout::placeBlocks()
{
    const double rowHeight = rowHeightPx();
    double y = kInsetY;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        b.layout()->setPosition(QPointF(kInsetX, y));
        y += std::max(1, b.layout()->lineCount()) * rowHeight;
    }
    m_height = y + kInsetY;
}

void RowDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    QTextBlock block = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(std::max(from, from + charsAdded - 1));
    // An edit changes the paragraphs it touches; the others keep their rows.
    for (; block.isValid(); block = block.next()) {
        layOutBlock(block);
        if (last.isValid() && block.blockNumber() >= last.blockNumber())
            break;
    }
    const double oldHeight = m_height;
    placeBlocks();
    if (oldHeight != m_height)
        Q_EMIT documentSizeChanged(documentSize());
    Q_EMIT update();
}

void RowDocumentLayout::draw(QPainter* painter, const PaintContext& context)
{
    const QTextDocument* doc = document();
    const double rowHeight = rowHeightPx();
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextLayout* layout = b.layout();
        const QRectF box = blockBoundingRect(b);
        if (context.clip.isValid() &&
            (box.bottom() < context.clip.top() || box.top() > context.clip.bottom()))
            continue;
        const int blockStart = b.position();
        const int blockLength = b.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection& s : context.selections) {
            const int start = s.cursor.selectionStart() - blockStart;
            const int end = s.cursor.selectionEnd() - blockStart;
            if (end <= 0 || start >= blockLength)
                continue;
            QTextLayout::FormatRange range;
            range.start = std::max(start, 0);
            range.length = std::min(end, blockLength) - range.start;
            range.format = s.format;
            selections.append(range);
        }
        layout->draw(painter, QPointF(), selections, context.clip);
        // Every paragraph ends with its mark, the last one too: a report text is mostly one
        // paragraph, and its end is where a typed line break would go.
        if (m_paragraphMarks && layout->lineCount() > 0) {
            const QTextLine line = layout->lineAt(layout->lineCount() - 1);
            const double x = layout->position().x() + line.cursorToX(line.textStart() + line.textLength());
            const double y = layout->position().y() + line.y() + line.ascent();
            painter->save();
            painter->setPen(context.palette.color(QPalette::Disabled, QPalette::Text));
            painter->setFont(b.charFormat().font());
            painter->drawText(QPointF(x + 1, y), QStringLiteral("\u00B6"));
            painter->restore();
        }
        const int caret = context.cursorPosition - blockStart;
        if (context.cursorPosition >= 0 && caret >= 0 && caret < blockLength) {
            const QTextLine line = layout->lineForTextPosition(caret);
            if (line.isValid()) {
                const double x = layout->position().x() + line.cursorToX(caret);
                const double y = layout->position().y() + line.y();
                painter->fillRect(QRectF(x, y, 1, rowHeight), context.palette.color(QPalette::Text));
            }
        }
    }
    painter->restore();
}

int RowDocumentLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    const QTextDocument* doc = document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF box = blockBoundingRect(b);
        if (point.y() >= box.bottom() && b.next().isValid())
            continue;
        const QTextLayout* layout = b.layout();
        const int lines = layout->lineCount();
        if (lines == 0)
            return b.position();
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = layout->lineAt(i);
            if (point.y() < box.top() + line.y() + rowHeightPx() || i == lines - 1) {
                const double x = point.x() - box.left();
                if (accuracy == Qt::ExactHit && (x < 0 || x > line.naturalTextWidth()))
                    return -1;
                return b.position() + line.xToCursor(x);
            }
        }
    }
    return -1;
}

QSizeF RowDocumentLayout::documentSize() const
{
    return QSizeF(widthPx() + 2 * kInsetX, m_height);
}

QRectF RowDocumentLayout::frameBoundingRect(QTextFrame*) const
{
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF RowDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    const QTextLayout* layout = block.layout();
    return QRectF(layout->position(), QSizeF(widthPx(), std::max(1, layout->lineCount()) * rowHeightPx()));
}
