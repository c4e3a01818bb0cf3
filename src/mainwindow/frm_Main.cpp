#include "mainwindow/frm_Main.h"

#include "app/TypedKept.h"
#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "app/frmEinstKennw.h"
#include "app/frmLogin.h"
#include "app/mod_Main.h"
#include "classes/ClassCommands.h"
#include "classes/ExchangeCommands.h"
#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/DeliveredTextDb.h"
#include "core/Version.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "core/clsSettingsOpt.h"
#include "core/clsSystem.h"
#include "mainwindow/ClosedZgnDB.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/KeepAtEnd.h"
#include "mainwindow/ListPrintSlots.h"
#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainMenuRules.h"
#include "mainwindow/MainMenuTable.h"
#include "mainwindow/MainToolbarTable.h"
#include "mainwindow/MenuBarKeys.h"
#include "mainwindow/PrintMenuSlots.h"
#include "mainwindow/SchoolSettingsSlots.h"
#include "mainwindow/SettingsSlots.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/TextBankCommands.h"
#include "mainwindow/ZgnDataCommands.h"
#include "mainwindow/ZgnPrintDriver.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "model/clsUsers.h"
#include "platform/base/DataFolder.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/CommandIcon.h"
#include "platform/forms/EndOfWindows.h"
#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/forms/Unattended.h"
#include "platform/print/PrintEngine.h"
#include "platform/shell/SessionEnd.h"
#include "platform/spell/SpellChecker.h"
#include "pupils/PupilCommands.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "subjects/SubjectCommands.h"
#include "textbank/TextWndHost.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

const QString FormName = QStringLiteral("frm_Main");
const QString KeyStandard = QStringLiteral("standard");
const QString KeyTexte = QStringLiteral("texte");
const QString KeyEdit = QStringLiteral("edit");
const QString NoTextDB = QString::fromUtf8(MainMenuTable::NoTextDB);

QPointer<frm_Main> gCurrent;

int twipsToPxX(double twips)
{
    return forms::TwipsToPixelsX(twips);
}

// A value panel of a toolbar box, framed like the status bar's panels.
QLabel* sunkenLabel(const QString& name, int minWidth)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(minWidth);
    return label;
}

// A box on a toolbar: its widgets side by side, with a little room at both ends.
QWidget* toolbarBox(QToolBar* bar, const QString& name, std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget(bar);
    box->setObjectName(name);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 0, 2, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return box;
}

} // namespace

frm_Main* frm_Main::Current()
{
    return gCurrent.data();
}

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(FormName);
    setAttribute(Qt::WA_DeleteOnClose);
    gCurrent = this;

    setMenuBar(new MainMenuBar(this));
    m_menuBarKeys = std::make_unique<MenuBarKeys>(*this);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);

    // The spell checker, hidden; its settings file is set at the first activation.
    m_azsSpell = new SpellChecker(this);
    m_azsSpell->setObjectName(QStringLiteral("azs_Spell"));
    connect(m_azsSpell, &SpellChecker::OptionsEvent, this,
            [this](qint32* options, qint32, qint32, qint32, qint32) { azs_Spell_OptionsEvent(options); });

    buildMenus();
    buildToolbars();
    buildStatusbar();
    registerBuiltInCommands();
    initTextWnds();
    registerPrintCommands();
    // The class dialogs on the class menu.
    ClassCommands::Register(
        *this, [this](qint32 klaID) { OpenKla(klaID); }, SettingsSlots::KlaStndDialog(*this));
    // The pupil dialogs, behind the report form's save prompt.
    PupilCommands::Host pupils;
    pupils.ActiveKla = [this] { return ActiveKla(); };
    pupils.SaveSchueAndZgnByUser = [this] { return ZgnHost()->SaveSchueAndZgnByUser(); };
    pupils.ShowSchueAndZgn = [this] { ZgnHost()->ShowSchueAndZgn(); };
    pupils.RefreshSchues = [this] { return ZgnHost()->RefreshSchues(); };
    pupils.ShowNoSchue = [this] { ZgnHost()->ShowNoSchue(); };
    pupils.CloseToolWnds = [this] { CloseToolWnds(); };
    PupilCommands::Register(*this, pupils);
    // The grade-book imports, format, school-data, standards and options dialogs (slots, empty
    // until their dialogs exist) and the help menu's news and web site.
    MainDialogCommands::Register(*this, pupils);
    SchoolSettingsSlots::Fill(*this);
    ListPrintSlots::Fill(*this);
    SettingsSlots::Fill(*this);
    PrintMenuSlots::Fill(*this);
    // Continuing, issue dates, exchange, backup and restore.
    ExchangeCommands::Register(
        *this, [this](qint32 klaID) { OpenKla(klaID); },
        [this]() -> clsKla* {
            ZgnFormWindow* form = m_zgnHost ? m_zgnHost->ActiveForm() : nullptr;
            return form ? form->Kla() : nullptr;
        });
    // The subject and grade-average dialogs.
    SubjectCommands::Register(*this);
    // The comparison report and its search.
    ZgnDataCommands::Register(*this)->SetInsertText([this](const QString& text) {
        if (m_textWnds)
            m_textWnds->InsertTextInZgn(text);
    });
    // Editing, spell checks and the text size on the open report.
    EditCommands::Register(*this);
    // The text-proposal manager and the import on the text and class menus.
    TextBankCommands::Register(*this);

    // Every top menu shows the states of the moment; a shortcut acts by them too.
    for (QAction* top : topMenus())
        connect(top->menu(), &QMenu::aboutToShow, this, &frm_Main::RefreshStates);
    for (const char* name : {"mnuZgn", "mnuData", "mnu_Bearbeiten"})
        connect(Menu(QString::fromLatin1(name)), &QMenu::aboutToShow, this, &frm_Main::RefreshStates);
    // Opening the extras menu shows the navigation options as stored.
    connect(Menu(QStringLiteral("mnuExtras")), &QMenu::aboutToShow, this,
            &frm_Main::mnu_Einstellungen_Nav_Click);
}

void frm_Main::InstallKeys()
{
    if (m_keysInstalled)
        return;
    m_keysInstalled = true;
    qApp->installEventFilter(this);
}

void frm_Main::azs_Spell_OptionsEvent(qint32* options)
{
    m_azsSpell->setFlagA(false);
    m_azsSpell->setFlagB(false);
    *options &= ~qint32(0x2 | 0x100000 | 0x800000 | 0x1000000);
}

frm_Main::~frm_Main()
{
    forms::DisconnectChildren(this);
    if (gCurrent == this)
        gCurrent = nullptr;
}

// --- building ---------------------------------------------------------------------------------------

QMenu* frm_Main::addMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    m_items.insert(name, menu->menuAction());
    return menu;
}

QAction* frm_Main::addItem(QMenu* menu, const QString& name, const QString& caption,
                           const QKeySequence& shortcut, bool checkable)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setCheckable(checkable);
    m_items.insert(name, action);
    m_actionCommand.insert(action, name);
    action->setProperty("offered", true);
    connect(action, &QAction::triggered, this, [this, name, action] { runCommand(name, false, action); });
    refreshEnabled(action);
    return action;
}

QAction* frm_Main::addSeparator(QMenu* menu, const QString& name)
{
    QAction* sep = menu->addSeparator();
    if (!name.isEmpty()) {
        sep->setObjectName(name);
        m_items.insert(name, sep);
    }
    return sep;
}

void frm_Main::buildMenus()
{
    // The menu (or sub-menu) that takes the entries of the next level.
    QMenu* open[2] = {};
    for (const MainMenuTable::Entry& e : MainMenuTable::Entries()) {
        QMenu* menu = e.Level > 0 ? open[e.Level - 1] : nullptr;
        const QString name = QString::fromUtf8(e.Name);
        const QString caption = QString::fromUtf8(e.Caption);
        switch (e.Type) {
        case MainMenuTable::Kind::Menu:
            open[e.Level] = addMenu(menu, name, caption);
            break;
        case MainMenuTable::Kind::Separator:
            addSeparator(menu, name);
            break;
        case MainMenuTable::Kind::Item:
        case MainMenuTable::Kind::Check:
            addItem(menu, name, caption, QKeySequence(e.Shortcut), e.Type == MainMenuTable::Kind::Check);
            break;
        }
    }
    connect(Menu(QStringLiteral("mnuAns")), &QMenu::aboutToShow, this, &frm_Main::mnuAns_Click);
    m_textDBItems.append(Item(QStringLiteral("mnu_Texte_DBList_0")));
}

QAction* frm_Main::addButton(QToolBar* bar, const QString& command, const QString& tooltip, const QIcon& pic)
{
    QAction* action = bar->addAction(pic, tooltip);
    action->setToolTip(tooltip);
    action->setProperty("offered", true);
    m_actionCommand.insert(action, command);
    connect(action, &QAction::triggered, this,
            [this, command, action] { runCommand(command, true, action); });
    refreshEnabled(action);
    return action;
}

