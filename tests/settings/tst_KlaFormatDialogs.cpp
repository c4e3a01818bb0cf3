/*
 * Drives the report fonts dialog and the margins dialog against a class stored in a test database,
 * and checks controls, class object and the row in tbKlas after each step. A test builds its own
 * AppFixture, writes a class with chosen columns, loads it, hands it to a dialog through Init and
 * then operates widgets found by their object names. The columns have to be in the row before the
 * class is loaded, and the standard in tbDefKlas before the restore button is clicked. An
 * ErrorCatcher answers the questions the dialogs ask and collects the errors reported, so a test
 * can demand none or name the one it expects.
 */
#include "app/clsApp.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "settings/MarginPanel.h"
#include "settings/PagePreview.h"
#include "settings/frmFormMarg.h"
#include "settings/frmFormZgnFonts.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

namespace {

// Searches all levels below w and yields null unless both the object name and the type T fit. The
// callers use the result at once, so a control renamed in a dialog has to be renamed here too.
template <class T> T* child(QWidget& w, const char* name)
{
    return w.findChild<T*>(QString::fromLatin1(name));
}
QComboBox* list(QWidget& w, const char* name)
{
    return child<QComboBox>(w, name);
}
QCheckBox* box(QWidget& w, const char* name)
{
    return child<QCheckBox>(w, name);
}
// Qt emits activated only when the user picks an entry, not after setCurrentIndex, so the signal
// is sent by hand for a dialog that listens to it. A text the list lacks gives index -1, which
// clears the selection.
void choose(QComboBox* c, const QString& text)
{
    c->setCurrentIndex(c->findText(text));
    Q_EMIT c->activated(c->currentIndex());
}

// A stored class held open in the facade.
clsKla* openKla(AppFixture& app, int klaSt, int hj, const QString& set = QString())
{
    // The level also makes the name: level 3 is stored as class "3a".
    const int id = StoreKla(app.Db(), QStringLiteral("%1a").arg(klaSt), klaSt, 20102011, hj);
    // The row is changed before the class is read from it, so the object starts with these values
    // and is not dirty from them. The text goes into the statement as it stands: column names with
    // umlauts need their double quotes.
    if (!set.isEmpty())
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET %1 WHERE Klassen_ID = ?").arg(set), {id});
    // KlasOpen() keeps the class; the caller gets a plain pointer that must not outlive app.
    app.ZgnData()->KlasOpen()->AddNewFromDB(id);
    return app.ZgnData()->KlasOpen()->Item(id).get();
}

// Reads the row itself, past the class object, so a value merely set in memory is told apart from
// a stored one. The column is put in as a quoted identifier because a placeholder can stand only
// for a value.
QString klaText(AppFixture& app, clsKla* kla, const QString& column)
{
    return app.Db()
        .Conn()
        .ExecuteScalar(QStringLiteral("SELECT \"%1\" FROM tbKlas WHERE Klassen_ID = ?").arg(column),
                       {kla->KlaID()})
        .toString();
}

// Makes each UPDATE on tbKlas fail while reading still works, which is how a store is made to go
// wrong on purpose. Execute it after openKla, whose own UPDATE would be refused as well.
const QString Refuse = QStringLiteral(
    "CREATE TRIGGER refuse BEFORE UPDATE ON tbKlas BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");

} // namespace

