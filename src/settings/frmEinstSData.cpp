/*
 * Builds the school data dialog, fills it from the mod_Main globals and writes it back to the
 * school row. The constructor creates the controls, loads them and then lets m_shown take the
 * loaded state, so these steps must keep their order. OK and StoreAtEnd both go through store(),
 * which reports its own failure and returns false. The globals are read here but not changed, so
 * they keep the old values after a successful store.
 */
#include "settings/frmEinstSData.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/basNoten.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/TypingLimit.h"
#include "platform/forms/Ui.h"
#include "settings/SchoolRow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Serves both as the dialog's object name and as the source named in error reports.
const QString Form = QStringLiteral("frmEinstSData");

// The parent owns the new field. The object name is set so that the field can be found by it, and
// typingLimit goes to forms::LimitTyping, with 50 for a name line and 30 for the head teacher.
QLineEdit* field(const QString& name, int typingLimit, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    forms::LimitTyping(e, typingLimit);
    return e;
}

// The trimmed text, Null when nothing is left.
QVariant textOrNull(const QLineEdit* e)
{
    // A field holding "  Schule " is stored as "Schule" and one holding only blanks as Null, while
    // the field on screen keeps its text.
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The parameter is a reference to an array of exactly three buttons, so the check for 0 to 2
// matches its bounds. The code is the index of the button and equals the button's id in its group,
// which store() writes back.
void selectGender(QRadioButton* const (&buttons)[3], qint16 code)
{
    // A code without a button selects none; OK then leaves the stored code as it is.
    if (code >= 0 && code <= 2)
        buttons[code]->setChecked(true);
}

} // namespace

