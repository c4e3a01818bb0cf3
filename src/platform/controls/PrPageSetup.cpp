/*
 * Lets the user set font, margins, headline and header and footer texts for a printed list, on
 * tabs beside a first page that the host fills. The widgets themselves hold the settings: getters
 * read them and setters write them, with no second copy to keep in step. Font size and margins are
 * pairs of an UpDown, which holds the number, and a text field, which only shows it formatted. The
 * event filter remembers the text field last focused, so that the field menu knows where to insert
 * a placeholder. Tab changes go through pageChanged, which tells the host when its page appears or
 * disappears.
 */
#include "platform/controls/PrPageSetup.h"

#include "platform/forms/ShownFields.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Upper limit in whole millimetres, shared by the page margins and the distances from the page
// edge.
constexpr int MarginMax = 100;
// The font size in half points: 6 to 72 by 0.5.
constexpr int HalfPointsMin = 12;
constexpr int HalfPointsMax = 144;

// Uses the default locale, so the decimal sign follows it: under a German locale 10.5 gives "10,5"
// and 15 gives "15,0".
QString oneDecimal(double value)
{
    return QLocale().toString(value, 'f', 1);
}

} // namespace

PrPageSetup::PrPageSetup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ppsPrPageSetup"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabPageSetup"));

    // "Daten": the host's page.
    m_dataPage = new QWidget(m_tabs);
    m_dataPage->setObjectName(QStringLiteral("pageData"));
    // Added first, so the data page has index 0; pageChanged depends on that.
    m_tabs->addTab(m_dataPage, QStringLiteral("Daten"));

    // "Schrift"
    auto* fontPage = new QWidget(m_tabs);
    fontPage->setObjectName(QStringLiteral("pageFont"));
    m_fontName = new QComboBox(fontPage);
    m_fontName->setObjectName(QStringLiteral("cboFontName"));
    m_fontName->setMinimumContentsLength(24);
    m_fontSizeField = UpDown::MakeField(QStringLiteral("txtFontSize"), QStringLiteral("100,0 mm"), fontPage);
    m_fontSize = new UpDown(fontPage);
    m_fontSize->setObjectName(QStringLiteral("udFontSize"));
    m_fontSize->setRange(HalfPointsMin, HalfPointsMax);
    m_fontSize->setIncrement(1);
    // 20 half points are 10 points. The explicit showFontSize fills the text field now, as Change
    // is connected only afterwards.
    m_fontSize->setValue(20);
    showFontSize();
    connect(m_fontSize, &UpDown::Change, this, [this] { showFontSize(); });
    m_bold = new QCheckBox(QStringLiteral("&Fett"), fontPage);
    m_bold->setObjectName(QStringLiteral("chkFontBold"));
    m_italic = new QCheckBox(QStringLiteral("&Kursiv"), fontPage);
    m_italic->setObjectName(QStringLiteral("chkFontItalic"));
    auto* fontGrid = new QGridLayout;
    auto* fontLabel = new QLabel(QStringLiteral("Schrift&art :"), fontPage);
    fontLabel->setBuddy(m_fontName);
    fontGrid->addWidget(fontLabel, 0, 0);
    fontGrid->addWidget(m_fontName, 0, 1, 1, 3);
    fontGrid->addWidget(new QLabel(QStringLiteral("Schriftgröße :"), fontPage), 1, 0);
    fontGrid->addWidget(m_fontSizeField, 1, 1);
    fontGrid->addWidget(m_fontSize, 1, 2);
    fontGrid->setColumnStretch(3, 1);
    fontGrid->addWidget(m_bold, 2, 1, 1, 3);
    fontGrid->addWidget(m_italic, 3, 1, 1, 3);
    auto* fontBox = new QGroupBox(QStringLiteral("Schrift der Liste"), fontPage);
    fontBox->setLayout(fontGrid);
    auto* fontLayout = new QVBoxLayout(fontPage);
    fontLayout->addWidget(fontBox);
    fontLayout->addStretch();
    m_tabs->addTab(fontPage, QStringLiteral("Schrift"));

    // "Ränder"
    auto* marginPage = new QWidget(m_tabs);
    marginPage->setObjectName(QStringLiteral("pageMargins"));
    m_marginT = addMargin(QStringLiteral("MarginT"));
    m_marginB = addMargin(QStringLiteral("MarginB"));
    m_marginL = addMargin(QStringLiteral("MarginL"));
    m_marginR = addMargin(QStringLiteral("MarginR"));
    m_marginHeader = addMargin(QStringLiteral("MarginHeader"));
    m_marginTitle = addMargin(QStringLiteral("MarginTitle"));
    m_marginFooter = addMargin(QStringLiteral("MarginFooter"));
    // Builds one group of rows: caption, text field, UpDown. addMargin created the widgets as
    // children of the control itself, so they are moved to the margin page here. The empty fourth
    // column takes the spare width and keeps the three others together.
    const auto marginGrid = [marginPage](const QList<std::pair<QString, Margin>>& rows) {
        auto* grid = new QGridLayout;
        int r = 0;
        for (const auto& [caption, m] : rows) {
            m.field->setParent(marginPage);
            m.spin->setParent(marginPage);
            grid->addWidget(new QLabel(caption, marginPage), r, 0);
            grid->addWidget(m.field, r, 1);
            grid->addWidget(m.spin, r, 2);
            ++r;
        }
        grid->setColumnStretch(3, 1);
        return grid;
    };
    auto* pageBox = new QGroupBox(QStringLiteral("Seitenränder"), marginPage);
    pageBox->setLayout(marginGrid({{QStringLiteral("Oben :"), m_marginT},
                                   {QStringLiteral("Unten :"), m_marginB},
                                   {QStringLiteral("Links :"), m_marginL},
                                   {QStringLiteral("Rechts :"), m_marginR}}));
    auto* distBox = new QGroupBox(QStringLiteral("Abstand vom Seitenrand"), marginPage);
    distBox->setLayout(marginGrid({{QStringLiteral("Kopfzeile :"), m_marginHeader},
                                   {QStringLiteral("Überschrift :"), m_marginTitle},
                                   {QStringLiteral("Fußzeile :"), m_marginFooter}}));
    auto* marginLayout = new QHBoxLayout(marginPage);
    marginLayout->addWidget(pageBox, 0, Qt::AlignTop);
    marginLayout->addWidget(distBox, 0, Qt::AlignTop);
    marginLayout->addStretch();
    m_tabs->addTab(marginPage, QStringLiteral("Ränder"));

    // "Kopf- und Fußzeilen"
    auto* textPage = new QWidget(m_tabs);
    textPage->setObjectName(QStringLiteral("pageTexts"));
    m_headline = textField(QStringLiteral("txtHeadline"));
    m_firstPageOnly = new QCheckBox(QStringLiteral("Überschrift nur auf der &ersten Seite"), textPage);
    m_firstPageOnly->setObjectName(QStringLiteral("chkHeadlineFirstPageOnly"));
    m_firstPageOnly->setChecked(true);
    m_headerL = textField(QStringLiteral("txtHeaderL"));
    m_headerM = textField(QStringLiteral("txtHeaderM"));
    m_headerR = textField(QStringLiteral("txtHeaderR"));
    m_footerL = textField(QStringLiteral("txtFooterL"));
    m_footerM = textField(QStringLiteral("txtFooterM"));
    m_footerR = textField(QStringLiteral("txtFooterR"));
    // The place for a placeholder as long as no text field has had the focus.
    m_lastText = m_headerL;
    // The menu must exist before the AddTextField calls below, which add their entries to it.
    m_fieldMenu = new QMenu(this);
    m_fieldMenu->setObjectName(QStringLiteral("mnuFields"));
    AddTextField(QStringLiteral("Seitenzahl"), QStringLiteral("%seite%"));
    AddTextField(QStringLiteral("Datum"), QStringLiteral("%datum%"));
    m_insertField = new QPushButton(QStringLiteral("Feld einfügen"), textPage);
    m_insertField->setObjectName(QStringLiteral("cmdInsertField"));
    m_insertField->setMenu(m_fieldMenu);

    auto* headBox = new QGroupBox(QStringLiteral("Überschrift"), textPage);
    auto* headLayout = new QVBoxLayout(headBox);
    m_headline->setParent(headBox);
    m_firstPageOnly->setParent(headBox);
    headLayout->addWidget(m_headline);
    headLayout->addWidget(m_firstPageOnly);
    auto* linesBox = new QGroupBox(QStringLiteral("Kopf- und Fußzeile"), textPage);
    auto* lines = new QGridLayout(linesBox);
    lines->addWidget(new QLabel(QStringLiteral("links"), linesBox), 0, 1);
    lines->addWidget(new QLabel(QStringLiteral("Mitte"), linesBox), 0, 2);
    lines->addWidget(new QLabel(QStringLiteral("rechts"), linesBox), 0, 3);
    lines->addWidget(new QLabel(QStringLiteral("Kopfzeile :"), linesBox), 1, 0);
    lines->addWidget(new QLabel(QStringLiteral("Fußzeile :"), linesBox), 2, 0);
    const QList<QLineEdit*> cells{m_headerL, m_headerM, m_headerR, m_footerL, m_footerM, m_footerR};
    for (int i = 0; i < cells.size(); ++i) {
        cells.at(i)->setParent(linesBox);
        cells.at(i)->setMinimumWidth(150);
        // Three fields a row, below the column captions and right of the row captions: i = 4, the
        // middle footer, gives row 1 + 4 / 3 = 2 and column 1 + 4 % 3 = 2.
        lines->addWidget(cells.at(i), 1 + i / 3, 1 + i % 3);
    }
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(
        new QLabel(QStringLiteral("Felder werden beim Drucken durch ihren Wert ersetzt."), linesBox));
    fieldRow->addStretch();
    fieldRow->addWidget(m_insertField);
    lines->addLayout(fieldRow, 3, 0, 1, 4);
    auto* textLayout = new QVBoxLayout(textPage);
    textLayout->addWidget(headBox);
    textLayout->addWidget(linesBox);
    textLayout->addStretch();
    m_tabs->addTab(textPage, QStringLiteral("Kopf- und Fußzeilen"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // Connected only after the tabs are added. The first addTab already makes its page current,
    // and the host is not to get page signals while the control is being built.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });

    // Follows the layout on screen. The text fields were created before being moved into their
    // boxes, so their order is set out here link by link, ending at the insert button.
    setTabOrder(m_fontName, m_bold);
    setTabOrder(m_bold, m_italic);
    setTabOrder(m_headline, m_firstPageOnly);
    setTabOrder(m_firstPageOnly, m_headerL);
    setTabOrder(m_headerL, m_headerM);
    setTabOrder(m_headerM, m_headerR);
    setTabOrder(m_headerR, m_footerL);
    setTabOrder(m_footerL, m_footerM);
    setTabOrder(m_footerM, m_footerR);
    setTabOrder(m_footerR, m_insertField);
}

// Each text field that may receive a placeholder comes from here, because the event filter
// installed here is what makes it known to insertField.
QLineEdit* PrPageSetup::textField(const QString& name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->installEventFilter(this);
    return field;
}

PrPageSetup::Margin PrPageSetup::addMargin(const QString& name)
{
    Margin m;
    m.field = UpDown::MakeField(QStringLiteral("txt") + name, QStringLiteral("100,0 mm"), this);
    m.spin = new UpDown(this);
    m.spin->setObjectName(QStringLiteral("ud") + name);
    m.spin->setRange(0, MarginMax);
    m.spin->setIncrement(1);
    // The lambda holds its own copy of m, that is, of the two widget pointers. A reference would
    // dangle, since the local m ends with this method.
    connect(m.spin, &UpDown::Change, this, [this, m] { showMargin(m); });
    // Shows the starting value at once, without waiting for a first change.
    showMargin(m);
    return m;
}

// Only notes which line edit gets the focus and passes the event on, so the field behaves as
// usual. When the focus moves to the insert button, m_lastText still names the field used before.
bool PrPageSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            m_lastText = field;
    return QWidget::eventFilter(watched, event);
}

