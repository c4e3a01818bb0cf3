/*
 * Checks how TextLayout breaks a text into rows, measures them, picks the font and paints the
 * result. Box widths mostly come from measuring a sample text with the same class, so the expected
 * rows follow from the font's own letter widths and not from fixed numbers. Lengths are in 0.1 mm,
 * which is one dot of the reference device. Most checks are table-driven: Qt Test runs a slot once
 * for each row that its `_data` slot adds, so column names and types must match the QFETCH lines.
 * The tests share only constant helpers and can run in any order.
 */
#include "platform/print/TextLayout.h"
#include "support/TestMain.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

using print::TextFont;
using print::TextLayout;

namespace {

TextFont arial(double size = 11, bool bold = false)
{
    TextFont f;
    // Lower case on purpose: font names are matched without regard to case, which fontFamilies
    // checks.
    f.name = QStringLiteral("arial");
    f.size = size;
    f.bold = bold;
    return f;
}

// Width 0 sets no limit, so the text stays on one row however long it is. The measured width is
// rounded up to a whole number, so a box of this width still holds the text; a row width cut down
// to int could be a fraction too narrow.
int widthOf(const QString& text, const TextFont& font = arial())
{
    return TextLayout(text, font, 0).MeasuredWidth();
}

// A QString and not a QChar, so that it joins with plain literals on either side by `+`.
const QString kShy(QChar(0x00AD));

} // namespace

