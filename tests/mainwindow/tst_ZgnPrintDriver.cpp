/*
 * Drives ZgnPrintDriver against a fake report form that records each PrintZgn call, so that page
 * range, draft flag, copy mode, job name and document state can be compared without paper. init()
 * builds a new application fixture, print engine and driver for each run; the driver's Host
 * callbacks read m_form and m_saveOk only when called, so a test may open a class or make the save
 * fail after the driver exists. The blank-form tests build a second driver on the same engine with
 * callbacks of their own, and mainWindowMenu goes through the engine and menus of a real frm_Main.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "mainwindow/ZgnPrintDriver.h"
#include "mainwindow/frm_Main.h"
#include "model/clsKla.h"
#include "model/clsSchues.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/common/ZgnForm.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace {

// A report form that keeps what PrintZgn was given; a preview shows what it laid out.
class FakeForm : public ZgnForm {
public:
    // Taken on entry to PrintZgn: job name and document state are the engine's at that moment,
    // since both may differ once the driver has finished.
    struct Call {
        // Pupil positions counted from 1, both ends included: all of three pupils is 1 to 3, the
        // second alone 2 to 2.
        qint32 start, end;
        bool preview, vorab;
        // Empty when the driver passes no copy mode, which is different from mode 0.
        std::optional<qint32> mode;
        QString jobName;
        bool documentOpen;
    };

    // Stores the class and its pupils first, then loads the pupils through the model. m_kla is not
    // read back but given the same values by hand; it has to be set up before m_schues, whose Init
    // takes its data type.
    FakeForm(DbFixture& db, int klaSt, int hj, int pupils)
    {
        const int id = db.AddKla(QStringLiteral("4a"), klaSt, 20102011, hj);
        // With pupils = 0 nothing is added, which gives the empty class some rows need.
        for (int i = 1; i <= pupils; ++i)
            db.AddSchue(id, QStringLiteral("Name%1").arg(i), QStringLiteral("Vorname%1").arg(i));
        m_kla.setKlaID(id);
        m_kla.setKlaSt(klaSt);
        m_kla.setHJahr(hj);
        m_kla.setKlaBez(QStringLiteral("4a"));
        m_kla.Init(db.ZgnDataPtr(), 1);
        m_schues.Init(db.ZgnDataPtr(), m_kla.DataType(), id, 1);
        m_schues.OpenFromDB();
    }

    // The interface is const but hands out changeable objects. Both belong to this form, so the
    // pointers end with it.
    clsKla* Kla() const override { return const_cast<clsKla*>(&m_kla); }
    clsSchues* Schues() const override { return const_cast<clsSchues*>(&m_schues); }
    // Records before it writes, so an entry shows what the driver had prepared. It never closes
    // the document: where one is found closed after printing, the driver closed it.
    void PrintZgn(PrintEngine& vpe, qint32 start, qint32 end, bool preview, bool vorab,
                  std::optional<qint32> mode) override
    {
        Calls.append({start, end, preview, vorab, mode, vpe.JobName(), vpe.IsDocumentOpen()});
        vpe.WriteText(100, 100, -500, -1, QStringLiteral("Karte"));
        if (preview)
            vpe.ShowPreview();
    }

    QList<Call> Calls;

private:
    clsKla m_kla;
    clsSchues m_schues;
};

// The form as the main window holds it: a window in its MDI area.
class FakeFormWindow : public QWidget, public FakeForm {
public:
    using FakeForm::FakeForm;
};

} // namespace

class TestZgnPrintDriver : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // The driver is built on a reference to this engine, so the engine has to outlive it.
    std::unique_ptr<PrintEngine> m_vpe;
    // Null means that no report form is active; only open() fills it.
    std::unique_ptr<FakeForm> m_form;
    std::unique_ptr<ZgnPrintDriver> m_driver;
    // Counts the driver's requests to save, refused ones included.
    int m_saves = 0;
    bool m_saveOk = true;

    // Makes the second pupil the current one. Of three pupils that is neither the first nor the
    // last, so a range of 2 to 2 can come only from the current position.
    void open(int klaSt = 4, int hj = 2, int pupils = 3)
    {
        m_form = std::make_unique<FakeForm>(m_app->Db(), klaSt, hj, pupils);
        m_form->Schues()->MoveToPos(2);
    }
    // Looked up at each call instead of being kept, as every test gets a new application fixture.
    clsSettingsOpt* options() const { return mod_Main::gobjApp->Settings()->Optionen(); }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row.
    void init()
    {
        m_app = std::make_unique<AppFixture>();
        m_vpe = std::make_unique<PrintEngine>();
        // One test object serves all tests and rows, so what the last one left in these members
        // has to be reset.
        m_saves = 0;
        m_saveOk = true;
        m_form.reset();
        ZgnPrintDriver::Host host;
        // Reads m_form at the time of the call: null until open() has run, the new form
        // afterwards.
        host.ActiveForm = [this]() -> ZgnForm* { return m_form.get(); };
        // Only the two callbacks that previewing and printing use are set; the blank-form tests
        // supply the others in their own Host.
        host.SaveSchueAndZgn = [this] {
            ++m_saves;
            return m_saveOk;
        };
        m_driver = std::make_unique<ZgnPrintDriver>(*m_vpe, host);
        // A known start: dialog() relies on it to show that its draft box leaves the stored mode
        // alone.
        options()->setModeEntw(false);
    }
    // Takes down users before what they use: the driver before its engine, and the form before the
    // fixture whose database its class and pupils work on.
    void cleanup()
    {
        m_driver.reset();
        m_vpe.reset();
        m_form.reset();
        m_app.reset();
    }

    // The numbers in the command column are resolved in commands(): 0 previews the current pupil,
    // 1 previews all, anything else prints the current one. The ranges follow from open(), three
    // pupils with the second current.
    void commands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("preview");
        QTest::newRow("preview current") << 0 << 2 << 2 << true;
        QTest::newRow("preview all") << 1 << 1 << 3 << true;
        QTest::newRow("print current") << 2 << 2 << 2 << false;
    }
    void commands()
    {
        QFETCH(int, command);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, preview);
        open();
        options()->setModeEntw(true);
        // A document left open by an earlier preview is closed first.
        m_vpe->OpenDocument();
        // Emptied so that a name seen in the print row was set by the driver, and an empty one in
        // the preview rows was not.
        m_vpe->setJobName(QString());
        ErrorCatcher errors;
        if (command == 0)
            m_driver->mnu_Ausgabe_SeitenansichtAkt_Click();
        else if (command == 1)
            m_driver->mnu_Ausgabe_SeitenansichtAlles_Click();
        else
            m_driver->PrintAktZgn_Click();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(m_saves, 1);
        QCOMPARE(m_form->Calls.size(), 1);
        // Copied out of the list, so that the checks below read one fixed record.
        const FakeForm::Call call = m_form->Calls.at(0);
        QCOMPARE(call.start, start);
        QCOMPARE(call.end, end);
        QCOMPARE(call.preview, preview);
        // Follows from the draft mode switched on at the start of this test.
        QVERIFY(call.vorab);
        QVERIFY(call.documentOpen);
        // A job name only when printing; a preview keeps its document open.
        QCOMPARE(call.jobName,
                 preview ? QString() : QStringLiteral("OVX Kalmora 7.2 :  Zeugnisse - Klasse 4a"));
        QCOMPARE(m_vpe->IsDocumentOpen(), preview);
    }

    // A report that could not be saved (reported by the save) is neither previewed nor printed.
    void failedSavePrintsNothing()
    {
        open();
        m_saveOk = false;
        m_driver->PrintAktZgn_Click();
        m_driver->mnu_Ausgabe_SeitenansichtAkt_Click();
        // Both commands did ask for the save, so it is the refused save that stopped them and not
        // a missing form.
        QCOMPARE(m_saves, 2);
        QVERIFY(m_form->Calls.isEmpty());
    }

    // open() is not called, so ActiveForm answers null: the commands have to return before they
    // save or open a document.
    void previewsWithoutForm()
    {
        m_driver->mnu_Ausgabe_SeitenansichtAkt_Click();
        m_driver->mnu_Ausgabe_SeitenansichtAlles_Click();
        QCOMPARE(m_saves, 0);
        QVERIFY(!m_vpe->IsDocumentOpen());
    }

    // The stored mode reaches the form in the rows with half-year 1 and level 3 or 4. Level 2 in
    // half-year 1 and level 4 in half-year 2 both get none, although a 3 is stored.
    void copyModeOnlyForHalfYearInformation_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("passed"); // -1: none
        QTest::newRow("half-year information") << 4 << 1 << 3 << 3;
        QTest::newRow("half-year information, mode 7") << 3 << 1 << 7 << 7;
        QTest::newRow("class level 1-2") << 2 << 1 << 3 << -1;
        QTest::newRow("year report") << 4 << 2 << 3 << -1;
    }
    void copyModeOnlyForHalfYearInformation()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, stored);
        QFETCH(int, passed);
        open(klaSt, hj);
        options()->setPrnModeKopie(stored);
        m_driver->EvtHndPrintZgn(true, true, false);
        QCOMPARE(m_form->Calls.size(), 1);
        // -1 can stand for "none" because the rows store only 3 and 7.
        QCOMPARE(m_form->Calls.at(0).mode.value_or(-1), passed);
    }

    void dialog()
    {
        open();
        // The dialog's range and draft box hold for this run; the stored draft mode stays.
        {
            // The command runs the dialog modally, so what answers it has to be in place before
            // the click; the block ends it before the next run sets up another.
            forms::ScopedAnswerer answer([](QDialog& d) {
                QCOMPARE(d.objectName(), QStringLiteral("dlg_PrZgn"));
                d.findChild<QRadioButton*>(QStringLiteral("optSchues_1"))->click();
                // The index counts from 0, the positions from 1: index 1 is the second pupil. The
                // end of the range is left as offered, which gives 2 to 3.
                d.findChild<QComboBox*>(QStringLiteral("cboSchueStart"))->setCurrentIndex(1);
                // A click toggles: from the stored "off" the box goes on, which is why the call
                // below has its draft flag set.
                d.findChild<QCheckBox*>(QStringLiteral("chkEntw"))->click();
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            m_driver->mnu_Ausgabe_Zgn_Click();
        }
        QCOMPARE(m_form->Calls.size(), 1);
        QCOMPARE(m_form->Calls.at(0).start, 2);
        QCOMPARE(m_form->Calls.at(0).end, 3);
        QVERIFY(!m_form->Calls.at(0).preview);
        QVERIFY(m_form->Calls.at(0).vorab);
        QVERIFY(!options()->ModeEntw());
        QVERIFY(!m_vpe->IsDocumentOpen());

        // Cancelled: nothing printed, the document stays open for the next run to close.
        {
            forms::ScopedAnswerer answer([](QDialog& d) {
                // Ticked before cancelling, so that the check below also shows that a cancelled
                // draft choice is not stored.
                d.findChild<QCheckBox*>(QStringLiteral("chkEntw"))->click();
                d.reject();
            });
            m_driver->mnu_Ausgabe_Zgn_Click();
        }
        // Still the one call of the first run, as the list is not cleared in between.
        QCOMPARE(m_form->Calls.size(), 1);
        QVERIFY(!options()->ModeEntw());
        QVERIFY(m_vpe->IsDocumentOpen());
    }

    void failedPrinterCheck()
    {
        open();
        // The stored printer is gone and the user does not choose another.
        QSettings(mod_Main::gobjApp->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("Verschwunden"));
        // Shows that the user was asked exactly once, not again after refusing.
        int choosers = 0;
        forms::ScopedAnswerer answer([&choosers](QDialog& d) {
            ++choosers;
            d.reject();
        });
        m_driver->PrintAktZgn_Click();
        QCOMPARE(choosers, 1);
        QVERIFY(m_form->Calls.isEmpty());
        QVERIFY(!m_vpe->IsDocumentOpen());
    }

    // Calls the check itself, without a form or a print command around it.
    void printerCheck()
    {
        // A stored printer that is there is taken without asking.
        QSettings(mod_Main::gobjApp->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        // QFAIL inside the lambda leaves only the lambda, but it still marks the test as failed
        // should a printer dialog appear.
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
                            [](QDialog&) { QFAIL("asked"); });
        QVERIFY(mod_Main::gobjApp->IsPrinterOk(*m_vpe));
        // The check also hands the stored printer on to the engine.
        QCOMPARE(m_vpe->PrinterName(), QStringLiteral("PDF-Datei"));
    }

    void printerSetupCommand()
    {
        // Opened beforehand, so that the closed document below is the command's doing.
        m_vpe->OpenDocument();
        {
            forms::ScopedAnswerer answer([](QDialog& d) {
                auto* cbo = d.findChild<QComboBox*>(QStringLiteral("cboPrinter"));
                // findText gives -1 for a missing entry, which would select nothing and fail the
                // stored name's check at the end.
                cbo->setCurrentIndex(cbo->findText(QStringLiteral("PDF-Datei")));
                d.accept();
            });
            m_driver->mnu_Einstellungen_Drucker_Click();
        }
        QVERIFY(!m_vpe->IsDocumentOpen());
        // The choice is the run's own: it lies in the account's own folder, not in the data folder.
        const QString file = mod_Main::gobjApp->PrinterSetupFile();
        QVERIFY2(file.startsWith(OwnFolder::Path()), qPrintable(file));
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Printer/Name")).toString(),
                 QStringLiteral("PDF-Datei"));
    }

    // On first, then off: init() starts with draft mode off, so each click has to change the
    // stored value.
    void storedModes()
    {
        m_driver->mnu_Ausgabe_Modus_Click(true);
        QVERIFY(options()->ModeEntw());
        m_driver->mnu_Ausgabe_Modus_Click(false);
        QVERIFY(!options()->ModeEntw());
        m_driver->mnu_Ausgabe_Kopie_Click(4);
        QCOMPARE(options()->PrnModeKopie(), 4);
    }

    void mainWindowMenu()
    {
        // Has a print engine of its own; m_vpe and m_driver take no part in this test.
        frm_Main frm;
        QVERIFY(frm.vpe_ZDruck());
        QCOMPARE(frm.vpe_ZDruck()->parent(), &frm);
        for (const char* name :
             {"mnu_Ausgabe_SeitenansichtAkt", "mnu_Ausgabe_SeitenansichtAlles", "mnu_Ausgabe_Zgn",
              "tlbToolbar_7", "mnu_Ausgabe_Modus", "mnu_Ausgabe_Kopie_OpP", "mnu_Ausgabe_Kopie_TpPr",
              "mnu_Einstellungen_Drucker", "mnu_Ausgabe_ZgnEmpty"})
            QVERIFY2(frm.HasCommand(QString::fromLatin1(name)), name);
        // No class: the report-card items are off, also before the menu first opens.
        QMenu* menu = frm.Menu(QStringLiteral("mnu_Ausgabe"));
        for (const char* name :
             {"mnu_Ausgabe_SeitenansichtAkt", "mnu_Ausgabe_SeitenansichtAlles", "mnu_Ausgabe_Zgn"})
            QVERIFY2(!frm.Item(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(frm.Item(QStringLiteral("mnu_Einstellungen_Drucker"))->isEnabled());

        // A class open: the menu enables its previews when it opens, and they reach the form.
        auto* form = new FakeFormWindow(m_app->Db(), 2, 2, 3);
        // The sub-window becomes the form's parent, so the form is deleted with frm at the end of
        // the test, while the fixture's database still exists.
        QMdiSubWindow* sub = frm.MdiArea()->addSubWindow(form);
        sub->show();
        frm.MdiArea()->setActiveSubWindow(sub);
        // ZgnForm is not the first base of the fake window; the cast gives the pointer adjusted to
        // that part, which is what the main window returns.
        QCOMPARE(frm.ActiveZgnForm(), static_cast<ZgnForm*>(form));
        // Emitted by hand: the code that sets the item states runs without a menu popping up.
        Q_EMIT menu->aboutToShow();
        QVERIFY(frm.Item(QStringLiteral("mnu_Ausgabe_SeitenansichtAlles"))->isEnabled());
        QVERIFY(frm.Item(QStringLiteral("mnu_Ausgabe_ZgnEmpty"))->isEnabled());
        // The class is of level 2, for which no copy mode is offered.
        QVERIFY(!frm.Item(QStringLiteral("mnu_Ausgabe_Kopie"))->isEnabled());
        frm.Item(QStringLiteral("mnu_Ausgabe_SeitenansichtAlles"))->trigger();
        QCOMPARE(form->Calls.size(), 1);
        QCOMPARE(form->Calls.at(0).end, 3);
        QVERIFY(form->Calls.at(0).preview);
        QVERIFY(frm.vpe_ZDruck()->IsDocumentOpen());

        // Afterwards the focus goes back to the field that had it, never to the form as a whole.
        auto* field = new QLineEdit(form);
        field->setObjectName(QStringLiteral("ed_VERHALTEN"));
        field->show();
        frm.show();
        frm.activateWindow();
        // Only an active window has a focus widget, so without this wait the focus checks below
        // would find none.
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        // Emptied so that the count below is of this preview alone.
        form->Calls.clear();
        frm.Item(QStringLiteral("mnu_Ausgabe_SeitenansichtAkt"))->trigger();
        QCOMPARE(form->Calls.size(), 1);
        QCOMPARE(QApplication::focusWidget(), field);

        // Draft mode and copy mode are stored as their items are chosen.
        QAction* draft = frm.Item(QStringLiteral("mnu_Ausgabe_Modus"));
        // setChecked does not emit triggered, so nothing is stored here; trigger() then flips the
        // check mark and runs the command.
        draft->setChecked(false);
        draft->trigger();
        QVERIFY(draft->isChecked());
        QVERIFY(options()->ModeEntw());
        draft->trigger();
        QVERIFY(!options()->ModeEntw());
        frm.Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->trigger();
        QCOMPARE(options()->PrnModeKopie(), 3);
        QVERIFY(frm.Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->isChecked());
        QVERIFY(!frm.Item(QStringLiteral("mnu_Ausgabe_Kopie_OpPandC"))->isChecked());
        frm.Item(QStringLiteral("mnu_Ausgabe_Kopie_OpP"))->trigger();
        QCOMPARE(options()->PrnModeKopie(), 0);
        // The copy items exclude one another: choosing mode 0 takes the mark from the item of mode
        // 3.
        QVERIFY(!frm.Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->isChecked());
    }

    // Answer 0 lets the command go on to the dialog, 2 stops it. In the empty class the prompt is
    // skipped, so that row's answer is never used.
    void blankForms_data()
    {
        QTest::addColumn<int>("pupils");
        QTest::addColumn<int>("answer"); // of the save prompt
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("shown"); // what shows the class again afterwards
        QTest::newRow("saved") << 3 << 0 << true << true << "ShowSchueAndZgn";
        QTest::newRow("cancelled: the typed report stays") << 3 << 2 << true << false << "";
        QTest::newRow("empty class: no prompt") << 0 << 0 << false << true << "ShowNoSchue";
    }
    void blankForms()
    {
        QFETCH(int, pupils);
        QFETCH(int, answer);
        QFETCH(bool, prompted);
        QFETCH(bool, dialog);
        QFETCH(QString, shown);
        open(2, 2, pupils);
        int prompts = 0;
        QStringList shows;
        ZgnPrintDriver::Host host;
        host.ActiveForm = [this]() -> ZgnForm* { return m_form.get(); };
        host.SaveSchueAndZgnByUser = [&] {
            ++prompts;
            return answer;
        };
        host.ShowSchueAndZgn = [&] { shows << QStringLiteral("ShowSchueAndZgn"); };
        host.ShowNoSchue = [&] { shows << QStringLiteral("ShowNoSchue"); };
        // Its callbacks refer to local variables of this test, so it must not outlive them.
        ZgnPrintDriver driver(*m_vpe, host);
        QStringList dialogs;
        ErrorCatcher errors(nullptr, [&dialogs](QDialog& d) {
            dialogs << d.objectName();
            d.reject();
        });
        driver.mnu_Ausgabe_ZgnEmpty_Click();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(prompts, prompted ? 1 : 0);
        QCOMPARE(dialogs, dialog ? QStringList{"dlg_PrZgnEmpty"} : QStringList());
        // The dialog is cancelled wherever it opens, and the class still has to be shown again
        // afterwards.
        QCOMPARE(shows, shown.isEmpty() ? QStringList() : QStringList{shown});
    }

    void blankFormsAfterTheOnlyPupilWentAway()
    {
        // "Nein" on the only, nameless pupil deletes it: the dialog opens for an empty class, then
        // the empty class is shown.
        open(2, 2, 1);
        QStringList shows;
        ZgnPrintDriver::Host host;
        host.ActiveForm = [this]() -> ZgnForm* { return m_form.get(); };
        // Changes the pupil list while the driver waits for the answer: a pupil count taken before
        // the prompt would be out of date when it returns.
        host.SaveSchueAndZgnByUser = [this] {
            m_form->Schues()->DeleteCurrentSchue();
            return 1;
        };
        host.ShowSchueAndZgn = [&] { shows << QStringLiteral("ShowSchueAndZgn"); };
        host.ShowNoSchue = [&] { shows << QStringLiteral("ShowNoSchue"); };
        ZgnPrintDriver driver(*m_vpe, host);
        // Starts as true, so the test also fails if the dialog never opens.
        bool perPupil = true;
        ErrorCatcher errors(nullptr, [&perPupil](QDialog& d) {
            perPupil = d.findChild<QCheckBox*>(QStringLiteral("chkSchueDaten"))->isEnabled();
            d.reject();
        });
        driver.mnu_Ausgabe_ZgnEmpty_Click();
        QVERIFY(!perPupil);
        QCOMPARE(shows, QStringList{QStringLiteral("ShowNoSchue")});
    }

    void menuStates_data()
    {
        QTest::addColumn<int>("klaSt"); // 0: no class open
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<QStringList>("enabled");
        // Enabled together in each row below that has pupils; the rows add only what depends on
        // level and half-year.
        const QStringList previews{"mnu_Ausgabe_SeitenansichtAkt", "mnu_Ausgabe_SeitenansichtAlles",
                                   "mnu_Ausgabe_Zgn", "mnu_Ausgabe_KlassenlisteNamen",
                                   "mnu_Ausgabe_ZgnEmpty"};
        QTest::newRow("no class") << 0 << 0 << 0 << QStringList{"mnu_Ausgabe_Textvorschlaege"};
        // Without pupils only the blank forms remain.
        QTest::newRow("empty class") << 2 << 2 << 0 << QStringList{"mnu_Ausgabe_ZgnEmpty"};
        QTest::newRow("level 2, half-year 1")
            << 2 << 1 << 2 << previews + QStringList{"mnu_Ausgabe_KlassenlisteVerbal"};
        QTest::newRow("level 2, half-year 2")
            << 2 << 2 << 2
            << previews + QStringList{"mnu_Ausgabe_KlassenlisteNoten", "mnu_Ausgabe_KlassenlisteVerbal"};
        // The one row with the copy menu enabled, and the one with pupils where only the grade
        // list is offered and not the verbal one.
        QTest::newRow("half-year information")
            << 3 << 1 << 2 << previews + QStringList{"mnu_Ausgabe_Kopie", "mnu_Ausgabe_KlassenlisteNoten"};
        QTest::newRow("level 4, half-year 2")
            << 4 << 2 << 2
            << previews + QStringList{"mnu_Ausgabe_KlassenlisteNoten", "mnu_Ausgabe_KlassenlisteVerbal"};
    }
    void menuStates()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, pupils);
        QFETCH(QStringList, enabled);
        // Level 0 leaves m_form null, which MenuStates takes as no class open.
        if (klaSt > 0)
            open(klaSt, hj, pupils);
        const QHash<QString, bool> states = ZgnPrintDriver::MenuStates(m_form.get(), true);
        QStringList on;
        for (auto it = states.begin(); it != states.end(); ++it)
            if (it.value())
                on << it.key();
        // QHash has no fixed order, so both lists are sorted before they are compared.
        on.sort();
        enabled.sort();
        QCOMPARE(on, enabled);
        // Items that are off are reported too, as false: the five of previews, the copy menu, the
        // two class lists for grades and verbal reports, and the text proposals make 9.
        QCOMPARE(states.size(), 9);
    }
};

// The test class has Q_OBJECT in a source file, so its moc output has to be included below, after
// the class is declared.
KALMORA_TEST_MAIN(TestZgnPrintDriver)
#include "tst_ZgnPrintDriver.moc"
