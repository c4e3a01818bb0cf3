/*
 * Lets the user describe a new class by level, name, half-year and school year, then creates it
 * from the matching class standard or opens an equal one already stored. fLoad fills the lists and
 * runs the level handler once; after that a level change resets the half-year, and a half-year
 * change refreshes the paper format shown. cmdOk_Click checks the input, asks the facade whether
 * the four values are taken, and sets m_klaID and m_isCanceled before it accepts. StoreAtEnd uses
 * m_shown to tell whether there is unsaved input to give back.
 */
#include "classes/frmKlaNew.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlaDef.h"
#include "model/clsKlas.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaNew");
// Serves both as the text of the first entry in the pupil source list and as the value cmdOk_Click
// compares with, so the two must stay the same string.
const QString Keine = QStringLiteral("( Keine )");

// gobjApp has to be set before the dialog is constructed, because the constructor already queries
// standards and classes through fLoad.
clsDBZgnData* zgn()
{
    return mod_Main::gobjApp->ZgnData();
}
} // namespace

frmKlaNew::frmKlaNew(QWidget* parent, const QDate& today) : QDialog(parent), m_today(today)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Klasse neu"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboKlaSt = new QComboBox(this);
    cboKlaSt->setObjectName(QStringLiteral("cboKlaSt"));
    txtKlaBez = new QLineEdit(this);
    txtKlaBez->setObjectName(QStringLiteral("txtKlaBez"));
    cboHj = new QComboBox(this);
    cboHj->setObjectName(QStringLiteral("cboHj"));
    cboSj = new QComboBox(this);
    cboSj->setObjectName(QStringLiteral("cboSj"));
    cboKlaUebern = new QComboBox(this);
    cboKlaUebern->setObjectName(QStringLiteral("cboKlaUebern"));
    cboKlaUebern->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    fraPapierFormat = new QGroupBox(QStringLiteral("Papierformat  "), this);
    fraPapierFormat->setObjectName(QStringLiteral("fraPapierFormat"));
    optPapierFormat_0 = new QRadioButton(
        QStringLiteral("DIN A5 - Zeugnisse  (DIN A4 - Querformat - gefaltet)"), fraPapierFormat);
    optPapierFormat_0->setObjectName(QStringLiteral("optPapierFormat_0"));
    optPapierFormat_1 = new QRadioButton(QStringLiteral("DIN A4 - Zeugnisse"), fraPapierFormat);
    optPapierFormat_1->setObjectName(QStringLiteral("optPapierFormat_1"));
    // The two options only display the format of the class standard: cmdOk_Click does not read
    // them and passes level and half-year to AddNewByDef instead.
    grpPapierFormat = new QButtonGroup(this);
    grpPapierFormat->addButton(optPapierFormat_0, 0);
    grpPapierFormat->addButton(optPapierFormat_1, 1);
    cmdKlaStndEdit = new QPushButton(QStringLiteral("Standard ändern..."), fraPapierFormat);
    cmdKlaStndEdit->setObjectName(QStringLiteral("cmdKlaStndEdit"));
    // A push button in a QDialog is auto-default unless told otherwise; without this, Enter could
    // trigger the standards button instead of OK.
    cmdKlaStndEdit->setAutoDefault(false);
    cmdKlaStndEdit->hide(); // until the class-standards dialog is handed in

    const forms::DialogButtons dialogButtons = forms::DialogButtons::Make(this);
    cmdOk = dialogButtons.Ok;
    cmdCancel = dialogButtons.Cancel;
    cmdHelp = dialogButtons.Help;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Klassenstufe :"), cboKlaSt);
    form->addRow(QStringLiteral("Klassenbezeichnung :"), txtKlaBez);
    form->addRow(QStringLiteral("Halbjahr :"), cboHj);
    form->addRow(QStringLiteral("Schuljahr :"), cboSj);

    auto* fraUebern = new QGroupBox(QStringLiteral("Schüler übernehmen aus  "), this);
    fraUebern->setObjectName(QStringLiteral("fraKlaUebern"));
    auto* uebern = new QFormLayout(fraUebern);
    uebern->addRow(QStringLiteral("Klasse :"), cboKlaUebern);

    auto* papier = new QVBoxLayout(fraPapierFormat);
    papier->addWidget(optPapierFormat_0);
    papier->addWidget(optPapierFormat_1);
    papier->addWidget(cmdKlaStndEdit, 0, Qt::AlignRight);

    QHBoxLayout* buttons = dialogButtons.Row;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(fraUebern);
    layout->addWidget(fraPapierFormat);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The order of these calls matters: each one puts its second widget directly behind its first,
    // so the pairs have to run from front to back to form one chain.
    setTabOrder(cboKlaSt, txtKlaBez);
    setTabOrder(txtKlaBez, cboHj);
    setTabOrder(cboHj, cboSj);
    setTabOrder(cboSj, cboKlaUebern);
    setTabOrder(cboKlaUebern, optPapierFormat_0);
    setTabOrder(optPapierFormat_0, optPapierFormat_1);
    setTabOrder(optPapierFormat_1, cmdKlaStndEdit);
    setTabOrder(cmdKlaStndEdit, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    // labelForField returns the QLabel that addRow made from the string, so the names given to
    // m_shown come from the labels on screen and follow any change of wording.
    const auto labelOf = [](QFormLayout* rows, QWidget* field) {
        const auto* label = qobject_cast<QLabel*>(rows->labelForField(field));
        return label ? label->text() : QString();
    };
    m_shown.Add(labelOf(form, cboKlaSt), cboKlaSt);
    m_shown.Add(labelOf(form, txtKlaBez), txtKlaBez);
    m_shown.Add(labelOf(form, cboHj), cboHj);
    m_shown.Add(labelOf(form, cboSj), cboSj);
    // The row's own label says just "Klasse :", which could be mistaken for the new class, so the
    // title of its group goes in front.
    m_shown.Add(forms::ShownFields::Label(fraUebern->title()) + QLatin1Char(' ') +
                    forms::ShownFields::Label(labelOf(uebern, cboKlaUebern)),
                cboKlaUebern);

    connect(txtKlaBez, &QLineEdit::editingFinished, this, &frmKlaNew::txtKlaBez_LostFocus);
    connect(cmdKlaStndEdit, &QPushButton::clicked, this, &frmKlaNew::cmdKlaStndEdit_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmKlaNew::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmKlaNew::cmdHelp_Click);

    fLoad();
    // Taken only after fLoad, so that the presets (current school year, level 1, second half-year,
    // name "1") count as the starting state and not as input of the user.
    m_shown.Take();
}

