/*
 * Shows the grades of a class in a grid and lets them be typed there, with the averages following
 * each change. Init() stores the class and sizes the window; Form_Activate() then builds the
 * columns, fills the rows and locks the table. Grid row p stands for the pupil at position p, and
 * subject column m_fasOffset + k for the subject position m_faPos[k - 1]; typing, opening the
 * entry dialog and refilling rely on this mapping. A column is hidden by width 0, and its cells
 * are left blank until it is shown and refilled. m_colouring and m_highlight decide whether moving
 * the current cell may change cell colours.
 */
#include "pupils/frmNotenListe.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsKla.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNos.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/controls/GridTable.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "pupils/SchueNote.h"
#include "pupils/frmNotenEing.h"
#include "pupils/frmNotenListeCols.h"
#include "subjects/frmFasAusw.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmNotenListe");
constexpr qint32 Red = 255; // RGB 255, 0, 0

// Draws the padlock in code: a closed bow centred over the body, or one shifted to the right when
// open. drawArc() counts in sixteenths of a degree, so 180 * 16 is a half circle.
QIcon lockIcon(bool locked)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    if (locked)
        p.drawArc(4, 1, 8, 10, 0, 180 * 16);
    else
        p.drawArc(8, 0, 8, 10, 0, 180 * 16);
    p.fillRect(2, 7, 12, 8, locked ? QColor(200, 150, 0) : QColor(150, 150, 150));
    return QIcon(pm);
}
} // namespace

frmNotenListe::frmNotenListe(QWidget* parent) : GradeDialog(Module, QStringLiteral("Notenliste"), parent)
{
    grdData = new GridTable(this);
    grdData->setObjectName(QStringLiteral("grdData"));
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    // Comes before the button bar is laid out, which also places cmdOk, cmdCancel and cmdHelp.
    createButtons(picButtons);
    cmdNosEing = new QPushButton(QStringLiteral("Noten eingeben..."), picButtons);
    cmdNosEing->setObjectName(QStringLiteral("cmdNosEing"));
    chkLock = new QCheckBox(picButtons);
    chkLock->setObjectName(QStringLiteral("chkLock"));
    chkLock->setToolTip(QStringLiteral("Daten sperren / entsperren"));
    chkLock->setIcon(lockIcon(false));
    cmdCols = new QPushButton(QStringLiteral("Spalten ein/aus..."), picButtons);
    cmdCols->setObjectName(QStringLiteral("cmdCols"));
    cmdCols->setToolTip(QStringLiteral("Fächerspalten  anzeigen / ausblenden"));
    // Push buttons in a QDialog are auto-default and could react to Enter, a key the grid uses for
    // moving the current cell.
    for (QPushButton* b : {cmdNosEing, cmdCols})
        b->setAutoDefault(false);

    auto* bar = new QHBoxLayout(picButtons);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(8);
    bar->addStretch(1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdOk, cmdCancel, cmdNosEing, chkLock, cmdCols, cmdHelp})
        bar->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(grdData, 1);
    layout->addWidget(picButtons);
    setTabOrder(grdData, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdNosEing);
    setTabOrder(cmdNosEing, chkLock);
    setTabOrder(chkLock, cmdCols);
    setTabOrder(cmdCols, cmdHelp);

    connect(grdData, &GridTable::KeyPress, this, &frmNotenListe::grdData_KeyPress);
    connect(grdData, &GridTable::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers) { grdData_KeyDown(key); });
    connect(grdData, &GridTable::MouseUp, this, &frmNotenListe::grdData_MouseUp);
    connect(grdData, &GridTable::DblClick, this, [this] {
        // The cell under the double click is current by then; a name or heading opens nothing.
        if (grdData->Col() > m_fasOffset && grdData->Row() > 0 && !m_highlight) {
            forms::WaitCursor wait;
            ShowNosEing();
        }
    });
    // Takes the colour off the cell being left, while EnterCell paints the new one. A highlighted
    // row or column stays as it is.
    connect(grdData, &GridTable::LeaveCell, this, [this] {
        if (m_colouring && !m_highlight)
            grdData->setCellBackColor(-1);
    });
    connect(grdData, &GridTable::EnterCell, this, [this] { colourCurrent(true); });
    connect(grdData, &GridTable::GotFocus, this, [this] { colourCurrent(true); });
    // The current cell keeps a muted colour, so its place remains visible while the focus is
    // elsewhere.
    connect(grdData, &GridTable::LostFocus, this, [this] {
        if (m_colouring && !m_highlight)
            grdData->setCellBackColor(GridTable::ToWindowsColor(palette().color(QPalette::Button)));
    });
    connect(cmdNosEing, &QPushButton::clicked, this, &frmNotenListe::cmdNosEing_Click);
    connect(cmdCols, &QPushButton::clicked, this, &frmNotenListe::cmdCols_Click);
    // toggled also fires when the box is set from code, so setChecked() in Form_Activate() updates
    // the lock state and icon as a click does.
    connect(chkLock, &QCheckBox::toggled, this, &frmNotenListe::chkLock_Click);
}

