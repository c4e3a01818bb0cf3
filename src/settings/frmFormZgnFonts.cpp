#include "settings/frmFormZgnFonts.h"

#include "core/CritErrorHandler.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/Ui.h"
#include "settings/KlaDefRestore.h"
#include "settings/KlaSettingsNote.h"
#include "settings/KlaSync.h"
#include "settings/ReportFontRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Module = QStringLiteral("frmFormZgnFonts");
}

frmFormZgnFonts::frmFormZgnFonts(QWidget* parent) : QDialog(parent)
{
    setObjectName(Module);
    setWindowTitle(QStringLiteral("Zeugnisschriften"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_rows = new ReportFontRows(this);
    m_rows->setSizeHeading(QStringLiteral("Schriftgrad:"));
    cmdShowDefFonts = new QPushButton(QStringLiteral("&Standard wiederherstellen"), this);
    cmdShowDefFonts->setObjectName(QStringLiteral("cmdShowDefFonts"));
    cmdShowDefFonts->setAutoDefault(false);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdShowDefFonts);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rows);
    layout->addWidget(new KlaSettingsNote(this));
    layout->addLayout(buttons);

    setTabOrder(m_rows->chkFaNoten, cmdShowDefFonts);
    setTabOrder(cmdShowDefFonts, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(cmdOk, &QPushButton::clicked, this, &frmFormZgnFonts::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdShowDefFonts, &QPushButton::clicked, this, &frmFormZgnFonts::cmdShowDefFonts_Click);
}

void frmFormZgnFonts::Init(clsKla* robjKla)
{
    m_kla = robjKla;
    m_isCanceled = true;
    SetZgnFonts();
}

bool frmFormZgnFonts::hasGrades() const
{
    return m_kla && m_kla->NoBezArt() != 0;
}

void frmFormZgnFonts::SetZgnFonts()
{
    // Rows that could not be loaded whole are never stored: OK stays disabled then.
    cmdOk->setEnabled(false);
    try {
        if (!m_kla)
            throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Es ist keine Klasse geöffnet."));
        m_atOpening = ReportFonts::Of(*m_kla);
        m_rows->Fill();
        m_rows->Show(m_atOpening, hasGrades());
        if (!hasGrades())
            m_rows->ClearGrades();
        cmdOk->setEnabled(true);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetZgnFonts"));
    }
}

bool frmFormZgnFonts::SaveZgnFonts()
{
    try {
        const ReportFonts typed = m_rows->Read();
        const bool grades = hasGrades();
        return KlaSync::Store(
            *m_kla, [&] { typed.ApplyTo(*m_kla, grades); }, [&] { m_atOpening.ApplyTo(*m_kla, grades); });
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SaveZgnFonts"));
        return false;
    }
}

void frmFormZgnFonts::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (!SaveZgnFonts())
        return;
    m_isCanceled = false;
    accept();
}

void frmFormZgnFonts::cmdShowDefFonts_Click()
{
    try {
        const auto def =
            KlaDefRestore::Ask(QStringLiteral("Wollen Sie die aktuellen Daten für die "
                                              "Zeugnisschriften mit den Standardwerten überschreiben ?"),
                               *m_kla);
        if (!def)
            return;
        m_rows->Show(ReportFonts::Of(*def), hasGrades());
        if (!hasGrades())
            m_rows->ClearGrades();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdShowDefFonts_Click"));
    }
}