// --- font ---------------------------------------------------------------------------------------------

void PrPageSetup::SetFontNames(const QStringList& names)
{
    // Read before clear, which empties the selection. The choice thus survives a change of the
    // list: if the new names lack it, setListeFontName puts it back at the top. With nothing
    // chosen before, the combo box selects the first new name by itself.
    const QString current = ListeFontName();
    m_fontName->clear();
    m_fontName->addItems(names);
    if (!current.isEmpty())
        setListeFontName(current);
}

QStringList PrPageSetup::FontNames() const
{
    QStringList names;
    for (int i = 0; i < m_fontName->count(); ++i)
        names << m_fontName->itemText(i);
    return names;
}

QString PrPageSetup::ListeFontName() const
{
    return m_fontName->currentText();
}

void PrPageSetup::setListeFontName(const QString& name)
{
    // MatchFixedString ignores case, so a stored "arial" selects the entry "Arial" instead of
    // adding a second one.
    int index = m_fontName->findText(name, Qt::MatchFixedString);
    if (index < 0 && !name.isEmpty()) {
        // A stored font the printer does not offer now is kept, not replaced.
        m_fontName->insertItem(0, name);
        index = 0;
    }
    // For an empty name without an entry the index is still -1, which clears the selection;
    // ListeFontName then returns an empty string.
    m_fontName->setCurrentIndex(index);
}

