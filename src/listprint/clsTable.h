#pragma once

#include "listprint/TableCell.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextFit.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

// The table printer of the list prints (text proposals, pupil list, verbal assessments, grade
// overview). A list dialog makes one table per print or preview:
//   clsTable t;
//   if (!t.Init(&vpe, dataFolder)) return;     // document opened, printer set up, page size known
//   t.SetTable(rows, cols);                      // grid rows 0..rows, columns 0..cols
//   t.setCellFontName(r, c, ...); t.setCellText(r, c, ...);   // each cell's font before its text
//   t.setLeft(200); t.setTop(200); ...            // page geometry, header, footer, headline
//   t.PrintTable(preview);
// It draws and measures only on the print engine it was given (the main window's), in 0.1 mm from
// the page's top left; font sizes are points.
//
// Row 0 is the column header row, repeated below the header on every page; rows 1..n are the body.
// Every page gets one frame: header texts and line, headline (page 1 only unless
// setIsHeadlineOnAllPages), the column header row and footer texts and line.
//
// Column widths: 0 or more is fixed; a negative width is automatic, its absolute value the width,
// and setting a non-rotated text widens it to the text's width + 5 mm (-100 is "at least 10 mm").
// A table wider than the page between the left edge and the right margin prints its whole columns
// only: the columns that would run over the right margin are left out, and the preview and the
// message after the print say by how much the table is too wide.
//
// Every cell's text is fitted to its box by the one fitting rule (print::TextFit), with the German
// hyphenation points: it shrinks rather than break inside a word, and what does not fit even at
// 6 pt is cut on its one row at the cell's inner edge, red in the preview and listed after the print.
// A heading too long for its column breaks at a hyphenation point before it shrinks: the column
// header row grows to the rows its headings take, up to two rows of their font.
//
// Two ways of breaking pages:
// - fixed (default): every body row is as high as its row height; a page takes rows while the next
//   one ends above the bottom margin; a row whose first cell starts with PageBreakMark starts a new
//   page unless it is the first body row of its page.
// - automatic (setAutoPageBreak(true)): every body row is as high as its tallest text; a text that
//   runs over the bottom margin goes on below the column header row of the next page, where the
//   frame is drawn once; the next row starts 2.5 mm below the lowest cell on the last page any cell
//   of the row reached. Row heights then matter only for rotated cells.
//
// Fields in the header, footer, headline and column header texts, in any letter case: "%seite%"
// (the page number), "%datum%" (the date, "dd.MM.yyyy"), "%klasse%", "%klassenlehrer%", "%sjahr%"
// (the three text fields). Body texts print as they are.
//
// Members that fail report to the central error handler ("ctable" and their name) and give their
// neutral result. Rows and columns outside the grid are a failure of the caller (KalmoError).
class clsTable : public QObject {
    Q_OBJECT

public:
    // A cell text starting with this character starts a new page (see above); it never prints.
    static constexpr QChar PageBreakMark = QChar(0x0081);

    explicit clsTable(QObject* parent = nullptr);
    ~clsTable() override;

    // Keeps the engine (the table hears its notifications while both live), closes every open
    // document (also a preview left by an earlier table), opens a new one, sets up the printer from
    // the run's printer set-up file (clsApp::PrinterSetupFile; or the default printer without one)
    // and takes the page as it prints: the printer's paper in the set-up's orientation. False when
    // the printer could not be set up (told to the user already): print nothing then.
    bool Init(PrintEngine* rVPEngine, const QString& vPrinterSetupFile);

