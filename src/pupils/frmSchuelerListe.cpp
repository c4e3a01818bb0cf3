/*
 * Shows a class's pupils in a list with entry fields below, which serve two modes: adding a pupil,
 * or changing the one loaded from the list. Init hands over the collection and the first show
 * fills the rows; from then on a row is tied to its pupil by the key it carries. Taking the fields
 * changes only the pupil object and its row. The database is written later by syncSchues: after a
 * deletion, on closing and at the end of the program. SetListButtons has to follow each change of
 * mode, because it reads the mode that SetEditMode sets.
 */
#include "pupils/frmSchuelerListe.h"

#include "app/TypedKept.h"
#include "core/CritErrorHandler.h"
#include "core/mod_Sys.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "reportforms/common/KonfessComboBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// Serves both as the dialog's object name and as the module name in its error reports.
const QString Form = QStringLiteral("frmSchuelerListe");
// Column 0 of a row carries the pupil's SchueID under this role. Rows are matched to pupils by it
// and not by the number shown, which has gaps after deletions.
const int KeyRole = Qt::UserRole;

// Limits for typing, in characters. setLimitedText raises them for a longer stored value and
// restores them when the field is next filled or emptied.
const int MaxName = 40;
const int MaxVorname = 30;
const int MaxGebDatum = 25;
const int MaxGebOrt = 50;

// Except for the birthplace, these texts also name the fields in m_shown and m_filled, so typed
// text that is handed back carries the label it stood under.
const QString CaptionName = QStringLiteral("Name :");
const QString CaptionVorname = QStringLiteral("Vorname :");
const QString CaptionGeschl = QStringLiteral("Geschl. :");
const QString CaptionKonf = QStringLiteral("Konfession :");
const QString CaptionGebDatum = QStringLiteral("Geboren am :");
const QString CaptionGebOrt = QStringLiteral("Geboren in :");

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(pal);
    label->setBuddy(buddy);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // No default button: Enter in a field moves the focus on; a button takes Enter only while it has
    // the focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLineEdit* field(const QString& name, int limit, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(limit);
    return e;
}

} // namespace