QToolBar* frm_Main::buildToolbar(const MainToolbarTable::Bar& table, QList<QAction*>& buttons)
{
    auto* bar = new QToolBar(QString::fromUtf8(table.Title), this);
    bar->setObjectName(QString::fromUtf8(table.Name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, bar);
    for (const MainToolbarTable::Entry& e : table.Entries) {
        const QString command = QString::fromUtf8(e.Command);
        switch (e.Type) {
        case MainToolbarTable::Kind::Button:
            buttons << addButton(bar, command, QString::fromUtf8(e.ToolTip),
                                 forms::CommandIcon(QString::fromLatin1(e.Icon)));
            break;
        case MainToolbarTable::Kind::Separator:
            buttons << bar->addSeparator();
            break;
        case MainToolbarTable::Kind::Box:
            buttons << bar->addWidget(command == QLatin1String("picDsNr") ? makeDsNrBox(bar)
                                                                          : makeFontBox(bar));
            break;
        }
    }
    // Named by position, as the rules and the report forms address them.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(bar->objectName()).arg(i + 1));
    return bar;
}

QWidget* frm_Main::makeDsNrBox(QToolBar* bar)
{
    m_lblDsNr = sunkenLabel(QStringLiteral("lblDsNr"), twipsToPxX(900));
    m_lblDsNr->setAlignment(Qt::AlignCenter);
    return toolbarBox(bar, QStringLiteral("picDsNr"), {m_lblDsNr});
}

QWidget* frm_Main::makeFontBox(QToolBar* bar)
{
    m_lblZgnTextFont = sunkenLabel(QStringLiteral("lblZgnTextFont"), twipsToPxX(2200));
    m_lblZgnTextFont->setToolTip(QStringLiteral("Schriftart für Zeugnisdaten"));
    m_cboFontSize = new QComboBox;
    m_cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    m_cboFontSize->setToolTip(QStringLiteral("Schriftgröße für Zeugnistexte"));
    QWidget* box = toolbarBox(bar, QStringLiteral("picFont"), {m_lblZgnTextFont, m_cboFontSize});
    box->layout()->setSpacing(4);
    return box;
}

void frm_Main::buildToolbars()
{
    m_tlbToolbar = buildToolbar(MainToolbarTable::Standard, m_btnStnd);
    // Button 10 drops down the four sort orders of the pupil menu.
    auto* sortMenu = new QMenu(this);
    sortMenu->setObjectName(QStringLiteral("tlbToolbar_10_Menu"));
    for (const QString& item :
         {QStringLiteral("mnuSchuelerSortName"), QStringLiteral("mnuSchuelerSortVorname"),
          QStringLiteral("mnuSchuelerSortGeschl"), QStringLiteral("mnuSchuelerSortKonf")}) {
        QAction* a = sortMenu->addAction(m_items.value(item)->text());
        a->setProperty("offered", true);
        m_actionCommand.insert(a, item);
        connect(a, &QAction::triggered, this, [this, item, a] { runCommand(item, true, a); });
        refreshEnabled(a);
    }
    m_btnStnd[9]->setMenu(sortMenu);
    if (auto* button = qobject_cast<QToolButton*>(m_tlbToolbar->widgetForAction(m_btnStnd[9])))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    m_tlbTexte = buildToolbar(MainToolbarTable::Texte, m_btnTexte);
    m_tlbEdit = buildToolbar(MainToolbarTable::Edit, m_btnEdit);
}

void frm_Main::buildStatusbar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbStatusbar"));
    bar->setSizeGripEnabled(false);
    const auto panel = [&](const QString& name, const QString& text, double twips, bool caption,
                           int stretch) {
        // The given width while the window has room; on a narrow screen the panels give way down to
        // their texts, so the date at the right end stays whole.
        auto* label = new StatusPanel(text, twipsToPxX(twips), bar);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (caption)
            label->setToolTip(text);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    panel(QStringLiteral("stbKlasse"), QStringLiteral("Klasse"), 1235, true, 0);
    m_panels.insert(QStringLiteral("Kla"), panel(QStringLiteral("Kla"), QString(), 2646, false, 0));
    panel(QStringLiteral("stbHalbjahr"), QStringLiteral("Halbjahr"), 1587, true, 0);
    m_panels.insert(QStringLiteral("Hj"), panel(QStringLiteral("Hj"), QString(), 617, false, 0));
    panel(QStringLiteral("stbSchuljahr"), QStringLiteral("Schuljahr"), 1764, true, 0);
    m_panels.insert(QStringLiteral("Sjahr"), panel(QStringLiteral("Sjahr"), QString(), 2205, false, 0));
    panel(QStringLiteral("stbTextDB"), QStringLiteral("Text-DB"), 1587, true, 0);
    m_panels.insert(QStringLiteral("TextDB"), panel(QStringLiteral("TextDB"), QString(), 2540, false, 1));
    QLabel* date =
        panel(QStringLiteral("stbDatum"),
              QLocale().toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")), 2540, false, 0);
    date->setAlignment(Qt::AlignCenter);
    m_panels.value(QStringLiteral("Hj"))->setAlignment(Qt::AlignCenter);
}

void frm_Main::registerBuiltInCommands()
{
    // The open class: its pupils, moves and the class's closing.
    SetCommand(QStringLiteral("mnu_Schueler_neu"), [this] { ZgnHost()->mnu_Schueler_neu_Click(); });
    SetCommand(QStringLiteral("mnu_Schueler_Liste"), [this] { ZgnHost()->mnu_Schueler_Liste_Click(); });
    SetCommand(QStringLiteral("mnu_Schueler_loeschen"), [this] { ZgnHost()->mnu_Schueler_loeschen_Click(); });
    SetCommand(QStringLiteral("mnu_Schueler_GeheZuErstem"), [this] { ZgnHost()->EvtHndSchuesGoTo(0); });
    SetCommand(QStringLiteral("mnu_Schueler_GeheZuVorherigem"), [this] { ZgnHost()->EvtHndSchuesGoTo(1); });
    SetCommand(QStringLiteral("mnu_Schueler_GeheZuNaechstem"), [this] { ZgnHost()->EvtHndSchuesGoTo(2); });
    SetCommand(QStringLiteral("mnu_Schueler_GeheZuLetztem"), [this] { ZgnHost()->EvtHndSchuesGoTo(3); });
    SetCommand(QStringLiteral("mnuSchuelerSortName"), [this] { ZgnHost()->EvtHndSchuesSort(1); });
    SetCommand(QStringLiteral("mnuSchuelerSortVorname"), [this] { ZgnHost()->EvtHndSchuesSort(2); });
    SetCommand(QStringLiteral("mnuSchuelerSortGeschl"), [this] { ZgnHost()->EvtHndSchuesSort(3); });
    SetCommand(QStringLiteral("mnuSchuelerSortKonf"), [this] { ZgnHost()->EvtHndSchuesSort(4); });
    SetCommand(QStringLiteral("tlbToolbar_10"), [this] { ZgnHost()->RefreshSort(); });
    SetCommand(QStringLiteral("mnu_Klasse_schliessen"), [this] {
        if (QMdiSubWindow* sub = m_mdi->currentSubWindow())
            sub->close();
    });
    for (int i = 1; i <= 4; ++i)
        SetCommand(QStringLiteral("mnu_Klasse_Recent%1").arg(i), [this, i] { OpenRecentObject(i); });
    connect(Menu(QStringLiteral("mnuZgn")), &QMenu::aboutToShow, this, [this] { ZgnHost()->mnuZgn_Click(); });
    connect(m_cboFontSize, &QComboBox::textActivated, this, [this](const QString& text) {
        if (ZgnFormWindow* form = m_zgnHost ? m_zgnHost->ActiveForm() : nullptr; form && text.toInt() > 0)
            form->SetZgnTexteFont(text.toInt());
    });
    SetCommand(QStringLiteral("mnu_Klasse_beenden"), [this] {
        // The report form asks before the window's own close begins: while a close that the program
        // started is under way, the window system lets its own close through the open question
        // (the close box clicked once more), and the window would vanish with the class still open.
        m_mdi->closeAllSubWindows();
        if (m_mdi->subWindowList().isEmpty())
            close();
    });
    SetCommand(QStringLiteral("mnuAnsCharsAbs"), [this] { mnuAnsChars_Click(true); });
    SetCommand(QStringLiteral("mnuAnsCharsSpace"), [this] { mnuAnsChars_Click(false); });
    SetCommand(QStringLiteral("mnuAnsTlbStnd"), [this] { mnuAnsTlb_Click(KeyStandard); });
    SetCommand(QStringLiteral("mnuAnsTlbTexte"), [this] { mnuAnsTlb_Click(KeyTexte); });
    SetCommand(QStringLiteral("mnuAnsTlbEdit"), [this] { mnuAnsTlb_Click(KeyEdit); });
    SetCommand(QStringLiteral("mnu_Ansicht_Statusbar"), [this] { mnu_Ansicht_Statusbar_Click(); });
    SetCommand(QStringLiteral("mnuToolsLogin"), [this] { mnuToolsLogin_Click(); });
    SetCommand(QStringLiteral("mnu_Tools_Datenbank_Repair"), [this] { mnu_Tools_Datenbank_Repair_Click(); });
    SetCommand(QStringLiteral("mnu_Info_Programm"), [this] { mnu_Info_Programm_Click(); });
    SetCommand(QStringLiteral("mnu_Help_All"), [] { forms::ShowHelp(); });
    SetCommand(QStringLiteral("mnu_Help_Index"), [] { forms::ShowHelp(QStringLiteral("index")); });
    SetCommand(QStringLiteral("mnuHelpQuickstart"),
               [] { forms::ShowHelp(QStringLiteral("Schnelleinstieg")); });
}

void frm_Main::registerPrintCommands()
{
    m_vpe = new PrintEngine(this);
    m_vpe->setObjectName(QStringLiteral("vpe_ZDruck"));
    ZgnPrintDriver::Host host;
    host.ActiveForm = [this] { return ActiveZgnForm(); };
    host.SaveSchueAndZgn = [this] { return ZgnHost()->SaveSchueAndZgn(); };
    host.SaveSchueAndZgnByUser = [this] { return ZgnHost()->SaveSchueAndZgnByUser(); };
    host.ShowSchueAndZgn = [this] { ZgnHost()->ShowSchueAndZgn(); };
    host.ShowNoSchue = [this] { ZgnHost()->ShowNoSchue(); };
    host.FocusActiveForm = [this] { FocusActiveForm(); };
    m_printDriver = std::make_unique<ZgnPrintDriver>(*m_vpe, host);

    SetCommand(QStringLiteral("mnu_Ausgabe_SeitenansichtAkt"),
               [this] { m_printDriver->mnu_Ausgabe_SeitenansichtAkt_Click(); });
    SetCommand(QStringLiteral("mnu_Ausgabe_SeitenansichtAlles"),
               [this] { m_printDriver->mnu_Ausgabe_SeitenansichtAlles_Click(); });
    SetCommand(QStringLiteral("mnu_Ausgabe_Zgn"), [this] { m_printDriver->mnu_Ausgabe_Zgn_Click(); });
    SetCommand(QStringLiteral("tlbToolbar_7"), [this] { m_printDriver->PrintAktZgn_Click(); });
    SetCommand(QStringLiteral("mnu_Ausgabe_ZgnEmpty"),
               [this] { m_printDriver->mnu_Ausgabe_ZgnEmpty_Click(); });
    // The item has already turned its check mark; its new state is the stored draft mode.
    SetCommand(QStringLiteral("mnu_Ausgabe_Modus"), [this] {
        m_printDriver->mnu_Ausgabe_Modus_Click(Item(QStringLiteral("mnu_Ausgabe_Modus"))->isChecked());
    });
    const char* copyItems[] = {"mnu_Ausgabe_Kopie_OpP", "mnu_Ausgabe_Kopie_OpPandC",
                               "mnu_Ausgabe_Kopie_OpPandCr", "mnu_Ausgabe_Kopie_TpP",
                               "mnu_Ausgabe_Kopie_TpPr"};
    for (int mode = 0; mode < 5; ++mode)
        SetCommand(QString::fromLatin1(copyItems[mode]), [this, mode] {
            SetMnuKopieMode(mode);
            m_printDriver->mnu_Ausgabe_Kopie_Click(mode);
        });
    SetCommand(QStringLiteral("mnu_Einstellungen_Drucker"),
               [this] { m_printDriver->mnu_Einstellungen_Drucker_Click(); });
    connect(Menu(QStringLiteral("mnu_Ausgabe")), &QMenu::aboutToShow, this, &frm_Main::mnu_Ausgabe_Click);
    // Without a class the report-card items start disabled, before the menu first opens.
    mnu_Ausgabe_Click();
}

void frm_Main::mnu_Ausgabe_Click()
{
    const QHash<QString, bool> states = ZgnPrintDriver::MenuStates(ActiveZgnForm(), mblnIsTextDBExist);
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        SetEnabled(it.key(), it.value());
}

ZgnForm* frm_Main::ActiveZgnForm() const
{
    if (m_zgnHost && m_zgnHost->ActiveForm())
        return m_zgnHost->ActiveForm();
    // The current window, not the active one: while another window of the desktop is active the
    // area has no active window, and the form is still the one the commands work on.
    const QMdiSubWindow* sub = m_mdi ? m_mdi->currentSubWindow() : nullptr;
    // A form the host opened counts only while the host holds it: while it closes it is gone.
    if (!sub || !sub->widget() || ZgnFormHost::IsHostedForm(sub->widget()))
        return nullptr;
    return dynamic_cast<ZgnForm*>(sub->widget());
}

bool frm_Main::FocusActiveForm()
{
    QMdiSubWindow* sub = m_mdi ? m_mdi->currentSubWindow() : nullptr;
    if (!sub || !sub->widget())
        return false;
    activateWindow();
    m_mdi->setActiveSubWindow(sub);
    // Never the form itself: the field that had the focus keeps the caret and its selection.
    if (QWidget* w = sub->widget()->focusWidget(); w && !w->hasFocus())
        w->setFocus();
    return true;
}

void frm_Main::EvtHndPrintZgn(bool preview, bool allSchues, bool withDialog)
{
    m_printDriver->EvtHndPrintZgn(preview, allSchues, withDialog);
}

// --- command slots --------------------------------------------------------------------------------

void frm_Main::SetCommand(const QString& name, Command command)
{
    if (command)
        m_commands.insert(name, std::move(command));
    else
        m_commands.remove(name);
    for (auto it = m_actionCommand.cbegin(); it != m_actionCommand.cend(); ++it)
        if (it.value() == name)
            refreshEnabled(it.key());
}

void frm_Main::refreshEnabled(QAction* action)
{
    const auto it = m_actionCommand.constFind(action);
    const bool offered = action->property("offered").toBool();
    action->setEnabled(it == m_actionCommand.cend() ? offered : offered && m_commands.contains(it.value()));
}

void frm_Main::SetEnabled(QAction* action, bool enabled)
{
    if (!action)
        return;
    if (!m_actionCommand.contains(action)) {
        action->setEnabled(enabled);
        return;
    }
    action->setProperty("offered", enabled);
    refreshEnabled(action);
}

void frm_Main::SetEnabled(const QString& itemName, bool enabled)
{
    SetEnabled(Item(itemName), enabled);
}

void frm_Main::runCommand(const QString& name, bool fromButton, QAction* action)
{
    const auto it = m_commands.constFind(name);
    if (it == m_commands.cend())
        return;
    // A shortcut acts by the state of the moment of its key, not by the one its action kept since
    // the last refresh: what would be disabled now does nothing.
    if (action && !m_shortcutKey.isEmpty() && action->shortcut() == m_shortcutKey) {
        m_shortcutKey = QKeySequence();
        RefreshStates();
        if (!action->isEnabled()) {
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            return;
        }
    }
    const Command command = it.value(); // the command may replace its own slot
    // Whether the command stores the card on its way (see cardOnItsWay).
    if (m_commandsOnTheirWay++ == 0)
        m_cardStoresBefore = m_zgnHost ? m_zgnHost->Stores() : 0;
    const auto done = qScopeGuard([this] { --m_commandsOnTheirWay; });
    if (fromButton) {
        forms::WaitCursor wait;
        command();
    } else {
        command();
    }
    // What the command changed (a paste that can be undone, a class opened) shows at once.
    RefreshStates();
}

QAction* frm_Main::Item(const QString& name) const
{
    return m_items.value(name);
}

QMenu* frm_Main::Menu(const QString& name) const
{
    return m_menus.value(name);
}

QAction* frm_Main::Button(const QString& toolbar, int pos) const
{
    const QList<QAction*>* list = toolbar == QLatin1String("tlbToolbar") ? &m_btnStnd
                                  : toolbar == QLatin1String("tlbTexte") ? &m_btnTexte
                                  : toolbar == QLatin1String("tlbEdit")  ? &m_btnEdit
                                                                         : nullptr;
    return list && pos >= 1 && pos <= list->size() ? list->at(pos - 1) : nullptr;
}

QToolBar* frm_Main::Toolbar(const QString& key) const
{
    if (key == KeyStandard)
        return m_tlbToolbar;
    if (key == KeyTexte)
        return m_tlbTexte;
    if (key == KeyEdit)
        return m_tlbEdit;
    return nullptr;
}

QLabel* frm_Main::Panel(const QString& key) const
{
    return m_panels.value(key);
}

QList<QAction*> frm_Main::topMenus() const
{
    QList<QAction*> list;
    for (const char* name :
         {"mnu_Klasse", "mnu_Texte", "mnuFormat", "mnuAns", "mnu_Help", "mnu_Ausgabe", "mnuExtras"})
        list << m_items.value(QString::fromLatin1(name));
    return list;
}

// --- start -------------------------------------------------------------------------------------------

void frm_Main::Init(bool vWndIsMaximized, double vWndLeft, double vWndTop, double vWndWidth,
                    double vWndHeight)
{
    m_wndIsMaximized = vWndIsMaximized;
    m_wndLeft = vWndLeft;
    m_wndTop = vWndTop;
    m_wndWidth = vWndWidth;
    m_wndHeight = vWndHeight;
    if (mod_Main::gobjApp)
        mod_Main::gobjApp->InitData();
}

void frm_Main::Show()
{
    if (!m_isLoaded)
        MDIForm_Load();
    if (m_wndIsMaximized)
        showMaximized();
    else
        show();
    MDIForm_Activate();
}

void frm_Main::MDIForm_Load()
{
    m_isLoaded = true;
    try {
        mblnIsFailed = false;
        mblnIsActivated = false;
        mblnIsTextDBExist = false;
        if (!m_wndIsMaximized) {
            setWindowState(Qt::WindowNoState);
            move(forms::TwipsToPixelsX(m_wndLeft), forms::TwipsToPixelsY(m_wndTop));
            resize(forms::TwipsToPixelsX(m_wndWidth), forms::TwipsToPixelsY(m_wndHeight));
            // A place kept from a larger screen opens whole on this one.
            forms::FitOnScreen(*this);
        }
        // The caption sets the version apart by two blanks; boxes titled by the active window take it
        // as it stands.
        setWindowTitle(QStringLiteral("OVX Kalmora  %1.%2").arg(Version::Major).arg(Version::Minor));
        for (QAction* top : topMenus())
            top->setEnabled(false);
        for (QToolBar* bar : {m_tlbToolbar, m_tlbTexte, m_tlbEdit})
            bar->setEnabled(false);
        SetTlbAndMnuForKlaClosed();
        m_cboFontSize->clear();
        for (int size = 8; size <= 16; ++size)
            m_cboFontSize->addItem(QString::number(size));
        // After a failed database set-up the window closes at its activation; reading the school
        // data then would only report the same fault a second time.
        const bool appFailed = !mod_Main::gobjApp || mod_Main::gobjApp->IsFailed();
        mblnIsFailed = appFailed ? true : !mod_Main::ReadSchulData();
        SetMnuKlasse();
        SetMnuTexteDB();
        clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
        clsSettingsAns* ans = settings ? settings->Ansicht() : nullptr;
        if (ans) {
            SetToolbar(KeyStandard, ans->IsToolbarStndOn());
            SetToolbar(KeyTexte, ans->IsToolbarTexteOn());
            SetToolbar(KeyEdit, ans->IsToolbarEditOn());
            SetStatusbar(ans->IsStatusBarOn());
            Item(QStringLiteral("mnuAnsCharsAbs"))->setChecked(ans->IsCharRetVis());
            Item(QStringLiteral("mnuAnsCharsSpace"))->setChecked(ans->IsCharSpaceVis());
        }
        clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr;
        if (opt) {
            SetMnuKopieMode(opt->PrnModeKopie());
            Item(QStringLiteral("mnu_Ausgabe_Modus"))->setChecked(opt->ModeEntw());
        }
        RefreshStates();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("MDIForm_Load"));
    }
}

void frm_Main::MDIForm_Activate()
{
    if (mblnIsActivated || m_isUnloaded)
        return;
    mblnIsActivated = true;
    clsApp* app = mod_Main::gobjApp;
    if (!app || app->IsFailed() || !mod_Main::gobjSystem || mod_Main::gobjSystem->IsFailed()) {
        close();
        return;
    }
    try {
        restoreBands();
        clsUsers* users = app->ZgnData() ? app->ZgnData()->Users() : nullptr;
        clsUser* standard = users ? users->GetDefaultUser() : nullptr;
        if (!standard)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Der Benutzer „Standard“ fehlt in der Zeugnisdatenbank."),
                             FormName);
        if (standard->HasKennwort()) {
            frmLogin login(this);
            login.Init(users);
            forms::Exec(login);
            if (login.IsCanceled()) {
                close();
                return;
            }
        }
        m_spellSettingsFile = app->Settings()->AppDataPath() + QStringLiteral("Azspell.ini");
        m_azsSpell->setSettingsFile(m_spellSettingsFile);
        SetStbTextDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("MDIForm_Activate"));
    }
}