// The UpDown counts half points: a value of 21 is 10.5 points.
float PrPageSetup::ListeFontSize() const
{
    return float(m_fontSize->Value()) / 2.0f;
}

void PrPageSetup::setListeFontSize(float size)
{
    // Rounds to the nearest half point: 10.3 * 2 = 20.6 becomes 21, so 10.5 points; 10.2 * 2 =
    // 20.4 becomes 20, so 10 points. A size read back can therefore differ from the one set.
    m_fontSize->setValue(int(std::lround(double(size) * 2)));
    // Rewrites the text here, so the field is right whether or not setValue raises Change.
    showFontSize();
}

// Formats the value read back from the UpDown, not the one asked for, so the field shows what
// ListeFontSize returns.
void PrPageSetup::showFontSize()
{
    m_fontSizeField->setText(oneDecimal(ListeFontSize()));
}

bool PrPageSetup::ListeFontBold() const
{
    return m_bold->isChecked();
}

void PrPageSetup::setListeFontBold(bool on)
{
    m_bold->setChecked(on);
}

bool PrPageSetup::ListeFontItalic() const
{
    return m_italic->isChecked();
}

void PrPageSetup::setListeFontItalic(bool on)
{
    m_italic->setChecked(on);
}

// --- texts ---------------------------------------------------------------------------------------------

