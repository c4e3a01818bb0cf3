#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "dblib/basDBSchema.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace {

QString machine(const QString& name)
{
    return RegistryFiles::DiskValue(RegistryRoot::LocalMachine, QString(), name);
}

void storePlacement(const QString& maximized, const QStringList& four = {})
{
    RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("WndIsMaximized"), maximized);
    const QStringList names = {QStringLiteral("WndLeft"), QStringLiteral("WndTop"),
                               QStringLiteral("WndWidth"), QStringLiteral("WndHeight")};
    for (int i = 0; i < four.size(); ++i)
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), names[i], four[i]);
}

QStringList storedPlacement()
{
    return {machine(QStringLiteral("WndIsMaximized")), machine(QStringLiteral("WndLeft")),
            machine(QStringLiteral("WndTop")), machine(QStringLiteral("WndWidth")),
            machine(QStringLiteral("WndHeight"))};
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<bool>("openMaximized");
        QTest::addColumn<QString>("closeAs");
        QTest::addColumn<QStringList>("expected");
        const QStringList kept = {QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("4")};
        QTest::newRow("normal, closed normal")
            << false << "normal" << QStringList{"0", "1500", "1200", "9000", "6000"};
        QTest::newRow("normal, closed maximized")
            << false << "maximized" << QStringList{"1", "1", "2", "3", "4"};
        QTest::newRow("maximized, closed maximized") << true << "maximized" << kept;
        QTest::newRow("normal, closed minimized")
            << false << "minimized" << QStringList{"0", "1", "2", "3", "4"};
    }
    void placement()
    {
        QFETCH(bool, openMaximized);
        QFETCH(QString, closeAs);
        QFETCH(QStringList, expected);
        ErrorCatcher errors;
        ProgramRun run;
        if (openMaximized)
            storePlacement(QStringLiteral("7"), {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4")});
        else
            storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                                 QStringLiteral("9000"), QStringLiteral("6000")});
        // A stored "7" is not "1": the window opens in normal state.
        if (openMaximized)
            storePlacement(QStringLiteral("1"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QCOMPARE(frm->isMaximized(), openMaximized);
        if (!openMaximized) {
            QCOMPARE(frm->pos(), QPoint(100, 80));
            QCOMPARE(frm->size(), QSize(600, 400));
            // The placement values are not written again until the close.
            storePlacement(QStringLiteral("0"), {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4")});
            if (closeAs == QLatin1String("normal"))
                storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                                     QStringLiteral("9000"), QStringLiteral("6000")});
        } else {
            storePlacement(QStringLiteral("7"), {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("4")});
        }
        if (closeAs == QLatin1String("maximized"))
            frm->showMaximized();
        else if (closeAs == QLatin1String("minimized"))
            frm->showMinimized();
        run.Close();
        QCOMPARE(storedPlacement(), expected);
        QCOMPARE(errors.Count(), 0);
    }

    void closeOpenCycleKeepsGeometry()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                             QStringLiteral("9000"), QStringLiteral("6000")});
        for (int i = 0; i < 3; ++i) {
            QVERIFY(run.Start());
            QCOMPARE(run.Window()->geometry().size(), QSize(600, 400));
            QCOMPARE(run.Window()->pos(), QPoint(100, 80));
            run.Close();
        }
        QCOMPARE(storedPlacement(), (QStringList{"0", "1500", "1200", "9000", "6000"}));
    }

    void toolbarsSwitchedOffStayOff()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->Toolbar(QStringLiteral("texte"))->isVisible());
        frm->Item(QStringLiteral("mnuAnsTlbTexte"))->trigger();
        frm->Item(QStringLiteral("mnu_Ansicht_Statusbar"))->trigger();
        QVERIFY(!frm->Toolbar(QStringLiteral("texte"))->isVisible());
        QVERIFY(!frm->statusBar()->isVisible());
        run.Close();
        QVERIFY(run.Start());
        frm = run.Window();
        QVERIFY(!frm->Toolbar(QStringLiteral("texte"))->isVisible());
        QVERIFY(frm->Toolbar(QStringLiteral("standard"))->isVisible());
        QVERIFY(!frm->statusBar()->isVisible());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ansicht_Statusbar"))->isChecked());
        frm->Menu(QStringLiteral("mnuAns"))->aboutToShow();
        QVERIFY(!frm->Item(QStringLiteral("mnuAnsTlbTexte"))->isChecked());
        QVERIFY(frm->Item(QStringLiteral("mnuAnsTlbEdit"))->isChecked());
        QCOMPARE(errors.Count(), 0);
    }

    void bandRowsAndWidthsSurviveRestart()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("1500"), QStringLiteral("1200"),
                                             QStringLiteral("15000"), QStringLiteral("6000")});
        QVERIFY(run.Start());
        QVERIFY(!run.Window()->toolBarBreak(run.Window()->Toolbar(QStringLiteral("edit"))));
        run.Close();
        const auto ans = [](const char* name) {
            return RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                                            QString::fromLatin1(name));
        };
        QVERIFY(ans("TlbStndWidth").toDouble() > 0);
        QCOMPARE(ans("IsTlbEditNewRow"), QStringLiteral("0"));

        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Ansicht"),
                             QStringLiteral("IsTlbEditNewRow"), QStringLiteral("1"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->toolBarBreak(frm->Toolbar(QStringLiteral("edit"))));
        QVERIFY(!frm->toolBarBreak(frm->Toolbar(QStringLiteral("texte"))));
        // The stored widths do not keep the window from being made narrower.
        QVERIFY(frm->minimumSizeHint().width() < frm->width());
        run.Close();
        QCOMPARE(ans("IsTlbEditNewRow"), QStringLiteral("1"));
        QCOMPARE(errors.Count(), 0);
    }

    void menusAndCommandSlots()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        // Working now.
        for (const char* name :
             {"mnu_Klasse_beenden", "mnuToolsLogin", "mnu_Tools_Datenbank_Repair", "mnu_Info_Programm",
              "mnu_Help_All", "mnu_Help_Index", "mnuHelpQuickstart", "mnu_Ansicht_Statusbar"})
            QVERIFY2(frm->Item(QString::fromLatin1(name))->isEnabled(), name);
        // Present with caption and shortcut, disabled while their slot is empty (the class dialogs
        // fill this one; it is emptied here to see that).
        frm->SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), nullptr);
        QAction* open = frm->Item(QStringLiteral("mnu_Klasse_oeffnen"));
        QCOMPARE(open->text(), QStringLiteral("&Öffnen..."));
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QVERIFY(!open->isEnabled());
        QAction* button2 = frm->Button(QStringLiteral("tlbToolbar"), 2);
        QCOMPARE(button2->toolTip(), QStringLiteral("Klasse öffnen"));
        QVERIFY(!button2->isEnabled());
        QCOMPARE(frm->Button(QStringLiteral("tlbToolbar"), 21)->toolTip(),
                 QStringLiteral("Vergleichszeugnis suchen und anzeigen"));
        QVERIFY(frm->Button(QStringLiteral("tlbToolbar"), 4)->isSeparator());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ausgabe_Zgn"))->isEnabled());
        QVERIFY(frm->Item(QStringLiteral("mnu_Ausgabe"))->isEnabled());

        // A connected slot enables the item and the button (the state allows both without a class);
        // the state code can still switch it off.
        int opened = 0;
        frm->SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), [&] { ++opened; });
        QVERIFY(open->isEnabled());
        QVERIFY(button2->isEnabled());
        open->trigger();
        button2->trigger();
        QCOMPARE(opened, 2);
        frm->SetEnabled(button2, false);
        QVERIFY(!button2->isEnabled());
        frm->SetTlbAndMnuForKlaClosed();
        QVERIFY(button2->isEnabled());
        // Button 3 stays off without a class even with a command.
        frm->SetCommand(QStringLiteral("mnu_Einstellungen_Klasse"), [] {});
        QVERIFY(!frm->Button(QStringLiteral("tlbToolbar"), 3)->isEnabled());
        frm->SetCommand(QStringLiteral("mnu_Klasse_oeffnen"), nullptr);
        QVERIFY(!open->isEnabled());

        // "&Beenden" ends the program.
        frm->Item(QStringLiteral("mnu_Klasse_beenden"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run.Window());
        QVERIFY(!mod_Main::gobjApp);
        QCOMPARE(errors.Count(), 0);
    }

    void textDatabaseMenu()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString folder = run.DataDir() + QStringLiteral("Texte");
        QDir().mkpath(folder);
        basDBSchema::CreateTxtDB(folder + QStringLiteral("/Grundschule.2024.qmt"));
        basDBSchema::CreateTxtDB(folder + QStringLiteral("/Eigene.qmt"));
        RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"),
                             QStringLiteral("Grundschule.2024"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->IsTextDBExist());
        const QList<QAction*> items = frm->Menu(QStringLiteral("mnu_Texte_DB"))->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("Eigene"));
        QCOMPARE(items[1]->text(), QStringLiteral("Grundschule.2024"));
        QVERIFY(!items[0]->isChecked());
        QVERIFY(items[1]->isChecked());
        QCOMPARE(frm->Panel(QStringLiteral("TextDB"))->text(), QStringLiteral("Grundschule.2024.qmt"));
        QCOMPARE(errors.Count(), 0);
    }

    void recentClassesAndCopyMode()
    {
        ErrorCatcher errors;
        ProgramRun run;
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("KlaList"), QStringLiteral("1"),
                             QStringLiteral("20102011þ2þ3þ3a"));
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                             QStringLiteral("PrnModeKopie"), QStringLiteral("3"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->Item(QStringLiteral("mnu_Klasse_trenn5"))->isVisible());
        QAction* recent1 = frm->Item(QStringLiteral("mnu_Klasse_Recent1"));
        QVERIFY(recent1->isVisible());
        QCOMPARE(recent1->text(), QStringLiteral("&1:   Klasse 3a  -  2. Halbjahr  -  2010 / 2011"));
        QVERIFY(recent1->isEnabled()); // it opens its class
        QVERIFY(!frm->Item(QStringLiteral("mnu_Klasse_Recent2"))->isVisible());
        QVERIFY(frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->isChecked());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_OpPandC"))->isChecked());
        frm->SetMnuKopieMode(9);
        QVERIFY(frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_OpP"))->isChecked());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Ausgabe_Kopie_TpP"))->isChecked());
        QCOMPARE(errors.Count(), 0);
    }

    void compactionFromMenuReconnects()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        // The delivered text-proposal bank of the first start is compacted after the database.
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Die Zeugnisdatenbank wurde erfolgreich komprimiert."));
        QCOMPARE(
            errors.Boxes().last().text,
            QStringLiteral("Die Textdatenbank  'Kalmora-Text-DB-7.qmt'  wurde erfolgreich komprimiert."));
        QVERIFY(mod_Main::gobjApp->ZgnData());
        QVERIFY(mod_Main::gobjApp->ZgnData()->IsDBOpen());
        QVERIFY(mod_Main::ReadSchulData());
        QCOMPARE(errors.Count(), 0);
    }

    // On an 800-pixel-wide window the status bar's panels give way, the date at its right end stays
    // whole.
    void statusBarDateWholeAt800Pixels()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("0"), QStringLiteral("0"),
                                             QStringLiteral("12000"), QStringLiteral("9000")});
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        frm->resize(800, 600);
        QVERIFY(QTest::qWaitForWindowExposed(frm));
        QCOMPARE(frm->width(), 800);
        auto* date = frm->statusBar()->findChild<QLabel*>(QStringLiteral("stbDatum"));
        QVERIFY(date);
        const int textWidth = date->fontMetrics().horizontalAdvance(date->text()) + 2 * date->frameWidth();
        QVERIFY2(date->width() >= textWidth, qPrintable(QString::number(date->width())));
        const QRect inBar(date->mapTo(frm->statusBar(), QPoint(0, 0)), date->size());
        QVERIFY(frm->statusBar()->rect().contains(inBar));
        QVERIFY(frm->statusBar()->grab().save(
            QDir::temp().filePath(QStringLiteral("kalmora_statusbar_800.png"))));
        QCOMPARE(errors.Count(), 0);
    }

    void screenshots()
    {
        ErrorCatcher errors;
        ProgramRun run;
        storePlacement(QStringLiteral("0"), {QStringLiteral("300"), QStringLiteral("300"),
                                             QStringLiteral("15000"), QStringLiteral("9000")});
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        QVERIFY(frm->grab().save(QDir::temp().filePath(QStringLiteral("kalmora_frm_Main.png"))));
        for (const char* menu : {"mnu_Klasse", "mnu_Ausgabe", "mnuExtras"}) {
            QMenu* m = frm->Menu(QString::fromLatin1(menu));
            m->adjustSize();
            QVERIFY(m->grab().save(
                QDir::temp().filePath(QStringLiteral("kalmora_%1.png").arg(QString::fromLatin1(menu)))));
        }
    }
};

KALMORA_TEST_MAIN(TestFrmMain)
#include "tst_frm_Main.moc"
