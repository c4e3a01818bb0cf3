#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QAbstractItemModel;
class QKeyEvent;
class QTableView;
class GridTableModel;

// A table of text cells for the grade list, addressed as the list's algorithms address it: row 0
// is the heading, rows 1 to Rows−1 the data; the first FixedCols columns stay in place while the
// others scroll (a second view on the same model, scrolled with the first); column widths are
// twips, 0 hides a column. Colours are Windows colour numbers (red in the low byte, 8454143 is
// RGB 255, 255, 128).
// The grid takes every key: it opens no editor and searches nothing; what a key means is its host's
// business (KeyDown for keys without a character, KeyPress for characters and Enter). Keys with Alt
// or Ctrl go on to the window, so access keys work.
class GridTable : public QWidget {
    Q_OBJECT

public:
    explicit GridTable(QWidget* parent = nullptr);
    ~GridTable() override;

    static QColor FromWindowsColor(qint32 v);
    static qint32 ToWindowsColor(const QColor& c);

    qint32 Rows() const;
    void setRows(qint32 v);
    qint32 Cols() const;
    void setCols(qint32 v);
    qint32 FixedCols() const { return m_fixedCols; }
    void setFixedCols(qint32 v);
    qint32 ColWidth(qint32 col) const;
    void setColWidth(qint32 col, qint32 twips);

    QString TextMatrix(qint32 row, qint32 col) const;
    void setTextMatrix(qint32 row, qint32 col, const QString& text);
    // The current cell.
    qint32 Row() const { return m_row; }
    void setRow(qint32 v) { setCurrent(v, m_col); }
    qint32 Col() const { return m_col; }
    void setCol(qint32 v) { setCurrent(m_row, v); }
    void setCurrent(qint32 row, qint32 col);
    // The first data row and the first scrolling column in view.
    qint32 TopRow() const;
    qint32 LeftCol() const;
    // Colours of the current cell, as Windows colour numbers.
    qint32 CellBackColor() const { return CellBackColorAt(m_row, m_col); }
    void setCellBackColor(qint32 v) { setCellBackColorAt(m_row, m_col, v); }
    qint32 CellForeColor() const { return CellForeColorAt(m_row, m_col); }
    void setCellForeColor(qint32 v) { setCellForeColorAt(m_row, m_col, v); }
    // Colours of any cell; -1 is the grid's own colour.
    qint32 CellBackColorAt(qint32 row, qint32 col) const;
    void setCellBackColorAt(qint32 row, qint32 col, qint32 v);
    qint32 CellForeColorAt(qint32 row, qint32 col) const;
    void setCellForeColorAt(qint32 row, qint32 col, qint32 v);
    // The background of a block of cells (rows r1..r2, columns c1..c2).
    void FillBackColor(qint32 r1, qint32 c1, qint32 r2, qint32 c2, qint32 v);
    void setFontSize(qint32 points);
    // Text alignment of a column's data cells.
    void setColAlignment(qint32 col, Qt::Alignment a);

    QTableView* View() const { return m_view; }
    QTableView* FixedView() const { return m_fixed; }

Q_SIGNALS:
    // Keys without a character (Delete, F2, …) and Backspace.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A character typed, or 13 for Enter.
    void KeyPress(qint16 ascii);
    void RowColChange();
    void EnterCell();
    void LeaveCell();
    void GotFocus();
    void LostFocus();
    // A left button released over a cell; row 0 is the heading.
    void MouseUp(qint32 mouseRow, qint32 mouseCol);
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyWidths();
    bool keyPress(QKeyEvent* key);

    GridTableModel* m_model;
    QTableView* m_view;
    QTableView* m_fixed;
    qint32 m_fixedCols = 0;
    qint32 m_row = 0;
    qint32 m_col = 0;
    QList<qint32> m_widths;
};
