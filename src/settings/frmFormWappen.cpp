/*
 * Lets the teacher pick the state arms and the state line for the reports, and moves both between
 * the program options and two groups of radio buttons. The button ids are the stored option
 * numbers, so the order of the captions is part of the settings format. Checking a button runs a
 * toggle handler that empties and locks or unlocks the free field of its group; loading therefore
 * checks the button first and fills the field afterwards. Form_Load() reads the options, while
 * store() writes them, both for OK and for the end of the program.
 */
#include "settings/frmFormWappen.h"

#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "reportforms/common/ZgnPrintFrame.h"
#include "settings/KlaSettingsNote.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Form = QStringLiteral("frmFormWappen");

// Decodes the whole picture and not just its header. A missing file, an empty path and damaged or
// unknown contents all give a null image and so false.
bool isReadablePicture(const QString& file)
{
    return !QImageReader(file).read().isNull();
}

} // namespace

frmFormWappen::frmFormWappen(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(Caption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* fraWappen = new QGroupBox(QStringLiteral("Landeswappen für Abschlusszeugnisse"), this);
    grpWappen = new QButtonGroup(this);
    const QString wappen[4] = {QStringLiteral("Kein Wappen"),
                               QStringLiteral("'Baden-Württemberg'  -  schwarzweiß"),
                               QStringLiteral("'Baden-Württemberg'  -  farbig"),
                               QStringLiteral("Benutzerdefiniert :    Wappendatei")};
    // The index serves as button id, as row in the grid and as the number written by store(). A
    // caption moved to another place would change the meaning of options already stored.
    for (int i = 0; i < 4; ++i) {
        optWappen[i] = new QRadioButton(wappen[i], fraWappen);
        optWappen[i]->setObjectName(QStringLiteral("optWappen_%1").arg(i));
        grpWappen->addButton(optWappen[i], i);
    }
    txtWappenFile = new QLineEdit(fraWappen);
    txtWappenFile->setObjectName(QStringLiteral("txtWappenFile"));
    txtWappenFile->setMinimumWidth(380);
    cmdWappenFile = new QPushButton(QStringLiteral("..."), fraWappen);
    cmdWappenFile->setObjectName(QStringLiteral("cmdWappenFile"));
    cmdWappenFile->setToolTip(QStringLiteral("Ändern"));
    // Push buttons in a QDialog are auto-default; without this, Enter could open the file dialog
    // instead of confirming.
    cmdWappenFile->setAutoDefault(false);
    cmdWappenFile->setFixedWidth(cmdWappenFile->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    lblWappenHinweis = new QLabel(fraWappen);
    lblWappenHinweis->setObjectName(QStringLiteral("lblWappenHinweis"));
    lblWappenHinweis->setWordWrap(true);
    QPalette warn = lblWappenHinweis->palette();
    warn.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblWappenHinweis->setPalette(warn);

    auto* wappenGrid = new QGridLayout(fraWappen);
    for (int i = 0; i < 4; ++i)
        wappenGrid->addWidget(optWappen[i], i, 0, 1, 3);
    // The user's picture below its option, indented like the option's text.
    wappenGrid->setColumnMinimumWidth(0, 20);
    wappenGrid->addWidget(txtWappenFile, 4, 1);
    wappenGrid->addWidget(cmdWappenFile, 4, 2);
    wappenGrid->addWidget(lblWappenHinweis, 5, 1, 1, 2);
    wappenGrid->setColumnStretch(1, 1);

    auto* fraCountry = new QGroupBox(QStringLiteral("Landesbezeichnung im Zeugniskopf"), this);
    grpCountry = new QButtonGroup(this);
    const QString country[3] = {QStringLiteral("Keine Landesbezeichnung"),
                                QStringLiteral("'Baden-Württemberg'"),
                                QStringLiteral("Benutzerdefinierter Text :")};
    for (int i = 0; i < 3; ++i) {
        optCountryText[i] = new QRadioButton(country[i], fraCountry);
        optCountryText[i]->setObjectName(QStringLiteral("optCountryText_%1").arg(i));
        grpCountry->addButton(optCountryText[i], i);
    }
    txtCountryName = new QLineEdit(fraCountry);
    txtCountryName->setObjectName(QStringLiteral("txtCountryName"));
    auto* countryGrid = new QGridLayout(fraCountry);
    countryGrid->addWidget(optCountryText[0], 0, 0, 1, 2);
    countryGrid->addWidget(optCountryText[1], 1, 0, 1, 2);
    countryGrid->addWidget(optCountryText[2], 2, 0);
    countryGrid->addWidget(txtCountryName, 2, 1);
    countryGrid->setColumnStretch(1, 1);

    // Each field is registered under the caption the teacher sees, because text that cannot be
    // stored at the end of the program is given back to her with these labels.
    m_shown.Add(fraWappen->title(), {optWappen[0], optWappen[1], optWappen[2], optWappen[3]});
    m_shown.Add(QStringLiteral("Wappendatei"), txtWappenFile);
    m_shown.Add(fraCountry->title(), {optCountryText[0], optCountryText[1], optCountryText[2]});
    m_shown.Add(optCountryText[2]->text(), txtCountryName);

    const forms::DialogButtons buttons = forms::DialogButtons::Make(this);
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;
    // This dialog has no help topic.
    buttons.Row->removeWidget(buttons.Help);
    delete buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new KlaSettingsNote(KlaSettingsNote::AllClassesText(), this));
    layout->addWidget(fraWappen);
    layout->addWidget(fraCountry);
    layout->addLayout(buttons.Row);
    // The dialog is held at its size hint, so it grows and shrinks by itself as the warning line
    // appears and goes, and it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {
        optWappen[0],      optWappen[1],      optWappen[2],      optWappen[3],   txtWappenFile, cmdWappenFile,
        optCountryText[0], optCountryText[1], optCountryText[2], txtCountryName, cmdOk,         cmdCancel};
    // Links each widget to the one before it, so the loop starts at 1: the twelve entries give
    // eleven links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(grpWappen, &QButtonGroup::idToggled, this, &frmFormWappen::optWappen_Toggled);
    connect(grpCountry, &QButtonGroup::idToggled, this, &frmFormWappen::optCountryText_Toggled);
    connect(txtWappenFile, &QLineEdit::textChanged, this, [this] { showWappenHinweis(); });
    connect(cmdWappenFile, &QPushButton::clicked, this, &frmFormWappen::cmdWappenFile_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmFormWappen::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Until a choice is loaded, neither field can be edited.
    optWappen_Toggled(0, true);
    // The index is ignored, and true gets past the early return. As no button is checked yet, both
    // calls take the branch that empties and disables the free fields.
    optCountryText_Toggled(0, true);
}

frmFormWappen::~frmFormWappen()
{
    // The child widgets are deleted only by the base class destructor, when the members of this
    // class are already gone. A signal sent that late must not reach the handlers here.
    forms::DisconnectChildren(this);
}

void frmFormWappen::Init(clsSettings* rAppSets)
{
    m_settings = rAppSets;
    Form_Load();
    // Taken after loading, so that later changes are measured against the loaded options and not
    // against the empty form.
    m_shown.Take();
}

void frmFormWappen::Form_Load()
{
    // Stays true until cmdOk_Click() has stored everything, so every other way out counts as
    // cancelled.
    m_isCanceled = true;
    try {
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        if (!opt)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Programmoptionen fehlen."), Form);
        // A stored number without a button shows "no arms" or "no state line"; OK then stores that.
        const qint32 wappen = opt->HeaderWappenOption();
        optWappen[wappen >= 0 && wappen <= 3 ? wappen : 0]->setChecked(true);
        // Only now, since checking the button has run optWappen_Toggled(), which empties the file
        // field. Set before that, the stored path would be lost.
        if (wappen == 3)
            setWappenFile(opt->GetHeaderWappenFile());
        const qint32 country = opt->HeaderCountryOption();
        optCountryText[country >= 0 && country <= 2 ? country : 0]->setChecked(true);
        // Same order as above: optCountryText_Toggled() clears the text when its button is
        // checked, so the text follows the button.
        if (country == 2)
            txtCountryName->setText(opt->GetHeaderCountryText());
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("fLoad"));
    }
}

