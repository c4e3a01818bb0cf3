#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/MainDialogSlots.h"
#include "mainwindow/MainMenuRules.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/ado/Connection.h"
#include "platform/base/KalmoError.h"
#include "reportforms/ZgnFormHost.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The items and buttons the table shows, in groups: the class menu without and with a class, the
// issue dates and the end of the program; the grades menu; the format menu; the extras menu;
// standard buttons 1, 2, 3, 5 and 11; news and web site.
const QList<QStringList> Groups = {
    {"mnu_Klasse_neu", "mnu_Klasse_forts", "mnu_Klasse_oeffnen", "mnu_Klasse_loeschen",
     "mnu_Klasse_Daten_Export", "mnu_Klasse_Daten_TxtImport"},
    {"mnu_Einstellungen_Klasse", "mnu_Klasse_schliessen", "mnu_Klasse_GrdxSchuesImp", "mnu_Klasse_GrdxNosImp",
     "mnu_Klasse_Daten_SchuesImp"},
    {"mnu_Einstellungen_Date", "mnu_Klasse_beenden"},
    {"mnuData", "mnuFasNos", "mnuFasNosEing", "mnuFasKomb", "mnuDataKlaGesNos"},
    {"mnuFormatTxtFont", "mnuFormatZgnFonts", "mnuFormatZgnLayout", "mnuFormatMarg", "mnuFormatLayout",
     "mnuFormatWap"},
    {"mnu_Einstellungen_Schule", "mnuToolsLogin", "mnu_Einstellungen_KlaStandard",
     "mnu_Einstellungen_Faecher", "mnu_Tools_Datenbank_Repair", "mnu_Tools_Daten_Backup",
     "mnu_Tools_Daten_Rebuild", "mnu_Einstellungen_Opts"},
    {"tlbToolbar_1", "tlbToolbar_2", "tlbToolbar_3", "tlbToolbar_5", "tlbToolbar_11"},
    {"mnuHelpWhatsNew", "mnu_Help_Maker"},
};

// Every slot holds a stub that only counts; the dialogs answer "cancelled".
MainDialogSlots stubSlots(QStringList& shown)
{
    using R = MainDialogSlots::Result;
    MainDialogSlots s;
    const auto kla = [&shown](const char* name) {
        return [&shown, name](QWidget*, const std::shared_ptr<clsKla>&) {
            shown << QString::fromLatin1(name);
            return R{};
        };
    };
    s.frmSchuesImp = kla("frmSchuesImp");
    s.frmNotenImp = kla("frmNotenImp");
    s.frmFormZgnFonts = kla("frmFormZgnFonts");
    s.frmFormZgnLayout = kla("frmFormZgnLayout");
    s.frmFormMarg = [&shown](QWidget*, const std::shared_ptr<clsKla>&, PrintEngine&) {
        shown << QStringLiteral("frmFormMarg");
        return R{};
    };
    s.frmFormLayout = [&shown](QWidget*) {
        shown << QStringLiteral("frmFormLayout");
        return R{};
    };
    s.frmFormWappen = [&shown](QWidget*, clsSettings&) { shown << QStringLiteral("frmFormWappen"); };
    s.frmEinstSData = [&shown](QWidget*) {
        shown << QStringLiteral("frmEinstSData");
        return R{};
    };
    s.dlg_EKlaStnd = [&shown](QWidget*, PrintEngine&) { shown << QStringLiteral("dlg_EKlaStnd"); };
    s.frmEinstOptionen = [&shown](QWidget*, clsSettings&) { shown << QStringLiteral("frmEinstOptionen"); };
    return s;
}

// The whole program, started as main() does.
struct Program {
    // failed: the school data cannot be read (the one row of the school table is gone).
    // arrange: settings stored before the start.
    explicit Program(bool failed = false, const std::function<void()>& arrange = {})
    {
        if (arrange)
            arrange();
        if (failed) {
            if (!run.Start())
                return;
            const QString db = run.DataDir() + clsApp::ZgnDBFileName();
            run.Close();
            ado::Connection conn;
            conn.Open(db);
            conn.Execute(QStringLiteral("DELETE FROM tbSchule"));
            conn.Close();
        }
        started = run.Start();
        frm = run.Window();
        if (frm) {
            // Shortcuts of the window work while it is the active one.
            frm->activateWindow();
            QApplication::setActiveWindow(frm);
        }
    }

    // A stored class, not held open.
    qint32 storeKla(int klaSt, int hj, int pupils, const QString& bez = QStringLiteral("2a"))
    {
        const qint32 id = run.AddKla(klaSt, hj, bez, ProgramRun::NumberedPupils(pupils));
        mod_Main::gobjApp->ZgnData()->KlasOpen()->CloseKla(id);
        return id;
    }

