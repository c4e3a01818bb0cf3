/*
 * Lets the user pick a text kind, grades and a wording, then reads the matching proposals and lays
 * them out as a table to print or preview. The choices live in m_textArt, m_isGeschlM and the
 * grade boxes; the radio buttons and boxes keep them and the state of the print buttons up to
 * date. Both public print routines end in printTexts, which runs over the records twice, first to
 * count rows and then to fill cells. Init must run before the dialog is used, as it hands the
 * frame its engine and settings.
 */
#include "listprint/dlg_PrTexte.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "listprint/clsTable.h"
#include "model/ProposalText.h"
#include "model/clsDBTextData.h"
#include "platform/base/Collection.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

ListPrintFrame::Kind kind()
{
    ListPrintFrame::Kind k;
    k.Name = QStringLiteral("dlg_PrTexte");
    k.Caption = QStringLiteral("Textvorschläge drucken");
    k.HelpTopic = QStringLiteral("59");
    k.PrintName = QStringLiteral("cmdPrint");
    k.PrintCaption = QStringLiteral("Drucken");
    k.CloseName = QStringLiteral("cmdClose");
    k.CloseCaption = QStringLiteral("Schließen");
    return k;
}

// Column widths of grade and text number; the wording takes the rest of the page.
constexpr qint32 GradeWidth = 200;
constexpr qint32 NumberWidth = 130;
// Area and criterion rows; the column header row.
constexpr qint32 GroupRowHeight = 60;
constexpr qint32 HeaderRowHeight = 80;

// Throws instead of returning null, so callers can use the result directly; the try blocks of the
// handlers turn a missing application object into a reported failure.
clsApp& app()
{
    if (!mod_Main::gobjApp)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Das Anwendungsobjekt fehlt."),
                         QStringLiteral("dlg_PrTexte"));
    return *mod_Main::gobjApp;
}

// A cell of an area or criterion row: "Arial" 10 bold, unframed.
void groupCell(clsTable& t, qint32 row, qint32 col, const QString& text, bool italic, quint8 align)
{
    t.setCellBorder(row, col, false);
    t.setCellFontName(row, col, QStringLiteral("Arial"));
    t.setCellFontSize(row, col, 10);
    t.setCellFontBold(row, col, true);
    t.setCellFontItalic(row, col, italic);
    t.setCellAlign(row, col, align);
    t.setCellText(row, col, text);
}

} // namespace

dlg_PrTexte::dlg_PrTexte(QWidget* parent) : ListPrintFrame(kind(), parent)
{
    auto* artBox = new QGroupBox(QStringLiteral("Textart"), picData);
    artBox->setObjectName(QStringLiteral("fraTextart"));
    auto* artLayout = new QVBoxLayout(artBox);
    // Index 0 of optTextart stays null, so that a button's index equals its text kind, 1 to 4. The
    // captions follow in Form_Load.
    for (int k = 1; k <= 4; ++k) {
        optTextart[k] = new QRadioButton(artBox);
        optTextart[k]->setObjectName(QStringLiteral("optTextart_%1").arg(k));
        artLayout->addWidget(optTextart[k]);
        // A change of kind makes two buttons emit toggled, the one going off and the one going on;
        // only the latter is handled, so the kind's handling runs once.
        connect(optTextart[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                optTextart_Click(k);
        });
    }

    auto* noteBox = new QGroupBox(QStringLiteral("Beurteilungsnote"), picData);
    noteBox->setObjectName(QStringLiteral("fraNote"));
    auto* noteLayout = new QHBoxLayout(noteBox);
    // Box i stands for grade i + 1: ch_Note[0] is grade 1 and ch_Note[5] is grade 6.
    for (int i = 0; i < 6; ++i) {
        ch_Note[i] = new QCheckBox(QStringLiteral(" %1").arg(i + 1), noteBox);
        ch_Note[i]->setObjectName(QStringLiteral("ch_Note_%1").arg(i));
        noteLayout->addWidget(ch_Note[i]);
        connect(ch_Note[i], &QCheckBox::toggled, this, [this] { RefreshButtons(); });
    }
    noteLayout->addStretch();

    auto* sexBox = new QGroupBox(QStringLiteral("Geschlecht"), picData);
    sexBox->setObjectName(QStringLiteral("fraGeschlecht"));
    auto* sexLayout = new QHBoxLayout(sexBox);
    rd_Geschlecht[0] = new QRadioButton(QStringLiteral(" männlich"), sexBox);
    rd_Geschlecht[1] = new QRadioButton(QStringLiteral(" weiblich"), sexBox);
    for (int i = 0; i < 2; ++i) {
        rd_Geschlecht[i]->setObjectName(QStringLiteral("rd_Geschlecht_%1").arg(i));
        sexLayout->addWidget(rd_Geschlecht[i]);
        // Both buttons emit on a change. The flag is read from button 0 rather than from the
        // signal's value, so it comes out the same whichever of them calls.
        connect(rd_Geschlecht[i], &QRadioButton::toggled, this,
                [this] { m_isGeschlM = rd_Geschlecht[0]->isChecked(); });
    }
    sexLayout->addStretch();

    auto* layout = new QVBoxLayout(picData);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(artBox);
    layout->addWidget(noteBox);
    layout->addWidget(sexBox);
    layout->addStretch();

    // Each call ties one control to the one after it, so the chain is built from front to back:
    // page setup, kinds, grades, wording, then the command buttons.
    setTabOrder(ppsPrPageSetup, optTextart[1]);
    for (int k = 1; k < 4; ++k)
        setTabOrder(optTextart[k], optTextart[k + 1]);
    setTabOrder(optTextart[4], ch_Note[0]);
    for (int i = 0; i < 5; ++i)
        setTabOrder(ch_Note[i], ch_Note[i + 1]);
    setTabOrder(ch_Note[5], rd_Geschlecht[0]);
    setTabOrder(rd_Geschlecht[0], rd_Geschlecht[1]);
    setTabOrder(rd_Geschlecht[1], cmdPrint);
    setTabOrder(cmdPrint, cmdPreview);
    setTabOrder(cmdPreview, cmdClose);
    setTabOrder(cmdClose, cmdHelp);
}