void frmFormWappen::optWappen_Toggled(int, bool checked)
{
    // One change sends two signals: going from 0 to 3 reports button 0 as off and button 3 as on.
    // Only the second is acted on.
    if (!checked)
        return;
    // The path goes with every change of option. A teacher who leaves her own picture and comes
    // back to it starts with an empty field.
    setWappenFile(QString());
    const bool own = optWappen[3]->isChecked();
    txtWappenFile->setEnabled(own);
    cmdWappenFile->setEnabled(own);
    // Needed although textChanged also leads there: going from 1 to 2 leaves an empty field empty,
    // which sends no signal, yet another picture has to be checked.
    showWappenHinweis();
}

void frmFormWappen::optCountryText_Toggled(int, bool checked)
{
    if (!checked)
        return;
    txtCountryName->clear();
    txtCountryName->setEnabled(optCountryText[2]->isChecked());
}

void frmFormWappen::setWappenFile(const QString& path)
{
    // Sends textChanged if the path is a different one, so the warning is already up to date when
    // this returns.
    txtWappenFile->setText(path);
    txtWappenFile->setToolTip(path);
}

void frmFormWappen::showWappenHinweis()
{
    const int option = grpWappen->checkedId();
    QString text;
    // An empty path has no file name to report, so it gets a sentence of its own. With option 0,
    // or with no button checked (-1), neither branch applies and the warning is hidden.
    if (option == 3 && txtWappenFile->text().isEmpty()) {
        text = QStringLiteral("Es ist keine Wappendatei gewählt.");
    } else if (option >= 1 && option <= 3) {
        const QString file = clsSettingsOpt::HeaderWappenFileFor(option, txtWappenFile->text());
        if (!isReadablePicture(file))
            text = ZgnPrintFrame::WappenMissingLine(file);
    }
    lblWappenHinweis->setText(text);
    lblWappenHinweis->setVisible(!text.isEmpty());
}

