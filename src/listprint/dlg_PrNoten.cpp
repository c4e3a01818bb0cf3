/*
 * Prints the grades of a class as a table with one row per pupil, one column per ticked entry and
 * turned headings. The column definitions live in mobjFaecherListe and the tree mirrors them: a
 * tick goes straight into the list, and the list's Changed signal rebuilds the tree. List
 * positions count from 1 and tree rows from 0; position 0 means no row. PrintNoten lays out the
 * ticked columns, gets the entries from cellText, and tells PrintButton_Click through its result
 * and m_printNotDone how to go on. Init has to run before the dialog is shown.
 */
#include "listprint/dlg_PrNoten.h"

#include "core/clsSettings.h"
#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"
#include "listprint/clsTable.h"
#include "listprint/dlg_PrNotenColAdd.h"
#include "listprint/dlg_PrNotenColEdit.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "pupils/SchueNote.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QPushButton* pictureButton(const QString& name, QStyle::StandardPixmap icon, const QString& text,
                           const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    if (icon != QStyle::SP_CustomBase)
        b->setIcon(parent->style()->standardIcon(icon));
    else
        b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

dlg_PrNoten::dlg_PrNoten(QWidget* parent)
    : ListPrintFrame(ClassListKind(QStringLiteral("dlg_PrNoten"), QStringLiteral("Notenübersicht drucken"),
                                   QStringLiteral("57")),
                     parent)
{
    auto* colsBox = new QGroupBox(QStringLiteral("Datenspalten / Fächer"), picData);
    lvwDataCols = new QTreeWidget(colsBox);
    lvwDataCols->setObjectName(QStringLiteral("lvwDataCols"));
    lvwDataCols->setRootIsDecorated(false);
    lvwDataCols->setSortingEnabled(false);
    // Several rows can be selected for cmdEditCol; moving and deleting act on the current row
    // alone.
    lvwDataCols->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwDataCols->setHeaderLabels(
        {QStringLiteral("Datenspalte"), QStringLiteral("Breite"), QStringLiteral("Daten-Verknüpfung")});
    const QFontMetrics fm = lvwDataCols->fontMetrics();
    lvwDataCols->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Heimat und Sachunterricht")) + 40);
    lvwDataCols->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("10,0 cm ")) + 16);
    lvwDataCols->setMinimumWidth(lvwDataCols->columnWidth(0) + lvwDataCols->columnWidth(1) +
                                 fm.horizontalAdvance(QStringLiteral("Notendurchschnitt:  Hauptfächer")) +
                                 24);
    lvwDataCols->setMinimumHeight(fm.height() * 12);

    cmdMoveUp = pictureButton(QStringLiteral("cmdMove_1"), QStyle::SP_ArrowUp, QString(),
                              QStringLiteral("Eintrag um eins nach oben"), colsBox);
    cmdMoveDown = pictureButton(QStringLiteral("cmdMove_2"), QStyle::SP_ArrowDown, QString(),
                                QStringLiteral("Eintrag um eins nach unten"), colsBox);
    cmdSelAll = pictureButton(QStringLiteral("cmdSelAll"), QStyle::SP_CustomBase, QStringLiteral("✓✓"),
                              QStringLiteral("Alle Datenspalten auswählen"), colsBox);
    cmdSelNotAll = pictureButton(QStringLiteral("cmdSelNotAll"), QStyle::SP_CustomBase, QStringLiteral("□□"),
                                 QStringLiteral("Auswahl für alle Datenspalten aufheben"), colsBox);
    cmdAddCol = pictureButton(QStringLiteral("cmdAddCol"), QStyle::SP_FileDialogNewFolder, QString(),
                              QStringLiteral("Datenspalte hinzufügen"), colsBox);
    cmdEditCol = pictureButton(QStringLiteral("cmdEditCol"), QStyle::SP_FileDialogDetailedView, QString(),
                               QStringLiteral("Datenspalte ändern"), colsBox);
    cmdDeleteCol = pictureButton(QStringLiteral("cmdDeleteCol"), QStyle::SP_TrashIcon, QString(),
                                 QStringLiteral("Datenspalte löschen"), colsBox);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdMoveUp, cmdMoveDown})
        side->addWidget(b);
    side->addSpacing(10);
    for (QPushButton* b : {cmdSelAll, cmdSelNotAll})
        side->addWidget(b);
    side->addSpacing(10);
    for (QPushButton* b : {cmdAddCol, cmdEditCol, cmdDeleteCol})
        side->addWidget(b);
    side->addStretch();
    auto* colsLayout = new QHBoxLayout(colsBox);
    colsLayout->addWidget(lvwDataCols, 1);
    colsLayout->addLayout(side);

    auto* layoutBox = new QGroupBox(QStringLiteral("Tabellenlayout"), picData);
    cboRowDist = new QComboBox(layoutBox);
    cboRowDist->setObjectName(QStringLiteral("cboRowDist"));
    auto* rowDist = new QHBoxLayout(layoutBox);
    rowDist->addWidget(new QLabel(QStringLiteral("Zeilenabstand :"), layoutBox));
    rowDist->addWidget(cboRowDist);
    rowDist->addStretch();

    auto* layout = new QVBoxLayout(picData);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(colsBox, 1);
    layout->addWidget(layoutBox);

    cmdPrint->setDefault(true);
    setTabOrder(ppsPrPageSetup, lvwDataCols);
    QWidget* prev = lvwDataCols;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMoveUp, cmdMoveDown, cmdSelAll, cmdSelNotAll,
                                                      cmdAddCol, cmdEditCol, cmdDeleteCol, cboRowDist,
                                                      cmdPrint, cmdPreview, cmdClose, cmdHelp}) {
        setTabOrder(prev, w);
        prev = w;
    }

    // Carries a tick from tree row i to list entry i + 1. Only column 0 has a check box, and there
    // is no list until Form_Load has made one. Code that sets ticks itself blocks the tree's
    // signals and so does not come through here.
    connect(lvwDataCols, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 0 || !mobjFaecherListe)
            return;
        const int i = lvwDataCols->indexOfTopLevelItem(item);
        if (i >= 0 && i < mobjFaecherListe->CountPrFas())
            mobjFaecherListe->GetPrFaItem(i + 1)->setSelected(item->checkState(0) == Qt::Checked);
    });
    // Position 0, no current row, ends the handler. Rows are made from the list, so with a current
    // row the pointer is set. The tree is not touched here or in the next two handlers;
    // mobjFaecherListe_Changed rebuilds it.
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] {
        if (const qint32 pos = currentPos())
            mobjFaecherListe->MoveUp(pos);
    });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] {
        if (const qint32 pos = currentPos())
            mobjFaecherListe->MoveDown(pos);
    });
    connect(cmdDeleteCol, &QPushButton::clicked, this, [this] {
        if (const qint32 pos = currentPos())
            mobjFaecherListe->Delete(pos);
    });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] { setAllSelected(true); });
    connect(cmdSelNotAll, &QPushButton::clicked, this, [this] { setAllSelected(false); });
    connect(cmdAddCol, &QPushButton::clicked, this, [this] { cmdAddCol_Click(); });
    connect(cmdEditCol, &QPushButton::clicked, this, [this] { cmdEditCol_Click(); });
}

