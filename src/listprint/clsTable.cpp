/*
 * Holds a grid of cells and prints or previews it with headline, page header, footer and a
 * repeated header row. Init binds the engine, opens its document and takes the page size from the
 * printer; it must precede automatic column widths and PrintTable. SetTable makes the grid and the
 * setters fill it. PrintTable finds the columns that fit, lets the header row grow and writes the
 * rows, in fixed or automatic page-break mode, through writeCell. PrintHeader also runs from the
 * engine's page-break event and so restores the attributes of the cell being written. Lengths are
 * tenths of a millimetre.
 */
#include "listprint/clsTable.h"

#include "core/CritErrorHandler.h"
#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/TextLayout.h"
#include "platform/spell/GermanHyphenation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace {

const QString Module = QStringLiteral("ctable");
const QString HeaderFont = QStringLiteral("Arial");
// Rows of the automatic mode follow each other this far apart.
constexpr qint32 RowGap = 25;
// A cell's text keeps this far off its frame lines at both ends of its rows.
constexpr qint32 CellPadding = 10;
// A row keeps this much room below its text's rows (a list's row height has it too).
constexpr qint32 RowSpace = 3;

// The engine's alignment of a cell's alignment code: 0 left, 1 right, 2 centred.
int engineAlign(quint8 align)
{
    switch (align) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

// The text without the page-break mark, which never prints.
QString printable(QString text)
{
    return text.remove(clsTable::PageBreakMark);
}

// The font a cell's text is written in.
print::TextFont cellFont(const TableCell& cell)
{
    print::TextFont font;
    font.name = cell.FontName;
    font.size = cell.FontSize;
    font.bold = cell.FontBold;
    font.italic = cell.FontItalic;
    return font;
}

} // namespace

clsTable::clsTable(QObject* parent) : QObject(parent), m_hyphenate(spell::GermanHyphenation()) {}

clsTable::~clsTable() = default;

// --- grid -------------------------------------------------------------------------------------------

void clsTable::SetTable(qint32 rows, qint32 cols)
{
    try {
        if (rows < 0 || cols < 0)
            throw KalmoError(KalmoError::SubscriptOutOfRange,
                             QStringLiteral("Die Tabelle braucht mindestens eine Zeile und eine Spalte."),
                             Module);
        // The arguments are the highest indexes, not counts: SetTable(3, 2) makes rows 0 to 3 and
        // columns 0 to 2, row 0 being the header row. An existing grid is replaced with its texts
        // and formats, and rows start 5 mm high, columns 25 mm wide.
        m_cells = QList<QList<TableCell>>(rows + 1, QList<TableCell>(cols + 1));
        m_rowHeights = QList<qint32>(rows + 1, 50);
        m_colWidths = QList<qint32>(cols + 1, 250);
        m_colCount = cols;
        m_rowCount = rows;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetTable"));
    }
}

// Row 0 is valid. The failure is thrown, so the plain setters pass it to their caller, while
// setCellText and the measuring methods report it themselves.
void clsTable::checkRow(qint32 row) const
{
    if (row < 0 || row >= m_rowHeights.size())
        throw KalmoError(KalmoError::SubscriptOutOfRange,
                         QStringLiteral("Die Zeile %1 liegt außerhalb der Tabelle.").arg(row), Module);
}

void clsTable::checkCol(qint32 col) const
{
    if (col < 0 || col >= m_colWidths.size())
        throw KalmoError(KalmoError::SubscriptOutOfRange,
                         QStringLiteral("Die Spalte %1 liegt außerhalb der Tabelle.").arg(col), Module);
}

TableCell& clsTable::cell(qint32 row, qint32 col)
{
    checkRow(row);
    checkCol(col);
    return m_cells[row][col];
}

const TableCell& clsTable::Cell(qint32 row, qint32 col) const
{
    checkRow(row);
    checkCol(col);
    return m_cells.at(row).at(col);
}

qint32 clsTable::RowHeight(qint32 row) const
{
    checkRow(row);
    return m_rowHeights.at(row);
}

void clsTable::setRowHeight(qint32 row, qint32 height)
{
    checkRow(row);
    m_rowHeights[row] = height;
}

qint32 clsTable::ColWidth(qint32 col) const
{
    checkCol(col);
    return m_colWidths.at(col);
}

// A negative width marks an automatic column: its amount is the present width, and setCellText may
// widen it. That is why widths are read through std::abs wherever they are measured or printed.
void clsTable::setColWidth(qint32 col, qint32 width)
{
    checkCol(col);
    m_colWidths[col] = width;
}

void clsTable::setCellBorder(qint32 row, qint32 col, bool on)
{
    cell(row, col).Border = on;
}

void clsTable::setCellFontName(qint32 row, qint32 col, const QString& name)
{
    cell(row, col).FontName = name;
}

