#include "settings/KlaSettingsDialog.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/base/KalmoError.h"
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

void KlaSettingsDialog::setPanel(QWidget* panel, QWidget* last)
{
    cmdRestore = new QPushButton(QStringLiteral("&Standard wiederherstellen"), this);
    cmdRestore->setObjectName(m_texts.restoreButton);
    cmdRestore->setAutoDefault(false);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRestore);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(new KlaSettingsNote(this));
    layout->addLayout(buttons);

    setTabOrder(last, cmdRestore);
    setTabOrder(cmdRestore, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &KlaSettingsDialog::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdRestore, &QPushButton::clicked, this, &KlaSettingsDialog::cmdRestore_Click);
}

void KlaSettingsDialog::Init(clsKla* robjKla)
{
    m_kla = robjKla;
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
}

bool KlaSettingsDialog::store()
{
    try {
        clsKla& k = *m_kla;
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
