#include "platform/print/TextFit.h"

#include <cmath>

namespace print {

namespace {

bool fits(const TextLayout& layout, const FitBox& box)
{
    return !layout.BrokeWord() && (box.rows <= 0 || layout.RowCount() <= box.rows) &&
           (box.height <= 0 || layout.Height() <= box.height ||
            (box.oneRowAnyHeight && layout.RowCount() == 1));
}

QString withoutEndingBlanks(QString row)
{
    while (!row.isEmpty() && (row.back() == QLatin1Char(' ') || row.back() == QLatin1Char('\t')))
        row.chop(1);
    return row;
}

} // namespace

TextFit TextFit::Fit(const QString& text, const TextFont& font, const FitBox& box,
                     const Hyphenator& hyphenate)
{
    TextFit fit;
    if (text.trimmed().isEmpty()) {
        fit.m_layout = TextLayout(text, font, box.width);
        fit.m_rows = fit.m_layout.Rows();
        fit.m_text = text;
        return fit;
    }
    TextFont sized = font;
    const auto layOut = [&](double size) {
        sized.size = size;
        fit.m_layout = TextLayout(text, sized, box.width, hyphenate);
        return fits(fit.m_layout, box);
    };
    bool whole = layOut(font.size);
    for (double size = std::ceil(font.size * 2 - 1) / 2; !whole && size >= SmallestSize; size -= 0.5)
        whole = layOut(size);

    const TextLayout& layout = fit.m_layout;
    fit.m_whole = whole;
    for (int i = 0; i < layout.RowCount(); ++i) {
        const bool first = i == 0 || layout.EndsParagraph(i - 1);
        if (!whole && !first)
            continue;
        // A row broken off its line ends without the blanks it broke after; they only parted it from
        // the next row, and written at a line's end they would count for its alignment.
        fit.m_rows << (layout.EndsParagraph(i) ? layout.Rows().at(i)
                                               : withoutEndingBlanks(layout.Rows().at(i)));
    }
    if (!whole) {
        // Cut: only the rows that stand within the box, but always the first.
        const int pitch = std::max(1, layout.RowHeight());
        qsizetype keep = fit.m_rows.size();
        if (box.rows > 0)
            keep = std::min<qsizetype>(keep, box.rows);
        if (box.height > 0)
            keep = std::min<qsizetype>(keep, box.height / pitch);
        fit.m_rows = fit.m_rows.mid(0, std::max<qsizetype>(1, keep));
    }
    // Whole and broken only where a layout without hyphenation breaks it too, the text itself gives
    // these rows; a hyphenated or cut text is written as its rows.
    fit.m_text = whole && !layout.Hyphenated() ? text : fit.m_rows.join(QLatin1Char('\n'));
    return fit;
}

} // namespace print