void clsTable::setCellFontSize(qint32 row, qint32 col, qint32 size)
{
    cell(row, col).FontSize = size;
}

void clsTable::setCellFontBold(qint32 row, qint32 col, bool on)
{
    cell(row, col).FontBold = on;
}

void clsTable::setCellFontItalic(qint32 row, qint32 col, bool on)
{
    cell(row, col).FontItalic = on;
}

void clsTable::setCellRotated(qint32 row, qint32 col, bool on)
{
    cell(row, col).Rotated = on;
}

void clsTable::setCellAlign(qint32 row, qint32 col, quint8 align)
{
    cell(row, col).Align = align;
}

// In an automatic column the text is measured at once in the cell's present font, so font, size,
// bold, italic and rotation have to be set before the text; changing them later does not measure
// again.
void clsTable::setCellText(qint32 row, qint32 col, const QString& text)
{
    try {
        TableCell& c = cell(row, col);
        c.Text = text;
        if (m_colWidths.at(col) >= 0 || c.Rotated || text.isEmpty())
            return;
        // The page-break mark is not measured, since it never prints. With a width of -100, a text
        // 180 wide needs 230 and makes the column -230; a later one needing 200 changes nothing.
        // The sign stays negative so that further texts can still widen the column.
        const qint32 needed = GetTextBoxWidth(printable(text), row, col) + 50;
        if (std::abs(m_colWidths.at(col)) < needed)
            m_colWidths[col] = -needed;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CellText"));
    }
}

// --- measuring --------------------------------------------------------------------------------------

qint32 clsTable::GetTextBoxWidth(const QString& text, qint32 row, qint32 col)
{
    try {
        if (text.isEmpty())
            return 0;
        if (!mobjVPEngine)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Tabelle hat keine Druckausgabe."),
                             Module);
        const TableCell& c = cell(row, col);
        PrintEngine& vpe = *mobjVPEngine;
        vpe.SetFont(c.FontName, c.FontSize);
        vpe.setBold(c.FontBold);
        vpe.setItalic(c.FontItalic);
        vpe.setTextAlign(0);
        // Blanks as "_", so that blanks at either end widen the column too.
        QString measured = text;
        measured.replace(QLatin1Char(' '), QLatin1Char('_'));
        vpe.MeasureTextBox(500, 500, -1, -1, measured);
        return vpe.MeasuredWidth();
    } catch (...) {
        // Answered with 0 after the report, so setCellText goes on with its allowance of 50 alone.
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetTextBoxWidth"));
        return 0;
    }
}

qint32 clsTable::GetRowHeight(qint32 lineHeight, qint32 factor)
{
    // The factor counts in tenths of a line: a line of 43 with factor 15 gives 64.5, rounded to
    // the even 64, plus 3 makes 67. The 3 is the same room RowSpace keeps in the header row.
    return qint32(Vb::RoundHalfEven(factor * lineHeight / 10.0)) + 3;
}

qint32 clsTable::GetLineHeight(const QString& vFontName, qint32 vFontSize, bool vFontBold)
{
    try {
        if (!mobjVPEngine)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Tabelle hat keine Druckausgabe."),
                             Module);
        PrintEngine& vpe = *mobjVPEngine;
        vpe.SetFont(vFontName, vFontSize);
        vpe.setBold(vFontBold);
        vpe.setItalic(false);
        vpe.setTextAlign(0);
        // The sample has umlauts and capitals reaching up and letters reaching down, so the result
        // covers a full line whatever the cells contain.
        vpe.MeasureTextBox(500, 500, -1, -1, QStringLiteral("ÄÖjgy!?*"));
        return vpe.MeasuredHeight();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetLineHeight"));
        return 0;
    }
}

qint32 clsTable::GetCellTextHeight(qint32 row, qint32 col)
{
    try {
        if (!mobjVPEngine)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Tabelle hat keine Druckausgabe."),
                             Module);
        const TableCell& c = cell(row, col);
        const QString text = printable(c.Text);
        if (text.isEmpty())
            return 0;
        PrintEngine& vpe = *mobjVPEngine;
        vpe.SetFont(c.FontName, c.FontSize);
        vpe.setBold(c.FontBold);
        vpe.setItalic(c.FontItalic);
        vpe.setTextAlign(engineAlign(c.Align));
        qint32 width = std::abs(m_colWidths.at(col));
        if (c.Align >= 3) {
            // The box runs from the cell's left edge to the right margin.
            qint32 x = m_left;
            // Adds up the columns before this one, as the print loops do, so that the measured box
            // starts where the printed one will.
            for (qint32 before = 0; before < col; ++before)
                x += std::abs(m_colWidths.at(before));
            width = m_width - m_randRight - x;
        }
        // The rows break inside the cell's margins, as they print.
        vpe.setTextPadding(CellPadding);
        // The minimum of 1 keeps the argument negative, which marks it as a width and not as a
        // coordinate, even when the cell starts beyond the right margin.
        vpe.MeasureTextBox(500, 500, -std::max(1, width), -1, text);
        // GetTextBoxWidth and GetLineHeight set no padding of their own; a value left here would
        // change what they measure.
        vpe.setTextPadding(0);
        return vpe.MeasuredHeight();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetCellTextHeight"));
        return 0;
    }
}

