/*
 * Runs the small dialog that adds a criterion to one area's list or renames one already there.
 * Init hands over the mode and the shared list and must come before the dialog is shown, because
 * the first show event fills the fields from them. Ok and the end of the program both save through
 * store, which checks the name, writes it and tells whether that worked. The cancelled flag starts
 * as true and is cleared only after a successful store, so closing the window in some other way
 * counts as cancelling. A name that cannot be stored at the end of the program is handed back as
 * typed text.
 */
#include "textbank/frmTexteManKrit.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBTextData.h"
#include "model/clsTextKrits.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ShownFields.h"
#include "platform/forms/TypingLimit.h"
#include "textbank/TextDialogParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString FormName = QStringLiteral("frmTexteManKrit");

// Called from inside the catch blocks, so an error ends at the dialog instead of passing into Qt's
// event handling.
void Report(const QString& proc)
{
    CritErrorHandler::ShowCritError(FormName, proc);
}
} // namespace

frmTexteManKrit::frmTexteManKrit(QWidget* parent) : QDialog(parent)
{
    setObjectName(FormName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Textkriterium hinzufügen"));

    lblTextArt = TextDialogParts::ValueLabel(QStringLiteral("lblTextArt"), this);
    lblTextBer = TextDialogParts::ValueLabel(QStringLiteral("lblTextBer"), this);
    for (QLabel* label : {lblTextArt, lblTextBer})
        label->setMinimumWidth(300);
    txtKrit = new QLineEdit(this);
    txtKrit->setObjectName(QStringLiteral("txtKrit"));
    forms::LimitTyping(txtKrit, MaxLength);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Enter would press Abbrechen while it has the focus; now Enter goes to the
    // default button Ok.
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Textart :"), this), 0, 0);
    grid->addWidget(lblTextArt, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Textbereich :"), this), 1, 0);
    grid->addWidget(lblTextBer, 1, 1);
    auto* kritCaption = new QLabel(QStringLiteral("&Kriterium :"), this);
    // The buddy lets Alt+K in the caption jump to the input field.
    kritCaption->setBuddy(txtKrit);
    grid->addWidget(kritCaption, 2, 0);
    grid->addWidget(txtKrit, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(buttons);
    // Ties the window to the layout's size hint, so a long area name widens it and the user cannot
    // resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtKrit, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(txtKrit, &QLineEdit::textChanged, this, &frmTexteManKrit::txtKrit_Change);
    connect(cmdOk, &QPushButton::clicked, this, &frmTexteManKrit::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmTexteManKrit::~frmTexteManKrit()
{
    // Must happen here, because the base class deletes the child widgets only after this class's
    // own part is gone, and a late signal would reach its slots.
    forms::DisconnectChildren(this);
}

// Mode 1 renames the criterion whose ID is in m_KritID, which is not set here; other values add.
// Clearing m_loaded makes the next show load afresh.
void frmTexteManKrit::Init(qint32 vudtDlgType, std::shared_ptr<clsTextKrits> robjTextKrits)
{
    m_DlgType = vudtDlgType;
    m_krits = std::move(robjTextKrits);
    m_IsCanceled = true;
    m_loaded = false;
}

void frmTexteManKrit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come again, for instance after minimising; loading again would overwrite
    // what was typed.
    if (m_loaded)
        return;
    m_loaded = true;
    fLoad();
}

void frmTexteManKrit::fLoad()
{
    try {
        m_IsCanceled = true;
        if (!m_krits)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Liste der Textkriterien fehlt."));
        clsApp* app = mod_Main::gobjApp;
        lblTextArt->setText(app ? app->GetTextArtBez(m_krits->TextArt()) : QString());
        lblTextBer->setText(app ? app->GetTextBerBez(m_krits->TextBer()) : QString());
        // Has to precede filling the field: on a rename, setText fires txtKrit_Change, which
        // enables Ok again, while an addition stays disabled until something is typed.
        cmdOk->setEnabled(false);
        if (m_DlgType == 1) {
            setWindowTitle(QStringLiteral("Textkriterium ändern"));
            const auto krit = m_krits->Item(QStringLiteral("#") + QString::number(m_KritID));
            if (krit)
                txtKrit->setText(krit->KritText());
        } else {
            setWindowTitle(QStringLiteral("Textkriterium hinzufügen"));
        }
        // The starting text against which StoreAtEnd later decides whether anything was typed.
        m_shownKrit = txtKrit->text();
        txtKrit->setFocus();
        txtKrit->selectAll();
    } catch (...) {
        Report(QStringLiteral("fLoad"));
    }
}

void frmTexteManKrit::txtKrit_Change()
{
    // Blanks alone do not count: "   " leaves Ok disabled, " a" enables it.
    cmdOk->setEnabled(!txtKrit->text().trimmed().isEmpty());
}

void frmTexteManKrit::cmdOk_Click()
{
    try {
        if (store()) {
            m_IsCanceled = false;
            accept();
        }
    } catch (...) {
        Report(QStringLiteral("cmdOk_Click"));
    }
}

// Returns true only once the name is in the list; on false the dialog stays open with the text
// kept. Trimming serves the emptiness test alone, so the name goes on exactly as typed.
bool frmTexteManKrit::store()
{
    if (!m_krits || txtKrit->text().trimmed().isEmpty())
        return false;
    const QString name = txtKrit->text();
    const bool rename = m_DlgType == 1;
    // A rename passes its own ID, so the check can tell this criterion from the others; an
    // addition has none yet and passes 0.
    if (m_krits->IsExsist(name, rename ? m_KritID : 0)) {
        forms::MsgBox(QStringLiteral("Das angegebene Textkriterium existiert bereits.\r\r"
                                     "»  Bitte geben Sie eine eindeutige Bezeichnung ein."),
                      forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        txtKrit->setFocus();
        return false;
    }
    if (rename) {
        const auto krit = m_krits->Item(QStringLiteral("#") + QString::number(m_KritID));
        if (!krit)
            return false;
        const QString old = krit->KritText();
        krit->setKritText(name);
        // A failed write was reported; the lent list keeps what the database holds and the
        // dialog keeps the typed name for another try.
        if (!krit->Sync()) {
            krit->setKritText(old);
            return false;
        }
    } else {
        const auto krit = m_krits->AddNew(name);
        if (!krit)
            return false;
        // Kept so that AddKrit can return the new criterion's ID after the dialog has closed.
        m_KritID = krit->KritID();
    }
    return true;
}

// Returns an empty list when nothing is left to rescue, otherwise one part with the typed name and
// where it belongs. A duplicate name still brings up store's message first.
QList<forms::TypedPart> frmTexteManKrit::StoreAtEnd()
{
    const QString typed = txtKrit->text();
    // A name she emptied keeps the one stored: nothing of hers is in it.
    if (!m_loaded || typed == m_shownKrit || typed.trimmed().isEmpty())
        return {};
    try {
        if (store()) {
            m_IsCanceled = false;
            // A second call with the same text now stops at the first test instead of storing the
            // name again.
            m_shownKrit = typed;
            return {};
        }
    } catch (...) {
        Report(QStringLiteral("StoreAtEnd"));
    }
    // Also set after a failure, so the same unsaved text is handed back only once.
    m_shownKrit = typed;
    QStringList whose{QStringLiteral("Textart: ") + lblTextArt->text(),
                      QStringLiteral("Textbereich: ") + lblTextBer->text()};
    const auto krit =
        m_DlgType == 1 && m_krits ? m_krits->Item(QStringLiteral("#") + QString::number(m_KritID)) : nullptr;
    // On a rename a third line gives the name still held by the list, next to kind and area.
    if (krit)
        whose << QStringLiteral("Bisher: ") + krit->KritText();
    return {{whose, {{forms::ShownFields::Label(QStringLiteral("&Kriterium :")), typed}}}};
}

// Gives the new criterion's ID, or nothing when the bank or the list is not to be had or the user
// cancels. The dialog works on the very list object fetched here.
std::optional<qint32> frmTexteManKrit::AddKrit(qint32 textArt, qint32 textBer, QWidget* parent)
{
    clsDBTextData* db = mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
    if (!db)
        return std::nullopt;
    std::shared_ptr<clsTextKrits> krits = db->GetTextKrits(textArt, textBer);
    if (!krits)
        return std::nullopt;
    frmTexteManKrit dlg(parent);
    dlg.Init(0, krits);
    forms::Exec(dlg);
    if (dlg.IsCanceled())
        return std::nullopt;
    return dlg.KritID();
}
