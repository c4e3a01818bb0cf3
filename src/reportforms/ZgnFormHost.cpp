#include "reportforms/ZgnFormHost.h"

#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "core/CritErrorHandler.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "reportforms/ZgnUnstored.h"
#include "reportforms/level12/frm_Zgn12.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level12/frm_Zgn12_A4.h"
#include "reportforms/level12/frm_Zgn12_A4_2010.h"
#include "reportforms/level34/frm_Zgn3.h"
#include "reportforms/level34/frm_Zgn3_A4.h"
#include "reportforms/level34/frm_Zgn4.h"
#include "reportforms/level34/frm_Zgn4_A4.h"
#include "reportforms/level34/frm_ZgnHJ.h"
#include "reportforms/level34/frm_ZgnHJ_A4.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStringList>
#include <cstdio>
#include <utility>

namespace {

const QString kModule = QStringLiteral("frm_Main");
const char* const HostedProperty = "kalmoraHostedForm";

// Calls a function of the frame that the main window may leave empty.
template <class F, class... Args> void call(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

} // namespace

ZgnFormHost::ZgnFormHost(clsApp& app, Frame frame, QObject* parent)
    : QObject(parent), m_app(app), m_frame(std::move(frame))
{
}

ZgnFormHost::~ZgnFormHost() = default;

void ZgnFormHost::enable(const QString& item, bool on)
{
    if (m_frame.SetEnabled)
        m_frame.SetEnabled(item, on);
}

void ZgnFormHost::statesChanged()
{
    if (m_frame.StatesChanged)
        m_frame.StatesChanged();
}

clsKla* ZgnFormHost::kla() const
{
    return m_form ? m_form->Kla() : nullptr;
}

ZgnFormHost::FormType ZgnFormHost::ChooseForm(qint32 papierFormat, qint32 inputMaskType, qint32 sJahr)
{
    const bool landscape = papierFormat == 0;
    switch (inputMaskType) {
    case 0:
        return landscape ? FormZgnHj : FormZgnHjA4;
    case 1:
        if (sJahr >= 20102011)
            return landscape ? FormZgn12Sj2010 : FormZgn12A4Sj2010;
        return landscape ? FormZgn12 : FormZgn12A4;
    case 2:
        return landscape ? FormZgn3 : FormZgn3A4;
    case 3:
        return landscape ? FormZgn4 : FormZgn4A4;
    default:
        return None;
    }
}

ZgnFormWindow* ZgnFormHost::CreateForm(FormType type)
{
    switch (type) {
    case FormZgn12:
        return new frm_Zgn12;
    case FormZgn12A4:
        return new frm_Zgn12_A4;
    case FormZgn12Sj2010:
        return new frm_Zgn12_2010;
    case FormZgn12A4Sj2010:
        return new frm_Zgn12_A4_2010;
    case FormZgn3:
        return new frm_Zgn3;
    case FormZgn3A4:
        return new frm_Zgn3_A4;
    case FormZgn4:
        return new frm_Zgn4;
    case FormZgn4A4:
        return new frm_Zgn4_A4;
    case FormZgnHj:
        return new frm_ZgnHJ;
    case FormZgnHjA4:
        return new frm_ZgnHJ_A4;
    default:
        return nullptr;
    }
}

bool ZgnFormHost::IsHostedForm(const QWidget* widget)
{
    return widget && widget->property(HostedProperty).toBool();
}

// --- opening and closing ---------------------------------------------------------------------------

void ZgnFormHost::OpenKla(qint32 klaID)
{
    try {
        // At most one class is open: the open one closes first (with its save prompt).
        if (m_form) {
            if (m_form->Kla() && m_form->Kla()->KlaID() == klaID) {
                m_form->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (!m_form->close()) {
                // The teacher stays with the open class; the one asked for is let go again.
                const std::shared_ptr<clsKlas> klas = m_app.ZgnData()->KlasOpen();
                if (klas->IsHeld(klaID))
                    klas->CloseKla(klaID);
                return;
            }
        }
        // A class not held yet is read now; one that cannot be read has been reported, once.
        const std::shared_ptr<clsKlas> klas = m_app.ZgnData()->KlasOpen();
        if (!klas->IsHeld(klaID))
            klas->AddNewFromDB(klaID);
        if (!klas->IsHeld(klaID))
            return;
        const std::shared_ptr<clsKla> kla = klas->Item(klaID);
        if (!kla)
            return;
        const FormType type = ChooseForm(kla->PapierFormat(), kla->InputMaskType(), kla->SJahr());
        if (type == None) {
            klas->CloseKla(klaID);
            return;
        }
        ZgnFormWindow* form = CreateForm(type);
        if (!form) {
            // Its form comes later: the class is let go again, so it can be opened once it is there.
            klas->CloseKla(klaID);
            forms::MsgBox(QStringLiteral("Das Zeugnisformular für diese Klasse ist noch nicht verfügbar."),
                          forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Klasse öffnen"));
            return;
        }
        form->setAttribute(Qt::WA_DeleteOnClose, true);
        form->setProperty(HostedProperty, true);
        m_form = form;
        m_formType = type;
        form->Init(kla, m_frame.SpellCtrl, m_app.Settings());
        connectForm(form);
        call(m_frame.AddForm, form);
        form->Show();
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("OpenKla"));
    }
}

void ZgnFormHost::connectForm(ZgnFormWindow* form)
{
    connect(form, &ZgnFormWindow::KlasseOpened, this, [this] {
        if (clsKla* k = kla())
            EvtHndKlasseOpened(*k);
    });
    connect(form, &ZgnFormWindow::KlasseClosed, this, &ZgnFormHost::onKlasseClosed, Qt::DirectConnection);
    connect(form, &ZgnFormWindow::FocusPosChanged, this,
            [this](qint32 pos) { call(m_frame.RefreshAfterFocusChanged, pos); });
    connect(form, &ZgnFormWindow::TextFontSizeChanged, this, &ZgnFormHost::onTextFontSizeChanged);
    connect(form, &ZgnFormWindow::KlasseEmptyChanged, this, [this] {
        if (clsKla* k = kla())
            EvtHndKlasseEmptyChanged(*k);
    });
    connect(form, &ZgnFormWindow::HedRightClicked, this, [this] { call(m_frame.PopupEditMenu); });
}

void ZgnFormHost::onKlasseClosed(bool* bDoCancel)
{
    const QScopedValueRollback onItsWay(m_onItsWay, m_onItsWay + 1);
    try {
        clsKla* k = kla();
        if (!k)
            return;
        // The end stored the card, or gave what it could not store to the file of what she typed: nothing
        // is left to store or to ask.
        if (!m_storedAtEnd)
            *bDoCancel = !storeAtClosing();
        if (!*bDoCancel) {
            EvtHndKlasseClosed(*k);
            m_form = nullptr;
            m_formType = None;
            m_toldNotStored.reset();
            m_foundNotStored.reset();
            m_shown.reset();
            statesChanged();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("KlasseClosed"));
    }
}

bool ZgnFormHost::storeAtClosing()
{
    // With pupils the save prompt; the empty class stores only what the pupil list left. A nameless
    // report deleted at the prompt leaves the deletion to store as well.
    bool cancel = false;
    {
        const QScopedValueRollback closing(m_closing, true);
        m_saveCause = FailureCause::Other;
        m_reconnect.reset();
        cancel = SaveSchueAndZgnByUser() == 2;
        if (!cancel)
            cancel = !storePendingRows();
    }
    if (!cancel) {
        tellStoredAgain();
        return true;
    }
    if (m_saveFailed == SaveFailure::None)
        return false;
    // A cause she can remedy has not been told yet: the question says it with what becomes of her
    // changes. Any other failure the error dialog has reported.
    QString what = saveCauseText(CritErrorHandler::UnsavedChanges::LostAtClosing);
    if (!what.isEmpty())
        m_toldNotStored = m_saveCause;
    else
        what = m_saveFailed == SaveFailure::PupilList
                   ? QStringLiteral("Die Änderungen der Schülerliste konnten nicht gespeichert werden "
                                    "und gehen beim Schließen verloren.")
                   : QStringLiteral("Das aktuelle Zeugnis konnte nicht gespeichert werden.");
    // Nobody there (the end of the program): the class stays, and the end keeps what it holds.
    return forms::MsgBox(what + QStringLiteral("\r\rWollen Sie die Klasse trotzdem schließen ?"),
                         forms::Buttons::YesNo, forms::Icon::Exclamation, QStringLiteral("Klasse schließen"),
                         2, forms::Answer::No) == forms::Answer::Yes;
}

void ZgnFormHost::onTextFontSizeChanged(qint32 lNewSize)
{
    try {
        if (lNewSize <= 0)
            return;
        showFontSize(lNewSize);
        if (m_form)
            m_form->SetZgnTexteFont(lNewSize);
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("TextFontSizeChanged"));
    }
}

void ZgnFormHost::showFontSize(qint32 size)
{
    if (!m_frame.cboFontSize || size <= 0)
        return;
    // Set silently: the box's own change handler would set the size a second time.
    const QSignalBlocker block(m_frame.cboFontSize);
    m_frame.cboFontSize->setEditText(QString::number(size));
    m_frame.cboFontSize->setCurrentIndex(m_frame.cboFontSize->findText(QString::number(size)));
}

void ZgnFormHost::EvtHndKlasseOpened(clsKla& kla)
{
    try {
        enable(QStringLiteral("mnuZgn"), true);
        enable(QStringLiteral("tlbToolbar_1"), false);
        enable(QStringLiteral("tlbToolbar_2"), false);
        for (int b : {3, 9, 19})
            enable(QStringLiteral("tlbToolbar_%1").arg(b), true);
        SetTlbSortImage(m_app.Settings()->Optionen()->SchuelerSortType());
        if (m_frame.lblZgnTextFont)
            m_frame.lblZgnTextFont->setText(QLatin1Char(' ') + kla.ZgnTexteFont());
        call(m_frame.SetStbForKlaOpen, kla);
        if (kla.Schues()->Count() != 0) {
            ShowSchueAndZgn();
            if (m_form)
                m_form->SetFocusToName();
        } else {
            ShowNoSchue();
        }
        statesChanged();
        if (kla.Schues()->Count() == 0 && m_frame.KlasseOpenedEmpty)
            m_frame.KlasseOpenedEmpty(kla);
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("EvtHndKlasseOpened"));
    }
}

