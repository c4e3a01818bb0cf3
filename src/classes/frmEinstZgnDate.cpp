/*
 * Writes one report issue date into the open class, or into the classes selected in a list that is
 * filtered by school year and half-year. The constructor only builds and connects the widgets; the
 * first show event fills the boxes, picks the mode and presets the values, so Init and
 * setActiveKla have to be called before it. From then on a change of year or half-year refills the
 * list through RefreshKlaList, which does nothing while the boxes are being preset. OK and the end
 * of the program share writeDate, which counts as done only if no error was reported while it ran.
 */
#include "classes/frmEinstZgnDate.h"

#include "app/TypedKept.h"
#include "classes/ExchangeFolders.h"
#include "classes/KlaListDriver.h"
#include "classes/frmKlaEinstDate.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Serves as the object name of the dialog and also as the source named in its error reports and
// passed to the list driver.
const QString Form = QStringLiteral("frmEinstZgnDate");
const QString Caption = QStringLiteral("Zeugnisausgabedatum festlegen");
} // namespace

frmEinstZgnDate::frmEinstZgnDate(QWidget* parent, const QDate& today) : QDialog(parent), m_today(today)
{
    setObjectName(Form);
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* lblSj = new QLabel(QStringLiteral("Schuljahr :"), this);
    cboSj = new QComboBox(this);
    cboSj->setObjectName(QStringLiteral("cboSj"));
    lblSj->setBuddy(cboSj);
    auto* lblHj = new QLabel(QStringLiteral("Halbjahr :"), this);
    cboHj = new QComboBox(this);
    cboHj->setObjectName(QStringLiteral("cboHj"));
    lblHj->setBuddy(cboHj);
    // The years and half-years are put in as the dialog is shown, once the boxes are shown and may have
    // been sized empty (the window rules size the dialog then): a width taken so stayed, and the school
    // year showed cut („2026 / 2(“).
    cboSj->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboHj->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The two mode panels are both built here, since the mode is not known yet; Form_Load shows
    // picKla for an open class and picKlasAusw otherwise.
    picKla = new QWidget(this);
    picKla->setObjectName(QStringLiteral("picKla"));
    auto* lblKla = new QLabel(QStringLiteral("Klasse :"), picKla);
    lblKlaBez = new QLabel(picKla);
    lblKlaBez->setObjectName(QStringLiteral("lblKlaBez"));
    auto* klaRow = new QHBoxLayout(picKla);
    klaRow->setContentsMargins(0, 0, 0, 0);
    klaRow->addWidget(lblKla);
    klaRow->addWidget(lblKlaBez, 1);

    picKlasAusw = new QWidget(this);
    picKlasAusw->setObjectName(QStringLiteral("picKlasAusw"));
    auto* lblAusw = new QLabel(QStringLiteral("Klassenauswahl :"), picKlasAusw);
    ctrlKlaAusw = new KlaAuswahl(picKlasAusw);
    ctrlKlaAusw->setObjectName(QStringLiteral("ctrlKlaAusw"));
    cmdSelAll = new QPushButton(picKlasAusw);
    cmdSelAll->setObjectName(QStringLiteral("cmdSelAll"));
    cmdSelAll->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdSelAll->setToolTip(QStringLiteral("Alle Klassen auswählen"));
    // Buttons in a dialog are auto-default unless told otherwise; without this, Enter pressed
    // while the button has the focus would change the selection instead of triggering OK.
    cmdSelAll->setAutoDefault(false);
    cmdDeselAll = new QPushButton(picKlasAusw);
    cmdDeselAll->setObjectName(QStringLiteral("cmdDeselAll"));
    cmdDeselAll->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    cmdDeselAll->setToolTip(QStringLiteral("Auswahl für alle Klassen aufheben"));
    cmdDeselAll->setAutoDefault(false);
    auto* hint =
        new QLabel(QStringLiteral("Wählen Sie alle Klassen aus, für die Sie das neue Zeugnisausgabedatum "
                                  "festlegen wollen.  Mehrfachselektion bei gedrückter Steuerungtaste (Strg) "
                                  "möglich."),
                   picKlasAusw);
    hint->setWordWrap(true);
    auto* selButtons = new QVBoxLayout;
    selButtons->addWidget(cmdSelAll);
    selButtons->addWidget(cmdDeselAll);
    selButtons->addStretch(1);
    auto* ausw = new QGridLayout(picKlasAusw);
    ausw->setContentsMargins(0, 0, 0, 0);
    ausw->addWidget(lblAusw, 0, 0, 1, 2);
    ausw->addWidget(ctrlKlaAusw, 1, 0);
    ausw->addLayout(selButtons, 1, 1);
    ausw->addWidget(hint, 2, 0, 1, 2);

    picDate = new QWidget(this);
    picDate->setObjectName(QStringLiteral("picDate"));
    auto* lblDate = new QLabel(QStringLiteral("Zeugnis- ausgabedatum :"), picDate);
    txtDate = new QLineEdit(picDate);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setMaxLength(25);
    lblDate->setBuddy(txtDate);
    cmdSetDate = new QPushButton(QStringLiteral("..."), picDate);
    cmdSetDate->setObjectName(QStringLiteral("cmdSetDate"));
    cmdSetDate->setAutoDefault(false);
    // The width is measured on four dots for a caption of three, plus 16 pixels for the frame, so
    // the button stays narrow without cutting its text.
    cmdSetDate->setFixedWidth(cmdSetDate->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* dateRow = new QHBoxLayout(picDate);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(lblDate);
    dateRow->addWidget(txtDate, 1);
    dateRow->addWidget(cmdSetDate);

    picBtns = new QWidget(this);
    picBtns->setObjectName(QStringLiteral("picBtns"));
    auto* lines = new QFrame(picBtns);
    lines->setFrameShape(QFrame::HLine);
    lines->setFrameShadow(QFrame::Sunken);
    const forms::DialogButtons btnRow = forms::DialogButtons::MakeOkCancel(picBtns);
    cmdOk = btnRow.Ok;
    cmdCancel = btnRow.Cancel;
    auto* btns = new QVBoxLayout(picBtns);
    btns->setContentsMargins(0, 0, 0, 0);
    btns->addWidget(lines);
    btns->addLayout(btnRow.Row);

    auto* years = new QGridLayout;
    years->addWidget(lblSj, 0, 0);
    years->addWidget(cboSj, 0, 1);
    years->addWidget(lblHj, 1, 0);
    years->addWidget(cboHj, 1, 1);
    years->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(years);
    layout->addSpacing(8);
    layout->addWidget(picKla);
    // The class picker is the only row with a stretch factor, so extra height of the dialog goes
    // to the list.
    layout->addWidget(picKlasAusw, 1);
    layout->addSpacing(8);
    layout->addWidget(picDate);
    layout->addSpacing(8);
    layout->addWidget(picBtns);
    // Each call puts its second widget behind its first, so the calls have to run as one chain: a
    // new field between two others needs the pair around it split into two calls.
    setTabOrder(cboSj, cboHj);
    setTabOrder(cboHj, ctrlKlaAusw);
    setTabOrder(ctrlKlaAusw, cmdSelAll);
    setTabOrder(cmdSelAll, cmdDeselAll);
    setTabOrder(cmdDeselAll, txtDate);
    setTabOrder(txtDate, cmdSetDate);
    setTabOrder(cmdSetDate, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    m_shown.Add(lblSj->text(), cboSj);
    m_shown.Add(lblHj->text(), cboHj);
    // The class choice has no single field to read, so it is given as a function that builds the
    // text when asked: the first column of the selected rows, joined like "3a, 3b". It looks up
    // the tree inside the picker by type; if there is none, the text stays empty.
    m_shown.Add(lblAusw->text(), [this] {
        QStringList chosen;
        if (const auto* list = ctrlKlaAusw->findChild<QTreeWidget*>())
            for (const QTreeWidgetItem* item : list->selectedItems())
                chosen << item->text(0);
        return chosen.join(QStringLiteral(", "));
    });
    m_shown.Add(QStringLiteral("Zeugnisausgabedatum"), txtDate);

    // The database is passed as a function and not as a pointer, because Init sets it only after
    // the constructor has run. The driver thus gets the current value at each call, and null once
    // the database object is gone.
    m_listDriver =
        new KlaListDriver(ctrlKlaAusw, cmdOk, cmdCancel, Form, [this] { return mobjDBZgnData.data(); });
    // Both boxes also emit this signal when the program fills or presets them; the guards at the
    // top of RefreshKlaList sort those calls out.
    connect(cboSj, &QComboBox::currentIndexChanged, this, [this] { RefreshKlaList(); });
    connect(cboHj, &QComboBox::currentIndexChanged, this, [this] { RefreshKlaList(); });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] {
        forms::WaitCursor wait;
        ctrlKlaAusw->SelectAll();
    });
    connect(cmdDeselAll, &QPushButton::clicked, this, [this] {
        forms::WaitCursor wait;
        ctrlKlaAusw->DeselectAll();
    });
    connect(cmdSetDate, &QPushButton::clicked, this, &frmEinstZgnDate::cmdSetDate_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmEinstZgnDate::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmEinstZgnDate::~frmEinstZgnDate()
{
    // The child widgets are destroyed by the base class, after the members of this class are gone.
    // A signal sent by a child at that point would still run the lambdas above on a half-destroyed
    // dialog, so the connections are cut first.
    forms::DisconnectChildren(this);
}

// Has to come before the first show when no class is set, because the list is filled during that
// show. The dialog does not own the database object.
void frmEinstZgnDate::Init(clsDBZgnData* rDBZgnData)
{
    mobjDBZgnData = rDBZgnData;
}

void frmEinstZgnDate::showEvent(QShowEvent* event)
{
    // The mode is fixed here, once: the caller has set the open class (or not) before the show.
    if (!m_activated)
        Form_Load();
    // Form_Load runs before the base class handles the event, so the right panel is already
    // visible and the size is set. A later show, for example after hiding the dialog, passes
    // through here without loading anything again.
    QDialog::showEvent(event);
    if (m_activated)
        return;
    // Set before Form_Activate, because RefreshKlaList refuses to fill the list while this flag is
    // false.
    m_activated = true;
    Form_Activate();
    // Read back from the field and not from the class, so StoreAtEnd compares two texts of the
    // same field. Both this and Take() must follow the presetting; otherwise the preset values
    // would count as entries of the user.
    m_loadedDate = txtDate->text();
    m_shown.Take();
}

// Fills the two boxes without selecting anything and sets the dialog up for its mode. The values
// themselves follow in Form_Activate.
void frmEinstZgnDate::Form_Load()
{
    try {
        // Clearing, filling and resetting the boxes emits index changes; while this flag is set,
        // RefreshKlaList ignores them.
        m_presetting = true;
        cboHj->clear();
        cboHj->addItems({QStringLiteral("1. HJ"), QStringLiteral("2. HJ")});
        cboHj->setCurrentIndex(-1);
        mod_Main::FillListeSJ(cboSj, false, m_today);
        cboSj->setCurrentIndex(-1);
        m_presetting = false;
        const bool classMode = m_activeKla != nullptr;
        picKla->setVisible(classMode);
        picKlasAusw->setVisible(!classMode);
        // With an open class the year and half-year are only displayed, so both boxes are locked;
        // writeDate changes nothing but the date.
        if (classMode) {
            cboSj->setEnabled(false);
            cboHj->setEnabled(false);
            resize(360, sizeHint().height());
        } else {
            ctrlKlaAusw->setIsMultiSelect(true);
            ctrlKlaAusw->SetInfoText(QStringLiteral(
                "Liste aller Klassen.  Mehrfachselektion bei gedrückter Steuerungtaste (Strg) möglich."));
            resize(560, 520);
        }
    } catch (...) {
        // The flag must not stay set after a failure: RefreshKlaList would then return at once for
        // good, and the list would never follow the boxes.
        m_presetting = false;
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

// Presets the values, either from the open class or from today's date. In list mode it ends with
// the first filling of the list.
void frmEinstZgnDate::Form_Activate()
{
    try {
        // Held until both boxes are set. Otherwise choosing the half-year would already fill the
        // list through the signal, and the explicit call at the end would read it a second time.
        m_presetting = true;
        if (m_activeKla) {
            if (mod_Main::SelectSchuljahr(cboSj, m_activeKla->SJahr()) < 0)
                cboSj->setCurrentIndex(0);
            // Half-year 1 is entry 0; any other value selects entry 1, "2. HJ".
            cboHj->setCurrentIndex(m_activeKla->HJahr() == 1 ? 0 : 1);
            lblKlaBez->setText(QLatin1Char(' ') + m_activeKla->KlaBez());
            txtDate->setText(m_activeKla->Datum());
            m_presetting = false;
            return;
        }
        // If the current school year is not in the list, the first entry is taken, so that
        // RefreshKlaList finds a valid year to filter by.
        if (mod_Main::SelectSchuljahr(cboSj, mod_Main::GetCurrentSchuljahr(m_today)) < 0)
            cboSj->setCurrentIndex(0);
        cboHj->setCurrentIndex(m_today.month() < 3 ? 0 : 1);
        m_presetting = false;
        // A list that could not be read, and said why, closes the dialog: left standing empty, it would
        // be taken for what her database holds. Closed from its event loop, which has not begun yet.
        if (!RefreshKlaList())
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    } catch (...) {
        m_presetting = false;
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fActivate"));
    }
}

// Refills the class list for the chosen year and half-year. It also returns true where there is
// nothing to read (presetting, an open class, not yet shown, no selection), because false makes
// Form_Activate close the dialog.
bool frmEinstZgnDate::RefreshKlaList()
{
    if (m_presetting || m_activeKla || !m_activated)
        return true;
    if (cboSj->currentIndex() < 0 || cboHj->currentIndex() < 0)
        return true;
    return m_listDriver->Fill(QStringLiteral("RefreshKlaList"), [this] {
        // Both filters have to be set before the list is read. The half-year follows from the
        // position, entry 0 giving 1 and entry 1 giving 2, while the school year is stored as data
        // of its entry and does not depend on the order.
        ctrlKlaAusw->setFilterHJahr(cboHj->currentIndex() + 1);
        ctrlKlaAusw->setFilterSJahr(cboSj->currentData().toInt());
        // The first reading goes through FillKlaList, each later one through RefillKlaList.
        if (!m_listFilled) {
            m_listFilled = true;
            ctrlKlaAusw->FillKlaList();
        } else {
            ctrlKlaAusw->RefillKlaList();
        }
    });
}

// Opens the calendar with the text now in the field and takes over what it holds afterwards. The
// result of Exec is not looked at, so the calendar alone decides which date comes back.
void frmEinstZgnDate::cmdSetDate_Click()
{
    try {
        frmKlaEinstDate calendar(this);
        calendar.Init(txtDate->text());
        forms::Exec(calendar);
        txtDate->setText(calendar.ZgnDate());
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdSetDate_Click"));
    }
}

void frmEinstZgnDate::cmdOk_Click()
{
    try {
        bool done = false;
        {
            // The inner block ends the wait cursor before the dialog is closed.
            forms::WaitCursor wait;
            done = writeDate(txtDate->text());
        }
        if (done) {
            // Set only after a successful write; in all other cases the dialog stays open and a
            // caller asking IsCanceled still gets true.
            m_isCanceled = false;
            accept();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

QList<forms::TypedPart> frmEinstZgnDate::StoreAtEnd()
{
    // Without a date she typed nothing is to be written: a choice of classes alone changes no class.
    if (!m_activated || txtDate->text() == m_loadedDate)
        return {};
    try {
        if (writeDate(txtDate->text())) {
            // Makes the written date the new starting point, so a second call finds nothing
            // changed and does not write again.
            m_loadedDate = txtDate->text();
            return {};
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
    // Reached when writeDate refused or failed. The changed fields are handed back under the open
    // class; in list mode the heading stays empty, and the chosen classes are among the fields.
    QStringList heading;
    if (m_activeKla)
        heading << TypedKept::KlaText(*m_activeKla);
    return {{heading, m_shown.Changed()}};
}

// Returns true only if the date was written without any error being reported. Exceptions from the
// open class pass to the caller, whereas those from classes in the list are reported here one by
// one.
bool frmEinstZgnDate::writeDate(const QString& date)
{
    // Blanks alone count as no date. The trimmed text serves only for this test; what gets stored
    // is the text as typed.
    if (date.trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Sie haben kein Datum angegeben."), forms::Buttons::OKOnly,
                      forms::Icon::Information, Caption);
        return false;
    }
    // The class model can report an error without throwing, so success is judged by this counter.
    // If it stands at 3 and one of five classes fails, it ends higher than 3 and the result is
    // false, although the other four have their new date.
    const long reportedBefore = CritErrorHandler::ReportedCount();
    if (m_activeKla) {
        m_activeKla->setDatum(date);
        m_activeKla->Sync();
        return CritErrorHandler::ReportedCount() == reportedBefore;
    }
    const auto ids = ctrlKlaAusw->SelKlaIDs();
    // An empty result means that no class is selected.
    if (!ids) {
        forms::MsgBox(QStringLiteral("Sie haben keine Klasse ausgewählt."), forms::Buttons::OKOnly,
                      forms::Icon::Information, Caption);
        return false;
    }
    if (!mobjDBZgnData)
        return false;
    // Each class is held only while its date is written, also when writing it fails; the other
    // classes are written all the same, and a failure keeps the dialog open.
    const std::shared_ptr<clsKlas> klas = mobjDBZgnData->KlasOpen();
    for (const qint32 id : *ids) {
        // A class may already be held by another part of the program. It is then used as it is,
        // neither loaded again nor closed below, so its other user keeps it.
        const bool wasHeld = klas->IsHeld(id);
        try {
            if (!wasHeld)
                klas->AddNewFromDB(id);
            // Asked again after loading, so that Item is called only for a class the collection
            // really holds.
            if (klas->IsHeld(id)) {
                const std::shared_ptr<clsKla> kla = klas->Item(id);
                kla->setDatum(date);
                kla->Sync();
            }
        } catch (...) {
            CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
        }
        // Stands after the catch block so that it runs on both paths. The local pointer to the
        // class has gone out of scope by then.
        if (!wasHeld && klas->IsHeld(id))
            klas->CloseKla(id);
    }
    return CritErrorHandler::ReportedCount() == reportedBefore;
}
