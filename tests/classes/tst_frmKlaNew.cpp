/*
 * Drives the new-class dialog the way a user would: widgets are looked up by object name, changed,
 * and the result is read back from the widgets, the message boxes and a test database. Simple
 * handler tests work on a dialog that is not executed, while the tests that press Ok run it
 * through forms::Exec and do their clicking in a callback given to ErrorCatcher. Those callbacks
 * set the level before the designation, because a change of level overwrites the designation. Once
 * Exec has returned, IsCanceled, KlaID, the recorded boxes and the table rows tell what the dialog
 * did.
 */
#include "app/clsApp.h"
#include "classes/frmKlaNew.h"
#include "core/mod_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/forms/MsgBox.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Returns null when no child of that type has the name. The callers use the pointer unchecked, so
// renaming a widget in the dialog makes these tests crash instead of failing with a message.
template <class T> T* child(QDialog& d, const char* name)
{
    return d.findChild<T*>(QString::fromLatin1(name));
}
QComboBox* combo(QDialog& d, const char* name)
{
    return child<QComboBox>(d, name);
}
// Picks the school year by its item data, not by its position, so the list may grow without
// breaking the tests. The code joins both years: 20132014 is "2013 / 2014". A code that is not in
// the list gives -1 from findData and clears the choice.
void chooseSj(QDialog& d, int code)
{
    QComboBox* sj = combo(d, "cboSj");
    sj->setCurrentIndex(sj->findData(code));
}
} // namespace

// Qt Test pairs a test with its rows by name, so a renamed test needs its _data slot renamed too.
// The tests declare the AppFixture ahead of the dialog, so the database outlives the dialog that
// reads from it.
class tst_frmKlaNew : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presetsTheRunningSchoolYear_data();
    void presetsTheRunningSchoolYear();
    void levelAndHalfYearHandlers();
    void paperFormatOfTheStandard();
    void refusals_data();
    void refusals();
    void storedClassInOtherCaseIsOffered_data();
    void storedClassInOtherCaseIsOffered();
    void existingClassIsConfirmedOnlyWhenHeld_data();
    void existingClassIsConfirmedOnlyWhenHeld();
    void okCreatesTheClassWithCopiedPupils();
    void changingTheStandard();
    void copyListEntriesAndOrder();
};

void tst_frmKlaNew::presetsTheRunningSchoolYear_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");
    // The first two rows sit on both sides of the change of school year: 31 August 2014 still
    // belongs to 2013 / 2014, and one day later the year is 2014 / 2015. The third shows that the
    // list reaches well past 2017.
    QTest::newRow("31 August") << QDate(2014, 8, 31) << "2013 / 2014";
    QTest::newRow("1 September") << QDate(2014, 9, 1) << "2014 / 2015";
    QTest::newRow("after 2017") << QDate(2031, 3, 2) << "2030 / 2031";
}

void tst_frmKlaNew::presetsTheRunningSchoolYear()
{
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    AppFixture app;
    frmKlaNew dlg(nullptr, today);
    QCOMPARE(combo(dlg, "cboSj")->currentText(), expected);
    // The list starts at the same year whatever date is passed in.
    QCOMPARE(combo(dlg, "cboSj")->itemText(0), QStringLiteral("1998 / 1999"));
}

