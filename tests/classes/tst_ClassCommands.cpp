/*
 * Triggers class menu actions on a real main window and checks what they leave in the database,
 * the open classes and the recent list. Each test builds an AppFixture first, stores its classes,
 * then creates the form and an ErrorCatcher whose callbacks operate the dialogs while the command
 * runs. The pupil list and class setup are called directly on ClassCommands instead of through the
 * menu. After the commands, an empty list of error places is expected before the stored results
 * are compared.
 */
#include "app/clsApp.h"
#include "classes/ClassCommands.h"
#include "core/clsRecObjects.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "mainwindow/frm_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The class commands of the main window's class menu, run as the menu runs them.
class tst_ClassCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newClassIsOpenedOrReleased_data();
    void newClassIsOpenedOrReleased();
    void openHandsTheChosenClassOver();
    void deleteUpdatesTheRecentClasses();
    void pupilListAndSetupOfTheOpenClass();
};

namespace {
// Needs a dialog that has both lvwKlas and cmdOk, since the found pointers are used at once.
// Without an exact match value(0) gives a null item, so no row is current when OK is clicked.
void chooseInPicker(QDialog& d, const QString& bez)
{
    auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
    list->setCurrentItem(list->findItems(bez, Qt::MatchExactly).value(0));
    d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
}
} // namespace

// Qt Test pairs this with the test by the _data suffix, and the column name must equal the
// variable in QFETCH.
void tst_ClassCommands::newClassIsOpenedOrReleased_data()
{
    QTest::addColumn<bool>("withOpener");
    QTest::newRow("main window opens it") << true;
    QTest::newRow("the main window's own opener") << false;
}

void tst_ClassCommands::newClassIsOpenedOrReleased()
{
    QFETCH(bool, withOpener);
    AppFixture app;
    // Declared after the fixture, so the form is destroyed before the application objects it works
    // with.
    frm_Main main;
    QList<qint32> opened;
    // Without this call nothing can write to the list, so the second data row expects it to stay
    // empty.
    if (withOpener)
        ClassCommands::Register(main, [&](qint32 id) { opened << id; });
    QVERIFY(main.Item(QStringLiteral("mnu_Klasse_neu"))->isEnabled());
    ErrorCatcher errors(nullptr, [](QDialog& d) {
        // A failed QCOMPARE leaves only this lambda: the test is marked as failed, but the OK
        // click below is skipped.
        QCOMPARE(d.objectName(), QStringLiteral("frmKlaNew"));
        // Combo box indexes start at 0, so 2 picks the third entry, here level 3.
        d.findChild<QComboBox*>(QStringLiteral("cboKlaSt"))->setCurrentIndex(2);
        d.findChild<QComboBox*>(QStringLiteral("cboHj"))->setCurrentIndex(0);
        d.findChild<QLineEdit*>(QStringLiteral("txtKlaBez"))->setText(QStringLiteral("3a"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    main.Item(QStringLiteral("mnu_Klasse_neu"))->trigger();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(app.Db().Count("tbKlas"), 1);
    const int id = app.Db().Conn().ExecuteScalar(QStringLiteral("SELECT Klassen_ID FROM tbKlas")).toInt();
    QCOMPARE(opened, withOpener ? QList<qint32>{id} : QList<qint32>{});
    // Either way the class is held: the main window opens a class of level 3 in its form.
    QVERIFY(app.ZgnData()->KlasOpen()->IsHeld(id));
}

void tst_ClassCommands::openHandsTheChosenClassOver()
{
    AppFixture app;
    StoreKla(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
    // The second of two classes is chosen, so an opener that just took the first one would fail
    // the comparison.
    const int kla = StoreKla(app.Db(), QStringLiteral("4b"), 4, 20132014, 2);
    frm_Main main;
    QList<qint32> opened;
    ClassCommands::Register(main, [&](qint32 id) { opened << id; });
    ErrorCatcher errors(nullptr, [](QDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Klasse öffnen"));
        chooseInPicker(d, QStringLiteral("4b"));
    });
    main.Item(QStringLiteral("mnu_Klasse_oeffnen"))->trigger();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(opened, QList<qint32>{kla});
    QVERIFY(app.ZgnData()->KlasOpen()->IsHeld(kla));
}

void tst_ClassCommands::deleteUpdatesTheRecentClasses()
{
    AppFixture app;
    StoreKla(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
    StoreKla(app.Db(), QStringLiteral("4b"), 4, 20132014, 2);
    clsRecObjects* recent = app.App()->Settings()->RecentObjects();
    // The order here is school year, half-year, level, while StoreKla takes the level first. Both
    // must describe the same class: 4b is level 4, half-year 2.
    recent->Add(20132014, 2, 4, QStringLiteral("4b"));
    recent->Add(20132014, 1, 3, QStringLiteral("3a"));
    frm_Main main;
    // The first callback answers message boxes with Yes, the second handles the picker.
    ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                        [](QDialog& d) {
                            QCOMPARE(d.windowTitle(), QStringLiteral("Klasse löschen"));
                            chooseInPicker(d, QStringLiteral("3a"));
                        });
    main.Item(QStringLiteral("mnu_Klasse_loeschen"))->trigger();
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(app.Db().Count("tbKlas"), 1);
    QCOMPARE(recent->Count(), 1);
    // Positions count from 1, so with one entry left this is the remaining class.
    QCOMPARE(recent->GetRecentKla(1)->KlBez(), QStringLiteral("4b"));
}

void tst_ClassCommands::pupilListAndSetupOfTheOpenClass()
{
    AppFixture app;
    const int id = StoreKla(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
    for (const char* name : {"Adler", "Berg", "Carl"})
        app.Db().AddSchue(id, name, "Anna");
    const auto klas = app.ZgnData()->KlasOpen();
    klas->AddNewFromDB(id);
    clsKla& kla = *klas->Item(id);
    // With Adler, Berg and Carl, position 2 is Berg, the row the list must show as selected.
    kla.Schues()->MoveToPos(2);
    frm_Main main;
    ErrorCatcher errors(nullptr, [](QDialog& d) {
        // One handler serves both dialogs: the pupil list is only inspected, and any other dialog
        // is taken as the class setup.
        if (d.objectName() == QLatin1String("frmSchuelerListe")) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Schülerliste   -   Klasse  3a"));
            const auto marked = d.findChild<QTreeWidget*>(QStringLiteral("lvwSchues"))->selectedItems();
            QCOMPARE(marked.size(), 1);
            QCOMPARE(marked[0]->text(1), QStringLiteral("Berg"));
            return;
        }
        d.findChild<QLineEdit*>(QStringLiteral("txtKlaLehrer"))->setText(QStringLiteral("Herr Özdemir"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    ClassCommands::ShowSchuelerListe(main, kla);
    QVERIFY(ClassCommands::ShowKlaEinst(main, kla));
    QCOMPARE(errors.Places(), QStringList());
    // Counting in the table shows that the new teacher was stored, not just changed in the held
    // object.
    QCOMPARE(app.Db().Count("tbKlas", "Klassenlehrer = 'Herr Özdemir'"), 1);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
KALMORA_TEST_MAIN(tst_ClassCommands)
#include "tst_ClassCommands.moc"
