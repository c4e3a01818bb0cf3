/*
 * Imports report grades from the grade-book control into the class held in m_kla. feed() hands the
 * control the class's subjects and pupils; cmdStart_Click() later reads the control's lists back
 * and runs the import. It tests for missing grades, part grades and grades already in the class,
 * and a failed test ends the run before anything is changed. SyncSchues() then has to run before
 * ImportNos(), because it writes the pupil IDs by which ImportNos() finds its targets. If either
 * fails, the new pupils and the report data in memory are taken back.
 */
#include "pupils/frmNotenImp.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "pupils/SchueNote.h"

namespace {
const QString CheckLine =
    QStringLiteral("»  Bitte prüfen Sie die Notendaten bevor Sie den Importvorgang erneut starten.");
}

frmNotenImp::frmNotenImp(QWidget* parent) : frmImpWizard(parent)
{
    setObjectName(QStringLiteral("frmNotenImp"));
    setWindowTitle(QStringLiteral("Notenübernahme-Assistent"));
    m_waitOnSteps = false;
}

frmNotenImp::~frmNotenImp()
{
    // Qt deletes the child widgets after this destructor body has run, so their signals are cut
    // here before they can reach a partly destroyed window.
    forms::DisconnectChildren(this);
}

// Expects a control that is not null, since it is used at once. The other methods test m_ctrl and
// do nothing when this was never called.
void frmNotenImp::SetImpAssist(ZgnImpNosCtrl* ctrl)
{
    m_ctrl = ctrl;
    ctrl->setObjectName(QStringLiteral("zinImpAssist"));
    ctrl->setMinimumSize(forms::TwipsToPixelsX(6492), forms::TwipsToPixelsY(3072));
    setAssist(ctrl);
    // A step that allows neither going on nor starting still needs input, so the focus goes back
    // into the control.
    connect(ctrl, &ImpAssistCtrl::StepChanged, this, [this](bool, bool next, bool start) {
        if (!next && !start && m_ctrl)
            m_ctrl->TakeFocus();
    });
}

void frmNotenImp::feed()
{
    if (!m_ctrl)
        return;
    clsSettings* settings = mod_Main::gobjApp->Settings();
    m_ctrl->Init(m_kla->KlaBez(), settings->AppDataPath(), settings->StndFolderDataExch());
    // The position passed with each subject is the one SchueNote uses to address a grade, and the
    // pupil IDs below are those ItemByID() looks up during the import.
    for (const SchueNote::FaCol& fa : SchueNote::FaOrder(*m_kla))
        m_ctrl->AddFach(fa.Bez, fa.Pos);
    for (const auto& s : m_kla->Schues()->NewEnum())
        m_ctrl->AddKlaSchue(s->SchueID(), s->Name(), s->Vorname());
}

// Grades are held in hundredths, so a remainder means a part grade: 300 % 100 is 0 and passes, 250
// % 100 is 50 and ends the test with false. An exception also answers false, which stops the
// import.
bool frmNotenImp::IsImpNosInteger(const Faecher& faecher, const Schues& schues)
{
    try {
        const qint32 hj = m_kla->HJahr();
        for (const auto& fa : faecher) {
            // Position 0 marks a subject without a counterpart in the class; it is left out of the
            // tests and the import alike.
            if (fa->KlaPos == 0)
                continue;
            for (const auto& s : schues) {
                if (m_ctrl->GetNote(fa->Key, hj, s->Key) % 100 != 0)
                    return false;
            }
        }
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("IsImpNosInteger"));
        return false;
    }
}

int frmNotenImp::IsExistNosInKla(const Faecher& faecher, const Schues& schues)
{
    try {
        const auto klaSchues = m_kla->Schues();
        const qint32 kind = m_kla->DataType();
        for (const auto& s : schues) {
            // An empty ID means the pupil is not in the class yet, so there is no grade that could
            // be replaced.
            if (s->KlaSchueID.isEmpty())
                continue;
            const auto pupil = klaSchues->ItemByID(s->KlaSchueID);
            if (!pupil)
                continue;
            for (const auto& fa : faecher) {
                if (fa->KlaPos != 0 && SchueNote::Get(*pupil, kind, fa->KlaPos) != 0)
                    return 1;
            }
        }
        return 0;
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("IsExistNosInKla"));
        return -1;
    }
}

bool frmNotenImp::SyncSchues(const Schues& schues, QStringList* added)
{
    try {
        const auto klaSchues = m_kla->Schues();
        for (const auto& it : schues) {
            if (!it->KlaSchueID.isEmpty())
                continue;
            // From here on the class is changed in memory, and the caller has to undo it when
            // false comes back.
            const auto s = klaSchues->AddNew();
            if (!s)
                throw KalmoError(KalmoError::ObjectNotSet,
                                 QStringLiteral("Der neue Schüler konnte nicht angelegt werden."));
            // The ID is noted before the fields are filled, so that a failure in one of the
            // setters still leaves the half-filled pupil in the caller's list for deletion.
            added->append(s->SchueID());
            s->setName(it->Name);
            s->setVorname(it->Vorname);
            s->setKonf(it->Konf);
            s->setGebDatum(it->GebDatum);
            s->setGebOrt1(it->GebOrt1);
            s->setGebOrt2(it->GebOrt2);
            s->setIsGeschlM(it->Geschl == 1);
            // Links the item to its new pupil. ImportNos() depends on this ID, and a second run of
            // SyncSchues() skips the item because of it.
            it->KlaSchueID = s->SchueID();
        }
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("SyncSchues"));
        return false;
    }
}