dlg_PrNoten::~dlg_PrNoten()
{
    // The base class deletes the child widgets after this class's part is destroyed, and their
    // signals must not reach the lambdas above by then.
    forms::DisconnectChildren(this);
}

void dlg_PrNoten::Init(clsKla* robjKla, PrintEngine* robjVPEngine, clsSettings* robjSettings,
                       qint32 lNoFormat)
{
    InitFrame(robjVPEngine, robjSettings, robjSettings ? robjSettings->DruNos() : nullptr, robjKla);
    m_noFormat = lNoFormat;
    Form_Load();
}

void dlg_PrNoten::Form_Load()
{
    try {
        cmdPrint->setEnabled(false);
        cboRowDist->clear();
        cboRowDist->addItem(QStringLiteral("Einfach"), 10);
        cboRowDist->addItem(QStringLiteral("1,5 Zeilen"), 15);
        cboRowDist->addItem(QStringLiteral("Doppelt"), 20);
        cboRowDist->setCurrentIndex(0);
        LoadPageSetup();
        // A second Init replaces the list, and deleting the old one also drops its connection.
        // Changed is connected before the list's Init, so a change signalled while it fills is not
        // missed. Without a class the new list is never initialised and the exception is reported
        // below.
        delete mobjFaecherListe;
        mobjFaecherListe = new clsPrNosFas(this);
        connect(mobjFaecherListe, &clsPrNosFas::Changed, this, &dlg_PrNoten::mobjFaecherListe_Changed);
        if (!mobjKla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Klasse fehlt."), m_kind.Name);
        mobjFaecherListe->Init(*mobjKla);
        ShowFaecherliste();
    } catch (...) {
        ReportFailure(QStringLiteral("fLoad"));
    }
}

// Form_Load leaves the tree without a current row, so the first one is chosen here. In an empty
// tree selectRow(1) finds no item, and the row buttons go off.
void dlg_PrNoten::Form_Activate()
{
    selectRow(1);
    setRowButtons(lvwDataCols->topLevelItemCount() > 0);
    ppsPrPageSetup->setFocus();
    const bool connected = ConnectPageSetup();
    cmdPreview->setEnabled(connected);
}

// Leaves no row current or selected, so a caller that needs one has to call selectRow afterwards.
// A position wanted after the rebuild must be read before it, as cmdEditCol_Click does.
void dlg_PrNoten::ShowFaecherliste()
{
    try {
        // A rebuild is no tick by the user: the columns' Selected stays as it is.
        const QSignalBlocker block(lvwDataCols);
        lvwDataCols->clear();
        if (!mobjFaecherListe)
            return;
        for (qint32 i = 1; i <= mobjFaecherListe->CountPrFas(); ++i) {
            const auto fa = mobjFaecherListe->GetPrFaItem(i);
            auto* item = new QTreeWidgetItem(
                lvwDataCols, {fa->ColHeader(), clsPrNosFa::WidthListText(fa->ColWidth()), fa->DBFieldBez()});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, fa->Selected() ? Qt::Checked : Qt::Unchecked);
        }
        lvwDataCols->setCurrentItem(nullptr);
        lvwDataCols->clearSelection();
    } catch (...) {
        ReportFailure(QStringLiteral("ShowFaecherliste"));
    }
}

