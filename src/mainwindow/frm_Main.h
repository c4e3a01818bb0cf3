#pragma once

#include "reportforms/CommandHost.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QWidget;
class MenuBarKeys;
class SpellChecker;
class ZgnFormHost;
class clsKla;
class TextWndHost;
class PrintEngine;
class ZgnForm;
class ZgnPrintDriver;
struct MainDialogSlots;
namespace forms {
class Unattended;
class EndOfWindows;
} // namespace forms
namespace MainToolbarTable {
struct Bar;
}

// The program's main window: a frame for one report form at a time (in its MDI area), with the
// menus, the three toolbars in the top band and the status bar. Commands of the menus and toolbar
// buttons are connected through command slots: later dialogs register a command under the menu
// item's objectName (SetCommand); an item or button whose slot is empty stays disabled whatever the
// state code asks (SetEnabled).
class frm_Main : public QMainWindow, public CommandHost {
    Q_OBJECT

public:
    explicit frm_Main(QWidget* parent = nullptr);
    ~frm_Main() override;

    // The open main window, none before the start and after the close.
    static frm_Main* Current();

    // Keeps the placement (twips) for loading and closing and opens the databases (gobjApp).
    void Init(bool vWndIsMaximized, double vWndLeft, double vWndTop, double vWndWidth, double vWndHeight);
    // Loads the window on the first call, shows it (maximized or at the kept placement) and runs
    // its first activation right after the first show.
    void Show();
    // Reading the school data failed while loading.
    bool IsFailed() const { return mblnIsFailed; }
    // The first activation has run (and the window did not close in it).
    bool IsActivated() const { return mblnIsActivated; }
    // The window has run its close (or closed itself at start).
    bool IsUnloaded() const { return m_isUnloaded; }
    // Puts the window's keys onto the application, once: a shortcut finds its item in the state of
    // the moment, and F10 and a lone Alt reach the menu bar from any field of the window. The start
    // calls it; a test that presses these keys does too.
    void InstallKeys();
    // Enables the top menus and the three toolbars after the start.
    void SetAppActive();

    // The desktop session ends (a logout, a shut-down, a signal to end the program): the close of
    // „Beenden“ runs with nobody to answer. Open dialogs are closed first, and a long step in progress
    // is let finish; then the report forms store what she typed, what only the program still holds is
    // kept, the settings are written, and the program ends.
    void EndUnasked();
    // The session manager asks that what she typed be stored (a checkpoint, or a logout that another
    // program may still cancel): the open report is stored and what only the program still holds is
    // kept, with nobody asked, and the window stays open. A window open with a loop of its own (a
    // question, a dialog) stays open too and keeps nothing from it; a step on its way, or one that
    // works on the pupils the card shows (a grade window), is let finish first.
    void SaveUnasked();
    // The end of the program once it began (tests count its rounds); none before.
    const forms::EndOfWindows* TheEnd() const { return m_endOfWindows.get(); }

    // At least one text-proposal database lies in the text folder.
    bool IsTextDBExist() const { return mblnIsTextDBExist; }
    QWidget* Window() override { return this; }