frmNotenListe::~frmNotenListe()
{
    // The grid outlives this part of the dialog: closing the window moves its focus away, and its
    // handlers must not run on a dialog that is half gone.
    forms::DisconnectChildren(this);
}

// Has to run before the window is activated, because Form_Activate() reads the class without
// testing it. The grid is not filled yet.
void frmNotenListe::Init(std::shared_ptr<clsKla> robjKla, double vMainWndW, double vMainWndH)
{
    m_kla = std::move(robjKla);
    m_mainW = vMainWndW;
    m_mainH = vMainWndH;
    Form_Load();
}

void frmNotenListe::Form_Load()
{
    try {
        m_activated = false;
        m_isCanceled = true;
        // Keeps the grid's cell events from painting until FillNosData() has finished.
        m_colouring = false;
        m_highlight = false;
        grdData->hide();
        // InitGrid() appends to both lists, so they have to be empty before it runs.
        m_captions.clear();
        m_faPos.clear();
        const double screenW = forms::ScreenWidthTwips();
        const double screenH = forms::ScreenHeightTwips();
        // The window takes the screen width unless the main window covers at least nine tenths of
        // it. On a screen of 28800 twips the limit is 25920: a main window of 20000 gives 28800 -
        // 300 = 28500, one of 27000 gives 26700.
        double w = (0.9 * screenW > m_mainW ? screenW : m_mainW) - 300;
        w = qMax(w, 5000.0);
        // The height follows the main window but stays within nine tenths of the screen: with
        // 16200 twips the limit is 14580, so a main window of 12000 gives 12000. The lower bound
        // of 4000 is applied last and therefore wins.
        double h = qMin(0.9 * screenH, m_mainH);
        h = qMax(h, 4000.0);
        resize(forms::TwipsToPixelsX(w), forms::TwipsToPixelsY(h));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

// The order matters: InitGrid() sets the size and the column mapping that both fill methods use,
// and FillNosData() switches colouring on, which colourCurrent() needs to paint the first cell.
void frmNotenListe::Form_Activate()
{
    try {
        InitGrid();
        FillSchuesData();
        FillNosData();
        grdData->show();
        grdData->setCurrent(grdData->TopRow(), grdData->LeftCol());
        grdData->setFocus();
        colourCurrent(true);
        chkLock->setChecked(true); // locks the table
        // setChecked() emits nothing when the box is already ticked, so the flag is set here as
        // well.
        m_locked = true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fActivate"));
    }
}

// Column 0 holds the name, 1 and 2 the date of birth and denomination, then come the averages and
// the subjects. With 2 averages and 10 subjects m_fasOffset is 4, there are 15 columns, the first
// 5 are fixed, and the subjects fill columns 5 to 14.
void frmNotenListe::InitGrid()
{
    try {
        clsSettingsOpt* opt = mod_Main::gobjApp->Settings()->Optionen();
        m_fasColWidth = opt->NosListFasColWidth() * 10;
        grdData->setFontSize(opt->NosListFontSize());
        m_actColor = opt->NosListBackColorActCell();
        m_moveDir = opt->NosListMoveDirActCell();
        m_moveOn = opt->IsNosListMoveActCellOn();
        m_notation = opt->NosListNosFormat();
        m_markCrit = opt->IsNosListCritNosMarked();
        m_critNo = opt->NosListCritNo();

        const auto schues = m_kla->Schues();
        const auto gesNos = m_kla->KlaGesNos();
        const QList<SchueNote::FaCol> fas = SchueNote::FaOrder(*m_kla);
        // A class without a list of averages counts as having none, which also keeps the loop
        // below from using the null pointer.
        m_gesNos = gesNos ? gesNos->Count() : 0;
        m_fasOffset = 2 + m_gesNos;
        grdData->setRows(schues->Count() + 1);
        grdData->setCols(3 + m_gesNos + int(fas.size()));
        grdData->setFixedCols(3 + m_gesNos);
        grdData->setTextMatrix(0, 0,
                               m_kla->GetSchueSortType() == 2 ? QStringLiteral("Vorname, Name")
                                                              : QStringLiteral("Name, Vorname"));
        grdData->setColWidth(0, 2000);
        grdData->setTextMatrix(0, 1, QStringLiteral("Geb.-Datum"));
        grdData->setTextMatrix(0, 2, QStringLiteral("Konf."));
        // Entry c - 1 of m_captions belongs to column c, an order cmdCols_Click() depends on. The
        // name column is not listed and so cannot be hidden there.
        m_captions << QStringLiteral("Geb.-Datum") << QStringLiteral("Konf.");
        // Both columns start hidden and can be switched on through cmdCols_Click().
        for (int c = 1; c <= 2; ++c) {
            grdData->setColWidth(c, 0);
            grdData->setColAlignment(c, Qt::AlignCenter);
        }
        for (qint32 i = 1; i <= m_gesNos; ++i) {
            const QString head = QStringLiteral("Ø ") + gesNos->Item(i)->Bez();
            grdData->setTextMatrix(0, 2 + i, head);
            grdData->setColWidth(2 + i, m_fasColWidth);
            grdData->setColAlignment(2 + i, Qt::AlignCenter);
            m_captions << head;
        }
        for (int k = 1; k <= fas.size(); ++k) {
            const int c = m_fasOffset + k;
            grdData->setTextMatrix(0, c, fas[k - 1].Bez);
            grdData->setColWidth(c, m_fasColWidth);
            grdData->setColAlignment(c, Qt::AlignCenter);
            m_captions << fas[k - 1].Bez;
            // Appended in step with the columns, so that entry k - 1 gives the subject position of
            // column m_fasOffset + k.
            m_faPos << fas[k - 1].Pos;
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("InitGrid"));
    }
}

void frmNotenListe::FillSchuesData()
{
    try {
        const auto schues = m_kla->Schues();
        // Pupils count from 1 and row 0 is the heading, so the position serves as the row number.
        // The second test keeps the loop inside the grid if the class has more pupils than it has
        // rows.
        for (qint32 p = 1; p <= schues->Count() && p < grdData->Rows(); ++p) {
            const auto s = schues->Item(p);
            grdData->setTextMatrix(p, 0, SchueName(*s));
            grdData->setTextMatrix(p, 1, grdData->ColWidth(1) > 0 ? s->GebDatum() : QString());
            grdData->setTextMatrix(p, 2, grdData->ColWidth(2) > 0 ? s->Konf() : QString());
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("FillSchuesData"));
    }
}

// Averages are numbered from 1 and start in column 3. The row is passed on as the pupil's
// position.
void frmNotenListe::FillGesNosDataBySchue(qint32 row)
{
    try {
        for (qint32 i = 1; i <= m_gesNos; ++i) {
            const int c = 2 + i;
            grdData->setTextMatrix(
                row, c, grdData->ColWidth(c) > 0 ? m_kla->GetGesNoteStrBySchue(i, row) : QString());
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("FillGesNosDataBySchue"));
    }
}

// 0 stands for no grade and is shown as an empty cell.
QString frmNotenListe::noteText(qint32 note) const
{
    return note == 0 ? QString() : m_kla->GetNotenTextFormated(note, m_notation);
}

void frmNotenListe::MarkCritNo(qint32 row, qint32 col, qint32 note)
{
    // The limit itself is not marked: with m_critNo at 500, a grade of 500 keeps the normal colour
    // and 525 turns red. The -1 also takes the red off again after a correction.
    grdData->setCellForeColorAt(row, col, m_markCrit && note > m_critNo ? Red : -1);
}

void frmNotenListe::FillNosData()
{
    try {
        // Colouring is held back during the refill and comes back once the old backgrounds are
        // cleared. Callers have to paint the current cell again or move to it.
        m_colouring = false;
        for (qint32 p = 1; p < grdData->Rows(); ++p) {
            if (m_gesNos > 0)
                FillGesNosDataBySchue(p);
            for (int k = 1; k <= m_faPos.size(); ++k) {
                const int c = m_fasOffset + k;
                if (grdData->ColWidth(c) > 0) {
                    const qint32 note = m_kla->GetNoteBySchue(m_faPos[k - 1], p);
                    grdData->setTextMatrix(p, c, noteText(note));
                    MarkCritNo(p, c, note);
                } else {
                    grdData->setTextMatrix(p, c, QString());
                }
            }
        }
        clearBackgrounds();
        m_colouring = true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("FillNosData"));
    }
}

void frmNotenListe::clearBackgrounds()
{
    // Starts at row 1 to spare the heading, but includes the fixed columns, which a highlighted
    // row can cover.
    grdData->FillBackColor(1, 0, grdData->Rows() - 1, grdData->Cols() - 1, -1);
}

void frmNotenListe::colourCurrent(bool)
{
    // Painting a single cell is held back while code refills the grid or moves the cell, and while
    // a whole row or column is highlighted.
    if (m_colouring && !m_highlight)
        grdData->setCellBackColor(m_actColor);
}

void frmNotenListe::grdData_KeyPress(qint16 ascii)
{
    try {
        // Enter moves the current cell and enters no grade, so it works in a locked table too.
        // Direction 1 goes right, any other value goes down, and the last column or row answers
        // with a beep instead of wrapping round.
        if (ascii == 13) {
            if (!m_moveOn)
                return;
            const qint32 r = grdData->Row();
            const qint32 c = grdData->Col();
            if (m_moveDir == 1) {
                if (c + 1 < grdData->Cols() && c + 1 > m_fasOffset)
                    grdData->setCol(c + 1);
                else
                    forms::Beep();
            } else if (r + 1 < grdData->Rows()) {
                grdData->setRow(r + 1);
            } else {
                forms::Beep();
            }
            return;
        }
        const qint32 pos = editablePos();
        if (pos == 0)
            return;
        qint16 key = ascii;
        // The new grade is worked out from the present one and the typed key, then stored and
        // shown in one go.
        setCurrentNote(pos, m_kla->GetNewNote(m_kla->GetNoteBySchue(pos, grdData->Row()), key));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("grdData_KeyPress"));
    }
}