dlg_PrTexte::~dlg_PrTexte()
{
    forms::DisconnectChildren(this);
}

void dlg_PrTexte::Init(PrintEngine* robjVPEngine, clsSettings* robjSettings)
{
    // InitFrame goes first, since Form_Load then loads the page setup from what the frame was
    // given. Without settings the section handed on is null.
    InitFrame(robjVPEngine, robjSettings, robjSettings ? robjSettings->DruckTexte() : nullptr, nullptr);
    Form_Load();
}

void dlg_PrTexte::Form_Load()
{
    try {
        cmdPrint->setEnabled(false);
        cmdPreview->setEnabled(false);
        LoadPageSetup();
        for (int k = 1; k <= 4; ++k)
            optTextart[k]->setText(app().GetTextArtBez(k));
        // Checking a box that was off emits toggled and so runs RefreshButtons, which enables the
        // print buttons again as soon as the first grade is ticked.
        for (QCheckBox* box : ch_Note)
            box->setChecked(true);
        // Only the field is set here; the matching radio button is checked in Form_Activate.
        m_textArt = 1;
        rd_Geschlecht[0]->setChecked(true);
        m_isGeschlM = true;
    } catch (...) {
        ReportFailure(QStringLiteral("fLoad"));
    }
}

// Every run goes back to kind 1, whichever kind was selected before.
void dlg_PrTexte::Form_Activate()
{
    try {
        cmdPreview->setEnabled(ConnectPageSetup());
        // A button already checked emits nothing when checked again: the kind's handling runs anyway.
        if (optTextart[1]->isChecked())
            optTextart_Click(1);
        else
            optTextart[1]->setChecked(true);
    } catch (...) {
        ReportFailure(QStringLiteral("fActivate"));
    }
}

void dlg_PrTexte::optTextart_Click(int kind)
{
    try {
        m_textArt = kind;
        // Kind 4 has no grades. The boxes are only disabled and keep their ticks, so going back to
        // kinds 1 to 3 brings the earlier choice back.
        for (QCheckBox* box : ch_Note)
            box->setEnabled(kind <= 3);
        RefreshButtons();
        ppsPrPageSetup->setHeadline(app().GetTextArtBez(kind));
    } catch (...) {
        ReportFailure(QStringLiteral("optTextart_Click"));
    }
}

void dlg_PrTexte::RefreshButtons()
{
    try {
        // Kind 4 can be printed without a grade, the others need at least one tick: kind 2 with
        // only grade 3 ticked gives true, kind 2 with no tick gives false.
        bool on = m_textArt == 4;
        for (QCheckBox* box : ch_Note)
            on = on || box->isChecked();
        cmdPrint->setEnabled(on);
        cmdPreview->setEnabled(on);
    } catch (...) {
        ReportFailure(QStringLiteral("RefreshButtons"));
    }
}

void dlg_PrTexte::PrintButton_Click()
{
    forms::WaitCursor wait;
    print(false);
}