void ZgnFormHost::EvtHndKlasseEmptyChanged(clsKla& kla)
{
    try {
        const bool pupils = kla.Schues()->Count() != 0;
        const bool gradesLevel =
            kla.KlaSt() == 3 || kla.KlaSt() == 4 || (kla.KlaSt() == 2 && kla.HJahr() == 2);
        enable(QStringLiteral("mnu_Bearbeiten"), pupils);
        enable(QStringLiteral("mnuData"),
               kla.KlaSt() == 3 || kla.KlaSt() == 4 || (kla.KlaSt() == 2 && kla.HJahr() == 2 && pupils));
        for (int b : {5, 6, 7, 10, 20, 21})
            enable(QStringLiteral("tlbToolbar_%1").arg(b), pupils);
        if (m_frame.cboFontSize)
            m_frame.cboFontSize->setEnabled(pupils);
        enable(QStringLiteral("tlbToolbar_11"), pupils && gradesLevel);
        statesChanged();
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("EvtHndKlasseEmptyChanged"));
    }
}

void ZgnFormHost::EvtHndKlasseClosed(clsKla& kla)
{
    try {
        m_app.ZgnData()->KlasOpen()->CloseKla(kla.KlaID());
        m_app.Settings()->RecentObjects()->Add(kla.SJahr(), kla.HJahr(), kla.KlaSt(), kla.KlaBez());
        call(m_frame.SetMnuKlasse);
        call(m_frame.CloseToolWnds);
        call(m_frame.SetTlbAndMnuForKlaClosed);
        call(m_frame.SetStbForKlaClosed);
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("EvtHndKlasseClosed"));
    }
}

