/*
 * Ties menu items of the main window to dialogs that are held as exchangeable functions, the
 * slots. Filling the slots registers the commands again, and an item is enabled by whether its
 * slot is filled. A chosen command checks what it needs, such as an open class, the settings or
 * the print engine; where the dialog works on the open class, the report on screen is stored
 * first. After a confirmed dialog, the commands that changed the class or the school data bring
 * the window or that data up to date. Failures end in one shared handler, so a command that breaks
 * off leaves the program running.
 */
#include "mainwindow/MainDialogCommands.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/CritErrorHandler.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "mainwindow/frm_Main.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Ui.h"
#include "platform/shell/OpenDocument.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <optional>

namespace {

const QString FormName = QStringLiteral("frm_Main");

// Runs a command's body and reports its failure under the command's name; the command ends there.
template <class F> void guarded(const QString& label, F&& body)
{
    // A return inside the body leaves just the body, so commands can use it for their early exits.
    // Whatever the body throws is stopped here, since Qt does not support exceptions that pass
    // through its event handling. The report is made inside the handler, while the exception is
    // still the current one.
    try {
        body();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, label);
    }
}

} // namespace

// The window becomes the parent and so the owner: it deletes this object with its other children,
// and the reference m_main needs no check.
MainDialogCommands::MainDialogCommands(frm_Main& main, PupilCommands::Host pupils)
    : QObject(&main), m_main(main), m_pupils(std::move(pupils))
{
    // Of() finds the object by this name; the two strings must stay the same.
    setObjectName(QStringLiteral("MainDialogCommands"));
}

// The returned pointer is for use, not for deleting. Registering here, before SetSlots can have
// been called, makes the two help items work at once, as they need no slot.
MainDialogCommands* MainDialogCommands::Register(frm_Main& main, PupilCommands::Host pupils)
{
    auto* c = new MainDialogCommands(main, std::move(pupils));
    c->registerCommands();
    return c;
}

// Null as long as Register has not run for this window, so callers test the result.
MainDialogCommands* MainDialogCommands::Of(const frm_Main& main)
{
    return main.findChild<MainDialogCommands*>(QStringLiteral("MainDialogCommands"),
                                               Qt::FindDirectChildrenOnly);
}

// Replaces the whole set and merges nothing: a slot left empty in the new set disables its item
// even if it was filled before. To add a dialog, start from a copy of Slots().
void MainDialogCommands::SetSlots(MainDialogSlots slots)
{
    m_slots = std::move(slots);
    registerCommands();
}

// May run any number of times, as each run sets every item listed here anew, either to its handler
// or to an empty command. The slot frmKlaSt12HinwMarg has no item; KlasseOpenedEmpty uses it
// directly.
void MainDialogCommands::registerCommands()
{
    // A command exists only while its dialog does, so an empty slot leaves its item disabled.
    const auto connect = [this](const char* item, bool filled, void (MainDialogCommands::*fn)()) {
        // The handler keeps its own copy of the member pointer, because fn is gone once this
        // function returns.
        m_main.SetCommand(QString::fromLatin1(item),
                          filled ? frm_Main::Command([this, fn] { (this->*fn)(); }) : frm_Main::Command());
    };
    connect("mnu_Klasse_GrdxSchuesImp", bool(m_slots.frmSchuesImp),
            &MainDialogCommands::mnu_Klasse_GrdxSchuesImp_Click);
    connect("mnu_Klasse_GrdxNosImp", bool(m_slots.frmNotenImp),
            &MainDialogCommands::mnu_Klasse_GrdxNosImp_Click);
    connect("mnuFormatZgnFonts", bool(m_slots.frmFormZgnFonts), &MainDialogCommands::mnuFormatZgnFonts_Click);
    connect("mnuFormatZgnLayout", bool(m_slots.frmFormZgnLayout),
            &MainDialogCommands::mnuFormatZgnLayout_Click);
    connect("mnuFormatMarg", bool(m_slots.frmFormMarg), &MainDialogCommands::mnuFormatMarg_Click);
    connect("mnuFormatLayout", bool(m_slots.frmFormLayout), &MainDialogCommands::mnuFormatLayout_Click);
    connect("mnuFormatWap", bool(m_slots.frmFormWappen), &MainDialogCommands::mnuFormatWap_Click);
    connect("mnu_Einstellungen_Schule", bool(m_slots.frmEinstSData),
            &MainDialogCommands::mnu_Einstellungen_Schule_Click);
    connect("mnu_Einstellungen_KlaStandard", bool(m_slots.dlg_EKlaStnd),
            &MainDialogCommands::mnu_Einstellungen_KlaStandard_Click);
    connect("mnu_Einstellungen_Opts", bool(m_slots.frmEinstOptionen),
            &MainDialogCommands::mnu_Einstellungen_Opts_Click);
    connect("mnu_Ausgabe_Textvorschlaege", bool(m_slots.dlg_PrTexte),
            &MainDialogCommands::mnu_Ausgabe_Textvorschlaege_Click);
    connect("mnu_Ausgabe_KlassenlisteNamen", bool(m_slots.dlg_PrNamen),
            &MainDialogCommands::mnu_Ausgabe_KlassenlisteNamen_Click);
    connect("mnu_Ausgabe_KlassenlisteVerbal", bool(m_slots.dlg_PrBeurt),
            &MainDialogCommands::mnu_Ausgabe_KlassenlisteVerbal_Click);
    connect("mnu_Ausgabe_KlassenlisteNoten", bool(m_slots.dlg_PrNoten),
            &MainDialogCommands::mnu_Ausgabe_KlassenlisteNoten_Click);
    connect("mnu_Ausgabe_Deckblatt", bool(m_slots.dlg_ADeck),
            &MainDialogCommands::mnu_Ausgabe_Deckblatt_Click);
    // These two open a file and a web page instead of a dialog slot, hence the fixed true.
    connect("mnuHelpWhatsNew", true, &MainDialogCommands::mnuHelpWhatsNew_Click);
    connect("mnu_Help_Maker", true, &MainDialogCommands::mnu_Help_Maker_Click);
}

