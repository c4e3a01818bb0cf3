#include "pupils/frmSchuesExtImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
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

QStringList fieldsOf(const ExtSchueItem& it)
{
    return {it.Name, it.Vorname, it.Konf, it.GebDatum, it.GebOrt1, it.GebOrt2};
}
} // namespace

frmSchuesExtImp::frmSchuesExtImp(QWidget* parent) : frmImpWizard(parent)
{
    setObjectName(QStringLiteral("frmSchuesExtImp"));
    setWindowTitle(QStringLiteral("Schülerimport-Assistent"));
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

int frmSchuesExtImp::IsImpSchuesOK(const QList<ExtSchueItem>& items)
{
    try {
        for (const ExtSchueItem& it : items) {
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

QString frmSchuesExtImp::AddNewSchue(const ExtSchueItem& item)
{
    const auto s = m_kla->Schues()->AddNew();
    if (!s)
        throw KalmoError(KalmoError::ObjectNotSet,
                         QStringLiteral("Der neue Schüler konnte nicht angelegt werden."));
    const QStringList f = fieldsOf(item);
    s->setName(f[0].left(Limits[0].max));
    s->setVorname(f[1].left(Limits[1].max));
    s->setKonf(f[2].left(Limits[2].max));
    s->setGebDatum(f[3].left(Limits[3].max));
    s->setGebOrt1(f[4].left(Limits[4].max));
    s->setGebOrt2(f[5].left(Limits[5].max));
    s->setIsGeschlM(item.Geschl == 1);
    return s->SchueID();
}

bool frmSchuesExtImp::importAll(const QList<ExtSchueItem>& items)
{
    const auto schues = m_kla->Schues();
    const qint32 curPos = schues->CurrentPos();
    QStringList added;
    bool ok = true;
    for (const ExtSchueItem& it : items) {
        try {
            added.append(AddNewSchue(it));
        } catch (...) {
            CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("AddNewSchue"));
            ok = false;
            break;
        }
    }
    if (!ok) {
        // The pupils added so far go again; nothing was stored.
        for (const QString& id : added)
            schues->Delete(id);
        schues->MoveToPos(curPos);
        return false;
    }
    return storeOrUndo(added, curPos, false);
}

void frmSchuesExtImp::cmdStart_Click()
{
    forms::WaitCursor wait;
    try {
        const QList<ExtSchueItem> items = m_ctrl->Schues();
        const int check = IsImpSchuesOK(items);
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
            go = forms::MsgBox(text, forms::Buttons::YesNo, forms::Icon::Question, windowTitle()) ==
                 forms::Answer::Yes;
        }
        if (go) {
            // All pupils or none: a failed import leaves the class and the window as they were.
            if (!importAll(items))
                return;
            m_isCanceled = false;
            forms::MsgBox(QStringLiteral("Die Schüler wurden erfolgreich importiert."),
                          forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        }
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdStart_Click"));
    }
}