// --- showing and saving ----------------------------------------------------------------------------

bool ZgnFormHost::SaveSchueAndZgn()
{
    const QScopedValueRollback onItsWay(m_onItsWay, m_onItsWay + 1);
    ++m_stores;
    m_saveFailed = SaveFailure::None;
    m_saveCause = FailureCause::Other;
    m_reconnect.reset();
    try {
        if (!m_form)
            return true;
        clsSchues* schues = m_form->Schues();
        if (!schues)
            return true;
        // The empty class has no report to store, but may still hold what the pupil list left.
        if (schues->CurrentPos() > 0) {
            const std::shared_ptr<clsSchue> schue = schues->GetCurrentSchue();
            if (!schue)
                return true;
            // The pupil's row, report data and texts go in one transaction; on failure nothing of the
            // pupil is stored and its change flags stay, so the next save tries again.
            if (!m_form->SaveZgn()) {
                m_saveFailed = SaveFailure::Report;
                return false;
            }
            if (!store([&](FailureCause* cause) { return schue->SyncWithZgn(cause); })) {
                m_saveFailed = SaveFailure::Report;
                tellSaveCause();
                return false;
            }
        }
        if (!storePendingRows())
            return false;
        // While the class closes, the closing says it once everything is stored.
        if (!m_closing)
            tellStoredAgain();
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("SaveSchueAndZgn"));
        m_saveFailed = SaveFailure::Report;
        return false;
    }
}

