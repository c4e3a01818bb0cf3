/*
 * Checks how a table of texts is laid out, paged, previewed and printed, by reading the drawing
 * operations the print engine recorded for its pages. A test fills a table from a common set-up,
 * calls PrintTable with true for the preview or false for a real print, and compares positions in
 * tenths of a millimetre. Engine and printer file are prepared anew before each test, since the
 * table draws on an engine it does not own. Dialogs and message boxes are answered by scoped
 * handlers, which must be in place before the call that opens them. Row 0 is the column header
 * row, repeated on later pages, and columns count from 0.
 */
#include "listprint/clsTable.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "support/PageOps.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

using print::PrintOp;

namespace {

// The page (1-based) and operation of the first text that reads so; page 0 when there is none.
struct Found {
    // Stays 0 when nothing is found, so comparing the page first also guards the reads of the
    // operation that follow.
    int page = 0;
    PrintOp op;
};
// Hands out a copy of the operation, so the result does not depend on the page list it was found
// in.
Found find(const PrintEngine& vpe, const QString& text)
{
    for (int p = 0; p < vpe.PageCount(); ++p)
        if (const PrintOp* op = PageOps::Text(vpe.Pages().at(p).ops, text))
            return {p + 1, *op};
    return {};
}

int countTexts(const QList<PrintOp>& ops, const QString& text)
{
    // Adds the truth value of the whole condition, 1 or 0: both comparisons and the && bind before
    // the +=.
    int n = 0;
    for (const PrintOp& op : ops)
        n += op.kind == PrintOp::Text && op.Joined() == text;
    return n;
}

// Gives "a1", "a2", "a3" on separate rows for count 3 and stem "a", with no line feed at the end
// that would add an empty row.
QString lines(int count, const QString& stem)
{
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << stem + QString::number(i);
    return l.join(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with init before and cleanup after
// each one, and once per data row where a _data function exists.
class TestClsTable : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    // Tables get this engine as a plain pointer. They are locals of the test functions and so are
    // gone before cleanup destroys it.
    std::unique_ptr<PrintEngine> m_vpe;

    // A table on the engine with the PDF printer, the list dialogs' default margins and a grid.
    std::unique_ptr<clsTable> table(int rows, int cols)
    {
        // Rows and cols are the highest indices, not counts: table(1, 0) has the header row, one
        // body row and a single column. On a page of 2100 by 2970 these margins leave the area
        // from x 200 to 1950 and from y 200 to 2870, which most expected numbers below come from.
        auto t = std::make_unique<clsTable>();
        // The check macros of Qt Test return without a value and cannot be used in a function that
        // returns a table, so a failing set-up ends the run here.
        if (!t->Init(m_vpe.get(), m_data.filePath(QStringLiteral("printer.ini"))))
            qFatal("no printer");
        t->SetTable(rows, cols);
        t->setLeft(200);
        t->setTop(200);
        t->setRandRight(150);
        t->setRandBottom(100);
        t->setRandKopf(50);
        t->setRandFuss(50);
        t->setRandHeadline(120);
        return t;
    }

private Q_SLOTS:
    void init()
    {
        // The temporary settings object writes the file when it is destroyed at the end of the
        // statement, before a table reads it. Writing it for each test also undoes the printer
        // name that missingPrinterSetUpAsksAndStops leaves behind.
        QSettings(m_data.filePath(QStringLiteral("printer.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        m_vpe = std::make_unique<PrintEngine>();
    }
    void cleanup() { m_vpe.reset(); }

    void newGrid()
    {
        auto t = table(3, 2);
        QCOMPARE(t->ColCount(), 2);
        QCOMPARE(t->RowCount(), 3);
        // Both loops include the upper bound because row 0 and column 0 exist besides the counted
        // ones.
        for (int r = 0; r <= 3; ++r)
            QCOMPARE(t->RowHeight(r), 50);
        for (int c = 0; c <= 2; ++c)
            QCOMPARE(t->ColWidth(c), 250);
        QCOMPARE(t->Cell(2, 1).FontName, QStringLiteral("Arial"));
        QCOMPARE(t->Cell(2, 1).FontSize, 10);
        QVERIFY(t->Cell(2, 1).Border);
        QCOMPARE(t->Width(), 2100);
        QCOMPARE(t->Height(), 2970);
    }

    void automaticWidth_data()
    {
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("width");
        // A negative width marks an automatic column, and its amount is the current width. The
        // text needs its measure plus 50: 30 + 50 = 80 stays below the 100 already set, so -100
        // remains, while 120 + 50 = 170 gives -170.
        QTest::newRow("narrower than the minimum") << 30 << -100;
        QTest::newRow("wider") << 120 << -170;
    }
    void automaticWidth()
    {
        QFETCH(int, measured);
        QFETCH(int, width);
        auto t = table(1, 0);
        // A text that measures exactly so in some size.
        QString text;
        // Searches glyphs, sizes and repetitions for an exact measure instead of fixing a text,
        // since measures depend on the font installed.
        int size = 0;
        for (const QString& glyph : {QStringLiteral("_"), QStringLiteral("x"), QStringLiteral("i"),
                                     QStringLiteral("m"), QStringLiteral("W")})
            for (int s = 6; s <= 72 && text.isEmpty(); ++s) {
                // The style is reset after the font is chosen, so that the probe is measured in
                // the plain style the cell uses.
                m_vpe->SetFont(QStringLiteral("Arial"), s);
                m_vpe->setBold(false);
                m_vpe->setItalic(false);
                for (int n = 1; n <= 30; ++n) {
                    m_vpe->MeasureTextBox(500, 500, -1, -1, glyph.repeated(n));
                    if (m_vpe->MeasuredWidth() == measured) {
                        text = glyph.repeated(n);
                        size = s;
                        // Leaves the loop over n only. The size loop then ends because text is no
                        // longer empty, and for the remaining glyphs it does not start at all.
                        break;
                    }
                }
            }
        QVERIFY2(!text.isEmpty(), "no text measures so");
        t->setColWidth(0, -100);
        // The size is set before the text, so that the width is taken from the text in the size
        // found above.
        t->setCellFontSize(1, 0, size);
        t->setCellText(1, 0, text);
        QCOMPARE(t->ColWidth(0), width);
    }

    void trailingBlanksWiden()
    {
        auto t = table(2, 1);
        t->setColWidth(0, -10);
        t->setColWidth(1, -10);
        t->setCellText(1, 0, QStringLiteral("ab"));
        t->setCellText(1, 1, QStringLiteral("ab  "));
        // Automatic widths are negative, so the smaller number is the wider column.
        QVERIFY(t->ColWidth(1) < t->ColWidth(0));
        // Fixed columns, empty texts and rotated cells leave the width alone.
        t->setColWidth(0, 300);
        t->setCellText(2, 0, QStringLiteral("ein sehr langer Text, viel breiter als die Spalte"));
        QCOMPARE(t->ColWidth(0), 300);
        // The remembered width already includes the text with blanks; neither the empty text nor
        // the turned heading may change it.
        const int before = t->ColWidth(1);
        t->setCellText(2, 1, QString());
        // The cell is turned before its text is set, because a turned text must not count for the
        // width.
        t->setCellRotated(0, 1, true);
        t->setCellText(0, 1, QStringLiteral("ein sehr langer gedrehter Spaltenkopf"));
        QCOMPARE(t->ColWidth(1), before);
    }

    void fixedPages()
    {
        auto t = table(50, 0);
        t->setColWidth(0, 400);
        t->setRowHeight(0, 80);
        t->setCellText(0, 0, QStringLiteral("Kopf"));
        for (int r = 1; r <= 50; ++r) {
            t->setRowHeight(r, 60);
            t->setCellText(r, 0, QStringLiteral("Zeile %1").arg(r));
        }
        // A mark in the first body row of a page adds no page.
        t->setCellText(1, 0, QString(clsTable::PageBreakMark) + QStringLiteral("Zeile 1"));
        // Row 44 would start a new page anyway: the body begins at 280, 43 rows of 60 end at 2860,
        // and a 44th would end at 2920, below 2870. The mark coincides with that break, so there
        // are two pages and not three.
        t->setCellText(44, 0, QString(clsTable::PageBreakMark) + QStringLiteral("Zeile 44"));
        QVERIFY(t->PrintTable(true));
        QCOMPARE(m_vpe->PageCount(), 2);
        const Found r1 = find(*m_vpe, QStringLiteral("Zeile 1"));
        QCOMPARE(r1.page, 1);
        QCOMPARE(r1.op.y, 280);
        const Found r43 = find(*m_vpe, QStringLiteral("Zeile 43"));
        QCOMPARE(r43.page, 1);
        QCOMPARE(r43.op.y2, 2860);
        const Found r44 = find(*m_vpe, QStringLiteral("Zeile 44"));
        QCOMPARE(r44.page, 2);
        QCOMPARE(r44.op.y, 280);
        // The column header row is drawn again at the top of page 2, at the same height as on page
        // 1.
        const PrintOp* head = PageOps::Text(m_vpe->Pages().at(1).ops, QStringLiteral("Kopf"));
        QVERIFY(head);
        QCOMPARE(QList<int>({head->y, head->y2}), QList<int>({200, 280}));
        // The mark never prints.
        for (const print::PrintPage& page : m_vpe->Pages())
            for (const PrintOp& op : page.ops)
                QVERIFY(!op.Joined().contains(clsTable::PageBreakMark));
    }

    void markStartsPage()
    {
        auto t = table(8, 0);
        t->setCellText(0, 0, QStringLiteral("Kopf"));
        for (int r = 1; r <= 8; ++r)
            t->setCellText(r, 0, QStringLiteral("Zeile %1").arg(r));
        // Eight rows of 50 end at 650, far above the page bottom, so only the mark can cause the
        // second page.
        t->setCellText(5, 0, QString(clsTable::PageBreakMark) + QStringLiteral("Zeile 5"));
        QVERIFY(t->PrintTable(true));
        QCOMPARE(m_vpe->PageCount(), 2);
        QCOMPARE(find(*m_vpe, QStringLiteral("Zeile 4")).page, 1);
        const Found r5 = find(*m_vpe, QStringLiteral("Zeile 5"));
        QCOMPARE(r5.page, 2);
        // The header row takes 200 to 250 at the default height, and the marked row follows
        // directly below it.
        QCOMPARE(r5.op.y, 250);
        QCOMPARE(countTexts(m_vpe->Pages().at(1).ops, QStringLiteral("Kopf")), 1);
    }

    void frame_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rightX");
        // The right text box is half a page wide and ends at the right margin: 2100 - 150 - 1050 =
        // 900. For 2159 the half is 1079, so it starts at 2159 - 150 - 1079 = 930.
        QTest::newRow("A4") << 2100 << 900;
        // The half of an odd width rounds down.
        QTest::newRow("letter") << 2159 << 930;
    }
    void frame()
    {
        QFETCH(int, width);
        QFETCH(int, rightX);
        auto t = table(1, 1);
        // Sets the page size after the margins; positions at the right edge must follow the new
        // width.
        t->SetPageSize(width, 2970);
        t->setKopfLi(QStringLiteral("links"));
        t->setKopfMi(QStringLiteral("Mitte"));
        t->setKopfRe(QStringLiteral("rechts"));
        t->setFussRe(QStringLiteral("Fuß"));
        t->setCellAlign(1, 0, 3);
        t->setCellText(1, 0, QStringLiteral("bis zum Rand"));
        QVERIFY(t->PrintTable(true));
        const auto& ops = m_vpe->Pages().at(0).ops;
        const int W = width, half = width / 2;
        const PrintOp* li = PageOps::Text(ops, QStringLiteral("links"));
        const PrintOp* mi = PageOps::Text(ops, QStringLiteral("Mitte"));
        const PrintOp* re = PageOps::Text(ops, QStringLiteral("rechts"));
        QVERIFY(li && mi && re);
        QCOMPARE(QList<int>({li->x, li->y, li->x2, li->align}), QList<int>({200, 50, 200 + half, 0}));
        // The middle text is given the full width between the margins, not a half like its
        // neighbours, so the three boxes overlap and only their alignment keeps the texts apart.
        QCOMPARE(QList<int>({mi->x, mi->y, mi->x2, mi->align}), QList<int>({200, 50, W - 150, 2}));
        QCOMPARE(QList<int>({re->x, re->y, re->x2, re->align}), QList<int>({rightX, 50, rightX + half, 1}));
        const QList<QList<int>> lines = PageOps::Shapes(ops, PrintOp::Line);
        QVERIFY(lines.contains(QList<int>({200, 90, W - 150, 90})));
        // The foot line lies 15 below the end of the body area at 2870, and the foot text starts
        // another 15 lower.
        QVERIFY(lines.contains(QList<int>({200, 2885, W - 150, 2885})));
        const PrintOp* foot = PageOps::Text(ops, QStringLiteral("Fuß"));
        QVERIFY(foot);
        QCOMPARE(foot->y, 2900);
        // Alignment 3 runs unframed to the right margin.
        const PrintOp* edge = PageOps::Text(ops, QStringLiteral("bis zum Rand"));
        QVERIFY(edge);
        QCOMPARE(QList<int>({edge->x, edge->x2, edge->penWidth}), QList<int>({200, W - 150, 0}));
    }

    void noHeaderLineWithoutTexts()
    {
        auto t = table(1, 0);
        QVERIFY(t->PrintTable(true));
        // Without head and foot texts the page has no line operations at all, so the dividing
        // lines depend on those texts. Cell borders are not recorded as lines.
        QVERIFY(PageOps::Shapes(m_vpe->Pages().at(0).ops, PrintOp::Line).isEmpty());
    }

    void fields()
    {
        auto t = table(120, 0);
        // A fixed day makes the expected date text independent of the day of the run.
        t->setToday(QDate(2014, 3, 5));
        t->setKopfLi(QStringLiteral("%datum%"));
        // Field names are written in different cases on purpose: the replacement must ignore case,
        // and it must handle several fields in one text.
        t->setKopfMi(QStringLiteral("%Klasse% bei %KLASSENLEHRER%, %sjahr%"));
        t->setFussRe(QStringLiteral("Seite %SEITE%"));
        t->setTextFieldKla(QStringLiteral("3a"));
        t->setTextFieldKlaLe(QStringLiteral("Frau Lind"));
        t->setTextFieldSJahr(QStringLiteral("2013 / 2014"));
        t->setHeadline(QStringLiteral("Liste %seite%"));
        t->setCellText(0, 0, QStringLiteral("Spalte %Seite%"));
        for (int r = 1; r <= 120; ++r)
            t->setCellText(r, 0, QStringLiteral("%seite%"));
        QVERIFY(t->PrintTable(true));
        // Between 250 and 2870 there is room for at most 52 rows of 50, so two pages hold no more
        // than 104 and 120 rows need a third.
        QCOMPARE(m_vpe->PageCount(), 3);
        for (int p = 1; p <= 3; ++p) {
            const auto& ops = m_vpe->Pages().at(p - 1).ops;
            QVERIFY(PageOps::Text(ops, QStringLiteral("Seite %1").arg(p)));
            QVERIFY(PageOps::Text(ops, QStringLiteral("Spalte %1").arg(p)));
            QVERIFY(PageOps::Text(ops, QStringLiteral("05.03.2014")));
            QVERIFY(PageOps::Text(ops, QStringLiteral("3a bei Frau Lind, 2013 / 2014")));
            // Body texts print as typed; the headline stands on page 1 only.
            QVERIFY(PageOps::Text(ops, QStringLiteral("%seite%")));
            QCOMPARE(bool(PageOps::Text(ops, QStringLiteral("Liste 1"))), p == 1);
        }
    }

    void headlineOnAllPages()
    {
        // Sixty rows exceed the 52 that fit on a page, which forces the second page this test
        // needs.
        auto t = table(60, 0);
        t->setHeadline(QStringLiteral("Überschrift"));
        t->setIsHeadlineOnAllPages(true);
        QVERIFY(t->PrintTable(true));
        QCOMPARE(m_vpe->PageCount(), 2);
        for (const print::PrintPage& page : m_vpe->Pages()) {
            const PrintOp* h = PageOps::Text(page.ops, QStringLiteral("Überschrift"));
            QVERIFY(h);
            QCOMPARE(QList<int>({h->x, h->y}), QList<int>({200, 120}));
            QVERIFY(h->layout->Font().bold);
        }
    }

    void previewZoom()
    {
        // The page height decides both times: 0.61 times 2970 and 0.86 times 2100 both give about
        // 1810, so a sheet turned to landscape is shown larger.
        QCOMPARE(clsTable::PreviewZoomFor(2100, 2970, 15360, 11520), 0.61);
        QCOMPARE(clsTable::PreviewZoomFor(2970, 2100, 15360, 11520), 0.86);
    }

    void automaticCarry_data()
    {
        // Numbers of text rows, not of table rows. A count of 0 makes an empty text, so that only
        // one cell has anything to carry over.
        QTest::addColumn<int>("secondRows"); // rows of the two texts of row 2
        QTest::addColumn<int>("thirdRows");
        QTest::addColumn<int>("endPage"); // page of row 3
        QTest::newRow("one cell carried") << 10 << 0 << 2;
        QTest::newRow("two cells carried") << 10 << 14 << 2;
        QTest::newRow("a text over two breaks") << 90 << 10 << 3;
    }
    void automaticCarry()
    {
        QFETCH(int, secondRows);
        QFETCH(int, thirdRows);
        QFETCH(int, endPage);
        // Row 1 fills page 1 but for about two rows, so row 2 starts there and runs over its bottom.
        const int pitch = print::TextLayout::RowPitch(print::TextFont{});
        // Takes the body from 280 to 2870 less the 25 left after a row, and keeps two text rows
        // free. The division rounds down: a pitch of 40, for instance, gives 64 - 2 = 62 rows,
        // which use 2480 of 2565 and leave room for two more.
        const int firstRows = (2870 - 280 - 25) / pitch - 2;
        auto t = table(3, 1);
        // In this mode a row grows with its text and may run over the page bottom, unlike the
        // fixed heights of the other paging tests.
        t->setAutoPageBreak(true);
        t->setRowHeight(0, 80);
        t->setColWidth(0, 800);
        t->setColWidth(1, 800);
        t->setKopfLi(QStringLiteral("Kopf"));
        t->setFussRe(QStringLiteral("Seite %seite%"));
        t->setCellText(0, 0, QStringLiteral("Spalte A"));
        t->setCellText(0, 1, QStringLiteral("Spalte B"));
        t->setCellText(1, 0, lines(firstRows, QStringLiteral("a")));
        t->setCellText(2, 0, lines(secondRows, QStringLiteral("b")));
        t->setCellText(2, 1, lines(thirdRows, QStringLiteral("c")));
        t->setCellText(3, 0, QStringLiteral("danach"));
        QVERIFY(t->PrintTable(true));
        QCOMPARE(m_vpe->PageCount(), endPage);
        // Row 1 must stay whole on the first page, otherwise the following checks would look at
        // the wrong break.
        QCOMPARE(find(*m_vpe, lines(firstRows, QStringLiteral("a"))).page, 1);

        // Every page has its frame once, with the page number of its own.
        for (int p = 1; p <= endPage; ++p) {
            const auto& ops = m_vpe->Pages().at(p - 1).ops;
            // Counting instead of finding matters here: with two cells carried over the same
            // break, a frame drawn once per cell would appear twice.
            QCOMPARE(countTexts(ops, QStringLiteral("Spalte A")), 1);
            QCOMPARE(countTexts(ops, QStringLiteral("Kopf")), 1);
            QCOMPARE(countTexts(ops, QStringLiteral("Seite %1").arg(p)), 1);
        }
        // The carried rows go on below the column header row of the next page.
        for (int p = 2; p <= endPage; ++p)
            for (const PrintOp& op : m_vpe->Pages().at(p - 1).ops)
                if (op.kind == PrintOp::Text && op.rowCount > 0 && op.firstRow > 0)
                    QCOMPARE(op.y, 280);
        // Row 3 starts 2.5 mm below the lowest text ending on its page; nothing there lies below it.
        const Found after = find(*m_vpe, QStringLiteral("danach"));
        // Row 3 may start only after the longest cell of row 2 has ended, so it belongs on the
        // last page in all three cases.
        QCOMPARE(after.page, endPage);
        // Finds the lowest end among the body texts of that page. The bounds 280 and 2870 leave
        // out the head, the column header row and the foot, and the empty text of an unused cell
        // does not count.
        int lowest = 0;
        for (const PrintOp& op : m_vpe->Pages().at(endPage - 1).ops)
            if (op.kind == PrintOp::Text && op.y >= 280 && op.y < 2870 && !op.Joined().isEmpty() &&
                op.Joined() != QStringLiteral("danach"))
                lowest = std::max(lowest, op.y2);
        QCOMPARE(after.op.y, lowest + 25);
    }

    void printToPdf()
    {
        const QString pdf = m_data.filePath(QStringLiteral("liste.pdf"));
        bool timerRan = false;
        auto t = table(3, 1);
        t->setPrJobName(QStringLiteral("OVX Kalmora:  Schuelerliste - Klasse 3a"));
        t->setCellText(1, 0, QStringLiteral("Adler"));
        {
            // The handler must exist before PrintTable, which opens the file dialog and waits for
            // it. It ends with the block, before the results are checked.
            forms::ScopedAnswerer answer([&](QDialog& d) {
                QCOMPARE(d.objectName(), QStringLiteral("dlgPdfFile"));
                // Whatever the event loop would run meanwhile stays pending until the print returns.
                QTimer::singleShot(0, [&] { timerRan = true; });
                static_cast<QFileDialog&>(d).selectFile(pdf);
                d.accept();
            });
            QVERIFY(t->PrintTable(false));
        }
        // A print must not run other events between the dialog and its return, since they could
        // change the table or engine halfway through.
        QVERIFY(!timerRan);
        QVERIFY(t->IsJobDone());
        QCOMPARE(m_vpe->JobName(), QStringLiteral("OVX Kalmora:  Schuelerliste - Klasse 3a"));
        QVERIFY(!m_vpe->IsDocumentOpen());
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Lets the event loop run, which shows that the timer really was pending. It also has to
        // fire here, while the local flag it refers to still exists.
        QTRY_VERIFY(timerRan);
    }

    // A save cancelled in the PDF file dialog printed nothing, and the table says so.
    void cancelledPrintIsNoPrint()
    {
        auto t = table(1, 0);
        t->setPrJobName(QStringLiteral("OVX Kalmora:  Schuelerliste - Klasse 3a"));
        t->setCellText(1, 0, QStringLiteral("Adler"));
        // Rejecting the dialog stands for the user pressing Cancel.
        forms::ScopedAnswerer answer([](QDialog& d) { d.reject(); });
        QVERIFY(!t->PrintTable(false));
        // The job counts as done after a cancelled save too, so only the return value tells
        // whether something was printed.
        QVERIFY(t->IsJobDone());
        QVERIFY(!m_vpe->IsDocumentOpen());
    }

    // A cell's text is never cut silently: it shrinks in half points until every word stands whole
    // within the cell's margins and all its rows within the box, down to 6 pt.
    void cellTextShrinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>(
            "heading"); // the height of a turned heading of the grade overview; 0: a body cell
        QTest::addColumn<int>("width");
        // The size asked for. The size printed is compared with it according to the shrunk column.
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("shrunk");
        const QString date = QStringLiteral("05.03.2003");
        // The box is 150 wide, that is 15 mm. A date offers no place to break, so it can only
        // shrink.
        QTest::newRow("date in 15 mm") << date << 0 << 150 << 10 << QStringList{date} << true;
        QTest::newRow("date that fits") << date << 0 << 300 << 10 << QStringList{date} << false;
        // A heading breaks at a hyphenation point before it shrinks to one row.
        QTest::newRow("long subject turned")
            << QStringLiteral("Religionslehre") << 250 << 100 << 14
            << QStringList{QStringLiteral("Religions-"), QStringLiteral("lehre")} << true;
        QTest::newRow("two words wrap between them")
            << QStringLiteral("Heimat und Sachunterricht") << 380 << 100 << 10
            << QStringList{QStringLiteral("Heimat und "), QStringLiteral("Sachunterricht")} << false;
        QTest::newRow("after a hyphen")
            << QStringLiteral("Sport-Förderunterricht") << 380 << 120 << 12
            << QStringList{QStringLiteral("Sport-"), QStringLiteral("Förderunterricht")} << false;
    }
    void cellTextShrinks()
    {
        QFETCH(QString, text);
        QFETCH(int, heading);
        QFETCH(int, width);
        QFETCH(int, size);
        QFETCH(QStringList, rows);
        QFETCH(bool, shrunk);
        auto t = table(1, 1);
        const bool turned = heading > 0;
        // Turned texts are tested in the header row, the others in the first body row.
        const int row = turned ? 0 : 1;
        // For a turned heading the row height is the length a text row may run, and the column
        // width is the room for stacking rows. For a body cell it is the other way round.
        t->setRowHeight(0, turned ? heading : 80);
        t->setRowHeight(1,
                        clsTable::GetRowHeight(t->GetLineHeight(QStringLiteral("Arial"), size, false), 10));
        t->setColWidth(0, 400);
        t->setColWidth(1, width);
        t->setCellRotated(row, 1, turned);
        t->setCellFontSize(row, 1, size);
        t->setCellText(row, 1, text);
        QVERIFY(t->PrintTable(true));
        // Looks the text up by its expected rows joined with line feeds, so a wrong break already
        // fails as page 0.
        const Found f = find(*m_vpe, rows.join(QLatin1Char('\n')));
        QCOMPARE(f.page, 1);
        QCOMPARE(f.op.Rows(), rows);
        // Colour 0 is black: a text that only shrank is complete and is not marked like one that
        // was cut.
        QCOMPARE(f.op.color, 0L);
        const double printed = f.op.layout->Font().size;
        QVERIFY2(shrunk ? printed < size && printed >= 6 : printed == size,
                 qPrintable(QString::number(printed)));
        // Twice the size must be a whole number, since shrinking goes in steps of half a point.
        QCOMPARE(printed * 2, std::round(printed * 2));
    }

    // A text that does not fit even at 6 pt is cut at 6 pt, red in the preview, and listed once after
    // a print; a cancelled print lists nothing.
    void tooLongIsListed()
    {
        const QString pdf = m_data.filePath(QStringLiteral("eng.pdf"));
        // Gives each print a new table with the same content: a heading and a body text too long
        // for the column of 60, and a "1" that fits.
        const auto make = [this] {
            auto t = table(2, 1);
            t->setColWidth(0, 400);
            t->setColWidth(1, 60);
            t->setCellText(0, 1, QStringLiteral("Geburtsdatum"));
            t->setCellText(1, 1, QStringLiteral("1"));
            t->setCellText(2, 1, QStringLiteral("Geburtsdatum"));
            return t;
        };
        auto t = make();
        QVERIFY(t->PrintTable(true));
        const QList<PrintOp>& ops = m_vpe->Pages().at(0).ops;
        // Cut on its one row at 6 pt within the cell's inner edges, as the message says: never broken
        // inside the word onto a row over the frame line.
        int cut = 0;
        for (const PrintOp& op : ops) {
            // The second column starts at 200 + 400 = 600. This leaves the heading and row 2, the
            // two texts that have to be cut.
            if (op.kind != PrintOp::Text || op.x != 600 || op.Joined() == QStringLiteral("1"))
                continue;
            ++cut;
            QCOMPARE(op.Rows().size(), 1);
            // A hyphen at the cut is removed before comparing, so what remains must be a beginning
            // of the word.
            QVERIFY2(
                QStringLiteral("Geburtsdatum").startsWith(QString(op.Rows().at(0)).remove(QLatin1Char('-'))),
                qPrintable(op.Rows().at(0)));
            // The padding counts on both sides: the row has to end inside the right inner edge,
            // not merely inside the frame.
            QVERIFY(op.x + op.padding + op.layout->RowWidth(0) <= op.x2 - op.padding);
            QVERIFY(op.layout->Height() <= op.y2 - op.y);
            QCOMPARE(op.layout->Font().size, 6.0);
            // 255 is red with the red part in the lowest byte.
            QCOMPARE(op.color, 255L);
        }
        QCOMPARE(cut, 2);

        QList<forms::MsgBoxRequest> boxes;
        const auto answer = [&boxes](const forms::MsgBoxRequest& r) {
            boxes << r;
            return forms::Answer::OK;
        };
        {
            // The first handler answers message boxes and the second answers dialogs. The boxes
            // are collected, so one shown after a cancelled print would be noticed.
            forms::ScopedAnswerer cancel(answer, [](QDialog& d) { d.reject(); });
            QVERIFY(!make()->PrintTable(false));
        }
        QVERIFY(boxes.isEmpty());
        {
            forms::ScopedAnswerer save(answer, [&pdf](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(pdf);
                d.accept();
            });
            QVERIFY(make()->PrintTable(false));
        }
        // Both cut texts are reported in a single box.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0).icon, forms::Icon::Exclamation);
        // Keeps only the lines about long texts, so the comparison does not depend on the wording
        // around them.
        const QStringList listed =
            boxes.at(0).text.split(QLatin1Char('\n')).filter(QStringLiteral("Zuviel Text"));
        // The heading is reported as the column header and the body text by its row number, and
        // both name the column by its heading. Row 1 is not listed, since "1" fits.
        QCOMPARE(listed,
                 QStringList({QStringLiteral("Fehler im Spaltenkopf :   Zuviel Text in Spalte 'Geburtsdatum' "
                                             "(\u201EGeburtsdatum\u201C)"),
                              QStringLiteral("Fehler in Zeile 2 :   Zuviel Text in Spalte 'Geburtsdatum' "
                                             "(\u201EGeburtsdatum\u201C)")}));
    }

    // A table wider than the page between its left edge and the right margin prints its whole
    // columns only, and the preview and the message after the print say so.
    void tooWideForThePage_data()
    {
        // There are 2100 - 200 - 150 = 1750 units for the columns, the measure for all rows below.
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("printed");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("afterPrint");
        const QString advice = QStringLiteral("\nWählen Sie schmalere oder weniger Spalten.");
        // The widths add up to exactly 1750, so the limit itself still fits and no message
        // appears.
        QTest::newRow("fits to the margin") << QList<int>{450, 600, 400, 300} << 4 << QString() << QString();
        // The sum is 1890, which is 140 or 1,4 cm too much. Four columns end at 1670 and are
        // printed, the fifth would reach 1890.
        QTest::newRow("one column over") << QList<int>{450, 600, 400, 220, 220} << 4
                                         << "Die Tabelle ist um 1,4 cm breiter als die Seite: Die letzte "
                                            "Spalte passt nicht darauf und wird "
                                            "nicht gedruckt." +
                                                advice
                                         << "Die Tabelle ist um 1,4 cm breiter als die Seite: Die letzte "
                                            "Spalte passte nicht darauf und wurde "
                                            "nicht gedruckt." +
                                                advice;
        // The sum is 1901, so 151 too much; 1,51 cm is rounded up to 1,6 so that the text does not
        // understate the excess. Two columns end at 1700, and the third would reach 1900.
        QTest::newRow("two columns over, a part of a millimetre")
            << QList<int>{1000, 700, 200, 1} << 2
            << "Die Tabelle ist um 1,6 cm breiter als die Seite: Die letzten 2 Spalten passen nicht darauf "
               "und "
               "werden nicht gedruckt." +
                   advice
            << "Die Tabelle ist um 1,6 cm breiter als die Seite: Die letzten 2 Spalten passten nicht darauf "
               "und "
               "wurden nicht gedruckt." +
                   advice;
        // Not even the first column fits: the preview shows none, and nothing is printed; both say why.
        const QString firstOver =
            "Die Tabelle ist um 7,5 cm breiter als die Seite: Schon die erste Spalte passt "
            "nicht darauf, keine der 3 Spalten wird gedruckt." +
            advice;
        // 2500 is 750 too much. Preview and print share one text here, because no finished print
        // exists to speak of in the past tense.
        QTest::newRow("first column over") << QList<int>{1900, 300, 300} << 0 << firstOver << firstOver;
        const QString onlyOver =
            "Die Tabelle ist um 0,5 cm breiter als die Seite: Ihre einzige Spalte passt nicht "
            "darauf und wird nicht gedruckt." +
            advice;
        // A single column has its own wording. It is 1800 wide and so 50 or 0,5 cm over.
        QTest::newRow("the only column over") << QList<int>{1800} << 0 << onlyOver << onlyOver;
    }
    void tooWideForThePage()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, printed);
        QFETCH(QString, preview);
        QFETCH(QString, afterPrint);
        const auto make = [&] {
            // The helper takes the highest column index, hence the count less one.
            auto t = table(1, int(widths.size()) - 1);
            for (int c = 0; c < widths.size(); ++c) {
                t->setColWidth(c, widths.at(c));
                // Headings start with K so that the printed columns can be counted below.
                t->setCellText(0, c, QStringLiteral("K%1").arg(c + 1));
            }
            return t;
        };
        QList<forms::MsgBoxRequest> boxes;
        const auto answer = [&boxes](const forms::MsgBoxRequest& r) {
            boxes << r;
            return forms::Answer::OK;
        };
        // The name of the data row goes into the file name, so that each case has its own file.
        const QString pdf =
            m_data.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        forms::ScopedAnswerer save(answer, [&pdf](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(pdf);
            d.accept();
        });
        QVERIFY(make()->PrintTable(true));
        QCOMPARE(boxes.size(), preview.isEmpty() ? 0 : 1);
        if (!preview.isEmpty())
            QCOMPARE(boxes.at(0).text, preview);
        int headings = 0;
        for (const PrintOp& op : m_vpe->Pages().at(0).ops) {
            // Holds for every operation on the page, so nothing of a column left out may reach
            // beyond the right margin at 1950.
            QVERIFY2(op.x2 <= 2100 - 150, qPrintable(op.Joined()));
            headings += op.kind == PrintOp::Text && op.Joined().startsWith(QLatin1Char('K'));
        }
        QCOMPARE(headings, printed);
        // Forgets the message of the preview, so that the next count covers the print alone.
        boxes.clear();
        // With no column on the page the print reports failure; with at least one it succeeds
        // despite the message.
        QCOMPARE(make()->PrintTable(false), printed > 0);
        QCOMPARE(boxes.size(), afterPrint.isEmpty() ? 0 : 1);
        if (!afterPrint.isEmpty())
            QCOMPARE(boxes.at(0).text, afterPrint);
        // Copies the PDF for viewing only if the variable names a folder. QFile::copy does not
        // overwrite, so a file from an earlier run stays as it is.
        if (const QString shots = qEnvironmentVariable("KALMORA_SHOTS"); !shots.isEmpty())
            QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("breit_") + QFileInfo(pdf).fileName()));
    }

    // A cell's text stands 1 mm off its frame lines: the first letter's ink of a left-aligned cell
    // starts no nearer than that to the frame's left line.
    void textKeepsOffItsFrame()
    {
        auto t = table(1, 0);
        t->setColWidth(0, 500);
        t->setRowHeight(0, 80);
        t->setRowHeight(1, 80);
        t->setCellText(1, 0, QStringLiteral("Lindemann"));
        t->setCellAlign(1, 0, 2);
        t->setCellText(0, 0, QStringLiteral("Name"));
        QVERIFY(t->PrintTable(true));
        const print::PrintPage& page = m_vpe->Pages().at(0);
        QImage image(page.width, page.height, QImage::Format_RGB32);
        // 10000 dots per metre are ten per millimetre, so one pixel is one unit of the page and
        // pixel numbers can be compared with page positions.
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        image.fill(Qt::white);
        {
            // The painter ends with this block, before the pixels are read.
            QPainter painter(&image);
            print::PageRenderer::ScaleToTenthMillimetres(painter);
            print::PageRenderer::Draw(page, painter);
        }
        // Between the frame lines: the header row from 200 to 280, the body row from 280 to 360.
        const auto inkColumns = [&image](int y, int y2) {
            QList<int> xs;
            // The column reaches from 200 to 700. Three pixels at either end are skipped so that
            // the frame lines themselves do not count as ink.
            for (int x = 203; x < 697; ++x)
                for (int yy = y; yy < y2; ++yy)
                    if (QColor(image.pixel(x, yy)).lightness() < 160) {
                        // One dark pixel is enough for a column of pixels, and the break keeps
                        // each x from being listed twice.
                        xs << x;
                        break;
                    }
            return xs;
        };
        const QList<int> head = inkColumns(205, 275);
        const QList<int> body = inkColumns(285, 355);
        QVERIFY(!head.isEmpty() && !body.isEmpty());
        // One millimetre from the line at 200 would be 210; two pixels are allowed for smoothed
        // edges of the letters. The body text is checked the same way at its right end, against
        // the line at 700.
        QVERIFY2(head.first() >= 208, qPrintable(QString::number(head.first())));
        QVERIFY2(body.last() <= 692, qPrintable(QString::number(body.last())));
    }

    void previewStaysUntilNextInit()
    {
        // An earlier job name must not remain on the engine: the table has none of its own, so the
        // preview clears it.
        m_vpe->setJobName(QStringLiteral("alt"));
        auto t = table(2, 0);
        t->setCellText(1, 0, QStringLiteral("Adler"));
        QVERIFY(t->PrintTable(true));
        QVERIFY(m_vpe->IsDocumentOpen());
        QVERIFY(m_vpe->Preview() && m_vpe->Preview()->isVisible());
        QCOMPARE(m_vpe->JobName(), QString());
        QCOMPARE(m_vpe->CurrentPage(), 1);
        // The preview belongs to the engine and must outlive the table that drew it.
        t.reset();
        QVERIFY(m_vpe->IsDocumentOpen());
        auto next = std::make_unique<clsTable>();
        QVERIFY(next->Init(m_vpe.get(), m_data.filePath(QStringLiteral("printer.ini"))));
        // Init for the next table closes the old preview and leaves a document of one blank page.
        QVERIFY(!m_vpe->Preview());
        QCOMPARE(m_vpe->PageCount(), 1);
        QVERIFY(!m_vpe->HasOutput());
    }

    void releasedTableHearsNothing()
    {
        auto t = table(1, 0);
        t->setKopfLi(QStringLiteral("Kopf"));
        t.reset();
        // A break on the engine after the table is gone draws no frame.
        m_vpe->setPageBreakMode(0);
        m_vpe->SetOutputRect(200, 280, 1950, 2870);
        // Starts 70 above the bottom of the output area, so ten rows must run over and cause the
        // break.
        m_vpe->WriteBoxText(200, 2800, -800, -1, lines(10, QStringLiteral("z")));
        QCOMPARE(m_vpe->PageCount(), 2);
        // The head text was set on the destroyed table; finding it on page 2 would mean that the
        // engine still called that table.
        QVERIFY(!PageOps::Text(m_vpe->Pages().at(1).ops, QStringLiteral("Kopf")));
    }

    void missingPrinterSetUpAsksAndStops()
    {
        // A set-up file naming a printer that is gone brings up the choice; cancelled, nothing prints
        // and nothing more is said.
        QSettings(m_data.filePath(QStringLiteral("printer.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("Verschwunden"));
        // Counts dialogs and message boxes separately, since a cancelled choice must not be
        // followed by an error message.
        int choices = 0, boxes = 0;
        forms::ScopedAnswerer answer(
            [&](const forms::MsgBoxRequest&) {
                ++boxes;
                return forms::Answer::OK;
            },
            [&](QDialog& d) {
                ++choices;
                d.reject();
            });
        // Made directly and not through the helper, which ends the whole run when Init fails.
        clsTable t;
        QVERIFY(!t.Init(m_vpe.get(), m_data.filePath(QStringLiteral("printer.ini"))));
        QCOMPARE(choices, 1);
        QCOMPARE(boxes, 0);
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
KALMORA_TEST_MAIN(TestClsTable)
#include "tst_clsTable.moc"
