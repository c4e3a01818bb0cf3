/*
 * Provides the common frame of the list printing dialogs: page setup, buttons, help and the link
 * to the print preview. InitFrame hands over the engine, settings and class that the other methods
 * use, so it has to come first. LoadPageSetup and StorePageSetup copy between the settings and the
 * page setup control, and NewTable turns the control's current values into a table for printing.
 * The first show event runs the dialog's own loading through addOwnFields and Form_Activate.
 */
#include "listprint/ListPrintFrame.h"

#include "app/TypedKept.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSettingsDruStnd.h"
#include "core/clsSystem.h"
#include "core/mod_Main.h"
#include "listprint/clsTable.h"
#include "model/clsKla.h"
#include "platform/base/Vb.h"
#include "platform/controls/PrPageSetup.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/Ui.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

ListPrintFrame::ListPrintFrame(const Kind& kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_kind(kind)
{
    setObjectName(kind.Name);
    setWindowTitle(kind.Caption);

    ppsPrPageSetup = new PrPageSetup(this);
    // picData sits inside the page setup's data page and is shown and hidden by that control's
    // signals, connected below.
    picData = new QWidget(ppsPrPageSetup->DataPage());
    picData->setObjectName(QStringLiteral("picData"));
    auto* dataLayout = new QVBoxLayout(ppsPrPageSetup->DataPage());
    dataLayout->addWidget(picData);
    connect(ppsPrPageSetup, &PrPageSetup::DataPageShown, picData, &QWidget::show);
    connect(ppsPrPageSetup, &PrPageSetup::DataPageHidden, picData, &QWidget::hide);

    cmdPrint = new QPushButton(kind.PrintCaption, this);
    cmdPrint->setObjectName(kind.PrintName);
    cmdPreview = new QPushButton(QStringLiteral("Vorschau..."), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdClose = new QPushButton(kind.CloseCaption, this);
    cmdClose->setObjectName(kind.CloseName);
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setEnabled(!kind.HelpTopic.isEmpty());
    // Without auto-default, pressing Enter in a field does not trigger one of these buttons, such
    // as printing.
    for (QPushButton* b : {cmdPrint, cmdPreview, cmdClose, cmdHelp})
        b->setAutoDefault(false);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintButton_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, [this] {
        // The shortcut works independently of the button, so it has to check for itself that there
        // is a help topic.
        if (cmdHelp->isEnabled())
            cmdHelp_Click();
    });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdPreview);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    buttons->addWidget(cmdHelp, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ppsPrPageSetup, 1);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint: the user cannot resize it, and it follows when its
    // contents change size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ListPrintFrame::~ListPrintFrame()
{
    // The base class deletes the child widgets only after this class's members are gone. A signal
    // sent at that point would reach lambdas that use those members, so the connections are cut
    // here.
    forms::DisconnectChildren(this);
}

ListPrintFrame::Kind ListPrintFrame::ClassListKind(const QString& name, const QString& caption,
                                                   const QString& helpTopic)
{
    Kind k;
    k.Name = name;
    k.Caption = caption;
    k.HelpTopic = helpTopic;
    // This flag decides whether LoadPageSetup offers the class text fields, and whether NewTable
    // and StoreAtEnd use the class.
    k.ClassList = true;
    k.PrintName = QStringLiteral("cmdOk");
    k.PrintCaption = QStringLiteral("&Ok");
    k.CloseName = QStringLiteral("cmdCancel");
    k.CloseCaption = QStringLiteral("Abbrechen");
    return k;
}

QString ListPrintFrame::FooterNotice()
{
    return QStringLiteral("Erstellt mit ") + Version::ProductName() + QStringLiteral(" (Orvandis)");
}

QString ListPrintFrame::JobName(const QString& what)
{
    return Version::ProductName() + QStringLiteral(" :  ") + what;
}

void ListPrintFrame::InitFrame(PrintEngine* vpe, clsSettings* settings, clsSettingsDruStnd* listSettings,
                               clsKla* kla)
{
    // The pointers are only stored, so the objects must live as long as the dialog uses them.
    // mobjSettings takes the list settings; from the general settings just the data path is kept,
    // empty when there are none.
    mobjVPEngine = vpe;
    mobjSettings = listSettings;
    mobjKla = kla;
    m_appDataPath = settings ? settings->AppDataPath() : QString();
}

void ListPrintFrame::LoadPageSetup()
{
    PrPageSetup& pps = *ppsPrPageSetup;
    if (mod_Main::gobjSystem)
        pps.SetFontNames(mod_Main::gobjSystem->PrinterFontList());
    if (clsSettingsDruStnd* s = mobjSettings) {
        pps.setListeFontName(s->ListeFontName());
        pps.setListeFontSize(s->ListeFontSize());
        pps.setListeFontBold(s->ListeFontBold());
        pps.setListeFontItalic(s->ListeFontItalic());
        pps.setHeadline(s->Headline());
        pps.setHeaderL(s->HeaderL());
        pps.setHeaderM(s->HeaderM());
        pps.setHeaderR(s->HeaderR());
        // The left footer comes from the program and not from the settings, which is why
        // StorePageSetup does not write it back.
        pps.setFooterL(FooterNotice());
        pps.setFooterR(s->FooterR());
        pps.setMarginHeader(s->MarginHeader());
        pps.setMarginTitle(s->MarginTitle());
        pps.setMarginT(s->MarginT());
        pps.setMarginL(s->MarginL());
        pps.setMarginR(s->MarginR());
        pps.setMarginB(s->MarginB());
        pps.setMarginFooter(s->MarginFooter());
    }
    if (m_kind.ClassList) {
        // The first argument is the name offered to the user, the second the placeholder put into
        // the text. NewTable passes the table the values for class, class teacher and school year.
        pps.AddTextField(QStringLiteral("Klasse"), QStringLiteral("%klasse%"));
        pps.AddTextField(QStringLiteral("Klassenlehrer"), QStringLiteral("%klassenlehrer%"));
        pps.AddTextField(QStringLiteral("Schuljahr"), QStringLiteral("%sjahr%"));
    }
}

void ListPrintFrame::StorePageSetup()
{
    clsSettingsDruStnd* s = mobjSettings;
    if (!s)
        return;
    const PrPageSetup& pps = *ppsPrPageSetup;
    s->setListeFontName(pps.ListeFontName());
    s->setListeFontSize(pps.ListeFontSize());
    s->setListeFontBold(pps.ListeFontBold());
    s->setListeFontItalic(pps.ListeFontItalic());
    s->setHeadline(pps.Headline());
    s->setHeaderL(pps.HeaderL());
    s->setHeaderM(pps.HeaderM());
    s->setHeaderR(pps.HeaderR());
    s->setFooterR(pps.FooterR());
    s->setMarginL(pps.MarginL());
    s->setMarginT(pps.MarginT());
    s->setMarginR(pps.MarginR());
    s->setMarginB(pps.MarginB());
    s->setMarginTitle(pps.MarginTitle());
    s->setMarginHeader(pps.MarginHeader());
    s->setMarginFooter(pps.MarginFooter());
}

bool ListPrintFrame::ConnectPageSetup()
{
    const bool connected = ppsPrPageSetup->Connect(mobjVPEngine, m_appDataPath);
    // Printing is possible only after a successful connection; calling this again after a failure
    // can enable the button.
    cmdPrint->setEnabled(connected);
    return connected;
}

std::unique_ptr<clsTable> ListPrintFrame::NewTable()
{
    auto table = std::make_unique<clsTable>();
    // Callers must check for null: a table that cannot be initialised is not returned.
    if (!table->Init(mobjVPEngine, mod_Main::gobjApp ? mod_Main::gobjApp->PrinterSetupFile() : QString()))
        return nullptr;
    const PrPageSetup& pps = *ppsPrPageSetup;
    table->setHeadline(pps.Headline());
    // The two switches have opposite meanings, hence the negation.
    table->setIsHeadlineOnAllPages(!pps.HeadlineFirstPageOnly());
    table->setKopfLi(pps.HeaderL());
    table->setKopfMi(pps.HeaderM());
    table->setKopfRe(pps.HeaderR());
    table->setFussLi(pps.FooterL());
    table->setFussMi(pps.FooterM());
    table->setFussRe(pps.FooterR());
    // The table counts in units a tenth the size of the page setup's, so a margin of 15 becomes
    // 150. All seven distances need the same factor.
    table->setLeft(pps.MarginL() * 10);
    table->setTop(pps.MarginT() * 10);
    table->setRandRight(pps.MarginR() * 10);
    table->setRandBottom(pps.MarginB() * 10);
    table->setRandHeadline(pps.MarginTitle() * 10);
    table->setRandKopf(pps.MarginHeader() * 10);
    table->setRandFuss(pps.MarginFooter() * 10);
    if (m_kind.ClassList && mobjKla) {
        table->setTextFieldKla(mobjKla->KlaBez());
        table->setTextFieldKlaLe(mobjKla->KlaLehrer());
        // School data that could not be read leave no format; the year is printed in the delivered one
        // ("2010 / 2011") rather than left out.
        const int format =
            mod_Main::gSJahrFormat >= 1 && mod_Main::gSJahrFormat <= 5 ? mod_Main::gSJahrFormat : 1;
        // A format of 3 is used as it is; 0 or 6 lies outside 1 to 5 and becomes 1.
        table->setTextFieldSJahr(mod_Main::GetSchuljahrText(mobjKla->SJahr(), format));
    }
    return table;
}

QString ListPrintFrame::ListFontName() const
{
    return ppsPrPageSetup->ListeFontName();
}

qint32 ListPrintFrame::ListFontSize() const
{
    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12.
    return qint32(Vb::RoundHalfEven(ppsPrPageSetup->ListeFontSize()));
}

bool ListPrintFrame::ListFontBold() const
{
    return ppsPrPageSetup->ListeFontBold();
}

bool ListPrintFrame::ListFontItalic() const
{
    return ppsPrPageSetup->ListeFontItalic();
}

void ListPrintFrame::ReportFailure(const QString& label) const
{
    CritErrorHandler::ShowCritError(m_kind.Name, label);
}

void ListPrintFrame::AdoptPreview()
{
    // Without an engine or an open preview there is nothing to join. done calls the counterpart,
    // LeaveDialog.
    if (PrintPreview* preview = mobjVPEngine ? mobjVPEngine->Preview() : nullptr)
        preview->JoinDialog(this);
}

void ListPrintFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before the work starts, so another show event during loading does not start it again. A
    // failed load is not repeated either.
    m_activated = true;
    // Qt does not support exceptions that leave an event handler, so a failure is reported here.
    try {
        forms::WaitCursor wait;
        // Paints the dialog at once, so that it is not left blank while the loading below keeps
        // the event loop waiting.
        repaint();
        ppsPrPageSetup->AddShown(m_shown);
        addOwnFields(m_shown);
        Form_Activate();
        // Take comes after Form_Activate so that it finds the fields as loading left them. If
        // loading throws, it is skipped.
        m_shown.Take();
    } catch (...) {
        ReportFailure(QStringLiteral("fActivate"));
    }
}

