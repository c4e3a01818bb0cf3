#include "mainwindow/MainToolbarTable.h"

namespace MainToolbarTable {

namespace {

using enum Kind;
using S = QStyle;

constexpr Entry StandardEntries[] = {
    {Button, "mnu_Klasse_neu", "Klasse neu", "document-new", S::SP_FileIcon},
    {Button, "mnu_Klasse_oeffnen", "Klasse öffnen", "document-open", S::SP_DialogOpenButton},
    {Button, "mnu_Einstellungen_Klasse", "Klasse einrichten", "document-properties",
     S::SP_FileDialogDetailedView},
    {Separator},
    {Button, "mnu_Spell_CheckEdAll", "Rechtschreibung im aktuellen Zeugnis prüfen", "tools-check-spelling",
     S::SP_DialogApplyButton},
    {Button, "mnu_Ausgabe_SeitenansichtAkt", "Zeugnisvorschau - aktuelles Zeugnis", "document-print-preview",
     S::SP_FileDialogContentsView},
    {Button, "tlbToolbar_7", "Aktuelles Zeugnis drucken", "document-print", S::SP_ComputerIcon},
    {Separator},
    {Button, "mnu_Schueler_Liste", "Schülerliste", "view-list-details", S::SP_FileDialogListView},
    // Drops down the four sort orders of the pupil menu.
    {Button, "tlbToolbar_10", "Schüler sortieren", "view-sort-ascending", S::SP_ArrowDown},
    {Button, "mnuFasNos", "Notenliste", "x-office-spreadsheet", S::SP_FileDialogInfoView},
    {Separator},
    {Button, "mnu_Schueler_GeheZuErstem", "Erstes Zeugnis anzeigen", "go-first", S::SP_MediaSkipBackward},
    {Button, "mnu_Schueler_GeheZuVorherigem", "Vorheriges Zeugnis anzeigen", "go-previous", S::SP_ArrowLeft},
    // The record number of the pupil shown.
    {Box, "picDsNr"},
    {Button, "mnu_Schueler_GeheZuNaechstem", "Nächstes Zeugnis anzeigen", "go-next", S::SP_ArrowRight},
    {Button, "mnu_Schueler_GeheZuLetztem", "Letztes Zeugnis anzeigen", "go-last", S::SP_MediaSkipForward},
    {Separator},
    {Button, "mnu_Schueler_neu", "Neues Zeugnis anlegen", "list-add", S::SP_FileDialogNewFolder},
    {Button, "mnu_Schueler_GeheZuX", "Zeugnis aus aktueller Klasse anzeigen", "go-jump",
     S::SP_FileDialogToParent},
    {Button, "mnu_Ansicht_ZgnDaten", "Vergleichszeugnis suchen und anzeigen", "edit-find",
     S::SP_FileDialogContentsView},
};

constexpr Entry TexteEntries[] = {
    {Button, "mnu_Ansicht_TextFenster", "Textvorschläge anzeigen", "view-list-text",
     S::SP_FileDialogListView},
    {Button, "mnu_Ansicht_TextNrFenster", "Textvorschlag über Nr. einfügen", "insert-text",
     S::SP_FileLinkIcon},
    {Button, "mnu_Texte_Add", "Textvorschlag hinzufügen", "list-add", S::SP_FileDialogNewFolder},
};

constexpr Entry EditEntries[] = {
    {Button, "mnu_Bearbeiten_ausschneiden", "Ausschneiden", "edit-cut", S::SP_DialogDiscardButton},
    {Button, "mnu_Bearbeiten_kopieren", "Kopieren", "edit-copy", S::SP_FileDialogBack},
    {Button, "mnu_Bearbeiten_einfügen", "Einfügen", "edit-paste", S::SP_DialogSaveButton},
    {Separator},
    {Button, "mnu_Bearbeiten_suchen", "Text suchen", "edit-find", S::SP_FileDialogContentsView},
    {Button, "mnu_Bearbeiten_ersetzen", "Text suchen und ersetzen", "edit-find-replace", S::SP_BrowserReload},
    {Separator},
    // The report text's font and its size.
    {Box, "picFont"},
};

} // namespace

const Bar Standard{"tlbToolbar", "Standard", StandardEntries};
const Bar Texte{"tlbTexte", "Textvorschläge", TexteEntries};
const Bar Edit{"tlbEdit", "Bearbeiten", EditEntries};

} // namespace MainToolbarTable