    // --- command slots ---------------------------------------------------------------------------
    // Connects the command of a menu item (its objectName, e.g. "mnu_Klasse_neu") or of a toolbar
    // button without menu item ("tlbToolbar_7", "tlbToolbar_10"). Every action of that name then
    // runs it; an empty command empties the slot.
    void SetCommand(const QString& name, Command command) override;
    bool HasCommand(const QString& name) const { return m_commands.contains(name); }
    // Enables or disables an item or button as the program's state asks; it is really enabled
    // only while its slot holds a command (items without a slot, like sub-menus, follow the state).
    void SetEnabled(QAction* action, bool enabled);
    void SetEnabled(const QString& itemName, bool enabled);
    // Sets every menu item, sub-menu and toolbar button by the rules of this moment (the open class,
    // its level, half-year and pupils, the pupil shown, the report's focus, whether the school data
    // could be read, a text database) and its command slot. Runs when a menu opens, before a command
    // or shortcut acts, and when the class, its pupils or the focus change.
    void RefreshStates() override;
    // The dialogs made elsewhere that the class, format and extras commands start; an empty slot
    // disables its item and button.
    void SetDialogSlots(MainDialogSlots slots);
    // A menu item, sub-menu or top menu by objectName (its QAction); none when there is none.
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    // A toolbar button by its position (1-based, as designed; separators count).
    QAction* Button(const QString& toolbar, int pos) const;
    QToolBar* Toolbar(const QString& key) const;
    QMdiArea* MdiArea() const { return m_mdi; }
    // A status-bar value panel by key: "Kla", "Hj", "Sjahr", "TextDB".
    QLabel* Panel(const QString& key) const;
    QLabel* lblDsNr() const { return m_lblDsNr; }
    QLabel* lblZgnTextFont() const override { return m_lblZgnTextFont; }
    QComboBox* cboFontSize() const { return m_cboFontSize; }
    // The spell checker's settings file, set at the first activation.
    QString SpellSettingsFile() const { return m_spellSettingsFile; }
    // The program's one spell checker; every report form is given it.
    SpellChecker* azs_Spell() const { return m_azsSpell; }

    // --- frame operations ------------------------------------------------------------------------
    void SetToolbar(const QString& key, bool visible);
    void SetStatusbar(bool visible);
    void SetStbForKlaOpen(clsKla& kla) override;
    void SetStbForKlaClosed();
    void SetStbTextDB();
    void CloseToolWnds();
    void SetTlbAndMnuForKlaClosed();
    void SetMnuKlasse() override;
    void SetMnuTexteDB();
    void SetMnuKopieMode(int mode);

