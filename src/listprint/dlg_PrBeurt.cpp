/*
 * Turns the stored assessment texts of a class into one long table and hands it to the table
 * printer. Init passes class, engine and settings to the base frame, and Form_Activate fits the
 * controls to the class level. The two kind tables tie each check box to a printed label and a
 * stored text, so shownKinds() decides which rows PrintBeurt builds for a pupil. PrintBeurt leaves
 * its outcome in m_printNotDone, which PrintButton_Click reads to decide whether the dialog
 * closes.
 */
#include "listprint/dlg_PrBeurt.h"

#include "core/clsSettings.h"
#include "listprint/clsTable.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Texte.h"
#include "model/clsZgn36Texte.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Ui.h"
#include "platform/forms/UpDown.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The stored texts a kind prints.
enum Field { Verhalten, Arbeiten, Lernen, Hinweise, Bemerkungen12, Beurteilung, Bemerkungen36 };

// Fetches one text of a pupil by its Field value. A pupil without a text object for that level
// yields an empty string, so the label is still printed, above an empty text row.
QString storedText(clsSchue& schue, int field)
{
    // This test relies on the order in Field: values from Beurteilung on are read from Zgn36Texte,
    // those before it from Zgn12Texte. A new value has to go on the right side of that border.
    if (field >= Beurteilung) {
        const auto texte = schue.Zgn36Texte();
        return !texte ? QString() : field == Beurteilung ? texte->Beurt() : texte->Bem();
    }
    const auto texte = schue.Zgn12Texte();
    if (!texte)
        return QString();
    // Bemerkungen12 is the one value left for the default branch.
    switch (field) {
    case Verhalten:
        return texte->BeurtVerhalten();
    case Arbeiten:
        return texte->BeurtArbeiten();
    case Lernen:
        return texte->BeurtLernen();
    case Hinweise:
        return texte->Hinw();
    default:
        return texte->Bem();
    }
}