    // --- grid ---------------------------------------------------------------------------------------
    // Makes rows 0..rows and columns 0..cols: every cell "Arial" 10, framed, left, empty; every row
    // 50 high, every column 250 wide. Call once, after Init, before any cell member.
    void SetTable(qint32 rows, qint32 cols);
    // The last column index, the last row index.
    qint32 ColCount() const { return m_colCount; }
    qint32 RowCount() const { return m_rowCount; }
    qint32 RowHeight(qint32 row) const;
    void setRowHeight(qint32 row, qint32 height);
    qint32 ColWidth(qint32 col) const;
    void setColWidth(qint32 col, qint32 width);
    const TableCell& Cell(qint32 row, qint32 col) const;
    void setCellBorder(qint32 row, qint32 col, bool on);
    // Stores the text; in an automatic column a non-rotated text widens the column (measured in the
    // cell's font of this moment).
    void setCellText(qint32 row, qint32 col, const QString& text);
    void setCellFontName(qint32 row, qint32 col, const QString& name);
    void setCellFontSize(qint32 row, qint32 col, qint32 size);
    void setCellFontBold(qint32 row, qint32 col, bool on);
    void setCellFontItalic(qint32 row, qint32 col, bool on);
    void setCellRotated(qint32 row, qint32 col, bool on);
    void setCellAlign(qint32 row, qint32 col, quint8 align);

    // --- page ---------------------------------------------------------------------------------------
    void setAutoPageBreak(bool on) { m_autoPageBreak = on; }
    bool AutoPageBreak() const { return m_autoPageBreak; }
    // Left edge of the table, header, headline and footer.
    qint32 Left() const { return m_left; }
    void setLeft(qint32 v) { m_left = v; }
    // Top of the column header row on every page.
    qint32 Top() const { return m_top; }
    void setTop(qint32 v) { m_top = v; }
    // The page as it prints, found by Init (0 before).
    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    // A page of another size than the printer's paper (after Init): the document's pages take it.
    void SetPageSize(qint32 width, qint32 height);
    // Right and bottom margins from the page's right and bottom edge.
    qint32 RandRight() const { return m_randRight; }
    void setRandRight(qint32 v) { m_randRight = v; }
    void setRandBottom(qint32 v) { m_randBottom = v; }
    // Distance of the header texts, the footer and the headline from the top or bottom page edge.
    void setRandKopf(qint32 v) { m_randKopf = v; }
    void setRandFuss(qint32 v) { m_randFuss = v; }
    void setRandHeadline(qint32 v) { m_randHeadline = v; }

    // --- texts --------------------------------------------------------------------------------------
    void setKopfLi(const QString& v) { m_kopfLi = v; }
    void setKopfMi(const QString& v) { m_kopfMi = v; }
    void setKopfRe(const QString& v) { m_kopfRe = v; }
    void setFussLi(const QString& v) { m_fussLi = v; }
    void setFussMi(const QString& v) { m_fussMi = v; }
    void setFussRe(const QString& v) { m_fussRe = v; }
    void setHeadline(const QString& v) { m_headline = v; }
    void setIsHeadlineOnAllPages(bool v) { m_isHeadlineOnAllPages = v; }
    // The values of "%klasse%", "%klassenlehrer%" and "%sjahr%".
    void setTextFieldKla(const QString& v) { m_textFieldKla = v; }
    void setTextFieldKlaLe(const QString& v) { m_textFieldKlaLe = v; }
    void setTextFieldSJahr(const QString& v) { m_textFieldSJahr = v; }
    // The print job's name; a preview has none.
    void setPrJobName(const QString& v) { m_prJobName = v; }
    // The day "%datum%" shows; today unless set.
    void setToday(const QDate& day) { m_today = day; }

    // --- measuring ----------------------------------------------------------------------------------
    // The height of one row of text in that font (with capitals, umlauts and descenders), for the
    // lists' fixed row heights.
    qint32 GetLineHeight(const QString& vFontName, qint32 vFontSize, bool vFontBold);
    // The height of a list row for a line height and a row spacing (10 single, 15 one and a half,
    // 20 double): the spaced line height, a half to the even one, plus 0.3 mm.
    static qint32 GetRowHeight(qint32 lineHeight, qint32 factor);
    // The height the cell's text needs in the cell's font at its column's width: a fixed row at least
    // this high shows the whole text.
    qint32 GetCellTextHeight(qint32 row, qint32 col);

