#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QPaintDevice;
class QPainter;

namespace print {

// The font of a text as the program names it: "Arial", "Times New Roman" and "Courier New" stand for
// their metric-compatible Liberation families, so stored texts measure as they did.
struct TextFont {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The hyphenation points of a German word: the word with a soft hyphen (U+00AD) wherever it may break
// ("Ge\u00ADburts\u00ADda\u00ADtum"); the word as given where it has none.
using Hyphenator = std::function<QString(const QString& word)>;

// The one layout function of the program: a text, a font and a width in 0.1 mm give the rows the text
// breaks into and their height. Everything that measures or writes text (the rich-text field, the
// print engine, the cards, the list printer) uses it, so the screen shows what prints and a measured
// height is the written height.
//
// Texts are laid out on a reference device of 254 dots per inch (one dot is 0.1 mm) with hinting off.
// The row pitch is the font's line spacing rounded to whole 0.1 mm, so n rows measure n times one
// row. A line feed (LF, CR LF or a lone CR) starts a new row; otherwise a row breaks after a run of
// blanks (which stays with the row), after a hyphen, or at a soft hyphen (U+00AD), which then shows as
// "-" at the row's end and vanishes everywhere else. A word wider than the box breaks at the last of
// its hyphenation points that fits the row, when a hyphenator gives them ("Geburts-" / "datum"), and
// only where none fits inside itself, anywhere. Words that fit a row are never hyphenated: a row
// ends before them as it always did.
class TextLayout {
public:
    // An empty layout: no rows.
    TextLayout();
    // Lays out the text at the given width in 0.1 mm; a width of 0 or less breaks only at line feeds.
    TextLayout(const QString& text, const TextFont& font, double width, const Hyphenator& hyphenate = {});

    // The rows as shown: each keeps the blanks it breaks after; soft hyphens are resolved.
    const QStringList& Rows() const { return m_rows; }
    int RowCount() const { return int(m_rows.size()); }
    // The row pitch in whole 0.1 mm.
    int RowHeight() const { return m_rowHeight; }
    // All rows' height in 0.1 mm: RowCount() × RowHeight(); 0 for an empty text.
    int Height() const { return RowCount() * m_rowHeight; }
    // The widest row without its trailing blanks, in 0.1 mm, rounded up: the text written into a box
    // of this width breaks into the same rows.
    int MeasuredWidth() const;
    // One row's width in 0.1 mm. Blanks typed at the end of a paragraph count ("Note    " right-aligned
    // keeps its blanks to the right); the blanks a row breaks after do not, as they only part it from
    // the next row. Breaking never counts trailing blanks.
    double RowWidth(int row) const { return m_rowFullWidths.at(row); }
    // Whether a word was wider than the width and broke inside itself: the text does not fit the
    // width at this size, however high its box. A break at a hyphenation point is none.
    bool BrokeWord() const { return m_brokeWord; }
    // Whether a word too wide for its row broke at a hyphenation point.
    bool Hyphenated() const { return m_hyphenated; }
    // Whether the row ends its paragraph (the text's end or a line feed), rather than being broken.
    bool EndsParagraph(int row) const { return m_paragraphEnds.at(row); }
    // Distance from a row's top to its baseline, in 0.1 mm.
    double Ascent() const { return m_ascent; }
    const TextFont& Font() const { return m_font; }

    // Draws the rows with a painter whose unit is 0.1 mm (its world transform scales to the device).
    // Each row sits at its own pitch below the top left; alignment is Qt::AlignLeft, AlignRight or
    // AlignHCenter within the box width, by the row's width (RowWidth). Rows are never laid out again.
    void Draw(QPainter& painter, const QPointF& topLeft, double boxWidth, Qt::Alignment align) const;
    // Draws only the rows firstRow .. firstRow + rowCount - 1, the first of them at the top left: the
    // part of a text that a page break carried on to another page.
    void Draw(QPainter& painter, const QPointF& topLeft, double boxWidth, Qt::Alignment align, int firstRow,
              int rowCount) const;

    // The installed family that stands for a font name.
    static QString FamilyFor(const QString& name);
    // The font resolved on the reference device.
    static QFont ReferenceFont(const TextFont& font);
    // A screen font as the layout names it: its family, size and style.
    static TextFont FontOf(const QFont& font);
    // The 254-dpi reference device.
    static const QPaintDevice& ReferenceDevice();
    // The row pitch of a font in whole 0.1 mm.
    static int RowPitch(const TextFont& font);

private:
    void layOutParagraph(const QString& text, const QFont& font, double width, const Hyphenator& hyphenate);

    TextFont m_font;
    QStringList m_rows;
    QList<double> m_rowWidths;     // without trailing blanks: what breaking and MeasuredWidth use
    QList<double> m_rowFullWidths; // with the blanks that end a paragraph: what alignment uses
    QList<bool> m_paragraphEnds;
    int m_rowHeight = 0;
    double m_ascent = 0;
    bool m_brokeWord = false;
    bool m_hyphenated = false;
};

} // namespace print
