/*
 * Tests the report layout dialog on its own and the printing hint mainly through the running main
 * window. The layout tests load a stored class, change controls, click OK and compare the dialog,
 * the class object and its row. The hint tests start the program, write the setting that can
 * switch the hint off, open a class and record the names of the dialogs that come up. Setting,
 * class and dialog handler must be ready before OpenKla, since opening is what brings up the hint.
 * The last test shows the hint dialog directly and looks at its test page.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "mainwindow/frm_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "settings/NotationList.h"
#include "settings/PagePreview.h"
#include "settings/frmFormZgnLayout.h"
#include "settings/frmKlaSt12HinwMarg.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>

using print::PrintOp;

namespace {

// Warns with the name before returning null, so the log still tells which control was missing when
// the caller then uses the pointer.
template <class T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}
// Works on the common base of push buttons, radio buttons and check boxes. Qt ignores click() on a
// disabled button, so such a click shows up only in the comparisons that follow it.
void click(QWidget& w, const char* name)
{
    child<QAbstractButton>(w, name)->click();
}

// A stored class held open in the facade, its columns set as given.
clsKla* openKla(AppFixture& app, int klaSt, int hj, const QString& set = QString())
{
    const int id = StoreKla(app.Db(), QStringLiteral("%1a").arg(klaSt), klaSt, 20102011, hj);
    // Has to come before the class is loaded, because the object takes its values from the row at
    // that moment.
    if (!set.isEmpty())
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET %1 WHERE Klassen_ID = ?").arg(set), {id});
    app.ZgnData()->KlasOpen()->AddNewFromDB(id);
    return app.ZgnData()->KlasOpen()->Item(id).get();
}

// Returns paper format, punching and margin in the same order as the lists in the test tables, so
// they can be compared directly. They come from the row, not from the class object.
QList<int> storedMargins(AppFixture& app, const clsKla* kla)
{
    ado::Recordset rs = app.Db().Conn().OpenRecordset(
        QStringLiteral("SELECT PapierFormat, Lochung_Typ, Rand_Aussen FROM tbKlas WHERE Klassen_ID = ?"),
        {kla->KlaID()});
    return {rs.Value(QStringLiteral("PapierFormat")).toInt(), rs.Value(QStringLiteral("Lochung_Typ")).toInt(),
            rs.Value(QStringLiteral("Rand_Aussen")).toInt()};
}

// Uses the same root and name as the tests that write the setting with RegistryFiles::Store; the
// two must be changed together.
QString hintSetting()
{
    return RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QString(),
                                    QStringLiteral("HideInfoKla12Margin"));
}

} // namespace

// Every slot with the ending _data must keep the name of the test it feeds, as Qt Test pairs the
// two by name alone.
class tst_KlaLayoutHint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paperFormat_data();
    void paperFormat();
    void notationsAndDistance();
    void lastLevelKeepsItsWords();
    void lowerLevelsKeepTheirDistance();
    void failedStoreKeepsDialogAndClass();
    void standardOfAnotherGroupKeepsTheNotation();

    void hintShownOnlyForTheSmallMargin_data();
    void hintShownOnlyForTheSmallMargin();
    void hintEscapeLeadsToTheMargins();
    void hintTestPageKeepsItOpen();
};

// --- report layout ----------------------------------------------------------------------------------

void tst_KlaLayoutHint::paperFormat_data()
{
    QTest::addColumn<int>("klaSt");
    QTest::addColumn<int>("hj");
    QTest::addColumn<QList<int>>("before"); // paper format, punching, margin
    QTest::addColumn<QList<int>>("clicks"); // paper-format buttons clicked in turn
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("changed");
    // Going to A4 drops the outer punching with its 25 mm and sets inner punching with 15 mm.
    QTest::newRow("A5 level 3, second half-year, to A4")
        << 3 << 2 << QList<int>{0, 2, 25} << QList<int>{1} << QList<int>{1, 1, 15} << true;
    // The reverse way: level 3 in the second half-year gets outer punching and 25 mm on A5.
    QTest::newRow("back to A5") << 3 << 2 << QList<int>{1, 1, 15} << QList<int>{0} << QList<int>{0, 2, 25}
                                << true;
    // The same level in the first half-year gets neither punching nor margin, so the half-year
    // counts as well as the level.
    QTest::newRow("level 3, first half-year, to A5")
        << 3 << 1 << QList<int>{1, 1, 15} << QList<int>{0} << QList<int>{0, 0, 0} << true;
    // Level 1 gets inner punching with 6 mm on A5, the smallest margin among these rows apart from
    // none.
    QTest::newRow("level 1 to A5") << 1 << 2 << QList<int>{1, 1, 15} << QList<int>{0} << QList<int>{0, 1, 6}
                                   << true;
    // The class's own 9 mm must survive. A reset on each click would end with outer punching and
    // 25 mm, as in the second row.
    QTest::newRow("A5 to A4 and back changes nothing")
        << 3 << 2 << QList<int>{0, 1, 9} << QList<int>{1, 0} << QList<int>{0, 1, 9} << false;
}

// A new paper format resets punching and margin by the margin rules, compared with the format the
// class had when the dialog opened.
void tst_KlaLayoutHint::paperFormat()
{
    QFETCH(int, klaSt);
    QFETCH(int, hj);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, after);
    QFETCH(bool, changed);
    AppFixture app;
    clsKla* kla = openKla(app, klaSt, hj,
                          QStringLiteral("PapierFormat = %1, Lochung_Typ = %2, Rand_Aussen = %3")
                              .arg(before[0])
                              .arg(before[1])
                              .arg(before[2]));
    ErrorCatcher errors;
    frmFormZgnLayout dlg;
    dlg.Init(kla);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Zeugnislayout"));
    QVERIFY(child<QRadioButton>(dlg, before[0] ? "optPapierFormat_1" : "optPapierFormat_0")->isChecked());
    // The buttons are clicked one by one with the dialog open, so the dialog sees each change and
    // not just the last.
    for (int c : clicks)
        click(dlg, c ? "optPapierFormat_1" : "optPapierFormat_0");
    click(dlg, "cmdOk");
    QVERIFY(!dlg.isVisible());
    QVERIFY(!dlg.IsCanceled());
    // True only if the format at OK differs from the one at opening; two clicks that cancel each
    // other out leave it false.
    QCOMPARE(dlg.IsPapierFormatChanged(), changed);
    QCOMPARE(QList<int>({kla->PapierFormat(), kla->LochungTyp(), kla->RandAussen()}), after);
    // The row must agree with the object, which shows that OK stored the class and did not just
    // set it.
    QCOMPARE(storedMargins(app, kla), after);
    QCOMPARE(errors.Count(), 0);
}

// Notation 5 selects the third of the seven entries and the last stores 9; the subject line distance
// shows in millimetres and steps within 6,0 to 20,0 mm.
void tst_KlaLayoutHint::notationsAndDistance()
{
    AppFixture app;
    // The distance is kept in tenths of a millimetre: 85 is shown as 8,5 mm, and one step up makes
    // 86 or 8,6 mm.
    clsKla* kla = openKla(
        app, 3, 2, QStringLiteral("Notenbezeichnungsart = 5, FasDist = 85, \"Fächernoten_Align\" = 2"));
    frmFormZgnLayout dlg;
    dlg.Init(kla);
    dlg.show();
    auto* list = child<QComboBox>(dlg, "cboNotenart");
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->itemText(0), NotationList::Entries().at(0));
    QCOMPARE(list->currentIndex(), 2);
    QVERIFY(child<QRadioButton>(dlg, "optNosAlign_2")->isChecked());
    QCOMPARE(child<QLineEdit>(dlg, "txtFasDist")->text(), QStringLiteral("8,5 mm"));
    SaveScreenshot(&dlg, QStringLiteral("frmFormZgnLayout"));
    auto* ud = child<UpDown>(dlg, "udFasDist");
    QCOMPARE(QList<int>({ud->Min(), ud->Max()}), QList<int>({60, 200}));
    ud->StepUp();
    QCOMPARE(child<QLineEdit>(dlg, "txtFasDist")->text(), QStringLiteral("8,6 mm"));
    // Choosing by index is enough for this dialog; no signal has to be sent by hand. The position
    // is not the stored value: entry 6 is stored as 9.
    list->setCurrentIndex(6);
    click(dlg, "optNosAlign_1");
    // The click turns the box over and the class is expected to have it set, so the test relies on
    // the box being clear at first.
    click(dlg, "chkULDate");
    click(dlg, "cmdOk");
    QCOMPARE(kla->NoBezArt(), 9);
    QCOMPARE(kla->FasNosAlign(), 1);
    QCOMPARE(kla->FasDist(), 86);
    QVERIFY(kla->ULDate());
    // Reads the row as well, so the 9 is known to be stored and not only held by the object.
    QCOMPARE(app.Db()
                 .Conn()
                 .ExecuteScalar(QStringLiteral("SELECT Notenbezeichnungsart FROM tbKlas WHERE "
                                               "Klassen_ID = ?"),
                                {kla->KlaID()})
                 .toInt(),
             9);
}

// Level 4 in the second half-year offers "Langtext" alone, disabled; OK stores 1.
void tst_KlaLayoutHint::lastLevelKeepsItsWords()
{
    AppFixture app;
    // The stored 2 is not what the single entry stands for, so the 1 after OK proves that the
    // value was replaced although the user could not choose anything.
    clsKla* kla = openKla(app, 4, 2, QStringLiteral("Notenbezeichnungsart = 2"));
    frmFormZgnLayout dlg;
    dlg.Init(kla);
    dlg.show();
    auto* list = child<QComboBox>(dlg, "cboNotenart");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentText(), QStringLiteral("Langtext"));
    QVERIFY(!list->isEnabled());
    click(dlg, "cmdOk");
    QCOMPARE(kla->NoBezArt(), 1);
}

// Levels 1-2 show no subject line distance; OK leaves it as stored. A class without notation keeps 0.
void tst_KlaLayoutHint::lowerLevelsKeepTheirDistance()
{
    AppFixture app;
    // The 77 would be a valid distance, but the field stays empty. If OK read the empty field, the
    // value would be lost without the user having seen it.
    clsKla* kla = openKla(app, 2, 2, QStringLiteral("FasDist = 77, Notenbezeichnungsart = 0"));
    frmFormZgnLayout dlg;
    dlg.Init(kla);
    dlg.show();
    QCOMPARE(child<QLineEdit>(dlg, "txtFasDist")->text(), QString());
    QVERIFY(!child<UpDown>(dlg, "udFasDist")->isEnabled());
    QVERIFY(!child<QComboBox>(dlg, "cboNotenart")->isEnabled());
    QVERIFY(!child<QRadioButton>(dlg, "optNosAlign_0")->isEnabled());
    click(dlg, "cmdOk");
    QCOMPARE(kla->FasDist(), 77);
    // A disabled notation list does not always mean that OK sets a value: here 0 stays, whereas
    // level 4 above goes from 2 to 1.
    QCOMPARE(kla->NoBezArt(), 0);
}

// A class the database refuses to store: one report, the dialog open with the choice, the class and
// its row as before.
void tst_KlaLayoutHint::failedStoreKeepsDialogAndClass()
{
    AppFixture app;
    clsKla* kla = openKla(app, 3, 2,
                          QStringLiteral("PapierFormat = 0, Lochung_Typ = 2, Rand_Aussen = 25, "
                                         "Notenbezeichnungsart = 4, FasDist = 75"));
    // Refuses every change to tbKlas from here on; openKla above has already made its own.
    app.Db().Conn().Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tbKlas BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    ErrorCatcher errors;
    frmFormZgnLayout dlg;
    dlg.Init(kla);
    dlg.show();
    // On a store that worked, this would give A4 with inner punching and 15 mm. Together with the
    // new notation it gives the failed store several values to undo.
    click(dlg, "optPapierFormat_1");
    child<QComboBox>(dlg, "cboNotenart")->setCurrentIndex(6);
    click(dlg, "cmdOk");
    // One refused store gives one report, even though four values were to change.
    QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKla :: Sync")});
    QVERIFY(dlg.isVisible());
    QVERIFY(dlg.IsCanceled());
    // The format counts as changed only once it is stored, so the caller has no reason to react to
    // the choice still shown.
    QVERIFY(!dlg.IsPapierFormatChanged());
    QVERIFY(child<QRadioButton>(dlg, "optPapierFormat_1")->isChecked());
    QCOMPARE(child<QComboBox>(dlg, "cboNotenart")->currentIndex(), 6);
    // All four values are back, so class and row agree again while the dialog keeps the new choice
    // for another try.
    QCOMPARE(QList<int>({kla->PapierFormat(), kla->LochungTyp(), kla->RandAussen(), kla->NoBezArt()}),
             QList<int>({0, 2, 25, 4}));
    QCOMPARE(storedMargins(app, kla), QList<int>({0, 2, 25}));
}

// Restoring a standard whose notation lies in another group leaves the list and restores the rest,
// without a report.
void tst_KlaLayoutHint::standardOfAnotherGroupKeepsTheNotation()
{
    AppFixture app;
    // Distance and box start different from the standard, 120 against 90 and off against on, so
    // each restored value can be seen.
    clsKla* kla =
        openKla(app, 3, 2, QStringLiteral("Notenbezeichnungsart = 5, FasDist = 120, ULKlaDaten = 0"));
    // Notation 1 is not among the entries offered to this class, whereas its own 5 is the third of
    // them.
    app.Db().Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET Notenbezeichnungsart = 1, FasDist = 90, "
                                           "ULKlaDaten = 255, \"Fächernoten_Align\" = 2 WHERE KlaSt = 3 AND "
                                           "Halbjahr = 2"));
    // Confirms the restore question and answers OK to other messages. A complaint about the
    // unknown notation would still not be wanted, which the count of reports checks below.
    ErrorCatcher errors([](const forms::MsgBoxRequest& q) {
        return q.title == QLatin1String("Standard wiederherstellen") ? forms::Answer::Yes : forms::Answer::OK;
    });
    frmFormZgnLayout dlg;
    dlg.Init(kla);
    dlg.show();
    click(dlg, "cmdShowDefLayout");
    QCOMPARE(errors.Count(), 0);
    QCOMPARE(child<QComboBox>(dlg, "cboNotenart")->currentIndex(), 2);
    // The 90 of the standard, shown in millimetres: the rest is restored although the notation was
    // passed over.
    QCOMPARE(child<QLineEdit>(dlg, "txtFasDist")->text(), QStringLiteral("9,0 mm"));
    QVERIFY(child<QCheckBox>(dlg, "chkULKlaDaten")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "optNosAlign_2")->isChecked());
    click(dlg, "cmdOk");
    // The list was left at its third entry, so OK writes the class's own 5 again and not the 1 of
    // the standard.
    QCOMPARE(kla->NoBezArt(), 5);
    QCOMPARE(kla->FasDist(), 90);
}

// --- printing hint ----------------------------------------------------------------------------------

void tst_KlaLayoutHint::hintShownOnlyForTheSmallMargin_data()
{
    QTest::addColumn<int>("klaSt");
    QTest::addColumn<QList<int>>("page"); // paper format, punching, margin; empty: the delivered standard
    QTest::addColumn<int>("pupils");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("shown");
    // The empty list leaves the new class as it was created, so this row also checks that the
    // delivered standard for level 1 is one that needs the hint.
    QTest::newRow("new level-1 class, delivered standard") << 1 << QList<int>{} << 0 << "" << false << true;
    QTest::newRow("level 2, A5, inner, 6 mm, ticked") << 2 << QList<int>{0, 1, 6} << 0 << "0" << true << true;
    // Only "1" hides the hint; an unexpected text counts like "0".
    QTest::newRow("setting stored as something else")
        << 2 << QList<int>{0, 1, 6} << 0 << "nein" << false << true;
    // This row and the five after it each break a single condition of the rows above: margin,
    // paper, punching, level, pupils, setting. When one fails, its name tells which check is at
    // fault.
    QTest::newRow("7 mm") << 2 << QList<int>{0, 1, 7} << 0 << "0" << false << false;
    QTest::newRow("A4") << 2 << QList<int>{1, 1, 6} << 0 << "0" << false << false;
    QTest::newRow("outer punching") << 2 << QList<int>{0, 2, 6} << 0 << "0" << false << false;
    QTest::newRow("level 3") << 3 << QList<int>{0, 1, 6} << 0 << "0" << false << false;
    QTest::newRow("with pupils") << 1 << QList<int>{0, 1, 6} << 2 << "0" << false << false;
    QTest::newRow("switched off") << 1 << QList<int>{0, 1, 6} << 0 << "1" << false << false;
}

// Only an empty A5 class of levels 1-2 with inner punching and 6 mm shows the hint while the setting is
// not "1"; the main window stores the box after every showing.
void tst_KlaLayoutHint::hintShownOnlyForTheSmallMargin()
{
    QFETCH(int, klaSt);
    QFETCH(QList<int>, page);
    QFETCH(int, pupils);
    QFETCH(QString, setting);
    QFETCH(bool, tick);
    QFETCH(bool, shown);
    ErrorCatcher errors;
    ProgramRun run;
    QVERIFY(run.Start());
    // Written after the start and before the class is opened, so that the value of the row is the
    // one in force when the hint is decided on.
    RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("HideInfoKla12Margin"),
                         setting);
    const qint32 id = run.AddKla(klaSt, 2, QStringLiteral("1a"), ProgramRun::NumberedPupils(pupils));
    if (!page.isEmpty()) {
        clsKla* kla = mod_Main::gobjApp->ZgnData()->KlasOpen()->Item(id).get();
        // The class is changed through its own setters and Sync rather than by SQL, because it is
        // already loaded and would not notice a change to its row.
        kla->setPapierFormat(page[0]);
        kla->setLochungTyp(page[1]);
        kla->setRandAussen(page[2]);
        kla->Sync();
    }
    QStringList dialogs;
    forms::ScopedAnswerer answer([&](QDialog& d) {
        // Every dialog is noted by name before the others are turned away, so an unexpected one
        // makes the comparison after OpenKla fail.
        dialogs << d.objectName();
        if (d.objectName() != QLatin1String("frmKlaSt12HinwMarg"))
            return;
        QCOMPARE(d.windowTitle(), QStringLiteral("Hinweis zum Drucken"));
        // The text is kept with Windows line ends while the label holds plain ones, so they are
        // brought into line before comparing.
        QCOMPARE(child<QLabel>(d, "lblInfo")->text(),
                 frmKlaSt12HinwMarg::HintText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(!child<QCheckBox>(d, "chkHide")->isChecked());
        SaveScreenshot(&d, QStringLiteral("frmKlaSt12HinwMarg"));
        if (tick)
            click(d, "chkHide");
        click(d, "cmdClose");
    });
    run.Window()->OpenKla(id);
    // Handles what opening left in the event queue. Without it a hint that comes up a moment later
    // would be missed, and the rows that expect none would prove little.
    QCoreApplication::processEvents();
    QCOMPARE(dialogs, shown ? QStringList{QStringLiteral("frmKlaSt12HinwMarg")} : QStringList{});
    // After a showing the box is written back as "1" or "0", so "nein" turns into "0". Without a
    // showing the setting stays as the row gave it.
    QCOMPARE(hintSetting(), shown ? QString(tick ? "1" : "0") : setting);
    QCOMPARE(errors.Count(), 0);
}

// Escape counts as "Ränder einstellen..." and runs the margins command; the close box closes only.
void tst_KlaLayoutHint::hintEscapeLeadsToTheMargins()
{
    // Each pass starts a program of its own, so the second does not meet the class, the setting or
    // the dialogs of the first.
    for (const bool escape : {true, false}) {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        RegistryFiles::Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("HideInfoKla12Margin"),
                             QStringLiteral("0"));
        const auto klas = mod_Main::gobjApp->ZgnData()->KlasOpen();
        // No margins are set here: the test relies on the standard giving this class the small
        // margin that calls up the hint.
        const qint32 id = klas->AddNewByDef(1, 1, QStringLiteral("1b"), 20102011, 0);
        QStringList dialogs;
        forms::ScopedAnswerer answer([&](QDialog& d) {
            dialogs << d.objectName();
            // The margins dialog is only noted; what it does is not of interest here.
            if (d.objectName() != QLatin1String("frmKlaSt12HinwMarg"))
                return;
            // QDialog by default sends both Escape and the close box to reject(), so the hint has
            // to tell them apart itself. This loop guards that difference.
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        run.Window()->OpenKla(id);
        QCoreApplication::processEvents();
        const QStringList expected =
            escape ? QStringList{"frmKlaSt12HinwMarg", "frmFormMarg"} : QStringList{"frmKlaSt12HinwMarg"};
        // The order counts too: the margins dialog may come only after the hint.
        QCOMPARE(dialogs, expected);
        QCOMPARE(hintSetting(), QStringLiteral("0"));
        QCOMPARE(errors.Count(), 0);
    }
}

// The hint's test page: 6 mm, levels 1-2, inner holes, whatever the class; the hint stays open.
void tst_KlaLayoutHint::hintTestPageKeepsItOpen()
{
    AppFixture app;
    // With this printer the test page asks for a file name in a dialog, which the handler below
    // answers.
    QSettings(app.App()->PrinterSetupFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
    PrintEngine vpe;
    QList<print::PrintPage> pages;
    const QString pdf = QDir(app.DataDir()).filePath(QStringLiteral("Testseite.pdf"));
    frmKlaSt12HinwMarg dlg;
    // Init gets the print engine and no class, so the page cannot depend on the one that is open.
    dlg.Init(&vpe);
    dlg.show();
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        // Guards the cast below: if another dialog came up, the comparison would fail and leave
        // the handler before it is treated as a file dialog.
        QCOMPARE(d.objectName(), QStringLiteral("dlgPdfFile"));
        // The pages are copied while the file dialog is open; accepting it with a file in the data
        // folder then lets the print run to its end.
        pages = vpe.Pages();
        static_cast<QFileDialog&>(d).selectFile(pdf);
        d.accept();
    });
    click(dlg, "cmdRandPrTest");
    QCOMPARE(errors.Count(), 0);
    QVERIFY(dlg.isVisible());
    QCOMPARE(pages.size(), 1);
    const auto boxes = PageOps::Shapes(pages[0].ops, PrintOp::Box);
    // Compares the left and right edge of the first box, which spans 360 to 860.
    QCOMPARE(QList<int>({boxes[0][0], boxes[0][2]}), QList<int>({360, 860}));
    // The left edge is 1660 + 250 = 1910, which leaves a box 1000 wide up to 2910.
    QVERIFY(boxes.contains(QList<int>{1660 + 250, 1420, 2910, 1550}));
    QCOMPARE(PageOps::Shapes(pages[0].ops, PrintOp::Ellipse).first(), QList<int>({1350, 620, 1400, 670}));
    // The preview: the fixed picture of the hint.
    auto* preview = child<PagePreview>(dlg, "pb_Rand_Preview");
    QCOMPARE(preview->member(), PagePreview::Member::Hint);
    QVERIFY(!preview->shapes().isEmpty());
    // The tick has to be kept when the dialog is shut with the close box, and this way out must
    // not ask for the margins dialog.
    click(dlg, "chkHide");
    dlg.close();
    QVERIFY(dlg.HideInFuture());
    QVERIFY(!dlg.GotoDlgMarg());
}

// The include below brings in the generated code for the Q_OBJECT class above and therefore has to
// stay after it.
KALMORA_TEST_MAIN(tst_KlaLayoutHint)
#include "tst_KlaLayoutHint.moc"
