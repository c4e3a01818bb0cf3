#pragma once

#include "platform/print/TextLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QTextBlock>

// The layout of a rich-text field's document: every paragraph breaks into the rows that the print
// layout gives it at the printed width, and the view shows exactly these rows, scaled to the screen.
// Wrapping by screen metrics would break elsewhere than the printed card.
class RowDocumentLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT

public:
    explicit RowDocumentLayout(QTextDocument* document);

    // The font and the printed row width in 0.1 mm; the screen's dots per inch for the view.
    void SetRowFormat(const print::TextFont& font, int widthTenths, double dpiX, double dpiY);
    void SetMarks(bool paragraphMarks, bool spaceMarks);
    // Lays every paragraph out again.
    void Relayout();
    // Lays out the paragraphs whose text changed since their last layout.
    void Refresh();

    // The printed rows of a paragraph as (start, length) in the paragraph's text.
    QList<QPair<int, int>> RowsOf(const QTextBlock& block) const;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOutBlock(const QTextBlock& block);
    void placeBlocks();
    double rowHeightPx() const;
    double widthPx() const;

    print::TextFont m_font;
    int m_widthTenths = 1900;
    double m_dpiX = 96;
    double m_dpiY = 96;
    bool m_paragraphMarks = false;
    bool m_spaceMarks = false;
    int m_generation = 1;
    double m_height = 0;
};
