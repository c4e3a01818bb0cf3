/*
 * Runs the main window in-process and checks what its menu commands do to the open class, its
 * report form and the stored data. The Program fixture starts the application, adds a class and
 * shows it. Tests then hand lambdas to the window through SetDialogSlots and trigger menu items,
 * so a counter or list tells whether a dialog was reached. ErrorCatcher collects errors and
 * message boxes, and its callbacks answer prompts or operate real dialogs. Failed saves are
 * provoked by renaming a database table through a second connection and renaming it back.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/Version.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "mainwindow/MainDialogCommands.h"
#include "mainwindow/MainDialogSlots.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/ado/Connection.h"
#include "platform/print/PrintEngine.h"
#include "platform/richtext/RichTextField.h"
#include "platform/shell/OpenDocument.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace {

using Result = MainDialogSlots::Result;

// The program with a class of levels 1-2 from 2010/11, held open and shown in its landscape form.
struct Program {
    // The defaults give level 2, half-year 2 and three pupils, named by NumberedPupils so that the
    // first one is "Name1". AddKla leaves the class held open, so OpenKla only has to show it.
    explicit Program(int klaSt = 2, int hj = 2, int pupils = 3)
    {
        started = run.Start();
        frm = run.Window();
        // After a failed start no class exists and id stays 0, so a test must check started before
        // it uses form(), edit() or trigger().
        if (!started)
            return;
        // A widget gets the keyboard focus only while its window is the active one, and type()
        // relies on that.
        frm->activateWindow();
        QApplication::setActiveWindow(frm);
        id = run.AddKla(klaSt, hj, QStringLiteral("2a"), ProgramRun::NumberedPupils(pupils));
        frm->OpenKla(id);
        QCoreApplication::processEvents();
    }
    // Looked up on each call because a format switch replaces the form; a pointer kept from before
    // would dangle. edit() and verhalten() go through it too, so after a switch they find the
    // fields of the new form. They need an active form.
    ZgnFormWindow* form() const { return frm->ZgnHost()->ActiveForm(); }
    QLineEdit* edit(const char* name) const
    {
        return form()->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    RichTextField* verhalten() const
    {
        return form()->findChild<RichTextField*>(QStringLiteral("hed_VERHALTEN"));
    }
    // The shown report loses its name, as when the teacher deleted it.
    void clearNames() const
    {
        edit("ed_ZUNAME")->clear();
        edit("ed_VORNAME")->clear();
    }
    // Sends real key events, so the form sees an edit as it does from a user. Focus changes are
    // processed first, before the first key arrives.
    void type(QWidget* w, const QString& text) const
    {
        w->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(w, text);
    }
    // Counts the classes held open, not the forms. After a switch it must still be 1: 0 would mean
    // the class was let go, 2 that it was taken twice.
    int held() const { return mod_Main::gobjApp->ZgnData()->KlasOpen()->Count(); }
    void trigger(const char* item) const { frm->Item(QString::fromLatin1(item))->trigger(); }

    ProgramRun run;
    bool started = false;
    frm_Main* frm = nullptr;
    qint32 id = 0;
};

// A stand-in for "Zeugnislayout - Klasse ...": stores the class in the portrait format, as the
// dialog does after OK.
MainDialogSlots portraitLayout(int& shown)
{
    // The lambda keeps a reference to the caller's counter, which must outlive the window's use of
    // the slot. The format is set and written before the slot returns, so the command finds the
    // changed class when it decides on the form.
    MainDialogSlots s;
    s.frmFormZgnLayout = [&shown](QWidget*, const std::shared_ptr<clsKla>& kla) {
        ++shown;
        kla->setPapierFormat(1);
        kla->Sync();
        return Result{false, true};
    };
    return s;
}

// Compares whole titles and stops at the first match, so it tells whether a box was asked but not
// how often or with which answer.
bool boxAsked(const ErrorCatcher& errors, const QString& title)
{
    for (const forms::MsgBoxRequest& r : errors.Boxes())
        if (r.title == title)
            return true;
    return false;
}

} // namespace

// Every test builds its own program, so none depends on what another left behind. ErrorCatcher is
// declared first in each: it is there before the program starts and is destroyed only after the
// program has closed.
class tst_MainDialogCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new paper format: the class opens again in the portrait form, with its pupils and the report
    // typed before the dialog.
    void paperFormatSwitchReopensTheClass()
    {
        ErrorCatcher errors;
        Program p;
        QVERIFY(p.started);
        // Fixes the starting point: without it, the check for the portrait form below would not
        // prove a switch.
        QCOMPARE(p.form()->objectName(), QStringLiteral("frm_Zgn12_2010"));
        p.type(p.verhalten(), QStringLiteral("Sie hilft gern."));
        int shown = 0;
        p.frm->SetDialogSlots(portraitLayout(shown));
        p.trigger("mnuFormatZgnLayout");
        QCOMPARE(shown, 1);
        QCOMPARE(errors.Count(), 0);
        // Objects given to deleteLater() may outlast ordinary event processing inside a test, so
        // their deletion is forced here. The lookups and the window count below then cannot meet a
        // form that is on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.form());
        QCOMPARE(p.form()->objectName(), QStringLiteral("frm_Zgn12_A4_2010"));
        QCOMPARE(p.form()->Kla()->KlaID(), p.id);
        QCOMPARE(p.form()->Kla()->PapierFormat(), 1);
        QCOMPARE(p.form()->Schues()->Count(), 3);
        QCOMPARE(p.edit("ed_ZUNAME")->text(), QStringLiteral("Name1"));
        // The form is a new one, so the text can only be here if it was carried over from the old
        // form.
        QCOMPARE(p.verhalten()->Text(), QStringLiteral("Sie hilft gern."));
        QCOMPARE(p.held(), 1);
        QCOMPARE(p.frm->MdiArea()->subWindowList().size(), 1);
        // The label shows the font name with one space in front.
        QCOMPARE(p.frm->lblZgnTextFont()->text(), QLatin1Char(' ') + p.form()->Kla()->ZgnTexteFont());
        QVERIFY(p.frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->isEnabled());
        // The pupils have names, so the close of the old form has no reason to ask.
        QVERIFY(!boxAsked(errors, QStringLiteral("Zeugnis unvollständig")));
    }

    // A report without a name and "Abbrechen" in the close prompt: the switch stops, the old form
    // keeps the one class, and no error is shown.
    void cancelledClosePromptKeepsTheForm()
    {
        // Only the prompt under test is cancelled; other boxes get OK, so they cannot stop the
        // switch in its place.
        ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
            return r.title == QStringLiteral("Zeugnis unvollständig") ? forms::Answer::Cancel
                                                                      : forms::Answer::OK;
        });
        Program p;
        QVERIFY(p.started);
        // Kept to show later that the very same form object survived, not a new one of the same
        // kind.
        ZgnFormWindow* before = p.form();
        p.clearNames();
        int shown = 0;
        p.frm->SetDialogSlots(portraitLayout(shown));
        p.trigger("mnuFormatZgnLayout");
        // Runs pending deletions before the comparison, so a form already marked for deletion
        // would not pass as kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dialog did run; the cancel comes afterwards, when the old form is to close. By then
        // the slot has set format 1 on the class, yet the landscape form stays.
        QCOMPARE(shown, 1);
        QCOMPARE(p.form(), before);
        QCOMPARE(p.form()->objectName(), QStringLiteral("frm_Zgn12_2010"));
        QCOMPARE(p.held(), 1);
        QVERIFY(mod_Main::gobjApp->ZgnData()->KlasOpen()->IsHeld(p.id));
        QCOMPARE(p.edit("ed_ZUNAME")->text(), QString());
        QCOMPARE(errors.Count(), 0);
    }

    // A class of levels 1-2 set up for the school year before 2010/11 needs the older form: the same
    // switch runs after "&Klasse einrichten...".
    void classSetupAcrossTheYearSwitchesTheForm()
    {
        // Operates the real setup dialog, as no slot is replaced in this test. Dialogs with
        // another name are left alone.
        ErrorCatcher errors(nullptr, [](QDialog& d) {
            if (d.objectName() != QStringLiteral("frmKlaEinst"))
                return;
            auto* sj = d.findChild<QComboBox*>(QStringLiteral("cboSchuljahr"));
            // The item data hold a school year as its two years in one number: 2009/10 is
            // 20092010. findData returns -1 for a year not in the list, which would leave the box
            // without a selection.
            sj->setCurrentIndex(sj->findData(20092010));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        Program p(1, 2, 2);
        QVERIFY(p.started);
        QCOMPARE(p.form()->objectName(), QStringLiteral("frm_Zgn12_2010"));
        p.trigger("mnu_Einstellungen_Klasse");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Comparing the list of places instead of a count makes a failure print where the errors
        // arose.
        QCOMPARE(errors.Places(), QStringList());
        QVERIFY(p.form());
        QCOMPARE(p.form()->objectName(), QStringLiteral("frm_Zgn12"));
        QCOMPARE(p.form()->Kla()->SJahr(), 20092010);
        QCOMPARE(p.form()->Schues()->Count(), 2);
        QCOMPARE(p.held(), 1);
    }

    // Before a dialog that can change the report the shown report is stored; when that fails, the
    // dialog does not open and the typed text stays.
    void failedSaveStopsTheCommand()
    {
        ErrorCatcher errors;
        Program p;
        QVERIFY(p.started);
        // One counter serves all three slots, so a single check for 0 at the end covers every
        // dialog.
        int shown = 0;
        MainDialogSlots s;
        s.frmFormZgnFonts = [&shown](QWidget*, const std::shared_ptr<clsKla>&) {
            ++shown;
            return Result{false};
        };
        s.frmFormMarg = [&shown](QWidget*, const std::shared_ptr<clsKla>&, PrintEngine&) {
            ++shown;
            return Result{false};
        };
        // Takes just this slot from a temporary set; the copied lambda refers to shown, not to the
        // temporary, so it stays valid.
        s.frmFormZgnLayout = portraitLayout(shown).frmFormZgnLayout;
        p.frm->SetDialogSlots(s);
        // The margins item depends on this setting and is offered with type 1. QAction::trigger()
        // does nothing on a disabled item, so the last round of the loop could otherwise end
        // without an error.
        p.form()->Kla()->setLochungTyp(1);
        p.type(p.verhalten(), QStringLiteral("Ungespeichert"));
        // A second connection to the program's own database: with the table renamed, storing the
        // report texts fails while the rest of the database stays usable.
        ado::Connection conn;
        conn.Open(p.run.DataDir() + clsApp::ZgnDBFileName());
        conn.Execute(QStringLiteral("ALTER TABLE tbZgn12Texte RENAME TO tbZgn12TexteWeg"));
        for (const char* item : {"mnuFormatZgnFonts", "mnuFormatZgnLayout", "mnuFormatMarg"}) {
            // Cleared each round, so every item has to raise its own error and cannot pass on that
            // of the item before.
            errors.Clear();
            p.trigger(item);
            QVERIFY2(errors.Count() > 0, item);
        }
        // Renamed back before the program closes, so that anything it still stores then finds its
        // table.
        conn.Execute(QStringLiteral("ALTER TABLE tbZgn12TexteWeg RENAME TO tbZgn12Texte"));
        conn.Close();
        QCOMPARE(shown, 0);
        QCOMPARE(p.form()->objectName(), QStringLiteral("frm_Zgn12_2010"));
        QCOMPARE(p.verhalten()->Text(), QStringLiteral("Ungespeichert"));
    }

    // The list prints: the filled slots enable their items by the class; an empty slot disables its
    // item; the pupil list opens on the open class after its report was stored, and not when that
    // store failed.
    void listPrints()
    {
        QStringList opened;
        // Notes the dialog's name, then the class label if the dialog has one, and cancels. One
        // opened list therefore adds two entries, such as "dlg_PrNamen" and "2a ".
        ErrorCatcher errors(nullptr, [&opened](QDialog& d) {
            opened << d.objectName();
            if (auto* kla = d.findChild<QLabel*>(QStringLiteral("lblKlasse")))
                opened << kla->text();
            d.reject();
        });
        Program p;
        QVERIFY(p.started);
        // Brings the items up to date without opening a menu.
        p.frm->RefreshStates();
        QVERIFY(p.frm->Item(QStringLiteral("mnu_Ausgabe_KlassenlisteNamen"))->isEnabled());
        QVERIFY(!p.frm->Item(QStringLiteral("mnu_Ausgabe_Textvorschlaege"))->isEnabled());
        for (const char* filled :
             {"mnu_Ausgabe_KlassenlisteVerbal", "mnu_Ausgabe_KlassenlisteNoten", "mnu_Ausgabe_Deckblatt"})
            QVERIFY2(p.frm->Item(QString::fromLatin1(filled))->isEnabled(), filled);
        p.trigger("mnu_Ausgabe_KlassenlisteNamen");
        QCOMPARE(opened, QStringList({QStringLiteral("dlg_PrNamen"), QStringLiteral("2a ")}));
        QCOMPARE(errors.Count(), 0);

        int shown = 0;
        // Starts from a copy of the slots in use, so the two replaced below change while the
        // others keep their real dialogs.
        MainDialogSlots s = MainDialogCommands::Of(*p.frm)->Slots();
        s.dlg_PrNamen = [&shown](QWidget*, const std::shared_ptr<clsKla>&, PrintEngine&, clsSettings&) {
            ++shown;
        };
        s.dlg_ADeck = [&shown](QWidget*, PrintEngine&) { ++shown; };
        p.frm->SetDialogSlots(s);
        p.frm->RefreshStates();
        QVERIFY(p.frm->Item(QStringLiteral("mnu_Ausgabe_Deckblatt"))->isEnabled());
        p.trigger("mnu_Ausgabe_Deckblatt");
        QCOMPARE(shown, 1);
        p.type(p.verhalten(), QStringLiteral(" Ungespeichert"));
        ado::Connection conn;
        conn.Open(p.run.DataDir() + clsApp::ZgnDBFileName());
        conn.Execute(QStringLiteral("ALTER TABLE tbZgn12Texte RENAME TO tbZgn12TexteWeg"));
        p.trigger("mnu_Ausgabe_KlassenlisteNamen");
        // Restored before the checks: a failing QVERIFY leaves the function at once and would skip
        // this line.
        conn.Execute(QStringLiteral("ALTER TABLE tbZgn12TexteWeg RENAME TO tbZgn12Texte"));
        conn.Close();
        QVERIFY(errors.Count() > 0);
        // The 1 still comes from mnu_Ausgabe_Deckblatt above; the list stub shares the counter and
        // would have made it 2.
        QCOMPARE(shown, 1);
    }

    // The grade overview and the verbal assessments by class level, half-year and pupils.
    void classListStates_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<bool>("noten");
        QTest::addColumn<bool>("verbal");
        // The rows differ by level and half-year: at level 2 the grade list waits for half-year 2,
        // while level 3 has it in half-year 1. The verbal list is offered at level 2 in both
        // half-years, not at level 3 in half-year 1, but at level 4 in half-year 2.
        QTest::newRow("level 2, half-year 1") << 2 << 1 << 2 << false << true;
        QTest::newRow("level 2, half-year 2") << 2 << 2 << 2 << true << true;
        QTest::newRow("level 3, half-year 1") << 3 << 1 << 2 << true << false;
        QTest::newRow("level 4, half-year 2") << 4 << 2 << 2 << true << true;
        // Level 3 in half-year 2 would offer the grade list if it had pupils; with none, both
        // lists are off.
        QTest::newRow("without pupils") << 3 << 2 << 0 << false << false;
    }
    void classListStates()
    {
        // QFETCH finds a column by the variable's name and type, so both must match those in
        // classListStates_data.
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, pupils);
        QFETCH(bool, noten);
        QFETCH(bool, verbal);
        ErrorCatcher errors;
        Program p(klaSt, hj, pupils);
        QVERIFY(p.started);
        p.frm->RefreshStates();
        QCOMPARE(p.frm->Item(QStringLiteral("mnu_Ausgabe_KlassenlisteNoten"))->isEnabled(), noten);
        QCOMPARE(p.frm->Item(QStringLiteral("mnu_Ausgabe_KlassenlisteVerbal"))->isEnabled(), verbal);
        // Holds for every row, also the one without pupils.
        QVERIFY(p.frm->Item(QStringLiteral("mnu_Ausgabe_Deckblatt"))->isEnabled());
    }

    // The verbal list shows what is on the screen: the shown report is stored before the dialog.
    void verbalListHasTheTypedText()
    {
        QStringList opened;
        bool typedInList = false;
        // The catcher has to exist before the program it watches, so its callback reaches the
        // program through this pointer, set once p is built. It is null during the start, which
        // does no harm as it is read only for dlg_PrBeurt.
        Program* program = nullptr;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            opened << d.objectName();
            if (d.objectName() == QStringLiteral("dlg_PrBeurt")) {
                // The preview fills the pages of vpe_ZDruck during the click, so they can be read
                // right after it. The text must lie within a single print operation to be found.
                d.findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
                for (const print::PrintPage& page : program->frm->vpe_ZDruck()->Pages())
                    for (const print::PrintOp& op : page.ops)
                        typedInList = typedInList || op.Joined().contains(QStringLiteral("Sie hilft gern."));
            }
            d.reject();
        });
        Program p;
        program = &p;
        QVERIFY(p.started);
        p.type(p.verhalten(), QStringLiteral("Sie hilft gern."));
        p.trigger("mnu_Ausgabe_KlassenlisteVerbal");
        QVERIFY(typedInList);
        p.trigger("mnu_Ausgabe_KlassenlisteNoten");
        p.trigger("mnu_Ausgabe_Deckblatt");
        // The order is that of the triggers; the last two dialogs are only opened and cancelled.
        QCOMPARE(opened, (QStringList{"dlg_PrBeurt", "dlg_PrNoten", "dlg_ADeck"}));
        QCOMPARE(errors.Count(), 0);
    }

    // The grade-book imports: "Abbrechen" in the prompt of a nameless report stops the import and
    // keeps the typed report; into a class without pupils the import asks nothing and shows the
    // first pupil.
    void pupilImportBehindThePrompt()
    {
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Cancel; });
        Program p;
        QVERIFY(p.started);
        QStringList shown;
        MainDialogSlots s;
        // This stub would add a pupil and note its name, so had the import run in spite of the
        // cancel, both the list and the form would show it.
        s.frmNotenImp = [&shown](QWidget*, const std::shared_ptr<clsKla>& kla) {
            shown << QStringLiteral("frmNotenImp");
            const auto schue = kla->Schues()->AddNew();
            schue->setName(QStringLiteral("Aaron"));
            schue->setVorname(QStringLiteral("Ben"));
            kla->Schues()->Sync();
            return Result{false};
        };
        p.frm->SetDialogSlots(s);
        // The names go first and the text is typed afterwards, which leaves a report with content
        // but without a name: the case the prompt is for.
        p.clearNames();
        p.type(p.verhalten(), QStringLiteral("Noch ohne Namen"));
        p.trigger("mnu_Klasse_GrdxNosImp");
        QVERIFY(boxAsked(errors, QStringLiteral("Zeugnis unvollständig")));
        QCOMPARE(shown, QStringList());
        QCOMPARE(p.verhalten()->Text(), QStringLiteral("Noch ohne Namen"));
        QCOMPARE(p.edit("ed_ZUNAME")->text(), QString());
        // The prompt was recorded among the boxes, but a question is not counted as an error.
        QCOMPARE(errors.Count(), 0);
    }

    // The stub adds two pupils out of alphabetical order, which makes the order shown afterwards
    // tell something.
    void pupilImportIntoAnEmptyClass()
    {
        ErrorCatcher errors;
        Program p(2, 2, 0);
        QVERIFY(p.started);
        QStringList shown;
        MainDialogSlots s;
        s.frmSchuesImp = [&shown](QWidget*, const std::shared_ptr<clsKla>& kla) {
            shown << QStringLiteral("frmSchuesImp");
            for (const char* name : {"Zander", "Adler"}) {
                const auto schue = kla->Schues()->AddNew();
                schue->setName(QString::fromLatin1(name));
                schue->setVorname(QStringLiteral("Kim"));
            }
            kla->Schues()->Sync();
            return Result{false};
        };
        p.frm->SetDialogSlots(s);
        p.trigger("mnu_Klasse_GrdxSchuesImp");
        QCOMPARE(shown, QStringList{"frmSchuesImp"});
        QCOMPARE(errors.Boxes().size(), 0);
        // Zander was added first, yet Adler is shown as 1 of 2: the form follows the sorted order,
        // not the order of adding.
        QCOMPARE(p.edit("ed_ZUNAME")->text(), QStringLiteral("Adler"));
        QCOMPARE(p.frm->lblDsNr()->text(), QStringLiteral("1/2"));
        // This button is off for a class without pupils, so its state shows that the buttons were
        // refreshed after the import.
        QVERIFY(p.frm->Button(QStringLiteral("tlbToolbar"), 5)->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    // "&Schuldaten..." refuses while a class is open and runs its dialog without one.
    void schoolDataRefusedWithAClass()
    {
        ErrorCatcher errors;
        Program p;
        QVERIFY(p.started);
        int shown = 0;
        MainDialogSlots s;
        s.frmEinstSData = [&shown](QWidget*) {
            ++shown;
            return Result{false};
        };
        p.frm->SetDialogSlots(s);
        // The item stays enabled with a class open; the refusal comes only when it is triggered,
        // as a message.
        QVERIFY(p.frm->Item(QStringLiteral("mnu_Einstellungen_Schule"))->isEnabled());
        p.trigger("mnu_Einstellungen_Schule");
        QCOMPARE(shown, 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const forms::MsgBoxRequest& box = errors.Boxes().first();
        QCOMPARE(box.title, QStringLiteral("Schuldaten"));
        QCOMPARE(box.icon, forms::Icon::Information);
        QCOMPARE(box.text, QStringLiteral("Die Schuldaten können bei geöffneter Klasse nicht geändert werden."
                                          "\r\r»  Bitte schließen Sie die aktuelle Klasse."));
        p.trigger("mnu_Klasse_schliessen");
        // Lets the close of the class finish before the item is tried again.
        QCoreApplication::processEvents();
        p.trigger("mnu_Einstellungen_Schule");
        QCOMPARE(shown, 1);
        // Still the one box from the refusal: neither closing the class nor the second try added
        // another.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Count(), 0);
    }

    // The news file and the maker's site open with the desktop's programs; a missing news file is
    // told in German.
    // The settings dialogs are on their menu items: the class standards over the main window while
    // no class is open, the report fonts and the margins of the open class.
    void settingsDialogsOnTheMenus()
    {
        QStringList shown;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            shown << d.objectName();
            d.reject();
        });
        {
            // This run lives in its own block, so it has closed down before the second program
            // starts.
            ProgramRun run;
            QVERIFY(run.Start());
            run.Window()->RefreshStates();
            QVERIFY(run.Window()->Item(QStringLiteral("mnu_Einstellungen_KlaStandard"))->isEnabled());
            run.Window()->Item(QStringLiteral("mnu_Einstellungen_KlaStandard"))->trigger();
        }
        // A class without pupils is enough, as neither of the two format items needs one here.
        Program p(2, 2, 0);
        QVERIFY(p.started);
        p.frm->RefreshStates();
        for (const char* item : {"mnuFormatZgnFonts", "mnuFormatMarg"}) {
            QVERIFY2(p.frm->Item(QString::fromLatin1(item))->isEnabled(), item);
            p.trigger(item);
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("dlg_EKlaStnd"), QStringLiteral("frmFormZgnFonts"),
                                     QStringLiteral("frmFormMarg")}));
        QCOMPARE(errors.Count(), 0);
    }

    // Triggers the news item first without and then with its file, so both outcomes are seen in
    // one run, and the web site item last.
    void newsAndWebSite()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        const QString news = MainDialogCommands::WhatsNewFile();
        // Removes a file left from elsewhere, so the first trigger surely finds none.
        QFile::remove(news);
        // Must be in place before the first trigger: it records what would be opened, and no
        // outside program starts.
        shell::ScopedOpenDocumentStub desktop;
        frm->Item(QStringLiteral("mnuHelpWhatsNew"))->trigger();
        QCOMPARE(desktop.Opened().size(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes().first().text.contains(QStringLiteral("WhatsNew.rtf")));
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("Neue Funktionen in Kalmora 7"));
        {
            QFile file(news);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The block closes the file at its end, so the content is written out before the item
            // looks for it.
            file.write("{\\rtf1 Neu}");
        }
        frm->Item(QStringLiteral("mnuHelpWhatsNew"))->trigger();
        // Can go already, since the check below compares only the recorded address, not the file.
        QFile::remove(news);
        frm->Item(QStringLiteral("mnu_Help_Maker"))->trigger();
        QCOMPARE(desktop.Opened(),
                 (QList<QUrl>{QUrl::fromLocalFile(news), QUrl(QString::fromLatin1(Version::MakerWebSite))}));
        // Only the missing file brought a box; the two successful openings were silent.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Count(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
KALMORA_TEST_MAIN(tst_MainDialogCommands)
#include "tst_MainDialogCommands.moc"