QString PrPageSetup::Headline() const
{
    return m_headline->text();
}

void PrPageSetup::setHeadline(const QString& text)
{
    m_headline->setText(text);
}

bool PrPageSetup::HeadlineFirstPageOnly() const
{
    return m_firstPageOnly->isChecked();
}

void PrPageSetup::setHeadlineFirstPageOnly(bool on)
{
    m_firstPageOnly->setChecked(on);
}

// The header and footer getters return the text as it stands in the field; a placeholder such as
// %seite% is not replaced here.
QString PrPageSetup::HeaderL() const
{
    return m_headerL->text();
}

// Setting a text from code leaves m_lastText alone; only the focus moves the place for
// placeholders.
void PrPageSetup::setHeaderL(const QString& text)
{
    m_headerL->setText(text);
}

QString PrPageSetup::HeaderM() const
{
    return m_headerM->text();
}

void PrPageSetup::setHeaderM(const QString& text)
{
    m_headerM->setText(text);
}

QString PrPageSetup::HeaderR() const
{
    return m_headerR->text();
}

void PrPageSetup::setHeaderR(const QString& text)
{
    m_headerR->setText(text);
}

QString PrPageSetup::FooterL() const
{
    return m_footerL->text();
}

void PrPageSetup::setFooterL(const QString& text)
{
    m_footerL->setText(text);
}

QString PrPageSetup::FooterM() const
{
    return m_footerM->text();
}

void PrPageSetup::setFooterM(const QString& text)
{
    m_footerM->setText(text);
}

QString PrPageSetup::FooterR() const
{
    return m_footerR->text();
}

void PrPageSetup::setFooterR(const QString& text)
{
    m_footerR->setText(text);
}

// The host can add placeholders of its own beside the two from the constructor. Each call appends
// an entry without looking for an equal one, so the same field added twice appears twice. The
// action keeps its own copy of the field text for the later click.
void PrPageSetup::AddTextField(const QString& caption, const QString& field)
{
    QAction* action = m_fieldMenu->addAction(caption + QStringLiteral("  ") + field);
    action->setObjectName(QStringLiteral("mnuField_") + field);
    connect(action, &QAction::triggered, this, [this, field] { insertField(field); });
}

void PrPageSetup::insertField(const QString& field)
{
    QLineEdit* target = m_lastText ? m_lastText.data() : m_headerL;
    // Inserts at the cursor and replaces a selection, if there is one.
    target->insert(field);
    // Returns the focus from the button to the text, so the user can type on behind the
    // placeholder.
    target->setFocus();
}

// --- margins -------------------------------------------------------------------------------------------

qint32 PrPageSetup::marginOf(const Margin& m) const
{
    return m.spin->Value();
}

// As with the font size, the text is refreshed explicitly and does not depend on setValue raising
// Change.
void PrPageSetup::setMargin(const Margin& m, qint32 mm)
{
    m.spin->setValue(mm);
    showMargin(m);
}

void PrPageSetup::showMargin(const Margin& m)
{
    // Margins are whole millimetres, shown with one decimal all the same: 15 becomes "15,0 mm"
    // under a German locale.
    m.field->setText(oneDecimal(m.spin->Value()) + QStringLiteral(" mm"));
}

qint32 PrPageSetup::MarginL() const
{
    return marginOf(m_marginL);
}

void PrPageSetup::setMarginL(qint32 mm)
{
    setMargin(m_marginL, mm);
}