void frm_Main::restoreBands()
{
    clsSettingsAns* ans = mod_Main::gobjApp->Settings() ? mod_Main::gobjApp->Settings()->Ansicht() : nullptr;
    if (!ans)
        return;
    // A band's stored width is kept as its least width. The last band of a row fills the row by
    // itself, so its stored width (the row's rest at closing) is not forced on it: the window could
    // no longer be made narrower.
    const auto widen = [](QToolBar* bar, double twips) {
        const int px = forms::TwipsToPixelsX(twips);
        if (px > bar->sizeHint().width())
            bar->setMinimumWidth(px);
    };
    if (ans->TlbStndWidth() != 0) {
        if (ans->IsTlbTexteNewRow())
            insertToolBarBreak(m_tlbTexte);
        if (ans->IsTlbEditNewRow())
            insertToolBarBreak(m_tlbEdit);
        if (!ans->IsTlbTexteNewRow())
            widen(m_tlbToolbar, ans->TlbStndWidth());
        if (!ans->IsTlbEditNewRow())
            widen(m_tlbTexte, ans->TlbTexteWidth());
    }
}

void frm_Main::SetAppActive()
{
    for (QAction* top : topMenus())
        top->setEnabled(true);
    for (QToolBar* bar : {m_tlbToolbar, m_tlbTexte, m_tlbEdit})
        bar->setEnabled(true);
    // From now on a logout or shut-down ends the program as „Beenden“ does, not by killing it. Not
    // before: the start's questions (her kept data, a new database) are hers to answer, and a start
    // ended part-way leaves nothing she typed.
    connect(&shell::SessionEnd::Instance(), &shell::SessionEnd::Requested, this, &frm_Main::EndUnasked,
            Qt::UniqueConnection);
    connect(&shell::SessionEnd::Instance(), &shell::SessionEnd::SaveRequested, this, &frm_Main::SaveUnasked,
            Qt::UniqueConnection);
}