bool ZgnFormHost::storePendingRows()
{
    clsSchues* schues = m_form ? m_form->Schues() : nullptr;
    // What the pupil list could not store (its deletions, additions and changes, kept in the model)
    // goes in with the next save the database takes, in one transaction; until then the moves stop
    // here as after a failed report, so leaving the class cannot pass it by unasked.
    if (!schues || !schues->HasPendingRows() ||
        store([schues](FailureCause* cause) { return schues->SyncRows(cause); }))
        return true;
    m_saveFailed = SaveFailure::PupilList;
    tellSaveCause();
    return false;
}

bool ZgnFormHost::store(const std::function<bool(FailureCause*)>& write)
{
    if (write(&m_saveCause))
        return true;
    // Tried once a save: the folder that was away stays away for the rest of it. Her connection asks
    // whether her folder is back at its first use in the write; what is left to take back here is a
    // connection kept closed as a folder out of reach, or one that failed in the middle of the write,
    // and the outcome is what the store's sentence says.
    if (m_saveCause != FailureCause::NotReachable || m_reconnect)
        return false;
    m_reconnect = ZgnReconnect::Reopen(m_app);
    if (*m_reconnect != ZgnReconnect::Outcome::Reopened) {
        m_foundNotStored = m_reconnect;
        return false;
    }
    m_saveCause = FailureCause::Other;
    return write(&m_saveCause);
}

QString ZgnFormHost::saveCauseText(CritErrorHandler::UnsavedChanges changes) const
{
    if (m_saveCause == FailureCause::NotReachable && m_reconnect)
        return ZgnReconnect::NotStoredText(*m_reconnect, m_app.DataPath(), changes);
    return CritErrorHandler::StoreFailureText(m_saveCause, m_app.DataPath(), changes);
}