// --- set-up -----------------------------------------------------------------------------------------

bool clsTable::Init(PrintEngine* rVPEngine, const QString& vPrinterSetupFile)
{
    try {
        if (!rVPEngine)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Druckausgabe fehlt."), Module);
        // A second Init would otherwise leave the old connections, and one page break would be
        // handled twice.
        if (mobjVPEngine)
            disconnect(mobjVPEngine, nullptr, this, nullptr);
        mobjVPEngine = rVPEngine;
        // With the table as context: a released table hears nothing more.
        connect(rVPEngine, &PrintEngine::JobStatusChanged, this, &clsTable::JobStatusChanged);
        connect(rVPEngine, &PrintEngine::AutoPageBreakDone, this, &clsTable::AutoPageBreakDone);
        PrintEngine& vpe = *rVPEngine;
        // Documents left open on the engine are closed first, so that the table writes into a new
        // one.
        while (vpe.IsDocumentOpen())
            vpe.CloseDocument();
        vpe.OpenDocument();
        vpe.setJobName(QString());
        // The printer has to be chosen before the page is set, because paper size and orientation
        // below are read from it.
        if (!IsPrinterOK(vPrinterSetupFile))
            return false;
        vpe.setPageFormatFlag(vpe.PrinterPageFormat());
        // The page as it prints: the printer's paper, turned as the set-up says.
        vpe.setPageWidth(vpe.PrinterPaperWidth());
        vpe.setPageHeight(vpe.PrinterPaperHeight());
        vpe.setPageOrientation(vpe.PrinterOrientation());
        // Read back after the orientation is set, so that the table reckons with the page as the
        // engine now has it.
        m_width = vpe.PageWidth();
        m_height = vpe.PageHeight();
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
        return false;
    }
}

// Replaces the size Init took from the printer, so it has to be called after Init, which would
// overwrite it.
void clsTable::SetPageSize(qint32 width, qint32 height)
{
    m_width = width;
    m_height = height;
    if (mobjVPEngine) {
        mobjVPEngine->setPageWidth(width);
        mobjVPEngine->setPageHeight(height);
    }
}

bool clsTable::IsPrinterOK(const QString& file)
{
    try {
        PrintEngine& vpe = *mobjVPEngine;
        if (!file.isEmpty() && QFileInfo::exists(file)) {
            if (vpe.PrinterSetup(file, 0) == 0)
                return true;
            // The stored printer is gone: the user chooses another, or nothing prints.
            return vpe.PrinterSetup(file, 2) == 0;
        }
        // Without a stored set-up the results 0 and 2 are both accepted; with a stored file only 0
        // is.
        const int result = vpe.PrinterSetup(QString(), 0);
        if (result == 0 || result == 2)
            return true;
        forms::MsgBox(
            QStringLiteral("Beim Initialisieren des ausgewählten Druckers ist ein Fehler aufgetreten."),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Drucken..."));
        return false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("IsPrinterOK"));
        return false;
    }
}

// --- output -----------------------------------------------------------------------------------------

void clsTable::SetCellAttributes(qint32 row, qint32 col)
{
    try {
        const TableCell& c = cell(row, col);
        PrintEngine& vpe = *mobjVPEngine;
        // A pen of width 0 draws no frame. The rotation is in tenths of a degree, so 2700 is the
        // 270 degrees of a header cell. All attributes are set each time, because the measuring
        // methods and the page frame leave their own font and alignment on the engine.
        vpe.setPenWidth(c.Border ? 1 : 0);
        vpe.setTextRotation(c.Rotated ? 2700 : 0);
        vpe.SetFont(c.FontName, c.FontSize);
        vpe.setBold(c.FontBold);
        vpe.setItalic(c.FontItalic);
        vpe.setTextAlign(engineAlign(c.Align));
        vpe.setTextPadding(CellPadding);
        vpe.setTextColor(0);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetCellAttributes"));
    }
}

