/*
 * Edits the master data of one class: name, school year, teacher, issue date, report titles and
 * the heading of the subject list. Init loads the class into the fields and remembers this state
 * as the starting point for finding changes. OK and the end of the program both go through store,
 * which checks the title line, looks for another class with the same data and then calls
 * SaveKlaDaten. That method writes all values in one go and puts the old ones back if anything
 * fails. Until then the fields alone are changed, so Cancel has nothing to undo.
 */
#include "classes/frmKlaEinst.h"

#include "app/TypedKept.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/frmKlaEinstDate.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Form = QStringLiteral("frmKlaEinst");
const QString Caption = QStringLiteral("Klasse einrichten");

QLineEdit* lineEdit(const QString& name, int limit, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(limit);
    return e;
}

// Shows a stored text whole even when it is longer than the field takes by typing (an imported
// class), so that OK stores it unchanged.
void setStoredText(QLineEdit* field, int limit, const QString& text)
{
    // The limit has to be raised before the text is set, because QLineEdit cuts a text to its
    // current maximum. With a limit of 15, a stored name of 20 characters raises the maximum to
    // 20, and a name of 4 characters leaves it at 15. Each call works the limit out anew, so a
    // long text does not widen the field for the next one.
    field->setMaxLength(std::max(limit, int(text.size())));
    field->setText(text);
}

// The values the dialog writes, kept to put them back when storing fails.
struct KlaValues {
    QString bez, datum, lehrer, t1, t2, nv1, nv2;
    qint32 sj = 0, geschl = 0;
    bool faComb = false, dirty = false;

    static KlaValues of(const clsKla& k)
    {
        // The values are assigned by position, so their order must match the declaration above:
        // the seven texts, the two numbers, then the two flags. Two swapped texts would compile
        // without a warning.
        return {
            k.KlaBez(),      k.Datum(),       k.KlaLehrer(), k.ZgnTitle1(),       k.ZgnTitle2(),
            k.ZgnTitleNv1(), k.ZgnTitleNv2(), k.SJahr(),     k.KlaLehrerGeschl(), k.IsFaCombExistInKlaFas(),
            k.IsDirty()};
    }
    // The dirty flag is left out on purpose of this method's double use: SaveKlaDaten restores it
    // separately, and only when the old values go back.
    void writeTo(clsKla& k) const
    {
        k.setKlaBez(bez);
        k.setSJahr(sj);
        k.setDatum(datum);
        k.setKlaLehrer(lehrer);
        k.setKlaLehrerGeschl(geschl);
        k.setZgnTitle1(t1);
        k.setZgnTitle2(t2);
        k.setZgnTitleNv1(nv1);
        k.setZgnTitleNv2(nv2);
        k.setIsFaCombExistInKlaFas(faComb);
    }
};
} // namespace

