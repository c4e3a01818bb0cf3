/*
 * Triggers two menu items of a main window opened on the text fixture and checks by object name
 * which dialog each one brings up, and that no error is caught on the way.
 */
#include "mainwindow/frm_Main.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"

#include <QAction>
#include <QDialog>

// The text-proposal bank's windows on the main window's items, run as the menu runs them.
class tst_TextBankCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("manager") << "mnu_Texte_bearbeiten"
                                 << "frmTexteMan";
        QTest::newRow("import") << "mnu_Klasse_Daten_TxtImport"
                                << "frmTexteImp";
    }
    void itemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        TextAppFixture fx;
        fx.Open();
        frm_Main main;
        QVERIFY(main.HasCommand(item));
        QStringList shown;
        // Set up before the trigger, so that the callback notes the name of a dialog while the
        // command runs.
        ErrorCatcher errors(nullptr, [&](QDialog& d) { shown << d.objectName(); });
        QAction* action = main.Item(item);
        QVERIFY(action);
        // A disabled action can ignore trigger(), so the result must not hang on the state the
        // window gave the item.
        action->setEnabled(true);
        action->trigger();
        // Comparing the whole list fails on no dialog, on a different one and on a second one
        // after the right one.
        QCOMPARE(shown, QStringList{window});
        QCOMPARE(errors.Places(), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_TextBankCommands)
#include "tst_TextBankCommands.moc"
