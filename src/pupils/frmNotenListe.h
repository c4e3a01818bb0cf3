#pragma once

#include "pupils/GradeDialog.h"

#include <QList>
#include <QStringList>
#include <memory>

class GridTable;
class QCheckBox;
class QPushButton;
class QWidget;

// "Notenliste": the grades of the open class as one table, a row per pupil, fixed columns with the
// name, date of birth, denomination and the grade averages, a column per subject. Typed grades go
// into the pupils' report data at once; OK stores the whole class as one unit, closing without OK
// asks and drops every pupil's unsaved report data.
class frmNotenListe : public GradeDialog {
    Q_OBJECT

public:
    explicit frmNotenListe(QWidget* parent = nullptr);
    ~frmNotenListe() override;

    // The class and the main window's width and height in twips; before the dialog is shown.
    void Init(std::shared_ptr<clsKla> robjKla, double vMainWndW, double vMainWndH);
    GridTable* Grid() const { return grdData; }
    // The captions of columns 1 on and the subject position of every subject column.
    QStringList Captions() const { return m_captions; }
    QList<qint32> FaPositions() const { return m_faPos; }
    qint32 FasColOffset() const { return m_fasOffset; }

protected:
    void Form_Activate() override;

private:
    void Form_Load();
    void InitGrid();
    void FillSchuesData();
    void FillNosData();
    void FillGesNosDataBySchue(qint32 row);
    void MarkCritNo(qint32 row, qint32 col, qint32 note);
    void grdData_KeyPress(qint16 ascii);
    void grdData_KeyDown(int key);
    void grdData_MouseUp(qint32 row, qint32 col);
    void colourCurrent(bool on);
    void ShowNosEing();
    void cmdNosEing_Click();
    void cmdCols_Click();
    void chkLock_Click();
    // The subject position of the current cell when a grade may be typed there: beeps and answers
    // 0 while the table is locked, answers 0 outside the subject columns.
    qint32 editablePos();
    // Stores a grade of the current cell's pupil and shows it with the pupil's averages.
    void setCurrentNote(qint32 pos, qint32 note);
    void clearBackgrounds();
    QString noteText(qint32 note) const;

    QStringList m_captions;
    QList<qint32> m_faPos;
    double m_mainW = 0;
    double m_mainH = 0;
    qint32 m_fasColWidth = 1000;
    qint32 m_actColor = 8454143;
    qint32 m_fasOffset = 2;
    qint32 m_moveDir = 0;
    qint32 m_notation = 4;
    qint32 m_critNo = 500;
    qint32 m_gesNos = 0;
    bool m_moveOn = true;
    bool m_locked = false;
    bool m_colouring = false;
    bool m_markCrit = true;
    bool m_highlight = false;

    GridTable* grdData;
    QWidget* picButtons;
    QPushButton* cmdNosEing;
    QCheckBox* chkLock;
    QPushButton* cmdCols;
};
