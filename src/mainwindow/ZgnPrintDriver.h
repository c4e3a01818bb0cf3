#pragma once

#include <QHash>
#include <QString>
#include <functional>

class clsApp;
class PrintEngine;
class ZgnForm;

// The main window's report-card print driver and the commands of its print menu: every command that
// prints or previews filled report cards goes through EvtHndPrintZgn, which saves the shown report,
// prepares the engine's document, checks the printer, asks for the range when wanted, names the job
// and hands the engine to the active report form's PrintZgn.
class ZgnPrintDriver {
public:
    // What the driver needs of the main window.
    struct Host {
        // The active report form; none while no class is open.
        std::function<ZgnForm*()> ActiveForm;
        // Writes the shown report and the current pupil back, asking nothing; false when that failed
        // (it was reported): nothing is printed, the report stays as typed.
        std::function<bool()> SaveSchueAndZgn;
        // Gives the focus back to the active report form.
        std::function<void()> FocusActiveForm;
        // The save prompt before the shown report is left: 0 saved, 1 the nameless report deleted,
        // 2 cancelled or not saved.
        std::function<int()> SaveSchueAndZgnByUser;
        // Shows the class again: the current pupil's report, or the empty class.
        std::function<void()> ShowSchueAndZgn;
        std::function<void()> ShowNoSchue;
    };

    // The driver reaches the settings and the printer check through the application object.
    ZgnPrintDriver(PrintEngine& vpe, Host host);

    void EvtHndPrintZgn(bool preview, bool allSchues, bool withDialog);

    // The commands, each with the hourglass while it runs.
    void mnu_Ausgabe_SeitenansichtAkt_Click();
    void mnu_Ausgabe_SeitenansichtAlles_Click();
    void mnu_Ausgabe_Zgn_Click();
    // The tool-bar button "Aktuelles Zeugnis drucken".
    void PrintAktZgn_Click();
    // "Ent&wurfsmodus": stores the new state of its check mark.
    void mnu_Ausgabe_Modus_Click(bool checked);
    // A copy-mode item: stores its mode (the main window moves the check mark).
    void mnu_Ausgabe_Kopie_Click(int mode);
    // "Leerformulare...": after the save prompt, the blank-form dialog on the active form; then the
    // class is shown again. A cancelled or failed save stops the command with the report as typed.
    void mnu_Ausgabe_ZgnEmpty_Click();
    // "&Druckereinstellung...": the user chooses the printer, kept in the data folder's set-up file.
    void mnu_Einstellungen_Drucker_Click();

    // The enabled state of the print menu's items by the active form (none when no class is open)
    // and whether a text-proposal database exists; items not named are not touched.
    static QHash<QString, bool> MenuStates(ZgnForm* form, bool textDBExist);
    // "OVX Kalmora 7.2 :  Zeugnisse - Klasse 4a".
    static QString JobName(const QString& klaBez);

private:
    static clsApp& app();

    PrintEngine& m_vpe;
    Host m_host;
};