void frmNotenListe::grdData_KeyDown(int key)
{
    try {
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            const qint32 pos = editablePos();
            if (pos == 0)
                return;
            // Deleting stores 0, the value for no grade, so the cell becomes empty and the
            // averages are renewed.
            setCurrentNote(pos, 0);
        } else if (key == Qt::Key_F2) {
            forms::WaitCursor wait;
            ShowNosEing();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("grdData_KeyDown"));
    }
}

// A click on a fixed column highlights the pupil's row, one on a subject heading the whole column,
// and the next click elsewhere ends the highlight. In each case colouring is off while the current
// cell is moved, or the leave and enter events would paint over the result.
void frmNotenListe::grdData_MouseUp(qint32 row, qint32 col)
{
    const qint32 last = grdData->Cols() - 1;
    if (col <= m_fasOffset && row > 0) {
        // The pupil's row in the active-cell colour.
        m_colouring = false;
        grdData->setCurrent(row, grdData->LeftCol());
        clearBackgrounds();
        // Begins at the leftmost visible scrolling column, where the current cell was just placed.
        grdData->FillBackColor(row, grdData->LeftCol(), row, last, m_actColor);
        m_colouring = true;
        m_highlight = true;
    } else if (row == 0 && col > m_fasOffset) {
        m_colouring = false;
        grdData->setCurrent(1, col);
        clearBackgrounds();
        grdData->FillBackColor(1, col, grdData->Rows() - 1, col, m_actColor);
        m_colouring = true;
        m_highlight = true;
    } else if (m_highlight) {
        m_colouring = false;
        clearBackgrounds();
        grdData->setCurrent(row, col);
        m_colouring = true;
        m_highlight = false;
        // Runs after both flags are set, since it would paint nothing while m_highlight is still
        // true.
        colourCurrent(true);
    }
}

