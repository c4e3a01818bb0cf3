/*
 * Edits one existing catalogue row. Init keeps the subject's current values, fActivate puts them
 * into the panel, and IsFachBezOk later compares the input with them. That check looks for another
 * subject of the same name in the level and asks for confirmation when classes other than the
 * active one hold the subject. store then overwrites the row found by its ID. Init must therefore
 * come before the dialog is shown, and setActiveKlaBez before the check.
 */
#include "subjects/dlg_FachEdit.h"

#include "app/ZgnFacade.h"
#include "core/CritErrorHandler.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "subjects/FachBezPanel.h"

#include <QLineEdit>

namespace {

const QString Module = QStringLiteral("dlg_FachEdit");

} // namespace

dlg_FachEdit::dlg_FachEdit(QWidget* parent) : FachDialog(Module, QStringLiteral("Fach ändern"), parent)
{
    addButtons();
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

void dlg_FachEdit::fActivate()
{
    m_panel->SetMulti(m_isLong);
    m_panel->TxtFaBez()->setText(m_faBez);
    // Also into a disabled field, as given.
    m_panel->TxtFaBezZusatz()->setText(m_faBez2);
}

bool dlg_FachEdit::IsFachBezOk()
{
    try {
        const QString bez = m_panel->TxtFaBez()->text();
        const QString bez2 = m_panel->TxtFaBezZusatz()->text();
        const bool multi = m_panel->IsMulti();
        const qint32 found = ZgnFacade().GetFachIdByBez(m_klaSt, bez, bez2, multi);
        // The lookup answers -1 when the name is free. Finding the subject's own ID is no clash:
        // it happens when the name stays as it was.
        if (found != -1 && found != m_faID) {
            forms::MsgBox(
                QStringLiteral("Ein Fach mit der Bezeichnung  '") + bez +
                    QStringLiteral("'  existiert in der aktuellen Klassenstufe bereits.\r\r»  Vergeben "
                                   "Sie eine eindeutige Fachbezeichnung."),
                forms::Buttons::OKOnly, forms::Icon::Critical, windowTitle());
            return false;
        }
        // Unchanged input affects no class, so the lookup and the question are skipped.
        if (bez2 != m_faBez2 || bez != m_faBez || multi != m_isLong) {
            const long before = CritErrorHandler::ReportedCount();
            const auto klas = ZgnFacade().GetAllKlasWithFach(m_klaSt, m_faID);
            if (CritErrorHandler::ReportedCount() != before)
                return false;
            // No question if the active class is the only one with the subject. With classes 3a
            // and 3b and 3a active, the question is asked and names only 3b.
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
                // No is the preselected answer, and anything but Yes leaves the row unwritten.
                if (forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1,
                                  forms::Answer::No) != forms::Answer::Yes)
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

void dlg_FachEdit::store()
{
    ado::Recordset rs =
        ZgnFacade().GetZgnDataDynamic(QStringLiteral("SELECT * FROM tbFas WHERE FaID = ?"), {m_faID});
    // The row may have been deleted since the dialog was filled; without it there is nothing to
    // update, and the exception tells the caller so.
    if (rs.IsNull() || rs.Eof())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Das Fach ist nicht mehr in der Fächerliste vorhanden."));
    putFields(rs);
    rs.Update();
    rs.Close();
}

QStringList dlg_FachEdit::whose() const
{
    // Names the subject as it was given to Init, not as it is typed in the field now.
    return {QStringLiteral("Fach: ") + m_faBez, QStringLiteral("Klassenstufe %1").arg(m_klaSt)};
}