    // A class held open and shown in its form.
    qint32 openKla(int klaSt, int hj, int pupils, int lochung = 0)
    {
        const qint32 id = storeKla(klaSt, hj, pupils);
        const auto klas = mod_Main::gobjApp->ZgnData()->KlasOpen();
        klas->AddNewFromDB(id);
        klas->Item(id)->setLochungTyp(lochung);
        frm->OpenKla(id);
        QCoreApplication::processEvents();
        return id;
    }

    bool enabled(const QString& name) const
    {
        if (name.startsWith(QLatin1String("tlbToolbar_")))
            return frm->Button(QStringLiteral("tlbToolbar"), name.mid(11).toInt())->isEnabled();
        return frm->Item(name)->isEnabled();
    }

    QString states() const
    {
        QStringList groups;
        for (const QStringList& group : Groups) {
            QString g;
            for (const QString& name : group)
                g += enabled(name) ? QLatin1Char('1') : QLatin1Char('0');
            groups << g;
        }
        return groups.join(QLatin1Char(' '));
    }

    void openMenus() const
    {
        for (const char* menu : {"mnu_Klasse", "mnuData", "mnuFormat", "mnuExtras", "mnu_Help"})
            Q_EMIT frm->Menu(QString::fromLatin1(menu))->aboutToShow();
    }

    ProgramRun run;
    bool started = false;
    frm_Main* frm = nullptr;
};

void chooseInPicker(QDialog& d, const QString& bez)
{
    auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
    list->setCurrentItem(list->findItems(bez, Qt::MatchExactly).value(0));
    d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
}

} // namespace

