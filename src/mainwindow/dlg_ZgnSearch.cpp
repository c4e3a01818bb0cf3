/*
 * Turns one of five search ways into a result list and hands the picked row back as two IDs. Init
 * stores the starting values, the first show fills the fields from them, a radio button sets the
 * mode and unlocks the start button, and the start button runs Search and fills the list. The tree
 * lines and the rows in m_rows run in the same order, and the choice is read back by position, so
 * neither may be sorted or filtered alone. Replaced results wait in two lists until a timer or the
 * destructor frees them.
 */
#include "mainwindow/dlg_ZgnSearch.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsSearchZgns.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// After a new list has shown, the old result is freed once the window has been painted.
constexpr int FreeOldResultDelay = 100;

const QString StartText = QStringLiteral("Suchoption auswählen  --->  Suche starten");

// Blank text counts as empty, but text that is kept is returned untrimmed.
QString OrNone(const QString& text, const QString& none)
{
    return text.trimmed().isEmpty() ? none : text;
}

} // namespace

// Builds and connects the widgets only; nothing here depends on a class or pupil, which Init
// supplies later and Form_Load puts into the fields.
dlg_ZgnSearch::dlg_ZgnSearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_ZgnSearch"));
    setWindowTitle(QStringLiteral("Zeugnis suchen"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* frame = new QGroupBox(QStringLiteral("Suchoptionen :"), this);
    frame->setObjectName(QStringLiteral("fraOptions"));
    auto* options = new QVBoxLayout(frame);
    // The position of a caption is the search mode: optSearch_Click stores it and Search switches
    // on it, so reordering the captions means reordering both.
    const char* captions[5] = {"Aktueller Schüler im 1. Halbjahr", "Aktueller Schüler im letzten Schuljahr",
                               "Aktueller Schüler im gesamten Datenbestand",
                               "Schüler in aktueller Klasse :", "Alle Zeugnisse mit folgenden Kriterien:"};
    for (int i = 0; i < 5; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        m_opt[i]->setObjectName(QStringLiteral("optSearch_%1").arg(i));
        // clicked comes from the user, not from setChecked, and it also comes when the chosen
        // button is clicked again, which resets the criteria.
        connect(m_opt[i], &QRadioButton::clicked, this, [this, i] { optSearch_Click(i); });
        options->addWidget(m_opt[i]);
        if (i == 3) {
            m_cboKlaSchues = new QComboBox(frame);
            m_cboKlaSchues->setObjectName(QStringLiteral("cboKlaSchues"));
            auto* row = new QHBoxLayout;
            row->addSpacing(20);
            row->addWidget(m_cboKlaSchues, 1);
            options->addLayout(row);
        }
    }
    auto* crits = new QGridLayout;
    crits->setContentsMargins(20, 0, 0, 0);
    const auto addCrit = [&](int row, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, frame);
        label->setBuddy(field);
        crits->addWidget(label, row, 0);
        crits->addWidget(field, row, 1);
    };
    m_cboCritSJ = new QComboBox(frame);
    m_cboCritSJ->setObjectName(QStringLiteral("cboCritSJ"));
    m_cboCritHJ = new QComboBox(frame);
    m_cboCritHJ->setObjectName(QStringLiteral("cboCritHJ"));
    m_cboCritKlSt = new QComboBox(frame);
    m_cboCritKlSt->setObjectName(QStringLiteral("cboCritKlSt"));
    m_txtCritKlaBez = new QLineEdit(frame);
    m_txtCritKlaBez->setObjectName(QStringLiteral("txtCritKlaBez"));
    m_txtCritName = new QLineEdit(frame);
    m_txtCritName->setObjectName(QStringLiteral("txtCritName"));
    m_txtCritVorname = new QLineEdit(frame);
    m_txtCritVorname->setObjectName(QStringLiteral("txtCritVorname"));
    addCrit(0, QStringLiteral("Schuljahr :"), m_cboCritSJ);
    addCrit(1, QStringLiteral("Halbjahr :"), m_cboCritHJ);
    addCrit(2, QStringLiteral("Klassenstufe :"), m_cboCritKlSt);
    addCrit(3, QStringLiteral("Klasse :"), m_txtCritKlaBez);
    addCrit(4, QStringLiteral("Name :"), m_txtCritName);
    addCrit(5, QStringLiteral("Vorname :"), m_txtCritVorname);
    options->addLayout(crits);
    options->addStretch(1);

    auto* heading = new QLabel(QStringLiteral(" Suchergebnis"), this);
    heading->setObjectName(QStringLiteral("lblResult"));
    heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_lvwResult = new QTreeWidget(this);
    m_lvwResult->setObjectName(QStringLiteral("lvwResult"));
    m_lvwResult->setRootIsDecorated(false);
    m_lvwResult->setAllColumnsShowFocus(true);
    m_lvwResult->setHeaderLabels({QStringLiteral("Schuljahr"), QStringLiteral("Hj."),
                                  QStringLiteral("Klasse"), QStringLiteral("Name"),
                                  QStringLiteral("Vorname")});
    m_lvwResult->header()->setStretchLastSection(true);
    // Room for a school year, a class and two names side by side.
    m_lvwResult->setMinimumWidth(forms::TwipsToPixelsX(5600));
    m_picMsg = new QWidget(this);
    m_picMsg->setObjectName(QStringLiteral("picMsg"));
    m_picMsg->setAutoFillBackground(true);
    m_lblMsg = new QLabel(m_picMsg);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setAlignment(Qt::AlignCenter);
    m_lblMsg->setWordWrap(true);
    m_lblMsg->setStyleSheet(QStringLiteral("color: blue;"));
    (new QVBoxLayout(m_picMsg))->addWidget(m_lblMsg);
    // The list and the message share one place, so showing a message hides the list without
    // emptying it.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_lvwResult);
    m_stack->addWidget(m_picMsg);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(heading);
    right->addWidget(m_stack, 1);

    m_cmdStart = new QPushButton(QStringLiteral("Suche starten"), this);
    m_cmdStart->setObjectName(QStringLiteral("cmdStart"));
    m_cmdShowZgn = new QPushButton(QStringLiteral("Zeugnisdaten anzeigen"), this);
    m_cmdShowZgn->setObjectName(QStringLiteral("cmdShowZgn"));
    m_cmdClose = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default on, QDialog would let Enter in a criteria field press one of these
    // buttons.
    for (QPushButton* b : {m_cmdStart, m_cmdShowZgn, m_cmdClose})
        b->setAutoDefault(false);
    connect(m_cmdStart, &QPushButton::clicked, this, &dlg_ZgnSearch::cmdStart_Click);
    connect(m_cmdShowZgn, &QPushButton::clicked, this, &dlg_ZgnSearch::cmdShowZgn_Click);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double click does the same as the button and follows its enabled state, so it does nothing
    // while no result may be opened.
    connect(m_lvwResult, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_cmdShowZgn->isEnabled())
            cmdShowZgn_Click();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(frame, 0);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdStart);
    buttons->addWidget(m_cmdShowZgn);
    buttons->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // The size is the larger of the fixed measure and what the layout asks for, in each direction,
    // so larger fonts do not cut off the fields.
    resize(QSize(forms::TwipsToPixelsX(9288), forms::TwipsToPixelsY(5952)).expandedTo(sizeHint()));
}