ZgnForm* MainDialogCommands::form() const
{
    return m_main.ActiveZgnForm();
}

// False for no open form, for a form without a pupil list and for an empty list alike. Where it is
// true, form() can be used without a further check.
bool MainDialogCommands::hasSchues() const
{
    ZgnForm* f = form();
    return f && f->Schues() && f->Schues()->Count() > 0;
}

// True also where there is nothing to store: without pupils the host is not called at all. False
// means the storing did not succeed, and the calling command must stop before its dialog.
bool MainDialogCommands::saveFirst()
{
    return !hasSchues() || m_main.ZgnHost()->SaveSchueAndZgn();
}

// Reads the font from the class of the form that is open now, not from the one a command started
// with; after a reopening these may be different objects.
void MainDialogCommands::renewFontLabel()
{
    ZgnForm* f = form();
    if (f && f->Kla() && m_main.lblZgnTextFont())
        m_main.lblZgnTextFont()->setText(QLatin1Char(' ') + f->Kla()->ZgnTexteFont());
}

// --- class menu: the grade-book imports --------------------------------------------------------------

void MainDialogCommands::mnu_Klasse_GrdxSchuesImp_Click()
{
    // The function given to RunImport answers whether the import was cancelled. An empty slot
    // counts as cancelled and is not called.
    guarded(QStringLiteral("mnu_Klasse_GrdxSchuesImp_Click"), [this] {
        PupilCommands::RunImport(m_pupils, [this](const std::shared_ptr<clsKla>& kla) {
            return !m_slots.frmSchuesImp || m_slots.frmSchuesImp(&m_main, kla).IsCanceled;
        });
    });
}

void MainDialogCommands::mnu_Klasse_GrdxNosImp_Click()
{
    guarded(QStringLiteral("mnu_Klasse_GrdxNosImp_Click"), [this] {
        PupilCommands::RunImport(m_pupils, [this](const std::shared_ptr<clsKla>& kla) {
            return !m_slots.frmNotenImp || m_slots.frmNotenImp(&m_main, kla).IsCanceled;
        });
    });
}

// --- format menu ------------------------------------------------------------------------------------

