#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "core/clsSettingsOpt.h"
#include "mainwindow/frm_Main.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"
#include "support/TextFormStandIn.h"
#include "textbank/TextWndHost.h"

#include <QDir>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>

// The main window's text menu, text toolbar and navigation options, with a stand-in for the report
// form that tells the focus.
class TestFrmMainTexte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textCommands()
    {
        ErrorCatcher errors;
        ProgramRun run;
        // The text databases and the stored TextDB choice are put in place before run.Start(), so
        // that the starting program can find them. The check for two database entries further down
        // relies on both files.
        const QString folder = run.DataDir() + QStringLiteral("Texte");
        TextBankFixture bank(folder, QStringLiteral("Eigene.qmt"));
        const int k = bank.AddKrit(1, 1, QStringLiteral("Arbeitsverhalten"));
        // The two texts share criterion and grade and differ in wording and in the last argument,
        // 12 and 13. After the descending sort further down the second must stand in row 0, with £
        // shown as Tim.
        bank.AddText(1, k, 2, QStringLiteral("£ arbeitet."), QStringLiteral("£ arbeitet."), 12);
        bank.AddText(1, k, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft."), 13);
        bank.CreateOther(QStringLiteral("Schule.qmt"));
        RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"),
                             QStringLiteral("Eigene"));
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        TextWndHost* host = frm->TextWnds();
        QAction* textFenster = frm->Item(QStringLiteral("mnu_Ansicht_TextFenster"));

        // No report form: the text items and buttons are off, and Ctrl+T does nothing.
        frm->RefreshTextCmds();
        QVERIFY(!textFenster->isEnabled());
        QVERIFY(!frm->Button(QStringLiteral("tlbTexte"), 1)->isEnabled());
        // A shortcut is matched only in the active window. Without the wait, the check that
        // nothing opened could pass merely because the key press went nowhere.
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        QTest::keyClick(frm, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!host->IsWndTexteShown());

        // A form with the focus in a text area: Ctrl+T opens the picker.
        TextFormStandIn form;
        TextWndHost::Frame frame = form.frame();
        // Only the report form's side is faked: the main window and these three members come from
        // the frame already installed. They must be copied before SetFrame replaces that frame.
        frame.MainWindow = frm;
        frame.IsTextDBExist = host->GetFrame().IsTextDBExist;
        frame.TextCmdsChanged = host->GetFrame().TextCmdsChanged;
        frame.TextButton2 = host->GetFrame().TextButton2;
        host->SetFrame(frame);
        // No real focus has moved, so the host is told by hand. The same menu item that was off
        // above must be on straight after this call.
        host->RefreshAfterFocusChanged(2);
        QVERIFY(textFenster->isEnabled());
        QVERIFY(frm->Button(QStringLiteral("tlbTexte"), 2)->isEnabled());
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm));
        QTest::keyClick(frm, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(host->IsWndTexteShown());
        frm->Button(QStringLiteral("tlbTexte"), 2)->trigger();
        QVERIFY(host->IsWndTextNrEingShown());
        // The number window stands just below the button that opened it.
        QWidget* button = frm->Toolbar(QStringLiteral("texte"))
                              ->widgetForAction(frm->Button(QStringLiteral("tlbTexte"), 2));
        // A button pushed into the toolbar's overflow has no useful position, so its visibility is
        // checked before its place is used.
        QVERIFY(button && button->isVisible());
        // For a button 24 pixels high the expected corner is its local point (0, 25), mapped to
        // the screen. frameGeometry() counts the window's frame too, so it is the outer corner
        // that is compared.
        QCOMPARE(host->NumberWindow()->frameGeometry().topLeft(),
                 button->mapToGlobal(QPoint(0, button->height() + 1)));
        auto* grid = host->Picker()->findChild<QTableWidget*>(QStringLiteral("grdTexte"));
        QCOMPARE(grid->columnCount(), 2);

        // The number and order items reach the open picker.
        frm->Item(QStringLiteral("mnu_Texte_NrAnzeigen"))->trigger();
        QVERIFY(!frm->Item(QStringLiteral("mnu_Texte_NrAnzeigen"))->isChecked());
        QCOMPARE(grid->columnCount(), 1);
        frm->Item(QStringLiteral("mnu_Texte_SortDown"))->trigger();
        QVERIFY(frm->Item(QStringLiteral("mnu_Texte_SortDown"))->isChecked());
        QVERIFY(!frm->Item(QStringLiteral("mnu_Texte_SortUp"))->isChecked());
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Tim hilft."));

        // Another text database closes both windows and is kept for the next use.
        const QList<QAction*> dbs = frm->Menu(QStringLiteral("mnu_Texte_DB"))->actions();
        QCOMPARE(dbs.size(), 2);
        QCOMPARE(dbs[1]->text(), QStringLiteral("Schule"));
        dbs[1]->trigger();
        QVERIFY(!host->IsWndTexteShown() && !host->IsWndTextNrEingShown());
        QVERIFY(dbs[1]->isChecked() && !dbs[0]->isChecked());
        QCOMPARE(mod_Main::gobjApp->Settings()->TextDB(), QStringLiteral("Schule"));
        // Carries out at once, for every receiver, the deletions that deleteLater has put off, so
        // that a use of an already deleted window would show up in the steps below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The checked one again changes nothing.
        dbs[1]->trigger();
        // A lone checkable action would lose its tick on a second trigger; here it has to stay.
        QVERIFY(dbs[1]->isChecked());

        // The tool windows close with the others.
        host->ShowWndTexte();
        QVERIFY(host->IsWndTexteShown());
        frm->CloseToolWnds();
        QVERIFY(!host->IsWndTexteShown());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(errors.Count(), 0);
    }

    // "Textvorschläge-Fenster beibehalten" counts only with "Textbereich beibehalten".
    void navigationOptions()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        frm_Main* frm = run.Window();
        clsSettingsOpt* opt = mod_Main::gobjApp->Settings()->Optionen();
        QAction* toField = frm->Item(QStringLiteral("mnu_Einstellungen_NavToField"));
        QAction* wnds = frm->Item(QStringLiteral("mnu_Einstellungen_NavTexteOn"));
        frm->Item(QStringLiteral("mnu_Einstellungen_NavNoteOn"))->trigger();
        QVERIFY(opt->NavTextNoteSaved());
        toField->trigger();
        QVERIFY(opt->NavToField());
        QVERIFY(wnds->isEnabled());
        wnds->trigger();
        QVERIFY(opt->NavTextWndsOn());
        toField->trigger();
        QVERIFY(!opt->NavToField());
        QVERIFY(!wnds->isEnabled());
        QVERIFY(!wnds->isChecked());
        // Switching off the first option unticks and disables the dependent item, but its own
        // setting stays true, so the choice is not lost.
        QVERIFY(opt->NavTextWndsOn());
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(TestFrmMainTexte)
#include "tst_frm_MainTexte.moc"