frmKlaEinst::frmKlaEinst(QWidget* parent, const QDate& today) : QDialog(parent), m_today(today)
{
    setObjectName(Form);
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    la_Klassenstufe = new QLabel(this);
    la_Klassenstufe->setObjectName(QStringLiteral("la_Klassenstufe"));
    la_Halbjahr = new QLabel(this);
    la_Halbjahr->setObjectName(QStringLiteral("la_Halbjahr"));
    txtKlaBez = lineEdit(QStringLiteral("txtKlaBez"), 15, this);
    cboSchuljahr = new QComboBox(this);
    cboSchuljahr->setObjectName(QStringLiteral("cboSchuljahr"));
    txtKlaLehrer = lineEdit(QStringLiteral("txtKlaLehrer"), 30, this);
    grpGeschlecht = new QButtonGroup(this);
    const QString geschl[3] = {QStringLiteral("Klassenlehrer/in"), QStringLiteral("Klassenlehrer"),
                               QStringLiteral("Klassenlehrerin")};
    for (int i = 0; i < 3; ++i) {
        rd_Geschlecht[i] = new QRadioButton(geschl[i], this);
        rd_Geschlecht[i]->setObjectName(QStringLiteral("rd_Geschlecht_%1").arg(i));
        // The button ids 0, 1 and 2 are the very values stored for the form of address, so the
        // order of the captions above must not change.
        grpGeschlecht->addButton(rd_Geschlecht[i], i);
    }
    txtDate = lineEdit(QStringLiteral("txtDate"), 25, this);
    cmdSetDate = new QPushButton(QStringLiteral("..."), this);
    cmdSetDate->setObjectName(QStringLiteral("cmdSetDate"));
    cmdSetDate->setAutoDefault(false);
    cmdSetDate->setFixedWidth(cmdSetDate->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);

    auto* fraTitle = new QGroupBox(QStringLiteral("Zeugnisüberschrift :"), this);
    lblZgnStndDef = new QLabel(fraTitle);
    lblZgnStndDef->setObjectName(QStringLiteral("lblZgnStndDef"));
    for (int i = 0; i < 2; ++i) {
        txtZgnTitle[i] = lineEdit(QStringLiteral("txtZgnTitle_%1").arg(i + 1), 100, fraTitle);
    }
    // The two year-report lines and their label sit in a widget of their own, so SetKlaDaten can
    // show or hide them together.
    picDataTitleNv = new QWidget(fraTitle);
    picDataTitleNv->setObjectName(QStringLiteral("picDataTitleNv"));
    for (int i = 0; i < 2; ++i)
        txtZgnTitleNv[i] = lineEdit(QStringLiteral("txtZgnTitleNv_%1").arg(i + 1), 100, picDataTitleNv);
    cmdShowDefTitles = new QPushButton(QStringLiteral("&Standard wiederherstellen"), fraTitle);
    cmdShowDefTitles->setObjectName(QStringLiteral("cmdShowDefTitles"));
    cmdShowDefTitles->setAutoDefault(false);

    picFaComb = new QGroupBox(QStringLiteral("Fächerüberschrift :"), this);
    picFaComb->setObjectName(QStringLiteral("picFaComb"));
    chkKlaFasHeader = new QCheckBox(QStringLiteral("Fächerliste enthält Fächerverbünde"), picFaComb);
    chkKlaFasHeader->setObjectName(QStringLiteral("chkKlaFasHeader"));
    lblPreview = new QLabel(picFaComb);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));

    const forms::DialogButtons dialogButtons = forms::DialogButtons::Make(this);
    cmdOk = dialogButtons.Ok;
    cmdCancel = dialogButtons.Cancel;
    cmdHelp = dialogButtons.Help;

    // Class data.
    auto* data = new QGridLayout;
    data->addWidget(new QLabel(QStringLiteral("Klassenstufe :"), this), 0, 0);
    data->addWidget(la_Klassenstufe, 0, 1);
    data->addWidget(new QLabel(QStringLiteral("Halbjahr :"), this), 0, 2);
    data->addWidget(la_Halbjahr, 0, 3);
    auto* lblBez = new QLabel(QStringLiteral("Klasse :"), this);
    lblBez->setBuddy(txtKlaBez);
    data->addWidget(lblBez, 1, 0);
    data->addWidget(txtKlaBez, 1, 1);
    auto* lblSj = new QLabel(QStringLiteral("Schuljahr :"), this);
    lblSj->setBuddy(cboSchuljahr);
    data->addWidget(lblSj, 1, 2);
    data->addWidget(cboSchuljahr, 1, 3);
    auto* lblLehrer = new QLabel(QStringLiteral("Klassenlehrer/in :"), this);
    lblLehrer->setBuddy(txtKlaLehrer);
    data->addWidget(lblLehrer, 2, 0);
    data->addWidget(txtKlaLehrer, 2, 1, 1, 3);
    auto* geschlRow = new QHBoxLayout;
    for (QRadioButton* rd : rd_Geschlecht)
        geschlRow->addWidget(rd);
    geschlRow->addStretch(1);
    data->addLayout(geschlRow, 3, 1, 1, 3);
    auto* lblDate = new QLabel(QStringLiteral("Zeugnis- ausgabedatum :"), this);
    lblDate->setBuddy(txtDate);
    data->addWidget(lblDate, 4, 0);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(txtDate, 1);
    dateRow->addWidget(cmdSetDate);
    data->addLayout(dateRow, 4, 1, 1, 3);
    data->setColumnStretch(1, 1);
    data->setColumnStretch(3, 1);

    // Titles; the year-report lines only for the final class of the fourth level.
    auto* nv = new QGridLayout(picDataTitleNv);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->addWidget(new QLabel(QStringLiteral("Jahreszeugnis :"), picDataTitleNv), 0, 0, 1, 2);
    nv->addWidget(txtZgnTitleNv[0], 1, 0, 1, 2);
    nv->addWidget(txtZgnTitleNv[1], 2, 0, 1, 2);
    auto* title = new QVBoxLayout(fraTitle);
    title->addWidget(lblZgnStndDef);
    title->addWidget(txtZgnTitle[0]);
    title->addWidget(txtZgnTitle[1]);
    title->addWidget(picDataTitleNv);
    title->addWidget(cmdShowDefTitles, 0, Qt::AlignRight);

    auto* faComb = new QGridLayout(picFaComb);
    faComb->addWidget(chkKlaFasHeader, 0, 0, 1, 2);
    faComb->addWidget(new QLabel(QStringLiteral("Vorschau:"), picFaComb), 1, 0);
    faComb->addWidget(lblPreview, 1, 1);
    faComb->setColumnStretch(1, 1);

    QHBoxLayout* buttons = dialogButtons.Row;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(data);
    layout->addWidget(fraTitle);
    layout->addWidget(picFaComb);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    // The year-report lines stay in the chain even when they are hidden, since Qt passes over
    // hidden widgets when Tab is pressed.
    setTabOrder(txtKlaBez, cboSchuljahr);
    setTabOrder(cboSchuljahr, txtKlaLehrer);
    setTabOrder(txtKlaLehrer, rd_Geschlecht[0]);
    setTabOrder(rd_Geschlecht[0], rd_Geschlecht[1]);
    setTabOrder(rd_Geschlecht[1], rd_Geschlecht[2]);
    setTabOrder(rd_Geschlecht[2], txtDate);
    setTabOrder(txtDate, cmdSetDate);
    setTabOrder(cmdSetDate, txtZgnTitle[0]);
    setTabOrder(txtZgnTitle[0], txtZgnTitle[1]);
    setTabOrder(txtZgnTitle[1], txtZgnTitleNv[0]);
    setTabOrder(txtZgnTitleNv[0], txtZgnTitleNv[1]);
    setTabOrder(txtZgnTitleNv[1], cmdShowDefTitles);
    setTabOrder(cmdShowDefTitles, chkKlaFasHeader);
    setTabOrder(chkKlaFasHeader, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);

    m_shown.Add(lblBez->text(), txtKlaBez);
    m_shown.Add(lblSj->text(), cboSchuljahr);
    m_shown.Add(lblLehrer->text(), txtKlaLehrer);
    // The three radio buttons form one entry, as together they hold a single value.
    m_shown.Add(lblLehrer->text() + QStringLiteral(" (Bezeichnung)"),
                {rd_Geschlecht[0], rd_Geschlecht[1], rd_Geschlecht[2]});
    m_shown.Add(QStringLiteral("Zeugnisausgabedatum"), txtDate);
    // The heading of the card the class prints („Abschlusszeugnis“).
    for (int i = 0; i < 2; ++i)
        m_shown.AddNamedBy(
            [this, title = forms::ShownFields::Label(fraTitle->title()), i] {
                // The name is built when it is asked for, because the label with the kind of
                // report is still empty here and gets its text only in SetKlaDaten. With a kind it
                // reads like "Zeugnisüberschrift (Abschlusszeugnis), 1. Zeile"; without one the
                // brackets are left out.
                const QString card = forms::ShownFields::Label(lblZgnStndDef->text());
                return QStringLiteral("%1%2, %3. Zeile")
                    .arg(title, card.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(card))
                    .arg(i + 1);
            },
            txtZgnTitle[i]);
    for (int i = 0; i < 2; ++i)
        m_shown.Add(QStringLiteral("Jahreszeugnis, %1. Zeile").arg(i + 1), txtZgnTitleNv[i]);
    m_shown.Add(chkKlaFasHeader->text(), chkKlaFasHeader);

    // The clicked signal comes only from the user, not from setChecked. SetKlaDaten therefore has
    // to call ShowFaHeaderPreview itself after setting the box.
    connect(chkKlaFasHeader, &QCheckBox::clicked, this, &frmKlaEinst::ShowFaHeaderPreview);
    connect(cmdShowDefTitles, &QPushButton::clicked, this, &frmKlaEinst::cmdShowDefTitles_Click);
    connect(cmdSetDate, &QPushButton::clicked, this, &frmKlaEinst::cmdSetDate_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmKlaEinst::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmKlaEinst::cmdHelp_Click);
}