void MainDialogCommands::mnuFormatZgnFonts_Click()
{
    guarded(QStringLiteral("mnuFormatZgnFonts_Click"), [this] {
        // Held as a shared pointer for the whole command, so the class outlives the dialog even if
        // the window lets go of it meanwhile.
        const auto kla = m_main.ActiveKla();
        if (!kla || !m_slots.frmFormZgnFonts)
            return;
        // The optional lets the wait cursor end before the dialog opens and begin again
        // afterwards; an early return ends it as well.
        std::optional<forms::WaitCursor> wait(std::in_place);
        if (!saveFirst())
            return;
        wait.reset();
        if (m_slots.frmFormZgnFonts(&m_main, kla).IsCanceled)
            return;
        wait.emplace();
        renewFontLabel();
        // Asked anew after the dialog instead of reusing what saveFirst found.
        if (hasSchues())
            m_main.ZgnHost()->ShowSchueAndZgn();
    });
}

void MainDialogCommands::mnuFormatZgnLayout_Click()
{
    guarded(QStringLiteral("mnuFormatZgnLayout_Click"), [this] {
        const auto kla = m_main.ActiveKla();
        if (!kla || !m_slots.frmFormZgnLayout)
            return;
        std::optional<forms::WaitCursor> wait(std::in_place);
        if (!saveFirst())
            return;
        wait.reset();
        const MainDialogSlots::Result result = m_slots.frmFormZgnLayout(&m_main, kla);
        if (result.IsCanceled)
            return;
        wait.emplace();
        // A teacher who cancels the close prompt (to name a report first) keeps the old form.
        if (result.IsPapierFormatChanged && !m_main.ReopenKla())
            return;
        // Fetched after the possible reopening, which may have put another form in place. From
        // here on f->Kla() counts, since kla may still be the class object from before.
        ZgnForm* f = form();
        if (!f || !f->Kla())
            return;
        renewFontLabel();
        if (hasSchues()) {
            // For example, KlaSt 3 runs ShowFas before the report is shown again, while KlaSt 2
            // goes straight to showing it.
            if (f->Kla()->KlaSt() > 2)
                f->ShowFas();
            m_main.ZgnHost()->ShowSchueAndZgn();
        }
    });
}

void MainDialogCommands::mnuFormatMarg_Click()
{
    guarded(QStringLiteral("mnuFormatMarg_Click"), [this] {
        const auto kla = m_main.ActiveKla();
        // The print engine is passed on as a reference, so it has to exist before the dialog is
        // called.
        if (!kla || !m_slots.frmFormMarg || !m_main.vpe_ZDruck())
            return;
        std::optional<forms::WaitCursor> wait(std::in_place);
        if (!saveFirst())
            return;
        wait.reset();
        if (m_slots.frmFormMarg(&m_main, kla, *m_main.vpe_ZDruck()).IsCanceled)
            return;
        wait.emplace();
        if (!hasSchues())
            return;
        // Skipped just for PapierFormat 0 together with KlaSt above 2. So 0 with KlaSt 2 sets the
        // margins, 0 with KlaSt 3 does not, and PapierFormat 1 does for either. form() is not null
        // here, as hasSchues() was true a moment ago.
        if (kla->PapierFormat() != 0 || kla->KlaSt() <= 2)
            form()->BlattRandSetzen();
        m_main.ZgnHost()->ShowSchueAndZgn();
    });
}

void MainDialogCommands::mnuFormatLayout_Click()
{
    guarded(QStringLiteral("mnuFormatLayout_Click"), [this] {
        // Needs no open class and stores nothing first. The school data is read again after a
        // confirmed dialog, so the program goes on with the current values.
        if (m_slots.frmFormLayout && !m_slots.frmFormLayout(&m_main).IsCanceled)
            mod_Main::ReadSchulData();
    });
}

void MainDialogCommands::mnuFormatWap_Click()
{
    guarded(QStringLiteral("mnuFormatWap_Click"), [this] {
        clsApp* app = mod_Main::gobjApp;
        if (m_slots.frmFormWappen && app && app->Settings())
            m_slots.frmFormWappen(&m_main, *app->Settings());
    });
}

// --- extras menu ------------------------------------------------------------------------------------

