#include "mainwindow/MainMenuRules.h"

namespace MainMenuRules {

bool IsGradesLevel(qint32 klaSt, qint32 hJahr)
{
    return klaSt == 3 || klaSt == 4 || (klaSt == 2 && hJahr == 2);
}

QHash<QString, bool> States(const Facts& f)
{
    const bool open = f.IsKlaOpen;
    const bool pupils = open && f.SchuesCount > 0;
    const bool grades = open && IsGradesLevel(f.KlaSt, f.HJahr);
    // The class menu offers nothing after the school data could not be read, nor while the database
    // is closed: each of its commands would only meet the same failure again.
    const bool noKla = !open && !f.IsFailed && !f.IsZgnDBClosed;
    const bool kla = open && !f.IsFailed;
    QHash<QString, bool> s;
    const auto set = [&s](std::initializer_list<const char*> items, bool on) {
        for (const char* item : items)
            s.insert(QString::fromLatin1(item), on);
    };

    // "&Klasse": one open class at a time.
    set({"mnu_Klasse_neu", "mnu_Klasse_forts", "mnu_Klasse_oeffnen", "mnu_Klasse_loeschen",
         "mnu_Klasse_Daten_Import", "mnu_Klasse_Daten_Export", "mnu_Klasse_Daten_Send",
         "mnu_Klasse_Daten_StaImport", "mnu_Klasse_Daten_StaExport", "mnu_Klasse_Recent1",
         "mnu_Klasse_Recent2", "mnu_Klasse_Recent3", "mnu_Klasse_Recent4"},
        noKla);
    set({"mnu_Einstellungen_Klasse", "mnu_Klasse_schliessen", "mnu_Klasse_GrdxSchuesImp",
         "mnu_Klasse_Daten_SchuesImp"},
        kla);
    set({"mnu_Klasse_GrdxNosImp"}, kla && grades);
    set({"mnu_Klasse_Daten_TxtImport"}, noKla && f.IsTextDBExist);

    // "Schüler", "Noten", "&Bearbeiten" as wholes.
    set({"mnuZgn"}, open);
    set({"mnuData"}, open && (f.KlaSt == 3 || f.KlaSt == 4 || (grades && pupils)));
    set({"mnu_Bearbeiten"}, pupils);
    set({"mnuFasNos", "mnuFasNosEing"}, pupils && grades);
    set({"mnuFasKomb", "mnuDataKlaGesNos"}, open && f.KlaSt > 2);

    // "Format".
    set({"mnuFormatTxtFont"}, pupils);
    set({"mnuFormatZgnFonts", "mnuFormatZgnLayout"}, open);
    set({"mnuFormatMarg"}, open && f.LochungTyp != 0);
    set({"mnuFormatLayout", "mnuFormatWap"}, true);

    // "E&xtras": the common data only while no class uses them.
    set({"mnu_Einstellungen_KlaStandard", "mnu_Einstellungen_Faecher", "mnu_Tools_Datenbank_Repair",
         "mnu_Tools_Daten_Backup", "mnu_Tools_Daten_Rebuild"},
        !open);
    set({"mnu_Einstellungen_Schule", "mnuToolsLogin", "mnu_Einstellungen_Opts", "mnu_Spell_Config"}, true);
    // The issue dates are read from the stored classes and written into them: without an open class
    // nothing of them is there while the database is closed, and the dialog would only meet the same
    // failure again. With a class open it is that class's date, as its other settings are.
    set({"mnu_Einstellungen_Date"}, open || !f.IsZgnDBClosed);

    // "&Hilfe".
    set({"mnu_Help_All", "mnu_Help_Index", "mnuHelpQuickstart", "mnuHelpWhatsNew", "mnu_Help_Maker",
         "mnu_Info_Programm"},
        true);

    // The standard toolbar runs the same commands as the items, by the same rules.
    set({"tlbToolbar_1", "tlbToolbar_2"}, noKla);
    set({"tlbToolbar_3"}, kla);
    set({"tlbToolbar_9", "tlbToolbar_19"}, open);
    set({"tlbToolbar_5", "tlbToolbar_6", "tlbToolbar_7", "tlbToolbar_10", "tlbToolbar_20", "tlbToolbar_21"},
        pupils);
    set({"tlbToolbar_11"}, pupils && grades);
    const bool several = pupils && f.SchuesCount >= 2;
    set({"tlbToolbar_13", "tlbToolbar_14"}, several && f.SchuePos > 1);
    set({"tlbToolbar_16", "tlbToolbar_17"}, several && f.SchuePos < f.SchuesCount);

    // The edit toolbar follows the kind of field that has the focus, not its selection.
    set({"tlbEdit_1", "tlbEdit_2", "tlbEdit_3"}, pupils && (f.FocusPos == 1 || f.FocusPos == 2));
    set({"tlbEdit_5", "tlbEdit_6"}, pupils && f.FocusPos == 2);
    return s;
}

} // namespace MainMenuRules