void tst_frmKlaNew::levelAndHalfYearHandlers()
{
    AppFixture app;
    ErrorCatcher errors;
    frmKlaNew dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Klasse neu"));
    QComboBox* st = combo(dlg, "cboKlaSt");
    QComboBox* hj = combo(dlg, "cboHj");
    auto* bez = child<QLineEdit>(dlg, "txtKlaBez");
    // After loading: level 1 belongs to the second half-year.
    QCOMPARE(st->currentText(), QStringLiteral("1"));
    QCOMPARE(hj->currentText(), QStringLiteral("2. HJ"));
    // Level 1 has only the second half-year here, so the box is preset and locked.
    QVERIFY(!hj->isEnabled());
    QCOMPARE(bez->text(), QStringLiteral("1"));
    QCOMPARE(bez->maxLength(), 15);
    QCOMPARE(combo(dlg, "cboKlaUebern")->currentText(), QStringLiteral("( Keine )"));
    QVERIFY(child<QPushButton>(dlg, "cmdKlaStndEdit")->isEnabled());

    // A typed designation does not survive a change of level: "3a" is replaced by "4" as soon as
    // the level changes.
    bez->setText(QStringLiteral("3a"));
    // The index counts from 0, so 3 is level 4.
    st->setCurrentIndex(3);
    QCOMPARE(bez->text(), QStringLiteral("4"));
    QVERIFY(hj->isEnabled());
    // Leaving level 1 clears the preset half-year. Level and half-year together pick the standard,
    // so until a half-year is chosen there is none to show, and both the paper format and the edit
    // button go blank or disabled.
    QCOMPARE(hj->currentIndex(), -1);
    QVERIFY(!child<QRadioButton>(dlg, "optPapierFormat_0")->isChecked());
    QVERIFY(!child<QRadioButton>(dlg, "optPapierFormat_1")->isChecked());
    QVERIFY(!child<QRadioButton>(dlg, "optPapierFormat_0")->isEnabled());
    QVERIFY(!child<QPushButton>(dlg, "cmdKlaStndEdit")->isEnabled());

    hj->setCurrentIndex(0);
    QVERIFY(child<QPushButton>(dlg, "cmdKlaStndEdit")->isEnabled());
    // Going back to level 1 must preset and lock the half-year again, even though the first one
    // had been chosen by hand just before.
    st->setCurrentIndex(0);
    QCOMPARE(hj->currentText(), QStringLiteral("2. HJ"));
    QVERIFY(!hj->isEnabled());
    QCOMPARE(errors.Count(), 0);
}

void tst_frmKlaNew::paperFormatOfTheStandard()
{
    AppFixture app;
    // The standards are changed before the dialog is built, because it already shows the one for
    // level 1, second half-year, while loading.
    app.Db().Conn().Execute(
        QStringLiteral("UPDATE tbDefKlas SET PapierFormat = 1 WHERE KlaSt = 1 AND Halbjahr = 2"));
    app.Db().Conn().Execute(
        QStringLiteral("UPDATE tbDefKlas SET PapierFormat = 0 WHERE KlaSt = 3 AND Halbjahr = 1"));
    app.Db().Conn().Execute(QStringLiteral("DELETE FROM tbDefKlas WHERE KlaSt = 4 AND Halbjahr = 1"));
    ErrorCatcher errors;
    frmKlaNew dlg;
    auto* a5 = child<QRadioButton>(dlg, "optPapierFormat_0");
    auto* a4 = child<QRadioButton>(dlg, "optPapierFormat_1");
    // PapierFormat 1 checks the A4 button and 0 the A5 one. The button that does not apply is
    // disabled as well, so the pair displays the standard and cannot be used to change it.
    QVERIFY(a4->isChecked() && a4->isEnabled());
    QVERIFY(!a5->isChecked() && !a5->isEnabled());
    combo(dlg, "cboKlaSt")->setCurrentIndex(2);
    combo(dlg, "cboHj")->setCurrentIndex(0);
    QVERIFY(a5->isChecked() && a5->isEnabled());
    QVERIFY(!a4->isChecked() && !a4->isEnabled());
    // A standard that cannot be read shows no paper format.
    errors.Clear();
    // Level 4, first half-year is the row deleted above. The A5 mark left from level 3 has to
    // disappear, otherwise the dialog would show a format that no standard backs.
    combo(dlg, "cboKlaSt")->setCurrentIndex(3);
    combo(dlg, "cboHj")->setCurrentIndex(0);
    QVERIFY(!a5->isChecked() && !a5->isEnabled());
    QVERIFY(!a4->isChecked() && !a4->isEnabled());
    dlg.show();
    SaveScreenshot(&dlg, QStringLiteral("frmKlaNew"));
}