QString clsTable::GetTextWithFieldInfo(const QString& text)
{
    try {
        if (text.isEmpty())
            return text;
        // One pass, so that a value holding a field's name (a class called "%seite%") stays as it is.
        static const QRegularExpression fields(QStringLiteral("%(seite|datum|klassenlehrer|klasse|sjahr)%"),
                                               QRegularExpression::CaseInsensitiveOption);
        // Copies the text between the matches and puts a value in place of each: on page 3 "Blatt
        // %Seite%" becomes "Blatt " and "3". A name the pattern does not know, such as "%note%",
        // stays as written. Since the page number is the engine's current one, the text has to be
        // resolved while its page is being written.
        QString out;
        qsizetype from = 0;
        auto it = fields.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out += text.mid(from, m.capturedStart() - from);
            const QString name = m.captured(1).toLower();
            if (name == QLatin1String("seite"))
                out += QString::number(mobjVPEngine ? mobjVPEngine->CurrentPage() : 1);
            else if (name == QLatin1String("datum"))
                out += (m_today.isValid() ? m_today : QDate::currentDate())
                           .toString(QStringLiteral("dd.MM.yyyy"));
            else if (name == QLatin1String("klasse"))
                out += m_textFieldKla;
            else if (name == QLatin1String("klassenlehrer"))
                out += m_textFieldKlaLe;
            else
                out += m_textFieldSJahr;
            from = m.capturedEnd();
        }
        out += text.mid(from);
        return out;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("GetTextWithFieldInfo"));
        return QString();
    }
}

void clsTable::PrintHeader()
{
    try {
        PrintEngine& vpe = *mobjVPEngine;
        const qint32 W = m_width, H = m_height, L = m_left, R = m_randRight;
        const qint32 half = W / 2; // a page width is never negative: the integer half rounds down
        // Noted before anything is written, so that a page-break event for this page finds it
        // framed and does not start a second frame.
        m_framedPages.insert(vpe.CurrentPage());
        // The footer lies below the output rectangle: nothing of the frame may break the page.
        vpe.setPageBreakMode(2);
        const auto frameFont = [&vpe](int size, bool bold) {
            vpe.setTextPadding(0);
            vpe.setTextColor(0);
            vpe.setTextRotation(0);
            vpe.SetFont(HeaderFont, size);
            vpe.setBold(bold);
            vpe.setItalic(false);
        };

        if (!m_kopfLi.isEmpty() || !m_kopfMi.isEmpty() || !m_kopfRe.isEmpty()) {
            frameFont(8, false);
            vpe.setTextAlign(0);
            vpe.WriteText(L, m_randKopf, -half, -1, GetTextWithFieldInfo(m_kopfLi));
            vpe.setTextAlign(2);
            vpe.WriteText(L, m_randKopf, -(W - L - R), -1, GetTextWithFieldInfo(m_kopfMi));
            vpe.setTextAlign(1);
            // The right text gets half a page ending at the right margin: with a width of 2100 and
            // a margin of 100 it starts at 950 and ends at 2000.
            vpe.WriteText(W - R - half, m_randKopf, -half, -1, GetTextWithFieldInfo(m_kopfRe));
            vpe.DrawLine(L, m_randKopf + 40, W - R, m_randKopf + 40);
        }

        if (!m_headline.isEmpty() && (vpe.CurrentPage() == 1 || m_isHeadlineOnAllPages)) {
            frameFont(12, true);
            vpe.setTextAlign(0);
            vpe.WriteText(L, m_randHeadline, -(W - L - R), -1, GetTextWithFieldInfo(m_headline));
        }

        qint32 x = L;
        // The header row goes through writeCell and not writeBodyCell, so m_curRow and m_curCol
        // still name the body cell a page break has interrupted.
        for (qint32 col = 0; col <= m_lastPrintedCol && col < m_colWidths.size(); ++col) {
            writeCell(0, col, x, m_top, GetTextWithFieldInfo(printable(m_cells.at(0).at(col).Text)));
            x += std::abs(m_colWidths.at(col));
        }

        if (!m_fussLi.isEmpty() || !m_fussMi.isEmpty() || !m_fussRe.isEmpty()) {
            // Measured from the lower edge: on a page 2970 high with a footer margin of 100 the
            // text starts at 2850 and the line above it lies at 2835.
            const qint32 y = H - m_randFuss - 20;
            frameFont(8, false);
            vpe.setTextAlign(0);
            vpe.WriteText(L, y, -half, -1, GetTextWithFieldInfo(m_fussLi));
            vpe.setTextAlign(2);
            vpe.WriteText(L, y, -(W - L - R), -1, GetTextWithFieldInfo(m_fussMi));
            vpe.setTextAlign(1);
            vpe.WriteText(W - R - half, y, -half, -1, GetTextWithFieldInfo(m_fussRe));
            vpe.DrawLine(L, H - m_randFuss - 35, W - R, H - m_randFuss - 35);
        }

        // The body goes on with mode 0, in which the engine carries long texts to the next page,
        // or with 1 when printFixedRows turns the pages itself.
        vpe.setPageBreakMode(m_autoPageBreak ? 0 : 1);
        // A text interrupted by an automatic break goes on in its own font.
        if (m_curRow <= m_rowCount && m_curCol <= m_colCount && !m_cells.isEmpty())
            SetCellAttributes(m_curRow, m_curCol);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("PrintHeader"));
    }
}

