/*
 * Supplies a test table with one row per window of the program, and the data those windows need to
 * open. The World constructor writes two classes with pupils, subjects, reports and a text bank to
 * the database, then loads the classes into the running application's model. AddRows registers a
 * factory under each window's name; a factory builds its window only when it is called with a
 * World, so registering rows opens nothing. Several factories hand over addresses of World members
 * or bare pointers into its model, so a window should be destroyed before its World.
 */
#include "support/EveryWindow.h"

#include "app/clsApp.h"
#include "app/frmEinstKennw.h"
#include "app/frmLogin.h"
#include "app/mod_Main.h"
#include "classes/dlg_Backup.h"
#include "classes/dlg_BackupRebuild.h"
#include "classes/dlg_Path.h"
#include "classes/frmEinstExp.h"
#include "classes/frmEinstImp.h"
#include "classes/frmEinstZgnDate.h"
#include "classes/frmKlaEinst.h"
#include "classes/frmKlaEinstDate.h"
#include "classes/frmKlaExp.h"
#include "classes/frmKlaForts.h"
#include "classes/frmKlaImp.h"
#include "classes/frmKlaNew.h"
#include "classes/frmKlaOpenDel.h"
#include "classes/frmKlasSend.h"
#include "core/GlobalTexts.h"
#include "core/frm_CritError.h"
#include "listprint/clsPrNosFas.h"
#include "listprint/dlg_ADeck.h"
#include "listprint/dlg_PrBeurt.h"
#include "listprint/dlg_PrColWidth.h"
#include "listprint/dlg_PrNamen.h"
#include "listprint/dlg_PrNoten.h"
#include "listprint/dlg_PrNotenColAdd.h"
#include "listprint/dlg_PrNotenColEdit.h"
#include "listprint/dlg_PrTexte.h"
#include "mainwindow/dlg_ZgnSearch.h"
#include "mainwindow/frmZgnData.h"
#include "model/KlaRows.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrinterChooser.h"
#include "platform/print/PrinterList.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/RichTextSearchDialog.h"
#include "platform/spell/SpellConfirmDialog.h"
#include "platform/spell/SpellSettingsDialog.h"
#include "pupils/frmNotenEing.h"
#include "pupils/frmNotenImp.h"
#include "pupils/frmNotenListe.h"
#include "pupils/frmNotenListeCols.h"
#include "pupils/frmSchuelerListe.h"
#include "pupils/frmSchuesAusw.h"
#include "pupils/frmSchuesExtImp.h"
#include "pupils/frmSchuesImp.h"
#include "pupils/frmSchuesUebern.h"
#include "reportforms/common/ZgnForm.h"
#include "reportforms/common/dlg_PrZgn.h"
#include "reportforms/common/dlg_PrZgnEmpty.h"
#include "reportforms/level12/frm_Zgn12_2010.h"
#include "reportforms/level34/frm_Zgn3.h"
#include "settings/dlg_EKlaStnd.h"
#include "settings/frmEinstOptionen.h"
#include "settings/frmEinstSData.h"
#include "settings/frmFormLayout.h"
#include "settings/frmFormMarg.h"
#include "settings/frmFormWappen.h"
#include "settings/frmFormZgnFonts.h"
#include "settings/frmFormZgnLayout.h"
#include "settings/frmKlaSt12HinwMarg.h"
#include "subjects/dlg_FachAdd.h"
#include "subjects/dlg_FachEdit.h"
#include "subjects/frmEinstFas.h"
#include "subjects/frmFasAusw.h"
#include "subjects/frmKlaFas.h"
#include "subjects/frmKlaGesNo.h"
#include "subjects/frmKlaGesNoFaAusw.h"
#include "subjects/frmKlaGesNos.h"
#include "textbank/frmTextAdd.h"
#include "textbank/frmTextEdit.h"
#include "textbank/frmTexte.h"
#include "textbank/frmTexteByNr.h"
#include "textbank/frmTexteImp.h"
#include "textbank/frmTexteMan.h"
#include "textbank/frmTexteManKrit.h"
#include "textbank/frmTexteManTextAdd.h"

#include <QPushButton>
#include <QtTest>

