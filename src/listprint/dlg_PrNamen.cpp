/*
 * Lets the user tick, size and print the columns of a pupil list. The constructor builds the
 * controls, Init loads the class and the default columns, and Form_Activate fills the tree once
 * the page setup is connected. Row i of the tree and m_cols[i] describe the same column: a new
 * width is written to m_cols at once, while ticks stay in the tree until printList copies them.
 * Print and preview share printList, which turns ticked columns, empty columns and empty rows into
 * a clsTable and returns an Outcome that decides whether the dialog closes.
 */
#include "listprint/dlg_PrNamen.h"

#include "core/clsSettings.h"
#include "listprint/clsTable.h"
#include "listprint/dlg_PrColWidth.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/forms/UpDown.h"

#include <QComboBox>
#include <QDomDocument>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

ListPrintFrame::Kind kind()
{
    ListPrintFrame::Kind k;
    k.Name = QStringLiteral("dlg_PrNamen");
    k.Caption = QStringLiteral("Schülerliste drucken");
    k.ClassList = true;
    k.PrintName = QStringLiteral("cmdOk");
    k.PrintCaption = QStringLiteral("Ok");
    k.CloseName = QStringLiteral("cmdCancel");
    k.CloseCaption = QStringLiteral("Abbrechen");
    return k;
}

// Values follow the member order of PrNamenCol, so a new member has to go in at the same place
// here. The number column is at least 8 mm wide (-80), the others start automatic (-50). This
// order is also the order in the tree and, without the unticked ones, on paper.
QList<PrNamenCol> defaultCols()
{
    return {
        {QStringLiteral("Nr."), 1, QStringLiteral("#"), true, -80},
        {QStringLiteral("Name"), 0, QStringLiteral("Name"), true, -50},
        {QStringLiteral("Vorname"), 0, QStringLiteral("Vorname"), true, -50},
        {QStringLiteral("Konf."), 1, QStringLiteral("Konf"), false, -50},
        {QStringLiteral("Geburtsdatum"), 1, QStringLiteral("GebDatum"), false, -50},
        {QStringLiteral("Geburtsort (1)"), 0, QStringLiteral("GebOrt1"), false, -50},
        {QStringLiteral("Geburtsort (2)"), 0, QStringLiteral("GebOrt2"), false, -50},
    };
}

UpDown* spinner(const QString& name, int min, int max, int step, int value, QLineEdit* buddy, QWidget* parent)
{
    auto* ud = new UpDown(parent);
    ud->setObjectName(name);
    ud->setRange(min, max);
    ud->setIncrement(step);
    // The counts of empty columns and rows take typed digits as well as the arrows.
    ud->setBuddy(buddy, buddy != nullptr);
    ud->setValue(value);
    return ud;
}

QPushButton* sideButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Qt makes push buttons in a dialog auto-default, so Enter would press a focused side button.
    // With this off, Enter stays with cmdPrint, the default button set in the constructor.
    b->setAutoDefault(false);
    return b;
}

} // namespace

