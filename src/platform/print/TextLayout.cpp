#include "platform/print/TextLayout.h"

#include "platform/base/Vb.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace print {

namespace {

constexpr QChar kSoftHyphen(0x00AD);
// Widths are compared with this tolerance, so a text laid out again in its own measured width keeps
// its rows although its widths are sums of fractions.
constexpr double kTolerance = 1e-6;

QImage& referenceImage()
{
    // 10,000 dots per metre are 254 dots per inch: one dot is 0.1 mm.
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(10000);
        img.setDotsPerMeterY(10000);
        return img;
    }();
    return image;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QFont plainFont(const TextFont& font)
{
    QFont f(TextLayout::FamilyFor(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// One place where a row may end: the row holds the text up to `end`; its width counts the text up to
// `measureEnd` (trailing blanks are not counted) and a hyphen when it ends at a soft hyphen.
struct BreakPoint {
    int end;
    int measureEnd;
    bool softHyphen;
};

QList<BreakPoint> breakPoints(const QString& text)
{
    QList<BreakPoint> points;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (isBlank(c)) {
            if (i + 1 < n && isBlank(text.at(i + 1)))
                continue;
            int runStart = i;
            while (runStart > 0 && isBlank(text.at(runStart - 1)))
                --runStart;
            points.append({i + 1, runStart, false});
        } else if (c == QLatin1Char('-')) {
            if (i > 0 && i + 1 < n && !isBlank(text.at(i - 1)) && !isBlank(text.at(i + 1)))
                points.append({i + 1, i + 1, false});
        } else if (c == kSoftHyphen) {
            if (i + 1 < n)
                points.append({i + 1, i, true});
        }
    }
    int trimmed = n;
    while (trimmed > 0 && isBlank(text.at(trimmed - 1)))
        --trimmed;
    if (points.isEmpty() || points.last().end != n)
        points.append({n, trimmed, false});
    return points;
}

QString shown(const QString& text, int start, int end, bool softHyphen)
{
    QString row = text.mid(start, end - start);
    row.remove(kSoftHyphen);
    if (softHyphen)
        row.append(QLatin1Char('-'));
    return row;
}

// The places inside text[from, to) (a run without a break point) after which the hyphenator lets the
// word break, as positions in the text; the letters' run is what is hyphenated, so punctuation around
// a word ("(Geburtsdatum):") does not hide its hyphenation points.
QList<int> hyphenationPoints(const QString& text, int from, int to, const Hyphenator& hyphenate)
{
    while (from < to && !text.at(from).isLetter())
        ++from;
    while (to > from && !text.at(to - 1).isLetter())
        --to;
    QList<int> points;
    if (to - from < 4)
        return points;
    const QString word = text.mid(from, to - from);
    const QString marked = hyphenate(word);
    if (QString(marked).remove(kSoftHyphen) != word)
        return points; // a hyphenator that changes letters is not followed
    int letters = 0;
    for (const QChar c : marked) {
        if (c == kSoftHyphen) {
            if (letters > 0 && letters < word.size())
                points.append(from + letters);
        } else {
            ++letters;
        }
    }
    return points;
}

} // namespace

TextLayout::TextLayout() = default;

TextLayout::TextLayout(const QString& text, const TextFont& font, double width, const Hyphenator& hyphenate)
    : m_font(font)
{
    const QFont ref = ReferenceFont(font);
    const QFontMetricsF metrics(ref, &ReferenceDevice());
    m_rowHeight = int(Vb::RoundHalfEven(metrics.lineSpacing()));
    m_ascent = metrics.ascent();
    if (text.isEmpty())
        return;

    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normal.split(QLatin1Char('\n')))
        layOutParagraph(paragraph, ref, width, hyphenate);
}

void TextLayout::layOutParagraph(const QString& text, const QFont& font, double width,
                                 const Hyphenator& hyphenate)
{
    if (text.isEmpty()) {
        m_rows.append(QString());
        m_rowWidths.append(0);
        m_rowFullWidths.append(0);
        m_paragraphEnds.append(true);
        return;
    }
    // The paragraph is shaped once on one endless line; a row's width is the distance between its
    // two cursor positions there.
    QTextLayout shaped(text, font, &referenceImage());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    shaped.setTextOption(option);
    shaped.beginLayout();
    QTextLine line = shaped.createLine();
    line.setLineWidth(1e6);
    shaped.endLayout();
    const auto x = [&line](int pos) { return line.cursorToX(pos); };
    const double hyphen = QFontMetricsF(font, &referenceImage()).horizontalAdvance(QLatin1Char('-'));

    const QList<BreakPoint> points = breakPoints(text);
    const int n = int(text.size());
    // The hyphenation points of the words asked about, by the word's start.
    QHash<int, QList<int>> hyphenated;
    int start = 0;
    qsizetype next = 0;
    while (start < n) {
        const double left = x(start);
        const BreakPoint* best = nullptr;
        double bestWidth = 0;
        for (qsizetype i = next; i < points.size(); ++i) {
            const BreakPoint& p = points.at(i);
            const double w = std::max(0.0, x(p.measureEnd) - left) + (p.softHyphen ? hyphen : 0);
            if (width > 0 && w > width + kTolerance)
                break;
            best = &p;
            bestWidth = w;
            next = i + 1;
        }
        if (best) {
            m_rows.append(shown(text, start, best->end, best->softHyphen));
            m_rowWidths.append(bestWidth);
            m_rowFullWidths.append(best->end == n ? std::max(bestWidth, x(n) - left) : bestWidth);
            m_paragraphEnds.append(best->end == n);
            start = best->end;
            continue;
        }
        // Not even the first word fits: it breaks at the last of its hyphenation points that fits.
        if (hyphenate && width > 0) {
            const int wordStart = next > 0 ? points.at(next - 1).end : 0;
            auto it = hyphenated.find(wordStart);
            if (it == hyphenated.end())
                it = hyphenated.insert(
                    wordStart, hyphenationPoints(text, wordStart, points.at(next).measureEnd, hyphenate));
            int end = -1;
            double w = 0;
            for (const int p : std::as_const(*it)) {
                const double pw = x(p) - left + hyphen;
                if (p <= start || pw > width + kTolerance)
                    continue;
                end = p;
                w = pw;
            }
            if (end > start) {
                m_rows.append(shown(text, start, end, true));
                m_rowWidths.append(w);
                m_rowFullWidths.append(w);
                m_paragraphEnds.append(false);
                m_hyphenated = true;
                start = end;
                continue;
            }
        }
        // Nor a part of it: the row takes as many characters as fit, at least one.
        int end = shaped.nextCursorPosition(start);
        for (int more = shaped.nextCursorPosition(end); more > end && x(more) - left <= width + kTolerance;
             more = shaped.nextCursorPosition(end))
            end = more;
        while (next < points.size() && points.at(next).end <= end)
            ++next;
        if (end < n)
            m_brokeWord = true;
        m_rows.append(shown(text, start, end, false));
        m_rowWidths.append(x(end) - left);
        m_rowFullWidths.append(x(end) - left);
        m_paragraphEnds.append(end >= n);
        start = end;
    }
}

int TextLayout::MeasuredWidth() const
{
    double widest = 0;
    for (double w : m_rowWidths)
        widest = std::max(widest, w);
    return int(std::ceil(widest - kTolerance));
}

void TextLayout::Draw(QPainter& painter, const QPointF& topLeft, double boxWidth, Qt::Alignment align) const
{
    Draw(painter, topLeft, boxWidth, align, 0, RowCount());
}

void TextLayout::Draw(QPainter& painter, const QPointF& topLeft, double boxWidth, Qt::Alignment align,
                      int firstRow, int rowCount) const
{
    const int first = std::max(0, firstRow);
    const int end = std::min(RowCount(), first + rowCount);
    if (first >= end)
        return;
    // The painter's unit is 0.1 mm, so the font takes the size that scales to the font's points.
    QFont f = plainFont(m_font);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 254;
    f.setPointSizeF(f.pointSizeF() * 254.0 / dpi);
    painter.save();
    painter.setFont(f);
    for (int i = first; i < end; ++i) {
        QString row = m_rows.at(i);
        while (!row.isEmpty() && isBlank(row.back()))
            row.chop(1);
        if (row.isEmpty())
            continue;
        double dx = 0;
        if (align & Qt::AlignRight)
            dx = boxWidth - m_rowFullWidths.at(i);
        else if (align & Qt::AlignHCenter)
            dx = (boxWidth - m_rowFullWidths.at(i)) / 2;
        painter.drawText(QPointF(topLeft.x() + dx, topLeft.y() + (i - first) * m_rowHeight + m_ascent), row);
    }
    painter.restore();
}

QString TextLayout::FamilyFor(const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("arial"))
        return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    if (key == QLatin1String("courier new"))
        return QStringLiteral("Liberation Mono");
    return name;
}

QFont TextLayout::ReferenceFont(const TextFont& font)
{
    return QFont(plainFont(font), &referenceImage());
}

TextFont TextLayout::FontOf(const QFont& font)
{
    TextFont f;
    f.name = font.family();
    f.size = font.pointSizeF();
    f.bold = font.bold();
    f.italic = font.italic();
    return f;
}

const QPaintDevice& TextLayout::ReferenceDevice()
{
    return referenceImage();
}

int TextLayout::RowPitch(const TextFont& font)
{
    return int(Vb::RoundHalfEven(QFontMetricsF(ReferenceFont(font), &referenceImage()).lineSpacing()));
}

} // namespace print
