/*
 * Prints identical cover sheets straight to an engine handed in from outside. The constructor
 * builds and wires the controls, registers them with m_shown and ends in Form_Load, which fills
 * them and takes the starting state. print() does the whole job and reports one of three outcomes;
 * PrintDeckblatt reduces these to a bool, while bu_Ok_Click uses them to decide whether the dialog
 * closes. setVPrEng has to come before either, because print() throws without an engine.
 */
#include "listprint/dlg_ADeck.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSystem.h"
#include "listprint/ListPrintFrame.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/Ui.h"
#include "platform/print/PrintEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("dlg_ADeck");

// The box of the first and second line: the right half of the landscape sheet.
constexpr int TextLeft = 1680;
// Positions are in tenths of a millimetre. The box is 1090 wide with its middle at 2225, close to
// the middle of the right half, which runs from 1485 to 2970; it ends 20 mm before the paper edge.
constexpr int TextRight = 2770;
constexpr int TextTop = 700;

} // namespace

dlg_ADeck::dlg_ADeck(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Deckblatt drucken"));
    ed_Text = new QLineEdit(this);
    ed_Text->setObjectName(QStringLiteral("ed_Text"));
    ed_Text->setMaxLength(50);
    ed_Text2 = new QLineEdit(this);
    ed_Text2->setObjectName(QStringLiteral("ed_Text2"));
    ed_Text2->setMaxLength(50);
    // Wide enough for 38 letters n; longer input, up to the limit of 50 characters, scrolls inside
    // the field.
    const int fieldWidth = ed_Text->fontMetrics().horizontalAdvance(QString(38, QLatin1Char('n')));
    ed_Text->setMinimumWidth(fieldWidth);
    ed_Text2->setMinimumWidth(fieldWidth);
    cb_Font = new QComboBox(this);
    cb_Font->setObjectName(QStringLiteral("cb_Font"));
    cb_Fontsize = new QComboBox(this);
    cb_Fontsize->setObjectName(QStringLiteral("cb_Fontsize"));
    ch_Fett = new QCheckBox(QStringLiteral("Fett"), this);
    ch_Fett->setObjectName(QStringLiteral("ch_Fett"));
    cb_Anzahl = new QComboBox(this);
    cb_Anzahl->setObjectName(QStringLiteral("cb_Anzahl"));
    cb_Anzahl->setMaxVisibleItems(15);
    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Text :"), this), 0, 0);
    grid->addWidget(ed_Text, 0, 1, 1, 3);
    grid->addWidget(ed_Text2, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Schriftart :"), this), 2, 0);
    grid->addWidget(cb_Font, 2, 1);
    grid->addWidget(cb_Fontsize, 2, 2);
    grid->addWidget(ch_Fett, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Anzahl :"), this), 3, 0);
    grid->addWidget(cb_Anzahl, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each call places its second widget behind its first, so the chain is set from front to back.
    setTabOrder(ed_Text, ed_Text2);
    setTabOrder(ed_Text2, cb_Font);
    setTabOrder(cb_Font, cb_Fontsize);
    setTabOrder(cb_Fontsize, ch_Fett);
    setTabOrder(ch_Fett, cb_Anzahl);
    setTabOrder(cb_Anzahl, buttons.Ok);
    setTabOrder(buttons.Ok, buttons.Cancel);
    setTabOrder(buttons.Cancel, buttons.Help);

    connect(buttons.Ok, &QPushButton::clicked, this, &dlg_ADeck::bu_Ok_Click);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons.Help, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("54")); });
    // The fields have to be registered before Form_Load, whose last step takes their starting
    // values.
    m_shown.Add(QStringLiteral("Text :"), ed_Text);
    m_shown.Add(QStringLiteral("Text (2. Zeile)"), ed_Text2);
    m_shown.Add(QStringLiteral("Schriftart :"), cb_Font);
    m_shown.Add(QStringLiteral("Schriftgröße"), cb_Fontsize);
    m_shown.Add(ch_Fett->text(), ch_Fett);
    m_shown.Add(QStringLiteral("Anzahl :"), cb_Anzahl);
    Form_Load();
}

dlg_ADeck::~dlg_ADeck()
{
    // The child widgets are deleted by the QWidget destructor, when the members of this class are
    // already gone. Cutting their connections first keeps a late signal from reaching a
    // half-destroyed dialog.
    forms::DisconnectChildren(this);
}