// Takes a position counted from 1; 0 or a position past the end gives a null item and so no
// current row. The selection is cleared first, since the tree allows several selected rows and
// others could stay marked.
void dlg_PrNoten::selectRow(qint32 index)
{
    lvwDataCols->clearSelection();
    QTreeWidgetItem* item = index > 0 ? lvwDataCols->topLevelItem(index - 1) : nullptr;
    lvwDataCols->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

// Gives 1 for the first row and 0 for none, so callers can test the result like a flag. It follows
// the current row, not the selection.
qint32 dlg_PrNoten::currentPos() const
{
    QTreeWidgetItem* item = lvwDataCols->currentItem();
    return item ? lvwDataCols->indexOfTopLevelItem(item) + 1 : 0;
}

// cmdAddCol is left out, so a column can still be added when the list is empty.
void dlg_PrNoten::setRowButtons(bool on)
{
    for (QPushButton* b : {cmdMoveUp, cmdMoveDown, cmdSelAll, cmdSelNotAll, cmdDeleteCol, cmdEditCol})
        b->setEnabled(on);
}

// The list names the entry to select after the change. With 0 no row becomes current and the row
// buttons go off.
void dlg_PrNoten::mobjFaecherListe_Changed(qint32 vNewSelIndex)
{
    ShowFaecherliste();
    selectRow(vNewSelIndex);
    setRowButtons(vNewSelIndex > 0);
}

void dlg_PrNoten::setAllSelected(bool on)
{
    for (qint32 i = 1; i <= mobjFaecherListe->CountPrFas(); ++i)
        mobjFaecherListe->GetPrFaItem(i)->setSelected(on);
    // The list already has its new values. Without the blocker a changed check state would send
    // itemChanged and write the same value to the list again.
    const QSignalBlocker block(lvwDataCols);
    for (int i = 0; i < lvwDataCols->topLevelItemCount(); ++i)
        lvwDataCols->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void dlg_PrNoten::cmdAddCol_Click()
{
    try {
        dlg_PrNotenColAdd dlg(this);
        dlg.Init(*mobjFaecherListe);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        // The rebuild comes first because it makes the row for the new column. The row count is
        // then the position of the last row: with 12 columns, selectRow(12).
        ShowFaecherliste();
        // The new column is current, so it can be moved, edited or deleted at once.
        selectRow(lvwDataCols->topLevelItemCount());
        setRowButtons(true);
    } catch (...) {
        ReportFailure(QStringLiteral("cmdAddCol_Click"));
    }
}

void dlg_PrNoten::cmdEditCol_Click()
{
    try {
        const qint32 pos = currentPos();
        if (pos == 0)
            return;
        // Every column takes its row's selection, unselected ones too: no mark of an earlier edit stays.
        for (int i = 0; i < lvwDataCols->topLevelItemCount() && i < mobjFaecherListe->CountPrFas(); ++i)
            mobjFaecherListe->GetPrFaItem(i + 1)->setMarked(lvwDataCols->topLevelItem(i)->isSelected());
        // A row can be current but not selected, for instance after a Ctrl+click, so the count can
        // be 0 although pos is not. The ticks for printing play no part here.
        if (mobjFaecherListe->CountPrFasMarked() == 0) {
            forms::MsgBox(QStringLiteral("Sie haben keine Datenspalte ausgewählt."), forms::Buttons::OKOnly,
                          forms::Icon::Information, windowTitle());
            return;
        }
        dlg_PrNotenColEdit dlg(this);
        dlg.Init(*mobjFaecherListe);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        ShowFaecherliste();
        selectRow(pos);
    } catch (...) {
        ReportFailure(QStringLiteral("cmdEditCol_Click"));
    }
}

// dataType chooses the source and with it the meaning of dbField: a field name for 1, a number
// written as text for 2, 3 and 4. Unknown types, and unknown field names under type 1, give an
// empty text. schueIndex counts from 1, and mobjKla has to be set, which PrintNoten checks before
// it calls.
QString dlg_PrNoten::cellText(qint32 dataType, const QString& dbField, qint32 schueIndex) const
{
    clsKla& kla = *mobjKla;
    switch (dataType) {
    case 1: {
        const auto schue = kla.Schues()->Item(schueIndex);
        if (dbField == QLatin1String("gebdatum"))
            return schue->GebDatum();
        if (dbField == QLatin1String("konf"))
            return schue->Konf();
        return QString();
    }
    case 2:
        return kla.GetNotenTextFormated(kla.GetNoteBySchue(dbField.toInt(), schueIndex), m_noFormat);
    case 3: {
        // German and mathematics of the level-1-2 report data; another key has no grade.
        const auto schue = kla.Schues()->Item(schueIndex);
        const qint32 pos = dbField == QLatin1String("1") ? 1 : dbField == QLatin1String("2") ? 2 : 0;
        return kla.GetNotenTextFormated(pos ? SchueNote::Get(*schue, 1, pos) : 0, m_noFormat);
    }
    case 4:
        return kla.GetGesNoteStrBySchue(dbField.toInt(), schueIndex);
    default:
        return QString();
    }
}

// False can mean no ticked column, no table, a failure or a print that did not happen.
// m_printNotDone is true only for the last and tells it apart for PrintButton_Click. It is cleared
// first so that an earlier cancelled print does not count for this one.
bool dlg_PrNoten::PrintNoten(bool preview)
{
    m_printNotDone = false;
    try {
        StorePageSetup();
        // Holds the list positions of the ticked columns, so printed column j belongs to entry
        // cols.at(j - 1), not to entry j. With positions 2 and 5, printed column 2 shows entry 5.
        const QList<qint32> cols = mobjFaecherListe ? mobjFaecherListe->PrFasSelIndexList() : QList<qint32>();
        if (cols.isEmpty()) {
            forms::MsgBox(
                QStringLiteral("Sie haben keine Datenspalte ausgewählt.\r\r»  Es muß mindestens ein Fach "
                               "ausgewählt werden."),
                forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            return false;
        }
        if (!mobjKla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Klasse fehlt."), m_kind.Name);
        std::unique_ptr<clsTable> table = NewTable();
        if (!table)
            return false;
        clsTable& t = *table;
        const std::shared_ptr<clsSchues> schues = mobjKla->Schues();
        const qint32 n = schues ? schues->Count() : 0;
        const qint32 k = qint32(cols.size());
        // Both values are highest indices: row 0 carries the headings and column 0 the names. 20
        // pupils and 6 ticked columns fill rows 0 to 20 and columns 0 to 6.
        t.SetTable(n, k);
        t.setAutoPageBreak(false);

        const QString fontName = ListFontName();
        const qint32 fontSize = ListFontSize();
        const bool bold = ListFontBold();
        const bool italic = ListFontItalic();
        auto listFont = [&](qint32 r, qint32 c) {
            t.setCellFontName(r, c, fontName);
            t.setCellFontSize(r, c, fontSize);
            t.setCellFontBold(r, c, bold);
            t.setCellFontItalic(r, c, italic);
        };

        t.setCellBorder(0, 0, false);
        t.setRowHeight(0, 380);
        // A negative code is a minimum, here 10 mm, so longer names are not held to a fixed width.
        t.setColWidth(0, -100);
        // An entry's width is in millimetres and is passed on in tenths: 12 becomes 120, exactly
        // 12 mm. 0 stands for no width of its own and gives at least 10 mm.
        for (qint32 j = 1; j <= k; ++j) {
            const auto fa = mobjFaecherListe->GetPrFaItem(cols.at(j - 1));
            listFont(0, j);
            t.setCellText(0, j, fa->ColHeader());
            t.setCellRotated(0, j, true);
            // After the heading: a turned heading never widens its column.
            t.setColWidth(j, fa->ColWidth() != 0 ? fa->ColWidth() * 10 : -100);
        }

        // Without pupils the table has its headings alone. The row height depends on the font and
        // the chosen spacing, not on the pupil, so it is worked out once; the factor is in tenths,
        // 15 for one and a half lines.
        if (n > 0) {
            const qint32 height = clsTable::GetRowHeight(t.GetLineHeight(fontName, fontSize, bold),
                                                         cboRowDist->currentData().toInt());
            for (qint32 r = 1; r <= n; ++r) {
                const auto schue = schues->Item(r);
                t.setRowHeight(r, height);
                listFont(r, 0);
                t.setCellText(r, 0, schue->Name() + QStringLiteral(", ") + schue->Vorname());
                for (qint32 j = 1; j <= k; ++j) {
                    const auto fa = mobjFaecherListe->GetPrFaItem(cols.at(j - 1));
                    listFont(r, j);
                    t.setCellAlign(r, j, 1);
                    t.setCellText(r, j, cellText(fa->DataType(), fa->DBField(), r));
                }
            }
        }

        if (!preview)
            t.setPrJobName(JobName(QStringLiteral("Notenübersicht - Klasse ") + mobjKla->KlaBez()));
        // What the table printer reports: a print that did not happen is no success.
        const bool printed = t.PrintTable(preview);
        m_printNotDone = !printed;
        return printed;
    } catch (...) {
        ReportFailure(QStringLiteral("PrintNoten"));
        return false;
    }
}

// The inner block ends the wait cursor before the dialog closes or a message opens. The dialog
// closes only after a successful print, so a cancelled one keeps the choice of columns.
void dlg_PrNoten::PrintButton_Click()
{
    bool printed;
    {
        forms::WaitCursor wait;
        printed = PrintNoten(false);
    }
    if (printed) {
        accept();
        return;
    }
    // A print the teacher cancelled (or whose failure was told) is no fault of the margins.
    if (m_printNotDone)
        return;
    forms::MsgBox(
        QStringLiteral("Ihre Randeinstellungen sind fehlerhaft...\nDruck über Seitenrand hinaus..."),
        forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
}

void dlg_PrNoten::cmdPreview_Click()
{
    {
        forms::WaitCursor wait;
        PrintNoten(true);
    }
    AdoptPreview();
}

void dlg_PrNoten::addOwnFields(forms::ShownFields& fields) const
{
    // Passed as a function, so the ticked rows are read from the tree when it is called.
    fields.Add(QStringLiteral("Datenspalten / Fächer"), [this] { return TickedRows(lvwDataCols); });
    fields.Add(QStringLiteral("Zeilenabstand :"), cboRowDist);
}
