/*
 * Runs the common course of a class-settings dialog and leaves the values themselves to the
 * derived class through load, apply, restore and showStandard. The derived constructor has to call
 * setPanel before Init is used, because setPanel creates the OK button that Init switches. That
 * button's enabled state doubles as the record of a complete load, and StoreAtEnd relies on it. OK
 * and the end of the program both go through store(), so they apply and report in the same way.
 */
#include "settings/KlaSettingsDialog.h"

#include "app/TypedKept.h"
#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/Ui.h"
#include "settings/KlaDefRestore.h"
#include "settings/KlaSettingsNote.h"
#include "settings/KlaSync.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

KlaSettingsDialog::KlaSettingsDialog(const Texts& texts, QWidget* parent) : QDialog(parent), m_texts(texts)
{
    setObjectName(m_texts.module);
    setWindowTitle(m_texts.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

KlaSettingsDialog::~KlaSettingsDialog()
{
    // Qt deletes the child widgets in the base destructor, when this class's part of the object is
    // already gone; a signal sent by a child then must not reach its slots.
    forms::DisconnectChildren(this);
}

QPushButton* KlaSettingsDialog::restoreButton()
{
    if (!cmdRestore) {
        cmdRestore = new QPushButton(QStringLiteral("&Standard wiederherstellen"), this);
        cmdRestore->setObjectName(m_texts.restoreButton);
        // Push buttons in a QDialog are auto-default, so with the focus here Enter would press
        // this button instead of OK.
        cmdRestore->setAutoDefault(false);
        connect(cmdRestore, &QPushButton::clicked, this, &KlaSettingsDialog::cmdRestore_Click);
    }
    return cmdRestore;
}

void KlaSettingsDialog::setPanel(QWidget* panel, QWidget* last)
{
    layOut([panel](QVBoxLayout* layout) { layout->addWidget(panel); }, last);
}

void KlaSettingsDialog::setPanel(QLayout* panel, QWidget* last)
{
    layOut([panel](QVBoxLayout* layout) { layout->addLayout(panel); }, last);
}

void KlaSettingsDialog::layOut(const std::function<void(QVBoxLayout*)>& addPanel, QWidget* last)
{
    // Has to be read before restoreButton(), which creates the button if needed and would make
    // this true in every case.
    const bool restoreInPanel = cmdRestore != nullptr;
    restoreButton();
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    if (!restoreInPanel)
        buttons->addWidget(cmdRestore);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    addPanel(layout);
    layout->addWidget(new KlaSettingsNote(this));
    layout->addLayout(buttons);

    if (restoreInPanel) {
        setTabOrder(last, cmdOk);
    } else {
        setTabOrder(last, cmdRestore);
        setTabOrder(cmdRestore, cmdOk);
    }
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &KlaSettingsDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void KlaSettingsDialog::Init(clsKla* robjKla)
{
    m_kla = robjKla;
    // Set again at each Init, so that a dialog used a second time does not report an earlier OK.
    m_isCanceled = true;
    // Values that could not be loaded whole are never stored: OK stays disabled then.
    cmdOk->setEnabled(false);
    try {
        if (!m_kla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Es ist keine Klasse geöffnet."));
        load(*m_kla);
        cmdOk->setEnabled(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_texts.module, m_texts.loadStep);
    }
    // Taken after the load, and also after a failed one, so that the panel's state at this point
    // is what later changes are measured against.
    m_shown.Take();
}

QList<forms::TypedPart> KlaSettingsDialog::StoreAtEnd()
{
    // Without a class there is nothing to store, and KlaText below needs the object.
    if (!m_kla)
        return {};
    // Values not loaded whole are never stored, by OK or here.
    return m_shown.StoreOrKeep([this] { return cmdOk->isEnabled() && store(); },
                               {TypedKept::KlaText(*m_kla)});
}

bool KlaSettingsDialog::store()
{
    try {
        clsKla& k = *m_kla;
        // Store gets both directions: apply sets the chosen values, restore puts back those that
        // load kept. An exception is reported and turned into false, which the callers treat like
        // a refused store.
        return KlaSync::Store(
            k, [&] { apply(k); }, [&] { restore(k); });
    } catch (...) {
        CritErrorHandler::ShowCritError(m_texts.module, m_texts.storeStep);
        return false;
    }
}

void KlaSettingsDialog::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (!store())
        return;
    // Set before accept(), whose signals may already lead a listener to ask IsCanceled().
    m_isCanceled = false;
    accept();
}

void KlaSettingsDialog::cmdRestore_Click()
{
    try {
        const auto def = KlaDefRestore::Ask(m_texts.restoreQuestion, *m_kla);
        if (!def)
            return;
        showStandard(*def);
    } catch (...) {
        CritErrorHandler::ShowCritError(m_texts.module, m_texts.restoreButton + QStringLiteral("_Click"));
    }
}