void dlg_PrTexte::cmdPreview_Click()
{
    {
        // The inner block ends the wait cursor before AdoptPreview runs.
        forms::WaitCursor wait;
        print(true);
    }
    AdoptPreview();
}

// The results of both routines are dropped: printTexts has already reported an exception or told
// the user that there are no proposals.
void dlg_PrTexte::print(bool preview)
{
    if (m_textArt == 4)
        PrintZusatztexte(preview);
    else
        PrintBeurteilungstexte(preview);
}

void dlg_PrTexte::done(int result)
{
    // The page settings are kept however the dialog closes: "Schließen", Escape or the window's frame.
    try {
        StorePageSetup();
    } catch (...) {
        ReportFailure(QStringLiteral("Form_Unload"));
    }
    // Runs even when storing failed, so a failure there is reported but cannot keep the dialog
    // open.
    ListPrintFrame::done(result);
}

void dlg_PrTexte::noProposals()
{
    forms::MsgBox(QStringLiteral("Für die angegebenen Kriterien sind keine Textvorschläge vorhanden."),
                  forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
}

// Needs a table that already has its size, as it writes to row 0 and columns 0 to 2.
void dlg_PrTexte::setUpColumns(clsTable& t, bool withGrades) const
{
    t.setColWidth(0, GradeWidth);
    t.setColWidth(1, NumberWidth);
    // With a table width of 2100, a left edge of 200 and a right margin of 100, the wording gets
    // 2100 - 200 - 100 - 200 - 130 = 1470.
    t.setColWidth(2, t.Width() - t.Left() - t.RandRight() - GradeWidth - NumberWidth);
    t.setRowHeight(0, HeaderRowHeight);
    for (qint32 col = 0; col <= 2; ++col) {
        t.setCellBorder(0, col, false);
        t.setCellFontName(0, col, QStringLiteral("Arial"));
        t.setCellFontSize(0, col, 10);
        t.setCellFontBold(0, col, true);
    }
    t.setCellAlign(0, 0, 2);
    // Without grades the rows leave column 0 empty, so its heading is empty too.
    t.setCellText(0, 0, withGrades ? QStringLiteral("Note    ") : QString());
    t.setCellText(0, 1, QStringLiteral("Nr."));
    t.setCellText(0, 2,
                  QStringLiteral("Textvorschlag (") +
                      (m_isGeschlM ? QStringLiteral("männlich") : QStringLiteral("weiblich")) +
                      QLatin1Char(')'));
}

bool dlg_PrTexte::PrintBeurteilungstexte(bool preview)
{
    return printTexts(preview, true, QStringLiteral("PrintBeurteilungstexte"));
}

bool dlg_PrTexte::PrintZusatztexte(bool preview)
{
    return printTexts(preview, false, QStringLiteral("PrintZusatztexte"));
}

// Shared by both print routines; label names the calling one in a failure report. Returns false
// without a readable database, without proposals, without a table or after an exception, and
// otherwise what PrintTable returns.
bool dlg_PrTexte::printTexts(bool preview, bool withGrades, const QString& label)
{
    try {
        clsDBTextData* txt = app().TxtData();
        if (!txt)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Textdatenbank fehlt."),
                             QStringLiteral("dlg_PrTexte"));
        // A bank that cannot be read said why as it was asked for: nothing is printed, and no word of
        // proposals missing.
        if (!txt->IsDBOpen())
            return false;
        // The kind is fixed at 4 without grades, so PrintZusatztexte does not depend on the radio
        // button selected; PrintBeurteilungstexte takes the selected kind.
        const int art = withGrades ? m_textArt : 4;
        ado::Recordset rs;
        if (withGrades) {
            Collection<int> grades;
            for (int i = 0; i < 6; ++i)
                if (ch_Note[i]->isChecked())
                    grades.Add(i + 1);
            rs = txt->GetBeurtTextIDs(art, grades);
        } else {
            rs = txt->GetZusatzTextIDs();
        }
        // A null recordset and an empty one are treated alike: the user is told and no table is
        // made.
        if (rs.IsNull() || rs.Eof()) {
            noProposals();
            return false;
        }

        // One row per proposal, one more at every new area and every new criterion.
        qint32 rows = 0;
        int lastBer = -1, lastKrit = -1;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int ber = rs.Value(QStringLiteral("TextBereich")).toInt();
            const int krit = rs.Value(QStringLiteral("KritID")).toInt();
            // A group is noticed only by comparing a record with the one before it, so the records
            // have to come sorted by area and then by criterion. Three proposals with area and
            // criterion 1/5, 1/5 and 1/6 give 3 + 1 + 2 = 6 rows.
            rows += 1 + (ber != lastBer ? 1 : 0) + (krit != lastKrit ? 1 : 0);
            lastBer = ber;
            lastKrit = krit;
        }
        // The counting loop left the recordset at its end; without going back, the filling loop
        // would not run at all.
        rs.MoveFirst();

        std::unique_ptr<clsTable> table = NewTable();
        if (!table)
            return false;
        clsTable& t = *table;
        // The second argument is the last column index, as columns 0 to 2 are used. Row 0 is the
        // header and is not part of the count, so the filling starts at row 1.
        t.SetTable(rows, 2);
        setUpColumns(t, withGrades);

        // A sample name that fits the wording; PutName puts it into each proposal.
        const QString name = m_isGeschlM ? QStringLiteral("Tim") : QStringLiteral("Tina");
        const QString fontName = ListFontName();
        const qint32 fontSize = ListFontSize();
        const bool bold = ListFontBold();
        const bool italic = ListFontItalic();
        const qint32 lineHeight = t.GetLineHeight(fontName, fontSize, bold);
        // With a line height of 40 a row is at least 84 high and the extra space is 4, so a
        // wording measured at 130 gets a row of 134, while one measured at 40 stays at 84.
        const qint32 minTextRow = qint32(Vb::RoundHalfEven(2.1 * lineHeight));
        const qint32 textRowSpace = qint32(Vb::RoundHalfEven(0.1 * lineHeight));

        qint32 row = 1;
        lastBer = lastKrit = -1;
        int lastNote = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int ber = rs.Value(QStringLiteral("TextBereich")).toInt();
            const int krit = rs.Value(QStringLiteral("KritID")).toInt();
            const int textID = rs.Value(QStringLiteral("TextID")).toInt();
            const int note = withGrades ? rs.Value(QStringLiteral("TextNote")).toInt() : 0;
            if (ber != lastBer) {
                t.setRowHeight(row, GroupRowHeight);
                // The mark in front of the text asks the table printer for a new page; it stands
                // at each change of area, the first one included.
                groupCell(t, row, 0, QString(clsTable::PageBreakMark) + QStringLiteral("Bereich:"), false, 0);
                groupCell(t, row, 1, app().GetTextBerBez(ber), true, 3);
                t.setCellBorder(row, 2, false);
                ++row;
                lastBer = ber;
                lastKrit = -1;
                lastNote = 0;
            }
            if (krit != lastKrit) {
                t.setRowHeight(row, GroupRowHeight);
                groupCell(t, row, 0, QStringLiteral("Kriterium:"), false, 0);
                groupCell(t, row, 1, txt->GetTextKritByID(art, krit), false, 3);
                t.setCellBorder(row, 2, false);
                ++row;
                lastKrit = krit;
                // No grade box stands for 0, so the first graded proposal under a new criterion
                // differs from it and shows the word \"Note\" again.
                lastNote = 0;
            }
            for (qint32 col = 0; col <= 2; ++col) {
                t.setCellBorder(row, col, false);
                t.setCellFontName(row, col, fontName);
                t.setCellFontSize(row, col, fontSize);
                t.setCellFontBold(row, col, bold);
                t.setCellFontItalic(row, col, italic);
            }
            // The word is written only where the grade changes: grades 2, 2 and 3 under one
            // criterion read \"Note 2 :\", \"2 :\" and \"Note 3 :\".
            if (withGrades) {
                t.setCellAlign(row, 0, 2);
                t.setCellText(row, 0,
                              (note != lastNote ? QStringLiteral("Note ") : QString()) +
                                  QString::number(note) + QStringLiteral(" :   "));
                lastNote = note;
            }
            // A result of 0 or less leaves the number cell empty.
            const qint32 nr = ProposalText::TextNr(art, note, textID);
            t.setCellText(row, 1, nr > 0 ? QString::number(nr) : QString());
            // Font and text must both be in the cell before its height is measured below, because
            // the row height is derived from that measurement.
            t.setCellText(row, 2, ProposalText::PutName(txt->GetTextByID(art, textID, m_isGeschlM), name));
            // A wording longer than two rows gets the room it needs.
            t.setRowHeight(row, std::max(minTextRow, t.GetCellTextHeight(row, 2) + textRowSpace));
            ++row;
        }

        // The job name is set only for a real print of kinds 1 to 3; a preview and kind 4 go
        // without it.
        if (!preview && withGrades)
            t.setPrJobName(JobName(QStringLiteral("Textvorschläge")));
        return t.PrintTable(preview);
    } catch (...) {
        ReportFailure(label);
        return false;
    }
}