dlg_ZgnSearch::~dlg_ZgnSearch()
{
    forms::DisconnectChildren(this);
    // Lines already taken out of the tree no longer belong to it, and the pending timer does not
    // fire once the dialog is gone, so they are freed here.
    freeOldResult();
}

void dlg_ZgnSearch::freeOldResult()
{
    // Clearing the lists after the delete makes a second call harmless, as when two timers are
    // pending or the destructor follows one.
    qDeleteAll(m_oldLines);
    m_oldLines.clear();
    m_oldRows.clear();
}

// As wide as the widest entry of each of the first four columns, measured over every row. The
// view's own fitting asks its delegate for every cell, which takes longer than the search itself;
// the texts repeat (school years, levels, the same name), so each distinct text is measured once
// and only the widest row is handed to the delegate.
void dlg_ZgnSearch::fitColumns()
{
    const QFontMetrics metrics(m_lvwResult->font());
    // Shared by all four columns, since the advance depends only on the text and the one font.
    QHash<QString, int> advance;
    for (int c = 0; c < 4; ++c) {
        QTreeWidgetItem* widest = nullptr;
        // Starting at -1 lets a row with empty text, whose advance is 0, still become the widest,
        // so a column of blanks is measured too. Among equally wide texts the first row stays.
        int widestAdvance = -1;
        for (int i = 0, n = m_lvwResult->topLevelItemCount(); i < n; ++i) {
            QTreeWidgetItem* item = m_lvwResult->topLevelItem(i);
            const QString text = item->text(c);
            auto known = advance.constFind(text);
            if (known == advance.cend())
                known = advance.insert(text, metrics.horizontalAdvance(text));
            if (*known > widestAdvance) {
                widestAdvance = *known;
                widest = item;
            }
        }
        // The heading sets the smallest width; with no rows at all it is the only measure. The
        // fifth column is left out because it stretches over the remaining space.
        int width = m_lvwResult->header()->isHidden() ? 0 : m_lvwResult->header()->sectionSizeHint(c);
        if (widest)
            width =
                std::max(width, m_lvwResult->sizeHintForIndex(m_lvwResult->indexFromItem(widest, c)).width());
        m_lvwResult->setColumnWidth(c, width);
    }
}