// Builds the widgets without any pupil data, which comes with Init and the first show. Tab order,
// trackers, event filters and connections need the finished widgets, so they follow the layout,
// and the closing SetEditMode switches buttons that must already exist.
frmSchuelerListe::frmSchuelerListe(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lvwSchues = new QTreeWidget(this);
    lvwSchues->setObjectName(QStringLiteral("lvwSchues"));
    lvwSchues->setRootIsDecorated(false);
    lvwSchues->setUniformRowHeights(true);
    lvwSchues->setAllColumnsShowFocus(true);
    lvwSchues->setSortingEnabled(false);
    lvwSchues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwSchues->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwSchues->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Vorname"),
                                QStringLiteral("Geschl."), QStringLiteral("Konfession"),
                                QStringLiteral("Geboren am"), QStringLiteral("Geboren in  (1. Zeile)"),
                                QStringLiteral("Geboren in  (2. Zeile)")});
    lvwSchues->headerItem()->setTextAlignment(3, Qt::AlignCenter);
    lvwSchues->header()->setSectionsMovable(false);
    // Widths in twips, one for each heading above. A new column has to be added to both lists and
    // to the loop's 8.
    const int widths[] = {400, 1440, 1440, 800, 1200, 1440, 3000, 3000};
    for (int c = 0; c < 8; ++c)
        lvwSchues->setColumnWidth(c, forms::TwipsToPixelsX(widths[c]));

    picListButtons = new QWidget(this);
    picListButtons->setObjectName(QStringLiteral("picListButtons"));
    picListButtons->setFixedWidth(forms::TwipsToPixelsX(1332));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("Löschen"), picListButtons);
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("Ändern"), picListButtons);
    auto* listButtons = new QVBoxLayout(picListButtons);
    listButtons->setContentsMargins(0, 0, 0, 0);
    listButtons->addWidget(cmdDelete);
    listButtons->addWidget(cmdEdit);
    listButtons->addStretch(1);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    txtName = field(QStringLiteral("txtName"), MaxName, picButtons);
    txtVorname = field(QStringLiteral("txtVorname"), MaxVorname, picButtons);
    optGeschl_0 = new QRadioButton(QStringLiteral("m."), picButtons);
    optGeschl_0->setObjectName(QStringLiteral("optGeschl_0"));
    optGeschl_1 = new QRadioButton(QStringLiteral("w."), picButtons);
    optGeschl_1->setObjectName(QStringLiteral("optGeschl_1"));
    grpGeschl = new QButtonGroup(this);
    grpGeschl->addButton(optGeschl_0, 0);
    grpGeschl->addButton(optGeschl_1, 1);
    // One of the two is checked from the start and the exclusive group keeps it so. That is why
    // takeFields can read the sex from optGeschl_0 alone.
    optGeschl_0->setChecked(true);
    cboKonf = new KonfessComboBox(picButtons);
    cboKonf->setObjectName(QStringLiteral("cboKonf"));
    txtGebDatum = field(QStringLiteral("txtGebDatum"), MaxGebDatum, picButtons);
    txtGebOrt1 = field(QStringLiteral("txtGebOrt1"), MaxGebOrt, picButtons);
    txtGebOrt2 = field(QStringLiteral("txtGebOrt2"), MaxGebOrt, picButtons);
    cmdAdd = button(QStringLiteral("cmdAdd"), QStringLiteral("Hinzufügen"), picButtons);
    cmdAccept = button(QStringLiteral("cmdAccept"), QStringLiteral("Übernehmen"), picButtons);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Verwerfen"), picButtons);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Schließen"), picButtons);
    cmdHelp = button(QStringLiteral("cmdHelp"), QStringLiteral("?"), picButtons);

    auto* sex = new QHBoxLayout;
    sex->addWidget(optGeschl_0);
    sex->addWidget(optGeschl_1);
    sex->addStretch(1);
    auto* fields = new QGridLayout;
    fields->addWidget(fieldLabel(CaptionName, txtName, picButtons), 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(fieldLabel(CaptionVorname, txtVorname, picButtons), 0, 2);
    fields->addWidget(txtVorname, 0, 3);
    fields->addWidget(fieldLabel(CaptionGeschl, optGeschl_0, picButtons), 0, 4);
    fields->addLayout(sex, 0, 5);
    fields->addWidget(fieldLabel(CaptionKonf, cboKonf, picButtons), 1, 0);
    fields->addWidget(cboKonf, 1, 1);
    fields->addWidget(fieldLabel(CaptionGebDatum, txtGebDatum, picButtons), 1, 2);
    fields->addWidget(txtGebDatum, 1, 3);
    fields->addWidget(fieldLabel(CaptionGebOrt, txtGebOrt1, picButtons), 2, 0);
    fields->addWidget(txtGebOrt1, 2, 1, 1, 3);
    fields->addWidget(txtGebOrt2, 3, 1, 1, 3);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 2);
    fields->setColumnStretch(5, 1);

    auto* line = new QFrame(picButtons);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* bottom = new QVBoxLayout(picButtons);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addLayout(fields);
    bottom->addWidget(line);
    bottom->addLayout(buttons);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lvwSchues, 0, 0);
    layout->addWidget(picListButtons, 0, 1);
    layout->addWidget(picButtons, 1, 0, 1, 2);
    layout->setRowStretch(0, 1);

    setTabOrder(lvwSchues, cmdDelete);
    setTabOrder(cmdDelete, cmdEdit);
    setTabOrder(cmdEdit, txtName);
    setTabOrder(txtName, txtVorname);
    setTabOrder(txtVorname, optGeschl_0);
    setTabOrder(optGeschl_0, optGeschl_1);
    setTabOrder(optGeschl_1, cboKonf);
    setTabOrder(cboKonf, txtGebDatum);
    setTabOrder(txtGebDatum, txtGebOrt1);
    setTabOrder(txtGebOrt1, txtGebOrt2);
    setTabOrder(txtGebOrt2, cmdAdd);
    setTabOrder(cmdAdd, cmdAccept);
    setTabOrder(cmdAccept, cmdCancel);
    setTabOrder(cmdCancel, cmdClose);
    setTabOrder(cmdClose, cmdHelp);

    // Both trackers watch the same fields. markShown renews the baseline of m_shown, while
    // m_filled is given none here, so its Changed names the fields that hold a value. Inside this
    // loop, fields means the tracker and not the grid layout above.
    for (forms::ShownFields* fields : {&m_shown, &m_filled}) {
        fields->Add(CaptionName, txtName);
        fields->Add(CaptionVorname, txtVorname);
        fields->Add(CaptionGeschl, {optGeschl_0, optGeschl_1});
        fields->Add(CaptionKonf, cboKonf);
        fields->Add(CaptionGebDatum, txtGebDatum);
        // The list's headings name the two lines.
        fields->Add(QStringLiteral("Geboren in (1. Zeile)"), txtGebOrt1);
        fields->Add(QStringLiteral("Geboren in (2. Zeile)"), txtGebOrt2);
    }

    // Return is caught at these widgets and turned into a move to the next one. The combo box and
    // its inner line edit are both watched, and enterMovesFocus treats them as one stop.
    for (QObject* o :
         std::initializer_list<QObject*>{txtName, txtVorname, optGeschl_0, optGeschl_1, cboKonf,
                                         cboKonf->lineEdit(), txtGebDatum, txtGebOrt1, txtGebOrt2})
        o->installEventFilter(this);

    connect(cmdAdd, &QPushButton::clicked, this, &frmSchuelerListe::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSchuelerListe::cmdEdit_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmSchuelerListe::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSchuelerListe::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSchuelerListe::cmdDelete_Click);
    // accept ends in done, as Escape and the title bar's button do through reject, so no storing
    // is needed here.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSchuelerListe::cmdHelp_Click);
    connect(lvwSchues, &QTreeWidget::itemDoubleClicked, this, &frmSchuelerListe::lvwSchues_DblClick);

    SetEditMode(false);
}