void clsTable::writeBodyCell(qint32 row, qint32 col, qint32 x, qint32 y, const QString& text)
{
    // Recorded before writing, because the text itself may cause a page break, and PrintHeader
    // then needs to know whose attributes to restore.
    m_curRow = row;
    m_curCol = col;
    writeCell(row, col, x, y, text);
}

void clsTable::writeCell(qint32 row, qint32 col, qint32 x, qint32 y, const QString& text)
{
    PrintEngine& vpe = *mobjVPEngine;
    const TableCell& c = m_cells.at(row).at(col);
    const qint32 w = std::abs(m_colWidths.at(col));
    const qint32 h = m_rowHeights.at(row);
    // Body rows of the automatic mode are as high as their text; every other box has its height.
    const bool freeHeight = row > 0 && m_autoPageBreak;
    SetCellAttributes(row, col);
    // The box as the text sees it: along is the length of its lines, across the room for their
    // number, with 0 for no limit. A rotated cell swaps them, so a column 80 wide in a row 300
    // high gives lines of 300 in a room of 80. From alignment 3 on the lines run to the right
    // margin.
    qint32 along = w;
    qint32 across = freeHeight ? 0 : h;
    if (c.Rotated) {
        along = h;
        across = w;
    } else if (c.Align >= 3) {
        along = m_width - m_randRight - x;
    }
    // A text that does not fit its box is written smaller rather than broken inside a word; what does
    // not fit even at the smallest size is cut at the box's inner edge, shown red in the preview and
    // listed after the print.
    const print::TextFit fit = fitCell(text, c, along, across);
    if (fit.Size() != c.FontSize)
        vpe.SetFont(c.FontName, fit.Size());
    if (!fit.Whole()) {
        // Red is for the preview alone; on paper the cut text stays black and is named in the
        // message after the print.
        if (m_preview)
            vpe.setTextColor(255);
        noteOverflow(row, col, text);
    }
    if (c.Rotated) {
        // A negative extent is a size and a positive one the coordinate of the far edge, so -w is
        // the column's width and y + h the bottom of the row. A height of -1 lets the box follow
        // its text.
        vpe.WriteBoxText(x, y, -w, y + h, fit.Text());
    } else if (c.Align >= 3) {
        vpe.setPenWidth(0);
        vpe.WriteBoxText(x, y, m_width - m_randRight, freeHeight ? -1 : -h, fit.Text());
    } else {
        vpe.WriteBoxText(x, y, -w, freeHeight ? -1 : -h, fit.Text());
    }
    vpe.setTextColor(0);
}

print::TextFit clsTable::fitCell(const QString& text, const TableCell& cell, qint32 along,
                                 qint32 across) const
{
    print::FitBox box;
    // The padding is taken off at both ends, so a column of 250 leaves 230 for the text; a column
    // narrower than its padding still gets 1.
    box.width = std::max(1, along - 2 * CellPadding);
    box.height = std::max(0, across);
    return print::TextFit::Fit(text, cellFont(cell), box, m_hyphenate);
}

void clsTable::findPrintedColumns()
{
    const qint32 room = m_width - m_randRight - m_left;
    qint32 width = 0;
    m_lastPrintedCol = -1;
    for (qint32 col = 0; col <= m_colCount; ++col) {
        // The sum cannot shrink, so once a column is too much none after it fits. With room for
        // 1800 and widths of 900, 600 and 500 the sums are 900, 1500 and 2000: column 1 is the
        // last one printed and 200 is the excess. The loop runs on to the end because the excess
        // counts all columns.
        width += std::abs(m_colWidths.at(col));
        if (width <= room)
            m_lastPrintedCol = col;
    }
    // A first column wider than the page is not printed either: nothing runs over the margin.
    m_excess = std::max(0, width - room);
}

void clsTable::growHeaderRow()
{
    // Lets the header row grow to hold up to two lines of a heading in its own font size, and
    // never makes it lower. With a height of 50 and a line pitch of 42 a heading may use 87: one
    // line needs 45 and leaves 50, two lines raise the row to 87. Rotated cells and alignments
    // from 3 on have no say in it. Each column is tried against the original height, so their
    // order does not matter.
    qint32 height = m_rowHeights.at(0);
    for (qint32 col = 0; col <= m_lastPrintedCol; ++col) {
        const TableCell& c = m_cells.at(0).at(col);
        if (c.Rotated || c.Align >= 3)
            continue;
        const QString text = GetTextWithFieldInfo(printable(c.Text));
        const print::TextFit fit =
            fitCell(text, c, std::abs(m_colWidths.at(col)),
                    std::max(m_rowHeights.at(0), 2 * print::TextLayout::RowPitch(cellFont(c)) + RowSpace));
        if (fit.Whole())
            height = std::max(height, fit.Height() + RowSpace);
    }
    m_rowHeights[0] = height;
}

