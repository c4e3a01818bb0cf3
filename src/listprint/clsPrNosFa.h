#pragma once

#include <QString>

// One column of the grade overview, or one data field not in use. DataType says where the cell
// texts come from: 0 none (a blank column), 1 a pupil field ("gebdatum", "konf"), 2 a grade of a
// subject position of levels 3-4 ("1" to "20"), 3 a grade of levels 1-2 ("1" German, "2"
// mathematics), 4 a grade average (its 1-based index). ColWidth is in whole mm, 0 automatic.
// The sets store the value and do nothing else.
class clsPrNosFa {
public:
    bool Marked() const { return m_marked; }
    void setMarked(bool v) { m_marked = v; }
    qint32 DataType() const { return m_dataType; }
    void setDataType(qint32 v) { m_dataType = v; }
    bool Selected() const { return m_selected; }
    void setSelected(bool v) { m_selected = v; }
    qint32 ColWidth() const { return m_colWidth; }
    void setColWidth(qint32 v) { m_colWidth = v; }
    QString DBField() const { return m_dbField; }
    void setDBField(const QString& v) { m_dbField = v; }
    QString DBFieldBez() const { return m_dbFieldBez; }
    void setDBFieldBez(const QString& v) { m_dbFieldBez = v; }
    QString ColHeader() const { return m_colHeader; }
    void setColHeader(const QString& v) { m_colHeader = v; }

    // A width in mm as the column dialogs show it, one decimal in cm with a trailing blank:
    // 25 gives "2,5 cm ".
    static QString WidthCmText(qint32 mm);
    // The width column of the column list: "(auto) " for 0, else WidthCmText.
    static QString WidthListText(qint32 mm);

private:
    bool m_marked = false;
    qint32 m_dataType = 0;
    bool m_selected = false;
    qint32 m_colWidth = 0;
    QString m_dbField;
    QString m_dbFieldBez;
    QString m_colHeader;
};