// The child widgets are deleted only later, by QWidget's destructor, when the members of this
// class are already gone. Their connections are dealt with first, while the dialog is still whole.
frmSchuelerListe::~frmSchuelerListe()
{
    forms::DisconnectChildren(this);
}

// Keeps the pointer and takes no copy, so the collection has to outlive the dialog. No row is
// built here; that waits for the first show.
void frmSchuelerListe::Init(const QString& vstrKlaBez, clsSchues* robjSchues, double vsngHeightMain)
{
    try {
        m_schues = robjSchues;
        m_rowCounter = 1;
        setWindowTitle(QStringLiteral("Schülerliste   -   Klasse  ") + vstrKlaBez);
        // 0.9 of the screen's width and of the main window's height, never below the designed size.
        const double w = std::max(0.9 * forms::ScreenWidthTwips(), 7980.0);
        // Both figures are in twips. A main window 10000 high gives 9000; one of 6000 would give
        // 5400 and is raised to 6600.
        const double h = std::max(0.9 * vsngHeightMain, 6600.0);
        resize(forms::TwipsToPixelsX(w), forms::TwipsToPixelsY(h));
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

// Qt can send more than one show event, for instance after the dialog was hidden. Without the flag
// a later one would rebuild the list and drop out of a change in progress.
void frmSchuelerListe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

// The list is filled first, because SetListButtons counts its rows. With no pupils the focus goes
// to the name field, ready for the first entry.
void frmSchuelerListe::Form_Activate()
{
    try {
        FillSchuesList();
        SetListButtons();
        SetEditMode(false);
        // Sets the baseline for typedFields. Whatever differs from this state later counts as
        // typed by the teacher.
        markShown();
        if (lvwSchues->topLevelItemCount() == 0) {
            txtName->setFocus();
            return;
        }
        lvwSchues->setFocus();
        // An empty key, or one that matches no row, selects nothing here.
        if (!m_selSchuelerKey.isEmpty()) {
            for (int i = 0; i < lvwSchues->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = lvwSchues->topLevelItem(i);
                if (item->data(0, KeyRole).toString() == m_selSchuelerKey) {
                    lvwSchues->setCurrentItem(
                        item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    break;
                }
            }
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

// m_unloaded lets the storing part run until it is settled; after StoreAtEnd it is skipped
// altogether. The tests run from left to right, so m_closeFailed is touched only when the store
// fails: the first failure gets the old value false back and returns with the dialog open, the
// second gets true and goes on to close. Without a collection there is nothing to store and the
// dialog just closes.
void frmSchuelerListe::done(int r)
{
    if (!m_unloaded) {
        try {
            // Additions and changes reach the database here, whichever way the dialog is closed;
            // text left in the fields without "Hinzufügen" or "Übernehmen" is dropped. A store that
            // failed keeps the dialog open with the teacher's list, after the model's one message. A
            // second failing close lets the teacher out: the model keeps every change pending, the
            // main window's next save (a pupil move, the class's closing) stores it.
            if (m_schues && !syncSchues() && !std::exchange(m_closeFailed, true))
                return;
            m_unstored.clear();
        } catch (...) {
            CritErrorHandler::ShowCritError(Form, QStringLiteral("Form_Unload"));
            // An exception counts as a failed close and shares the flag. A store that answered
            // false on one close and throws on the next therefore lets the teacher out.
            if (!std::exchange(m_closeFailed, true))
                return;
        }
        m_unloaded = true;
    }
    QDialog::done(r);
}

// Works in three steps: take what stands in the fields, store the collection, and answer what is
// left. It does nothing once the dialog has stored on closing, or when Init gave no collection.
QList<forms::TypedPart> frmSchuelerListe::StoreAtEnd()
{
    if (m_unloaded || !m_schues)
        return {};
    QList<forms::TypedPart> kept;
    try {
        // The fields hold a pupil she did not take yet: taken as the button beside them takes it; an
        // incomplete one is kept as typed.
        const QList<forms::TypedField> typed = typedFields();
        // Only a difference from the last baseline counts. A pupil loaded with "Ändern" and left
        // untouched is neither taken nor answered.
        if (!typed.isEmpty()) {
            // The heading is read before acceptFields can overwrite the pupil, so it names the
            // pupil as stored in the model so far. In add mode there is no such pupil and the
            // general heading stands in.
            const auto edited = m_editMode ? m_schues->ItemByID(m_editID) : nullptr;
            const QStringList whose = edited ? QStringList{TypedKept::SchueText(*edited)}
                                             : QStringList{QStringLiteral("Schüler/in (neu)")};
            // The overload without a title is used because it shows no message. Incomplete fields
            // stop the test before anything is taken.
            const bool taken = isComplete() && (m_editMode ? acceptFields() : addFromFields());
            if (!taken)
                kept.append({whose, typed});
        }
        // A pupil just taken from the fields is already noted in m_unstored. A successful store
        // clears that note; after a failure it stays and goes into the answer.
        if (syncSchues())
            m_unstored.clear();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("StoreAtEnd"));
    }
    // Stored or kept: the close that follows stores nothing more and asks nothing.
    m_unloaded = true;
    // The two lists do not overlap: m_unstored has what reached the model but not the database,
    // kept has what never left the fields.
    return m_unstored + kept;
}

// Rebuilds all rows and starts the numbering at 1 again. The collection counts from 1, and an item
// it cannot deliver is left out without using up a number: if the second of three is missing, the
// rows read 1 and 2.
void frmSchuelerListe::FillSchuesList()
{
    forms::WaitCursor wait;
    try {
        lvwSchues->clear();
        m_rowCounter = 1;
        if (!m_schues)
            return;
        const qint32 count = m_schues->Count();
        for (qint32 i = 1; i <= count; ++i)
            if (const auto schue = m_schues->Item(i))
                AddSchueToList(*schue);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("FillSchuesList"));
    }
}

// Makes a row with just its number and key, then lets RefreshSchueInList write the other columns.
// The row must be in the tree before that call, which finds it by searching the tree for the key.
// With pupils 1 to 3, deleting 2 and adding one leaves the numbers 1, 3 and 4.
void frmSchuelerListe::AddSchueToList(const clsSchue& schue)
{
    try {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(m_rowCounter)});
        item->setData(0, KeyRole, schue.SchueID());
        item->setTextAlignment(3, Qt::AlignCenter);
        lvwSchues->addTopLevelItem(item);
        // Numbers are never given out again: gaps stay after deletions.
        ++m_rowCounter;
        RefreshSchueInList(schue);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("AddSchueToList"));
    }
}

// Searches by key, because a row's position shifts when rows above it are deleted. If no row has
// the key, nothing changes.
void frmSchuelerListe::RefreshSchueInList(const clsSchue& schue)
{
    try {
        for (int i = 0; i < lvwSchues->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lvwSchues->topLevelItem(i);
            if (item->data(0, KeyRole).toString() != schue.SchueID())
                continue;
            item->setText(1, schue.Name());
            item->setText(2, schue.Vorname());
            item->setText(3, schue.IsGeschlM() ? QStringLiteral("m.") : QStringLiteral("w."));
            item->setText(4, schue.Konf());
            item->setText(5, schue.GebDatum());
            item->setText(6, schue.GebOrt1());
            item->setText(7, schue.GebOrt2());
            return;
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("RefreshSchueInList"));
    }
}

void frmSchuelerListe::setLimitedText(QLineEdit* field, int limit, const QString& text)
{
    // A stored value longer than the field's limit (an imported one) is shown whole and kept whole;
    // only typing is held to the limit.
    field->setMaxLength(std::max(limit, int(text.size())));
    field->setText(text);
    // A long value shows its start, as she reads it, not the end the caret is put at.
    field->setCursorPosition(0);
}

// The sex is left as it was, so the next new pupil starts with that of the last one. markShown
// comes last, so that neither the emptied fields nor the sex left over count as typed.
void frmSchuelerListe::ClearSchueFields()
{
    setLimitedText(txtName, MaxName, QString());
    setLimitedText(txtVorname, MaxVorname, QString());
    cboKonf->SetKonf(QString());
    setLimitedText(txtGebDatum, MaxGebDatum, QString());
    setLimitedText(txtGebOrt1, MaxGebOrt, QString());
    setLimitedText(txtGebOrt2, MaxGebOrt, QString());
    markShown();
}

// Leaves cmdDelete and cmdEdit to SetListButtons. Leaving the mode forgets the pupil being
// changed; entering it does not set one, so the caller has to fill m_editID.
void frmSchuelerListe::SetEditMode(bool v)
{
    m_editMode = v;
    cmdAdd->setEnabled(!v);
    cmdAccept->setEnabled(v);
    cmdCancel->setEnabled(v);
    if (!v)
        m_editID.clear();
}

void frmSchuelerListe::SetListButtons()
{
    try {
        // Both buttons are off during a change, so the pupil in the fields cannot be deleted and
        // no other can be loaded over it.
        const bool enable = lvwSchues->topLevelItemCount() > 0 && !m_editMode;
        cmdDelete->setEnabled(enable);
        cmdEdit->setEnabled(enable);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("SetListButtons"));
    }
}

