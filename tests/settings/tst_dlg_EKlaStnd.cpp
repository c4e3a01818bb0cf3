/*
 * Drives the class-standards dialog through its own controls and checks what it shows, what it
 * asks and what ends up in tbDefKlas. Every test builds its own AppFixture, so no test sees rows
 * another one changed. The usual path is to alter a delivered row with setDef, load it into the
 * dialog with open, act on controls found by object name, and read the row back with DefText or
 * Count. The rows have to be altered before open, because the dialog reads them when it shows a
 * level. ErrorCatcher stands in for the user at message boxes and collects reported errors, so it
 * is set up before the dialog that may raise them.
 */
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "model/KlaRows.h"
#include "platform/controls/KlaStAusw.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/UpDown.h"
#include "platform/print/PrintEngine.h"
#include "settings/MarginPanel.h"
#include "settings/PagePreview.h"
#include "settings/dlg_EKlaStnd.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/PageOps.h"
#include "support/Screenshot.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

namespace {

// Matches the type as well as the object name, at any depth below the widget. A wrong type
// therefore gives null just as a wrong name does. The callers use the pointer without testing it,
// so the warning is what names the control when a test breaks here.
template <class T> T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}
QPushButton* button(QWidget& w, const char* name)
{
    return child<QPushButton>(w, QString::fromLatin1(name));
}
// The name prefix does not decide which helper fits: opt_Hj_1 is a QPushButton and goes through
// button(), while opt_Rand_Lochung_1 is a QRadioButton and goes through here.
QRadioButton* option(QWidget& w, const char* name)
{
    return child<QRadioButton>(w, QString::fromLatin1(name));
}
QComboBox* list(QWidget& w, const char* name)
{
    return child<QComboBox>(w, QString::fromLatin1(name));
}
QLineEdit* field(QWidget& w, const char* name)
{
    return child<QLineEdit>(w, QString::fromLatin1(name));
}
QTabWidget* tabs(QWidget& w)
{
    return child<QTabWidget>(w, QStringLiteral("tabKlaProps"));
}
// Returns the text untrimmed; the expected strings in the tests begin with a blank for that
// reason.
QString banner(QWidget& w)
{
    return child<QLabel>(w, QStringLiteral("la_ActiveKlaSt"))->text();
}

// Pastes the assignments into the SQL as they stand and binds params to the question marks in
// them. The assignments must hold no %1-style marker, since the later arg() calls would fill it
// with the level or half-year. An UPDATE that meets no row changes nothing and reports nothing, so
// level and half-year must name an existing row.
void setDef(AppFixture& app, int klaSt, int hj, const QString& assignments, const QVariantList& params = {})
{
    app.Db().Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET %1 WHERE KlaSt = %2 AND Halbjahr = %3")
                                .arg(assignments)
                                .arg(klaSt)
                                .arg(hj),
                            params);
}

