#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class PrintEngine;
class QWidget;
class clsKla;
class clsSettings;

// The dialogs of the class, format and extras menus that the main window starts but that are made
// elsewhere: one slot each. A slot creates its dialog over the given parent, hands it what it
// needs, shows it modally and answers what the main window reads back. The main window runs the
// steps around it (the save first, showing the report again, the paper-format switch, reading the
// school data again). An empty slot disables its menu item and toolbar button whatever the open
// class would allow.
struct MainDialogSlots {
    // What the main window reads back from a dialog.
    struct Result {
        bool IsCanceled = true;
        // Only "Zeugnislayout - Klasse ...": the class's paper format now differs from the one it had
        // when the dialog opened (the dialog has stored the class).
        bool IsPapierFormatChanged = false;
    };
    using ForKla = std::function<Result(QWidget* parent, const std::shared_ptr<clsKla>& kla)>;

    // "Schüler aus Gradorix übernehmen..." (frmSchuesImp): into the open class.
    ForKla frmSchuesImp;
    // "Schüler und Noten aus Gradorix übernehmen..." (frmNotenImp): into the open class.
    ForKla frmNotenImp;
    // "Zeugnisschriften..." (frmFormZgnFonts): the open class's report fonts.
    ForKla frmFormZgnFonts;
    // "Zeugnislayout - Klasse ..." (frmFormZgnLayout): paper format and grade layout of the class.
    ForKla frmFormZgnLayout;
    // "Ränder / Lochung ..." (frmFormMarg): punching and outer margin, with the print engine for its
    // test page.
    std::function<Result(QWidget* parent, const std::shared_ptr<clsKla>& kla, PrintEngine& vpe)> frmFormMarg;
    // "Zeugnislayout - Schule ..." (frmFormLayout).
    std::function<Result(QWidget* parent)> frmFormLayout;
    // "Wappen / Landeskennung ..." (frmFormWappen): nothing is read back.
    std::function<void(QWidget* parent, clsSettings& settings)> frmFormWappen;
    // "&Schuldaten..." (frmEinstSData), only while no class is open.
    std::function<Result(QWidget* parent)> frmEinstSData;
    // "Kl&assenstandards..." (dlg_EKlaStnd), with the print engine for its test page.
    std::function<void(QWidget* parent, PrintEngine& vpe)> dlg_EKlaStnd;
    // "Optionen..." (frmEinstOptionen).
    std::function<void(QWidget* parent, clsSettings& settings)> frmEinstOptionen;

    // The list prints of the print menu, each with the main window's print engine; they print by
    // themselves and answer nothing.
    // "&Textvorschläge..." (dlg_PrTexte), only while no class is open.
    std::function<void(QWidget* parent, PrintEngine& vpe, clsSettings& settings)> dlg_PrTexte;
    // "S&chülerliste..." (dlg_PrNamen) and "&Verbalbeurteilungen..." (dlg_PrBeurt): the open class,
    // after its shown report was stored.
    using ForKlaList = std::function<void(QWidget* parent, const std::shared_ptr<clsKla>& kla,
                                          PrintEngine& vpe, clsSettings& settings)>;
    ForKlaList dlg_PrNamen;
    ForKlaList dlg_PrBeurt;
    // "&Notenübersicht..." (dlg_PrNoten): as above, with the grade notation of the grade list.
    std::function<void(QWidget* parent, const std::shared_ptr<clsKla>& kla, PrintEngine& vpe,
                       clsSettings& settings, qint32 noFormat)>
        dlg_PrNoten;
    // "&Deckblätter..." (dlg_ADeck).
    std::function<void(QWidget* parent, PrintEngine& vpe)> dlg_ADeck;
};
