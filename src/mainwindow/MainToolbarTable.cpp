/*
 * Holds the rows of the three toolbars as constant arrays and exposes each through a Bar, whose
 * span views the array without owning it. Nothing runs here: whoever builds the toolbars walks
 * Entries in order, so the order of the rows is both the order shown and the source of the button
 * numbers. Fields a row leaves out keep the empty strings of Entry.
 */
#include "mainwindow/MainToolbarTable.h"

namespace MainToolbarTable {

namespace {

using enum Kind;

// Separators and the box count too: "mnu_Klasse_neu" is 1, the first separator 4, "picDsNr" 15 and
// "mnu_Schueler_GeheZuNaechstem" 16. MainMenuRules::States addresses the buttons by these numbers,
// so a row added, removed or moved shifts all later ones and the rules must change with it.
constexpr Entry StandardEntries[] = {
    {Button, "mnu_Klasse_neu", "Klasse neu", "document-new"},
    {Button, "mnu_Klasse_oeffnen", "Klasse öffnen", "document-open"},
    {Button, "mnu_Einstellungen_Klasse", "Klasse einrichten", "document-properties"},
    {Separator},
    {Button, "mnu_Spell_CheckEdAll", "Rechtschreibung im aktuellen Zeugnis prüfen", "tools-check-spelling"},
    {Button, "mnu_Ausgabe_SeitenansichtAkt", "Zeugnisvorschau - aktuelles Zeugnis", "document-print-preview"},
    {Button, "tlbToolbar_7", "Aktuelles Zeugnis drucken", "document-print"},
    {Separator},
    {Button, "mnu_Schueler_Liste", "Schülerliste", "x-office-address-book"},
    // Drops down the four sort orders of the pupil menu.
    {Button, "tlbToolbar_10", "Schüler sortieren", "view-sort-ascending"},
    {Button, "mnuFasNos", "Notenliste", "x-office-spreadsheet"},
    {Separator},
    {Button, "mnu_Schueler_GeheZuErstem", "Erstes Zeugnis anzeigen", "go-first"},
    {Button, "mnu_Schueler_GeheZuVorherigem", "Vorheriges Zeugnis anzeigen", "go-previous"},
    // The record number of the pupil shown.
    {Box, "picDsNr"},
    {Button, "mnu_Schueler_GeheZuNaechstem", "Nächstes Zeugnis anzeigen", "go-next"},
    {Button, "mnu_Schueler_GeheZuLetztem", "Letztes Zeugnis anzeigen", "go-last"},
    {Separator},
    {Button, "mnu_Schueler_neu", "Neues Zeugnis anlegen", "list-add"},
    {Button, "mnu_Schueler_GeheZuX", "Zeugnis aus aktueller Klasse anzeigen", "go-jump"},
    {Button, "mnu_Ansicht_ZgnDaten", "Vergleichszeugnis suchen und anzeigen", "edit-find"},
};

// MainMenuRules::States has no entries for this bar's buttons, so moving rows here touches no
// rule.
constexpr Entry TexteEntries[] = {
    {Button, "mnu_Ansicht_TextFenster", "Textvorschläge anzeigen", "text-x-generic"},
    {Button, "mnu_Ansicht_TextNrFenster", "Textvorschlag über Nr. einfügen", "insert-text"},
    {Button, "mnu_Texte_Add", "Textvorschlag hinzufügen", "list-add"},
};

// The separator is 4, so find and replace are "tlbEdit_5" and "tlbEdit_6", which the rules offer
// only at focus position 2; the three before it are offered at 1 as well.
constexpr Entry EditEntries[] = {
    {Button, "mnu_Bearbeiten_ausschneiden", "Ausschneiden", "edit-cut"},
    {Button, "mnu_Bearbeiten_kopieren", "Kopieren", "edit-copy"},
    {Button, "mnu_Bearbeiten_einfügen", "Einfügen", "edit-paste"},
    {Separator},
    {Button, "mnu_Bearbeiten_suchen", "Text suchen", "edit-find"},
    {Button, "mnu_Bearbeiten_ersetzen", "Text suchen und ersetzen", "edit-find-replace"},
    {Separator},
    // The report text's font and its size.
    {Box, "picFont"},
};

} // namespace

// The extern declarations in the header give these const objects external linkage; without that
// include they would be local to this file.
const Bar Standard{"tlbToolbar", "Standard", StandardEntries};
const Bar Texte{"tlbTexte", "Textvorschläge", TexteEntries};
const Bar Edit{"tlbEdit", "Bearbeiten", EditEntries};

} // namespace MainToolbarTable