// The class stands in a source file, so its moc output has to be included at the file's end for
// Q_OBJECT to link.
class TestTextLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowPitch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("arial 11") << "arial" << 11.0 << false;
        QTest::newRow("arial 8 bold") << "Arial" << 8.0 << true;
        QTest::newRow("times 12") << "Times New Roman" << 12.0 << false;
        QTest::newRow("courier 10.5") << "Courier New" << 10.5 << false;
    }
    void rowPitch()
    {
        // Ten rows of one blank measure ten single rows: the pitch is whole 0.1 mm.
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(bool, bold);
        TextFont font;
        font.name = name;
        font.size = size;
        font.bold = bold;
        // Nine line feeds part ten rows. If a pitch of 40.6 were rounded only in the total, ten
        // rows would give 406 and not ten times 41.
        const TextLayout ten(QStringLiteral(" \n \n \n \n \n \n \n \n \n "), font, 100);
        const TextLayout one(QStringLiteral(" "), font, 100);
        QCOMPARE(ten.RowCount(), 10);
        QCOMPARE(one.RowCount(), 1);
        QCOMPARE(ten.Height(), 10 * one.Height());
        QCOMPARE(ten.RowHeight(), TextLayout::RowPitch(font));
        // Metrics need the reference device; without it they would be in the dots of the default
        // screen.
        const QFontMetricsF metrics(TextLayout::ReferenceFont(font), &TextLayout::ReferenceDevice());
        QCOMPARE(ten.RowHeight(), qRound(metrics.lineSpacing()));
        // A point is 254/72 of 0.1 mm: the line spacing of a sans font is a little above its size.
        QVERIFY(ten.RowHeight() > size * 254 / 72);
        // At 11 pt the bounds are 38.8 and 50.4, so a whole pitch from 39 to 50 passes.
        QVERIFY(ten.RowHeight() < size * 254 / 72 * 1.3);
    }

    void fontFamilies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("arial") << "arial"
                               << "Liberation Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "courier new"
                                     << "Liberation Mono";
        // A name that is itself an installed family comes back unchanged.
        QTest::newRow("installed") << "Liberation Serif"
                                   << "Liberation Serif";
    }
    void fontFamilies()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(TextLayout::FamilyFor(name), family);
        TextFont font;
        font.name = name;
        const QFont ref = TextLayout::ReferenceFont(font);
        // QFontInfo tells the family really in use, while QFont would only repeat the one asked
        // for. The check therefore fails where the Liberation fonts are not available.
        QCOMPARE(QFontInfo(ref).family(), family);
        QCOMPARE(ref.hintingPreference(), QFont::PreferNoHinting);
        // 254 dots to the inch of 25.4 mm make one dot 0.1 mm.
        QCOMPARE(TextLayout::ReferenceDevice().logicalDpiY(), 254);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QStringList>("rows");
        // A word wider than the box broke inside itself.
        QTest::addColumn<bool>("brokeWord");
        // `fitting` is the text whose measured width is the box width.
        QTest::newRow("breaks after blank") << "Das Haus ist rot"
                                            << "Das Haus" << QStringList{"Das Haus ", "ist rot"} << false;
        // Only "ab" counts against the width; all three blanks stay at the end of the row they
        // follow, and the next row starts with a letter.
        QTest::newRow("keeps blank run") << "ab   cd"
                                         << "ab" << QStringList{"ab   ", "cd"} << false;
        QTest::newRow("blanks past width") << "ab      "
                                           << "ab" << QStringList{"ab      "} << false;
        // The sample includes the hyphen, because a row broken at a soft hyphen needs room for the
        // visible one.
        QTest::newRow("soft hyphen shows") << "Haus" + kShy + "tür"
                                           << "Haus-" << QStringList{"Haus-", "tür"} << false;
        QTest::newRow("soft hyphen vanishes") << "Haus" + kShy + "tür ist"
                                              << "Haustür" << QStringList{"Haustür ", "ist"} << false;
        QTest::newRow("hyphen") << "Schul-Haus"
                                << "Schul-" << QStringList{"Schul-", "Haus"} << false;
        // A carriage return with its line feed is one break, and either alone is one too. Two line
        // feeds in a row leave an empty row between them.
        QTest::newRow("line feeds") << "a\r\nb\rc\n\nd"
                                    << "Donau" << QStringList{"a", "b", "c", "", "d"} << false;
        // Each row takes as many letters as fit, so the narrow letters of "schiff" allow six where
        // "Donau" and "dampf" have five.
        QTest::newRow("long word anywhere") << "Donaudampfschiff"
                                            << "Donau" << QStringList{"Donau", "dampf", "schiff"} << true;
        // An empty text has no row at all, so its height is 0, unlike the empty row between two
        // line feeds.
        QTest::newRow("empty") << ""
                               << "Donau" << QStringList{} << false;
        QTest::newRow("umlauts") << "Fleiß und Mühe"
                                 << "Fleiß und" << QStringList{"Fleiß und ", "Mühe"} << false;
    }
    void rows()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitting);
        QFETCH(QStringList, rows);
        QFETCH(bool, brokeWord);
        const TextLayout layout(text, arial(), widthOf(fitting));
        QCOMPARE(layout.Rows(), rows);
        QCOMPARE(layout.BrokeWord(), brokeWord);
        QCOMPARE(layout.Height(), int(rows.size()) * layout.RowHeight());
        // A text written into its measured width keeps its rows.
        QCOMPARE(TextLayout(text, arial(), layout.MeasuredWidth()).Rows(), rows);
    }

    // A word too wide for its row breaks at the last of its hyphenation points that fits, and only
    // where none fits inside itself; words that fit are never hyphenated.
    void hyphenation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("brokeWord");
        QTest::newRow("last point that fits") << "Geburtsdatum"
                                              << "Geburtsd" << QStringList{"Geburts-", "datum"} << false;
        // What is left of a word goes through the same rule: "datum" is too wide for "burts-", so
        // it breaks once more at its own point.
        QTest::newRow("again on the next row")
            << "Geburtsdatum"
            << "burts-" << QStringList{"Ge-", "burts-", "da-", "tum"} << false;
        // The word moves to a new row whole, although its first syllable would have fitted after
        // "am".
        QTest::newRow("fitting words stay whole")
            << "am Geburtsdatum"
            << "Geburtsdatum" << QStringList{"am ", "Geburtsdatum"} << false;
        // The hyphenator below knows only the bare word, so the brackets must be taken off before
        // it is asked, yet they still count for the row's width.
        QTest::newRow("punctuation around") << "(Geburtsdatum)"
                                            << "(Geburts-" << QStringList{"(Geburts-", "datum)"} << false;
        QTest::newRow("a number has none") << "12.12.2016"
                                           << "12.12.20" << QStringList{"12.12.20", "16"} << true;
    }
    void hyphenation()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitting);
        QFETCH(QStringList, rows);
        QFETCH(bool, brokeWord);
        // Answers with soft hyphens at the allowed points; a word returned unchanged has none.
        const auto hyphenate = [](const QString& word) {
            return word == QStringLiteral("Geburtsdatum") ? "Ge" + kShy + "burts" + kShy + "da" + kShy + "tum"
                                                          : word;
        };
        const TextLayout layout(text, arial(), widthOf(fitting), hyphenate);
        QCOMPARE(layout.Rows(), rows);
        QCOMPARE(layout.BrokeWord(), brokeWord);
        QCOMPARE(layout.EndsParagraph(layout.RowCount() - 1), true);
        // No text here holds a line feed, so the first row ends the paragraph only if it is also
        // the last.
        QCOMPARE(layout.EndsParagraph(0), rows.size() == 1);
    }

    void measuredWidth()
    {
        // Rounded up, and independent of trailing blanks and the box width.
        const TextLayout wide(QStringLiteral("Zeugnis  "), arial(), 5000);
        const TextLayout bare(QStringLiteral("Zeugnis"), arial(), 0);
        QCOMPARE(wide.MeasuredWidth(), bare.MeasuredWidth());
        QVERIFY(bare.MeasuredWidth() >= bare.RowWidth(0));
        // Together with the line before, this pins the rounding: a row of 41.2 measures 42, and
        // one of exactly 41 stays 41.
        QVERIFY(bare.MeasuredWidth() < bare.RowWidth(0) + 1);
        QVERIFY(widthOf("Zeugnis", arial(11, true)) > bare.MeasuredWidth());
        // Bold breaks earlier than regular at the same width.
        const QString text = QStringLiteral("Lesen Schreiben Rechnen");
        // The width fits two regular words, so the text takes two rows; in bold the same two are
        // too wide and each word gets its own.
        const int w = widthOf(QStringLiteral("Lesen Schreiben"));
        QCOMPARE(TextLayout(text, arial(), w).RowCount(), 2);
        QCOMPARE(TextLayout(text, arial(11, true), w).RowCount(), 3);
    }

    void endingBlanksAlign()
    {
        // Blanks typed at a paragraph's end count for its row's width, so a right-aligned "Note    "
        // keeps them to the right; breaking and the measured width stay without them.
        const TextLayout blanks(QStringLiteral("Note    "), arial(), 1000);
        const TextLayout bare(QStringLiteral("Note"), arial(), 1000);
        // A blank is measured through the underscore, since a text of blanks alone has them left
        // out of its measured width. A blank is about half an underscore wide, so the four make
        // about two, and the bound of one and a half leaves slack.
        QVERIFY(blanks.RowWidth(0) > bare.RowWidth(0) + 3 * widthOf(QStringLiteral("_")) / 2);
        QCOMPARE(blanks.MeasuredWidth(), bare.MeasuredWidth());
        // The blank a row breaks after does not count: it only parts the rows.
        const TextLayout wrapped(QStringLiteral("Das Haus ist rot"), arial(),
                                 widthOf(QStringLiteral("Das Haus")));
        QCOMPARE(wrapped.Rows().at(0), QStringLiteral("Das Haus "));
        QCOMPARE(wrapped.RowWidth(0), TextLayout(QStringLiteral("Das Haus"), arial(), 0).RowWidth(0));
    }

    void draw_data()
    {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << int(Qt::AlignLeft);
        QTest::newRow("right") << int(Qt::AlignRight);
        QTest::newRow("centre") << int(Qt::AlignHCenter);
    }
    void draw()
    {
        // Drawn on a device of half the reference resolution with the painter in 0.1 mm: the ink sits
        // where the layout put it.
        QFETCH(int, align);
        const TextLayout layout(QStringLiteral("Mathe\nDeutsch"), arial(20), 0);
        // 500 by 300 dots are 1000 by 600 units, so the box from 100 to 900 lies inside the image.
        QImage image(500, 300, QImage::Format_RGB32);
        // 5000 dots to the metre are 0.2 mm each, two layout units, which the scale of 0.5 below
        // matches.
        image.setDotsPerMeterX(5000);
        image.setDotsPerMeterY(5000);
        // A new QImage has undefined pixels, which the search for ink could take for text.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        const double box = 800;
        layout.Draw(painter, QPointF(100, 100), box, Qt::Alignment(align));
        painter.end();

        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // The widest row is as wide as the layout, so it alone sets both ink edges. With a
        // measured width of 300, the left edge is 100, 600 or 350 for left, right or centre.
        const double left = align == Qt::AlignLeft    ? 100
                            : align == Qt::AlignRight ? 100 + box - layout.MeasuredWidth()
                                                      : 100 + (box - layout.MeasuredWidth()) / 2;
        // In device dots (0.2 mm): within the glyphs' side bearings of the laid-out box.
        QVERIFY2(qAbs(ink.left() - left / 2) <= 5, qPrintable(QString::number(ink.left())));
        QVERIFY(qAbs(ink.right() - (left + layout.MeasuredWidth()) / 2) <= 5);
        QVERIFY(ink.top() >= 100 / 2);
        QVERIFY(ink.bottom() <= (100 + layout.Height()) / 2);
        // Ink below the first row shows that the second was drawn under it.
        QVERIFY(ink.bottom() > (100 + layout.RowHeight()) / 2);
    }
};

KALMORA_TEST_MAIN(TestTextLayout)
#include "tst_TextLayout.moc"