bool frmSchuelerListe::syncSchues()
{
    // One transaction, so that thirty additions cost one write to disk and not thirty. The model marks
    // its pupils stored and forgets the deleted ones only once the commit went through, so after a
    // failure (a full disk, a locked database) the next storing writes all of it again.
    return m_schues->SyncRows();
}

bool frmSchuelerListe::isComplete() const
{
    // A field of blanks counts as filled.
    return !txtName->text().isEmpty() && !txtVorname->text().isEmpty();
}

// For the buttons, where the teacher can still complete the fields. StoreAtEnd asks the overload
// without a title, which stays silent.
bool frmSchuelerListe::isComplete(const QString& title)
{
    if (isComplete())
        return true;
    forms::MsgBox(QStringLiteral("Daten unvollständig."), forms::Buttons::OKOnly, forms::Icon::Exclamation,
                  title);
    return false;
}

// Overwrites all seven values of the pupil in memory and checks nothing; the callers test for
// completeness first. The database sees the values at the next syncSchues.
void frmSchuelerListe::takeFields(clsSchue& schue)
{
    schue.setName(txtName->text());
    schue.setVorname(txtVorname->text());
    schue.setIsGeschlM(optGeschl_0->isChecked());
    schue.setKonf(cboKonf->currentText());
    schue.setGebDatum(txtGebDatum->text());
    schue.setGebOrt1(txtGebOrt1->text());
    schue.setGebOrt2(txtGebOrt2->text());
}

