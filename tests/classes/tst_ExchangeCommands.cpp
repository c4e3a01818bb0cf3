/*
 * Triggers commands of the main window and checks which dialog opens, that the class import is
 * there only with an assistant factory set, and that a continued class reaches the opener. The
 * dialogs are met in the callback of an ErrorCatcher, which has to exist before the command is
 * triggered. The assistant factory is static state shared by the tests, so the one that sets it
 * also takes it back.
 */
#include "app/clsApp.h"
#include "classes/ExchangeCommands.h"
#include "classes/ExchangeRows.h"
#include "core/mod_Main.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/controls/ImpKlasAssistant.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// The least an assistant can be: its steps do nothing and it names no classes, enough for the
// import dialog to open.
class NoAssistant : public ImpKlasAssistant {
public:
    using ImpKlasAssistant::ImpKlasAssistant;
    void Init(const QString&, const QString&, const QString&, const QString&) override {}
    void ShowNextStep() override {}
    void ShowPrevStep() override {}
    std::optional<Collection<qint32>> ImpKlasIDs() const override { return std::nullopt; }
};
} // namespace

// The dialogs of continuing, issue dates, exchange, backup and restore on the main window's commands.
class tst_ExchangeCommands : public QObject {
    Q_OBJECT

    static QString runCommand(frm_Main& main, const QString& item)
    {
        QString shown;
        ErrorCatcher errors(nullptr, [&](QDialog& d) { shown = d.objectName(); });
        // Enabled by hand, so that the result does not depend on the state the window gave the
        // command.
        main.SetEnabled(item, true);
        main.Item(item)->trigger();
        // Errors come before the dialog's name: the comparison then fails and prints where they
        // arose. With neither error nor dialog the result is empty.
        return errors.Count() ? errors.Places().join(QLatin1Char(',')) : shown;
    }

private Q_SLOTS:
    void eachCommandShowsItsDialog_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("continue") << "mnu_Klasse_forts"
                                  << "frmKlaForts";
        QTest::newRow("issue dates") << "mnu_Einstellungen_Date"
                                     << "frmEinstZgnDate";
        QTest::newRow("export") << "mnu_Klasse_Daten_Export"
                                << "frmKlaExp";
        QTest::newRow("send") << "mnu_Klasse_Daten_Send"
                              << "frmKlasSend";
        QTest::newRow("standards export") << "mnu_Klasse_Daten_StaExport"
                                          << "frmEinstExp";
        QTest::newRow("standards import") << "mnu_Klasse_Daten_StaImport"
                                          << "frmEinstImp";
        QTest::newRow("backup") << "mnu_Tools_Daten_Backup"
                                << "dlg_Backup";
        QTest::newRow("restore") << "mnu_Tools_Daten_Rebuild"
                                 << "dlg_BackupRebuild";
    }

    void eachCommandShowsItsDialog()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        AppFixture app;
        frm_Main main;
        // A command that is missing fails here, before Item is asked for it.
        QVERIFY(main.HasCommand(item));
        QCOMPARE(runCommand(main, item), dialog);
    }

    void classImportNeedsTheAssistant()
    {
        AppFixture app;
        {
            // In a block of its own, so that this window is gone before the factory is set; the
            // command's presence is tested on a window built without a factory and on one built
            // with it.
            frm_Main main;
            QVERIFY(!main.HasCommand(QStringLiteral("mnu_Klasse_Daten_Import")));
        }
        ImpKlasAssistant::SetFactory([](QWidget* p) { return new NoAssistant(p); });
        frm_Main main;
        QVERIFY(main.HasCommand(QStringLiteral("mnu_Klasse_Daten_Import")));
        QCOMPARE(runCommand(main, QStringLiteral("mnu_Klasse_Daten_Import")), QStringLiteral("frmKlaImp"));
        // Back to no factory, as the other tests expect to start.
        ImpKlasAssistant::SetFactory(nullptr);
    }

    void continuedClassGoesToTheOpener()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        frm_Main main;
        QList<qint32> opened;
        // Registers the commands with an opener that only notes the id it gets.
        ExchangeCommands::Register(main, [&](qint32 id) { opened << id; });
        // Takes the first class in the list, here the only one added by the test, and presses OK.
        ErrorCatcher errors(nullptr, [](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            list->setCurrentItem(list->topLevelItem(0));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        main.SetEnabled(QStringLiteral("mnu_Klasse_forts"), true);
        main.Item(QStringLiteral("mnu_Klasse_forts"))->trigger();
        QCOMPARE(errors.Count(), 0);
        // Class "3a" was added with 1 as its last number; the continued one is looked up with 2
        // and the rest unchanged. Comparing whole lists also shows that the opener was called
        // exactly once.
        QCOMPARE(opened, QList<qint32>{app.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20132014, 2)});
    }
};

KALMORA_TEST_MAIN(tst_ExchangeCommands)
#include "tst_ExchangeCommands.moc"