void ZgnFormHost::tellSaveCause()
{
    // While the class closes, its question says it.
    if (m_closing)
        return;
    const QString text = saveCauseText(CritErrorHandler::UnsavedChanges::Kept);
    if (text.isEmpty())
        return;
    m_toldNotStored = m_saveCause;
    forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation);
}

void ZgnFormHost::tellStoredAgain()
{
    // A folder that came back under the connection it had (a stick of the kernel's own file system
    // put back at its place), one made writable again or a disk with room again takes the store
    // without a reopen: what she was told could not be stored is stored all the same.
    // A database that another program only read is free again without her doing: nothing to say.
    const bool reopened = m_reconnect == ZgnReconnect::Outcome::Reopened;
    // A store refused whose look found her folder's place taken (a copy in it, a lock not hers) is
    // said done as that refusal said what was not so, never as a folder reachable again.
    const std::optional<ZgnReconnect::Outcome> found = std::exchange(m_foundNotStored, std::nullopt);
    if (!reopened && (!m_toldNotStored || *m_toldNotStored == FailureCause::InUse)) {
        m_toldNotStored.reset();
        return;
    }
    const FailureCause cause = m_toldNotStored.value_or(FailureCause::NotReachable);
    m_reconnect.reset();
    m_toldNotStored.reset();
    forms::MsgBox(
        cause == FailureCause::NotReachable && found
            ? ZgnReconnect::StoredAgainText(m_app.DataPath(), *found)
            : ZgnReconnect::StoredAgainText(m_app.DataPath(), reopened ? FailureCause::NotReachable : cause),
        forms::Buttons::OKOnly, forms::Icon::Information);
}

QList<forms::TypedPart> ZgnFormHost::StoreAtEnd()
{
    try {
        clsKla* k = kla();
        clsSchues* schues = m_form ? m_form->Schues() : nullptr;
        if (!k || !schues || std::exchange(m_storedAtEnd, true))
            return {};
        // Nothing typed since the last store: nothing to write, and no wait for a file another
        // program holds.
        if (m_form->SaveZgn() && !schues->HasPendingRows() && ZgnUnstored::Parts(*k, *schues).isEmpty())
            return {};
        if (SaveSchueAndZgn())
            return {};
        // What it could not store goes into the file of what she typed: the card holds nothing unstored
        // any more.
        return ZgnUnstored::Parts(*k, *schues);
    } catch (...) {
        // Nobody is there to read a report, and the end goes on: the session's log gets it.
        std::fprintf(stderr, "%s\n", qPrintable(KalmoError::FromCurrentException().Description()));
        return {};
    }
}

bool ZgnFormHost::readTakingBack(const std::function<void()>& read, const QString& name)
{
    try {
        const std::optional<ZgnReconnect::Outcome> notTakenBack = ZgnReconnect::ReadTakingBack(m_app, read);
        if (!notTakenBack)
            return true;
        forms::MsgBox(ZgnReconnect::NotShownText(*notTakenBack, m_app.DataPath()), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation);
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, name);
    }
    return false;
}

void ZgnFormHost::stayOnShown()
{
    if (const std::shared_ptr<clsSchue> shown = m_shown.lock())
        m_form->Schues()->MoveToID(shown->SchueID());
    SetTlbNav();
}

bool ZgnFormHost::keptForNextSave() const
{
    return m_saveFailed != SaveFailure::None && m_saveCause != FailureCause::Other;
}

QString ZgnFormHost::NamelessPromptText()
{
    const QStringList lines{
        QStringLiteral("Das aktuelle Zeugnis enthält keinen Namen."),
        QString(),
        QStringLiteral("Wollen Sie das aktuelle Zeugnis speichern ?"),
        QString(),
        QString(),
        QStringLiteral("»  Drücken Sie  'JA',"),
        QStringLiteral("wenn das aktuelle Zeugnis ohne Namen  <gespeichert>  werden soll."),
        QString(),
        QStringLiteral("»  Drücken Sie  'NEIN',"),
        QStringLiteral("wenn das aktuelle Zeugnis  <gelöscht>  werden soll."),
        QString(),
        QStringLiteral("»  Drücken Sie  'ABBRECHEN',"),
        QStringLiteral("wenn Sie für das aktuelle Zeugnis jetzt einen  <Namen eingeben>  wollen.")};
    return lines.join(QLatin1Char('\r'));
}