// Creates the controls first, then registers them with m_shown, sets the tab order and connects
// the signals. Loading comes last because it needs every control to exist.
frmEinstSData::frmEinstSData(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Schuldaten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* fraName = new QGroupBox(QStringLiteral("Schulname :"), this);
    auto* nameGrid = new QGridLayout(fraName);
    for (int i = 0; i < 3; ++i) {
        // Index 0 becomes txtSName_1 with the label "1. Zeile :" and is stored in Schulname1; the
        // index counts from 0, names and columns from 1.
        txtSName[i] = field(QStringLiteral("txtSName_%1").arg(i + 1), 50, fraName);
        auto* label = new QLabel(QStringLiteral("%1. Zeile :").arg(i + 1), fraName);
        label->setBuddy(txtSName[i]);
        // The line label alone would not tell what the text belongs to, so the frame's title is
        // put in front of it.
        m_shown.Add(forms::ShownFields::Label(fraName->title()) + QStringLiteral(", ") + label->text(),
                    txtSName[i]);
        nameGrid->addWidget(label, i, 0);
        nameGrid->addWidget(txtSName[i], i, 1);
    }
    nameGrid->setColumnStretch(1, 1);

    ed_Schulleiter = field(QStringLiteral("ed_Schulleiter"), 30, this);
    // Radio buttons with the same parent exclude each other in Qt. Two groups keep the two titles
    // independent, though all six buttons end up in one frame. The ids 0 to 2 given below are the
    // codes that are loaded and stored.
    grpLeiter = new QButtonGroup(this);
    grpLehrer = new QButtonGroup(this);
    const QString leiter[3] = {QStringLiteral("Schulleiter/in"), QStringLiteral("Schulleiter"),
                               QStringLiteral("Schulleiterin")};
    const QString lehrer[3] = {QStringLiteral("Klassenlehrer/in"), QStringLiteral("Klassenlehrer"),
                               QStringLiteral("Klassenlehrerin")};
    for (int i = 0; i < 3; ++i) {
        rd_Geschlecht_Leiter[i] = new QRadioButton(leiter[i], this);
        rd_Geschlecht_Leiter[i]->setObjectName(QStringLiteral("rd_Geschlecht_Leiter_%1").arg(i));
        grpLeiter->addButton(rd_Geschlecht_Leiter[i], i);
        rd_Geschlecht_Lehrer[i] = new QRadioButton(lehrer[i], this);
        rd_Geschlecht_Lehrer[i]->setObjectName(QStringLiteral("rd_Geschlecht_Lehrer_%1").arg(i));
        grpLehrer->addButton(rd_Geschlecht_Lehrer[i], i);
    }

    // The name field and the radio buttons were created with the dialog as parent; adding them to
    // this frame's grid makes the frame their parent.
    auto* fraPersons = new QGroupBox(this);
    auto* persons = new QGridLayout(fraPersons);
    auto* lblLeiter = new QLabel(QStringLiteral("Schulleiter/in :"), fraPersons);
    lblLeiter->setBuddy(ed_Schulleiter);
    persons->addWidget(lblLeiter, 0, 0);
    // Spans columns 1 to 3, the same three columns the radio buttons take in the rows below.
    persons->addWidget(ed_Schulleiter, 0, 1, 1, 3);
    for (int i = 0; i < 3; ++i)
        persons->addWidget(rd_Geschlecht_Leiter[i], 1, i + 1);
    auto* lblLehrer = new QLabel(QStringLiteral("Klassenlehrer/in :"), fraPersons);
    persons->addWidget(lblLehrer, 2, 0);
    for (int i = 0; i < 3; ++i)
        persons->addWidget(rd_Geschlecht_Lehrer[i], 2, i + 1);
    persons->setColumnStretch(3, 1);

    auto* fraHeader = new QGroupBox(QStringLiteral("Standardeinstellung   für Fächerüberschrift :"), this);
    auto* header = new QGridLayout(fraHeader);
    auto* hint = new QLabel(QStringLiteral("Gilt nur für neue Klassen"), fraHeader);
    hint->setAlignment(Qt::AlignRight);
    header->addWidget(hint, 0, 0, 1, 2);
    // Builds one level's block and hands the check box and the preview label back through the two
    // reference parameters. A block takes three grid rows, row to row + 2, so the calls below
    // start at 1 and 4.
    const auto headerRows = [&](int row, int level, const QString& note, QCheckBox*& chk, QLabel*& preview) {
        chk = new QCheckBox(
            QStringLiteral("Fächerliste in Klassenstufe  %1  enthält Fächerverbünde").arg(level), fraHeader);
        chk->setObjectName(QStringLiteral("chkKlaFasHeader%1").arg(level));
        header->addWidget(chk, row, 0, 1, 2);
        header->addWidget(new QLabel(note, fraHeader), row + 1, 0, 1, 2);
        header->addWidget(new QLabel(QStringLiteral("Vorschau:"), fraHeader), row + 2, 0);
        preview = new QLabel(fraHeader);
        preview->setObjectName(QStringLiteral("lblKlaFasHeaderText%1").arg(level));
        preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        header->addWidget(preview, row + 2, 1);
        // The slot outlives this constructor, so it holds level by value and not by reference.
        connect(chk, &QCheckBox::clicked, this, [this, level] { showFaHeaderPreview(level); });
    };
    headerRows(1, 3, QStringLiteral("( Im Bundesland Ba.-Wü. verbindlich ab Schuljahr 2005/2006 )"),
               chkKlaFasHeader3, lblKlaFasHeaderText3);
    headerRows(4, 4, QStringLiteral("( Im Bundesland Ba.-Wü. verbindlich ab Schuljahr 2006/2007 )"),
               chkKlaFasHeader4, lblKlaFasHeaderText4);
    header->setColumnStretch(1, 1);

    // The head teacher's name field and radio buttons share the text of lblLeiter; this suffix
    // tells the two entries apart.
    const QString designation = QStringLiteral(" (Bezeichnung)");
    m_shown.Add(lblLeiter->text(), ed_Schulleiter);
    m_shown.Add(forms::ShownFields::Label(lblLeiter->text()) + designation,
                {rd_Geschlecht_Leiter[0], rd_Geschlecht_Leiter[1], rd_Geschlecht_Leiter[2]});
    m_shown.Add(forms::ShownFields::Label(lblLehrer->text()) + designation,
                {rd_Geschlecht_Lehrer[0], rd_Geschlecht_Lehrer[1], rd_Geschlecht_Lehrer[2]});
    // Must stay below the headerRows calls, which set the check box pointers.
    m_shown.Add(chkKlaFasHeader3->text(), chkKlaFasHeader3);
    m_shown.Add(chkKlaFasHeader4->text(), chkKlaFasHeader4);

    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    cmdHelp = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraName);
    layout->addWidget(fraPersons);
    layout->addWidget(fraHeader);
    layout->addLayout(buttons.Row);
    // Ties the dialog to its layout's size hint: the user can't resize it, and it follows when a
    // preview text needs more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The radio buttons are created alternately for the two rows, so the order is set pair by pair
    // to run through one row after the other.
    QWidget* order[] = {txtSName[0],
                        txtSName[1],
                        txtSName[2],
                        ed_Schulleiter,
                        rd_Geschlecht_Leiter[0],
                        rd_Geschlecht_Leiter[1],
                        rd_Geschlecht_Leiter[2],
                        rd_Geschlecht_Lehrer[0],
                        rd_Geschlecht_Lehrer[1],
                        rd_Geschlecht_Lehrer[2],
                        chkKlaFasHeader3,
                        chkKlaFasHeader4,
                        cmdOk,
                        cmdCancel,
                        cmdHelp};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdOk, &QPushButton::clicked, this, &frmEinstSData::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] { forms::ShowHelp(QStringLiteral("39")); });

    // Take() has to follow the loading, so that the loaded values and not empty controls count as
    // the unchanged state.
    Form_Load();
    m_shown.Take();
}