// --- frame operations --------------------------------------------------------------------------------

void frm_Main::SetToolbar(const QString& key, bool visible)
{
    try {
        if (QToolBar* bar = Toolbar(key))
            bar->setVisible(visible);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SetToolbar"));
    }
}

void frm_Main::SetStatusbar(bool visible)
{
    try {
        Item(QStringLiteral("mnu_Ansicht_Statusbar"))->setChecked(visible);
        statusBar()->setEnabled(visible);
        statusBar()->setVisible(visible);
        if (visible) {
            ZgnFormWindow* form = m_zgnHost ? m_zgnHost->ActiveForm() : nullptr;
            if (form && form->Kla())
                SetStbForKlaOpen(*form->Kla());
            else
                SetStbForKlaClosed();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SetStatusbar"));
    }
}

ZgnFormHost* frm_Main::ZgnHost()
{
    if (m_zgnHost)
        return m_zgnHost;
    ZgnFormHost::Frame frame;
    frame.AddForm = [this](QWidget* form) {
        QMdiSubWindow* sub = m_mdi->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
        sub->showMaximized();
    };
    frame.SetEnabled = [this](const QString& item, bool on) {
        if (item.startsWith(QLatin1String("tlbToolbar_")))
            SetEnabled(Button(QStringLiteral("tlbToolbar"), item.mid(11).toInt()), on);
        else
            SetEnabled(item, on);
    };
    frame.SetChecked = [this](const QString& item, bool on) {
        if (QAction* a = Item(item))
            a->setChecked(on);
    };
    frame.SetSortButton = [this](int, const QString& tooltip) {
        if (QAction* b = Button(QStringLiteral("tlbToolbar"), 10))
            b->setToolTip(tooltip);
    };
    frame.lblDsNr = m_lblDsNr;
    frame.lblZgnTextFont = m_lblZgnTextFont;
    frame.cboFontSize = m_cboFontSize;
    frame.SpellCtrl = m_azsSpell;
    frame.CloseToolWnds = [this] { CloseToolWnds(); };
    frame.SetTlbAndMnuForKlaClosed = [this] { SetTlbAndMnuForKlaClosed(); };
    frame.SetMnuKlasse = [this] { SetMnuKlasse(); };
    frame.SetStbForKlaOpen = [this](clsKla& kla) { SetStbForKlaOpen(kla); };
    frame.SetStbForKlaClosed = [this] { SetStbForKlaClosed(); };
    frame.SchuelerListeDlg = [this](clsKla& kla) { ClassCommands::ShowSchuelerListe(*this, kla); };
    frame.KlasseOpenedEmpty = [this](clsKla& kla) {
        if (MainDialogCommands* c = MainDialogCommands::Of(*this))
            c->KlasseOpenedEmpty(kla);
    };
    frame.CloseTextWnds = [this] {
        if (m_textWnds)
            m_textWnds->CloseTextWnds();
    };
    frame.RefreshAfterFocusChanged = [this](qint32 pos) {
        if (m_textWnds)
            m_textWnds->RefreshAfterFocusChanged(pos);
        if (EditCommands* edit = EditCommands::Of(*this))
            edit->RefreshAfterFocusChanged(pos);
        RefreshStates();
    };
    frame.StatesChanged = [this] { RefreshStates(); };
    // An empty dialog slot leaves its menu item without command: then the import is not there.
    frame.IsGradeBookImportOn = [this] {
        return HasCommand(QStringLiteral("mnu_Klasse_GrdxSchuesImp")) ||
               HasCommand(QStringLiteral("mnu_Klasse_GrdxNosImp"));
    };
    frame.PopupEditMenu = [this] {
        if (QMenu* edit = Menu(QStringLiteral("mnu_Bearbeiten")))
            edit->popup(QCursor::pos());
    };
    m_zgnHost = new ZgnFormHost(*mod_Main::gobjApp, frame, this);
    return m_zgnHost;
}

void frm_Main::OpenKla(qint32 klaID)
{
    ZgnHost()->OpenKla(klaID);
}

std::shared_ptr<clsKla> frm_Main::ActiveKla() const
{
    ZgnFormWindow* form = m_zgnHost ? m_zgnHost->ActiveForm() : nullptr;
    if (!form || !form->Kla() || !mod_Main::gobjApp || !mod_Main::gobjApp->ZgnData())
        return nullptr;
    const auto klas = mod_Main::gobjApp->ZgnData()->KlasOpen();
    return klas && klas->IsHeld(form->Kla()->KlaID()) ? klas->Item(form->Kla()->KlaID()) : nullptr;
}

bool frm_Main::ReopenKla()
{
    ZgnFormWindow* form = m_zgnHost ? m_zgnHost->ActiveForm() : nullptr;
    if (!form || !form->Kla())
        return false;
    const qint32 id = form->Kla()->KlaID();
    // The form's closing runs the close of the class: its save prompt, the class leaves the open
    // classes and the recent list gets it. A cancelled prompt keeps the form with the class.
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (w->widget() == form)
            sub = w;
    if (sub)
        sub->close();
    else
        form->close();
    if (m_zgnHost->ActiveForm())
        return false;
    OpenKla(id);
    return m_zgnHost->ActiveForm() != nullptr;
}

void frm_Main::SetDialogSlots(MainDialogSlots slots)
{
    if (MainDialogCommands* c = MainDialogCommands::Of(*this))
        c->SetSlots(std::move(slots));
    RefreshStates();
}

void frm_Main::RefreshStates()
{
    if (m_isUnloaded)
        return;
    try {
        ZgnForm* form = ActiveZgnForm();
        clsKla* kla = form ? form->Kla() : nullptr;
        clsSchues* schues = form ? form->Schues() : nullptr;
        MainMenuRules::Facts facts;
        facts.IsFailed = mblnIsFailed;
        facts.IsZgnDBClosed = ClosedZgnDB::OffersNoClass(mod_Main::gobjApp);
        facts.IsTextDBExist = mblnIsTextDBExist;
        facts.IsKlaOpen = kla != nullptr;
        if (kla) {
            facts.KlaSt = kla->KlaSt();
            facts.HJahr = kla->HJahr();
            facts.LochungTyp = kla->LochungTyp();
            facts.SchuesCount = schues ? schues->Count() : 0;
            facts.SchuePos = schues ? schues->CurrentPos() : 0;
            facts.FocusPos = form->ActFocusPos();
        }
        const QHash<QString, bool> states = MainMenuRules::States(facts);
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            const QString& name = it.key();
            if (name.startsWith(QLatin1String("tlbToolbar_")))
                SetEnabled(Button(QStringLiteral("tlbToolbar"), name.mid(11).toInt()), it.value());
            else if (name.startsWith(QLatin1String("tlbEdit_")))
                SetEnabled(Button(QStringLiteral("tlbEdit"), name.mid(8).toInt()), it.value());
            else if (QAction* item = Item(name); item && item->isVisible())
                SetEnabled(item, it.value()); // a hidden recent-class item keeps its state
        }
        m_cboFontSize->setEnabled(facts.SchuesCount > 0);
        // The menus whose rules look further: the pupil menu at the pupil shown, the edit menu at the
        // selection and the clipboard, the print menu at the form, the text and navigation items at
        // the text databases and options.
        if (m_zgnHost)
            m_zgnHost->mnuZgn_Click();
        if (EditCommands* edit = EditCommands::Of(*this))
            edit->mnu_Bearbeiten_Click();
        mnu_Ausgabe_Click();
        SetEnabled(QStringLiteral("mnu_Texte_bearbeiten"), mblnIsTextDBExist);
        RefreshTextCmds();
        // The windows can be kept over a move only while the text area is kept.
        SetEnabled(QStringLiteral("mnu_Einstellungen_NavTexteOn"),
                   Item(QStringLiteral("mnu_Einstellungen_NavToField"))->isChecked());
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("RefreshStates"));
    }
}

