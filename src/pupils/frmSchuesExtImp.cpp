/*
 * Checks the pupils that the import control delivers and stores them in the open class. feed()
 * gives the control the class name, the exchange folder and the pupils already there;
 * cmdStart_Click() fetches its list, has IsImpSchuesOK() judge it and sends it through
 * cutToLimits() to addSchues(). The table Limits ties these steps together: the check and the
 * cutting pair it with the fields by index 0 to 5, and the message prints its numbers.
 */
#include "pupils/frmSchuesExtImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/controls/OVXImpExtSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

namespace {
struct Limit {
    int max;
    const char* line;
};
// The field limits of the pupil list, in the order of the pupil's text fields.
constexpr Limit Limits[6] = {{40, "   - Name:  "},
                             {30, "   - Vorname:  "},
                             {10, "   - Konfession:  "},
                             {25, "   - Geburtsdatum:  "},
                             {50, "   - Geburtsort (1. Zeile):  "},
                             {50, "   - Geburtsort (2. Zeile):  "}};

// The order must match Limits and the pointer array in cutToLimits(). The fields are paired by
// index alone, so a swapped entry would test Vorname against 40 instead of 30.
QStringList fieldsOf(const ExtSchueItem& it)
{
    return {it.Name, it.Vorname, it.Konf, it.GebDatum, it.GebOrt1, it.GebOrt2};
}

// The pupils with every field cut to its limit, as the user agreed when a field was too long.
QList<ExtSchueItem> cutToLimits(QList<ExtSchueItem> items)
{
    // items is the function's own copy, so the caller's list stays uncut. A Name of 45 characters
    // ends at 40, while one of 12 is left as it is.
    for (ExtSchueItem& it : items) {
        QString* fields[6] = {&it.Name, &it.Vorname, &it.Konf, &it.GebDatum, &it.GebOrt1, &it.GebOrt2};
        for (int i = 0; i < 6; ++i)
            fields[i]->truncate(Limits[i].max);
    }
    return items;
}
} // namespace

frmSchuesExtImp::frmSchuesExtImp(QWidget* parent) : frmImpWizard(parent)
{
    setObjectName(QStringLiteral("frmSchuesExtImp"));
    setWindowTitle(QStringLiteral("Schülerimport-Assistent"));
    // feed() and cmdStart_Click() use m_ctrl without a null test, so the window needs a control
    // from the start.
    SetImpAssist(new OVXImpExtSchues);
}

void frmSchuesExtImp::SetImpAssist(OVXImpExtSchues* ctrl)
{
    m_ctrl = ctrl;
    ctrl->setObjectName(QStringLiteral("iesImpAssist"));
    ctrl->setMinimumSize(forms::TwipsToPixelsX(6492), forms::TwipsToPixelsY(3132));
    setAssist(ctrl);
}

void frmSchuesExtImp::feed()
{
    m_ctrl->Init(m_kla->KlaBez(), false, mod_Main::gobjApp->Settings()->StndFolderDataExch());
    m_ctrl->setOption1(true);
    m_ctrl->setOption2(true);
    for (const auto& s : m_kla->Schues()->NewEnum())
        m_ctrl->AddKlaSchue(s->Name(), s->Vorname());
}

// The whole list is tested for completeness before any length, so 1 wins over 2: a 41-character
// Name in the first pupil and an empty Vorname in the second give 1.
int frmSchuesExtImp::IsImpSchuesOK(const QList<ExtSchueItem>& items)
{
    try {
        for (const ExtSchueItem& it : items) {
            // A name of blanks alone counts as missing, yet the length test below measures the
            // untrimmed text.
            if (it.Name.trimmed().isEmpty() || it.Vorname.trimmed().isEmpty() || it.Geschl == 0)
                return 1;
        }
        for (const ExtSchueItem& it : items) {
            const QStringList f = fieldsOf(it);
            for (int i = 0; i < 6; ++i) {
                if (f[i].size() > Limits[i].max)
                    return 2;
            }
        }
        return 0;
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("IsImpSchuesOK"));
        return -1; // imports nothing
    }
}

void frmSchuesExtImp::cmdStart_Click()
{
    forms::WaitCursor wait;
    try {
        const QList<ExtSchueItem> items = m_ctrl->Schues();
        const int check = IsImpSchuesOK(items);
        // Besides 0, only a Yes to the cutting lets the import run; -1 matches neither branch
        // below and so imports nothing.
        bool go = check == 0;
        if (check == 1) {
            forms::MsgBox(
                QStringLiteral("Die Schülerdaten sind unvollständig. Zu jedem Schüler werden mindestens die "
                               "Daten  'Name' ,  'Vorname'  und  'Geschlecht'  benötigt.\r\r»  Bitte prüfen "
                               "Sie die Importdatei auf Vollständigkeit."),
                forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        } else if (check == 2) {
            QString text =
                QStringLiteral("Die zulässigen Feldlängen sind für einzelne Schülerdaten überschritten.\r"
                               "Dies sind die maximal zulässigen Feldlängen:\r");
            for (const Limit& l : Limits)
                text += QString::fromUtf8(l.line) + QString::number(l.max) + QStringLiteral(" Zeichen\r");
            text += QStringLiteral(
                "\r»  Wollen Sie die Schülerdaten dennoch importieren ?\rWenn Sie  'Ja'  wählen, "
                "werden alle ungültigen Schülerdaten auf das jeweils zulässige Maß gekürzt.");
            go = forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Question, windowTitle(), 1,
                               forms::Answer::No) == forms::Answer::Yes;
        }
        if (go) {
            // All pupils or none: a failed import leaves the class and the window as they were.
            if (!addSchues(cutToLimits(items)))
                return;
            m_isCanceled = false;
            forms::MsgBox(QStringLiteral("Die Schüler wurden erfolgreich importiert."),
                          forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        }
        // Also reached after an incomplete list or a No: the window closes, but m_isCanceled is
        // left untouched.
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdStart_Click"));
    }
}