frmKlaEinst::~frmKlaEinst()
{
    // Cuts the connections while the members still exist; the child widgets are destroyed later,
    // by the base class, and could otherwise still call into this dialog.
    forms::DisconnectChildren(this);
}

// The class must not be null, since SetKlaDaten uses it without a check. The order matters: the
// pointer first, then the fields, and Take last, so that the loaded values are not mistaken for
// entries of the user.
void frmKlaEinst::Init(clsKla* robjKla)
{
    m_kla = robjKla;
    m_isCanceled = true;
    SetKlaDaten();
    m_shown.Take();
}

// True only for level 4 in the second half-year, the one case with two pairs of titles. Loading,
// restoring the standards and saving all ask here, so the three agree on whether the extra lines
// count.
bool frmKlaEinst::isYearReport() const
{
    return m_kla && m_kla->KlaSt() == 4 && m_kla->HJahr() == 2;
}

// Copies the class into the fields and adapts the dialog to its level and half-year. The texts go
// through setStoredText, so that values longer than the typing limit are not cut.
void frmKlaEinst::SetKlaDaten()
{
    try {
        const clsKla& k = *m_kla;
        la_Klassenstufe->setText(QString::number(k.KlaSt()));
        la_Halbjahr->setText(QString::number(k.HJahr()) + QStringLiteral(". HJ"));
        setStoredText(txtKlaBez, 15, k.KlaBez());
        // A school year outside the list joins it: the class keeps its own year.
        mod_Main::FillListeSJ(cboSchuljahr, false, m_today);
        if (mod_Main::SelectSchuljahr(cboSchuljahr, k.SJahr()) < 0)
            cboSchuljahr->setCurrentIndex(0);
        setStoredText(txtDate, 25, k.Datum());
        setStoredText(txtKlaLehrer, 30, k.KlaLehrer());
        const qint32 g = k.KlaLehrerGeschl();
        // A stored value outside 0 to 2 would index past the array, so it falls back to the
        // neutral form: a 7 selects button 0, "Klassenlehrer/in".
        rd_Geschlecht[g >= 0 && g <= 2 ? g : 0]->setChecked(true);

        // Levels 1 and 2 get a "Schulbericht" in both half-years. Above that, the first half-year
        // gives a "Halbjahresinformation" and the second an "Abschlusszeugnis" for level 4 or a
        // "Jahreszeugnis" otherwise, so level 3 in half-year 2 shows "Jahreszeugnis".
        const bool lower = k.KlaSt() <= 2;
        if (k.HJahr() == 1)
            lblZgnStndDef->setText(lower ? QStringLiteral("Schulbericht :")
                                         : QStringLiteral("Halbjahresinformation :"));
        else
            lblZgnStndDef->setText(lower            ? QStringLiteral("Schulbericht :")
                                   : k.KlaSt() == 4 ? QStringLiteral("Abschlusszeugnis :")
                                                    : QStringLiteral("Jahreszeugnis :"));
        setStoredText(txtZgnTitle[0], 100, k.ZgnTitle1());
        setStoredText(txtZgnTitle[1], 100, k.ZgnTitle2());
        if (isYearReport()) {
            setStoredText(txtZgnTitleNv[0], 100, k.ZgnTitleNv1());
            setStoredText(txtZgnTitleNv[1], 100, k.ZgnTitleNv2());
            picDataTitleNv->show();
        } else {
            // The hidden lines are emptied too, so that no text of a class loaded earlier remains
            // in them.
            txtZgnTitleNv[0]->clear();
            txtZgnTitleNv[1]->clear();
            picDataTitleNv->hide();
        }
        if (lower) {
            // The lower levels have no choice here. As the box is also unchecked, SaveKlaDaten
            // stores false for them, whatever the class held before.
            chkKlaFasHeader->setEnabled(false);
            chkKlaFasHeader->setChecked(false);
            lblPreview->clear();
        } else {
            chkKlaFasHeader->setEnabled(true);
            chkKlaFasHeader->setChecked(k.IsFaCombExistInKlaFas());
            ShowFaHeaderPreview();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("SetKlaDaten"));
    }
}

