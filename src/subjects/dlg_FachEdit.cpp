#include "subjects/dlg_FachEdit.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "subjects/FachBezPanel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Module = QStringLiteral("dlg_FachEdit");

clsDBZgnData& facade()
{
    clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
    if (!zgn)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Die Zeugnisdatenbank ist nicht geöffnet."));
    return *zgn;
}

} // namespace

dlg_FachEdit::dlg_FachEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_FachEdit"));
    setWindowTitle(QStringLiteral("Fach ändern"));
    m_panel = new FachBezPanel(this);
    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);
    m_cmdOk->setEnabled(false);
    connect(m_panel, &FachBezPanel::NameChanged, this,
            [this]() { m_cmdOk->setEnabled(!m_panel->TxtFaBez()->text().trimmed().isEmpty()); });
    connect(m_cmdOk, &QPushButton::clicked, this, &dlg_FachEdit::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlg_FachEdit::Init(qint16 vKlaSt, qint32 vFaID, const QString& vFaBez, const QString& vFaBez2,
                        bool vIsFaLong)
{
    m_klaSt = vKlaSt;
    m_faID = vFaID;
    m_faBez = vFaBez;
    m_faBez2 = vFaBez2;
    m_isLong = vIsFaLong;
}

void dlg_FachEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    m_panel->SetMulti(m_isLong);
    m_panel->TxtFaBez()->setText(m_faBez);
    // Also into a disabled field, as given.
    m_panel->TxtFaBezZusatz()->setText(m_faBez2);
    m_panel->TxtFaBez()->setFocus();
}

bool dlg_FachEdit::IsFachBezOk()
{
    try {
        const QString bez = m_panel->TxtFaBez()->text();
        const QString bez2 = m_panel->TxtFaBezZusatz()->text();
        const bool multi = m_panel->IsMulti();
        const qint32 found = facade().GetFachIdByBez(m_klaSt, bez, bez2, multi);
        if (found != -1 && found != m_faID) {
            forms::MsgBox(
                QStringLiteral("Ein Fach mit der Bezeichnung  '") + bez +
                    QStringLiteral("'  existiert in der aktuellen Klassenstufe bereits.\r\r»  Vergeben "
                                   "Sie eine eindeutige Fachbezeichnung."),
                forms::Buttons::OKOnly, forms::Icon::Critical, windowTitle());
            return false;
        }
        if (bez2 != m_faBez2 || bez != m_faBez || multi != m_isLong) {
            const long before = CritErrorHandler::ReportedCount();
            const auto klas = facade().GetAllKlasWithFach(m_klaSt, m_faID);
            if (CritErrorHandler::ReportedCount() != before)
                return false;
            if (klas && klas->Count() > 0 && !(klas->Count() == 1 && klas->Item(1) == m_activeKlaBez)) {
                QString list;
                for (const QString& k : *klas)
                    if (k != m_activeKlaBez)
                        list += QStringLiteral("  -  Klasse  '") + k + QStringLiteral("'");
                const QString text =
                    QStringLiteral(
                        "Sie wollen eine bestehende Fachbezeichnung ändern.\n\nACHTUNG !!\nDiese Änderung "
                        "wirkt sich auf schon bestehende Zeugnisse aus, die die alte Fachbezeichnung "
                        "enthalten.\n\nDie folgenden Klassen enthalten dieses Fach :\n") +
                    list + QStringLiteral("\n\nWollen Sie dennoch fortfahren ?");
                if (forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1) !=
                    forms::Answer::Yes)
                    return false;
            }
        }
        return true;
    } catch (...) {
        // Without the lookup's answer the name cannot be known unique: nothing is written.
        CritErrorHandler::ShowCritError(Module, QStringLiteral("IsFachBezOk"));
        return false;
    }
}

void dlg_FachEdit::cmdOk_Click()
{
    forms::WaitCursor wait;
    if (!IsFachBezOk()) {
        m_panel->TxtFaBez()->setFocus();
        return;
    }
    try {
        ado::Recordset rs =
            facade().GetZgnDataDynamic(QStringLiteral("SELECT * FROM tbFas WHERE FaID = ?"), {m_faID});
        if (rs.IsNull() || rs.Eof())
            throw KalmoError(KalmoError::InvalidCall,
                             QStringLiteral("Das Fach ist nicht mehr in der Fächerliste vorhanden."));
        rs.Fields(QStringLiteral("FaBez")).setValue(m_panel->TxtFaBez()->text());
        rs.Fields(QStringLiteral("FaBez2")).setValue(m_panel->TxtFaBezZusatz()->text());
        rs.Fields(QStringLiteral("IsLong")).setValue(m_panel->IsMulti() ? 255 : 0);
        rs.Update();
        rs.Close();
        m_isCanceled = false;
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdOk_Click"));
    }
}