QString clsTable::TooWideText(qint32 excess, qint32 columnsPrinted, qint32 columnsLeftOut, bool printed)
{
    // A table that fits gives an empty text, which the callers test for before showing or joining
    // it. The last argument chooses the tense: the past after a print, the present before one or
    // in the preview.
    if (excess <= 0)
        return QString();
    // Whole millimetres, rounded up: a table 0.3 mm too wide is not "0,0 cm" too wide.
    const qint32 mm = (excess + 9) / 10;
    // An excess of 3 is 1 mm and reads "0,1 cm"; 200 reads "2,0 cm".
    const QString cm = QString::number(mm / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    QString text = QStringLiteral("Die Tabelle ist um %1 cm breiter als die Seite: ").arg(cm);
    if (columnsPrinted <= 0 && columnsLeftOut <= 1)
        text += printed ? QStringLiteral("Ihre einzige Spalte passte nicht darauf und wurde nicht gedruckt.")
                        : QStringLiteral("Ihre einzige Spalte passt nicht darauf und wird nicht gedruckt.");
    else if (columnsPrinted <= 0)
        text += (printed ? QStringLiteral("Schon die erste Spalte passte nicht darauf, keine der %1 Spalten "
                                          "wurde gedruckt.")
                         : QStringLiteral("Schon die erste Spalte passt nicht darauf, keine der %1 Spalten "
                                          "wird gedruckt."))
                    .arg(columnsLeftOut);
    else if (columnsLeftOut == 1)
        text += printed ? QStringLiteral("Die letzte Spalte passte nicht darauf und wurde nicht gedruckt.")
                        : QStringLiteral("Die letzte Spalte passt nicht darauf und wird nicht gedruckt.");
    else
        text +=
            (printed
                 ? QStringLiteral("Die letzten %1 Spalten passten nicht darauf und wurden nicht gedruckt.")
                 : QStringLiteral("Die letzten %1 Spalten passen nicht darauf und werden nicht gedruckt."))
                .arg(columnsLeftOut);
    return text + QStringLiteral("\nWählen Sie schmalere oder weniger Spalten.");
}

QString clsTable::columnName(qint32 col)
{
    QString name = GetTextWithFieldInfo(printable(m_cells.at(0).at(col).Text)).simplified();
    // A heading that is empty or all blanks gives no name, so the column is called by its place
    // counted from 1: index 2 is "der 3. Spalte".
    if (name.isEmpty())
        return QStringLiteral("der %1. Spalte").arg(col + 1);
    return QStringLiteral("Spalte '%1'").arg(name);
}

void clsTable::noteOverflow(qint32 row, qint32 col, const QString& text)
{
    // A column header stands on every page: it is listed once.
    const qint64 key = (qint64(row) << 32) | quint32(col);
    // The key holds the row in its upper and the column in its lower 32 bits, so two different
    // cells never share one.
    if (m_overflowCells.contains(key))
        return;
    m_overflowCells.insert(key);
    QString value = text.simplified();
    // A longer text is cut to 29 characters and the ellipsis, 30 in all.
    if (value.size() > 30)
        value = value.left(29) + QChar(0x2026);
    const QString where =
        row == 0 ? QStringLiteral("Fehler im Spaltenkopf") : QStringLiteral("Fehler in Zeile %1").arg(row);
    m_overflows << where + QStringLiteral(" :   Zuviel Text in ") + columnName(col) +
                       QStringLiteral(" (\u201E") + value + QStringLiteral("\u201C)");
}

QString clsTable::OverflowMessage() const
{
    // m_colCount is the highest index: with 2, and column 1 the last printed, two columns are
    // printed and one is left out. When none fits, m_lastPrintedCol is -1 and the counts are 0 and
    // 3.
    const QString tooWide = TooWideText(m_excess, m_lastPrintedCol + 1, m_colCount - m_lastPrintedCol, true);
    if (m_overflows.isEmpty())
        return tooWide;
    // Keeps the message box at a readable length: of 23 entries 20 are listed, followed by "...
    // und 3 weitere".
    constexpr int Shown = 20;
    QString text = tooWide.isEmpty() ? QString() : tooWide + QStringLiteral("\n\n");
    text +=
        QStringLiteral("Diese Texte passen auch in %1 pt nicht in ihr Feld und sind gekürzt gedruckt:\n\n")
            .arg(print::TextFit::SmallestSize);
    for (int i = 0; i < m_overflows.size() && i < Shown; ++i)
        text += m_overflows.at(i) + QLatin1Char('\n');
    if (m_overflows.size() > Shown)
        text += QStringLiteral("... und %1 weitere\n").arg(m_overflows.size() - Shown);
    text += QStringLiteral("\nWählen Sie breitere Spalten, höhere Zeilen oder eine kleinere Schrift.");
    return text;
}

void clsTable::printFixedRows()
{
    PrintEngine& vpe = *mobjVPEngine;
    const qint32 bodyTop = m_top + m_rowHeights.at(0);
    const qint32 bottom = m_height - m_randBottom;
    // Rows have their set heights here, and the page is turned between them. The page-break mark
    // counts only below the first body row of a page, as a row already at the top would otherwise
    // leave an empty page behind.
    qint32 y = bodyTop;
    for (qint32 row = 1; row <= m_rowCount; ++row) {
        qint32 x = m_left;
        for (qint32 col = 0; col <= m_lastPrintedCol; ++col) {
            QString text = m_cells.at(row).at(col).Text;
            if (text.startsWith(PageBreakMark) && y > bodyTop) {
                vpe.NewPage();
                PrintHeader();
                x = m_left;
                y = bodyTop;
            }
            writeBodyCell(row, col, x, y, printable(text));
            x += std::abs(m_colWidths.at(col));
        }
        if (row < m_rowCount) {
            y += m_rowHeights.at(row);
            // Looks ahead to the next row, so that none is begun that would cross the bottom
            // margin: with the limit at 2770, a row of 50 at 2730 would end at 2780 and goes to a
            // new page. After the last row nothing is tested, so no blank page follows. A row
            // higher than the page is still written once at the top.
            if (y + m_rowHeights.at(row + 1) > bottom) {
                vpe.NewPage();
                PrintHeader();
                y = bodyTop;
            }
        }
    }
}

void clsTable::printAutoRows()
{
    PrintEngine& vpe = *mobjVPEngine;
    const qint32 bodyTop = m_top + m_rowHeights.at(0);
    qint32 y = bodyTop;
    int rowPage = 1;
    for (qint32 row = 1; row <= m_rowCount; ++row) {
        // The engine may stand on another page after the row before, and the new row has to begin
        // on the page where that one ended.
        vpe.setCurrentPage(rowPage);
        // The last page a cell of the row reached, and the lowest bottom of the cells that end there:
        // the next row starts below it, so no text of this row is overprinted.
        int lastPage = rowPage;
        qint32 lowest = y;
        qint32 x = m_left;
        for (qint32 col = 0; col <= m_lastPrintedCol; ++col) {
            const QString text = m_cells.at(row).at(col).Text;
            if (text.startsWith(PageBreakMark) && y > bodyTop) {
                vpe.NewPage();
                PrintHeader();
                // The whole row now counts from the new page; values kept from the old one would
                // place the next row wrongly.
                rowPage = lastPage = vpe.CurrentPage();
                x = m_left;
                y = lowest = bodyTop;
            }
            writeBodyCell(row, col, x, y, printable(text));
            x += std::abs(m_colWidths.at(col));
            const int endPage = vpe.CurrentPage();
            // Example: a row starts on page 1 and its first cell ends on page 2 at 400. A second
            // cell ending on page 1 at 2700 is ignored, a third ending on page 2 at 350 does not
            // lower the 400, and the next row starts on page 2 at 425.
            if (endPage > lastPage) {
                lastPage = endPage;
                lowest = vpe.LastBottom();
            } else if (endPage == lastPage) {
                lowest = std::max(lowest, vpe.LastBottom());
            }
            // Back to the page where the row began, since the next cell starts beside this one
            // even if its text ran on to a later page.
            vpe.setCurrentPage(rowPage);
        }
        rowPage = lastPage;
        y = lowest + RowGap;
    }
    vpe.setCurrentPage(rowPage);
}

bool clsTable::PrintTable(bool flagPreview)
{
    try {
        // Init opens the document and a print closes it again, so another print needs a new Init;
        // after a preview the document stays open.
        if (!mobjVPEngine || !mobjVPEngine->IsDocumentOpen())
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Tabelle ist nicht eingerichtet."),
                             Module);
        if (m_cells.isEmpty())
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Tabelle hat keine Zellen."),
                             Module);
        PrintEngine& vpe = *mobjVPEngine;
        vpe.setTextAlign(0);
        vpe.setPenWidth(1);
        m_curRow = 0;
        m_curCol = 0;
        // Pages and overflows belong to a single run: what a preview noted must neither suppress a
        // frame nor appear in the message of a later print.
        m_framedPages.clear();
        m_preview = flagPreview;
        m_overflows.clear();
        m_overflowCells.clear();
        // The order matters: growHeaderRow and PrintHeader stop at the last column found here, and
        // the height of the header row then fixes where the body begins.
        findPrintedColumns();
        if (m_lastPrintedCol < 0 && !flagPreview) {
            // Not one column fits: a sheet would carry no more than its headline, so none is printed.
            forms::MsgBox(TooWideText(m_excess, 0, m_colCount + 1, false), forms::Buttons::OKOnly,
                          forms::Icon::Exclamation, QStringLiteral("Drucken"));
            vpe.CloseDocument();
            return false;
        }
        growHeaderRow();
        if (m_autoPageBreak) {
            vpe.setPageBreakMode(0);
            // The engine breaks at the lower edge of this rectangle and continues at its top, so a
            // carried text lands just below the repeated header row.
            vpe.SetOutputRect(m_left, m_top + m_rowHeights.at(0), m_width - m_randRight,
                              m_height - m_randBottom);
        } else {
            // The rows are placed by their own coordinates, so the rectangle covers the whole page
            // and margins come from the table's values alone.
            vpe.SetOutputRect(0, 0, m_width, m_height);
            vpe.SetPageMargins(0, 0, 0, 0);
            vpe.setPageBreakMode(2);
        }
        PrintHeader();
        // Without a column on the page the rows would only fill the preview with empty frames.
        if (m_lastPrintedCol >= 0 && m_autoPageBreak)
            printAutoRows();
        else if (m_lastPrintedCol >= 0)
            printFixedRows();

        if (flagPreview) {
            vpe.setCurrentPage(1);
            double screenWidth = 0, screenHeight = 0;
            if (const clsSystem* sys = mod_Main::gobjSystem) {
                screenWidth = sys->ScreenWidth();
                screenHeight = sys->ScreenHeight();
            } else {
                screenWidth = forms::ScreenWidthTwips();
                screenHeight = forms::ScreenHeightTwips();
            }
            const double zoom = PreviewZoomFor(m_width, m_height, screenWidth, screenHeight);
            vpe.setPreviewZoom(zoom);
            vpe.setZoom(zoom);
            vpe.setTextPadding(0);
            const QString tooWide =
                TooWideText(m_excess, m_lastPrintedCol + 1, m_colCount - m_lastPrintedCol, false);
            if (!tooWide.isEmpty())
                forms::MsgBox(tooWide, forms::Buttons::OKOnly, forms::Icon::Exclamation,
                              QStringLiteral("Seitenansicht"));
            vpe.ShowPreview();
            return true;
        }
        // Cleared before printing, because the engine reports the job's end while PrintDocument is
        // still running.
        m_jobDone = false;
        vpe.setJobName(m_prJobName);
        vpe.setTextPadding(0);
        // The engine tells the job's end before PrintDocument returns: the document closes at once,
        // and no other event runs meanwhile. A job that was cancelled or failed printed nothing.
        const bool printed = vpe.PrintDocument(false);
        vpe.CloseDocument();
        // Shown after the document is closed, and only for a job that printed: its texts speak of
        // what is missing on the paper.
        if (printed && (!m_overflows.isEmpty() || m_excess > 0))
            forms::MsgBox(OverflowMessage(), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                          QStringLiteral("Drucken"));
        return printed;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("PrintTable"));
        return false;
    }
}