// Qt Test runs the private slots one after the other; a slot ending in _data fills the table for
// the slot of the same name without the ending, which then runs once for each row.
class tst_KlaFormatDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- report fonts -------------------------------------------------------------------------
    void fontsReachTheirRowsAndColumns()
    {
        // The six sizes are 8 to 13, each used once, and the five bold flags alternate between 0
        // and 255. A control bound to its neighbour's column would therefore show a wrong value.
        AppFixture app;
        clsKla* kla =
            openKla(app, 3, 2,
                    QStringLiteral("SNameFontSize = 8, SNameFontBold = 0, ZgnTitleFontSize = 9, "
                                   "ZgnTitleFontBold = 255, FormularLabels_Fontsize = 10, "
                                   "\"Klassenkennung_Schriftgröße\" = 11, Klassenkennung_Fettschrift = 0, "
                                   "\"Namen_Schriftgröße\" = 12, Namen_Fettschrift = 255, "
                                   "\"Fächernoten_Schriftgröße\" = 13, \"Fächernoten_Fettschrift\" = 0"));
        ErrorCatcher errors;
        frmFormZgnFonts dlg;
        dlg.Init(kla);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Zeugnisschriften"));
        // A dialog counts as cancelled from the start; only an OK that stores turns this to false,
        // so closing it in another way needs no extra handling by the caller.
        QVERIFY(dlg.IsCanceled());
        // The order follows the sizes given above, since the loops work out the expected number
        // from the position in this list.
        const QStringList lists{"cboSNameSize", "cboZgnTitleFontSize", "cboFeldLabels", "cboKlak",
                                "cboNamen",     "cboFaNoten"};
        // Position 0 shows 8 and position 5 shows 13, that is 8 + 5.
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(list(dlg, qPrintable(lists[i]))->currentText(), QString::number(8 + i));
        // The label font offers five sizes where the class font offers thirteen; the loop further
        // down gives it a size by its own formula.
        QCOMPARE(list(dlg, "cboFeldLabels")->count(), 5);
        QCOMPARE(list(dlg, "cboKlak")->count(), 13);
        // Five boxes for six sizes: the field labels have a size but no bold flag, so they are
        // left out here and in the later comparisons.
        QCOMPARE(QList<bool>({box(dlg, "chkSNameFett")->isChecked(),
                              box(dlg, "chkZgnTitleFontBold")->isChecked(), box(dlg, "chkKlak")->isChecked(),
                              box(dlg, "chkNamen")->isChecked(), box(dlg, "chkFaNoten")->isChecked()}),
                 QList<bool>({false, true, false, true, false}));
        QCOMPARE(list(dlg, "cboZDatenFont")->currentText(), QStringLiteral("Arial"));
        dlg.show();
        SaveScreenshot(&dlg, QStringLiteral("frmFormZgnFonts"));
        // Gives 20, 19, 10, 17, 16 and 15. For position 2 the formula is 12 - 2 = 10, the size
        // already shown, so the label font is tested for being kept and the other five for being
        // changed.
        for (int i = 0; i < lists.size(); ++i)
            choose(list(dlg, qPrintable(lists[i])), QString::number(i == 2 ? 12 - i : 20 - i));
        // A click turns each box over, so the class must end with the exact opposite of the flags
        // read above.
        for (const char* b : {"chkSNameFett", "chkZgnTitleFontBold", "chkKlak", "chkNamen", "chkFaNoten"})
            box(dlg, b)->click();
        child<QPushButton>(dlg, "cmdOk")->click();
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.IsCanceled());
        // First the class object, then the row through klaText: both must hold the new values, as
        // OK sets the class and stores it in one go.
        QCOMPARE(QList<int>({kla->SNameFontSize(), kla->ZgnTitleFontSize(), kla->ZgnLablesFontSize(),
                             kla->KlaBezFontSize(), kla->NameFontSize(), kla->FasNosFontSize()}),
                 QList<int>({20, 19, 10, 17, 16, 15}));
        QCOMPARE(QList<bool>({kla->SNameFontBold(), kla->ZgnTitleFontBold(), kla->KlaBezFontBold(),
                              kla->NameFontBold(), kla->FasNosFontBold()}),
                 QList<bool>({true, false, true, false, true}));
        // Compared as numbers, so it makes no difference whether the column comes back as 20 or as
        // 20.0.
        QCOMPARE(klaText(app, kla, QStringLiteral("SNameFontSize")).toDouble(), 20.0);
        QCOMPARE(klaText(app, kla, QStringLiteral("ZgnTitleFontSize")).toDouble(), 19.0);
        QCOMPARE(klaText(app, kla, QStringLiteral("FormularLabels_Fontsize")).toDouble(), 10.0);
        QCOMPARE(klaText(app, kla, QStringLiteral("Klassenkennung_Schriftgröße")).toDouble(), 17.0);
        QCOMPARE(klaText(app, kla, QStringLiteral("Namen_Schriftgröße")).toDouble(), 16.0);
        QCOMPARE(klaText(app, kla, QStringLiteral("Fächernoten_Schriftgröße")).toDouble(), 15.0);
        // A set flag is written as 255, not as 1. The row began with 0, so this value can only
        // come from the click.
        QCOMPARE(klaText(app, kla, QStringLiteral("Fächernoten_Fettschrift")).toInt(), 255);
        QCOMPARE(errors.Count(), 0);
    }

    // With notation 0 the grade font list is empty and disabled. OK must then leave the class's 14
    // alone rather than write what an empty list yields.
    void withoutNotationTheGradeFontStays()
    {
        AppFixture app;
        clsKla* kla =
            openKla(app, 1, 2, QStringLiteral("Notenbezeichnungsart = 0, \"Fächernoten_Schriftgröße\" = 14"));
        frmFormZgnFonts dlg;
        dlg.Init(kla);
        QCOMPARE(list(dlg, "cboFaNoten")->count(), 0);
        QVERIFY(!list(dlg, "cboFaNoten")->isEnabled());
        QVERIFY(!box(dlg, "chkFaNoten")->isEnabled());
        // Says yes to every question, so the restore really runs; even then the empty list must
        // not be filled from the standard.
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        child<QPushButton>(dlg, "cmdShowDefFonts")->click();
        QCOMPARE(list(dlg, "cboFaNoten")->count(), 0);
        child<QPushButton>(dlg, "cmdOk")->click();
        QCOMPARE(kla->FasNosFontSize(), 14);
        QCOMPARE(klaText(app, kla, QStringLiteral("Fächernoten_Schriftgröße")).toDouble(), 14.0);
    }

    // The standard is found by level and half-year. The two rows for level 4 get different name
    // sizes, 18 and 9, and the class itself has 12, so the number shown tells which source was
    // used.
    void restoreTakesTheClassesOwnStandard()
    {
        AppFixture app;
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTexteFont = 'Times New Roman', "
                                               "\"Namen_Schriftgröße\" = 18, Namen_Fettschrift = 0 "
                                               "WHERE KlaSt = 4 AND Halbjahr = 2"));
        // The row for the other half-year is there to be passed over: a lookup by level alone
        // could show 9.
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET \"Namen_Schriftgröße\" = 9 "
                                               "WHERE KlaSt = 4 AND Halbjahr = 1"));
        clsKla* kla =
            openKla(app, 4, 2, QStringLiteral("ZgnTexteFont = 'Arial', \"Namen_Schriftgröße\" = 12"));
        QList<forms::MsgBoxRequest> asked;
        // The handler captures this by reference, so the test switches from No to Yes between two
        // clicks with the same catcher.
        forms::Answer answer = forms::Answer::No;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return answer;
        });
        frmFormZgnFonts dlg;
        dlg.Init(kla);
        dlg.show();
        // Answered with No: the question comes once and the list stays at 12.
        child<QPushButton>(dlg, "cmdShowDefFonts")->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral("Wollen Sie die aktuellen Daten für die Zeugnisschriften mit den "
                                "Standardwerten überschreiben ?"));
        QCOMPARE(asked[0].title, QStringLiteral("Standard wiederherstellen"));
        QCOMPARE(list(dlg, "cboNamen")->currentText(), QStringLiteral("12"));
        // From here the same click goes through, and size, font and bold flag come from the
        // standard.
        answer = forms::Answer::Yes;
        child<QPushButton>(dlg, "cmdShowDefFonts")->click();
        QCOMPARE(list(dlg, "cboNamen")->currentText(), QStringLiteral("18"));
        QCOMPARE(list(dlg, "cboZDatenFont")->currentText(), QStringLiteral("Times New Roman"));
        QVERIFY(!box(dlg, "chkNamen")->isChecked());
        // Only the controls: "Abbrechen" keeps the class.
        child<QPushButton>(dlg, "cmdCancel")->click();
        QVERIFY(dlg.IsCanceled());
        // The controls showed 18 and Times New Roman, yet the class still has its own values,
        // because restoring fills the dialog and only OK hands them on.
        QCOMPARE(kla->NameFontSize(), 12);
        QCOMPARE(kla->ZgnTexteFont(), QStringLiteral("Arial"));
        QCOMPARE(errors.Count(), 0);
    }

    // A class may carry a font name that is not in the list. The dialog has to show it beside the
    // usual fonts, or a plain OK would replace it with another one.
    void fontTheListLacks()
    {
        AppFixture app;
        clsKla* kla = openKla(app, 2, 2, QStringLiteral("ZgnTexteFont = 'Zapfino'"));
        frmFormZgnFonts dlg;
        dlg.Init(kla);
        QCOMPARE(list(dlg, "cboZDatenFont")->currentText(), QStringLiteral("Zapfino"));
        QVERIFY(list(dlg, "cboZDatenFont")->findText(QStringLiteral("Arial")) >= 0);
        child<QPushButton>(dlg, "cmdOk")->click();
        QCOMPARE(klaText(app, kla, QStringLiteral("ZgnTexteFont")), QStringLiteral("Zapfino"));
    }

    void failedFontStoreStaysOpen()
    {
        AppFixture app;
        clsKla* kla = openKla(app, 3, 2, QStringLiteral("\"Namen_Schriftgröße\" = 12"));
        // Has to follow openKla, because the trigger would stop the UPDATE made there.
        app.Db().Conn().Execute(Refuse);
        ErrorCatcher errors;
        frmFormZgnFonts dlg;
        dlg.Init(kla);
        dlg.show();
        choose(list(dlg, "cboNamen"), QStringLiteral("15"));
        // OK tries to store 15 and is refused. The dialog stays open and still counts as
        // cancelled, so the caller does not take the change as made.
        child<QPushButton>(dlg, "cmdOk")->click();
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKla :: Sync")});
        // The class is back at 12 and not dirty, so a later Sync has no leftover 15 to write. The
        // list keeps 15, and the user can try again without choosing anew.
        QCOMPARE(kla->NameFontSize(), 12);
        QVERIFY(!kla->IsDirty());
        QCOMPARE(list(dlg, "cboNamen")->currentText(), QStringLiteral("15"));
        // A class that could not be shown is never stored.
        frmFormZgnFonts none;
        // A null class is reported and OK is disabled, so there is nothing to store. The report is
        // the last in the list because the refused store above came first.
        none.Init(nullptr);
        QVERIFY(!child<QPushButton>(none, "cmdOk")->isEnabled());
        QCOMPARE(errors.Places().last(), QStringLiteral("frmFormZgnFonts :: SetZgnFonts"));
    }

    // --- margins --------------------------------------------------------------------------------
    void marginsOpen_data()
    {
        // In pf 1 means A4 and 0 A5; in lochung 1 is inner and 2 outer punching; rand is the outer
        // margin in millimetres. The remaining columns are what the dialog must show for them.
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("pf");
        QTest::addColumn<int>("lochung");
        QTest::addColumn<int>("rand");
        QTest::addColumn<bool>("outerEnabled");
        QTest::addColumn<bool>("outerChecked");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("stepper");
        // On level 1 outer punching is not offered, even on A5.
        QTest::newRow("A5 level 1") << 1 << 0 << 1 << 6 << false << false << "17,5 mm" << true;
        // The row holds outer punching, which A4 does not offer. The dialog shows inner instead,
        // and OK then stores 1 in place of 2.
        QTest::newRow("A4 level 3 stored outer") << 3 << 1 << 2 << 20 << false << false << "25,0 mm" << true;
        // With outer punching the margin is fixed, so the stepper is off. The two margins make 25
        // + 6,5 = 31,5 mm, the same sum as 8 + 23,5 in the next row.
        QTest::newRow("A5 level 3 outer") << 3 << 0 << 2 << 25 << true << true << "6,5 mm" << false;
        QTest::newRow("A5 level 4 inner") << 4 << 0 << 1 << 8 << true << false << "23,5 mm" << true;
    }
    void marginsOpen()
    {
        QFETCH(int, klaSt);
        QFETCH(int, pf);
        QFETCH(int, lochung);
        QFETCH(int, rand);
        AppFixture app;
        clsKla* kla = openKla(app, klaSt, 2,
                              QStringLiteral("PapierFormat = %1, Lochung_Typ = %2, Rand_Aussen = %3")
                                  .arg(pf)
                                  .arg(lochung)
                                  .arg(rand));
        ErrorCatcher errors;
        frmFormMarg dlg;
        dlg.Init(kla, nullptr);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Ränder / Lochung"));
        // QTEST compares with the table column named as its second argument, which is why the
        // expected columns are not fetched above.
        QTEST(child<QRadioButton>(dlg, "opt_Rand_Lochung_0")->isEnabled(), "outerEnabled");
        QTEST(child<QRadioButton>(dlg, "opt_Rand_Lochung_0")->isChecked(), "outerChecked");
        // Exactly one of the two buttons is checked, whichever way the class was stored.
        QCOMPARE(child<QRadioButton>(dlg, "opt_Rand_Lochung_1")->isChecked(),
                 !child<QRadioButton>(dlg, "opt_Rand_Lochung_0")->isChecked());
        QCOMPARE(child<QLineEdit>(dlg, "txtRandAussen")->text(), QStringLiteral("%1,0 mm").arg(rand));
        QTEST(child<QLineEdit>(dlg, "ed_Rand_Innen")->text(), "inner");
        QTEST(child<QScrollBar>(dlg, "vsc_Rand_Aussen")->isEnabled(), "stepper");
        QCOMPARE(dlg.Preview()->size(), QSize(370, 209));
        // The preview has to be fed from the same values as the fields, right after Init and
        // before anything is touched.
        QCOMPARE(dlg.Preview()->input().a4, pf == 1);
        QCOMPARE(dlg.Preview()->input().outerMm, rand);
        QVERIFY(child<QWidget>(dlg, "Frame3") && child<QWidget>(dlg, "Frame2") &&
                child<QWidget>(dlg, "Frame1"));
        dlg.show();
        // The row's name becomes part of the file name, for example frmFormMarg_A5_level_1, so the
        // pictures of the four rows do not overwrite each other.
        SaveScreenshot(&dlg, QStringLiteral("frmFormMarg_%1")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
        // OK stores what is shown and closes.
        child<QPushButton>(dlg, "cmdOk")->click();
        QVERIFY(!dlg.IsCanceled());
        // The expected type follows from the button shown, not from the stored one, which covers
        // the A4 row that turns from 2 to 1.
        QCOMPARE(kla->LochungTyp(), child<QRadioButton>(dlg, "opt_Rand_Lochung_0")->isChecked() ? 2 : 1);
        QCOMPARE(klaText(app, kla, QStringLiteral("Rand_Aussen")).toInt(), rand);
        QCOMPARE(errors.Count(), 0);
    }

    void marginsRestore_data()
    {
        QTest::addColumn<int>("defLochung");
        QTest::addColumn<int>("defRand");
        QTest::addColumn<bool>("outer");
        QTest::addColumn<int>("shown");
        // Inner punching takes the margin from the standard: 8 replaces the class's 11.
        QTest::newRow("inner 8") << 1 << 8 << false << 8;
        // The 12 must not appear: outer punching brings its fixed 25 mm whatever the standard
        // says.
        QTest::newRow("outer: 25, not its margin") << 2 << 12 << true << 25;
        // Punching 0 in the standard restores nothing, so the class's inner punching and its 11 mm
        // stay in the dialog.
        QTest::newRow("none: nothing") << 0 << 0 << false << 11;
    }
    void marginsRestore()
    {
        QFETCH(int, defLochung);
        QFETCH(int, defRand);
        AppFixture app;
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET Lochung_Typ = ?, Rand_Aussen = ? "
                                               "WHERE KlaSt = 3 AND Halbjahr = 2"),
                                {defLochung, defRand});
        clsKla* kla = openKla(app, 3, 2, QStringLiteral("Lochung_Typ = 1, Rand_Aussen = 11"));
        // Agrees only to the restore question, known by its title, and says no to whatever else
        // might be asked.
        ErrorCatcher errors([](const forms::MsgBoxRequest& r) {
            return r.title == QLatin1String("Standard wiederherstellen") ? forms::Answer::Yes
                                                                         : forms::Answer::No;
        });
        frmFormMarg dlg;
        dlg.Init(kla, nullptr);
        child<QPushButton>(dlg, "cmdShowDefMargins")->click();
        QCOMPARE(errors.Count(), 0);
        QTEST(child<QRadioButton>(dlg, "opt_Rand_Lochung_0")->isChecked(), "outer");
        QTEST(dlg.Margins()->RandAussen(), "shown");
        // Nothing is stored before OK.
        QCOMPARE(kla->RandAussen(), 11);
        dlg.reject();
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(klaText(app, kla, QStringLiteral("Rand_Aussen")).toInt(), 11);
    }

    // The standard belongs to a level and half-year, so it can hold a punching that the paper of
    // one class does not allow. The class starts with 20 mm, which means the 15 can only come from
    // the restore.
    void marginsOfAnA4ClassRestoreOuter()
    {
        AppFixture app;
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbDefKlas SET Lochung_Typ = 2 WHERE KlaSt = 1 AND Halbjahr = 2"));
        clsKla* kla =
            openKla(app, 1, 2, QStringLiteral("PapierFormat = 1, Lochung_Typ = 1, Rand_Aussen = 20"));
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        frmFormMarg dlg;
        dlg.Init(kla, nullptr);
        child<QPushButton>(dlg, "cmdShowDefMargins")->click();
        // Only "Innen" is offered: it is chosen, with its 15 mm, and no disabled button is checked.
        QVERIFY(child<QRadioButton>(dlg, "opt_Rand_Lochung_1")->isChecked());
        QVERIFY(!child<QRadioButton>(dlg, "opt_Rand_Lochung_0")->isChecked());
        QCOMPARE(dlg.Margins()->RandAussen(), 15);
        QCOMPARE(errors.Count(), 0);
    }

    void failedMarginStoreStaysOpen()
    {
        AppFixture app;
        clsKla* kla = openKla(app, 2, 2, QStringLiteral("Lochung_Typ = 1, Rand_Aussen = 6"));
        app.Db().Conn().Execute(Refuse);
        ErrorCatcher errors;
        frmFormMarg dlg;
        dlg.Init(kla, nullptr);
        dlg.show();
        // Taking one step off the scroll bar raises the margin from 6 to 7 mm: the bar runs
        // against the value it sets.
        child<QScrollBar>(dlg, "vsc_Rand_Aussen")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(dlg.Margins()->RandAussen(), 7);
        child<QPushButton>(dlg, "cmdOk")->click();
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKla :: Sync")});
        // The class has its old 6 mm again while the dialog keeps 7, so OK can be tried once more
        // with the same choice.
        QCOMPARE(kla->RandAussen(), 6);
        QCOMPARE(dlg.Margins()->RandAussen(), 7);
        // Cancel then leaves the class as it was.
        child<QPushButton>(dlg, "cmdCancel")->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(kla->RandAussen(), 6);
    }

    void marginsTestPage()
    {
        AppFixture app;
        // Must be set before the test print: with this printer the print asks for a file in a
        // dialog, which the catcher below can answer.
        QSettings(app.App()->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        clsKla* kla = openKla(app, 4, 2, QStringLiteral("Lochung_Typ = 2, Rand_Aussen = 25"));
        PrintEngine vpe;
        QList<print::PrintPage> pages;
        // The first handler, for message boxes, is left out; the second receives the dialogs. It
        // copies the finished pages while the file dialog is up and then cancels it.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            pages = vpe.Pages();
            d.reject();
        });
        frmFormMarg dlg;
        dlg.Init(kla, &vpe);
        child<QPushButton>(dlg, "cmdRandPrTest")->click();
        QCOMPARE(pages.size(), 1);
        const auto& ops = pages[0].ops;
        QVERIFY(PageOps::Text(ops, QStringLiteral("T E S T D R U C K")));
        // Shapes gives left, top, right and bottom of each drawing of one kind. For this class,
        // with outer punching and 25 mm, no line may run down at 1485, and the first hole spans 85
        // to 135.
        QVERIFY(!PageOps::Shapes(ops, print::PrintOp::Line).contains(QList<int>{1485, 0, 1485, 2100}));
        QCOMPARE(PageOps::Shapes(ops, print::PrintOp::Ellipse)[0], (QList<int>{85, 620, 135, 670}));
        QVERIFY(PageOps::Shapes(ops, print::PrintOp::Box).contains(QList<int>{1550, 100, 2720, 1370}));
        QCOMPARE(errors.Count(), 0);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated .moc has to be included here,
// after the class; without it the program would not link.
KALMORA_TEST_MAIN(tst_KlaFormatDialogs)
#include "tst_KlaFormatDialogs.moc"