namespace EveryWindow {

namespace {

// For windows that are ready after their default constructor. The World parameter is unused and
// there only so that the lambda fits Factory.
template <class Window> Factory Made()
{
    return [](World&) { return std::make_unique<Window>(); };
}

// A report form on a class, showing the report of its first pupil.
template <class Form> std::unique_ptr<QWidget> ShownForm(World& w, const std::shared_ptr<clsKla>& kla)
{
    // The calls build on each other: Init gives the form its class, the size is set before Show so
    // that the form first appears at 1100 by 800, and ShowZgn comes last.
    auto form = std::make_unique<Form>();
    form->Init(kla, nullptr, w.Settings());
    form->resize(1100, 800);
    form->Show();
    // Used without a check, so the class must have a current pupil; World gives both classes at
    // least one.
    const auto schue = kla->Schues()->GetCurrentSchue();
    // The two flags tell the form whether the pupil has a data row and a text row. AddZgn writes
    // both, so they go together for the pupils World gives a report.
    form->ShowZgn(schue->IsZgnDataExist(), schue->IsZgnTexteExist());
    return form;
}

} // namespace

// The order matters: rows go into the database and the text bank first, then text.Open() runs, and
// only then is gobjApp used to load the classes. A row added after AddNewFromDB may be missing
// from the loaded class.
World::World()
{
    mod_Main::InitGlobalTexts();
    DbFixture& db = text.App().Db();
    klaID = StoreKla(db, QStringLiteral("3a"), 3, 20102011, 2);
    schueID = db.AddSchue(klaID, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
    db.AddSchue(klaID, QStringLiteral("Unter"), QStringLiteral("Ben"), true);
    // The number is kept because dlg_FachEdit opens on this very subject.
    faID = db.AddFa(3, QStringLiteral("Deutsch"));
    db.AddKlaFa(klaID, 2, faID);
    db.AddKlaFa(klaID, 3, db.AddFa(3, QStringLiteral("Mathematik")));
    // AddKlaGesNo writes the position list '2:3', which is why Deutsch and Mathematik were put at
    // positions 2 and 3 just above. Moving either subject would leave the list naming an empty
    // position.
    gesNoID = db.AddKlaGesNo(klaID, QStringLiteral("Sachunterricht"));
    // Kind 2 fills the tbZgn34 tables, which suits a class of year 3. Ben gets no report, so the
    // class holds one pupil with and one without.
    db.AddZgn(schueID, 2);
    kla12ID = StoreKla(db, QStringLiteral("2a"), 2, 20102011, 2);
    // Kind 1 fills the tbZgn12 tables for the class of year 2, the one frm_Zgn12_2010 is shown on.
    db.AddZgn(db.AddSchue(kla12ID, QStringLiteral("Zeh"), QStringLiteral("Cara"), false), 1);
    kritID = text.Bank().AddKrit(1, 1, QStringLiteral("Sozialverhalten"));
    text.Bank().AddText(1, kritID, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft gern."), 12);
    // The criterion and its text are stored before this call, so that they are in the bank when it
    // is opened.
    text.Open();
    clsKlas& klas = *mod_Main::gobjApp->ZgnData()->KlasOpen();
    // Item can find a class only after AddNewFromDB has put it into the collection, so each lookup
    // follows its own load.
    klas.AddNewFromDB(klaID);
    kla = klas.Item(klaID);
    klas.AddNewFromDB(kla12ID);
    kla12 = klas.Item(kla12ID);
    // dlg_PrZgnEmpty and frmZgnData are given the address of report, so its class must be set
    // before their factories run.
    report.kla = kla;
    // One subject column and one database field, so that the two column dialogs of the grade list
    // have an entry of each sort to show.
    cols.AddPrFa(2, QStringLiteral("Deutsch"), 0, QStringLiteral("2"), QStringLiteral("Deutsch"));
    cols.AddDBFa(1, QStringLiteral("gebdatum"), QStringLiteral("Geburtsdatum"));
}

// Asked of gobjApp at each call instead of being stored in the World, so the pointer is the
// application's current one; the application keeps it. The same goes for Zgn.
clsSettings* World::Settings() const
{
    return mod_Main::gobjApp->Settings();
}

clsDBZgnData* World::Zgn() const
{
    return mod_Main::gobjApp->ZgnData();
}

// Call this from a test's data function after it has added its column of type Factory: newRow
// needs an existing column, and no column is added here.
void AddRows()
{
    // The Factory parameter does the conversion: each lambda returns a pointer to its own window
    // class, and the data stream needs exactly the type of the column. Streaming a lambda directly
    // would not match it.
    const auto row = [](const char* name, const Factory& make) { QTest::newRow(name) << make; };

    // app
    row("frmLogin", [](World& w) {
        auto d = std::make_unique<frmLogin>();
        d->Init(w.Zgn()->Users());
        return d;
    });
    row("frmEinstKennw", [](World& w) {
        auto d = std::make_unique<frmEinstKennw>();
        d->Init(w.Zgn()->Users());
        return d;
    });
    // core and platform
    row("frm_CritError", [](World&) {
        auto d = std::make_unique<frm_CritError>();
        d->Init(QStringLiteral("Fehler"), QStringLiteral("Kennung"), QStringLiteral("Text"),
                QStringLiteral("Handlung"), QStringLiteral("Bericht"));
        return d;
    });
    row("SpellConfirmDialog", [](World&) {
        return std::make_unique<SpellConfirmDialog>(
            0, QStringLiteral("Hauss"), QStringLiteral("Nicht gefunden:"), QStringLiteral("Haus"),
            QStringList{QStringLiteral("Haus"), QStringLiteral("Hase")});
    });
    row("SpellSettingsDialog",
        [](World&) { return std::make_unique<SpellSettingsDialog>(0, QString(), QString()); });
    row("PrinterChooser", [](World&) {
        return std::make_unique<PrinterChooser>(PrinterList::InstalledPrinters(),
                                                PrinterList::PdfPrinterName());
    });
    row("RichTextSearchDialog",
        [](World& w) { return std::make_unique<RichTextSearchDialog>(w.field, true); });
    // textbank
    row("frmTexte", [](World&) {
        auto d = std::make_unique<frmTexte>();
        // Init comes first and the setters fill in the rest: grade, sex, sort order and first
        // name.
        d->Init(nullptr, 6000, 9000, 1, 1);
        d->setIsTextNrOn(true);
        d->setNote(2);
        d->setIsGeschlM(true);
        d->setIsSortAsc(true);
        d->setVorname(QStringLiteral("Tim"));
        return d;
    });
    row("frmTexteByNr", [](World&) {
        // No Init here; the first name, sex and kind of text come from the three setters alone.
        auto d = std::make_unique<frmTexteByNr>();
        d->setVorname(QStringLiteral("Tim"));
        d->setIsGeschlM(true);
        d->setTextArt(1);
        return d;
    });
    row("frmTexteMan", [](World&) {
        auto d = std::make_unique<frmTexteMan>();
        d->Init(true);
        return d;
    });
    row("frmTexteManKrit", [](World&) {
        auto d = std::make_unique<frmTexteManKrit>();
        // Asks for criteria with the same pair 1, 1 that World gave to AddKrit, so the list holds
        // "Sozialverhalten".
        d->Init(0, mod_Main::gobjApp->TxtData()->GetTextKrits(1, 1));
        return d;
    });
    row("frmTexteManTextAdd", [](World& w) {
        auto d = std::make_unique<frmTexteManTextAdd>();
        // 1, 1 and kritID repeat the values World stored the criterion with, and 2 the one its
        // text was added with; change them together. frmTextAdd below uses the same four.
        d->Init(1, 1, w.kritID, 2);
        return d;
    });
    row("frmTextAdd", [](World& w) {
        auto d = std::make_unique<frmTextAdd>();
        d->Init(1, 1, w.kritID, 2, QStringLiteral("Tim"), true, QStringLiteral("hilft"));
        return d;
    });
    row("frmTextEdit", [](World&) {
        auto d = std::make_unique<frmTextEdit>();
        d->Init(1, 10012, true);
        return d;
    });
    row("frmTexteImp", Made<frmTexteImp>());
    // reportforms
    row("frm_Zgn12_2010", [](World& w) { return ShownForm<frm_Zgn12_2010>(w, w.kla12); });
    row("frm_Zgn3", [](World& w) { return ShownForm<frm_Zgn3>(w, w.kla); });
    row("dlg_PrZgn", [](World& w) {
        auto d = std::make_unique<dlg_PrZgn>();
        // The dialog gets a bare pointer; the pupils stay owned by the class, which the World
        // holds.
        d->Init(w.kla->Schues().get(), PrinterList::PdfPrinterName(), true);
        return d;
    });
    row("dlg_PrZgnEmpty", [](World& w) {
        auto d = std::make_unique<dlg_PrZgnEmpty>();
        d->Init(&w.report, &w.vpe);
        return d;
    });
    // subjects
    row("frmEinstFas", Made<frmEinstFas>());
    row("dlg_FachAdd", [](World&) {
        auto d = std::make_unique<dlg_FachAdd>();
        d->Init(3);
        return d;
    });
    row("dlg_FachEdit", [](World& w) {
        auto d = std::make_unique<dlg_FachEdit>();
        // The values are handed over, not looked up, so they must repeat what World stored with
        // AddFa: year 3, "Deutsch", and by default no second name and not long.
        d->Init(3, w.faID, QStringLiteral("Deutsch"), QString(), false);
        return d;
    });
    row("frmKlaFas", [](World& w) {
        auto d = std::make_unique<frmKlaFas>();
        d->Init(w.kla);
        return d;
    });
    row("frmFasAusw", [](World& w) {
        auto d = std::make_unique<frmFasAusw>();
        d->Init(w.kla);
        return d;
    });
    row("frmKlaGesNos", [](World& w) {
        auto d = std::make_unique<frmKlaGesNos>();
        d->Init(w.kla);
        return d;
    });
    row("frmKlaGesNo", [](World& w) {
        auto d = std::make_unique<frmKlaGesNo>();
        // Opens on an existing entry, the one World stored under gesNoID.
        d->Init(w.kla, w.gesNoID);
        return d;
    });
    row("frmKlaGesNoFaAusw", [](World& w) {
        auto d = std::make_unique<frmKlaGesNoFaAusw>();
        d->Init(w.kla, {});
        return d;
    });
    // pupils
    row("frmSchuelerListe", [](World& w) {
        auto d = std::make_unique<frmSchuelerListe>();
        d->Init(QStringLiteral("3a"), w.kla->Schues().get(), 9000);
        return d;
    });
    row("frmSchuesAusw", [](World& w) {
        auto d = std::make_unique<frmSchuesAusw>();
        d->Init(w.kla);
        return d;
    });
    row("frmSchuesUebern", [](World& w) {
        auto d = std::make_unique<frmSchuesUebern>();
        d->Init(w.kla);
        return d;
    });
    row("frmSchuesImp", [](World& w) {
        auto d = std::make_unique<frmSchuesImp>();
        d->Init(w.kla);
        return d;
    });
    row("frmNotenImp", [](World& w) {
        auto d = std::make_unique<frmNotenImp>();
        d->Init(w.kla);
        return d;
    });
    row("frmSchuesExtImp", [](World& w) {
        auto d = std::make_unique<frmSchuesExtImp>();
        d->Init(w.kla);
        return d;
    });
    row("frmNotenEing", [](World& w) {
        auto d = std::make_unique<frmNotenEing>();
        d->Init(w.kla, 2, QString(), 9000);
        return d;
    });
    row("frmNotenListe", [](World& w) {
        auto d = std::make_unique<frmNotenListe>();
        d->Init(w.kla, 12000, 9000);
        return d;
    });
    row("frmNotenListeCols", [](World&) {
        auto d = std::make_unique<frmNotenListeCols>();
        // The names and the checks are matched by position, so both lists need the same length:
        // Deutsch is checked, Mathematik is not, and the window shows both states.
        d->setFaecherList({QStringLiteral("Deutsch"), QStringLiteral("Mathematik")});
        d->setFaecherCheckList({true, false});
        return d;
    });
    // classes
    row("frmKlaNew", Made<frmKlaNew>());
    row("frmKlaOpenDel", [](World&) {
        auto d = std::make_unique<frmKlaOpenDel>();
        d->Init(frmKlaOpenDel::DlgOpen);
        return d;
    });
    row("frmKlaForts", Made<frmKlaForts>());
    row("frmKlaEinst", [](World& w) {
        auto d = std::make_unique<frmKlaEinst>();
        // Takes a bare pointer where other dialogs take the shared one, so it does not keep the
        // class alive by itself.
        d->Init(w.kla.get());
        return d;
    });
    row("frmKlaEinstDate", [](World&) {
        auto d = std::make_unique<frmKlaEinstDate>();
        // A fixed date, so that the window looks the same on whatever day the test runs.
        d->Init(QStringLiteral("01.02.2011"));
        return d;
    });
    row("frmEinstZgnDate", [](World& w) {
        auto d = std::make_unique<frmEinstZgnDate>();
        d->Init(w.Zgn());
        return d;
    });
    row("frmKlaExp", [](World& w) {
        auto d = std::make_unique<frmKlaExp>();
        d->Init(w.Zgn());
        return d;
    });
    row("frmKlasSend", [](World& w) {
        auto d = std::make_unique<frmKlasSend>();
        d->Init(w.Zgn());
        return d;
    });
    row("frmKlaImp", [](World& w) {
        auto d = std::make_unique<frmKlaImp>();
        d->Init(w.Zgn());
        // On the page that chooses the medium: the first one only explains.
        d->show();
        // The button is found by its object name and used unchecked, so renaming cmdNext breaks
        // this row. The window comes back already shown, as the report forms do.
        d->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        return d;
    });
    row("frmEinstExp", Made<frmEinstExp>());
    row("frmEinstImp", [](World& w) {
        auto d = std::make_unique<frmEinstImp>();
        d->Init(w.Zgn());
        return d;
    });
    row("dlg_Backup", Made<dlg_Backup>());
    row("dlg_BackupRebuild", Made<dlg_BackupRebuild>());
    row("dlg_Path", Made<dlg_Path>());
    // settings
    row("dlg_EKlaStnd", [](World& w) {
        auto d = std::make_unique<dlg_EKlaStnd>();
        // The print engine arrives through a setter here and in dlg_ADeck, while other print
        // dialogs take it in Init. It is a member of the World.
        d->setVPrEng(&w.vpe);
        return d;
    });
    row("frmEinstOptionen", [](World& w) {
        auto d = std::make_unique<frmEinstOptionen>();
        d->Init(w.Settings());
        return d;
    });
    row("frmEinstSData", Made<frmEinstSData>());
    row("frmFormLayout", Made<frmFormLayout>());
    row("frmFormWappen", [](World& w) {
        auto d = std::make_unique<frmFormWappen>();
        d->Init(w.Settings());
        return d;
    });
    row("frmFormZgnFonts", [](World& w) {
        auto d = std::make_unique<frmFormZgnFonts>();
        d->Init(w.kla.get());
        return d;
    });
    row("frmFormZgnLayout", [](World& w) {
        auto d = std::make_unique<frmFormZgnLayout>();
        d->Init(w.kla.get());
        return d;
    });
    row("frmFormMarg", [](World& w) {
        auto d = std::make_unique<frmFormMarg>();
        d->Init(w.kla.get(), &w.vpe);
        return d;
    });
    row("frmKlaSt12HinwMarg", [](World& w) {
        auto d = std::make_unique<frmKlaSt12HinwMarg>();
        d->Init(&w.vpe);
        return d;
    });
    // listprint
    row("dlg_PrTexte", [](World& w) {
        auto d = std::make_unique<dlg_PrTexte>();
        d->Init(&w.vpe, w.Settings());
        return d;
    });
    row("dlg_PrNamen", [](World& w) {
        auto d = std::make_unique<dlg_PrNamen>();
        d->Init(w.kla.get(), &w.vpe, w.Settings());
        return d;
    });
    row("dlg_PrBeurt", [](World& w) {
        auto d = std::make_unique<dlg_PrBeurt>();
        d->Init(w.kla.get(), &w.vpe, w.Settings());
        return d;
    });
    row("dlg_PrNoten", [](World& w) {
        auto d = std::make_unique<dlg_PrNoten>();
        d->Init(w.kla.get(), &w.vpe, w.Settings(), 0);
        return d;
    });
    row("dlg_PrNotenColAdd", [](World& w) {
        auto d = std::make_unique<dlg_PrNotenColAdd>();
        // Works on the columns World put into cols, as dlg_PrNotenColEdit does; without them the
        // dialogs would have no chosen columns to start from.
        d->Init(w.cols);
        return d;
    });
    row("dlg_PrNotenColEdit", [](World& w) {
        auto d = std::make_unique<dlg_PrNotenColEdit>();
        d->Init(w.cols);
        return d;
    });
    row("dlg_PrColWidth", [](World&) {
        auto d = std::make_unique<dlg_PrColWidth>();
        d->Init(QStringLiteral("Name"), 35);
        return d;
    });
    row("dlg_ADeck", [](World& w) {
        auto d = std::make_unique<dlg_ADeck>();
        d->setVPrEng(&w.vpe);
        return d;
    });
    // mainwindow
    row("dlg_ZgnSearch", [](World& w) {
        auto d = std::make_unique<dlg_ZgnSearch>();
        // The name must be that of a pupil in 3a; World stored Anna Ober there.
        d->Init(w.kla.get(), QStringLiteral("Ober"), QStringLiteral("Anna"));
        return d;
    });
    row("frmZgnData", [](World& w) {
        auto d = std::make_unique<frmZgnData>();
        // The three arguments must agree: report.kla and klaID both mean 3a, and schueID is Anna,
        // the pupil of that class who has a report.
        d->Init(&w.report, w.klaID, w.schueID);
        return d;
    });
}

} // namespace EveryWindow
