#include "settings/frmFormMarg.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/Ui.h"
#include "settings/KlaDefRestore.h"
#include "settings/KlaSettingsNote.h"
#include "settings/KlaSync.h"
#include "settings/MarginPanel.h"
#include "settings/MarginTestPage.h"
#include "settings/PagePreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmFormMarg");
}

frmFormMarg::frmFormMarg(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Ränder / Lochung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    MarginPanel::Settings ms;
    ms.module = Module;
    ms.outerFieldName = QStringLiteral("txtRandAussen");
    ms.marginFrameName = QStringLiteral("Frame3");
    ms.punchFrameName = QStringLiteral("Frame2");
    m_margins = new MarginPanel(ms, this);
    cmdShowDefMargins = new QPushButton(QStringLiteral("&Standard wiederherstellen"), this);
    cmdShowDefMargins->setObjectName(QStringLiteral("cmdShowDefMargins"));
    cmdRandPrTest = new QPushButton(QStringLiteral("Testseite drucken"), this);
    cmdRandPrTest->setObjectName(QStringLiteral("cmdRandPrTest"));
    auto* frame1 = new QGroupBox(QStringLiteral("Vorschau"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    m_preview = new PagePreview(PagePreview::Member::Margins, frame1);
    m_preview->setModule(Module);
    auto* previewLayout = new QVBoxLayout(frame1);
    previewLayout->addWidget(m_preview);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdShowDefMargins, cmdRandPrTest, cmdCancel})
        b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(m_margins);
    left->addWidget(cmdShowDefMargins);
    left->addWidget(cmdRandPrTest);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(frame1, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new KlaSettingsNote(this));
    layout->addLayout(buttons);

    setTabOrder(m_margins->InnerButton(), cmdShowDefMargins);
    setTabOrder(cmdShowDefMargins, cmdRandPrTest);
    setTabOrder(cmdRandPrTest, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(m_margins, &MarginPanel::RandAussenSet, this, &frmFormMarg::refreshPreview);
    connect(m_margins, &MarginPanel::PunchingChosen, this, &frmFormMarg::refreshPreview);
    connect(cmdOk, &QPushButton::clicked, this, &frmFormMarg::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdShowDefMargins, &QPushButton::clicked, this, &frmFormMarg::cmdShowDefMargins_Click);
    connect(cmdRandPrTest, &QPushButton::clicked, this, &frmFormMarg::cmdRandPrTest_Click);
}

void frmFormMarg::Init(clsKla* rKla, PrintEngine* rVPEng)
{
    m_kla = rKla;
    m_vpe = rVPEng;
    m_isCanceled = true;
    SetMargins();
}

void frmFormMarg::refreshPreview()
{
    if (!m_kla)
        return;
    PagePreview::Input in;
    in.a4 = m_kla->PapierFormat() != 0;
    in.klaSt = m_kla->KlaSt();
    in.outerMm = m_margins->RandAussen();
    in.innerMm = MarginRules::A4InnerMargin;
    in.innerHoles = m_margins->IsInnerSelected();
    m_preview->setInput(in);
}

void frmFormMarg::SetMargins()
{
    // A panel that could not be loaded whole is never stored: OK stays disabled then.
    cmdOk->setEnabled(false);
    try {
        if (!m_kla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Es ist keine Klasse geöffnet."));
        m_lochungAtOpening = m_kla->LochungTyp();
        m_randAtOpening = m_kla->RandAussen();
        const bool a4 = m_kla->PapierFormat() != 0;
        const bool upper = MarginRules::IsUpperLevel(m_kla->KlaSt());
        // The half-year is no matter here: a class reaching this dialog has punching.
        m_margins->setPage(a4, m_kla->KlaSt());
        m_margins->ResetPunching(!a4 && upper);
        m_margins->SelectPunching(!a4 && upper && m_kla->LochungTyp() != MarginRules::InnerPunching);
        m_margins->SetRandAussen(m_kla->RandAussen());
        refreshPreview();
        cmdOk->setEnabled(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetMargins"));
    }
}

bool frmFormMarg::SaveMargins()
{
    try {
        const qint32 lochung = m_margins->LochungTyp();
        const qint32 rand = m_margins->RandAussen();
        return KlaSync::Store(
            *m_kla,
            [&] {
                m_kla->setLochungTyp(lochung);
                m_kla->setRandAussen(rand);
            },
            [&] {
                m_kla->setLochungTyp(m_lochungAtOpening);
                m_kla->setRandAussen(m_randAtOpening);
            });
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveMargins"));
        return false;
    }
}

void frmFormMarg::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (!SaveMargins())
        return;
    m_isCanceled = false;
    accept();
}

void frmFormMarg::cmdShowDefMargins_Click()
{
    try {
        const auto def = KlaDefRestore::Ask(
            QStringLiteral("Wollen Sie die aktuellen Einstellungen mit den Standardwerten überschreiben ?"),
            *m_kla);
        if (!def)
            return;
        if (def->LochungTyp() == MarginRules::InnerPunching) {
            m_margins->SelectPunching(false);
            m_margins->SetRandAussen(def->RandAussen());
        } else if (def->LochungTyp() == MarginRules::OuterPunching) {
            m_margins->SelectPunching(true);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdShowDefMargins_Click"));
    }
}

void frmFormMarg::cmdRandPrTest_Click()
{
    if (!m_vpe || !m_kla)
        return;
    MarginTestPage::Input in;
    in.m = m_margins->RandAussen() * 10;
    in.upperLevels = MarginRules::IsUpperLevel(m_kla->KlaSt());
    in.innerHoles = m_margins->IsInnerSelected();
    MarginTestPage::Print(*m_vpe, in, MarginTestPage::Member::Margins, Module);
}
