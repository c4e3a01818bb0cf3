#pragma once

#include "mainwindow/MainDialogSlots.h"
#include "pupils/PupilCommands.h"

#include <QObject>

class ZgnForm;
class frm_Main;

// The main window's commands around the dialogs of its dialog slots (the two grade-book imports,
// the format dialogs, school data, class standards, options and the list prints) and the help menu's
// news and web site. Each command is a thin frame: the save first where the dialog can change what the report
// shows, the dialog of its slot, and after a confirmed dialog the refresh of the main window and the
// report form. Filling or emptying a slot connects or empties the menu item's command.
class MainDialogCommands : public QObject {
    Q_OBJECT

public:
    MainDialogCommands(frm_Main& main, PupilCommands::Host pupils);

    // Makes the commands of the main window with empty dialog slots and registers them.
    static MainDialogCommands* Register(frm_Main& main, PupilCommands::Host pupils);
    static MainDialogCommands* Of(const frm_Main& main);

    // Takes the dialog slots; the items of empty slots are disabled from now on.
    void SetSlots(MainDialogSlots slots);
    const MainDialogSlots& Slots() const { return m_slots; }

    void mnu_Klasse_GrdxSchuesImp_Click();
    void mnu_Klasse_GrdxNosImp_Click();
    void mnuFormatZgnFonts_Click();
    void mnuFormatZgnLayout_Click();
    void mnuFormatMarg_Click();
    void mnuFormatLayout_Click();
    void mnuFormatWap_Click();
    void mnu_Einstellungen_Schule_Click();
    void mnu_Einstellungen_KlaStandard_Click();
    void mnu_Einstellungen_Opts_Click();
    // The list prints of the print menu. The class lists store the shown report first; a failed
    // store stops them.
    void mnu_Ausgabe_Textvorschlaege_Click();
    void mnu_Ausgabe_KlassenlisteNamen_Click();
    void mnu_Ausgabe_KlassenlisteVerbal_Click();
    void mnu_Ausgabe_KlassenlisteNoten_Click();
    void mnu_Ausgabe_Deckblatt_Click();
    void mnuHelpWhatsNew_Click();
    void mnu_Help_Maker_Click();

    // The news file of the program folder.
    static QString WhatsNewFile();

private:
    void registerCommands();
    ZgnForm* form() const;
    // The save first: the shown report of a class with pupils is stored before the dialog; false
    // when that failed (it was reported): the command stops.
    bool saveFirst();
    bool hasSchues() const;
    // Runs a class list's slot on the open class under the hourglass, after storing the shown report.
    void
    runClassList(const std::function<void(const std::shared_ptr<clsKla>&, PrintEngine&, clsSettings&)>& slot);
    // The report text font of the open class in the edit toolbar.
    void renewFontLabel();

    frm_Main& m_main;
    PupilCommands::Host m_pupils;
    MainDialogSlots m_slots;
};
