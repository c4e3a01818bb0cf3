/*
 * Asks for a new subject and the class levels it is meant for, and writes one catalogue row per
 * ticked level. Init ticks the caller's level; each toggle runs updateOk, and canStore demands at
 * least one tick. IsFachBezOk turns down an empty name or a ticked level that already has the
 * subject, and store then adds the rows in one transaction. FachID carries a result only after
 * that commit.
 */
#include "subjects/dlg_FachAdd.h"

#include "app/ZgnFacade.h"
#include "core/CritErrorHandler.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "subjects/FachBezPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Module = QStringLiteral("dlg_FachAdd");

} // namespace

dlg_FachAdd::dlg_FachAdd(QWidget* parent) : FachDialog(Module, QStringLiteral("Fach neu"), parent)
{
    auto* scope = new QLabel(QStringLiteral("Gültigkeitsbereich"), this);
    scope->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_chk3 = new QCheckBox(QStringLiteral("Klassenstufe  3"), this);
    m_chk3->setObjectName(QStringLiteral("chkKlaSt_3"));
    m_chk4 = new QCheckBox(QStringLiteral("Klassenstufe  4"), this);
    m_chk4->setObjectName(QStringLiteral("chkKlaSt_4"));

    auto* levels = new QHBoxLayout;
    levels->addWidget(new QLabel(QStringLiteral("Fach neu anlegen für :"), this));
    levels->addWidget(m_chk3);
    levels->addWidget(m_chk4);
    levels->addStretch();
    m_layout->addSpacing(8);
    m_layout->addWidget(scope);
    m_layout->addLayout(levels);
    addButtons();

    connect(m_chk3, &QCheckBox::toggled, this, &dlg_FachAdd::updateOk);
    connect(m_chk4, &QCheckBox::toggled, this, &dlg_FachAdd::updateOk);
}

dlg_FachAdd::~dlg_FachAdd()
{
    // The child widgets are destroyed later, in the QWidget destructor, when the dlg_FachAdd part
    // is already gone; a signal sent then must not reach its slots.
    forms::DisconnectChildren(this);
}

void dlg_FachAdd::Init(qint16 vKlaSt)
{
    m_klaSt = vKlaSt;
    m_chk3->setChecked(vKlaSt == 3);
    m_chk4->setChecked(vKlaSt == 4);
}

void dlg_FachAdd::fActivate()
{
    // A new subject starts as the non-multi type; IsMulti is read again when the name is checked.
    m_panel->SetMulti(false);
}

bool dlg_FachAdd::canStore() const
{
    return m_chk3->isChecked() || m_chk4->isChecked();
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
            ZgnFacade().GetAllKlaStsWithFach(bez, m_panel->TxtFaBezZusatz()->text(), m_panel->IsMulti());
        // A lookup that failed was reported: without an answer nothing may be written.
        if (CritErrorHandler::ReportedCount() != before)
            return false;
        // No list means that no level has the subject yet.
        if (!levels)
            return true;
        QList<int> sts;
        for (const QString& s : *levels)
            sts.append(s.toInt());
        std::sort(sts.begin(), sts.end());
        bool chosen = false;
        // Only a ticked level that is in the list counts as a clash. If the subject exists in
        // level 3 and just 4 is ticked, chosen stays false and the subject may be added; with both
        // ticked it is refused.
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

void dlg_FachAdd::store()
{
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> db = ZgnFacade().ZgnDB();
    // Both levels' rows are one unit: a failure leaves the catalogue as it was.
    db->BeginTrans();
    qint32 newID = 0;
    try {
        // The query serves to get a recordset with the table's columns for AddNew; the rows it
        // might return are not read.
        ado::Recordset rs =
            ZgnFacade().GetZgnDataDynamic(QStringLiteral("SELECT * FROM tbFas WHERE FaID = ?"), {-1});
        for (qint32 st : {3, 4}) {
            if (!(st == 3 ? m_chk3 : m_chk4)->isChecked())
                continue;
            rs.AddNew();
            rs.Fields(QStringLiteral("KlaSt")).setValue(st);
            putFields(rs);
            rs.Update();
            // The ID is read after Update, once the row is written, and only for the caller's
            // level: a caller in level 3 who ticks only 4 gets 0.
            if (st == m_klaSt)
                newID = rs.Value(QStringLiteral("FaID")).toInt();
        }
        rs.Close();
        db->CommitTrans();
    } catch (...) {
        db->RollbackTrans();
        // Passed on after the rollback so that the caller learns of the failure; m_fachID keeps
        // its former value.
        throw;
    }
    m_fachID = newID;
}

void dlg_FachAdd::addOwnFields(forms::ShownFields& fields) const
{
    fields.Add(m_chk3->text(), m_chk3);
    fields.Add(m_chk4->text(), m_chk4);
}