// Only the pointer to the class is kept, so the class must outlive the dialog's use. The fields
// are filled at the first show; a later call does not refill them.
void dlg_ZgnSearch::Init(clsKla* rActKla, const QString& vActSchueName, const QString& vActSchueVorname)
{
    m_kla = rActKla;
    m_name = vActSchueName;
    m_vorname = vActSchueVorname;
}

void dlg_ZgnSearch::showEvent(QShowEvent* event)
{
    // A show event can come more than once, for example after hiding the dialog; loading again
    // would wipe the chosen criteria and the message or list on view.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void dlg_ZgnSearch::Form_Load()
{
    m_doShow = false;
    // Searching by the shown pupil needs a name to search for: blanks would find every nameless pupil.
    const bool named = !m_name.trimmed().isEmpty() && !m_vorname.trimmed().isEmpty();
    const qint32 klaSt = m_kla ? m_kla->KlaSt() : 0;
    const qint32 hj = m_kla ? m_kla->HJahr() : 0;
    clsSchues* schues = m_kla ? m_kla->Schues().get() : nullptr;
    const qint32 count = schues ? schues->Count() : 0;
    // Mode 0 looks for the first half-year's report and so needs the class to be in its second:
    // level 3 in half-year 2 enables it, level 3 in half-year 1 does not.
    m_opt[0]->setEnabled(m_kla && named && klaSt > 1 && hj == 2);
    // Mode 1 searches one level lower. From level 1 that would be 0, the value the free criteria
    // pass for "( Alle )".
    m_opt[1]->setEnabled(m_kla && named && klaSt > 1);
    m_opt[2]->setEnabled(named);
    m_opt[3]->setEnabled(count > 0);
    m_opt[4]->setEnabled(true);
    m_cboKlaSchues->clear();
    // Pupils are counted from 1 but combo box entries from 0, so entry 0 is pupil 1; Search adds
    // the 1 back. Every pupil needs an entry, even a nameless one, or the positions would shift.
    for (qint32 i = 1; i <= count; ++i) {
        const auto schue = schues->Item(i);
        m_cboKlaSchues->addItem(OrNone(schue->Name(), QStringLiteral("(Kein Name)")) + QStringLiteral(",  ") +
                                OrNone(schue->Vorname(), QStringLiteral("(Kein Vorname)")));
    }
    mod_Main::FillListeSJ(m_cboCritSJ, true);
    m_cboCritHJ->clear();
    // The entry's index is the search value itself: 0 for all, 1 and 2 for the half-years. The
    // levels below work the same way, so entries must not be reordered or left out.
    m_cboCritHJ->addItems({QStringLiteral("( Alle )"), QStringLiteral("1. HJ"), QStringLiteral("2. HJ")});
    m_cboCritKlSt->clear();
    m_cboCritKlSt->addItem(QStringLiteral("( Alle )"));
    for (int i = 1; i <= 9; ++i)
        m_cboCritKlSt->addItem(QString::number(i));
    // Must follow the filling: a combo box selects its first entry when it is filled from empty,
    // and the reset takes that selection away again.
    ResetCrits();
    m_cmdStart->setEnabled(false);
    m_cmdShowZgn->setEnabled(false);
    ShowMsg(StartText);
}

// Leaves every criterion blank and disabled, so each mode starts from the same state and enables
// only its own fields. Index -1 shows no entry.
void dlg_ZgnSearch::ResetCrits()
{
    for (QComboBox* c : {m_cboKlaSchues, m_cboCritSJ, m_cboCritHJ, m_cboCritKlSt}) {
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
    for (QLineEdit* e : {m_txtCritKlaBez, m_txtCritName, m_txtCritVorname}) {
        e->clear();
        e->setEnabled(false);
    }
}

void dlg_ZgnSearch::optSearch_Click(int index)
{
    // Comes first, or the fields of the mode chosen before would stay enabled with their old
    // values.
    ResetCrits();
    m_mode = index;
    if (index == 3) {
        m_cboKlaSchues->setEnabled(true);
        m_cboKlaSchues->setCurrentIndex(0);
    } else if (index == 4) {
        for (QComboBox* c : {m_cboCritSJ, m_cboCritHJ, m_cboCritKlSt}) {
            c->setEnabled(true);
            c->setCurrentIndex(0);
        }
        for (QLineEdit* e : {m_txtCritKlaBez, m_txtCritName, m_txtCritVorname})
            e->setEnabled(true);
    }
    // Enabled only from the first choice on, so a search does not start while m_mode is still -1.
    m_cmdStart->setEnabled(true);
}

void dlg_ZgnSearch::ShowMsg(const QString& text)
{
    m_lblMsg->setText(text);
    m_stack->setCurrentWidget(m_picMsg);
}

std::shared_ptr<clsSearchZgns> dlg_ZgnSearch::Search()
{
    clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
    switch (m_mode) {
    case 0:
        // For a pupil of 3b in the second half-year this asks for 3b in the same school year,
        // half-year 1.
        return zgn->GetAllZgnsByCrit(m_kla->SJahr(), 1, m_kla->KlaSt(), m_kla->KlaBez(), m_name, m_vorname);
    case 1:
        // Half-year 0 asks for both halves. A pupil now at level 3 is looked up at level 2 of the
        // previous school year, without regard to the class name.
        return zgn->GetAllZgnsByCrit(mod_Main::GetPrevSchuljahr(m_kla->SJahr()), 0, m_kla->KlaSt() - 1,
                                     QString(), m_name, m_vorname);
    case 2:
        return zgn->GetAllZgnsByCrit(0, 0, 0, QString(), m_name, m_vorname);
    case 3: {
        // This way asks no database: the single row is put together from the open class and the
        // picked pupil, in the same shape as a search result, so the caller treats all modes
        // alike.
        auto rows = std::make_shared<clsSearchZgns>();
        const auto schue = m_kla->Schues()->Item(m_cboKlaSchues->currentIndex() + 1);
        if (!schue)
            return rows;
        const auto row = rows->AddNew(m_kla->KlaID(), schue->SchueID());
        row->setSJahr(m_kla->SJahr());
        row->setHJahr(m_kla->HJahr());
        row->setKlaSt(m_kla->KlaSt());
        row->setKlaBez(m_kla->KlaBez());
        row->setName(schue->Name());
        row->setVorname(schue->Vorname());
        return rows;
    }
    case 4:
        // The year comes from the entry's data, while half-year and level are the entry's index;
        // max turns "no selection" (-1) into 0, which stands for all.
        return zgn->GetAllZgnsByCrit(m_cboCritSJ->currentData().toInt(),
                                     std::max(0, m_cboCritHJ->currentIndex()),
                                     std::max(0, m_cboCritKlSt->currentIndex()), m_txtCritKlaBez->text(),
                                     m_txtCritName->text(), m_txtCritVorname->text());
    default:
        return nullptr;
    }
}

void dlg_ZgnSearch::cmdStart_Click()
{
    // Both buttons stay off while the list and m_rows are being exchanged, so no row of the old
    // result can be opened.
    m_cmdStart->setEnabled(false);
    m_cmdShowZgn->setEnabled(false);
    ShowMsg(QStringLiteral("Datenbank wird durchsucht . . ."));
    // Search blocks the event loop, so the message has to be painted right now; an ordinary update
    // would appear only after the search.
    repaint();
    // The old result leaves the list at once but is freed only a moment after the new list shows:
    // taking thousands of rows apart would hold up the next, small search.
    m_oldLines += m_lvwResult->invisibleRootItem()->takeChildren();
    if (m_rows)
        m_oldRows.append(std::exchange(m_rows, nullptr));
    {
        // The inner block ends the hourglass as soon as the search returns, also when it throws.
        forms::WaitCursor wait;
        m_rows = Search();
    }
    if (!m_rows) {
        // The facade has told the user; the dialog offers a new search as at the start.
        ShowMsg(StartText);
    } else if (m_rows->Count() > 0) {
        QList<QTreeWidgetItem*> lines;
        lines.reserve(m_rows->Count());
        for (const auto& row : *m_rows)
            lines << new QTreeWidgetItem(QStringList{mod_Main::GetSchuljahrText(row->SJahr(), 1),
                                                     QString::number(row->HJahr()), row->KlaBez(),
                                                     row->Name(), row->Vorname()});
        // The lines are collected and added in one call, which spares the view an update for each
        // row.
        m_lvwResult->addTopLevelItems(lines);
        fitColumns();
        m_stack->setCurrentWidget(m_lvwResult);
        // Selecting the first line gives the show button a row to work on at once.
        m_lvwResult->setCurrentItem(m_lvwResult->topLevelItem(0));
        m_cmdShowZgn->setEnabled(true);
        m_cmdShowZgn->setFocus();
    } else {
        ShowMsg(QStringLiteral("Keine Zeugnisse gefunden."));
        m_cmdClose->setFocus();
    }
    // Reached after a failed, an empty and a successful search alike, so another search can
    // follow.
    m_cmdStart->setEnabled(true);
    // After two quick searches the first timer may free both old results, and the second then
    // finds empty lists.
    if (!m_oldLines.isEmpty() || !m_oldRows.isEmpty())
        QTimer::singleShot(FreeOldResultDelay, this, &dlg_ZgnSearch::freeOldResult);
}

void dlg_ZgnSearch::cmdShowZgn_Click()
{
    // Without a current line the index is -1 and the click has no effect.
    const int line = m_lvwResult->indexOfTopLevelItem(m_lvwResult->currentItem());
    if (!m_rows || line < 0 || line >= m_rows->Count())
        return;
    const auto row = m_rows->Item(line + 1);
    if (!row)
        return;
    // The IDs are set before accept() ends the dialog; the caller reads them afterwards, and only
    // when DoShowZgnData is true, which it is not after a cancel.
    m_selKlaID = row->KlaID();
    m_selSchueID = row->SchueID();
    m_doShow = true;
    accept();
}