void MainDialogCommands::mnu_Einstellungen_Schule_Click()
{
    guarded(QStringLiteral("mnu_Einstellungen_Schule_Click"), [this] {
        if (!m_slots.frmEinstSData)
            return;
        // An open form blocks the dialog: the user is told to close the class, and nothing is
        // changed.
        if (form()) {
            forms::MsgBox(QStringLiteral("Die Schuldaten können bei geöffneter Klasse nicht geändert werden."
                                         "\r\r»  Bitte schließen Sie die aktuelle Klasse."),
                          forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Schuldaten"));
            return;
        }
        if (!m_slots.frmEinstSData(&m_main).IsCanceled)
            mod_Main::ReadSchulData();
    });
}

void MainDialogCommands::mnu_Einstellungen_KlaStandard_Click()
{
    guarded(QStringLiteral("mnu_Einstellungen_KlaStandard_Click"), [this] {
        // Works without an open class, unlike mnuFormatMarg, but needs the print engine in the
        // same way.
        if (m_slots.dlg_EKlaStnd && m_main.vpe_ZDruck())
            m_slots.dlg_EKlaStnd(&m_main, *m_main.vpe_ZDruck());
    });
}

void MainDialogCommands::mnu_Einstellungen_Opts_Click()
{
    guarded(QStringLiteral("mnu_Einstellungen_Opts_Click"), [this] {
        clsApp* app = mod_Main::gobjApp;
        if (m_slots.frmEinstOptionen && app && app->Settings())
            m_slots.frmEinstOptionen(&m_main, *app->Settings());
    });
}

// --- opening an empty class ------------------------------------------------------------------------

void MainDialogCommands::KlasseOpenedEmpty(clsKla& kla)
{
    // Failures here are reported under the event's name, not the method's.
    guarded(QStringLiteral("EvtHndKlasseOpened"), [this, &kla] {
        clsApp* app = mod_Main::gobjApp;
        clsSettings* settings = app ? app->Settings() : nullptr;
        if (!m_slots.frmKlaSt12HinwMarg || !settings || !m_main.vpe_ZDruck())
            return;
        // All conditions must hold for the hint: PapierFormat 0, KlaSt below 3, LochungTyp 1,
        // RandAussen 6 and the hint not switched off. A class with KlaSt 2 and RandAussen 6 gets
        // it; the same class with RandAussen 7 does not.
        if (kla.PapierFormat() != 0 || kla.KlaSt() >= 3 || kla.LochungTyp() != 1 || kla.RandAussen() != 6 ||
            settings->HideInfoKla12Margin())
            return;
        // The empty class is drawn before the hint covers it.
        forms::ProgressPump().Tick();
        const MainDialogSlots::HintResult answer = m_slots.frmKlaSt12HinwMarg(&m_main, *m_main.vpe_ZDruck());
        // Set before the margin dialog can open, so the choice holds even if that dialog is
        // cancelled or fails.
        settings->setHideInfoKla12Margin(answer.HideInFuture);
        // Takes the ordinary menu path, which works on the window's active class and reports its
        // own failures. With no pupils in the class, it has nothing to store first and ends after
        // the dialog without redrawing.
        if (answer.GotoDlgMarg)
            mnuFormatMarg_Click();
    });
}

// --- print menu: the list prints ----------------------------------------------------------------------

void MainDialogCommands::mnu_Ausgabe_Textvorschlaege_Click()
{
    guarded(QStringLiteral("mnu_Ausgabe_Textvorschlaege_Click"), [this] {
        clsApp* app = mod_Main::gobjApp;
        // Runs while no report form is open, the opposite of the class lists below.
        if (form() || !m_slots.dlg_PrTexte || !m_main.vpe_ZDruck() || !app || !app->Settings())
            return;
        m_slots.dlg_PrTexte(&m_main, *m_main.vpe_ZDruck(), *app->Settings());
    });
}

// Shared course of the three class lists: check, store, then call the slot. It does not test the
// slot, so the callers do that before they come here.
void MainDialogCommands::runClassList(
    const std::function<void(const std::shared_ptr<clsKla>&, PrintEngine&, clsSettings&)>& slot)
{
    const auto kla = m_main.ActiveKla();
    clsApp* app = mod_Main::gobjApp;
    if (!kla || !form() || !m_main.vpe_ZDruck() || !app || !app->Settings())
        return;
    // Calls the host directly instead of saveFirst, so the storing is also asked for when the
    // class has no pupils.
    std::optional<forms::WaitCursor> wait(std::in_place);
    // The list shows what is stored: a report that could not be stored stops it (the failure was told).
    if (!m_main.ZgnHost()->SaveSchueAndZgn())
        return;
    wait.reset();
    slot(kla, *m_main.vpe_ZDruck(), *app->Settings());
}

void MainDialogCommands::mnu_Ausgabe_KlassenlisteNamen_Click()
{
    guarded(QStringLiteral("mnu_Ausgabe_KlassenlisteNamen_Click"), [this] {
        if (m_slots.dlg_PrNamen)
            runClassList([this](const std::shared_ptr<clsKla>& kla, PrintEngine& vpe, clsSettings& settings) {
                m_slots.dlg_PrNamen(&m_main, kla, vpe, settings);
            });
    });
}

void MainDialogCommands::mnu_Ausgabe_KlassenlisteVerbal_Click()
{
    guarded(QStringLiteral("mnu_Ausgabe_KlassenlisteVerbal_Click"), [this] {
        if (m_slots.dlg_PrBeurt)
            runClassList([this](const std::shared_ptr<clsKla>& kla, PrintEngine& vpe, clsSettings& settings) {
                m_slots.dlg_PrBeurt(&m_main, kla, vpe, settings);
            });
    });
}

void MainDialogCommands::mnu_Ausgabe_KlassenlisteNoten_Click()
{
    guarded(QStringLiteral("mnu_Ausgabe_KlassenlisteNoten_Click"), [this] {
        if (m_slots.dlg_PrNoten)
            runClassList([this](const std::shared_ptr<clsKla>& kla, PrintEngine& vpe, clsSettings& settings) {
                // Read when the dialog is about to open, after the storing; without an options
                // object the format falls back to 4.
                clsSettingsOpt* opt = settings.Optionen();
                m_slots.dlg_PrNoten(&m_main, kla, vpe, settings, opt ? opt->NosListNosFormat() : 4);
            });
    });
}

void MainDialogCommands::mnu_Ausgabe_Deckblatt_Click()
{
    guarded(QStringLiteral("mnu_Ausgabe_Deckblatt_Click"), [this] {
        // No open class is needed. If there is one, the focus goes back to its report after the
        // dialog.
        if (!m_slots.dlg_ADeck || !m_main.vpe_ZDruck())
            return;
        m_slots.dlg_ADeck(&m_main, *m_main.vpe_ZDruck());
        if (form())
            m_main.FocusActiveForm();
    });
}

// --- help menu ----------------------------------------------------------------------------------------

QString MainDialogCommands::WhatsNewFile()
{
    // The name is appended without a separator, so AppPath() has to end in one. Without the
    // application object the bare file name remains, which is then looked up in the current
    // working directory.
    const QString folder = mod_Main::gobjApp ? mod_Main::gobjApp->AppPath() : QString();
    return folder + QStringLiteral("WhatsNew.rtf");
}

void MainDialogCommands::mnuHelpWhatsNew_Click()
{
    guarded(QStringLiteral("mnuHelpWhatsNew_Click"), [] {
        const QString title = QStringLiteral("Neue Funktionen in Kalmora 7");
        // isFile() is false for a missing path and also for a folder of that name; both lead to
        // the message that the file was not found.
        const QFileInfo file(WhatsNewFile());
        if (!file.isFile()) {
            forms::MsgBox(QStringLiteral("Die Beschreibung der neuen Funktionen (\"WhatsNew.rtf\") wurde im "
                                         "Programmordner nicht gefunden.\r\r»  Bitte installieren Sie das "
                                         "Programm erneut, um sie wieder zu erhalten."),
                          forms::Buttons::OKOnly, forms::Icon::Information, title);
            return;
        }
        // The absolute path is used because a relative one would not give a complete file URL.
        if (!shell::OpenDocument(QUrl::fromLocalFile(file.absoluteFilePath())))
            forms::MsgBox(
                QStringLiteral("Für die Datei \"WhatsNew.rtf\" ist auf diesem Rechner kein Programm "
                               "zum Anzeigen eingerichtet."),
                forms::Buttons::OKOnly, forms::Icon::Information, title);
    });
}

void MainDialogCommands::mnu_Help_Maker_Click()
{
    guarded(QStringLiteral("mnu_Help_Maker_Click"), [] {
        const QUrl site(QString::fromLatin1(Version::MakerWebSite));
        // The address shown in the message is taken from the same URL that was tried, so the user
        // can type it in elsewhere.
        if (!shell::OpenDocument(site))
            forms::MsgBox(
                QStringLiteral("Die Internetseite %1 konnte nicht geöffnet werden: auf diesem Rechner "
                               "ist kein Browser eingerichtet.")
                    .arg(site.toString()),
                forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Orvandis im Internet"));
    });
}