// The child widgets are deleted by the QWidget base destructor, when the members of this class are
// already gone. Cutting their signals first keeps a late editingFinished or index change from
// reaching a handler of a half-destroyed dialog.
frmKlaNew::~frmKlaNew()
{
    forms::DisconnectChildren(this);
}

void frmKlaNew::fLoad()
{
    try {
        // Stays true unless cmdOk_Click gets as far as accept(), so Cancel, the close box and a
        // failed attempt all count as canceled.
        m_isCanceled = true;
        txtKlaBez->setMaxLength(15);
        cboHj->addItems({QStringLiteral("1. HJ"), QStringLiteral("2. HJ")});
        // Cleared before the handler is connected: addItems selects entry 0 by itself, and with
        // the level list still empty the handler would ask for a standard of level 0.
        cboHj->setCurrentIndex(-1);
        // The handlers run on every change, also the programmatic ones of the level handler.
        connect(cboHj, &QComboBox::currentIndexChanged, this, &frmKlaNew::cboHj_Click);
        mod_Main::FillListeSJ(cboSj, false, m_today);
        mod_Main::SelectSchuljahr(cboSj, mod_Main::GetCurrentSchuljahr(m_today));
        for (int st = 1; st <= 4; ++st)
            cboKlaSt->addItem(QString::number(st), st);
        connect(cboKlaSt, &QComboBox::currentIndexChanged, this, &frmKlaNew::cboKlaSt_Click);
        cboKlaSt->setCurrentIndex(0);
        // Entry 0 has been current since the first addItem, so setCurrentIndex(0) changes nothing
        // and emits no signal. The handler has to be called by hand to preset half-year, paper
        // format and name.
        cboKlaSt_Click();
        cbSuebern_Fill();
        // Entry 0 is "( Keine )", so no pupils are taken over unless the user picks a class.
        cboKlaUebern->setCurrentIndex(0);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

// Brings half-year, paper format and name in line with the level. Choosing level 3 leaves the
// half-year empty and selectable and sets the name to "3", replacing whatever was typed; level 1
// ends with the second half-year fixed.
void frmKlaNew::cboKlaSt_Click()
{
    try {
        cboHj->setEnabled(true);
        // currentIndexChanged is emitted only on a real change. With the index already at -1,
        // setting it again would be silent, so cboHj_Click is called directly to update paper
        // format and standards button.
        if (cboHj->currentIndex() == -1)
            cboHj_Click();
        else
            cboHj->setCurrentIndex(-1);
        // A class of level 1 always belongs to the second half-year.
        if (cboKlaSt->currentText() == QLatin1String("1")) {
            cboHj->setEnabled(false);
            // The detour over -1 makes this a real change even if the second half-year was chosen
            // before. Going from level 2 to level 1, the index runs 1, -1, 1, and the last step
            // looks up the standard of level 1.
            cboHj->setCurrentIndex(1);
        }
        txtKlaBez->setText(cboKlaSt->currentText());
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cboKlaSt_Click"));
    }
}

// Also runs with index -1: the paper format is then cleared and the standards button disabled,
// because a standard is found by level and half-year together.
void frmKlaNew::cboHj_Click()
{
    try {
        forms::WaitCursor wait;
        showPapierFormat();
        cmdKlaStndEdit->setEnabled(cboHj->currentIndex() >= 0);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cboHj_Click"));
    }
}

// Resets the display first on each call, so that an early return cannot leave the format of a
// former level or half-year standing.
void frmKlaNew::showPapierFormat()
{
    // Neither option chosen, both disabled; the group must let go of its choice for that.
    grpPapierFormat->setExclusive(false);
    optPapierFormat_0->setChecked(false);
    optPapierFormat_1->setChecked(false);
    grpPapierFormat->setExclusive(true);
    optPapierFormat_0->setEnabled(false);
    optPapierFormat_1->setEnabled(false);
    if (cboHj->currentIndex() < 0)
        return;
    // An unreadable standard (reported by the class model) leaves both clear and disabled.
    const auto def = zgn()->GetKlaDef(cboKlaSt->currentText().toInt(), cboHj->currentIndex() + 1);
    if (!def)
        return;
    // Only the matching option is enabled: format 1 checks and enables DIN A4 and leaves DIN A5
    // disabled. A value other than 0 or 1 leaves both clear.
    QRadioButton* opt = def->PapierFormat() == 0   ? optPapierFormat_0
                        : def->PapierFormat() == 1 ? optPapierFormat_1
                                                   : nullptr;
    if (opt) {
        opt->setEnabled(true);
        opt->setChecked(true);
    }
}

// An empty function is accepted and hides the button again.
void frmKlaNew::setKlaStndDialog(KlaStndDialog dialog)
{
    m_klaStndDialog = std::move(dialog);
    cmdKlaStndEdit->setVisible(bool(m_klaStndDialog));
}

void frmKlaNew::cmdKlaStndEdit_Click()
{
    try {
        // Without a chosen half-year, index -1 would be passed on as half-year 0.
        if (!m_klaStndDialog || cboHj->currentIndex() < 0)
            return;
        forms::WaitCursor wait;
        m_klaStndDialog(this, cboKlaSt->currentText().toInt(), cboHj->currentIndex() + 1, 2);
        // The standard may have a new paper format now.
        showPapierFormat();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdKlaStndEdit_Click"));
    }
}

void frmKlaNew::cbSuebern_Fill()
{
    try {
        cboKlaUebern->clear();
        // Added before the query, so the list offers this entry with ID 0 even when no class is
        // stored or the query throws.
        cboKlaUebern->addItem(Keine, 0);
        ado::Recordset rs = zgn()->GetZgnDataReadForward(
            QStringLiteral("SELECT Klassen_ID, Klassenbezeichnung, Schuljahr, Halbjahr FROM tbKlas "
                           "ORDER BY Schuljahr DESC, KlaSt DESC, Halbjahr DESC, Klassenbezeichnung ASC"));
        // The text is for reading only, for example "Kla.:  3a     1. Hj." at its end. The entry's
        // data carries the Klassen_ID, which cmdOk_Click passes on as the source of the pupils.
        while (!rs.IsNull() && !rs.Eof()) {
            cboKlaUebern->addItem(
                QStringLiteral(" Schuljahr:  ") +
                    mod_Main::GetSchuljahrText(rs.Value(QStringLiteral("Schuljahr")).toInt(), 1) +
                    QStringLiteral("     Kla.:  ") +
                    rs.Value(QStringLiteral("Klassenbezeichnung")).toString() + QStringLiteral("     ") +
                    QString::number(rs.Value(QStringLiteral("Halbjahr")).toInt()) + QStringLiteral(". Hj."),
                rs.Value(QStringLiteral("Klassen_ID")).toInt());
            rs.MoveNext();
        }
        if (!rs.IsNull())
            rs.Close();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cbSuebern_Fill"));
    }
}

// Connected to editingFinished, so it runs on Enter as well as on leaving the field. The text is
// set only if trimming changed it, since setText moves the cursor and clears the undo history.
void frmKlaNew::txtKlaBez_LostFocus()
{
    const QString trimmed = txtKlaBez->text().trimmed();
    if (trimmed != txtKlaBez->text())
        txtKlaBez->setText(trimmed);
}

void frmKlaNew::cmdOk_Click()
{
    try {
        forms::WaitCursor wait;
        const qint32 sj = cboSj->currentData().toInt();
        // Trimmed here again, so that the check for an empty name and the search for an equal
        // class do not depend on the focus handler having run.
        const QString bez = txtKlaBez->text().trimmed();
        if (bez.isEmpty()) {
            forms::MsgBox(
                QStringLiteral("Die Daten sind unvollständig.\r\r»  Bitte geben Sie in das Feld   'Klasse'  "
                               "die Klassenbezeichnung für die neue Klasse ein."),
                forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            txtKlaBez->setFocus();
            return;
        }
        // Happens at levels 2 to 4 when no half-year was picked after the last level change; level
        // 1 presets it.
        if (cboHj->currentIndex() < 0) {
            forms::MsgBox(
                QStringLiteral("Die Daten sind unvollständig.\r\r»  Bitte wählen Sie aus der Liste  "
                               "'Halbjahr'  das entsprechende Halbjahr für die neue Klasse aus."),
                forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            cboHj->setFocus();
            return;
        }
        const qint32 klaSt = cboKlaSt->currentText().toInt();
        // Entry 0, "1. HJ", gives 1 and entry 1 gives 2; showPapierFormat and cmdKlaStndEdit_Click
        // count the same way.
        const qint32 hj = cboHj->currentIndex() + 1;
        const qint32 found = zgn()->GetKlaIdByCrits(bez, klaSt, sj, hj);
        // -1 means that no stored class has this name, level, school year and half-year.
        if (found == -1) {
            const qint32 source =
                cboKlaUebern->currentText() != Keine ? cboKlaUebern->currentData().toInt() : 0;
            const qint32 id = zgn()->KlasOpen()->AddNewByDef(klaSt, hj, bez, sj, source);
            // 0: the class model reported its failure and stored nothing; the teacher can try again.
            if (id > 0) {
                // Both results are set before accept(), because the caller reads them once the
                // dialog has closed.
                m_isCanceled = false;
                m_klaID = id;
                accept();
            }
            return;
        }
        const QString question =
            QStringLiteral("Eine Klasse mit den Daten\n\n") + QString::number(klaSt) +
            QStringLiteral(".Klasse  -  ") + (hj == 1 ? QStringLiteral("1.HJ") : QStringLiteral("2.HJ")) +
            QStringLiteral("  -  Klasse ") + bez + QStringLiteral("  -  Schuljahr ") +
            mod_Main::GetSchuljahrText(sj, 1) +
            QStringLiteral("\n\nist schon vorhanden.\n\nMöchten Sie diese Klasse öffnen ?");
        if (forms::MsgBox(question, forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1,
                          forms::Answer::No) != forms::Answer::Yes)
            return;
        // Confirmed only with the class held: a class that fails to load has been reported, and the
        // teacher stays in the dialog. A class held already (the open one) is not read twice.
        const auto klas = zgn()->KlasOpen();
        if (!klas->IsHeld(found))
            klas->AddNewFromDB(found);
        if (!klas->IsHeld(found))
            return;
        m_isCanceled = false;
        m_klaID = found;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}

QList<forms::TypedPart> frmKlaNew::StoreAtEnd()
{
    // Making a class is more than storing what she typed: she decides on it at her next start. The
    // fields make the class together: where she changed any, each is kept, also one she chose back to
    // what the window had preset (the half-year a level change cleared).
    const bool changed = !m_shown.Changed().isEmpty();
    // Changed and Shown are read before Take, which makes the present values the new starting
    // state.
    const QList<forms::TypedField> shown = m_shown.Shown();
    m_shown.Take();
    if (!changed)
        return {};
    return {{{QStringLiteral("Die Klasse wurde nicht angelegt.")}, shown}};
}

void frmKlaNew::cmdHelp_Click()
{
    forms::ShowHelp(QStringLiteral("3"));
}