    // --- output -------------------------------------------------------------------------------------
    // Writes the table. Preview: shows the engine's preview at page 1, zoomed to fit the screen; the
    // document stays open until the next Init. Print: names the job, prints without asking (to a file
    // the user chooses for "PDF-Datei") and closes the document. True when the table was previewed or
    // printed; false when the print was cancelled (the PDF file dialog) or failed, or not even the
    // first column fits on the page (said in a message), so nothing was printed. A table prints once.
    bool PrintTable(bool flagPreview);
    // The engine has told the end of the print job (done, cancelled or failed).
    bool IsJobDone() const { return m_jobDone; }

    // The sentence that tells a table wider than the page, for the width it runs over (0.1 mm) and the
    // columns printed and left out; empty when the table fits. The preview says the columns "werden",
    // the message after the print that they "wurden" not printed.
    static QString TooWideText(qint32 excess, qint32 columnsPrinted, qint32 columnsLeftOut, bool printed);

    // The preview zoom that fits a page of that size (0.1 mm) on a screen of that size (twips).
    static double PreviewZoomFor(qint32 pageWidth, qint32 pageHeight, double screenWidth,
                                 double screenHeight);

private:
    TableCell& cell(qint32 row, qint32 col);
    void checkRow(qint32 row) const;
    void checkCol(qint32 col) const;
    bool IsPrinterOK(const QString& file);
    qint32 GetTextBoxWidth(const QString& text, qint32 row, qint32 col);
    void SetCellAttributes(qint32 row, qint32 col);
    QString GetTextWithFieldInfo(const QString& text);
    void PrintHeader();
    void printFixedRows();
    void printAutoRows();
    // Writes one body cell at x, y; free height in the automatic mode.
    void writeBodyCell(qint32 row, qint32 col, qint32 x, qint32 y, const QString& text);
    // Writes a cell of the header row or the body in its box at the size its text fits.
    void writeCell(qint32 row, qint32 col, qint32 x, qint32 y, const QString& text);
    // The cell's text fitted to the box's length along the text less the cell's margins (1 mm at
    // either end) and its height across (0: any height), in the cell's font.
    print::TextFit fitCell(const QString& text, const TableCell& cell, qint32 along, qint32 across) const;
    // The columns that stand whole between the left edge and the right margin (none when the first
    // does not).
    void findPrintedColumns();
    // The column header row's height for headings broken onto a second row.
    void growHeaderRow();
    // "Spalte 'Geburtsdatum'", or "der 5. Spalte" for a column without heading.
    QString columnName(qint32 col);
    // Keeps a cell whose text fits at no size for the list after the print.
    void noteOverflow(qint32 row, qint32 col, const QString& text);
    QString OverflowMessage() const;
    void JobStatusChanged(int status);
    void AutoPageBreakDone();

    QList<QList<TableCell>> m_cells;
    QString m_kopfLi, m_kopfMi, m_kopfRe;
    QString m_fussLi, m_fussMi, m_fussRe;
    QString m_headline;
    QString m_textFieldKla, m_textFieldKlaLe, m_textFieldSJahr;
    QString m_prJobName;
    bool m_jobDone = false;
    bool m_isHeadlineOnAllPages = false;
    QList<qint32> m_colWidths;
    QList<qint32> m_rowHeights;
    qint32 m_colCount = 0;
    qint32 m_rowCount = 0;
    qint32 m_left = 0;
    qint32 m_top = 0;
    qint32 m_randRight = 0;
    qint32 m_randBottom = 0;
    qint32 m_randKopf = 0;
    qint32 m_randFuss = 0;
    qint32 m_randHeadline = 0;
    qint32 m_width = 0;
    qint32 m_height = 0;
    qint32 m_curRow = 0;
    qint32 m_curCol = 0;
    bool m_autoPageBreak = false;
    QDate m_today;
    // The pages that have their frame: a text carried onto a page that has one draws no second.
    QSet<int> m_framedPages;
    bool m_preview = false;
    // The last column printed (-1: none), and how far the table runs over the right margin (0.1 mm).
    qint32 m_lastPrintedCol = 0;
    qint32 m_excess = 0;
    print::Hyphenator m_hyphenate;
    // The cells whose text fits at no size, one line each, and their places (row, column).
    QStringList m_overflows;
    QSet<qint64> m_overflowCells;
    QPointer<PrintEngine> mobjVPEngine;
};
