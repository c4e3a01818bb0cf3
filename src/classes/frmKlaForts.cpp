/*
 * Turns a chosen first half-year into its second half-year, or opens the second one if it exists.
 * Choose reads the identifying values from the first half-year, searches the stored classes for a
 * match, and then either creates or asks. True means m_klaID is set; false leaves it untouched.
 */
#include "classes/frmKlaForts.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/KlaAuswahl.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

namespace {
const QString Form = QStringLiteral("frmKlaForts");
const QString Caption = QStringLiteral("Klasse fortschreiben in 2. Halbjahr");
const QChar LF = QLatin1Char('\n');
} // namespace

frmKlaForts::frmKlaForts(QWidget* parent) : KlaPickDialog(Form, parent)
{
    setWindowTitle(Caption);
    // Only first half-years can be continued.
    ctrlKlaAusw->setFilterHJahr(1);
    SetHelpTopic(4);
}

bool frmKlaForts::Choose(qint32 vKlaID)
{
    forms::WaitCursor wait;
    clsDBZgnData* zgn = mod_Main::gobjApp->ZgnData();
    const std::shared_ptr<clsKlas> klas = zgn->KlasOpen();
    const qint32 hj1 = vKlaID;

    // The first half-year is held only to read its values and leaves memory on every path.
    QString bez;
    qint32 klaSt = 0;
    qint32 sJahr = 0;
    // Remembers whether the class was open before, since only one loaded here may be closed again.
    const bool wasHeld = klas->IsHeld(hj1);
    if (!wasHeld)
        klas->AddNewFromDB(hj1);
    if (!klas->IsHeld(hj1))
        return false; // the class model has said why
    try {
        // This pointer ends with the try block, so the dialog keeps no share in the class when
        // CloseKla runs.
        const std::shared_ptr<clsKla> kla = klas->Item(hj1);
        bez = kla->KlaBez();
        klaSt = kla->KlaSt();
        sJahr = kla->SJahr();
    } catch (...) {
        if (!wasHeld)
            klas->CloseKla(hj1);
        throw;
    }
    if (!wasHeld)
        klas->CloseKla(hj1);

    // The search differs from the first half-year only in the last value: level 3, class "b", 2014
    // is looked up with half-year 2. The result -1 means none is stored.
    const qint32 existing = zgn->GetKlaIdByCrits(bez, klaSt, sJahr, 2);
    if (existing == -1) {
        // Nothing stored means nothing to open: the dialog stays open.
        const qint32 newID = klas->AddNewByHj1(hj1);
        if (newID <= 0)
            return false;
        m_klaID = newID;
        return true;
    }

    const forms::Answer answer = forms::MsgBox(
        QStringLiteral("Eine Klasse mit den Daten ") + LF + LF + QStringLiteral("' Klassenstufe ") +
            QString::number(klaSt) + QStringLiteral("  -  2. Hj.") + QStringLiteral("  -  Klasse ") + bez +
            QStringLiteral("  -  Schuljahr ") + mod_Main::GetSchuljahrText(sJahr, 1) + QStringLiteral(" '") +
            LF + LF + QStringLiteral("ist schon vorhanden !") + LF + LF +
            QStringLiteral("Möchten Sie diese Klasse öffnen ?"),
        forms::Buttons::YesNo, forms::Icon::Question, Caption, 1, forms::Answer::No);
    if (answer != forms::Answer::Yes)
        return false;
    // An existing class may be open already and is then used as it is; the second check catches a
    // load that failed.
    if (!klas->IsHeld(existing))
        klas->AddNewFromDB(existing);
    if (!klas->IsHeld(existing))
        return false;
    m_klaID = existing;
    return true;
}