class tst_MainMenuRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rules as the menus and buttons show them, with stubs in every dialog slot: at once after
    // the class opened (no menu opened yet) and again when the menus open. Her database kept closed
    // for a reason written for her (a restore whose database could not be opened again) offers
    // nothing that reads or writes the stored classes; an open class keeps its own items.
    void statesTable_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("klaSt"); // 0: no class
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<int>("lochung");
        QTest::addColumn<QString>("states");
        // A fresh start has the delivered text-proposal bank, so proposals can be imported into it.
        QTest::newRow("no class") << false << false << 0 << 0 << 0 << 0
                                  << "111111 00000 11 00000 000011 11111111 11000 11";
        QTest::newRow("level 1, half-year 1")
            << false << false << 1 << 1 << 2 << 0 << "000000 11101 11 00000 111011 11000001 00110 11";
        QTest::newRow("level 2, half-year 2, pupils")
            << false << false << 2 << 2 << 2 << 1 << "000000 11111 11 11100 111111 11000001 00111 11";
        QTest::newRow("level 2, half-year 2, no pupils")
            << false << false << 2 << 2 << 0 << 0 << "000000 11111 11 00000 011011 11000001 00100 11";
        QTest::newRow("level 3, no pupils")
            << false << false << 3 << 2 << 0 << 0 << "000000 11111 11 10011 011011 11000001 00100 11";
        QTest::newRow("school data unreadable")
            << true << false << 0 << 0 << 0 << 0 << "000000 00000 11 00000 000011 11111111 00000 11";
        QTest::newRow("school data unreadable, class")
            << true << false << 2 << 2 << 2 << 0 << "000000 00000 11 11100 111011 11000001 00011 11";
        QTest::newRow("database kept closed")
            << false << true << 0 << 0 << 0 << 0 << "000000 00000 01 00000 000011 11111111 00000 11";
        QTest::newRow("database kept closed, class")
            << false << true << 2 << 2 << 2 << 1 << "000000 11111 11 11100 111111 11000001 00111 11";
    }
    void statesTable()
    {
        QFETCH(bool, failed);
        QFETCH(bool, closed);
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, pupils);
        QFETCH(int, lochung);
        QFETCH(QString, states);
        ErrorCatcher errors;
        Program p(failed);
        QVERIFY(p.started);
        QCOMPARE(p.frm->IsFailed(), failed);
        QStringList shown;
        p.frm->SetDialogSlots(stubSlots(shown));
        if (klaSt > 0) {
            p.openKla(klaSt, hj, pupils, lochung);
            QVERIFY(p.frm->ActiveZgnForm());
        }
        if (closed) {
            mod_Main::gobjApp->ZgnData()->ZgnDB()->Connection().KeepClosed(
                KalmoError(KalmoError::PathNotFound,
                           QStringLiteral("Die Sicherungskopie wurde wiederhergestellt, doch die "
                                          "Zeugnisdatenbank kann nicht geöffnet werden."),
                           QStringLiteral("cAPP")));
            p.frm->RefreshStates();
        }
        QCOMPARE(p.states(), states);
        p.openMenus();
        QCOMPARE(p.states(), states);
        // Only the unreadable school data were reported.
        QCOMPARE(errors.Count(), failed ? 1 : 0);
    }

    // An empty slot keeps its item and button off whatever the class allows; filling it offers it.
    void emptySlotsStayOff()
    {
        ErrorCatcher errors;
        Program p;
        QVERIFY(p.started);
        // The program fills the slots of the dialogs it has; here every slot starts empty.
        p.frm->SetDialogSlots(MainDialogSlots());
        p.openMenus();
        for (const char* item : {"mnuFormatLayout", "mnuFormatWap", "mnu_Einstellungen_Schule",
                                 "mnu_Einstellungen_KlaStandard", "mnu_Einstellungen_Opts"})
            QVERIFY2(!p.frm->Item(QString::fromLatin1(item))->isEnabled(), item);
        p.openKla(3, 2, 2, 1);
        p.openMenus();
        for (const char* item : {"mnu_Klasse_GrdxSchuesImp", "mnu_Klasse_GrdxNosImp", "mnuFormatZgnFonts",
                                 "mnuFormatZgnLayout", "mnuFormatMarg"})
            QVERIFY2(!p.frm->Item(QString::fromLatin1(item))->isEnabled(), item);
        QStringList shown;
        MainDialogSlots slots;
        slots.frmNotenImp = stubSlots(shown).frmNotenImp;
        p.frm->SetDialogSlots(slots);
        QVERIFY(p.frm->Item(QStringLiteral("mnu_Klasse_GrdxNosImp"))->isEnabled());
        QVERIFY(!p.frm->Item(QStringLiteral("mnu_Klasse_GrdxSchuesImp"))->isEnabled());
        p.frm->Item(QStringLiteral("mnu_Klasse_GrdxNosImp"))->trigger();
        QCOMPARE(shown, QStringList{"frmNotenImp"});
        QCOMPARE(errors.Count(), 0);
    }

    // The recent classes are offered while no class is open.
    void recentClassesFollowTheOpenClass()
    {
        ErrorCatcher errors;
        Program p(false, [] {
            RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("KlaList"), QStringLiteral("1"),
                                 QStringLiteral("20102011þ2þ3þ3a"));
        });
        QVERIFY(p.started);
        QAction* recent1 = p.frm->Item(QStringLiteral("mnu_Klasse_Recent1"));
        QVERIFY(recent1->isVisible());
        p.openMenus();
        QVERIFY(recent1->isEnabled());
        p.openKla(2, 2, 1);
        QVERIFY(!recent1->isEnabled());
        p.frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(recent1->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    // A shortcut acts by the rules of the moment of its key: Ctrl+O after the class was opened by
    // its button (no menu opened) shows no dialog, also when the item's state was left stale.
    void shortcutsActByTheStateOfTheirKey()
    {
        ErrorCatcher errors;
        Program p;
        QVERIFY(p.started);
        p.storeKla(2, 2, 2, QStringLiteral("2b"));
        QStringList dialogs;
        forms::ScopedAnswerer driver([&](QDialog& d) {
            dialogs << d.objectName();
            chooseInPicker(d, QStringLiteral("2b"));
        });
        p.frm->Button(QStringLiteral("tlbToolbar"), 2)->trigger();
        QCOMPARE(dialogs, QStringList{"frmKlaOpenDel"});
        ZgnFormWindow* form = p.frm->ZgnHost()->ActiveForm();
        QVERIFY(form);
        QVERIFY(!p.frm->Item(QStringLiteral("mnu_Klasse_oeffnen"))->isEnabled());
        QWidget* focus = form->focusWidget() ? form->focusWidget() : form;
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs.size(), 1);
        // Left enabled by something outside the rules, the item still does nothing on its key.
        p.frm->Item(QStringLiteral("mnu_Klasse_oeffnen"))->setEnabled(true);
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(p.frm->ZgnHost()->ActiveForm(), form);
        QCOMPARE(mod_Main::gobjApp->ZgnData()->KlasOpen()->Count(), 1);

        // Ctrl+C right after selecting text, without the edit menu opened since.
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("ed_ZUNAME"));
        name->setFocus();
        QCoreApplication::processEvents();
        name->deselect();
        p.frm->RefreshStates();
        QVERIFY(!p.frm->Item(QStringLiteral("mnu_Bearbeiten_kopieren"))->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Name1"));

        // Once the class is closed, the same key opens the dialog.
        p.frm->Item(QStringLiteral("mnu_Klasse_schliessen"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!p.frm->ZgnHost()->ActiveForm());
        QTest::keyClick(p.frm, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs.size(), 2);
        QVERIFY(p.frm->ZgnHost()->ActiveForm());
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(tst_MainMenuRules)
#include "tst_MainMenuRules.moc"