// The running text of a stored text, without the line feeds of its last paragraph end: a text row
// is as high as its text.
QString runningText(const QString& stored)
{
    QString text = mod_Main::ConvertRTFUngebrochen(stored);
    // Only line feeds at the very end go: two paragraphs followed by two feeds keep the feed
    // between them, and a text of nothing but feeds becomes empty.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The box gets its parent here but no place; the constructor adds it to a layout when it walks the
// kind table.
QCheckBox* kindBox(const QString& name, const QString& caption, bool on, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

} // namespace

dlg_PrBeurt::dlg_PrBeurt(QWidget* parent)
    : ListPrintFrame(ClassListKind(QStringLiteral("dlg_PrBeurt"),
                                   QStringLiteral("Verbalbeurteilungen drucken"), QStringLiteral("58")),
                     parent)
{
    auto* pupilsBox = new QGroupBox(QStringLiteral("Schüler"), picData);
    optSSel_0 = new QRadioButton(QStringLiteral("Alle Schüler"), pupilsBox);
    optSSel_0->setObjectName(QStringLiteral("optSSel_0"));
    optSSel_1 = new QRadioButton(QStringLiteral("Nur aktueller Schüler"), pupilsBox);
    optSSel_1->setObjectName(QStringLiteral("optSSel_1"));
    auto* pupils = new QVBoxLayout(pupilsBox);
    pupils->addWidget(optSSel_0);
    pupils->addWidget(optSSel_1);

    picTexteKla12 = new QGroupBox(QStringLiteral("Beurteilungstexte"), picData);
    picTexteKla12->setObjectName(QStringLiteral("picTexteKla12"));
    // The order of the entries is the order on screen, in the tab chain and on paper. A further
    // kind needs an entry here and a Field value that storedText can answer.
    m_kinds12 = {
        {kindBox(QStringLiteral("chkKla12TxtVerh"), QStringLiteral("Verhalten"), true, picTexteKla12),
         QStringLiteral("Verhalten:"), Verhalten},
        {kindBox(QStringLiteral("chkKla12TxtArb"), QStringLiteral("Arbeiten"), true, picTexteKla12),
         QStringLiteral("Arbeiten:"), Arbeiten},
        {kindBox(QStringLiteral("chkKla12TxtLern"), QStringLiteral("Lernen"), true, picTexteKla12),
         QStringLiteral("Lernen:"), Lernen},
        {kindBox(QStringLiteral("chkKla12TxtHinw"), QStringLiteral("Hinweise"), false, picTexteKla12),
         QStringLiteral("Hinweise:"), Hinweise},
        {kindBox(QStringLiteral("chkKla12TxtBem"), QStringLiteral("Bemerkungen"), false, picTexteKla12),
         QStringLiteral("Bemerkungen:"), Bemerkungen12},
    };
    auto* texts12 = new QVBoxLayout(picTexteKla12);
    for (const TextKind& k : m_kinds12)
        texts12->addWidget(k.Box);
    picTexteKla36 = new QGroupBox(QStringLiteral("Beurteilungstexte"), picData);
    picTexteKla36->setObjectName(QStringLiteral("picTexteKla36"));
    // Caption and printed label are independent of each other; the first label is shorter than its
    // caption.
    m_kinds36 = {
        {kindBox(QStringLiteral("chkKla36TxtBeurt"), QStringLiteral("Allgemeine Beurteilung"), true,
                 picTexteKla36),
         QStringLiteral("Allg. Beurteilung:"), Beurteilung},
        {kindBox(QStringLiteral("chkKla36TxtBem"), QStringLiteral("Bemerkungen"), false, picTexteKla36),
         QStringLiteral("Bemerkungen:"), Bemerkungen36},
    };
    auto* texts36 = new QVBoxLayout(picTexteKla36);
    for (const TextKind& k : m_kinds36)
        texts36->addWidget(k.Box);
    texts36->addStretch();

    auto* korrBox = new QGroupBox(QStringLiteral("Korrekturspalte"), picData);
    chkKorrCol = new QCheckBox(QStringLiteral("Korrekturspalte :"), korrBox);
    chkKorrCol->setObjectName(QStringLiteral("chkKorrCol"));
    txtKorrRand = new QLineEdit(korrBox);
    txtKorrRand->setObjectName(QStringLiteral("txtKorrRand"));
    txtKorrRand->setReadOnly(true);
    txtKorrRand->setAlignment(Qt::AlignRight);
    txtKorrRand->setFocusPolicy(Qt::NoFocus);
    // Sized for the highest value of the up-down, 100 mm, plus 16 pixels. The field only displays:
    // it takes no focus, and the width is changed through updKorrRand.
    txtKorrRand->setFixedWidth(txtKorrRand->fontMetrics().horizontalAdvance(QStringLiteral("100 mm")) + 16);
    updKorrRand = new UpDown(korrBox);
    updKorrRand->setObjectName(QStringLiteral("updKorrRand"));
    updKorrRand->setRange(10, 100);
    updKorrRand->setIncrement(5);
    updKorrRand->setValue(40);
    auto* width = new QHBoxLayout;
    width->addWidget(new QLabel(QStringLiteral("Breite der Korrekturspalte:"), korrBox));
    width->addWidget(txtKorrRand);
    width->addWidget(updKorrRand);
    width->addStretch();
    auto* korr = new QVBoxLayout(korrBox);
    korr->addWidget(chkKorrCol);
    korr->addLayout(width);

    auto* top = new QHBoxLayout;
    top->addWidget(pupilsBox, 1);
    top->addWidget(picTexteKla12, 1);
    top->addWidget(picTexteKla36, 1);
    auto* layout = new QVBoxLayout(picData);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(korrBox);
    layout->addStretch();

    cmdPrint->setDefault(true);
    // The chain goes on from the frame's page setup control. Both kind groups are in it although
    // one of them gets hidden, since Qt passes over hidden widgets when tabbing.
    QWidget* prev = ppsPrPageSetup;
    QList<QWidget*> order{optSSel_0, optSSel_1};
    for (const TextKind& k : m_kinds12)
        order << k.Box;
    for (const TextKind& k : m_kinds36)
        order << k.Box;
    order << chkKorrCol << cmdPrint << cmdPreview << cmdClose << cmdHelp;
    for (QWidget* w : order) {
        setTabOrder(prev, w);
        prev = w;
    }

    connect(chkKorrCol, &QCheckBox::toggled, this, [this] { chkKorrCol_Click(); });
    connect(updKorrRand, &UpDown::Change, this, [this] { showKorrRand(); });
    // The value 40 was set before Change was connected, so the field has to be filled once by
    // hand.
    showKorrRand();
}

dlg_PrBeurt::~dlg_PrBeurt()
{
    // Connections are cut while this object is still whole, because the child widgets outlive its
    // own members and could still send signals.
    forms::DisconnectChildren(this);
}

void dlg_PrBeurt::Init(clsKla* robjKla, PrintEngine* robjVPEngine, clsSettings* robjSettings)
{
    // The frame gets its engine, settings and class before Form_Load loads the page setup. Without
    // settings, a null page setup is passed on.
    InitFrame(robjVPEngine, robjSettings, robjSettings ? robjSettings->DruBeurtVerb() : nullptr, robjKla);
    Form_Load();
}

void dlg_PrBeurt::Form_Load()
{
    try {
        // Switched off first, so the button is already disabled if LoadPageSetup throws.
        cmdPrint->setEnabled(false);
        LoadPageSetup();
    } catch (...) {
        ReportFailure(QStringLiteral("fLoad"));
    }
}

// A KlaSt() of 2 gives true, 3 gives false. Without a class the answer is false too, so the
// picTexteKla36 group is the one shown.
bool dlg_PrBeurt::isLevel12() const
{
    return mobjKla && mobjKla->KlaSt() < 3;
}

void dlg_PrBeurt::Form_Activate()
{
    // Only the kinds of the class's level are offered.
    picTexteKla36->setVisible(!isLevel12());
    picTexteKla12->setVisible(isLevel12());
    // Called directly because toggled fires only on a change; otherwise the up-down would stay
    // enabled beside an unticked box when the dialog first appears.
    chkKorrCol_Click();
    const bool connected = ConnectPageSetup();
    cmdPreview->setEnabled(connected);
    if (connected)
        cmdPrint->setFocus();
    // Chosen in code, already checked or not: the choice is made either way.
    optSSel_0->setChecked(true);
}

void dlg_PrBeurt::chkKorrCol_Click()
{
    const bool on = chkKorrCol->isChecked();
    updKorrRand->setEnabled(on);
    QPalette pal = txtKorrRand->palette();
    // The colour comes from the dialog's palette and not from the field's own, whose Base may
    // still hold the button colour of an earlier call. Taken from there, the normal colour could
    // not be restored.
    pal.setColor(QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
    txtKorrRand->setPalette(pal);
}

void dlg_PrBeurt::showKorrRand()
{
    txtKorrRand->setText(QString::number(updKorrRand->Value()) + QStringLiteral(" mm"));
}

QList<dlg_PrBeurt::TextKind> dlg_PrBeurt::shownKinds() const
{
    // Only the group of the class's level is looked at, so ticks in the hidden group print
    // nothing. With no box ticked the list is empty, and a pupil gets just the spacer and the
    // name.
    QList<TextKind> ticked;
    for (const TextKind& k : isLevel12() ? m_kinds12 : m_kinds36)
        if (k.Box->isChecked())
            ticked << k;
    return ticked;
}

// Labels have a fixed small italic font, independent of the list font chosen for the texts. Column
// 1 may be touched only with korrCol set, because the table has no such column otherwise.
void dlg_PrBeurt::SetLabelRow(clsTable& t, qint32 row, const QString& label, bool korrCol)
{
    for (qint32 c = 0; c <= (korrCol ? 1 : 0); ++c) {
        t.setCellFontName(row, c, QStringLiteral("Arial"));
        t.setCellFontSize(row, c, 8);
        t.setCellFontBold(row, c, false);
        t.setCellFontItalic(row, c, true);
        t.setCellBorder(row, c, true);
        t.setCellText(row, c, c == 0 ? label : QStringLiteral("Korrekturen:"));
    }
}

void dlg_PrBeurt::SetTextRow(clsTable& t, qint32 row, const QString& text, bool korrCol)
{
    t.setCellFontName(row, 0, ListFontName());
    t.setCellFontSize(row, 0, ListFontSize());
    t.setCellFontBold(row, 0, ListFontBold());
    t.setCellFontItalic(row, 0, ListFontItalic());
    t.setCellBorder(row, 0, false);
    t.setCellText(row, 0, text);
    // The correction cell loses its frame and gets no text, which leaves empty space beside the
    // assessment.
    if (korrCol)
        t.setCellBorder(row, 1, false);
}

// Builds the table from top to bottom: the heading in row 0, then one block of rows per pupil,
// then PrintTable. Exceptions end here: they are reported and answered with false.
bool dlg_PrBeurt::PrintBeurt(bool preview, bool allPupils)
{
    // Becomes true only when PrintTable answers false. A run that ends earlier, by an exception or
    // for want of a table, also returns false but leaves the flag unset, and PrintButton_Click
    // then closes the dialog.
    m_printNotDone = false;
    try {
        StorePageSetup();
        if (!mobjKla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Klasse fehlt."), m_kind.Name);
        const QList<TextKind> kinds = shownKinds();
        // Rows per pupil: spacer and name, then label and text for each kind. Three ticked kinds
        // give 8.
        const qint32 m = 2 + 2 * qint32(kinds.size());
        const bool korrCol = chkKorrCol->isChecked();
        std::unique_ptr<clsTable> table = NewTable();
        if (!table)
            return false;
        clsTable& t = *table;
        t.setAutoPageBreak(true);
        const std::shared_ptr<clsSchues> schues = mobjKla->Schues();
        const qint32 count = schues ? schues->Count() : 0;
        // Places count from 1. If only the current pupil is wanted and none is current, the list
        // stays empty and just the heading gets text.
        QList<qint32> places;
        if (allPupils) {
            for (qint32 p = 1; p <= count; ++p)
                places << p;
        } else if (count > 0 && schues->CurrentPos() > 0) {
            places << schues->CurrentPos();
        }
        // The arguments are the last row and column index, not counts, because row 0 is the
        // heading. 25 pupils with 8 rows each give 200, meaning rows 0 to 200; a single column
        // gives 0.
        t.SetTable(m * (allPupils ? count : 1), korrCol ? 1 : 0);

        // Millimetres become tenths: the preset 40 gives 400. The text column takes the rest
        // between the left and right margins, so switching the correction column on narrows the
        // text and not the margins.
        const qint32 korrWidth = korrCol ? 10 * updKorrRand->Value() : 0;
        t.setColWidth(0, t.Width() - t.Left() - t.RandRight() - korrWidth);
        if (korrCol)
            t.setColWidth(1, korrWidth);
        // The heading runs unframed from the left edge to the right margin, over the correction column.
        t.setRowHeight(0, 80);
        t.setCellFontName(0, 0, QStringLiteral("Arial"));
        t.setCellFontSize(0, 0, 10);
        t.setCellFontBold(0, 0, true);
        t.setCellFontItalic(0, 0, false);
        t.setCellBorder(0, 0, false);
        t.setCellAlign(0, 0, 3);
        t.setCellText(0, 0, QStringLiteral("Vorname  Nachname"));
        if (korrCol)
            t.setCellBorder(0, 1, false);

        // r is the next free row. With three kinds the first pupil has the spacer in row 1, the
        // name in 2, labels in 3, 5 and 7 and texts in 4, 6 and 8; the next pupil starts at 9. The
        // steps of r per pupil must add up to m, or the rows no longer match the table's size.
        qint32 r = 1;
        for (qint32 place : places) {
            const std::shared_ptr<clsSchue> schue = schues->Item(place);
            // Spacer and name go unframed across the correction column too, so that only the label
            // rows carry a frame.
            for (qint32 c = 0; c <= (korrCol ? 1 : 0); ++c) {
                t.setCellBorder(r, c, false);
                t.setCellBorder(r + 1, c, false);
            }
            t.setCellFontName(r + 1, 0, QStringLiteral("Arial"));
            t.setCellFontSize(r + 1, 0, 10);
            t.setCellFontBold(r + 1, 0, true);
            t.setCellFontItalic(r + 1, 0, false);
            t.setCellText(r + 1, 0, schue->Vorname() + QStringLiteral("  ") + schue->Name());
            r += 2;
            for (const TextKind& k : kinds) {
                SetLabelRow(t, r, k.Label, korrCol);
                SetTextRow(t, r + 1, runningText(storedText(*schue, k.Field)), korrCol);
                r += 2;
            }
        }

        if (!preview)
            t.setPrJobName(JobName(QStringLiteral("Verbalbeurteilung - Klasse ") + mobjKla->KlaBez()));
        const bool printed = t.PrintTable(preview);
        m_printNotDone = !printed;
        return printed;
    } catch (...) {
        ReportFailure(QStringLiteral("PrintBeurt"));
        return false;
    }
}

// Goes by the flag and not by the return value of PrintBeurt, which is false for other reasons as
// well. The inner block takes the wait cursor away before the dialog closes.
void dlg_PrBeurt::PrintButton_Click()
{
    {
        forms::WaitCursor wait;
        PrintBeurt(false, optSSel_0->isChecked());
    }
    // A print that did not happen (the PDF file dialog cancelled, a failed write) is no print: the
    // dialog stays open with the teacher's choice.
    if (!m_printNotDone)
        accept();
}

void dlg_PrBeurt::cmdPreview_Click()
{
    {
        forms::WaitCursor wait;
        PrintBeurt(true, optSSel_0->isChecked());
    }
    // Runs whatever PrintBeurt returned, once the wait cursor is gone.
    AdoptPreview();
}