// The dialog shown and its first level loaded (the picker reports it after its Init).
void open(dlg_EKlaStnd& dlg, int klaSt = 0, int hj = 0, int tab = 0)
{
    // The three start values go in before show(), which begins the loading. Tests that leave hj at
    // 0 find themselves in half-year 2.
    dlg.setInitKlaSt(qint16(klaSt));
    dlg.setInitHj(qint16(hj));
    dlg.setInitTab(tab);
    dlg.show();
    // Runs the event loop until the dialog reports itself shown. If that fails, the macro leaves
    // only this helper; the calling test is marked failed but runs on.
    QTRY_VERIFY(dlg.IsShown());
    QCoreApplication::processEvents(); // the posted half-year click
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The class has no fields, so a test can be run
// or moved on its own.
class tst_dlg_EKlaStnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Presets level 3, half-year 1 and the third tab from outside and expects all three to be
    // taken over. The plain banner is checked before open, as it gains level and half-year only
    // once a level is loaded.
    void fromTheNewClassDialog()
    {
        AppFixture app;
        ErrorCatcher errors;
        dlg_EKlaStnd dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Klassenstandards"));
        QCOMPARE(banner(dlg), QStringLiteral(" Klassenstandard"));
        open(dlg, 3, 1, 2);
        QTRY_COMPARE(dlg.Hj(), 1);
        QCOMPARE(dlg.KlaSt(), 3);
        QCOMPARE(tabs(dlg)->currentIndex(), 2);
        QCOMPARE(child<QLabel>(dlg, QStringLiteral("lblZgnStndDef"))->text(),
                 QStringLiteral("Halbjahresinformation :"));
        QCOMPARE(banner(dlg),
                 QStringLiteral(" Standardeinstellungen für:   Klassenstufe 3   -   1. Halbjahr"));
        // The pair has to be exclusive: checking only the first button would miss a second one
        // left pressed.
        QVERIFY(button(dlg, "opt_Hj_1")->isChecked() && !button(dlg, "opt_Hj_2")->isChecked());
        // The delivered standard of the half-year information has no punching: no margin tab.
        QVERIFY(!tabs(dlg)->isTabVisible(3));
        // Filling the controls from the row must not count as a change by the user.
        QVERIFY(!button(dlg, "cmdUebern")->isEnabled());
        QCOMPARE(tabs(dlg)->tabText(3), QStringLiteral(" Ränder  /  Lochung "));
        QCOMPARE(errors.Count(), 0);
        dlg.close();
        QVERIFY(!dlg.isVisible());
    }

    // Half-year 1 is requested for level 1, and the dialog has to turn that into 2 and disable the
    // button. The rest moves between levels to show that a level change leads back to half-year 2.
    void levelOneHasNoFirstHalfYear()
    {
        AppFixture app;
        // Gives level 2 a title of its own, so that finding it in the field later proves the row
        // was really loaded and the text is not left over from level 3.
        setDef(app, 2, 2, QStringLiteral("ZgnTitle1 = 'Zwei'"));
        dlg_EKlaStnd dlg;
        open(dlg, 1, 1, 0);
        QCOMPARE(dlg.Hj(), 2);
        QVERIFY(!button(dlg, "opt_Hj_1")->isEnabled());
        QCOMPARE(child<QLabel>(dlg, QStringLiteral("lblZgnStndDef"))->text(),
                 QStringLiteral("Schulbericht :"));
        // Another level shows its half-year 2, also after half-year 1 was shown.
        dlg.Picker()->ChooseKlaSt(3);
        button(dlg, "opt_Hj_1")->click();
        QCOMPARE(dlg.Hj(), 1);
        dlg.Picker()->ChooseKlaSt(2);
        QCOMPARE(dlg.Hj(), 2);
        QVERIFY(button(dlg, "opt_Hj_2")->isChecked() && button(dlg, "opt_Hj_1")->isEnabled());
        QCOMPARE(field(dlg, "txtUeberschrift_1")->text(), QStringLiteral("Zwei"));
        // Level 1 shown
        dlg.Picker()->ChooseKlaSt(1);
        QVERIFY(!button(dlg, "opt_Hj_1")->isEnabled());
        // The delivered standard of levels 1-2: A5, inner punching, 6 mm.
        QVERIFY(tabs(dlg)->isTabVisible(3));
        QVERIFY(option(dlg, "opt_Rand_Lochung_1")->isChecked());
        QVERIFY(!option(dlg, "opt_Rand_Lochung_0")->isEnabled());
        QCOMPARE(field(dlg, "ed_Rand_Aussen")->text(), QStringLiteral("6,0 mm"));
        QCOMPARE(field(dlg, "ed_Rand_Innen")->text(), QStringLiteral("17,5 mm"));
    }

    // A level change stores the row being left even when nothing was edited and cmdUebern is
    // disabled. What the dialog does not keep for that row is written as empty text or 0, so the
    // row changes although the user touched nothing.
    void unchangedLevelChangeWritesTheRow()
    {
        AppFixture app;
        // Each value differs from what the store should leave, except Lochung_Typ. That one stays
        // 0 and hides the margin tab, and the margin of 13 stored with it has to come back as 0.
        setDef(app, 1, 2,
               QStringLiteral("ZgnTitleNv1 = 'alt', ZgnTitle2 = NULL, FasDist = 50, Lochung_Typ = 0, "
                              "Rand_Aussen = 13"));
        ErrorCatcher errors;
        dlg_EKlaStnd dlg;
        open(dlg, 1);
        QVERIFY(!tabs(dlg)->isTabVisible(3));
        QVERIFY(!button(dlg, "cmdUebern")->isEnabled());
        dlg.Picker()->ChooseKlaSt(2);
        QCOMPARE(dlg.KlaSt(), 2);
        // One WHERE clause tests all columns together. ZgnTitle2 = '' also proves the NULL was
        // replaced, because NULL never equals an empty string in SQL.
        QCOMPARE(app.Db().Count("tbDefKlas", QStringLiteral("KlaSt = 1 AND Halbjahr = 2 AND ZgnTitleNv1 = '' "
                                                            "AND ZgnTitle2 = '' AND FasDist = 0 AND "
                                                            "Lochung_Typ = 0 AND Rand_Aussen = 0")),
                 1);
        QCOMPARE(DefText(app.Db(), 1, 2, QStringLiteral("ZgnTitle1")), QStringLiteral("Zeugnis"));
        QCOMPARE(errors.Count(), 0);
    }

    // The list position and the stored number differ by an offset that depends on the stored
    // value. Up to 2 it is position plus 1: position 1 stands for 2. Above 2 it is position plus
    // 3: 7 shows at position 4, and choosing position 0 saves 3.
    void notations_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("choose"); // -1 keeps the choice
        QTest::addColumn<int>("saved");
        QTest::newRow("none") << 2 << 2 << 0 << QStringList() << -1 << false << -1 << 0;
        QTest::newRow("Kurztext at level 4, half-year 2")
            << 4 << 2 << 2 << QStringList{QStringLiteral("Langtext")} << 0 << false << -1 << 1;
        // Together with the row before, this shows the level's influence: at level 3 a stored 2
        // keeps its entry and is saved as 2, while at level 4, half-year 2, only the first entry
        // is offered and the 2 is saved as 1.
        QTest::newRow("Kurztext at level 3")
            << 3 << 2 << 2 << QStringList{QStringLiteral("Langtext"), QStringLiteral("Kurztext")} << 1 << true
            << -1 << 2;
        // The entries stay empty here because for a stored value above 2 the test checks only the
        // number of entries and the selected text.
        QTest::newRow("notation 7, then the first") << 3 << 2 << 7 << QStringList() << 4 << true << 0 << 3;
    }
    // Fetches only the columns it works with; current, enabled and saved are read by QTEST, which
    // compares with the column of the given name in the running row.
    void notations()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, stored);
        QFETCH(QStringList, entries);
        QFETCH(int, choose);
        AppFixture app;
        // The question mark takes the stored notation from params. Size 17 and alignment 2 are
        // planted so that the checks below can recognise them as coming from the row.
        setDef(app, klaSt, hj,
               QStringLiteral("Notenbezeichnungsart = ?, \"Fächernoten_Schriftgröße\" = 17, "
                              "\"Fächernoten_Fettschrift\" = 0, \"Fächernoten_Align\" = 2"),
               {stored});
        dlg_EKlaStnd dlg;
        open(dlg, klaSt, hj);
        QCOMPARE(dlg.Hj(), hj);
        QComboBox* notenart = list(dlg, "cboNotenart");
        if (stored > 2)
            QCOMPARE(notenart->count(), 7);
        else
            for (int i = 0; i < entries.size(); ++i)
                QCOMPARE(notenart->itemText(i), entries.at(i));
        if (stored <= 2)
            QCOMPARE(notenart->count(), int(entries.size()));
        QTEST(notenart->currentIndex(), "current");
        QTEST(notenart->isEnabled(), "enabled");
        if (stored == 7)
            QCOMPARE(notenart->currentText(),
                     QStringLiteral(" 2 plus          2            2 minus              2,5"));
        // The grade font and alignment are offered exactly with a notation.
        QCOMPARE(list(dlg, "cboFaNoten")->isEnabled(), stored != 0);
        QCOMPARE(child<QCheckBox>(dlg, QStringLiteral("chkFaNoten"))->isEnabled(), stored != 0);
        QCOMPARE(option(dlg, "optNosAlign_2")->isEnabled(), stored != 0);
        if (stored != 0) {
            QVERIFY(option(dlg, "optNosAlign_2")->isChecked());
            QCOMPARE(list(dlg, "cboFaNoten")->currentText(), QStringLiteral("17"));
            // Moves the alignment from the stored 2 to 1. After the store, 1 shows that the choice
            // was written; in the row without a notation this click is skipped and the 2 must
            // survive.
            option(dlg, "optNosAlign_1")->click();
        }
        if (choose >= 0) {
            // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user,
            // so the signal is sent by hand. The index is set first so that a handler reading the
            // list already finds the new entry.
            notenart->setCurrentIndex(choose);
            Q_EMIT notenart->activated(choose);
        }
        // Makes the standard changed in every row, also where no other notation is chosen. click()
        // does nothing on a disabled button, so without an edit nothing would be stored.
        field(dlg, "txtUeberschrift_2")->setText(QStringLiteral("neu"));
        button(dlg, "cmdUebern")->click();
        QVERIFY(!button(dlg, "cmdUebern")->isEnabled());
        QTEST(DefText(app.Db(), klaSt, hj, QStringLiteral("Notenbezeichnungsart")).toInt(), "saved");
        // Without a notation the grade columns stay untouched.
        QCOMPARE(DefText(app.Db(), klaSt, hj, QStringLiteral("Fächernoten_Align")).toInt(), stored ? 1 : 2);
        QCOMPARE(DefText(app.Db(), klaSt, hj, QStringLiteral("ZgnTitle2")), QStringLiteral("neu"));
    }

    // FasDist is kept in tenths of a millimetre: 125 shows as 12,5 mm, and one step makes it 126,
    // shown as 12,6 mm. The range of the stepper is 60 to 200, which the 250 of level 4
    // deliberately exceeds.
    void subjectLineDistance()
    {
        AppFixture app;
        setDef(app, 3, 2, QStringLiteral("FasDist = 125"));
        setDef(app, 4, 2, QStringLiteral("FasDist = 250"));
        dlg_EKlaStnd dlg;
        open(dlg, 3);
        QCOMPARE(field(dlg, "txtFasDist")->text(), QStringLiteral("12,5 mm"));
        auto* ud = child<UpDown>(dlg, QStringLiteral("udFasDist"));
        QCOMPARE(QList<int>({ud->Min(), ud->Max()}), QList<int>({60, 200}));
        ud->StepUp();
        QCOMPARE(field(dlg, "txtFasDist")->text(), QStringLiteral("12,6 mm"));
        QVERIFY(button(dlg, "cmdUebern")->isEnabled());
        // Stored out of range: shown and stored back as it is until stepped.
        dlg.Picker()->ChooseKlaSt(4);
        // cmdUebern was never clicked, so the 126 got here through the level change alone.
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("FasDist")).toInt(), 126);
        QCOMPARE(field(dlg, "txtFasDist")->text(), QStringLiteral("25,0 mm"));
        dlg.Picker()->ChooseKlaSt(2);
        QCOMPARE(DefText(app.Db(), 4, 2, QStringLiteral("FasDist")).toInt(), 250);
        // Level 2 has no distance to set: the field is blank and the stepper disabled, instead of
        // still showing the 250 of level 4.
        QVERIFY(field(dlg, "txtFasDist")->text().isEmpty());
        QVERIFY(!ud->isEnabled());
    }

    // A stored number that is no number is said once and stays as it is until the teacher sets one.
    void damagedNumberIsKept()
    {
        AppFixture app;
        // Puts text into a column that is read as a number, so the load of this level meets a
        // value it cannot convert.
        setDef(app, 3, 2, QStringLiteral("FasDist = 'x'"));
        ErrorCatcher errors;
        dlg_EKlaStnd dlg;
        open(dlg, 3);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes()[0].text.contains(QStringLiteral("'FasDist'")));
        QVERIFY(errors.Boxes()[0].text.contains(QStringLiteral("Klassenstufe 3 (2. Halbjahr)")));
        dlg.Picker()->ChooseKlaSt(4);
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("FasDist")), QStringLiteral("x"));
        dlg.Picker()->ChooseKlaSt(3);
        QCOMPARE(errors.Boxes().size(), 1); // said once
        child<UpDown>(dlg, QStringLiteral("udFasDist"))->StepUp();
        dlg.Picker()->ChooseKlaSt(4);
        // One step from the unreadable value gives 61, that is the lower limit of 60 plus 1. Only
        // this step replaces the stored text; the level changes before it left it alone.
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("FasDist")), QStringLiteral("61"));
        // Boxes and errors are counted apart: the message about the number was a box, yet no error
        // was reported.
        QCOMPARE(errors.Count(), 0);
    }

    // An empty first title line blocks storing by the button and by a level change, and closing
    // needs a confirmation. Switching the half-year is the exception and writes the empty line.
    void emptyTitleLine()
    {
        AppFixture app;
        QList<forms::MsgBoxRequest> asked;
        // The handler captures this by reference, so assigning it later changes the reply to the
        // next question. Both it and the list are declared before the catcher and so outlive it.
        forms::Answer answer = forms::Answer::No;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return r.buttons == forms::Buttons::OKOnly ? forms::Answer::OK : answer;
        });
        dlg_EKlaStnd dlg;
        open(dlg, 3);
        field(dlg, "txtUeberschrift_1")->clear();
        button(dlg, "cmdUebern")->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral("Die erste Zeile der Zeugnisüberschrift darf nicht leer sein !"));
        QCOMPARE(asked[0].icon, forms::Icon::Exclamation);
        QCOMPARE(asked[0].title, QStringLiteral("Klassenstandards"));
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("ZgnTitle1")), QStringLiteral("Zeugnis"));
        // Nor another level.
        dlg.Picker()->ChooseKlaSt(4);
        QCOMPARE(dlg.KlaSt(), 3);
        QCOMPARE(asked.size(), 2);
        // Closing: the warning, then whether to go on without storing, "Nein" the default.
        dlg.reject();
        // Two requests came before, one from the button and one from the level change. This
        // closing adds the warning as number three and the question as number four, hence index 3
        // below.
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[3].text,
                 QStringLiteral("Wollen Sie ohne Speicherung der aktuellen Einstellung fortfahren ?"));
        QCOMPARE(asked[3].buttons, forms::Buttons::YesNo);
        QCOMPARE(asked[3].defaultButton, 2);
        QVERIFY(dlg.isVisible());
        answer = forms::Answer::Yes;
        dlg.reject();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("ZgnTitle1")), QStringLiteral("Zeugnis"));
        // A half-year switch stores the empty line.
        dlg_EKlaStnd again;
        open(again, 3);
        field(again, "txtUeberschrift_1")->clear();
        button(again, "opt_Hj_1")->click();
        // A null QString compares equal to an empty one, so this accepts the stored empty text.
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("ZgnTitle1")), QString());
        QCOMPARE(errors.Count(), 0);
    }

    // Three ways to close times three answers give nine rows. Only "Ja" stores and only
    // "Abbrechen" keeps the dialog open, whichever way is used. The answer travels as an int and
    // is cast back in the handler.
    void closing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored");
        for (const QString& way :
             {QStringLiteral("Schließen"), QStringLiteral("Esc"), QStringLiteral("close box")}) {
            QTest::addRow("%s, Ja", qPrintable(way)) << way << int(forms::Answer::Yes) << true << "geändert";
            QTest::addRow("%s, Nein", qPrintable(way)) << way << int(forms::Answer::No) << true << "Zeugnis";
            QTest::addRow("%s, Abbrechen", qPrintable(way))
                << way << int(forms::Answer::Cancel) << false << "Zeugnis";
        }
    }
    void closing()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        AppFixture app;
        QList<forms::MsgBoxRequest> asked;
        // Gives the same answer to whatever is asked. The later check for exactly one request
        // makes sure that no other box was answered along with it.
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer(answer);
        });
        dlg_EKlaStnd dlg;
        open(dlg, 4);
        // Unchanged, it closes without a question.
        {
            // A second dialog on another level, so the one under test stays open and unedited.
            // That no question came up here also means the count of 1 below belongs to the edited
            // dialog alone.
            dlg_EKlaStnd clean;
            open(clean, 2);
            clean.close();
            QVERIFY(!clean.isVisible());
            QVERIFY(asked.isEmpty());
        }
        field(dlg, "txtUeberschrift_1")->setText(QStringLiteral("geändert"));
        // Any text other than the two named here falls through to the button, so a new way in the
        // data needs its own branch.
        if (way == QLatin1String("Esc"))
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else if (way == QLatin1String("close box"))
            dlg.close();
        else
            button(dlg, "cmdClose")->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Wollen Sie die aktuelle Einstellung speichern ?"));
        QCOMPARE(asked[0].buttons, forms::Buttons::YesNoCancel);
        QCOMPARE(asked[0].icon, forms::Icon::Question);
        QTEST(!dlg.isVisible(), "closed");
        QTEST(DefText(app.Db(), 4, 2, QStringLiteral("ZgnTitle1")), "stored");
    }

    // Changing the paper format also resets punching and margin. In half-year 1 of level 4, format
    // 1 brings up the margin tab with inner punching and 15 mm, and format 0 hides the tab again
    // and stores 0 for both columns.
    void paperFormatSwitch()
    {
        AppFixture app;
        ErrorCatcher errors;
        dlg_EKlaStnd dlg;
        open(dlg, 4, 1);
        QCOMPARE(dlg.Hj(), 1);
        QVERIFY(!tabs(dlg)->isTabVisible(3));
        option(dlg, "optPapierFormat_1")->click();
        QVERIFY(tabs(dlg)->isTabVisible(3));
        QVERIFY(!option(dlg, "opt_Rand_Lochung_0")->isEnabled());
        QVERIFY(option(dlg, "opt_Rand_Lochung_1")->isChecked());
        QCOMPARE(field(dlg, "ed_Rand_Aussen")->text(), QStringLiteral("15,0 mm"));
        QCOMPARE(field(dlg, "ed_Rand_Innen")->text(), QStringLiteral("25,0 mm"));
        QVERIFY(dlg.Preview()->input().a4);
        QCOMPARE(dlg.Preview()->pageRect().Width, 141.0);
        QVERIFY(button(dlg, "cmdUebern")->isEnabled());
        button(dlg, "cmdUebern")->click();
        QCOMPARE(
            app.Db().Count("tbDefKlas", QStringLiteral("KlaSt = 4 AND Halbjahr = 1 AND PapierFormat = 1 AND "
                                                       "Lochung_Typ = 1 AND Rand_Aussen = 15")),
            1);
        option(dlg, "optPapierFormat_0")->click();
        QVERIFY(!tabs(dlg)->isTabVisible(3));
        button(dlg, "cmdUebern")->click();
        QCOMPARE(
            app.Db().Count("tbDefKlas", QStringLiteral("KlaSt = 4 AND Halbjahr = 1 AND PapierFormat = 0 AND "
                                                       "Lochung_Typ = 0 AND Rand_Aussen = 0")),
            1);
        // Half-year 2 of an upper level on A5: outer punching fixes 25 mm.
        button(dlg, "opt_Hj_2")->click();
        // Going to format 1 and back guarantees a real change into format 0, whichever format the
        // row held, so the margin seen afterwards is the preset and not a stored one.
        option(dlg, "optPapierFormat_1")->click();
        option(dlg, "optPapierFormat_0")->click();
        QVERIFY(option(dlg, "opt_Rand_Lochung_0")->isChecked());
        QCOMPARE(field(dlg, "ed_Rand_Aussen")->text(), QStringLiteral("25,0 mm"));
        QVERIFY(!child<QScrollBar>(dlg, QStringLiteral("vsc_Rand_Aussen"))->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    // Loading sets punching first and margin too, and the preset that goes with a punching must
    // not win over the stored number. Level 3 therefore holds 20 rather than 25, and level 4 holds
    // 9 with inner punching.
    void storedMarginsShow()
    {
        AppFixture app;
        setDef(app, 3, 2, QStringLiteral("Rand_Aussen = 20"));
        setDef(app, 4, 2, QStringLiteral("Lochung_Typ = 1, Rand_Aussen = 9"));
        dlg_EKlaStnd dlg;
        open(dlg, 3, 0, 3);
        QCOMPARE(tabs(dlg)->currentIndex(), 3);
        // The stored margin, not the 25 mm the outer punching presets.
        QVERIFY(option(dlg, "opt_Rand_Lochung_0")->isChecked());
        QCOMPARE(field(dlg, "ed_Rand_Aussen")->text(), QStringLiteral("20,0 mm"));
        QCOMPARE(field(dlg, "ed_Rand_Innen")->text(), QStringLiteral("6,5 mm"));
        // Loading moves options and scroll bars, but that must not pass for an edit.
        QVERIFY(!button(dlg, "cmdUebern")->isEnabled());
        QCOMPARE(dlg.Preview()->pageRect().Width, 281.0);
        dlg.Picker()->ChooseKlaSt(4);
        QVERIFY(option(dlg, "opt_Rand_Lochung_1")->isChecked());
        QCOMPARE(field(dlg, "ed_Rand_Aussen")->text(), QStringLiteral("9,0 mm"));
        QCOMPARE(field(dlg, "ed_Rand_Innen")->text(), QStringLiteral("22,5 mm"));
        QCOMPARE(dlg.Preview()->input().outerMm, 9);
        QVERIFY(dlg.Preview()->input().innerHoles);
        // A step marks the standard changed.
        child<QScrollBar>(dlg, QStringLiteral("vsc_Rand_Aussen"))
            ->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // The scroll bar runs against the margin: a single step down in its value raises the
        // margin from 9 to 10 mm.
        QCOMPARE(dlg.Preview()->input().outerMm, 10);
        QVERIFY(button(dlg, "cmdUebern")->isEnabled());
    }

    // Prints a test page with a setting that was only clicked, to show that the page follows the
    // controls and not the row.
    void testPageShowsTheControls()
    {
        AppFixture app;
        // The settings object is a temporary; its destructor writes the file at the end of the
        // statement, so the printer name is on disk before the print engine is created.
        QSettings(app.App()->PrinterSetupFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Printer/Name"), QStringLiteral("PDF-Datei"));
        PrintEngine vpe;
        QList<print::PrintPage> pages;
        // The second callback handles dialogs other than message boxes. It copies the pages while
        // the dialog is open, because the document is closed by the time the click returns, and
        // then cancels it.
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            pages = vpe.Pages();
            d.reject(); // no file: nothing written
        });
        dlg_EKlaStnd dlg;
        dlg.setVPrEng(&vpe);
        open(dlg, 3, 0, 3);
        option(dlg, "opt_Rand_Lochung_1")->click(); // 6 mm, not stored
        button(dlg, "cmdPrTestPage")->click();
        // A failed comparison leaves the test at once, so the indexing of the page below is
        // reached only when there is one.
        QCOMPARE(pages.size(), 1);
        const auto boxes = PageOps::Shapes(pages[0].ops, print::PrintOp::Box);
        QCOMPARE(QList<int>({boxes[0][0], boxes[0][2]}), QList<int>({360, 858}));
        QVERIFY(
            PageOps::Shapes(pages[0].ops, print::PrintOp::Line).contains(QList<int>{1485, 0, 1485, 2100}));
        QCOMPARE(PageOps::Shapes(pages[0].ops, print::PrintOp::Ellipse)[0],
                 (QList<int>{1350, 620, 1400, 670}));
        QVERIFY(!vpe.IsDocumentOpen());
        QCOMPARE(errors.Count(), 0);
    }

    // With every store refused, each of the three ways to leave a row has to stop where it is:
    // changing the level, changing the half-year, and closing.
    void failedStoreNeverMovesOn()
    {
        AppFixture app;
        // From here on any UPDATE of this table aborts, including one by setDef, so rows would
        // have to be prepared before the trigger.
        app.Db().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON tbDefKlas BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        dlg_EKlaStnd dlg;
        open(dlg, 3);
        // The level stays.
        dlg.Picker()->ChooseKlaSt(4);
        QCOMPARE(dlg.KlaSt(), 3);
        // The picker had already moved to 4 by the choice, so it must be set back along with the
        // dialog.
        QCOMPARE(dlg.Picker()->KlaSt(), 3);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("dlg_EKlaStnd :: SaveStandard")});
        // The half-year and the edit stay.
        field(dlg, "txtUeberschrift_1")->setText(QStringLiteral("getippt"));
        button(dlg, "opt_Hj_1")->click();
        QCOMPARE(dlg.Hj(), 2);
        QVERIFY(button(dlg, "opt_Hj_2")->isChecked() && !button(dlg, "opt_Hj_1")->isChecked());
        QCOMPARE(field(dlg, "txtUeberschrift_1")->text(), QStringLiteral("getippt"));
        QVERIFY(button(dlg, "cmdUebern")->isEnabled());
        // Closing with "Ja" keeps the dialog open.
        dlg.close();
        QVERIFY(dlg.isVisible());
        // One error for each refused attempt: level, half-year and closing.
        QCOMPARE(errors.Count(), 3);
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("ZgnTitle1")), QStringLiteral("Zeugnis"));
    }

    // A font or size that the list does not offer still has to be displayed and must survive a
    // store. Otherwise merely paging through the levels would replace it.
    void fontsTheListLacks()
    {
        AppFixture app;
        setDef(app, 2, 2, QStringLiteral("ZgnTexteFont = 'Zapfino', SNameFontSize = 31"));
        setDef(app, 3, 2, QStringLiteral("ZgnTexteFont = 'Arial'"));
        ErrorCatcher errors;
        dlg_EKlaStnd dlg;
        open(dlg, 2);
        QCOMPARE(list(dlg, "cboZDatenFont")->currentText(), QStringLiteral("Zapfino"));
        QCOMPARE(list(dlg, "cboSNameSize")->currentText(), QStringLiteral("31"));
        dlg.Picker()->ChooseKlaSt(3);
        QCOMPARE(DefText(app.Db(), 2, 2, QStringLiteral("ZgnTexteFont")), QStringLiteral("Zapfino"));
        // Compared as a number, so the way the database writes 31 as text does not matter.
        QCOMPARE(DefText(app.Db(), 2, 2, QStringLiteral("SNameFontSize")).toDouble(), 31.0);
        QCOMPARE(list(dlg, "cboZDatenFont")->currentText(), QStringLiteral("Arial"));
        // Leaving level 3 stores it too, which shows that the font added for level 2 has not
        // slipped into this row.
        dlg.Picker()->ChooseKlaSt(2);
        QCOMPARE(DefText(app.Db(), 3, 2, QStringLiteral("ZgnTexteFont")), QStringLiteral("Arial"));
        QCOMPARE(errors.Count(), 0);
    }

    // Makes pictures and checks nothing about them. Level 1 is added because its margin tab starts
    // from another delivered standard than that of level 4.
    void screenshots()
    {
        AppFixture app;
        dlg_EKlaStnd dlg;
        open(dlg, 4);
        for (int t = 0; t < 4; ++t) {
            tabs(dlg)->setCurrentIndex(t);
            SaveScreenshot(&dlg, QStringLiteral("dlg_EKlaStnd_tab%1").arg(t));
        }
        dlg.Picker()->ChooseKlaSt(1);
        tabs(dlg)->setCurrentIndex(3);
        SaveScreenshot(&dlg, QStringLiteral("dlg_EKlaStnd_tab3_level1"));
    }

    // The end of the program closes the dialog as it closes every modal one, with nobody to answer, also
    // while she is asked whether to store: a changed standard is stored; where it cannot be (its store
    // refused, its first title line empty) the end is given the level and each setting she changed by
    // the label the dialog shows and as she sees it, and the dialog closes without another question.
    void theEndStoresTheStandard_data()
    {
        // The first two flags are the two reasons why the standard cannot be stored, and no row
        // sets both. Each outcome is run twice, once with the end arriving directly and once while
        // the closing question is open.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("firstLineEmpty");
        QTest::addColumn<bool>("askedWhenTheEndCame");
        QTest::newRow("stored") << false << false << false;
        QTest::newRow("stored, asked when the end came") << false << false << true;
        QTest::newRow("refused: given to the end") << true << false << false;
        QTest::newRow("refused, asked when the end came") << true << false << true;
        QTest::newRow("first title line empty: given to the end") << false << true << false;
        QTest::newRow("first title line empty, asked when the end came") << false << true << true;
    }
    void theEndStoresTheStandard()
    {
        QFETCH(bool, refused);
        QFETCH(bool, firstLineEmpty);
        QFETCH(bool, askedWhenTheEndCame);
        AppFixture app;
        if (refused)
            app.Db().Conn().Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbDefKlas BEGIN "
                                                   "SELECT RAISE(ABORT, 'gesperrt'); END"));
        SessionEnds end;
        QStringList asked;
        // Plain notices are answered with OK; a real question is passed to the session end, so
        // that the end arrives while that question is still waiting.
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r.text;
            return r.buttons == forms::Buttons::OKOnly ? forms::Answer::OK : end.WhileAsking(r);
        });
        dlg_EKlaStnd dlg;
        // The end of the program closes modal dialogs, so the dialog has to be one although it is
        // only shown here.
        dlg.setModal(true);
        open(dlg, 4);
        field(dlg, "txtUeberschrift_1")->setText(firstLineEmpty ? QString() : QStringLiteral("geändert"));
        field(dlg, "txtUeberschrift_2")->setText(QStringLiteral("getippt"));
        // Drops whatever was said up to now, so that the count below covers only the closing.
        asked.clear();
        if (askedWhenTheEndCame)
            button(dlg, "cmdClose")->click();
        else
            end.Now();
        QTRY_VERIFY(!dlg.isVisible());
        // The filter looks for a literal question mark, not a pattern. The warning about the empty
        // title ends in an exclamation mark and so is not counted as a question.
        QCOMPARE(asked.filter(QStringLiteral("?")).size(), askedWhenTheEndCame ? 1 : 0);
        if (!refused && !firstLineEmpty) {
            QCOMPARE(DefText(app.Db(), 4, 2, QStringLiteral("ZgnTitle2")), QStringLiteral("getippt"));
            QCOMPARE(end.Typed().size(), 0);
            return;
        }
        // Also with only the first line empty, the second line must not reach the row: the
        // standard is stored whole or not at all.
        QVERIFY(DefText(app.Db(), 4, 2, QStringLiteral("ZgnTitle2")) != QLatin1String("getippt"));
        // Once the entries are handed over, the dialog must count as unchanged, or it would ask
        // again on closing.
        QVERIFY(!dlg.IsChanged());
        QCOMPARE(end.Typed().size(), 1);
        const forms::TypedWindow& typed = end.Typed().first();
        QCOMPARE(typed.title, QStringLiteral("Klassenstandards"));
        QCOMPARE(typed.parts.size(), 1);
        QCOMPARE(typed.parts.first().heading,
                 QStringList{QStringLiteral("Klassenstandard der Klassenstufe 4, 2. Halbjahr")});
        // What she changed, by the labels the dialog shows, the heading with the card it heads; nothing she
        // left as it was.
        QList<forms::TypedField> expected;
        // A cleared line is a change as well and has to be listed, with an empty value. The first
        // line comes before the second, since the fields are compared by position.
        if (firstLineEmpty)
            expected.append({QStringLiteral("Zeugnisüberschrift (Abschlusszeugnis), 1. Zeile"), QString()});
        else
            expected.append({QStringLiteral("Zeugnisüberschrift (Abschlusszeugnis), 1. Zeile"),
                             QStringLiteral("geändert")});
        expected.append(
            {QStringLiteral("Zeugnisüberschrift (Abschlusszeugnis), 2. Zeile"), QStringLiteral("getippt")});
        QCOMPARE(typed.parts.first().fields.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(typed.parts.first().fields.at(i).label, expected.at(i).label);
            QCOMPARE(typed.parts.first().fields.at(i).value, expected.at(i).value);
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code moc generates for it is included at
// the end, after the class is complete.
KALMORA_TEST_MAIN(tst_dlg_EKlaStnd)
#include "tst_dlg_EKlaStnd.moc"