int ZgnFormHost::SaveSchueAndZgnByUser()
{
    m_saveFailed = SaveFailure::None;
    try {
        if (!m_form)
            return 2;
        // The empty class shows no report that could lack a name.
        if (m_form->Schues()->CurrentPos() == 0)
            return SaveSchueAndZgn() ? 0 : 2;
        if (m_form->IsNameExistInActZgn())
            return SaveSchueAndZgn() ? 0 : 2;
        const forms::Answer a =
            forms::MsgBox(NamelessPromptText(), forms::Buttons::YesNoCancel, forms::Icon::Exclamation,
                          QStringLiteral("Zeugnis unvollständig"), 3, forms::Answer::Yes);
        if (a == forms::Answer::Yes)
            return SaveSchueAndZgn() ? 0 : 2;
        if (a == forms::Answer::No) {
            clsSchues* schues = m_form->Schues();
            schues->DeleteCurrentSchue();
            schues->Sync();
            return 1;
        }
        return 2;
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("SaveSchueAndZgnByUser"));
        m_saveFailed = SaveFailure::Report;
        return 2;
    }
}

void ZgnFormHost::ShowSchueAndZgn()
{
    try {
        if (!m_form)
            return;
        const std::shared_ptr<clsSchue> schue = m_form->Schues()->GetCurrentSchue();
        if (!schue) {
            // No current pupil (none left, or one the order names but the class could not read):
            // the empty class, never a report without its pupil.
            ShowNoSchue();
            return;
        }
        // Her report is read whole before the sheet lets go of the one it shows: a card shown without
        // what could not be read would take what she types as a new report of a pupil who has one.
        if (!readTakingBack([&] { schue->ReadZgn(); }, QStringLiteral("ShowSchueAndZgn"))) {
            stayOnShown();
            return;
        }
        const bool data = schue->IsZgnDataExist();
        const bool texte = schue->IsZgnTexteExist();
        m_form->ShowZgn(data, texte);
        m_shown = schue;
        SetTlbNav();
        clsSettingsOpt* opt = m_app.Settings()->Optionen();
        if (!opt->NavTextNoteSaved())
            m_form->Kla()->setCurrentNote(1);
        if (!opt->NavToField())
            m_form->SetFocusToName();
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("ShowSchueAndZgn"));
    }
}

bool ZgnFormHost::RefreshSchues()
{
    clsSchues* schues = m_form ? m_form->Schues() : nullptr;
    return schues && readTakingBack([schues] { schues->ReadOrder(); }, QStringLiteral("RefreshSchues"));
}

void ZgnFormHost::ShowNewSchueAndZgn()
{
    try {
        if (!m_form)
            return;
        call(m_frame.CloseToolWnds);
        m_shown = m_form->Schues()->AddNew();
        m_form->ShowNewZgn();
        SetTlbNav();
        if (!m_app.Settings()->Optionen()->NavTextNoteSaved())
            m_form->Kla()->setCurrentNote(1);
        m_form->SetFocusToName();
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("ShowNewSchueAndZgn"));
    }
}

void ZgnFormHost::ShowSchueOrNoSchue()
{
    if (m_form && m_form->Schues()->Count() != 0)
        ShowSchueAndZgn();
    else
        ShowNoSchue();
}

void ZgnFormHost::ShowNoSchue()
{
    try {
        if (!m_form)
            return;
        call(m_frame.CloseToolWnds);
        m_form->SetGradeBookImportOffered(m_frame.IsGradeBookImportOn && m_frame.IsGradeBookImportOn());
        m_form->ShowEmptyKla();
        m_shown.reset();
        // The size the class's first report will take, not the box's first entry.
        showFontSize(m_app.Settings()->Optionen()->ZgnTexteFontSize());
        SetTlbNav();
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("ShowNoSchue"));
    }
}