    // --- the open class and its report form ------------------------------------------------------
    // The report forms' side of the window: form choice, pupils shown, moves and the save prompt.
    // Made at the first use, once the application object is there.
    ZgnFormHost* ZgnHost() override;
    // Opens the class held open under that ID in its report form.
    void OpenKla(qint32 klaID);
    // The open class as the facade holds it; none while no class is open.
    std::shared_ptr<clsKla> ActiveKla() const;
    // Closes the open class's report form (with its close prompt) and opens the class again, read
    // anew, in the form that fits it now (after a change of its paper format or school year). False
    // when the close was cancelled: the old form keeps the class.
    bool ReopenKla() override;
    // Opens the class of recent-class entry n (1-4); a class that no longer exists is told.
    void OpenRecentObject(int n);
    // --- text proposals ---------------------------------------------------------------------------
    // The text tool windows and their commands; the report forms give it the active form.
    TextWndHost* TextWnds() const { return m_textWnds; }
    // The text items and the text toolbar by the state of this moment (focus in a text area of a
    // form with pupils, a text database).
    void RefreshTextCmds();
    // --- printing --------------------------------------------------------------------------------
    // The print engine that every print and preview of the program draws on.
    PrintEngine* vpe_ZDruck() const { return m_vpe; }
    // The report form of the open class, none while no class is open.
    ZgnForm* ActiveZgnForm() const override;
    // Gives the focus back to the report form after a command: activates the main window and the
    // form's sub-window, so the field that last had the focus gets it again and the form's own focus
    // bookkeeping runs. False without a form window.
    bool FocusActiveForm() override;
    // Prints or previews report cards of the active form (see ZgnPrintDriver).
    void EvtHndPrintZgn(bool preview, bool allSchues, bool withDialog);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildStatusbar();
    void registerBuiltInCommands();
    void registerPrintCommands();
    void mnu_Ausgabe_Click();
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = QKeySequence(), bool checkable = false);
    QAction* addSeparator(QMenu* menu, const QString& name = QString());
    QAction* addButton(QToolBar* bar, const QString& command, const QString& tooltip, const QIcon& icon);
    // A toolbar of the top band with the buttons, separators and boxes of its table, in order.
    QToolBar* buildToolbar(const MainToolbarTable::Bar& table, QList<QAction*>& buttons);
    QWidget* makeDsNrBox(QToolBar* bar);
    QWidget* makeFontBox(QToolBar* bar);
    void refreshEnabled(QAction* action);
    void runCommand(const QString& name, bool fromButton, QAction* action);
    QList<QAction*> topMenus() const;

    void MDIForm_Load();
    void MDIForm_Activate();
    void restoreBands();
    void shutDown();
    void writePlacement();
    // Runs what waits for the main loop (the session's end, a store it asked for) where nothing of a
    // step is on the stack: the outermost event loop about to wait (loopWaits), or no loop running at
    // all, and no modal dialog open and no step letting the loop run.
    void runWhenFree(bool loopWaits);
    void waitForTheLoop();
    void endNow();
    void storeAndKeepUnasked();
    // The card may not be stored from elsewhere now: its own store is on its way, or a command on its
    // way stored it before its window.
    bool cardOnItsWay() const;

    void mnuAns_Click();
    void mnuAnsChars_Click(bool ret);
    void mnuAnsTlb_Click(const QString& key);
    void mnu_Ansicht_Statusbar_Click();
    void mnu_Tools_Datenbank_Repair_Click();
    void mnuToolsLogin_Click();
    void mnu_Info_Programm_Click();

    void initTextWnds();
    void mnu_Texte_Click();
    void mnu_Texte_DBList_Click(QAction* item);
    void mnu_Einstellungen_Nav_Click();
    void mnu_Einstellungen_NavToField_Click();
    void azs_Spell_OptionsEvent(qint32* options);

    bool m_wndIsMaximized = true;
    double m_wndLeft = 0;
    double m_wndTop = 0;
    double m_wndWidth = 0;
    double m_wndHeight = 0;
    bool m_isLoaded = false;
    bool m_isUnloaded = false;
    // Lives from the session's end until the window goes.
    std::unique_ptr<forms::Unattended> m_unattended;
    // What the end does to the windows open, and what they could not store.
    std::unique_ptr<forms::EndOfWindows> m_endOfWindows;
    // The session manager asked to store; done once the main loop is free.
    bool m_saveWhenFree = false;
    // Tries again where no event loop runs (the window driven by hand), as the loop's wait would.
    QTimer* m_freeTimer = nullptr;
    // The commands on their way (one runs another's window), and the card's stores when the outermost
    // began.
    int m_commandsOnTheirWay = 0;
    quint64 m_cardStoresBefore = 0;
    bool mblnIsFailed = false;
    bool mblnIsActivated = false;
    bool mblnIsTextDBExist = false;
    QString m_spellSettingsFile;
    // The item shortcut whose key is being pressed; its command checks the state of the moment.
    QKeySequence m_shortcutKey;
    std::unique_ptr<MenuBarKeys> m_menuBarKeys;
    bool m_keysInstalled = false;
    SpellChecker* m_azsSpell = nullptr;

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_tlbToolbar = nullptr;
    QToolBar* m_tlbTexte = nullptr;
    QToolBar* m_tlbEdit = nullptr;
    QList<QAction*> m_btnStnd;
    QList<QAction*> m_btnTexte;
    QList<QAction*> m_btnEdit;
    QLabel* m_lblDsNr = nullptr;
    QLabel* m_lblZgnTextFont = nullptr;
    QComboBox* m_cboFontSize = nullptr;
    ZgnFormHost* m_zgnHost = nullptr;
    QHash<QString, QLabel*> m_panels;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, Command> m_commands;
    QHash<QAction*, QString> m_actionCommand;
    QList<QAction*> m_textDBItems;
    TextWndHost* m_textWnds = nullptr;
    PrintEngine* m_vpe = nullptr;
    std::unique_ptr<ZgnPrintDriver> m_printDriver;
};
