#include "settings/frmFormZgnLayout.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/Ui.h"
#include "settings/KlaDefRestore.h"
#include "settings/KlaSettingsNote.h"
#include "settings/KlaSync.h"
#include "settings/MarginRules.h"
#include "settings/ZgnLayoutPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {
const QString Module = QStringLiteral("frmFormZgnLayout");
}

frmFormZgnLayout::Layout frmFormZgnLayout::Layout::Of(const clsKla& k)
{
    return {k.PapierFormat(), k.LochungTyp(), k.RandAussen(),   k.NoBezArt(),  k.FasNosAlign(),
            k.FasDist(),      k.ULKlaDaten(), k.ULSchueDaten(), k.ULNoDaten(), k.ULDate()};
}

void frmFormZgnLayout::Layout::ApplyTo(clsKla& k) const
{
    k.setPapierFormat(PapierFormat);
    k.setLochungTyp(LochungTyp);
    k.setRandAussen(RandAussen);
    k.setNoBezArt(NoBezArt);
    k.setFasNosAlign(FasNosAlign);
    k.setFasDist(FasDist);
    k.setULKlaDaten(ULKlaDaten);
    k.setULSchueDaten(ULSchueDaten);
    k.setULNoDaten(ULNoDaten);
    k.setULDate(ULDate);
}

frmFormZgnLayout::frmFormZgnLayout(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Zeugnislayout"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_panel = new ZgnLayoutPanel(this);
    cmdShowDefLayout = new QPushButton(QStringLiteral("&Standard wiederherstellen"), this);
    cmdShowDefLayout->setObjectName(QStringLiteral("cmdShowDefLayout"));
    cmdShowDefLayout->setAutoDefault(false);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdShowDefLayout);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(new KlaSettingsNote(this));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_panel->chkULDate, cmdShowDefLayout);
    setTabOrder(cmdShowDefLayout, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &frmFormZgnLayout::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdShowDefLayout, &QPushButton::clicked, this, &frmFormZgnLayout::cmdShowDefLayout_Click);
}

void frmFormZgnLayout::Init(clsKla* robjKla)
{
    m_kla = robjKla;
    m_isCanceled = true;
    SetLayout();
}

bool frmFormZgnLayout::IsPapierFormatChanged() const
{
    return m_kla && m_kla->PapierFormat() != m_atOpening.PapierFormat;
}

void frmFormZgnLayout::SetLayout()
{
    // A layout that could not be loaded whole is never stored: OK stays disabled then.
    cmdOk->setEnabled(false);
    try {
        if (!m_kla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Es ist keine Klasse geöffnet."));
        const clsKla& k = *m_kla;
        m_atOpening = Layout::Of(k);
        m_panel->SelectPapierFormat(k.PapierFormat());
        m_panel->ShowNotation(k.NoBezArt(), k.KlaSt(), k.HJahr());
        if (k.NoBezArt() != 0)
            m_panel->SetNosAlign(k.FasNosAlign());
        m_panel->ShowFasDist(k.KlaSt() < 3 ? std::nullopt : std::optional<qint32>(k.FasDist()));
        m_panel->ShowUnderlines(k.ULKlaDaten(), k.ULSchueDaten(), k.ULNoDaten(), k.ULDate());
        cmdOk->setEnabled(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetLayout"));
    }
}

void frmFormZgnLayout::SetMarginsForPapierFormat(qint32 newPapierFormat)
{
    MarginRules::SetMarginsForPapierFormat(*m_kla, newPapierFormat);
}

bool frmFormZgnLayout::SaveLayout()
{
    try {
        clsKla& k = *m_kla;
        const auto apply = [&] {
            const qint32 papierFormat = m_panel->PapierFormat();
            k.setPapierFormat(papierFormat);
            // Compared with the format at opening: choosing the other one and back changes nothing.
            if (papierFormat != m_atOpening.PapierFormat)
                SetMarginsForPapierFormat(papierFormat);
            if (k.NoBezArt() > 0) {
                k.setNoBezArt(m_panel->Notation(k.NoBezArt()));
                k.setFasNosAlign(m_panel->GetNosAlign());
            }
            if (k.KlaSt() > 2)
                k.setFasDist(m_panel->FasDist());
            k.setULKlaDaten(m_panel->chkULKlaDaten->isChecked());
            k.setULSchueDaten(m_panel->chkULSchueDaten->isChecked());
            k.setULNoDaten(m_panel->chkULNoDaten->isChecked());
            k.setULDate(m_panel->chkULDate->isChecked());
        };
        return KlaSync::Store(k, apply, [&] { m_atOpening.ApplyTo(k); });
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveLayout"));
        return false;
    }
}

void frmFormZgnLayout::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (!SaveLayout())
        return;
    m_isCanceled = false;
    accept();
}

void frmFormZgnLayout::cmdShowDefLayout_Click()
{
    try {
        const auto def =
            KlaDefRestore::Ask(QStringLiteral("Wollen Sie die aktuellen Daten für das Zeugnislayout mit den "
                                              "Standardwerten überschreiben ?"),
                               *m_kla);
        if (!def)
            return;
        m_panel->SelectPapierFormat(def->PapierFormat());
        const qint32 stored = m_kla->NoBezArt();
        if (stored > 0) {
            // A standard's notation of another group has no entry here: the list stays as it is.
            const qint32 notation = def->NoBezArt();
            if (stored > 2) {
                if (notation >= 3 && notation <= 9)
                    m_panel->cboNotenart->setCurrentIndex(notation - 3);
            } else if (m_kla->KlaSt() != 4 && (notation == 1 || notation == 2)) {
                m_panel->cboNotenart->setCurrentIndex(notation - 1);
            }
            m_panel->SetNosAlign(def->FasNosAlign());
        }
        if (m_kla->KlaSt() > 2)
            m_panel->ShowFasDist(def->FasDist());
        m_panel->ShowUnderlines(def->ULKlaDaten(), def->ULSchueDaten(), def->ULNoDaten(), def->ULDate());
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdShowDefLayout_Click"));
    }
}