qint32 PrPageSetup::MarginT() const
{
    return marginOf(m_marginT);
}

void PrPageSetup::setMarginT(qint32 mm)
{
    setMargin(m_marginT, mm);
}

qint32 PrPageSetup::MarginR() const
{
    return marginOf(m_marginR);
}

void PrPageSetup::setMarginR(qint32 mm)
{
    setMargin(m_marginR, mm);
}

qint32 PrPageSetup::MarginB() const
{
    return marginOf(m_marginB);
}

void PrPageSetup::setMarginB(qint32 mm)
{
    setMargin(m_marginB, mm);
}

// Title, header and footer values are distances from the page edge, as their group caption says.
// They are held apart from the four page margins: setting one changes none of the others.
qint32 PrPageSetup::MarginTitle() const
{
    return marginOf(m_marginTitle);
}

void PrPageSetup::setMarginTitle(qint32 mm)
{
    setMargin(m_marginTitle, mm);
}

qint32 PrPageSetup::MarginHeader() const
{
    return marginOf(m_marginHeader);
}

void PrPageSetup::setMarginHeader(qint32 mm)
{
    setMargin(m_marginHeader, mm);
}

qint32 PrPageSetup::MarginFooter() const
{
    return marginOf(m_marginFooter);
}

void PrPageSetup::setMarginFooter(qint32 mm)
{
    setMargin(m_marginFooter, mm);
}

// --- host ------------------------------------------------------------------------------------------------

bool PrPageSetup::Connect(PrintEngine* engine, const QString& dataFolder)
{
    // Both values are stored even when the engine is null; a false result then tells the host that
    // no engine is connected.
    m_engine = engine;
    m_dataFolder = dataFolder;
    return engine != nullptr;
}

bool PrPageSetup::IsDataPageShown() const
{
    return m_tabs->currentWidget() == m_dataPage;
}

// Takes the caption exactly as given to addTab, such as "Schrift" or "Ränder". With an unknown
// caption the current page stays. A real change runs through pageChanged and so may signal the
// host.
void PrPageSetup::ShowPage(const QString& caption)
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabText(i) == caption)
            m_tabs->setCurrentIndex(i);
}

void PrPageSetup::pageChanged(int index)
{
    // Only moves to or from page 0 count: 0 to 2 emits DataPageHidden, 2 to 0 DataPageShown, and 1
    // to 2 nothing.
    const bool wasData = m_lastPage == 0;
    // Updated before the signals, so that a handler which switches the page again finds the right
    // previous page.
    m_lastPage = index;
    if (index == 0 && !wasData)
        Q_EMIT DataPageShown();
    else if (index != 0 && wasData)
        Q_EMIT DataPageHidden();
}

// Registers the settings of the font, margin and text pages in tab order; the data page belongs to
// the host and is left out. For sizes and margins the text field is passed, not the UpDown. The
// captions are spelled out with their group, since "links" alone could be a margin, a header or a
// footer.
void PrPageSetup::AddShown(forms::ShownFields& fields) const
{
    fields.Add(QStringLiteral("Schrift&art :"), m_fontName);
    fields.Add(QStringLiteral("Schriftgröße :"), m_fontSizeField);
    fields.Add(m_bold->text(), m_bold);
    fields.Add(m_italic->text(), m_italic);
    const QString page = QStringLiteral("Seitenränder ");
    const QString dist = QStringLiteral("Abstand vom Seitenrand: ");
    fields.Add(page + QStringLiteral("oben"), m_marginT.field);
    fields.Add(page + QStringLiteral("unten"), m_marginB.field);
    fields.Add(page + QStringLiteral("links"), m_marginL.field);
    fields.Add(page + QStringLiteral("rechts"), m_marginR.field);
    fields.Add(dist + QStringLiteral("Kopfzeile"), m_marginHeader.field);
    fields.Add(dist + QStringLiteral("Überschrift"), m_marginTitle.field);
    fields.Add(dist + QStringLiteral("Fußzeile"), m_marginFooter.field);
    fields.Add(QStringLiteral("Überschrift"), m_headline);
    fields.Add(m_firstPageOnly->text(), m_firstPageOnly);
    fields.Add(QStringLiteral("Kopfzeile links"), m_headerL);
    fields.Add(QStringLiteral("Kopfzeile Mitte"), m_headerM);
    fields.Add(QStringLiteral("Kopfzeile rechts"), m_headerR);
    fields.Add(QStringLiteral("Fußzeile links"), m_footerL);
    fields.Add(QStringLiteral("Fußzeile Mitte"), m_footerM);
    fields.Add(QStringLiteral("Fußzeile rechts"), m_footerR);
}