// Expects complete fields. It answers false only when the collection gives no new pupil, and then
// the fields keep their text.
bool frmSchuelerListe::addFromFields()
{
    const auto schue = m_schues->AddNew();
    if (!schue)
        return false;
    // A new pupil is all her fields, the sex among them.
    const QList<forms::TypedField> typed = m_filled.Changed();
    takeFields(*schue);
    // The heading is formed after takeFields, since a new pupil has no name before that. The typed
    // values were read earlier because ClearSchueFields empties the fields below.
    m_unstored.append({{TypedKept::SchueText(*schue) + QStringLiteral(" (neu)")}, typed});
    AddSchueToList(*schue);
    // AddSchueToList appends, so the last row is the new pupil.
    lvwSchues->scrollToItem(lvwSchues->topLevelItem(lvwSchues->topLevelItemCount() - 1));
    ClearSchueFields();
    SetListButtons();
    return true;
}

void frmSchuelerListe::cmdAdd_Click()
{
    try {
        if (!isComplete(QStringLiteral("Schüler hinzufügen")))
            return;
        // The focus returns to the name only after a success, ready for the next pupil. Otherwise
        // it stays where it is, with the text still there.
        if (addFromFields())
            txtName->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdAdd_Click"));
    }
}

void frmSchuelerListe::cmdEdit_Click()
{
    try {
        // The current row is loaded, not the selection: several rows may be marked for deletion,
        // but one pupil at a time is changed.
        QTreeWidgetItem* current = lvwSchues->currentItem();
        if (!current || m_editMode)
            return;
        const QString id = current->data(0, KeyRole).toString();
        const auto schue = m_schues->ItemByID(id);
        if (!schue)
            return;
        setLimitedText(txtName, MaxName, schue->Name());
        setLimitedText(txtVorname, MaxVorname, schue->Vorname());
        (schue->IsGeschlM() ? optGeschl_0 : optGeschl_1)->setChecked(true);
        cboKonf->SetKonf(schue->Konf());
        setLimitedText(txtGebDatum, MaxGebDatum, schue->GebDatum());
        setLimitedText(txtGebOrt1, MaxGebOrt, schue->GebOrt1());
        setLimitedText(txtGebOrt2, MaxGebOrt, schue->GebOrt2());
        txtName->setFocus();
        SetEditMode(true);
        // Set by key rather than by row, so that acceptFields finds the pupil again even if
        // another row has become current.
        m_editID = id;
        // Taken after all fields are filled, so that typedFields names only what the teacher
        // changes from here on.
        markShown();
        SetListButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdEdit_Click"));
    }
}