bool frm_Main::eventFilter(QObject* watched, QEvent* event)
{
    // F10 and a lone Alt reach the menus from anywhere in the window.
    if (m_menuBarKeys->Filter(watched, event))
        return true;
    if (event->type() == QEvent::ShortcutOverride) {
        // A key that is an item's shortcut finds the item in the state of this moment (Ctrl+O after
        // a class was opened by its button, Ctrl+C right after text was selected).
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (QAction* item : std::as_const(m_items)) {
                if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
                    RefreshStates();
                    m_shortcutKey = pressed;
                    break;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frm_Main::OpenRecentObject(int n)
{
    try {
        clsRecObjects* recent = mod_Main::gobjApp->Settings()->RecentObjects();
        if (n < 1 || n > recent->Count())
            return;
        forms::WaitCursor wait;
        const std::optional<clsRecObject> entry = recent->GetRecentKla(n);
        if (!entry)
            return;
        clsDBZgnData* zgn = mod_Main::gobjApp->ZgnData();
        qint32 id = -1;
        // Her first look at the database since the stick was put back takes the folder back, as a
        // look for her classes does.
        if (const auto notTakenBack = ZgnReconnect::ReadTakingBack(*mod_Main::gobjApp, [&] {
                id = zgn->GetKlaIdByCrits(entry->KlBez(), entry->KlSt(), entry->SJahr(), entry->HJ());
            })) {
            forms::MsgBox(ZgnReconnect::NotOpenedText(*notTakenBack, mod_Main::gobjApp->DataPath()),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation);
            return;
        }
        if (id == -1) {
            forms::MsgBox(
                QStringLiteral("'") + entry->MenuBez() +
                    QStringLiteral("'  kann nicht gefunden werden.\r\r") +
                    QStringLiteral("Diese Klasse wurde eventuell zwischenzeitlich gelöscht oder umbenannt."),
                forms::Buttons::OKOnly, forms::Icon::Information, QStringLiteral("Klasse öffnen"));
            return;
        }
        OpenKla(id);
    } catch (...) {
        // The database kept closed for a known reason says that reason, as every step that needs it.
        if (!ClosedZgnDB::SayKeptReason(mod_Main::gobjApp, QStringLiteral("Klasse öffnen")))
            CritErrorHandler::ShowCritError(FormName, QStringLiteral("OpenRecentObject"));
    }
}

void frm_Main::SetStbForKlaOpen(clsKla& kla)
{
    if (!statusBar()->isEnabled() || statusBar()->isHidden())
        return;
    m_panels.value(QStringLiteral("Kla"))->setText(kla.KlaBez());
    m_panels.value(QStringLiteral("Hj"))->setText(QString::number(kla.HJahr()) + QLatin1Char('.'));
    m_panels.value(QStringLiteral("Sjahr"))->setText(mod_Main::GetSchuljahrText(kla.SJahr(), 1));
}

void frm_Main::SetStbForKlaClosed()
{
    if (!statusBar()->isEnabled() || statusBar()->isHidden())
        return;
    for (const char* key : {"Kla", "Hj", "Sjahr"})
        m_panels.value(QString::fromLatin1(key))->clear();
}

void frm_Main::SetStbTextDB()
{
    try {
        if (!statusBar()->isEnabled() || statusBar()->isHidden())
            return;
        QString text = NoTextDB;
        if (mblnIsTextDBExist) {
            clsDBTextData* txt = mod_Main::gobjApp ? mod_Main::gobjApp->TxtData() : nullptr;
            text = txt ? txt->CurrentDBFile() : QString();
        }
        m_panels.value(QStringLiteral("TextDB"))->setText(text);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SetStbTextDB"));
    }
}

void frm_Main::CloseToolWnds()
{
    if (m_textWnds)
        m_textWnds->CloseTextWnds();
    if (ZgnDataCommands* zgnData = ZgnDataCommands::Of(*this))
        zgnData->CloseWndZgnData();
}

void frm_Main::SetTlbAndMnuForKlaClosed()
{
    try {
        for (const char* menu : {"mnuZgn", "mnuData", "mnu_Bearbeiten"})
            SetEnabled(QString::fromLatin1(menu), false);
        clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
        if (clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr) {
            if (opt->IsTextSortAsc())
                Item(QStringLiteral("mnu_Texte_SortUp"))->setChecked(true);
            else
                Item(QStringLiteral("mnu_Texte_SortDown"))->setChecked(true);
            Item(QStringLiteral("mnu_Einstellungen_NavNoteOn"))->setChecked(opt->NavTextNoteSaved());
            Item(QStringLiteral("mnu_Einstellungen_NavToField"))->setChecked(opt->NavToField());
            Item(QStringLiteral("mnu_Einstellungen_NavTexteOn"))->setChecked(opt->NavTextWndsOn());
        }
        if (clsSettingsAns* ans = settings ? settings->Ansicht() : nullptr) {
            Item(QStringLiteral("mnu_Texte_NrAnzeigen"))->setChecked(ans->IsTextNrOn());
            Item(QStringLiteral("mnuAnsTlbStnd"))->setChecked(ans->IsToolbarStndOn());
            Item(QStringLiteral("mnuAnsTlbTexte"))->setChecked(ans->IsToolbarTexteOn());
            Item(QStringLiteral("mnuAnsTlbEdit"))->setChecked(ans->IsToolbarEditOn());
            Item(QStringLiteral("mnu_Ansicht_Statusbar"))->setChecked(ans->IsStatusBarOn());
        }
        SetEnabled(Button(QStringLiteral("tlbToolbar"), 1), true);
        SetEnabled(Button(QStringLiteral("tlbToolbar"), 2), true);
        for (int pos : {3, 5, 6, 7, 9, 10, 11, 13, 14, 16, 17, 19, 20, 21})
            SetEnabled(Button(QStringLiteral("tlbToolbar"), pos), false);
        for (int pos : {1, 2, 3})
            SetEnabled(Button(QStringLiteral("tlbTexte"), pos), false);
        for (int pos : {1, 2, 3, 5, 6})
            SetEnabled(Button(QStringLiteral("tlbEdit"), pos), false);
        m_lblDsNr->clear();
        m_lblZgnTextFont->clear();
        m_cboFontSize->setEnabled(false);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SetTlbAndMnuForKlaClosed"));
    }
}

void frm_Main::SetMnuKlasse()
{
    try {
        Item(QStringLiteral("mnu_Klasse_trenn5"))->setVisible(false);
        for (int i = 1; i <= 4; ++i)
            Item(QStringLiteral("mnu_Klasse_Recent%1").arg(i))->setVisible(false);
        clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
        clsRecObjects* recent = settings ? settings->RecentObjects() : nullptr;
        if (!recent || recent->Count() == 0)
            return;
        Item(QStringLiteral("mnu_Klasse_trenn5"))->setVisible(true);
        for (int i = 1; i <= std::min(4, recent->Count()); ++i) {
            const QString text = recent->GetMenuItem(i);
            if (text.isEmpty())
                continue;
            QAction* item = Item(QStringLiteral("mnu_Klasse_Recent%1").arg(i));
            item->setText(QStringLiteral("&%1:   %2").arg(i).arg(text));
            item->setVisible(true);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SetMnuKlasse"));
    }
}

void frm_Main::SetMnuTexteDB()
{
    try {
        QMenu* menu = Menu(QStringLiteral("mnu_Texte_DB"));
        while (m_textDBItems.size() > 1) {
            QAction* item = m_textDBItems.takeLast();
            m_items.remove(item->objectName());
            m_actionCommand.remove(item);
            menu->removeAction(item);
            delete item;
        }
        QAction* first = m_textDBItems.first();
        first->setChecked(false);
        clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
        clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr;
        const QString current = settings ? settings->TextDB() : QString();
        // A link among the banks (or in the text folder's place) may lead anywhere: another account
        // may write the text folder.
        const QStringList files = opt ? DeliveredTextDb::TextDbFiles(opt->FolderTextDB()) : QStringList();
        if (files.isEmpty()) {
            first->setText(NoTextDB);
            mblnIsTextDBExist = false;
            return;
        }
        mblnIsTextDBExist = true;
        bool anyChecked = false;
        for (int i = 0; i < files.size(); ++i) {
            // The name before ".qmt": a name with dots of its own ("Texte.2024") stays whole.
            const QString caption = files[i].chopped(4);
            QAction* item =
                i == 0 ? first
                       : addItem(menu, QStringLiteral("mnu_Texte_DBList_%1").arg(i), caption, {}, true);
            if (i > 0)
                m_textDBItems.append(item);
            item->setText(caption);
            const bool isCurrent = caption.compare(current, Qt::CaseInsensitive) == 0;
            item->setChecked(isCurrent);
            anyChecked = anyChecked || isCurrent;
        }
        if (!anyChecked)
            first->setChecked(true);
        for (QAction* item : std::as_const(m_textDBItems))
            SetCommand(item->objectName(), [this, item] { mnu_Texte_DBList_Click(item); });
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SetMnuTexteDB"));
    }
}

void frm_Main::SetMnuKopieMode(int mode)
{
    const QStringList items = {
        QStringLiteral("mnu_Ausgabe_Kopie_OpP"), QStringLiteral("mnu_Ausgabe_Kopie_OpPandC"),
        QStringLiteral("mnu_Ausgabe_Kopie_OpPandCr"), QStringLiteral("mnu_Ausgabe_Kopie_TpP"),
        QStringLiteral("mnu_Ausgabe_Kopie_TpPr")};
    if (mode < 1 || mode > 4)
        mode = 0;
    for (int i = 0; i < items.size(); ++i)
        Item(items[i])->setChecked(i == mode);
}

// --- view menu -------------------------------------------------------------------------------------

void frm_Main::mnuAns_Click()
{
    try {
        clsSettingsAns* ans = mod_Main::gobjApp && mod_Main::gobjApp->Settings()
                                  ? mod_Main::gobjApp->Settings()->Ansicht()
                                  : nullptr;
        if (!ans)
            return;
        Item(QStringLiteral("mnuAnsTlbStnd"))->setChecked(ans->IsToolbarStndOn());
        Item(QStringLiteral("mnuAnsTlbTexte"))->setChecked(ans->IsToolbarTexteOn());
        Item(QStringLiteral("mnuAnsTlbEdit"))->setChecked(ans->IsToolbarEditOn());
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnuAns_Click"));
    }
}

void frm_Main::mnuAnsChars_Click(bool ret)
{
    const QString proc =
        ret ? QStringLiteral("mnuAnsCharsAbs_Click") : QStringLiteral("mnuAnsCharsSpace_Click");
    try {
        // The item has toggled its own check mark already.
        const bool on =
            Item(ret ? QStringLiteral("mnuAnsCharsAbs") : QStringLiteral("mnuAnsCharsSpace"))->isChecked();
        clsSettingsAns* ans = mod_Main::gobjApp->Settings()->Ansicht();
        if (ret)
            ans->setIsCharRetVis(on);
        else
            ans->setIsCharSpaceVis(on);
        // The open report shows the choice at once, and its field keeps the caret.
        if (ZgnForm* form = ActiveZgnForm()) {
            if (ret)
                form->SetHECharsRet(on);
            else
                form->SetHECharsSpace(on);
            FocusActiveForm();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, proc);
    }
}

void frm_Main::mnuAnsTlb_Click(const QString& key)
{
    const QString item = key == KeyStandard ? QStringLiteral("mnuAnsTlbStnd")
                         : key == KeyTexte  ? QStringLiteral("mnuAnsTlbTexte")
                                            : QStringLiteral("mnuAnsTlbEdit");
    try {
        const bool on = Item(item)->isChecked();
        SetToolbar(key, on);
        clsSettingsAns* ans = mod_Main::gobjApp->Settings()->Ansicht();
        if (key == KeyStandard)
            ans->setIsToolbarStndOn(on);
        else if (key == KeyTexte)
            ans->setIsToolbarTexteOn(on);
        else
            ans->setIsToolbarEditOn(on);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, item + QStringLiteral("_Click"));
    }
}

void frm_Main::mnu_Ansicht_Statusbar_Click()
{
    try {
        const bool on = Item(QStringLiteral("mnu_Ansicht_Statusbar"))->isChecked();
        SetStatusbar(on);
        mod_Main::gobjApp->Settings()->Ansicht()->setIsStatusBarOn(on);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Ansicht_Statusbar_Click"));
    }
}

// --- extras and help ---------------------------------------------------------------------------------

void frm_Main::mnuToolsLogin_Click()
{
    try {
        clsDBZgnData* zgn = mod_Main::gobjApp ? mod_Main::gobjApp->ZgnData() : nullptr;
        if (!zgn)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Zeugnisdatenbank ist nicht geöffnet."), FormName);
        frmEinstKennw dialog(this);
        dialog.Init(zgn->Users());
        forms::Exec(dialog);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnuToolsLogin_Click"));
    }
}

void frm_Main::mnu_Tools_Datenbank_Repair_Click()
{
    try {
        clsApp* app = mod_Main::gobjApp;
        if (!app)
            return;
        // The step reaches her data folder once, for the report-card database and the bank alike: a
        // folder put at its path between the two (a copy of her stick mounted over it) gets nothing of
        // either, and nothing of it is kept open once the step ends. Her next step judges what lies there.
        const DataFolder::Hold held;
        bool ok = false;
        // The compacted copy is written beside the database and replaces it only when whole; the
        // connection is let go only then. A compaction that fails or is refused (a full disk, a
        // write-protected medium, another account's link at the database's journal) leaves the file
        // and the connection as they were, so the program works on with them, and is said once. The
        // text database then waits too: the step ends at its first refusal.
        FailureCause cause = FailureCause::Other;
        {
            CritErrorHandler::WriteUnit unit(app->DataPath());
            forms::WaitCursor wait;
            ok = app->CompactZgnDB();
            cause = unit.Cause();
        }
        if (cause != FailureCause::Other) {
            const QString notDone =
                QStringLiteral("Die Zeugnisdatenbank wurde nicht komprimiert und bleibt, wie sie war");
            // A file system that refuses to put the compacted copy in the database's place is said in its
            // one sentence, as the backup says it: the database stays as it was, and no step of hers is
            // missing.
            forms::MsgBox(
                cause == FailureCause::ReplaceRefused
                    ? QString(notDone + QStringLiteral(", ") + WordingOf(cause).because + QLatin1Char('.'))
                    : CritErrorHandler::WriteFailureText(notDone, cause, app->DataPath()),
                forms::Buttons::OKOnly, forms::Icon::Exclamation);
            return;
        }
        if (!ok)
            return;
        {
            forms::WaitCursor wait;
            app->ConnectZgnDB();
        }
        // A connection refused since the replacement has said why and what she can do, once.
        if (app->IsFailed())
            return;
        forms::MsgBox(QStringLiteral("Die Zeugnisdatenbank wurde erfolgreich komprimiert."));
        if (mblnIsTextDBExist && app->Settings()) {
            const QString file = app->Settings()->TextDB() + QStringLiteral(".qmt");
            bool txtOk = false;
            {
                forms::WaitCursor wait;
                txtOk = app->CompactTxtDB(file);
            }
            if (txtOk)
                forms::MsgBox(
                    QStringLiteral("Die Textdatenbank  '%1'  wurde erfolgreich komprimiert.").arg(file));
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Tools_Datenbank_Repair_Click"));
    }
}

void frm_Main::mnu_Info_Programm_Click()
{
    try {
        if (mod_Main::gobjApp && mod_Main::gobjApp->ProgInfos())
            mod_Main::gobjApp->ProgInfos()->ShowInfo(this);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Info_Programm_Click"));
    }
}

// --- closing -------------------------------------------------------------------------------------------

void frm_Main::closeEvent(QCloseEvent* event)
{
    if (m_isUnloaded) {
        event->accept();
        return;
    }
    // Every child window is asked first; a report form whose close was refused keeps the program open.
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Her data that only the program still holds are kept before anything lets them go. A failure on
    // the way ends nothing unkept: the program stays open, and the next close asks again.
    bool mayEnd = false;
    try {
        mayEnd = KeepAtEnd::Keep(mod_Main::gobjApp, this);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("closeEvent"));
    }
    if (!mayEnd) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

void frm_Main::EndUnasked()
{
    if (m_unattended)
        return;
    m_unattended = std::make_unique<forms::Unattended>();
    m_endOfWindows = std::make_unique<forms::EndOfWindows>();
    waitForTheLoop();
    runWhenFree(false);
}

void frm_Main::SaveUnasked()
{
    if (m_unattended || m_isUnloaded)
        return;
    m_saveWhenFree = true;
    waitForTheLoop();
    runWhenFree(false);
}

void frm_Main::waitForTheLoop()
{
    // A dialog's own event loop, or a step letting the loop run, still has this window and the
    // application object on its stack: whatever it takes, the end and the store wait for the step to
    // finish and run only from the main loop. What the session manager does after its own wait (a kill)
    // leaves her data as of the last commit.
    if (!m_freeTimer) {
        m_freeTimer = new QTimer(this);
        m_freeTimer->setInterval(50);
        connect(m_freeTimer, &QTimer::timeout, this, [this] { runWhenFree(false); });
    }
    if (m_freeTimer->isActive())
        return;
    m_freeTimer->start();
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { runWhenFree(true); },
            Qt::DirectConnection);
}

void frm_Main::runWhenFree(bool loopWaits)
{
    bool free = false;
    if (m_endOfWindows) {
        // Nobody is there to answer: what runs a loop of its own is closed, each window in which she
        // typed asked to store first, so that the loops return.
        free = m_endOfWindows->Step(loopWaits);
    } else {
        const bool pumping = forms::ProgressPump::IsPumping();
        const bool windowLoop = QApplication::activePopupWidget() || QApplication::activeModalWidget();
        free = !windowLoop && !pumping && forms::EndOfWindows::AtOutermostLoop(loopWaits);
        // A window open with a loop of its own (a question, a dialog, a menu) keeps the session's store
        // from nothing: the card is stored at once and the window stays. Only a step that lets the loop
        // run, or one that works on the pupils the card shows, is waited for.
        if (!free && windowLoop && !pumping && m_saveWhenFree && !cardOnItsWay())
            free = true;
    }
    if (!free)
        return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        disconnect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, nullptr);
    if (m_freeTimer)
        m_freeTimer->stop();
    if (m_unattended) {
        endNow();
        return;
    }
    if (std::exchange(m_saveWhenFree, false))
        storeAndKeepUnasked();
}

bool frm_Main::cardOnItsWay() const
{
    // A command that stored the card before its window (a grade window, the pupil list, an import)
    // works on the pupils the card shows, and shows the card anew once it is done; the card's own
    // store, or its class's close, may be asking in the middle.
    return m_zgnHost && (m_zgnHost->IsOnItsWay() ||
                         (m_commandsOnTheirWay > 0 && m_zgnHost->Stores() != m_cardStoresBefore));
}

void frm_Main::storeAndKeepUnasked()
{
    // The session may go on, or end without another word: nobody is asked, and the window stays.
    const forms::Unattended nobody;
    try {
        ZgnForm* form = ActiveZgnForm();
        if (form && form->Schues() && form->Schues()->Count() > 0) {
            ZgnHost()->SaveSchueAndZgn();
            // This store is none of the command on its way.
            m_cardStoresBefore = ZgnHost()->Stores();
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SaveUnasked"));
    }
    try {
        KeepAtEnd::Keep(mod_Main::gobjApp, this);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("SaveUnasked"));
    }
}

void frm_Main::endNow()
{
    const QPointer<frm_Main> self(this);
    if (m_endOfWindows && !m_isUnloaded) {
        // The windows without a loop of their own are asked before the main window closes them, then
        // the open card; what none could store goes into one file.
        m_endOfWindows->StoreOpenWindows();
        if (ZgnFormWindow* form = m_zgnHost ? m_zgnHost->ActiveForm() : nullptr) {
            const QString title = form->windowTitle();
            m_endOfWindows->Add(title, m_zgnHost->StoreAtEnd());
        }
        if (!m_endOfWindows->Typed().isEmpty())
            TypedKept::Keep(mod_Main::gobjApp, m_endOfWindows->Typed());
    }
    if (!m_isUnloaded)
        close();
    // Whatever refused the close, the session ends: the settings are written and the databases let go.
    if (self && !m_isUnloaded) {
        shutDown();
        deleteLater();
    }
    QCoreApplication::quit();
}

void frm_Main::shutDown()
{
    m_isUnloaded = true;
    // From here on the application's quit is the program's own, no session's end to run.
    disconnect(&shell::SessionEnd::Instance(), nullptr, this, nullptr);
    // The view, the print settings, the recent classes and the window placement are written on the
    // way out: a settings file that takes none of them is told once.
    const clsRegistry::OneMessage oneMessage;
    try {
        CloseToolWnds();
    } catch (...) {
    }
    try {
        clsSettingsAns* ans = mod_Main::gobjApp && mod_Main::gobjApp->Settings()
                                  ? mod_Main::gobjApp->Settings()->Ansicht()
                                  : nullptr;
        if (ans && mblnIsActivated) {
            // A band's width is what the band itself takes: never more than its buttons need (the
            // rest of its row, or a width an earlier start forced on it), and none for a band not
            // shown, which keeps the width it had.
            const auto store = [](QToolBar* bar, float stored) {
                if (!bar->isVisible())
                    return stored;
                return float(forms::PixelsToTwipsX(qMin(bar->width(), bar->sizeHint().width())));
            };
            ans->setTlbStndWidth(store(m_tlbToolbar, ans->TlbStndWidth()));
            ans->setTlbTexteWidth(store(m_tlbTexte, ans->TlbTexteWidth()));
            ans->setTlbEditWidth(store(m_tlbEdit, ans->TlbEditWidth()));
            ans->setIsTlbTexteNewRow(toolBarBreak(m_tlbTexte));
            ans->setIsTlbEditNewRow(toolBarBreak(m_tlbEdit));
        }
    } catch (...) {
    }
    try {
        delete mod_Main::gobjApp;
    } catch (...) {
    }
    mod_Main::gobjApp = nullptr;
    try {
        delete mod_Main::gobjSystem;
    } catch (...) {
    }
    mod_Main::gobjSystem = nullptr;
    try {
        writePlacement();
    } catch (...) {
    }
    mod_Main::ReleaseSingleInstance();
}

void frm_Main::writePlacement()
{
    const clsRegistry reg = clsSettings::ProgramRegistry(RegistryRoot::LocalMachine);
    if (isMinimized())
        return;
    if (isMaximized() || isFullScreen()) {
        if (!m_wndIsMaximized)
            reg.WriteStrEntry(QString(), QStringLiteral("WndIsMaximized"), QStringLiteral("1"));
        return;
    }
    reg.WriteStrEntry(QString(), QStringLiteral("WndIsMaximized"), QStringLiteral("0"));
    const auto twips = [](double v) { return QString::number(qint64(Vb::RoundHalfEven(v))); };
    // Only what lies on the screen is kept: a window pushed past an edge or grown beyond the screen
    // opens whole at the next start. The place is the frame's corner, the size the inside's.
    const QMargins margins = forms::FrameMargins(*this);
    const QRect frame = forms::FitFrame(QRect(pos(), size().grownBy(margins)), forms::AvailableArea(*this));
    const QSize inside = frame.size().shrunkBy(margins);
    reg.WriteStrEntry(QString(), QStringLiteral("WndLeft"), twips(forms::PixelsToTwipsX(frame.x())));
    reg.WriteStrEntry(QString(), QStringLiteral("WndTop"), twips(forms::PixelsToTwipsY(frame.y())));
    reg.WriteStrEntry(QString(), QStringLiteral("WndWidth"), twips(forms::PixelsToTwipsX(inside.width())));
    reg.WriteStrEntry(QString(), QStringLiteral("WndHeight"), twips(forms::PixelsToTwipsY(inside.height())));
}

// --- text proposals ----------------------------------------------------------------------------------

void frm_Main::initTextWnds()
{
    TextWndHost::Frame frame;
    frame.MainWindow = this;
    frame.IsTextDBExist = [this] { return mblnIsTextDBExist; };
    frame.TextButton2 = [this]() -> QWidget* {
        QAction* button = Button(QStringLiteral("tlbTexte"), 2);
        return button && m_tlbTexte->isVisible() ? m_tlbTexte->widgetForAction(button) : nullptr;
    };
    frame.TextCmdsChanged = [this] { RefreshTextCmds(); };
    // What the text windows read of the open report form.
    auto form = [this]() -> ZgnFormWindow* { return m_zgnHost ? m_zgnHost->ActiveForm() : nullptr; };
    frame.ActiveForm = [form]() -> QWidget* { return form(); };
    frame.ActFocusPos = [form] { return form() ? form()->ActFocusPos() : 0; };
    frame.ActTextArt = [form] { return form() ? form()->ActTextArt() : 0; };
    frame.ActTextBer = [form] { return form() ? form()->ActTextBer() : 0; };
    frame.SchueVorname = [form] { return form() ? form()->SchueVorname() : QString(); };
    frame.IsActiveSchueGeschlM = [form] { return form() ? form()->IsActiveSchueGeschlM() : true; };
    frame.Kla = [form]() -> clsKla* { return form() ? form()->Kla() : nullptr; };
    frame.HasSchues = [form] { return form() && form()->Schues() && form()->Schues()->Count() > 0; };
    m_textWnds = new TextWndHost(frame, this);

    SetCommand(QStringLiteral("mnu_Ansicht_TextFenster"),
               [this] { m_textWnds->mnu_Ansicht_TextFenster_Click(); });
    SetCommand(QStringLiteral("mnu_Ansicht_TextNrFenster"),
               [this] { m_textWnds->mnu_Ansicht_TextNrFenster_Click(); });
    SetCommand(QStringLiteral("mnu_Texte_Add"), [this] { m_textWnds->mnu_Texte_Add_Click(); });
    SetCommand(QStringLiteral("mnu_Texte_NrAnzeigen"), [this] {
        Item(QStringLiteral("mnu_Texte_NrAnzeigen"))->setChecked(m_textWnds->mnu_Texte_NrAnzeigen_Click());
    });
    const auto sort = [this](bool asc) {
        if (asc)
            m_textWnds->mnu_Texte_SortUp_Click();
        else
            m_textWnds->mnu_Texte_SortDown_Click();
        Item(QStringLiteral("mnu_Texte_SortUp"))->setChecked(asc);
        Item(QStringLiteral("mnu_Texte_SortDown"))->setChecked(!asc);
    };
    SetCommand(QStringLiteral("mnu_Texte_SortUp"), [sort] { sort(true); });
    SetCommand(QStringLiteral("mnu_Texte_SortDown"), [sort] { sort(false); });
    connect(Menu(QStringLiteral("mnu_Texte")), &QMenu::aboutToShow, this, &frm_Main::mnu_Texte_Click);

    const auto store = [this](const QString& item, bool (clsSettingsOpt::*set)(bool)) {
        try {
            clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
            if (clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr)
                (opt->*set)(Item(item)->isChecked());
        } catch (...) {
            CritErrorHandler::ShowCritError(FormName, item + QStringLiteral("_Click"));
        }
    };
    SetCommand(QStringLiteral("mnu_Einstellungen_NavNoteOn"), [store] {
        store(QStringLiteral("mnu_Einstellungen_NavNoteOn"), &clsSettingsOpt::setNavTextNoteSaved);
    });
    SetCommand(QStringLiteral("mnu_Einstellungen_NavTexteOn"), [store] {
        store(QStringLiteral("mnu_Einstellungen_NavTexteOn"), &clsSettingsOpt::setNavTextWndsOn);
    });
    SetCommand(QStringLiteral("mnu_Einstellungen_NavToField"),
               [this] { mnu_Einstellungen_NavToField_Click(); });
    connect(Menu(QStringLiteral("mnu_Einstellungen_Nav")), &QMenu::aboutToShow, this,
            &frm_Main::mnu_Einstellungen_Nav_Click);
    RefreshTextCmds();
}

void frm_Main::RefreshTextCmds()
{
    const bool on = m_textWnds && m_textWnds->IsTextCmdEnabled();
    for (const char* item : {"mnu_Texte_Add", "mnu_Ansicht_TextFenster", "mnu_Ansicht_TextNrFenster"})
        SetEnabled(QString::fromLatin1(item), on);
    for (int pos : {1, 2, 3})
        SetEnabled(Button(QStringLiteral("tlbTexte"), pos), on);
}

void frm_Main::mnu_Texte_Click()
{
    try {
        SetEnabled(QStringLiteral("mnu_Texte_bearbeiten"), mblnIsTextDBExist);
        clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
        if (settings) {
            Item(QStringLiteral("mnu_Texte_NrAnzeigen"))->setChecked(settings->Ansicht()->IsTextNrOn());
            const bool asc = settings->Optionen()->IsTextSortAsc();
            Item(QStringLiteral("mnu_Texte_SortUp"))->setChecked(asc);
            Item(QStringLiteral("mnu_Texte_SortDown"))->setChecked(!asc);
        }
        RefreshTextCmds();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Texte_Click"));
    }
}

void frm_Main::mnu_Texte_DBList_Click(QAction* item)
{
    try {
        forms::WaitCursor wait;
        // The click has turned the check mark over already.
        const bool wasChecked = !item->isChecked();
        m_textWnds->CloseTextWnds();
        if (!wasChecked && mblnIsTextDBExist) {
            for (QAction* other : std::as_const(m_textDBItems))
                other->setChecked(other == item);
            m_textWnds->ChooseTextDB(item->text());
        } else {
            item->setChecked(wasChecked);
        }
        SetStbTextDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Texte_DBList_Click"));
    }
}

void frm_Main::mnu_Einstellungen_Nav_Click()
{
    clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
    clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr;
    if (!opt)
        return;
    Item(QStringLiteral("mnu_Einstellungen_NavNoteOn"))->setChecked(opt->NavTextNoteSaved());
    Item(QStringLiteral("mnu_Einstellungen_NavToField"))->setChecked(opt->NavToField());
    Item(QStringLiteral("mnu_Einstellungen_NavTexteOn"))
        ->setChecked(opt->NavToField() && opt->NavTextWndsOn());
    SetEnabled(QStringLiteral("mnu_Einstellungen_NavTexteOn"), opt->NavToField());
}

void frm_Main::mnu_Einstellungen_NavToField_Click()
{
    try {
        clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
        clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr;
        if (!opt)
            return;
        const bool on = Item(QStringLiteral("mnu_Einstellungen_NavToField"))->isChecked();
        opt->setNavToField(on);
        // Without the kept area the windows cannot be kept; the stored choice stays for later.
        if (!on)
            Item(QStringLiteral("mnu_Einstellungen_NavTexteOn"))->setChecked(false);
        SetEnabled(QStringLiteral("mnu_Einstellungen_NavTexteOn"), on);
    } catch (...) {
        CritErrorHandler::ShowCritError(FormName, QStringLiteral("mnu_Einstellungen_NavToField_Click"));
    }
}