void tst_frmKlaNew::changingTheStandard()
{
    AppFixture app;
    ErrorCatcher errors;
    frmKlaNew dlg;
    // Without a handler for editing standards the button stays hidden; setting one makes it
    // appear.
    QVERIFY(child<QPushButton>(dlg, "cmdKlaStndEdit")->isHidden());
    QList<QList<int>> calls;
    // Stands in for the standards dialog. It records its arguments and changes the database behind
    // the dialog's back, so a new format can appear only if the dialog reads the standard again
    // after the call.
    dlg.setKlaStndDialog([&](QWidget* parent, qint32 klaSt, qint32 hj, qint32 tab) {
        QCOMPARE(parent, &dlg);
        calls << QList<int>{klaSt, hj, tab};
        // The teacher switches the standard to A4.
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbDefKlas SET PapierFormat = 1 WHERE KlaSt = ? AND Halbjahr = ?"), {klaSt, hj});
    });
    QVERIFY(!child<QPushButton>(dlg, "cmdKlaStndEdit")->isHidden());
    combo(dlg, "cboKlaSt")->setCurrentIndex(2);
    combo(dlg, "cboHj")->setCurrentIndex(0);
    QVERIFY(child<QRadioButton>(dlg, "optPapierFormat_0")->isChecked());
    child<QPushButton>(dlg, "cmdKlaStndEdit")->click();
    // Index 2 is passed on as level 3 and index 0 as half-year 1; the last value is the tab.
    QCOMPARE(calls, (QList<QList<int>>{{3, 1, 2}}));
    // No list was touched since the click, so the move from A5 to A4 comes from that second
    // reading.
    QVERIFY(child<QRadioButton>(dlg, "optPapierFormat_1")->isChecked());
    QVERIFY(!child<QRadioButton>(dlg, "optPapierFormat_0")->isEnabled());
    QCOMPARE(errors.Count(), 0);
}

void tst_frmKlaNew::refusals_data()
{
    const QString head = QStringLiteral("Die Daten sind unvollständig.\r\r»  ");
    QTest::addColumn<QString>("bez");
    QTest::addColumn<bool>("withHj");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("blank designation")
        << "   " << true
        << head + "Bitte geben Sie in das Feld   'Klasse'  die Klassenbezeichnung für die neue Klasse ein."
        << "txtKlaBez";
    QTest::newRow("no half-year")
        << "3a" << false
        << head + "Bitte wählen Sie aus der Liste  'Halbjahr'  das entsprechende Halbjahr "
                  "für die neue Klasse aus."
        << "cboHj";
    // With both entries missing just one box appears, and the focus goes to the designation. This
    // fixes the order of the checks.
    QTest::newRow("both: the designation first")
        << "" << false
        << head + "Bitte geben Sie in das Feld   'Klasse'  die Klassenbezeichnung für die neue Klasse ein."
        << "txtKlaBez";
}

void tst_frmKlaNew::refusals()
{
    QFETCH(QString, bez);
    QFETCH(bool, withHj);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    AppFixture app;
    frmKlaNew dlg;
    // The callback runs while forms::Exec has the dialog open, which is what makes visibility and
    // focus testable. A failing QVERIFY leaves only the callback, not the test slot.
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        combo(d, "cboKlaSt")->setCurrentIndex(2);
        // Nothing has to be done for the missing half-year: choosing level 3 has already cleared
        // the preset one.
        if (withHj)
            combo(d, "cboHj")->setCurrentIndex(0);
        child<QLineEdit>(d, "txtKlaBez")->setText(bez);
        child<QPushButton>(d, "cmdOk")->click();
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget()->objectName(), focus);
    });
    forms::Exec(dlg);
    QCOMPARE(errors.Boxes().size(), 1);
    QCOMPARE(errors.Boxes()[0].text, message);
    QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Klasse neu"));
    QCOMPARE(errors.Boxes()[0].icon, forms::Icon::Information);
    // A refused Ok must not count as a confirmation, and no class may have been stored.
    QVERIFY(dlg.IsCanceled());
    QCOMPARE(app.Db().Count("tbKlas"), 0);
}

void tst_frmKlaNew::storedClassInOtherCaseIsOffered_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Nein") << false;
    QTest::newRow("Ja") << true;
}