bool frmNotenImp::ImportNos(const Faecher& faecher, const Schues& schues, bool overwrite)
{
    try {
        const auto klaSchues = m_kla->Schues();
        const qint32 kind = m_kla->DataType();
        const qint32 hj = m_kla->HJahr();
        for (const auto& fa : faecher) {
            if (fa->KlaPos == 0)
                continue;
            for (const auto& it : schues) {
                const qint32 note = m_ctrl->GetNote(fa->Key, hj, it->Key);
                const auto pupil = klaSchues->ItemByID(it->KlaSchueID);
                // Unlike the test for existing grades, a pupil that cannot be found is an error
                // here. The catch below reports it and answers false, so the caller takes back the
                // grades written so far.
                if (!pupil)
                    throw KalmoError(KalmoError::InvalidCall,
                                     QStringLiteral("Der Schüler „%1, %2“ fehlt in der Klasse.")
                                         .arg(it->Name, it->Vorname));
                // A stored 0 counts as no grade. With overwrite false, a pupil who has 200 keeps
                // it, while one who has 0 receives the imported grade.
                if (overwrite || SchueNote::Get(*pupil, kind, fa->KlaPos) == 0)
                    SchueNote::Set(*pupil, kind, fa->KlaPos, note);
            }
        }
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("ImportNos"));
        return false;
    }
}

void frmNotenImp::cmdStart_Click()
{
    if (!m_ctrl)
        return;
    forms::WaitCursor wait;
    try {
        // The lists hold shared pointers, so the pupil IDs that SyncSchues() writes are also seen
        // by ImportNos() and by the clean-up below.
        const Faecher faecher = m_ctrl->Faecher();
        const Schues schues = m_ctrl->Schues();
        const qint32 hj = m_kla->HJahr();

        // All subjects without grades for the half-year are collected first, so that one message
        // names them together.
        QStringList missing;
        for (const auto& fa : faecher) {
            if (fa->KlaPos != 0 && !m_ctrl->IsNosExist(fa->Key, hj))
                missing << QStringLiteral("-  ") + fa->DisplayName;
        }
        if (!missing.isEmpty()) {
            const QString text =
                QStringLiteral("Die Importdaten enthalten für die nachfolgenden Fächer keine ") +
                (hj == 2 ? QStringLiteral("Zeugnisnoten") : QStringLiteral("Halbjahresnoten")) +
                QStringLiteral(" :\r") + missing.join(u'\r') + QStringLiteral("\r\r\r") + CheckLine;
            forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            return;
        }
        const qint32 notation = m_kla->NoBezArt();
        // Part grades are refused for notations 1 and 2; with another notation the test is not
        // run.
        if ((notation == 1 || notation == 2) && !IsImpNosInteger(faecher, schues)) {
            forms::MsgBox(QStringLiteral(
                              "Die Importdaten enthalten ungültige Notenwerte.\rFür die aktuelle Klasse sind "
                              "nur ganze Noten gültig.\r\r\r") +
                              CheckLine,
                          forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
            return;
        }
        bool overwrite = true;
        const int exist = IsExistNosInKla(faecher, schues);
        if (exist < 0)
            return; // a failed test stops: it cannot tell whether grades would be replaced
        if (exist == 1) {
            const forms::Answer a = forms::MsgBox(
                QStringLiteral(
                    "In der aktuellen Klasse existieren bereits in einem oder mehreren der ausgewählten "
                    "Fächer Noten.\r\rWollen Sie bereits bestehende Noten überschreiben ?\r\r»  Drücken Sie "
                    "<Abbrechen>, wenn Sie den Importvorgang abbrechen wollen."),
                forms::Buttons::YesNoCancel, forms::Icon::Question, windowTitle(), 1, forms::Answer::Cancel);
            if (a == forms::Answer::Cancel)
                return;
            overwrite = a == forms::Answer::Yes;
        }

        // New pupils and every grade as one unit; a failure leaves the class and the items as before.
        const auto klaSchues = m_kla->Schues();
        const qint32 curPos = klaSchues->CurrentPos();
        QStringList added;
        // ImportNos() is skipped when SyncSchues() fails, and storeOrUndo() is reached only when
        // both succeeded.
        const bool filled = SyncSchues(schues, &added) && ImportNos(faecher, schues, overwrite);
        if (!filled || !storeOrUndo(added, curPos, true)) {
            // Nothing was handed to storeOrUndo() in this case, so the changes in memory are
            // undone here: new pupils are deleted, report data is reset for the whole class, and
            // the former position is restored.
            if (!filled) {
                for (const QString& id : added)
                    klaSchues->Delete(id);
                for (qint32 i = 1; i <= klaSchues->Count(); ++i)
                    klaSchues->Item(i)->ResetZgnData();
                klaSchues->MoveToPos(curPos);
            }
            // Without clearing these IDs a new start would take the deleted pupils for existing
            // ones: SyncSchues() would skip them and ImportNos() would fail to find them.
            for (const auto& it : schues) {
                if (added.contains(it->KlaSchueID))
                    it->KlaSchueID.clear();
            }
            return;
        }
        // Set before accept(), so that the result is already in place when the window closes.
        m_isCanceled = false;
        forms::MsgBox(QStringLiteral("Die Schüler- und Noten-Daten wurden erfolgreich importiert."),
                      forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(moduleName(), QStringLiteral("cmdStart_Click"));
    }
}
