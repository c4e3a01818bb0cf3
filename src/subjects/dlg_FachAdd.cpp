#include "subjects/dlg_FachAdd.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "subjects/FachBezPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Module = QStringLiteral("dlg_FachAdd");

clsDBZgnData& facade()
{
    clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
    if (!zgn)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Zeugnisdatenbank ist nicht geöffnet."));
    return *zgn;
}

} // namespace

dlg_FachAdd::dlg_FachAdd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_FachAdd"));
    setWindowTitle(QStringLiteral("Fach neu"));
    m_panel = new FachBezPanel(this);
    auto* scope = new QLabel(QStringLiteral("Gültigkeitsbereich"), this);
    scope->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_chk3 = new QCheckBox(QStringLiteral("Klassenstufe  3"), this);
    m_chk3->setObjectName(QStringLiteral("chkKlaSt_3"));
    m_chk4 = new QCheckBox(QStringLiteral("Klassenstufe  4"), this);
    m_chk4->setObjectName(QStringLiteral("chkKlaSt_4"));
    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    cancel->setAutoDefault(false);

    auto* levels = new QHBoxLayout;
    levels->addWidget(new QLabel(QStringLiteral("Fach neu anlegen für :"), this));
    levels->addWidget(m_chk3);
    levels->addWidget(m_chk4);
    levels->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addSpacing(8);
    layout->addWidget(scope);
    layout->addLayout(levels);
    layout->addLayout(buttons);

    m_cmdOk->setEnabled(false);
    connect(m_panel, &FachBezPanel::NameChanged, this, &dlg_FachAdd::updateOk);
    connect(m_chk3, &QCheckBox::toggled, this, &dlg_FachAdd::updateOk);
    connect(m_chk4, &QCheckBox::toggled, this, &dlg_FachAdd::updateOk);
    connect(m_cmdOk, &QPushButton::clicked, this, &dlg_FachAdd::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlg_FachAdd::Init(qint16 vKlaSt)
{
    m_klaSt = vKlaSt;
    m_chk3->setChecked(vKlaSt == 3);
    m_chk4->setChecked(vKlaSt == 4);
}

void dlg_FachAdd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    m_panel->SetMulti(false);
    m_panel->TxtFaBez()->setFocus();
}

void dlg_FachAdd::updateOk()
{
    m_cmdOk->setEnabled(!m_panel->TxtFaBez()->text().trimmed().isEmpty() &&
                        (m_chk3->isChecked() || m_chk4->isChecked()));
}

bool dlg_FachAdd::IsFachBezOk()
{
    try {
        const QString bez = m_panel->TxtFaBez()->text();
        if (bez.trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Das Feld Fachbezeichnung darf nicht leer sein !"),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
            return false;
        }
        const long before = CritErrorHandler::ReportedCount();
        const auto levels =
            facade().GetAllKlaStsWithFach(bez, m_panel->TxtFaBezZusatz()->text(), m_panel->IsMulti());
        // A lookup that failed was reported: without an answer nothing may be written.
        if (CritErrorHandler::ReportedCount() != before)
            return false;
        if (!levels)
            return true;
        QList<int> sts;
        for (const QString& s : *levels)
            sts.append(s.toInt());
        std::sort(sts.begin(), sts.end());
        bool chosen = false;
        for (int st : sts)
            chosen = chosen || (st == 3 && m_chk3->isChecked()) || (st == 4 && m_chk4->isChecked());
        if (!chosen)
            return true;
        QStringList texts;
        for (int st : sts)
            texts.append(QString::number(st));
        forms::MsgBox(
            QStringLiteral("Das Fach   ' ") + bez +
                QStringLiteral(" '   existiert bereits in folgenden Klassenstufen :\n") +
                texts.join(QStringLiteral(",  ")) +
                QStringLiteral("\r\r»  Beschränken Sie den Gültigkeitsbereich auf die Klassenstufen, "
                               "für die das Fach noch nicht existiert."),
            forms::Buttons::OKOnly, forms::Icon::Exclamation, windowTitle());
        return false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("IsFachBezOk"));
        return false;
    }
}

void dlg_FachAdd::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (!IsFachBezOk()) {
        m_panel->TxtFaBez()->setFocus();
        return;
    }
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> db;
    bool inTrans = false;
    try {
        db = facade().ZgnDB();
        // Both levels' rows are one unit: a failure leaves the catalogue as it was.
        db->BeginTrans();
        inTrans = true;
        ado::Recordset rs =
            facade().GetZgnDataDynamic(QStringLiteral("SELECT * FROM tbFas WHERE FaID = ?"), {-1});
        qint32 newID = 0;
        for (qint32 st : {3, 4}) {
            if (!(st == 3 ? m_chk3 : m_chk4)->isChecked())
                continue;
            rs.AddNew();
            rs.Fields(QStringLiteral("KlaSt")).setValue(st);
            rs.Fields(QStringLiteral("FaBez")).setValue(m_panel->TxtFaBez()->text());
            rs.Fields(QStringLiteral("FaBez2")).setValue(m_panel->TxtFaBezZusatz()->text());
            rs.Fields(QStringLiteral("IsLong")).setValue(m_panel->IsMulti() ? 255 : 0);
            rs.Update();
            if (st == m_klaSt)
                newID = rs.Value(QStringLiteral("FaID")).toInt();
        }
        rs.Close();
        db->CommitTrans();
        inTrans = false;
        m_fachID = newID;
        m_isCanceled = false;
        accept();
    } catch (...) {
        if (inTrans && db)
            db->RollbackTrans();
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdOk_Click"));
    }
}