void tst_frmKlaNew::storedClassInOtherCaseIsOffered()
{
    QFETCH(bool, yes);
    AppFixture app;
    // Stored as "3a" but typed as "3A" below: the search for an existing class must ignore case,
    // or a near-duplicate would be created.
    const int stored = StoreKla(app.Db(), "3a", 3, 20132014, 1);
    frmKlaNew dlg;
    ErrorCatcher errors(
        [&](const forms::MsgBoxRequest&) { return yes ? forms::Answer::Yes : forms::Answer::No; },
        [&](QDialog& d) {
            combo(d, "cboKlaSt")->setCurrentIndex(2);
            combo(d, "cboHj")->setCurrentIndex(0);
            chooseSj(d, 20132014);
            child<QLineEdit>(d, "txtKlaBez")->setText(QStringLiteral("3A"));
            child<QPushButton>(d, "cmdOk")->click();
            // "Ja" closes the dialog with the stored class; "Nein" leaves it open with the entries
            // untouched, so the user can correct them.
            QCOMPARE(d.isVisible(), !yes);
            if (!yes) {
                QCOMPARE(child<QLineEdit>(d, "txtKlaBez")->text(), QStringLiteral("3A"));
                QCOMPARE(combo(d, "cboHj")->currentIndex(), 0);
            }
        });
    forms::Exec(dlg);
    QCOMPARE(errors.Boxes().size(), 1);
    // The text quotes the designation as typed, "3A", not as stored.
    QCOMPARE(errors.Boxes()[0].text,
             QStringLiteral(
                 "Eine Klasse mit den Daten\n\n3.Klasse  -  1.HJ  -  Klasse 3A  -  Schuljahr 2013 / 2014"
                 "\n\nist schon vorhanden.\n\nMöchten Sie diese Klasse öffnen ?"));
    QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Klasse neu"));
    QCOMPARE(errors.Boxes()[0].buttons, forms::Buttons::YesNo);
    QCOMPARE(errors.Boxes()[0].icon, forms::Icon::Question);
    QCOMPARE(app.Db().Count("tbKlas"), 1);
    QCOMPARE(dlg.IsCanceled(), !yes);
    // "Ja" hands out the id of the stored class, and "Nein" leaves 0. Together with the unchanged
    // row count this shows that neither answer adds a class.
    QCOMPARE(dlg.KlaID(), yes ? stored : 0);
    QCOMPARE(errors.Places(), QStringList());
    QCOMPARE(app.ZgnData()->KlasOpen()->IsHeld(stored), yes);
}

// "Ja" to open the stored class: a class held already (the open one) is confirmed without a second
// reading; a class that cannot be read is reported once and the dialog stays open.
void tst_frmKlaNew::existingClassIsConfirmedOnlyWhenHeld_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("held already") << "held";
    QTest::newRow("unreadable") << "damaged";
}