void ZgnFormHost::SetTlbNav()
{
    if (!m_form)
        return;
    clsSchues* schues = m_form->Schues();
    if (m_frame.lblDsNr)
        m_frame.lblDsNr->setText(QStringLiteral("%1/%2").arg(schues->CurrentPos()).arg(schues->Count()));
    enableMoves({QStringLiteral("tlbToolbar_13"), QStringLiteral("tlbToolbar_14"),
                 QStringLiteral("tlbToolbar_16"), QStringLiteral("tlbToolbar_17")});
    statesChanged();
}

void ZgnFormHost::enableMoves(const std::array<QString, 4>& items)
{
    clsSchues* schues = m_form->Schues();
    const qint32 count = schues->Count();
    const qint32 pos = schues->CurrentPos();
    const bool several = count >= 2;
    enable(items[0], several && pos > 1);
    enable(items[1], several && pos > 1);
    enable(items[2], several && pos < count);
    enable(items[3], several && pos < count);
}

void ZgnFormHost::SetTlbSortImage(qint32 sortType)
{
    if (!m_frame.SetSortButton)
        return;
    switch (sortType) {
    case 2:
        m_frame.SetSortButton(9, QStringLiteral("Schüler sortieren nach <Vorname>"));
        break;
    case 3:
        m_frame.SetSortButton(10, QStringLiteral("Schüler sortieren nach <Geschlecht>"));
        break;
    case 4:
        m_frame.SetSortButton(11, QStringLiteral("Schüler sortieren nach <Konfession>"));
        break;
    default:
        m_frame.SetSortButton(8, QStringLiteral("Schüler sortieren nach <Nachname>"));
        break;
    }
}

// --- commands --------------------------------------------------------------------------------------

void ZgnFormHost::step(const QString& name, Closing closing, const std::function<void(clsSchues&)>& go)
{
    if (!m_form)
        return;
    try {
        forms::WaitCursor wait;
        if (closing == Closing::ToolWnds) {
            call(m_frame.CloseToolWnds);
        } else {
            clsSettingsOpt* opt = m_app.Settings()->Optionen();
            if (!(opt->NavToField() && opt->NavTextWndsOn()))
                call(m_frame.CloseTextWnds);
        }
        go(*m_form->Schues());
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, name);
    }
}

void ZgnFormHost::EvtHndSchuesGoTo(qint32 moveCode)
{
    step(QStringLiteral("EvtHndSchuesGoTo"), Closing::TextWnds, [&](clsSchues& schues) {
        // An order that could not be read moves nowhere: the sheet keeps the report it shows.
        if (SaveSchueAndZgnByUser() == 2 || !RefreshSchues())
            return;
        switch (moveCode) {
        case 0:
            schues.MoveFirst();
            break;
        case 1:
            schues.MovePrevious();
            break;
        case 2:
            schues.MoveNext();
            break;
        case 3:
            schues.MoveLast();
            break;
        default:
            break;
        }
        ShowSchueOrNoSchue();
    });
}

void ZgnFormHost::mnu_Schueler_neu_Click()
{
    step(QStringLiteral("mnu_Schueler_neu_Click"), Closing::ToolWnds, [&](clsSchues& schues) {
        if (schues.Count() == 0) {
            ShowNewSchueAndZgn();
            return;
        }
        switch (SaveSchueAndZgnByUser()) {
        case 0:
            if (RefreshSchues())
                ShowNewSchueAndZgn();
            break;
        case 1:
            ShowSchueOrNoSchue();
            break;
        default:
            break;
        }
    });
}