// The child widgets are deleted by the base class, after this class's own part is gone. Cutting
// their signals first keeps a late one from reaching a slot of this class.
frmEinstSData::~frmEinstSData()
{
    forms::DisconnectChildren(this);
}

// Copies the globals into the controls without reading the database. An exception is reported here
// and does not leave the constructor.
void frmEinstSData::Form_Load()
{
    m_isCanceled = true;
    try {
        txtSName[0]->setText(mod_Main::gSchulname1);
        txtSName[1]->setText(mod_Main::gSchulname2);
        txtSName[2]->setText(mod_Main::gSchulname3);
        ed_Schulleiter->setText(mod_Main::gSchulleiter);
        selectGender(rd_Geschlecht_Leiter, mod_Main::gSchulleiterGeschlecht);
        selectGender(rd_Geschlecht_Lehrer, mod_Main::gKlassenlehrerGeschlecht);
        chkKlaFasHeader3->setChecked(mod_Main::gIsFaCombExistInKlaSt3);
        // setChecked does not emit clicked, so the preview has to be written by hand after
        // loading.
        showFaHeaderPreview(3);
        chkKlaFasHeader4->setChecked(mod_Main::gIsFaCombExistInKlaSt4);
        showFaHeaderPreview(4);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

// Expects 3 or 4; anything but 3 is treated as 4.
void frmEinstSData::showFaHeaderPreview(int level)
{
    const QCheckBox* chk = level == 3 ? chkKlaFasHeader3 : chkKlaFasHeader4;
    QLabel* preview = level == 3 ? lblKlaFasHeaderText3 : lblKlaFasHeaderText4;
    // Uses the same test as store(), so the preview matches the flag that OK would write.
    preview->setText(basNoten::GetKlaFaHeader(chk->checkState() != Qt::Unchecked));
}

void frmEinstSData::cmdOk_Click()
{
    // After a failure the dialog stays open and m_isCanceled stays true, so a later Abbrechen
    // still counts as cancelled.
    if (!store())
        return;
    m_isCanceled = false;
    accept();
}

// Shared by OK and StoreAtEnd; it neither closes the dialog nor touches m_isCanceled, which is
// left to cmdOk_Click.
bool frmEinstSData::store()
{
    try {
        forms::WaitCursor wait;
        // All columns are set inside one callback, so they go into the same update of the row.
        SchoolRow::Update([&](ado::Recordset& rs) {
            for (int i = 0; i < 3; ++i)
                rs.Fields(QStringLiteral("Schulname%1").arg(i + 1)).setValue(textOrNull(txtSName[i]));
            rs.Fields(QStringLiteral("Schulleiter")).setValue(textOrNull(ed_Schulleiter));
            // checkedId() is -1 when no button is selected. A stored code of 5, for example,
            // selects none on loading, and the column is then not touched.
            if (grpLeiter->checkedId() >= 0)
                rs.Fields(QStringLiteral("Schulleiter_Geschlecht")).setValue(grpLeiter->checkedId());
            if (grpLehrer->checkedId() >= 0)
                rs.Fields(QStringLiteral("Klassenlehrer_Geschlecht")).setValue(grpLehrer->checkedId());
            // The flags are stored as 255 or 0: level 3 ticked and level 4 not gives 255 here and
            // 0 below.
            rs.Fields(QStringLiteral("IsFaCombExistInKlaSt3"))
                .setValue(chkKlaFasHeader3->checkState() != Qt::Unchecked ? 255 : 0);
            rs.Fields(QStringLiteral("IsFaCombExistInKlaSt4"))
                .setValue(chkKlaFasHeader4->checkState() != Qt::Unchecked ? 255 : 0);
        });
        return true;
    } catch (...) {
        // A full disk or a write-protected medium is said in one sentence; what was typed stays in the
        // dialog for another OK, and only there: Abbrechen lets it go.
        clsApp* app = mod_Main::gobjApp;
        // Without an application object the data path is passed as an empty string.
        CritErrorHandler::ShowWriteFailure(Form, QStringLiteral("cmdOk_Click"),
                                           QStringLiteral("Die Schuldaten wurden nicht gespeichert"),
                                           app ? app->DataPath() : QString(), windowTitle());
        return false;
    }
}

// Hands store() over as the way to write; the dialog is not closed and IsCanceled() does not
// change.
QList<forms::TypedPart> frmEinstSData::StoreAtEnd()
{
    return m_shown.StoreOrKeep([this] { return store(); });
}