void frmNotenListe::ShowNosEing()
{
    try {
        const qint32 p = grdData->Row();
        const qint32 c = grdData->Col();
        const qint32 k = c - m_fasOffset;
        // Columns up to m_fasOffset give k <= 0 and have no subject; the upper test protects the
        // access to m_faPos.
        if (k <= 0 || k > m_faPos.size())
            return;
        const QString id = p > 0 ? m_kla->Schues()->Item(p)->SchueID() : QString();
        frmNotenEing dlg(this);
        dlg.Init(m_kla, m_faPos[k - 1], id, forms::PixelsToTwipsY(height()));
        forms::Exec(dlg);
        // Refilled also after a discard there: it dropped the grades typed here too.
        grdData->hide();
        FillNosData();
        grdData->show();
        // Row and column were read before the dialog opened, so the user returns to the same cell;
        // from the heading it goes to row 1.
        grdData->setCurrent(p <= 0 ? 1 : p, c);
        // Hiding a widget takes the keyboard focus from it, so it has to be given back.
        grdData->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ShowNosEing"));
    }
}

// Asks for the subject first instead of taking it from the current cell, and passes no pupil ID to
// the entry dialog. Cancelling the choice leaves the grid untouched.
void frmNotenListe::cmdNosEing_Click()
{
    forms::WaitCursor wait;
    try {
        frmFasAusw pick(this);
        pick.Init(m_kla);
        forms::Exec(pick);
        if (pick.IsCanceled())
            return;
        frmNotenEing dlg(this);
        dlg.Init(m_kla, pick.SelFaPos(), QString(), forms::PixelsToTwipsY(height()));
        forms::Exec(dlg);
        grdData->hide();
        FillNosData();
        grdData->show();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdNosEing_Click"));
    }
}