void ZgnFormHost::mnu_Schueler_Liste_Click()
{
    if (!m_frame.SchuelerListeDlg)
        return;
    step(QStringLiteral("mnu_Schueler_Liste_Click"), Closing::ToolWnds, [&](clsSchues& schues) {
        // Cancelling the question keeps the report as typed: the list would show the stored one.
        // A report the database could not take for a cause the teacher can remedy (another
        // program reading it) is kept in the pupil's record and stored with the next save: the
        // list opens all the same.
        if (schues.Count() != 0 && SaveSchueAndZgnByUser() == 2 && !keptForNextSave())
            return;
        m_frame.SchuelerListeDlg(*m_form->Kla());
        schues.Refresh();
        ShowSchueOrNoSchue();
    });
}

void ZgnFormHost::mnu_Schueler_loeschen_Click()
{
    if (!m_form)
        return;
    try {
        clsSchues* schues = m_form->Schues();
        const QStringList lines{QStringLiteral("Wollen Sie das aktuelle Zeugnis"),
                                QString(),
                                QStringLiteral("     Nr.:  ") + QString::number(schues->CurrentPos()),
                                QStringLiteral("     Name:  ") + m_form->SchueName(),
                                QStringLiteral("     Vorname:  ") + m_form->SchueVorname(),
                                QString(),
                                QStringLiteral("wirklich löschen ?")};
        const forms::Answer a =
            forms::MsgBox(lines.join(QLatin1Char('\n')), forms::Buttons::YesNo, forms::Icon::Question,
                          QStringLiteral("Zeugnis löschen"), 2, forms::Answer::No);
        if (a != forms::Answer::Yes) {
            m_form->setFocus(Qt::OtherFocusReason);
            return;
        }
        forms::WaitCursor wait;
        schues->DeleteCurrentSchue();
        schues->Sync();
        ShowSchueOrNoSchue();
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("mnu_Schueler_loeschen_Click"));
    }
}

void ZgnFormHost::EvtHndSchuesSort(qint32 sortType)
{
    try {
        forms::WaitCursor wait;
        m_app.Settings()->Optionen()->setSchuelerSortType(sortType);
        m_app.ZgnData()->SetNewSchueSortType(sortType);
        RefreshSort();
        SetTlbSortImage(sortType);
    } catch (...) {
        CritErrorHandler::ShowCritError(kModule, QStringLiteral("EvtHndSchuesSort"));
    }
}

void ZgnFormHost::RefreshSort()
{
    step(QStringLiteral("RefreshSort"), Closing::TextWnds, [&](clsSchues& schues) {
        if (schues.Count() == 0 || !SaveSchueAndZgn() || !RefreshSchues())
            return;
        ShowSchueAndZgn();
    });
}

void ZgnFormHost::mnuZgn_Click()
{
    if (!m_form)
        return;
    clsSchues* schues = m_form->Schues();
    const qint32 sort = m_app.Settings()->Optionen()->SchuelerSortType();
    const char* const sortItems[4] = {"mnuSchuelerSortName", "mnuSchuelerSortVorname",
                                      "mnuSchuelerSortGeschl", "mnuSchuelerSortKonf"};
    for (int i = 0; i < 4; ++i)
        if (m_frame.SetChecked)
            m_frame.SetChecked(QString::fromLatin1(sortItems[i]), sort == i + 1);
    const qint32 count = schues->Count();
    enable(QStringLiteral("mnu_Schueler_loeschen"), count != 0);
    enable(QStringLiteral("mnu_Schueler_GeheZuX"), count != 0);
    enable(QStringLiteral("mnu_Ansicht_ZgnDaten"), count != 0);
    enableMoves({QStringLiteral("mnu_Schueler_GeheZuErstem"), QStringLiteral("mnu_Schueler_GeheZuVorherigem"),
                 QStringLiteral("mnu_Schueler_GeheZuNaechstem"),
                 QStringLiteral("mnu_Schueler_GeheZuLetztem")});
}
