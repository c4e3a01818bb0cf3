/*
 * Works the grade list of a class as a user would: a fixture builds class, pupils and subjects in
 * the database, Open shows the dialog, and keys typed into its grid change the pupils' report data
 * in memory at once. Grades reach the tables only through an OK, that of the list or of the grade
 * entry opened from it, so the tests compare grid text, model and database separately. Row 0 holds
 * the headings, which puts pupil n in row n. With ListFixture, columns 5 to 10 show the subjects
 * at positions 1, 3, 5, 7, 2, 4.
 */
#include "pupils/PupilsFixture.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "model/OVXGridNoten.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "platform/controls/GridTable.h"
#include "platform/forms/Ui.h"
#include "pupils/frmNotenEing.h"
#include "pupils/frmNotenListe.h"
#include "pupils/frmNotenListeCols.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// A class of level 3 with subjects at positions 2, 3, 4, 5, 7 and two grade averages (the first
// over Deutsch ×1 and Mathematik ×2).
struct ListFixture : PupilsFixture {
    // Anna Ober goes in first and the others are named S02, S03 and so on; the zero padding keeps
    // the order by name equal to the order by number. Only pupils from the second on are appended
    // to ids, so Anna's ID has to be taken from the class.
    explicit ListFixture(int pupils = 3) : PupilsFixture(3, {})
    {
        app.Db().AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        for (int i = 2; i <= pupils; ++i)
            ids.append(app.Db().AddSchue(kla, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')),
                                         QStringLiteral("V"), i % 2 == 0));
        AddFa(3, 2, QStringLiteral("Deutsch"));
        AddFa(3, 3, QStringLiteral("Mathematik"));
        AddFa(3, 4, QStringLiteral("Sport"));
        // The # belongs to the stored name only; headings and labels show a blank in its place, as
        // columns() and f2OpensGradeEntry() expect.
        AddFa(3, 5, QStringLiteral("Heimat#und Sachunterricht"));
        AddFa(3, 7, QStringLiteral("Musik"));
        const QString g = app.Db().AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbKlaGesNos SET FaGewList = '1:2' WHERE GesNoID = ?"),
                                {g});
        // No weights are set for this second average; it is there to give the list another average
        // column.
        app.Db().AddKlaGesNo(kla, QStringLiteral("Sachfächer"));
        // Gives every pupil a birth date, so an empty cell in that column means that the column is
        // hidden and not that data is lacking.
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbSchues SET GebDatum = '1.2.2003'"));
    }
};

// Whether rows hold the text broken only where a row may end: after a blank, after a hyphen of the
// text, or at a hyphenation point (a hyphen the text has not), never inside a word.
bool brokenWhereRowsMayEnd(const QStringList& rows, const QString& text)
{
    // What the rows have not yet accounted for. With "Heimat und Sachunterricht" and the rows
    // "Heimat und", "Sachunter-", "richt", it shrinks to "Sachunterricht", then "richt", then
    // nothing, and the result is true.
    QString rest = text;
    for (int i = 0; i < rows.size(); ++i) {
        const QString& row = rows.at(i);
        const bool last = i + 1 == rows.size();
        if (rest.startsWith(row)) {
            rest = rest.mid(row.size());
            // The row is a literal piece of the text, so the break is good only after the text's
            // own hyphen or before a blank. "Heimat un" would leave "d Sachunterricht" and fail
            // here. The blank at a break must not be part of the row.
            if (!last && !row.endsWith(QLatin1Char('-')) && !rest.startsWith(QLatin1Char(' ')))
                return false;
        } else if (!last && row.endsWith(QLatin1Char('-')) && rest.startsWith(row.chopped(1))) {
            // The hyphen was added by the break, so one character less is taken from the text than
            // the row has. The literal match is tried first, so that a hyphen belonging to the
            // text is not mistaken for an added one.
            rest = rest.mid(row.size() - 1);
        } else {
            return false;
        }
        while (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
    }
    // Text left over means that the heading lost its end.
    return rest.isEmpty();
}

// A shown dialog together with its grid. The list starts locked, so unlock clears chkLock by
// default; pass false to test the locked state. The grid pointer is only good as long as dlg
// lives.
struct Open {
    frmNotenListe dlg;
    GridTable* grid;
    explicit Open(std::shared_ptr<clsKla> kla, bool unlock = true)
    {
        dlg.Init(kla, 12000, 9000);
        dlg.show();
        grid = dlg.Grid();
        if (unlock)
            dlg.findChild<QCheckBox*>(QStringLiteral("chkLock"))->setChecked(false);
    }
    void type(int row, int col, const QString& keys)
    {
        // Keys go to the view of the scrolling part and act on the current cell, so the cell has
        // to be chosen first. A digit replaces the grade that is there; a "-" or "+" after it
        // refines that digit.
        grid->setCurrent(row, col);
        QTest::keyClicks(grid->View(), keys);
    }
};

} // namespace