// The heading and the typed values are collected before takeFields and ClearSchueFields, which
// would replace the old name and the baseline. The note in m_unstored thus names the pupil as she
// was known before the change. Completeness is the caller's to check.
bool frmSchuelerListe::acceptFields()
{
    // The values go into the pupil that "Ändern" loaded, whichever row is current by now.
    const auto schue = m_schues->ItemByID(m_editID);
    if (schue) {
        const QStringList whose{TypedKept::SchueText(*schue)};
        const QList<forms::TypedField> typed = typedFields();
        takeFields(*schue);
        if (!typed.isEmpty())
            m_unstored.append({whose, typed});
        RefreshSchueInList(*schue);
    }
    ClearSchueFields();
    SetEditMode(false);
    // Has to follow SetEditMode, or the list buttons would stay off.
    SetListButtons();
    return true;
}

void frmSchuelerListe::cmdAccept_Click()
{
    try {
        if (!isComplete(QStringLiteral("Änderungen übernehmen")))
            return;
        acceptFields();
        txtName->setFocus();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdAccept_Click"));
    }
}

// The pupil was never touched, because values pass into it only through takeFields. Emptying the
// fields is therefore enough to drop a change, and what was accepted earlier stays.
void frmSchuelerListe::cmdCancel_Click()
{
    try {
        ClearSchueFields();
        txtName->setFocus();
        SetEditMode(false);
        SetListButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdCancel_Click"));
    }
}