QString ListPrintFrame::TickedRows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // Only fully ticked top-level rows count; with none ticked the result is empty.
        if (item->checkState(0) != Qt::Checked)
            continue;
        // A width the list already shows in brackets („( auto )“) is named once: „Name (auto)“.
        QString width = item->text(1).simplified();
        // "( auto )" has 8 characters; the middle 6 are " auto ", which trims to "auto". "1,5 cm"
        // has no brackets and stays.
        if (width.startsWith(QLatin1Char('(')) && width.endsWith(QLatin1Char(')')))
            width = width.mid(1, width.size() - 2).trimmed();
        // Both texts go into a single arg call, so a "%2" inside a row's name is not taken for a
        // placeholder.
        rows << (width.isEmpty() ? item->text(0) : QStringLiteral("%1 (%2)").arg(item->text(0), width));
    }
    return rows.join(QStringLiteral(", "));
}

QList<forms::TypedPart> ListPrintFrame::StoreAtEnd()
{
    // Names the class the entries belong to; for other lists, or without a class, it stays empty.
    QStringList whose;
    if (m_kind.ClassList && mobjKla)
        whose << TypedKept::KlaText(*mobjKla);
    return m_shown.Keep(whose);
}

void ListPrintFrame::done(int result)
{
    // accept and reject both end in done, so each way of closing releases the preview, and does so
    // before the dialog is hidden.
    if (PrintPreview* preview = mobjVPEngine ? mobjVPEngine->Preview() : nullptr)
        preview->LeaveDialog();
    QDialog::done(result);
}

void ListPrintFrame::cmdHelp_Click()
{
    forms::ShowHelp(m_kind.HelpTopic);
}