double clsTable::PreviewZoomFor(qint32 pageWidth, qint32 pageHeight, double screenWidth, double screenHeight)
{
    constexpr double TwipsPerTenthMm = 5.67;
    if (pageWidth <= 0 || pageHeight <= 0)
        return 1;
    // Takes the smaller of the two factors so that the whole page is visible, each cut down to two
    // decimals. A page of 2100 by 2970 on a screen of 28800 by 16200 twips gives 2.37 for the
    // width and 0.89 for the height, so 0.89 is used. The 500 and 1200 twips are room left free on
    // the screen.
    const double widthFit = Vb::Int((screenWidth - 500) / (pageWidth * TwipsPerTenthMm) * 100) / 100;
    const double heightFit = Vb::Int((screenHeight - 1200) / (pageHeight * TwipsPerTenthMm) * 100) / 100;
    return heightFit < widthFit ? heightFit : widthFit;
}

void clsTable::JobStatusChanged(int status)
{
    // Both values end the job; any other leaves the flag as it is.
    if (status == 0 || status == 2)
        m_jobDone = true;
}

// Called by the engine in the middle of writing a cell, with the new page already current.
// PrintHeader draws its frame and then sets the attributes of the interrupted cell again, so that
// the rest of its text continues unchanged.
void clsTable::AutoPageBreakDone()
{
    // A second cell of a row carried onto a page that has its frame draws none.
    if (mobjVPEngine && !m_framedPages.contains(mobjVPEngine->CurrentPage()))
        PrintHeader();
}