void frmSchuelerListe::cmdDelete_Click()
{
    try {
        if (forms::MsgBox(
                QStringLiteral("Wollen Sie die markierten Schüler und alle damit verbundenen Zeugnisdaten "
                               "wirklich löschen ?"),
                forms::Buttons::YesNo, forms::Icon::Question, QStringLiteral("Schüler löschen"), 1,
                forms::Answer::No) != forms::Answer::Yes)
            return;
        // The current row's position, counted from 1, is noted before rows disappear; without a
        // current row it is 1. If row 3 of 5 is deleted, the old row 4 becomes current; if row 5
        // is deleted, min(5, 4) picks the new last row.
        const int pos = std::max(1, lvwSchues->indexOfTopLevelItem(lvwSchues->currentItem()) + 1);
        // Runs from the end, so that deleting a row does not shift those still to be visited.
        for (int i = lvwSchues->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* item = lvwSchues->topLevelItem(i);
            if (!item->isSelected())
                continue;
            // The key is read from the row, so the pupil has to go before the row does. Deleting
            // the item also takes it out of the tree.
            m_schues->Delete(item->data(0, KeyRole).toString());
            delete item;
        }
        const int rows = lvwSchues->topLevelItemCount();
        if (rows > 0)
            lvwSchues->setCurrentItem(lvwSchues->topLevelItem(std::min(pos, rows) - 1), 0,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The deleted pupils leave the database now, together with what was added and changed so far.
        if (syncSchues())
            m_unstored.clear();
        SetListButtons();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdDelete_Click"));
    }
}

void frmSchuelerListe::lvwSchues_DblClick()
{
    try {
        // A double click on a row stands for "Ändern", and only while that button can be pressed.
        if (!cmdEdit->isEnabled())
            return;
        // The press that began the double click has made the row current, and cmdEdit_Click loads
        // the current row.
        cmdEdit->setFocus();
        mod_Sys::PostClick(cmdEdit);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("lvwSchues_dblclick"));
    }
}

void frmSchuelerListe::cmdHelp_Click()
{
    forms::ShowHelp(QStringLiteral("71"));
}

// Follows the order in which a pupil is typed. From the first name it goes to whichever sex is
// checked, so passing through does not change the choice. After the last field comes the button of
// the present mode, since SetEditMode enables either cmdAdd or cmdAccept. The key is always
// reported as handled, so the dialog does not act on it as well.
bool frmSchuelerListe::enterMovesFocus(QObject* watched)
{
    QWidget* next = nullptr;
    if (watched == txtName)
        next = txtVorname;
    else if (watched == txtVorname)
        next = optGeschl_1->isChecked() ? optGeschl_1 : optGeschl_0;
    else if (watched == optGeschl_0 || watched == optGeschl_1)
        next = cboKonf;
    else if (watched == cboKonf || watched == cboKonf->lineEdit())
        next = txtGebDatum;
    else if (watched == txtGebDatum)
        next = txtGebOrt1;
    else if (watched == txtGebOrt1)
        next = txtGebOrt2;
    else if (watched == txtGebOrt2)
        next = cmdAdd->isEnabled() ? cmdAdd : (cmdAccept->isEnabled() ? cmdAccept : nullptr);
    if (next)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

// Sees only the widgets the constructor registered; the list and the buttons keep their own
// handling of Return. Key_Enter is the key on the number pad.
bool frmSchuelerListe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return enterMovesFocus(watched);
    }
    return QDialog::eventFilter(watched, event);
}