void tst_frmKlaNew::existingClassIsConfirmedOnlyWhenHeld()
{
    QFETCH(QString, state);
    const bool held = state == QLatin1String("held");
    AppFixture app;
    const int stored = StoreKla(app.Db(), "3a", 3, 20132014, 1);
    // Either the class is put into the open classes beforehand, or its row is damaged with a value
    // that makes reading it fail.
    if (held)
        app.ZgnData()->KlasOpen()->AddNewFromDB(stored);
    else
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlas SET Klassenlehrer_Geschlecht = 'x'"));
    frmKlaNew dlg;
    // Has to be noted inside the callback, since the dialog is no longer running once Exec
    // returns.
    bool openAfterOk = false;
    ErrorCatcher errors([&](const forms::MsgBoxRequest&) { return forms::Answer::Yes; },
                        [&](QDialog& d) {
                            combo(d, "cboKlaSt")->setCurrentIndex(2);
                            combo(d, "cboHj")->setCurrentIndex(0);
                            chooseSj(d, 20132014);
                            child<QLineEdit>(d, "txtKlaBez")->setText(QStringLiteral("3a"));
                            child<QPushButton>(d, "cmdOk")->click();
                            openAfterOk = d.isVisible();
                        });
    const int result = forms::Exec(dlg);
    QCOMPARE(openAfterOk, !held);
    QCOMPARE(result, int(held ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(dlg.IsCanceled(), !held);
    QCOMPARE(app.ZgnData()->KlasOpen()->IsHeld(stored), held);
    // One entry proves that the failed reading is reported once, not again by each caller up to
    // the dialog.
    QCOMPARE(errors.Places(), held ? QStringList() : QStringList{QStringLiteral("cKlas :: AddNewFromDb")});
}

void tst_frmKlaNew::okCreatesTheClassWithCopiedPupils()
{
    AppFixture app;
    DbFixture& db = app.Db();
    const int source = db.AddKla("2b", 2, 20122013, 2);
    QStringList sourceIds;
    // The apostrophe would break SQL put together without quoting, and the umlaut shows that text
    // is copied unharmed.
    for (const char* name : {"O'Brien", "Gül"}) {
        sourceIds << db.AddSchue(source, name, "Anna");
        db.AddZgn(sourceIds.last(), 1);
    }
    // This date presets 2013 / 2014, so the callback need not choose a school year and the test
    // does not depend on the day it runs.
    frmKlaNew dlg(nullptr, QDate(2013, 9, 1));
    ErrorCatcher errors(nullptr, [&](QDialog& d) {
        combo(d, "cboKlaSt")->setCurrentIndex(2);
        combo(d, "cboHj")->setCurrentIndex(0);
        child<QLineEdit>(d, "txtKlaBez")->setText(QStringLiteral("3c"));
        QComboBox* copy = combo(d, "cboKlaUebern");
        // The entries of the copy list carry the class id as item data.
        copy->setCurrentIndex(copy->findData(source));
        child<QPushButton>(d, "cmdOk")->click();
    });
    QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
    QCOMPARE(errors.Count(), 0);
    QVERIFY(!dlg.IsCanceled());
    const int id = dlg.KlaID();
    QVERIFY(id > 0);
    QVERIFY(app.ZgnData()->KlasOpen()->IsHeld(id));
    // Datum holds the real current day, not the date given to the constructor, which here decides
    // only the school year.
    QCOMPARE(db.Count("tbKlas",
                      "Klassen_ID = ? AND Klassenbezeichnung = '3c' AND KlaSt = 3 AND Halbjahr = 1 AND "
                      "Schuljahr = 20132014 AND Datum = ?",
                      {id, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))}),
             1);
    QCOMPARE(db.Count("tbSchues", "KlaID = ? AND Name IN ('O''Brien', 'Gül')", {id}), 2);
    // The copies need ids of their own; sharing the source's ids would tie both classes to the
    // same pupil records.
    QCOMPARE(db.Count("tbSchues", "KlaID = ? AND SchueID IN (?, ?)", {id, sourceIds[0], sourceIds[1]}), 0);
    // Only the pupils are taken over, not their report data. The total of 2 below shows that the
    // source class kept its own.
    QCOMPARE(db.Count("tbZgn12Data", "SchueID IN (SELECT SchueID FROM tbSchues WHERE KlaID = ?)", {id}), 0);
    QCOMPARE(db.Count("tbZgn12Data"), 2);
}

void tst_frmKlaNew::copyListEntriesAndOrder()
{
    AppFixture app;
    DbFixture& db = app.Db();
    // Added in mixed order, so the expected list cannot come about by insertion order alone.
    db.AddKla("3b", 3, 20132014, 1);
    db.AddKla("1", 1, 20142015, 2);
    db.AddKla("3a", 3, 20132014, 1);
    db.AddKla("4a", 4, 20132014, 1);
    db.AddKla("3a", 3, 20132014, 2);
    frmKlaNew dlg;
    QComboBox* copy = combo(dlg, "cboKlaUebern");
    QStringList entries;
    for (int i = 0; i < copy->count(); ++i)
        entries << copy->itemText(i);
    // Sorted by school year, level and half-year, each descending, then by designation ascending.
    // Within 2013 / 2014, "4a" leads by level, "3a" of the second half-year precedes that of the
    // first, and "3a" precedes "3b".
    QCOMPARE(entries, (QStringList{"( Keine )", " Schuljahr:  2014 / 2015     Kla.:  1     2. Hj.",
                                   " Schuljahr:  2013 / 2014     Kla.:  4a     1. Hj.",
                                   " Schuljahr:  2013 / 2014     Kla.:  3a     2. Hj.",
                                   " Schuljahr:  2013 / 2014     Kla.:  3a     1. Hj.",
                                   " Schuljahr:  2013 / 2014     Kla.:  3b     1. Hj."}));
}

KALMORA_TEST_MAIN(tst_frmKlaNew)
#include "tst_frmKlaNew.moc"