void dlg_ADeck::Form_Load()
{
    try {
        ed_Text->setText(QStringLiteral("Schulbericht"));
        // Steps of 1, then of 2, then four large sizes: 21 entries. Each number is also stored as
        // item data, and both the default and print() go by that data, so sizes can be added
        // without counting positions.
        for (int size = 6; size <= 16; ++size)
            cb_Fontsize->addItem(QString::number(size), size);
        for (int size = 18; size <= 28; size += 2)
            cb_Fontsize->addItem(QString::number(size), size);
        for (int size : {36, 48, 60, 72})
            cb_Fontsize->addItem(QString::number(size), size);
        cb_Fontsize->setCurrentIndex(cb_Fontsize->findData(20));
        for (int n = 1; n <= 100; ++n)
            cb_Anzahl->addItem(QString::number(n), n);
        cb_Anzahl->setCurrentIndex(0);
        // The printer's fonts in German order; "Arial" where the printer has it, else the first.
        if (mod_Main::gobjSystem)
            cb_Font->addItems(mod_Main::gobjSystem->PrinterFontList());
        // MatchFixedString ignores case, so "ARIAL" is found as well. With an empty list, index 0
        // selects nothing and currentText() stays empty.
        const int arial = cb_Font->findText(QStringLiteral("Arial"), Qt::MatchFixedString);
        cb_Font->setCurrentIndex(arial >= 0 ? arial : 0);
        // Comes after the defaults are set, so that they count as the starting state and not as
        // something typed.
        m_shown.Take();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("fLoad"));
    }
}

bool dlg_ADeck::PrintDeckblatt()
{
    // NoPrinter and NotDone both become false; an exception from print() passes on to the caller.
    return print() == Outcome::Printed;
}

dlg_ADeck::Outcome dlg_ADeck::print()
{
    PrintEngine* vpe = mobjVPEngine;
    clsApp* app = mod_Main::gobjApp;
    if (!vpe || !app)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Druckausgabe ist nicht bereit."),
                         Module);
    // A document left from an earlier job must not take up these pages, so the loop runs until
    // none is open.
    while (vpe->IsDocumentOpen())
        vpe->CloseDocument();
    vpe->OpenDocument();
    if (!app->IsPrinterOk(*vpe)) {
        vpe->CloseDocument();
        return Outcome::NoPrinter;
    }
    // A4, turned: 2970 wide, 2100 high, whatever page an earlier print left the engine with.
    vpe->setPageFormatFlag(-1);
    // Width and height are given upright; the orientation set after them turns the sheet, so x
    // runs up to 2970 in the writes below.
    vpe->setPageWidth(2100);
    vpe->setPageHeight(2970);
    vpe->setPageOrientation(2);
    vpe->setPageBreakMode(2);

    const QString text1 = ed_Text->text();
    const QString text2 = ed_Text2->text();
    const QString font = cb_Font->currentText();
    const int size = cb_Fontsize->currentData().toInt();
    const bool bold = ch_Fett->isChecked();
    const int sheets = cb_Anzahl->currentData().toInt();
    for (int i = 1; i <= sheets; ++i) {
        // The engine keeps bold across pages: each write sets it.
        vpe->setTextAlign(0);
        vpe->SetFont(QStringLiteral("arial"), 6);
        vpe->setBold(false);
        vpe->WriteText(200, 1900, 1000, 1950, ListPrintFrame::FooterNotice());
        vpe->setTextAlign(2);
        vpe->SetFont(font, size);
        vpe->setBold(bold);
        int y = TextTop;
        if (!text1.isEmpty()) {
            // The bottom is passed as -1 and the real one read back from LastBottom(), so a taller
            // first line pushes the second down: ending at 800, it puts the second at 850. With an
            // empty first line the second moves up to TextTop.
            vpe->WriteText(TextLeft, TextTop, TextRight, -1, text1);
            y = vpe->LastBottom() + 50;
        }
        if (!text2.isEmpty())
            vpe->WriteText(TextLeft, y, TextRight, -1, text2);
        // For 3 sheets this runs after the first and the second, so no blank page follows the
        // last.
        if (i < sheets)
            vpe->NewPage();
    }
    const bool printed = vpe->PrintDocument(false);
    vpe->CloseDocument();
    return printed ? Outcome::Printed : Outcome::NotDone;
}

// Printed and NoPrinter both close the dialog; NotDone and an exception leave it open. The outcome
// is declared outside the inner block so that the wait cursor is gone before accept() runs.
void dlg_ADeck::bu_Ok_Click()
{
    try {
        Outcome outcome;
        {
            forms::WaitCursor wait;
            outcome = print();
        }
        // A print that did not happen is no print: the teacher's lines, font and count stay for
        // another try.
        if (outcome != Outcome::NotDone)
            accept();
    } catch (...) {
        // An exception skips the closing step in print(), so it is made up for here. The QPointer
        // turns null when the engine is destroyed, hence the test.
        if (mobjVPEngine)
            mobjVPEngine->CloseDocument();
        CritErrorHandler::ShowCritError(Module, QStringLiteral("bu_Ok_Click"));
    }
}

QList<forms::TypedPart> dlg_ADeck::StoreAtEnd()
{
    return m_shown.Keep();
}