// Shows the heading that belongs to the state of the check box; it only changes the label and
// stores nothing.
void frmKlaEinst::ShowFaHeaderPreview()
{
    lblPreview->setText(chkKlaFasHeader->isChecked()
                            ? QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:")
                            : QStringLiteral("Leistungen in den einzelnen Fächern:"));
}

// Replaces the titles in the fields by the standards for this level and half-year, after a
// confirmation. The class itself is not touched until OK, so Cancel still brings back the old
// titles.
void frmKlaEinst::cmdShowDefTitles_Click()
{
    try {
        if (forms::MsgBox(
                QStringLiteral("Wollen Sie die aktuelle 'Zeugnisüberschrift' mit den Standardwerten "
                               "überschreiben ?"),
                forms::Buttons::YesNo, forms::Icon::Question, QStringLiteral("Standard wiederherstellen"), 1,
                forms::Answer::No) != forms::Answer::Yes)
            return;
        const auto def = mod_Main::gobjApp->ZgnData()->GetKlaDef(m_kla->KlaSt(), m_kla->HJahr());
        // Without a standard for this level and half-year the titles stay as they are.
        if (!def)
            return;
        setStoredText(txtZgnTitle[0], 100, def->ZgnTitle1());
        setStoredText(txtZgnTitle[1], 100, def->ZgnTitle2());
        // The year-report lines are replaced only where they are shown; otherwise they stay empty.
        if (isYearReport()) {
            setStoredText(txtZgnTitleNv[0], 100, def->ZgnTitleNv1());
            setStoredText(txtZgnTitleNv[1], 100, def->ZgnTitleNv2());
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdShowDefTitles_Click"));
    }
}

void frmKlaEinst::cmdSetDate_Click()
{
    frmKlaEinstDate dlg(this);
    dlg.Init(txtDate->text());
    forms::Exec(dlg);
    // Goes through setStoredText like the loading does, so a date longer than 25 characters comes
    // back from the calendar uncut.
    setStoredText(txtDate, 25, dlg.ZgnDate());
}

// Only the first title line is required; the second one and the year-report lines may stay empty.
// On refusal the focus moves to the field to be filled in.
bool frmKlaEinst::IsZgnTitleOk()
{
    if (!txtZgnTitle[0]->text().isEmpty())
        return true;
    forms::MsgBox(QStringLiteral("Die erste Zeile der Zeugnisüberschrift darf nicht leer sein !"),
                  forms::Buttons::OKOnly, forms::Icon::Exclamation, Caption);
    txtZgnTitle[0]->setFocus();
    return false;
}

// Closes the dialog only after a successful store. In all other cases it stays open with the
// entries, and the user has already been told why.
void frmKlaEinst::cmdOk_Click()
{
    if (!store())
        return;
    m_isCanceled = false;
    accept();
}

// The shared way to save for OK and for the end of the program. It returns true only when the
// class was written; refusal, a duplicate and an error all give false.
bool frmKlaEinst::store()
{
    try {
        if (!IsZgnTitleOk())
            return false;
        forms::WaitCursor wait;
        // The trimmed name is put back into the field, because SaveKlaDaten reads it from there
        // again. The name checked for duplicates and the name stored are thus the same, and "3a "
        // cannot pass as a class different from "3a".
        txtKlaBez->setText(txtKlaBez->text().trimmed());
        const QString bez = txtKlaBez->text();
        const qint32 sj = cboSchuljahr->currentData().toInt();
        const qint32 found =
            mod_Main::gobjApp->ZgnData()->GetKlaIdByCrits(bez, m_kla->KlaSt(), sj, m_kla->HJahr());
        // The search gives -1 if no class has this name, level, school year and half-year. Finding
        // the class itself is no conflict: with id 7 being edited, a result of 7 is saved, whereas
        // a result of 9 means another class already has these data and the save is refused.
        if (found == -1 || found == m_kla->KlaID())
            return SaveKlaDaten();
        forms::MsgBox(QStringLiteral("Eine Klasse mit den Daten\n\n") + QString::number(m_kla->KlaSt()) +
                          QStringLiteral(".Klasse   -   ") + QString::number(m_kla->HJahr()) +
                          QStringLiteral(". HJ   -   Klasse '") + bez + QStringLiteral("'   -   Schuljahr ") +
                          mod_Main::GetSchuljahrText(sj, 1) + QStringLiteral("\n\nist bereits vorhanden."),
                      forms::Buttons::OKOnly, forms::Icon::Information, Caption);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
    return false;
}

QList<forms::TypedPart> frmKlaEinst::StoreAtEnd()
{
    // Without a class nothing was ever loaded, so there is nothing to write or to hand back.
    if (!m_kla)
        return {};
    // Refused (another class of these data, no first title line) or not written: her entries, under
    // the class as it is stored.
    return m_shown.StoreOrKeep([this] { return store(); }, {TypedKept::KlaText(*m_kla)});
}

// Writes the fields into the class and stores it. It checks nothing itself and relies on store
// having tested the title and the duplicates before.
bool frmKlaEinst::SaveKlaDaten()
{
    // The class is written only whole: when storing fails (here or reported inside the class
    // model), it gets its old values back and the dialog stays open with the entries.
    const KlaValues old = KlaValues::of(*m_kla);
    // Sync can report an error without throwing. Comparing the counter before and after catches
    // that case; the catch block covers the other one.
    const long reported = CritErrorHandler::ReportedCount();
    // A full disk or a write-protected medium is said once, as what it is, when the values went back.
    CritErrorHandler::WriteUnit unit(mod_Main::gobjApp ? mod_Main::gobjApp->DataPath() : QString());
    bool ok = true;
    try {
        const bool yearReport = isYearReport();
        // All values are collected before the first one is written, so an exception while reading
        // the fields leaves the class as it was.
        KlaValues v;
        v.bez = txtKlaBez->text();
        v.sj = cboSchuljahr->currentData().toInt();
        v.datum = txtDate->text();
        v.lehrer = txtKlaLehrer->text();
        // checkedId gives -1 when no button is selected; this is stored as 0, the neutral form.
        v.geschl = std::max(0, grpGeschlecht->checkedId());
        v.t1 = txtZgnTitle[0]->text();
        v.t2 = txtZgnTitle[1]->text();
        // Outside the year report both lines are written empty, so a class does not keep titles
        // that the dialog does not show for it.
        v.nv1 = yearReport ? txtZgnTitleNv[0]->text() : QString();
        v.nv2 = yearReport ? txtZgnTitleNv[1]->text() : QString();
        v.faComb = chkKlaFasHeader->isChecked();
        v.writeTo(*m_kla);
        // Comes after all setters, so that the class is stored once with the full set of values
        // and not in between.
        m_kla->Sync();
        ok = CritErrorHandler::ReportedCount() == reported;
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("SaveKlaDaten"));
        ok = false;
    }
    if (!ok) {
        try {
            // Puts the old values back into the class object without another Sync. The flag
            // follows last, so that the setters cannot leave it different from what it was before
            // the attempt.
            old.writeTo(*m_kla);
            m_kla->setIsDirty(old.dirty);
        } catch (...) {
            // Putting the values back can fail as well. That is reported on its own and not passed
            // on, so the closing message still comes and the method still returns false.
            CritErrorHandler::ShowCritError(Form, QStringLiteral("SaveKlaDaten"));
        }
        unit.Tell(QStringLiteral("Die Klassendaten wurden nicht gespeichert"), Caption);
    }
    return ok;
}

void frmKlaEinst::cmdHelp_Click()
{
    forms::ShowHelp(QStringLiteral("6"));
}