void frmNotenListe::cmdCols_Click()
{
    try {
        QList<bool> visible;
        // The column width is the sole record of whether a column is visible, so the ticks are
        // read from it.
        for (int c = 1; c <= m_captions.size(); ++c)
            visible.append(grdData->ColWidth(c) > 0);
        frmNotenListeCols dlg(this);
        dlg.setFaecherList(m_captions);
        dlg.setFaecherCheckList(visible);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        const QList<bool> now = dlg.FaecherCheckList();
        m_colouring = false;
        for (int c = 1; c <= m_captions.size(); ++c)
            grdData->setColWidth(c, now.value(c - 1) ? m_fasColWidth : 0);
        // Both fill methods leave hidden columns blank, so the widths have to be set before they
        // run. FillNosData() also switches colouring back on.
        FillSchuesData();
        FillNosData();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdCols_Click"));
    }
}

void frmNotenListe::chkLock_Click()
{
    m_locked = chkLock->isChecked();
    chkLock->setIcon(lockIcon(m_locked));
}

qint32 frmNotenListe::editablePos()
{
    if (m_locked) {
        forms::Beep();
        return 0;
    }
    const qint32 p = grdData->Row();
    const qint32 k = grdData->Col() - m_fasOffset;
    if (p <= 0 || k <= 0 || k > m_faPos.size())
        return 0;
    // With m_fasOffset at 4, column 6 gives k = 2 and so the second entry, m_faPos[1].
    return m_faPos[k - 1];
}

// pos has to belong to the current column, because the grade is stored under pos but shown in the
// current cell. editablePos() provides such a value and rules out the heading row.
void frmNotenListe::setCurrentNote(qint32 pos, qint32 note)
{
    const qint32 p = grdData->Row();
    const qint32 c = grdData->Col();
    m_kla->SetNoteBySchue(note, pos, p);
    grdData->setTextMatrix(p, c, noteText(note));
    MarkCritNo(p, c, note);
    // The averages depend on the grade just stored, so they are read again, for this pupil's row
    // alone.
    if (m_gesNos > 0)
        FillGesNosDataBySchue(p);
}
