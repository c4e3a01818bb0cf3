#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QTableWidget;

// The grade grid of the grade entry: one row per pupil (name, grade), one active row. Grades are
// typed by the rules of the grade fields (entry mode 1 with the minus, between and plus steps,
// mode 2 whole grades only); a typed key keeps the row, Enter and SetNote move on to the next row.
// Every change of a grade, also to the value it had, raises NoteChanged.
class OVXGridNoten : public QWidget {
    Q_OBJECT

public:
    explicit OVXGridNoten(QWidget* parent = nullptr);

    // Entry mode (1 every grade, 2 whole grades), the active row's colour (a Windows colour number:
    // red in the low byte) and the font size in points; before any row is added.
    void Init(qint32 vMode, qint32 vBackColorActRow, qint32 vFontSize);
    // The height in twips that the grid needs to show that many rows.
    qint32 GetGridHeight(qint32 vRows) const;
    void AddSchue(const QString& vSchueID, const QString& vName, qint32 vNote);
    void SelSchue(const QString& vSchueID);
    // Sets the active row's grade, raises NoteChanged and moves to the next row.
    void SetNote(qint32 vNote);

    // For tests and the host: the active pupil and a row's grade.
    QString ActiveSchueID() const;
    qint32 Note(const QString& vSchueID) const;
    QTableWidget* Table() const { return m_table; }

Q_SIGNALS:
    void NoteChanged(const QString& vSchueID, qint32 vNote);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRowNote(int row, qint32 note);
    void moveNext();

    QTableWidget* m_table;
    QStringList m_ids;
    QList<qint32> m_notes;
    qint32 m_mode = 1;
    QColor m_activeColor;
};