void frmFormWappen::cmdWappenFile_Click()
{
    // Declared outside the block so that the choice outlives the file dialog, which is destroyed
    // before the picture is checked and any message appears.
    QString chosen;
    {
        QFileDialog dlg(this, QStringLiteral("Bilddatei auswählen"));
        dlg.setObjectName(QStringLiteral("dlgFile"));
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setNameFilters(
            {QStringLiteral("Bilddateien (*.png *.jpg *.jpeg *.bmp)"), QStringLiteral("Alle Dateien (*)")});
        if (!txtWappenFile->text().isEmpty())
            dlg.selectFile(txtWappenFile->text());
        if (forms::Exec(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return;
        chosen = dlg.selectedFiles().first();
    }
    try {
        // The filter for all files lets the teacher pick anything, so the contents decide. A
        // refused file leaves the former path in place. A path typed by hand gets only the warning
        // line and can still be stored.
        if (!isReadablePicture(chosen)) {
            forms::MsgBox(QStringLiteral("Die Datei '") + chosen +
                              QStringLiteral("' ist kein lesbares Bild."),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, Caption());
            return;
        }
        setWappenFile(chosen);
    } catch (...) {
        // Exceptions have to end in the handler, as Qt does not support throwing through its
        // signal delivery.
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdWappenFile_Click"));
    }
}

void frmFormWappen::cmdOk_Click()
{
    if (!store())
        return;
    // Set before accept(), so whoever is told of the closing already reads the right answer.
    m_isCanceled = false;
    accept();
}

bool frmFormWappen::store()
{
    try {
        forms::WaitCursor wait;
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        if (!opt)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Programmoptionen fehlen."), Form);
        // A settings file that takes none of the values is told once.
        const clsRegistry::OneMessage oneMessage;
        bool stored = true;
        const int wappen = grpWappen->checkedId();
        // The id is -1 when loading failed before a button was checked. The stored option is then
        // left alone instead of being overwritten with a number that was never shown.
        if (wappen >= 0) {
            // The setter stands left of && so that it runs even after an earlier failure. If this
            // call gives false and the next one true, true && false still leaves stored false. The
            // other way round, the first refusal would skip the remaining writes.
            stored = opt->setHeaderWappenOption(wappen) && stored;
            // Any option but the teacher's own picture also empties the stored path, just as the
            // field was emptied on screen.
            stored = opt->setHeaderWappenUserFile(wappen == 3 ? txtWappenFile->text() : QString()) && stored;
        }
        const int country = grpCountry->checkedId();
        if (country >= 0) {
            stored = opt->setHeaderCountryOption(country) && stored;
            stored =
                opt->setHeaderCountryUserText(country == 2 ? txtCountryName->text() : QString()) && stored;
        }
        return stored;
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
        return false;
    }
}

QList<forms::TypedPart> frmFormWappen::StoreAtEnd()
{
    // Passes store() and not cmdOk_Click(), so writing at the end of the program neither accepts
    // the dialog nor marks it as confirmed.
    return m_shown.StoreOrKeep([this] { return store(); });
}