class tst_frmNotenListe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columns()
    {
        ListFixture f;
        auto kla = f.Open();
        ErrorCatcher errors;
        Open o(kla);
        GridTable* g = o.grid;
        // Name, birth date, "Konf." and two averages make 5 fixed columns. The 5 subjects of the
        // fixture and Religionslehre at position 1 bring the total to 11, and 3 pupils plus the
        // heading row make 4 rows.
        QCOMPARE(g->FixedCols(), 5);
        QCOMPARE(g->Cols(), 11);
        QCOMPARE(g->Rows(), 4);
        QStringList heads;
        for (int c = 0; c < 5; ++c)
            heads << g->TextMatrix(0, c);
        QCOMPARE(heads,
                 (QStringList{"Name, Vorname", "Geb.-Datum", "Konf.", "Ø Hauptfächer", "Ø Sachfächer"}));
        // Entry i belongs to column 5 + i, so Mathematik at position 3 is in column 6 and Deutsch
        // at position 2 in column 9. The tests below address cells by these columns.
        QCOMPARE(o.dlg.FaPositions(), (QList<qint32>{1, 3, 5, 7, 2, 4}));
        QCOMPARE(g->TextMatrix(0, 5), QStringLiteral("Religionslehre"));
        QCOMPARE(g->TextMatrix(0, 7), QStringLiteral("Heimat und Sachunterricht"));
        // The birth date column is hidden at first. Hidden means width 0 and also no text,
        // although the pupils have a date.
        QCOMPARE(g->ColWidth(1), 0);
        QCOMPARE(g->TextMatrix(1, 1), QString());
        QCOMPARE(g->ColWidth(5), 1000);
        QCOMPARE(g->ColWidth(3), 1000);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("Ober,  Anna"));
        QVERIFY(o.dlg.findChild<QCheckBox*>(QStringLiteral("chkLock")));
        QCOMPARE(errors.Count(), 0);
    }

    // The headings break between words or at a hyphenation point, never inside a word, and show
    // whole at the columns' default width, as do the other headings of the window.
    void headingsBreakBetweenWords()
    {
        ListFixture f;
        f.AddFa(3, 8, QStringLiteral("Religionslehre und Ethik"));
        auto kla = f.Open();
        Open o(kla);
        o.dlg.resize(1000, 620);
        // Lets the resize and the layout that follows take effect before headings are measured.
        QCoreApplication::processEvents();
        GridTable* g = o.grid;
        QCOMPARE(g->ColWidth(5), 1000);
        QCOMPARE(CutHeadings(o.dlg), QStringList());
        const QAbstractItemModel* model = g->View()->model();
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColWidth(c) == 0)
                continue;
            // The header model delivers the heading with its line breaks, while TextMatrix gives
            // the unbroken text to compare it with.
            const QStringList rows =
                model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n'));
            QVERIFY2(brokenWhereRowsMayEnd(rows, g->TextMatrix(0, c)),
                     qPrintable(rows.join(QLatin1Char('|'))));
        }
        SaveScreenshot(&o.dlg, QStringLiteral("frmNotenListe_headings"));
    }

    void kindOneHasTwoSubjects()
    {
        PupilsFixture f(2, {"A"}, 2);
        auto kla = f.Open();
        Open o(kla);
        // A class of level 2 has no average columns, so 3 fixed columns are followed by 2 subjects
        // and the first subject is in column 3, not 5.
        QCOMPARE(o.grid->Cols(), 5);
        QCOMPARE(o.grid->TextMatrix(0, 3), QStringLiteral("Deutsch"));
        QCOMPARE(o.grid->TextMatrix(0, 4), QStringLiteral("Mathematik"));
    }

    void keys_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // Codes are the grade times 100, a quarter step being 25: 2 is 200, "2 -" is 225 and "2 -
        // 3" is 250, while "3 +" is 275. The codes column lists the value after each key, not just
        // the last one.
        QTest::newRow("2 - 3") << 4 << QStringList{"2", "-", "3"} << QList<int>{200, 225, 250} << "2 - 3"
                               << 0;
        QTest::newRow("3 +") << 4 << QStringList{"3", "+"} << QList<int>{300, 275} << "3 +" << 0;
        // Without a digit before it, "-" steps through the marks 10, 20, 30 and then starts again
        // at 10.
        QTest::newRow("marks") << 4 << QStringList{"-", "-", "-", "-"} << QList<int>{10, 20, 30, 10} << "-"
                               << 0;
        // With whole grades only, "-" cannot refine the 2 and replaces it by the mark 10; "+" has
        // no meaning there, so it beeps and leaves the grade alone.
        QTest::newRow("whole: -") << 1 << QStringList{"2", "-"} << QList<int>{200, 10} << "-" << 0;
        QTest::newRow("whole: + beeps") << 1 << QStringList{"2", "+"} << QList<int>{200, 200} << "2" << 1;
        QTest::newRow("backspace once") << 4 << QStringList{"4", "\b"} << QList<int>{400, 0} << "" << 0;
    }
    void keys()
    {
        QFETCH(int, notation);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, codes);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        ListFixture f;
        auto kla = f.Open();
        kla->setNoBezArt(notation);
        int heard = 0;
        // Counts the beeps from here to the end of the test; it is set up before the dialog opens
        // so that none is missed.
        forms::ScopedBeepListener listener([&] { ++heard; });
        Open o(kla);
        o.grid->setCurrent(2, 6); // Mathematik of the second pupil
        QList<int> got;
        for (const QString& k : keys) {
            if (k == QStringLiteral("\b"))
                QTest::keyClick(o.grid->View(), Qt::Key_Backspace);
            else
                QTest::keyClicks(o.grid->View(), k);
            // Read from the model after each key without any OK, which shows that typing takes
            // effect in memory at once.
            got << kla->Schues()->Item(2)->Zgn36Data()->Note(3);
        }
        QCOMPARE(got, codes);
        QCOMPARE(o.grid->TextMatrix(2, 6), text);
        QCOMPARE(heard, beeps);
        QCOMPARE(o.grid->Row(), 2); // a typed key keeps the cell
    }

    void lockedAndEnter()
    {
        ListFixture f;
        auto kla = f.Open();
        int heard = 0;
        forms::ScopedBeepListener listener([&] { ++heard; });
        Open o(kla, false);
        o.grid->setCurrent(2, 5);
        QTest::keyClick(o.grid->View(), Qt::Key_2);
        QTest::keyClick(o.grid->View(), Qt::Key_Delete);
        QTest::keyClick(o.grid->View(), Qt::Key_Backspace);
        // Digit, Delete and Backspace are each refused with one beep while the list is locked.
        QCOMPARE(heard, 3);
        QCOMPARE(kla->Schues()->Item(2)->Zgn36Data()->Note(1), 0);
        QTest::keyClick(o.grid->View(), Qt::Key_Return);
        QCOMPARE(o.grid->Row(), 3);
        QTest::keyClick(o.grid->View(), Qt::Key_Return);
        // Row 3 is the last one, so the second Enter stays there. The two Enter keys together add
        // a single beep.
        QCOMPARE(o.grid->Row(), 3);
        QCOMPARE(heard, 4);
        QVERIFY(o.dlg.isVisible()); // Enter pressed no button
    }

    void criticalMarks_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("red525");
        QTest::newRow("marking on") << true << 255;
        QTest::newRow("marking off") << false << -1;
    }
    void criticalMarks()
    {
        QFETCH(bool, marked);
        QFETCH(int, red525);
        ListFixture f;
        // The option is set before the dialog is opened, so the grid has it from its first
        // display.
        mod_Main::gobjApp->Settings()->Optionen()->setIsNosListCritNosMarked(marked);
        auto kla = f.Open();
        kla->setNoBezArt(4);
        Open o(kla);
        o.type(1, 6, QStringLiteral("5-"));
        // "5-" is 525, the grade that gets marked. The plain 5 typed next is 500 and must lose the
        // colour again; -1 is what a cell without a colour of its own returns.
        QCOMPARE(o.grid->CellForeColorAt(1, 6), red525);
        o.type(1, 6, QStringLiteral("5"));
        QCOMPARE(o.grid->CellForeColorAt(1, 6), -1);
    }

    void averageAtOnce()
    {
        ListFixture f;
        auto kla = f.Open();
        Open o(kla);
        o.type(1, 9, QStringLiteral("2")); // Deutsch, position 2
        o.type(1, 6, QStringLiteral("3")); // Mathematik, position 3, weight 2
        // (2 × 1 + 3 × 2) / 3 is 2.66..., shown as "2,6": the average is cut after one decimal,
        // not rounded. A pupil without grades gets an empty cell instead of a zero.
        QCOMPARE(o.grid->TextMatrix(1, 3), QStringLiteral("2,6"));
        QCOMPARE(o.grid->TextMatrix(2, 3), QString());
    }

    // The fourth pupil's write fails: nobody is stored, the dialog stays and closing still asks.
    void failedOkStoresNobody()
    {
        ListFixture f(5);
        auto kla = f.Open();
        const QString fourth = kla->Schues()->Item(4)->SchueID();
        // Pupils 1 to 3 could be stored before the trigger stops the fourth, so the empty table
        // checked below proves that their rows were taken back.
        f.app.Db().Conn().Execute(
            QStringLiteral("CREATE TRIGGER failFourth BEFORE INSERT ON tbZgn34Data WHEN "
                           "NEW.SchueID = '%1' BEGIN SELECT RAISE(ABORT, 'voll'); END")
                .arg(fourth));
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::No;
        });
        Open o(kla);
        for (int p = 1; p <= 5; ++p)
            o.type(p, 5, QStringLiteral("2"));
        QApplication::setActiveWindow(&o.dlg);
        // Qt delivers a button's Alt shortcut only in the active window, so the test waits for
        // that before it sends the key.
        QVERIFY(QTest::qWaitForWindowActive(&o.dlg));
        QTest::keyClick(o.grid->View(), Qt::Key_O, Qt::AltModifier);              // "&Ok", not a grade
        QTRY_COMPARE(errors.Places(), QStringList{"cSchues :: SyncWithZgnData"}); // an animated click
        QCOMPARE(f.app.Db().Count(QStringLiteral("tbZgn34Data")), 0);
        QCOMPARE(kla->Schues()->Item(1)->Zgn36Data()->Note(1), 200); // "o" was no grade
        QVERIFY(o.dlg.isVisible());
        QVERIFY(o.dlg.IsCanceled());
        o.dlg.close();
        // The failed OK was reported as an error place and not as a question, so the one request
        // here comes from close(). Answering "Nein" keeps the dialog open.
        QCOMPARE(asked.size(), 1);
        QVERIFY(o.dlg.isVisible());
        f.app.Db().Conn().Execute(QStringLiteral("DROP TRIGGER failFourth"));
        // The typed grades outlived the failure in memory, so a second OK stores them for the 5
        // pupils without typing again.
        o.dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QVERIFY(!o.dlg.IsCanceled());
        QCOMPARE(f.app.Db().Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No1 = 200")), 5);
    }

    void closingAsksAlways()
    {
        ListFixture f;
        auto kla = f.Open();
        // Stored before the first dialog opens, so that there is an old grade to return to when
        // changes are dropped.
        f.app.Db().Conn().Execute(QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No3) VALUES (?, 400)"),
                                  {kla->Schues()->Item(2)->SchueID()});
        QList<forms::MsgBoxRequest> asked;
        forms::ScopedAnswerer answers([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::Yes;
        });
        {
            // Nothing is changed in this dialog, yet leaving it asks. The inner block destroys it
            // before the next one opens.
            Open o(kla);
            o.dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text,
                     QStringLiteral(
                         "Wollen Sie diesen Dialog wirklich ohne Übernahme Ihrer Änderungen verlassen ?"));
            QCOMPARE(asked[0].title, QStringLiteral("Notenliste"));
            QVERIFY(asked[0].buttons == forms::Buttons::YesNo);
        }
        Open o(kla);
        o.type(2, 6, QStringLiteral("1"));
        QCOMPARE(kla->Schues()->Item(2)->Zgn36Data()->Note(3), 100);
        o.dlg.reject();
        // "Ja" dropped the typed grade: the stored one is back.
        QCOMPARE(kla->Schues()->Item(2)->Zgn36Data()->Note(3), 400);
        // A new dialog must show the stored 4 as well, not the dropped 1.
        Open again(kla);
        QCOMPARE(again.grid->TextMatrix(2, 6), QStringLiteral("4"));
    }

    void columnChooser()
    {
        ListFixture f;
        auto kla = f.Open();
        int step = 0;
        // Called for each dialog the list opens: step 0 accepts the new choice, the second call
        // cancels. A failing check in here leaves only the lambda, not the test.
        forms::ScopedAnswerer answers([&](QDialog& d) {
            auto* cols = qobject_cast<frmNotenListeCols*>(&d);
            QVERIFY(cols);
            auto* list = d.findChild<QListWidget*>(QStringLiteral("lb_Faecher"));
            // The name column cannot be chosen and is not in the list, so item i stands for grid
            // column i + 1: item 0 is column 1, item 2 is column 3.
            QCOMPARE(list->item(0)->text(), QStringLiteral("Geb.-Datum"));
            QCOMPARE(list->item(0)->checkState(), step == 0 ? Qt::Unchecked : Qt::Checked);
            QCOMPARE(list->item(2)->checkState(), step == 0 ? Qt::Checked : Qt::Unchecked);
            SaveScreenshot(&d, QStringLiteral("frmNotenListeCols"));
            list->item(0)->setCheckState(Qt::Checked);
            list->item(2)->setCheckState(Qt::Unchecked); // "Ø Hauptfächer"
            if (step++ == 0)
                d.findChild<QPushButton*>(QStringLiteral("bu_Ok"))->click();
            else
                d.findChild<QPushButton*>(QStringLiteral("bu_Cancel"))->click();
        });
        Open o(kla);
        o.type(1, 6, QStringLiteral("3"));
        QVERIFY(!o.grid->TextMatrix(1, 3).isEmpty());
        o.dlg.findChild<QPushButton*>(QStringLiteral("cmdCols"))->click();
        QCOMPARE(o.grid->ColWidth(1), 1000);
        QCOMPARE(o.grid->TextMatrix(1, 1), QStringLiteral("1.2.2003"));
        QCOMPARE(o.grid->ColWidth(3), 0);
        // Hiding the average empties its cell too, although the 3 typed above had given it a
        // value.
        QCOMPARE(o.grid->TextMatrix(1, 3), QString());
        // Cancelled: the columns stay as they are.
        o.dlg.findChild<QPushButton*>(QStringLiteral("cmdCols"))->click();
        QCOMPARE(o.grid->ColWidth(1), 1000);
        QCOMPARE(o.grid->ColWidth(3), 0);
        QCOMPARE(o.grid->ColWidth(2), 0);
    }

    // F2 opens the grade entry for the current column's subject and pupil; its OK refills the list.
    void f2OpensGradeEntry()
    {
        ListFixture f;
        auto kla = f.Open();
        kla->setNoBezArt(4);
        QString shownFa;
        QString active;
        forms::ScopedAnswerer answers([&](QDialog& d) {
            auto* entry = qobject_cast<frmNotenEing*>(&d);
            QVERIFY(entry);
            shownFa = d.findChild<QLabel*>(QStringLiteral("lblFa"))->text();
            auto* grid = d.findChild<OVXGridNoten*>(QStringLiteral("rgrNoten"));
            active = grid->ActiveSchueID();
            grid->SetNote(125);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        Open o(kla);
        // Column 7 is position 5, hence the subject in the label and column No5 in the table; row
        // 3 is the third pupil.
        o.grid->setCurrent(3, 7);
        QTest::keyClick(o.grid->View(), Qt::Key_F2);
        QCOMPARE(shownFa, QStringLiteral("Heimat und Sachunterricht"));
        QCOMPARE(active, kla->Schues()->Item(3)->SchueID());
        QCOMPARE(o.grid->TextMatrix(3, 7), QStringLiteral("1 -"));
        // The refill after the entry's OK must leave the user on the cell F2 was pressed in.
        QCOMPARE(o.grid->Row(), 3);
        QCOMPARE(o.grid->Col(), 7);
        // The grade entry stores on its own OK; the list's cmdOk has not been clicked.
        QCOMPARE(f.app.Db().Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No5 = 125")), 1);
    }

    // "Noten eingeben...": the subject picker, then the grade entry; the list shows what it stored.
    void gradeEntryThroughSubjectPicker()
    {
        PupilsFixture f(2, {"A", "B"}, 2);
        auto kla = f.Open();
        QStringList opened;
        // Handles two dialogs in turn. Both have a cmdOk, so the click is shared, but only the
        // grade entry has a grid to set a grade in. The picker is accepted with its preselected
        // subject.
        forms::ScopedAnswerer answers([&](QDialog& d) {
            opened << d.objectName();
            if (d.objectName() == QStringLiteral("frmNotenEing"))
                d.findChild<OVXGridNoten*>(QStringLiteral("rgrNoten"))->SetNote(200);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        Open o(kla);
        o.dlg.findChild<QPushButton*>(QStringLiteral("cmdNosEing"))->click();
        QCOMPARE(opened, (QStringList{"frmFasAusw", "frmNotenEing"}));
        QCOMPARE(o.grid->TextMatrix(1, 3), QStringLiteral("2")); // "Deutsch" comes first
        // Grades of a level 2 class go to tbZgn12Data, where Deutsch has the column NoDe. Only
        // pupil A was given a grade, so exactly one row matches.
        QCOMPARE(f.app.Db().Count(QStringLiteral("tbZgn12Data"), QStringLiteral("NoDe = 200")), 1);
    }

    // Closed while its grid holds the focus: the grid's handlers must not run on the half-destroyed
    // dialog (only a sanitizer build sees it go wrong).
    void destroyedWithFocusInGrid()
    {
        ListFixture f;
        auto kla = f.Open();
        // Held by pointer so that the destruction happens at a chosen moment, while the grid has
        // the focus.
        auto o = std::make_unique<Open>(kla);
        o->dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&o->dlg));
        o->grid->View()->setFocus();
        // Focus needs an active window and may arrive late, so the test waits for it; without it
        // the destruction would not pass through the focus handlers at all.
        QTRY_VERIFY(o->grid->View()->hasFocus());
        o.reset();
    }

    void screenshot()
    {
        ListFixture f(30);
        auto kla = f.Open();
        kla->setNoBezArt(4);
        Open o(kla);
        o.dlg.resize(1000, 620);
        for (int p = 1; p <= 30; ++p) {
            // Spreads the grades: 1 to 5 in column 5, 1 or 4 in column 6, and 1 or 3 in column 9,
            // which is Deutsch.
            o.type(p, 5, QString::number(1 + p % 5));
            o.type(p, 6, QString::number(1 + (p * 3) % 6));
            o.type(p, 9, QString::number(1 + (p * 2) % 4));
        }
        o.type(4, 6, QStringLiteral("5-"));
        // The view's model has no heading row, so its row 1 is grid row 2. The click lands in the
        // fixed part, but the colour is checked in column 5 of the scrolling part, as the whole
        // row is to be marked.
        const QRect name = o.grid->FixedView()->visualRect(o.grid->FixedView()->model()->index(1, 0));
        QTest::mouseClick(o.grid->FixedView()->viewport(), Qt::LeftButton, {}, name.center());
        QCOMPARE(o.grid->CellBackColorAt(2, 5), 8454143);
        SaveScreenshot(&o.dlg, QStringLiteral("frmNotenListe"));
        // Both parts of the grid scroll together, whichever is scrolled.
        o.grid->FixedView()->verticalScrollBar()->setValue(3);
        QCOMPARE(o.grid->View()->verticalScrollBar()->value(), 3);
        // With 3 rows scrolled away the fourth pupil is on top, since grid rows of pupils count
        // from 1.
        QCOMPARE(o.grid->TopRow(), 4);
    }
};

KALMORA_TEST_MAIN(tst_frmNotenListe)
#include "tst_frmNotenListe.moc"