dlg_PrNamen::dlg_PrNamen(QWidget* parent) : ListPrintFrame(kind(), parent), m_cols(defaultCols())
{
    lblKlasse = new QLabel(picData);
    lblKlasse->setObjectName(QStringLiteral("lblKlasse"));
    QFont bold = lblKlasse->font();
    bold.setBold(true);
    lblKlasse->setFont(bold);
    auto* klaRow = new QHBoxLayout;
    klaRow->addWidget(new QLabel(QStringLiteral("Klasse :"), picData));
    klaRow->addWidget(lblKlasse);
    klaRow->addStretch();

    // "Datenspalten"
    auto* colsBox = new QGroupBox(QStringLiteral("Datenspalten"), picData);
    lvwCols = new QTreeWidget(colsBox);
    lvwCols->setObjectName(QStringLiteral("lvwCols"));
    lvwCols->setRootIsDecorated(false);
    // Sorting has to stay off: rows are matched to m_cols by index alone, in cmdColWidth_Click and
    // in printList.
    lvwCols->setSortingEnabled(false);
    lvwCols->setHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Breite [cm]")});
    lvwCols->setColumnWidth(0,
                            lvwCols->fontMetrics().horizontalAdvance(QStringLiteral("Geburtsort (2)")) + 60);
    lvwCols->setMinimumWidth(
        lvwCols->fontMetrics().horizontalAdvance(QStringLiteral("Geburtsort (2)mind. 10,0")) + 110);
    lvwCols->setMinimumHeight(lvwCols->fontMetrics().height() * 10);
    cmdColSel = sideButton(QStringLiteral("cmdColSel"), QStringLiteral("+"),
                           QStringLiteral("Markierte Datenspalte auswählen"), colsBox);
    cmdColSelNot = sideButton(QStringLiteral("cmdColSelNot"), QStringLiteral("−"),
                              QStringLiteral("Auswahl für markierte Datenspalte aufheben"), colsBox);
    cmdColSelAll = sideButton(QStringLiteral("cmdColSelAll"), QStringLiteral("++"),
                              QStringLiteral("Alle Datenspalten auswählen"), colsBox);
    cmdColSelNotAll = sideButton(QStringLiteral("cmdColSelNotAll"), QStringLiteral("−−"),
                                 QStringLiteral("Auswahl für alle Datenspalten aufheben"), colsBox);
    cmdColWidth = sideButton(QStringLiteral("cmdColWidth"), QStringLiteral("|<------>|"),
                             QStringLiteral("Spaltenbreite festlegen"), colsBox);
    connect(cmdColSel, &QPushButton::clicked, this, [this] { setSelected(false, true); });
    connect(cmdColSelNot, &QPushButton::clicked, this, [this] { setSelected(false, false); });
    connect(cmdColSelAll, &QPushButton::clicked, this, [this] { setSelected(true, true); });
    connect(cmdColSelNotAll, &QPushButton::clicked, this, [this] { setSelected(true, false); });
    connect(cmdColWidth, &QPushButton::clicked, this, [this] { cmdColWidth_Click(); });
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdColSel, cmdColSelNot, cmdColSelAll, cmdColSelNotAll})
        side->addWidget(b);
    side->addSpacing(12);
    side->addWidget(cmdColWidth);
    side->addStretch();
    auto* colsLayout = new QHBoxLayout(colsBox);
    colsLayout->addWidget(lvwCols, 1);
    colsLayout->addLayout(side);

    // "Tabellenlayout"
    auto* layoutBox = new QGroupBox(QStringLiteral("Tabellenlayout"), picData);
    txtEmptyCols = UpDown::MakeField(QStringLiteral("txtEmptyCols"), QStringLiteral("10,0 cm"), layoutBox);
    udEmptyCols = spinner(QStringLiteral("udEmptyCols"), 0, 100, 1, 0, txtEmptyCols, layoutBox);
    txtColWidth = UpDown::MakeField(QStringLiteral("txtColWidth"), QStringLiteral("10,0 cm"), layoutBox);
    // Counts in millimetres, 5 to 100 in steps of 5; the start value 20 is shown as 2,0 cm. It has
    // no buddy because udColWidth_Change writes the field in centimetres, not as the raw number.
    udColWidth = spinner(QStringLiteral("udColWidth"), 5, 100, 5, 20, nullptr, layoutBox);
    // Connected after the start value was set, so that value does not reach the handler; Form_Load
    // calls udColWidth_Change itself to fill the field.
    connect(udColWidth, &UpDown::Change, this, [this] { udColWidth_Change(); });
    txtEmptyRows = UpDown::MakeField(QStringLiteral("txtEmptyRows"), QStringLiteral("10,0 cm"), layoutBox);
    udEmptyRows = spinner(QStringLiteral("udEmptyRows"), 0, 100, 1, 0, txtEmptyRows, layoutBox);
    cboRowDist = new QComboBox(layoutBox);
    cboRowDist->setObjectName(QStringLiteral("cboRowDist"));
    auto* grid = new QGridLayout(layoutBox);
    grid->addWidget(new QLabel(QStringLiteral("Leerspalten :"), layoutBox), 0, 0);
    grid->addWidget(txtEmptyCols, 0, 1);
    grid->addWidget(udEmptyCols, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Breite:"), layoutBox), 0, 4);
    grid->addWidget(txtColWidth, 0, 5);
    grid->addWidget(udColWidth, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Leerzeilen :"), layoutBox), 1, 0);
    grid->addWidget(txtEmptyRows, 1, 1);
    grid->addWidget(udEmptyRows, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Zeilenabstand :"), layoutBox), 2, 0);
    grid->addWidget(cboRowDist, 2, 1, 1, 3);
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(7, 1);

    auto* layout = new QVBoxLayout(picData);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(klaRow);
    layout->addWidget(colsBox, 1);
    layout->addWidget(layoutBox);

    cmdPrint->setDefault(true);
    setTabOrder(ppsPrPageSetup, lvwCols);
    setTabOrder(lvwCols, cmdColSel);
    setTabOrder(cmdColSel, cmdColSelNot);
    setTabOrder(cmdColSelNot, cmdColSelAll);
    setTabOrder(cmdColSelAll, cmdColSelNotAll);
    setTabOrder(cmdColSelNotAll, cmdColWidth);
    setTabOrder(cmdColWidth, udEmptyCols);
    setTabOrder(udEmptyCols, udColWidth);
    setTabOrder(udColWidth, udEmptyRows);
    setTabOrder(udEmptyRows, cboRowDist);
    setTabOrder(cboRowDist, cmdPrint);
    setTabOrder(cmdPrint, cmdPreview);
    setTabOrder(cmdPreview, cmdClose);
}

dlg_PrNamen::~dlg_PrNamen()
{
    // The base class deletes the child widgets after the members of this class are gone. A signal
    // sent then would run a lambda on a half-destroyed dialog, so the connections have to be cut
    // here.
    forms::DisconnectChildren(this);
}

// InitFrame comes first because Form_Load reads the class and the page settings. Without a
// settings object a null settings group is passed on. A second call puts the columns back to their
// defaults.
void dlg_PrNamen::Init(clsKla* robjKla, PrintEngine* robjVPE, clsSettings* robjAppSettings)
{
    InitFrame(robjVPE, robjAppSettings, robjAppSettings ? robjAppSettings->DruSchues() : nullptr, robjKla);
    m_cols = defaultCols();
    Form_Load();
}

void dlg_PrNamen::Form_Load()
{
    try {
        cmdPrint->setEnabled(false);
        lblKlasse->setText((mobjKla ? mobjKla->KlaBez() : QString()) + QLatin1Char(' '));
        // Cleared first so that a second Init does not double the entries. The item data is the
        // line spacing in tenths, 15 for one and a half lines, and printList reads it as the row
        // height factor.
        cboRowDist->clear();
        cboRowDist->addItem(QStringLiteral("Einfach"), 10);
        cboRowDist->addItem(QStringLiteral("1,5 Zeilen"), 15);
        cboRowDist->addItem(QStringLiteral("Doppelt"), 20);
        cboRowDist->setCurrentIndex(0);
        udColWidth_Change();
        LoadPageSetup();
    } catch (...) {
        ReportFailure(QStringLiteral("fLoad"));
    }
}

// The tree is refilled from m_cols, so ticks that printList has not yet copied are replaced.
// Without a connection the tree stays as it was and the four tick buttons are off. cmdColWidth is
// not switched; its handler returns when no row is selected.
void dlg_PrNamen::Form_Activate()
{
    try {
        const bool connected = ConnectPageSetup();
        if (connected)
            fillColumnList();
        for (QPushButton* b : {cmdColSel, cmdColSelNot, cmdColSelAll, cmdColSelNotAll})
            b->setEnabled(connected);
    } catch (...) {
        ReportFailure(QStringLiteral("fActivate"));
    }
}

void dlg_PrNamen::fillColumnList()
{
    lvwCols->clear();
    for (const PrNamenCol& c : m_cols) {
        auto* item = new QTreeWidgetItem(lvwCols, {c.ColHeader, GetColWidthText(c.ColWidth)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for items that have a check state, so unticked columns need
        // one set too.
        item->setCheckState(0, c.Selected ? Qt::Checked : Qt::Unchecked);
    }
    if (lvwCols->topLevelItemCount() > 0)
        lvwCols->setCurrentItem(lvwCols->topLevelItem(0));
}

int dlg_PrNamen::currentColumn() const
{
    QTreeWidgetItem* item = lvwCols->currentItem();
    // A row can be current without being selected, for instance after a Ctrl+click on it. That
    // counts as no row, as does an empty tree, and gives -1.
    return item && item->isSelected() ? lvwCols->indexOfTopLevelItem(item) : -1;
}

void dlg_PrNamen::setSelected(bool all, bool on)
{
    const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
    if (all) {
        for (int i = 0; i < lvwCols->topLevelItemCount(); ++i)
            lvwCols->topLevelItem(i)->setCheckState(0, state);
    } else if (const int i = currentColumn(); i >= 0) {
        lvwCols->topLevelItem(i)->setCheckState(0, state);
    }
}

// -50 has to be tested first: it is not below -50, so it would otherwise read as an exact 0.5 cm.
// Codes are tenths of a millimetre, hence the division by 100 for centimetres: under a German
// locale -120 gives "mind. 1,2" and 300 gives "genau 3,0".
QString dlg_PrNamen::GetColWidthText(qint32 code)
{
    if (code == -50)
        return QStringLiteral("( auto )");
    const QString cm = QLocale().toString(std::abs(code) / 100.0, 'f', 1);
    return (code < -50 ? QStringLiteral("mind. ") : QStringLiteral("genau ")) + cm;
}

void dlg_PrNamen::cmdColWidth_Click()
{
    try {
        const int i = currentColumn();
        if (i < 0 || i >= m_cols.size())
            return;
        PrNamenCol& col = m_cols[i];
        dlg_PrColWidth dlg(this);
        // The width dialog works in whole millimetres with the same signs, and with 0 for
        // automatic: -80 goes in as -8 and comes back as -80. A result of -5 would become -50, the
        // automatic code, so a minimum width needs at least 6 mm.
        dlg.Init(lvwCols->topLevelItem(i)->text(0), col.ColWidth == -50 ? 0 : col.ColWidth / 10);
        forms::Exec(dlg);
        if (dlg.IsCanceled())
            return;
        const qint32 w = dlg.ColWidth();
        col.ColWidth = w != 0 ? 10 * w : -50;
        lvwCols->topLevelItem(i)->setText(1, GetColWidthText(col.ColWidth));
    } catch (...) {
        ReportFailure(QStringLiteral("cmdColWidth_Click"));
    }
}

void dlg_PrNamen::udColWidth_Change()
{
    try {
        txtColWidth->setText(QLocale().toString(udColWidth->Value() / 10.0, 'f', 1) + QStringLiteral(" cm"));
    } catch (...) {
        ReportFailure(QStringLiteral("udColWidth_Change"));
    }
}

void dlg_PrNamen::PrintButton_Click()
{
    Outcome outcome;
    {
        forms::WaitCursor wait;
        outcome = printList(false);
    }
    // A list without a column is told, and a print that did not happen (the PDF file dialog
    // cancelled, a failed write) is no print: the dialog stays open with the teacher's choice of
    // columns, widths, empty rows and row distance.
    if (outcome != Outcome::NoColumn && outcome != Outcome::NotDone)
        accept();
}

void dlg_PrNamen::cmdPreview_Click()
{
    {
        forms::WaitCursor wait;
        printList(true);
    }
    AdoptPreview();
}

bool dlg_PrNamen::PrintList(bool preview)
{
    return printList(preview) == Outcome::Printed;
}

dlg_PrNamen::Outcome dlg_PrNamen::printList(bool preview)
{
    try {
        // Done before the checks, so the page settings are stored even when no column is ticked or
        // a later step fails.
        StorePageSetup();
        if (!mobjKla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Klasse fehlt."), m_kind.Name);
        const std::shared_ptr<clsSchues> schues = mobjKla->Schues();
        const qint32 pupils = schues ? schues->Count() : 0;
        const qint32 rows = pupils + udEmptyRows->Value();
        // Ticks come over from the tree here. Stopping at the smaller count leaves m_cols
        // untouched while the tree is still empty, before Form_Activate has filled it, and the
        // default ticks then apply.
        for (int i = 0; i < m_cols.size() && i < lvwCols->topLevelItemCount(); ++i)
            m_cols[i].Selected = lvwCols->topLevelItem(i)->checkState(0) == Qt::Checked;
        QList<PrNamenCol> chosen;
        for (const PrNamenCol& c : m_cols)
            if (c.Selected)
                chosen << c;
        const qint32 emptyCols = udEmptyCols->Value();
        const qint32 cols = qint32(chosen.size()) + emptyCols;
        // Empty columns count too, so a table of blank columns alone can be printed. The message
        // needs both no tick and no empty column.
        if (cols == 0) {
            forms::MsgBox(QStringLiteral("Es ist keine Spalte zum Drucken ausgewählt."),
                          forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            return Outcome::NoColumn;
        }

        std::unique_ptr<clsTable> table = NewTable();
        if (!table)
            return Outcome::NotPrinted;
        clsTable& t = *table;
        // The arguments are the highest row and column index, with row 0 as the heading. For 25
        // pupils, 3 empty rows and 4 columns this is SetTable(28, 3): rows 0 to 28, columns 0 to
        // 3.
        t.SetTable(rows, cols - 1);
        // Chosen columns come first, the empty ones follow at the right. The spinner's millimetres
        // times 10 give a positive code and so an exact width: 20 becomes 200, which is 2 cm.
        for (qint32 c = 0; c < cols; ++c)
            t.setColWidth(c, c < chosen.size() ? chosen.at(c).ColWidth : 10 * udColWidth->Value());

        const QString fontName = ListFontName();
        const qint32 fontSize = ListFontSize();
        const bool bold = ListFontBold();
        const qint32 lineHeight = t.GetLineHeight(fontName, fontSize, bold);
        const qint32 factor = cboRowDist->currentData().toInt();
        const qint32 height = clsTable::GetRowHeight(lineHeight, factor);
        // Runs up to and including rows, so the empty rows get their height and font too. The
        // heading is bold whatever the font setting and never italic.
        for (qint32 r = 0; r <= rows; ++r) {
            t.setRowHeight(r, height);
            for (qint32 c = 0; c < cols; ++c) {
                t.setCellFontName(r, c, fontName);
                t.setCellFontSize(r, c, fontSize);
                t.setCellFontBold(r, c, r == 0 || bold);
                t.setCellFontItalic(r, c, r != 0 && ListFontItalic());
            }
        }

        for (qint32 c = 0; c < chosen.size(); ++c) {
            t.setCellText(0, c, chosen.at(c).ColHeader);
            t.setCellAlign(0, c, chosen.at(c).Align);
        }
        // Pupils count from 1 and row 0 is the heading, so pupil p stands in row p. The rows after
        // the last pupil get no text.
        for (qint32 p = 1; p <= pupils; ++p) {
            const std::shared_ptr<clsSchue> schue = schues->Item(p);
            // A missing pupil gives a null element, for which Qt returns empty child texts, just
            // as for an element the record lacks. Such a row stays blank apart from the running
            // number.
            const QDomElement rec = schue ? schue->GetXMLData().documentElement() : QDomElement();
            for (qint32 c = 0; c < chosen.size(); ++c) {
                const PrNamenCol& col = chosen.at(c);
                t.setCellText(p, c,
                              col.DBField == QLatin1String("#") ? QString::number(p)
                                                                : rec.firstChildElement(col.DBField).text());
                t.setCellAlign(p, c, col.Align);
            }
        }

        if (!preview)
            t.setPrJobName(QStringLiteral("OVX Kalmora:  Schuelerliste - Klasse ") + mobjKla->KlaBez());
        // NotDone keeps the dialog open in PrintButton_Click, whereas NotPrinted from the catch
        // block lets it close, so the two have to stay distinct.
        return t.PrintTable(preview) ? Outcome::Printed : Outcome::NotDone;
    } catch (...) {
        ReportFailure(QStringLiteral("PrintList"));
        return Outcome::NotPrinted;
    }
}

void dlg_PrNamen::addOwnFields(forms::ShownFields& fields) const
{
    // The ticks are passed as a function, so they are read from the tree when it is called, not
    // now.
    fields.Add(QStringLiteral("Datenspalten"), [this] { return TickedRows(lvwCols); });
    fields.Add(QStringLiteral("Leerspalten :"), txtEmptyCols);
    fields.Add(QStringLiteral("Breite der Leerspalten"), txtColWidth);
    fields.Add(QStringLiteral("Leerzeilen :"), txtEmptyRows);
    fields.Add(QStringLiteral("Zeilenabstand :"), cboRowDist);
}
