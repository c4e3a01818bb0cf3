#pragma once

#include "platform/print/TextLayout.h"

#include <QString>
#include <QStringList>

namespace print {

// The room a text must fit, in 0.1 mm on the reference device.
struct FitBox {
    double width = 0; // the rows' width, the box's margins already taken off
    int height = 0;   // all rows' height; 0: any height
    int rows = 0;     // at most this many rows; 0: any number
    // The height bounds only a text broken onto more rows: one row stands whatever the height (a
    // card's label keeps its row however close the rows are set).
    bool oneRowAnyHeight = false;
};

// The one rule for a text that must fit its box: list cells and their headings, the cards' labels and
// values, the grade captions and the grids' headings on the screen. The text keeps its size when it
// fits; otherwise it takes the largest size below, in half points down to 6 pt, at which it fits.
// It fits when its rows break only between words, after a hyphen or at a hyphenation point of a word
// too wide for a row (never inside a word or a number), and stand within the box's height and row
// count. Each size is laid out once. The hyphenation points come from the caller: the list prints
// and the grids' headings take the German ones; the report cards, whose labels and values stay
// whole words, take none. A text that fits at no size is written at the smallest size,
// each of its lines on its first row, cut at the box's width (the rest of the line is left out), and
// only as many rows as stand within the box: cut, it never runs over the box's edge or onto another
// row.
class TextFit {
public:
    static constexpr double SmallestSize = 6;

    // Fits the text in the font (whose size is the one it would like) into the box; the hyphenator
    // gives the hyphenation points of words too wide for a row (none without it).
    static TextFit Fit(const QString& text, const TextFont& font, const FitBox& box,
                       const Hyphenator& hyphenate = {});

    // Whether the whole text fits at Size(); false when it is cut.
    bool Whole() const { return m_whole; }
    // The size (points) the text is written in.
    double Size() const { return m_layout.Font().size; }
    // The layout at Size() in the box's width; of a cut text it holds more than is written.
    const TextLayout& Layout() const { return m_layout; }
    // The rows as they are written; a row broken off its line without the blanks it broke after. A
    // screen that shows the text shows these rows, one line each.
    const QStringList& Rows() const { return m_rows; }
    // What to write at Size() in a box of the width to get these rows: the text itself where it
    // broke only between words and after hyphens, else (hyphenated or cut) the rows, one line each.
    const QString& Text() const { return m_text; }
    // The written rows' height.
    int Height() const { return int(m_rows.size()) * m_layout.RowHeight(); }

private:
    bool m_whole = true;
    TextLayout m_layout;
    QStringList m_rows;
    QString m_text;
};

} // namespace print
