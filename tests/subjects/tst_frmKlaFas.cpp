/*
 * Drives the dialog that places subjects at a class's positions, and checks that OK carries the
 * pupils' grades along with the moved subjects. Most tests build the same level 4 class, edit the
 * grid through the real buttons and keys, and then compare three places: the dialog's boxes, the
 * database rows and the loaded class. Grades are stored by position, not by subject, so a moved
 * subject needs its grade column moved in the same store. A failed store must leave database and
 * memory as they were. The message boxes are answered by callbacks, so that no test waits for a
 * user.
 */
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNos.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "subjects/FachGrid.h"
#include "subjects/frmKlaFas.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The class's subject combination: the grid, and OK moving every pupil's grades with their
// subjects as one unit.
class tst_frmKlaFas : public QObject {
    Q_OBJECT

    // Level 4 (year report): Deutsch 2, Englisch 3, Mathematik 4, Sport 5, the multi-column
    // "Heimat- und#Sachunterricht" at 7; Musik free in the catalogue; two pupils with grades.
    struct Level4 {
        // Declared first, so it is destroyed last and outlives the class pointer loaded through
        // it.
        AppFixture app;
        int kla = 0;
        int de = 0, en = 0, ma = 0, sp = 0, hsu = 0, mu = 0;
        QStringList pupils;
        std::shared_ptr<clsKla> k;

        Level4()
        {
            DbFixture& f = app.Db();
            kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
            de = f.AddFa(4, QStringLiteral("Deutsch"));
            en = f.AddFa(4, QStringLiteral("Englisch"));
            ma = f.AddFa(4, QStringLiteral("Mathematik"));
            sp = f.AddFa(4, QStringLiteral("Sport"));
            hsu = f.AddFa(4, QStringLiteral("Heimat- und#Sachunterricht"), QString(), true);
            mu = f.AddFa(4, QStringLiteral("Musik"));
            f.AddKlaFa(kla, 2, de);
            f.AddKlaFa(kla, 3, en);
            f.AddKlaFa(kla, 4, ma);
            f.AddKlaFa(kla, 5, sp);
            f.AddKlaFa(kla, 7, hsu);
            // Both pupils get identical grades, so one expected list serves for either of them,
            // and a store that reached only one would show.
            for (const QString& name : {QStringLiteral("Ober"), QStringLiteral("Unter")}) {
                const QString id = f.AddSchue(kla, name, QStringLiteral("Anna"));
                f.AddZgn(id, 2);
                // Religion 1, Deutsch 2, Englisch 3, Mathematik 4, Sport 5, a stray grade at 6, HSU 7.
                f.Conn().Execute(
                    QStringLiteral("UPDATE tbZgn34Data SET No1 = 100, No2 = 200, No3 = 300, No4 = 400, "
                                   "No5 = 500, No6 = 600, No7 = 250 WHERE SchueID = ?"),
                    {id});
                pupils << id;
            }
            // The class is loaded last, after its subjects, pupils and grades are in the tables.
            // Rows added later by a test need a reload to reach memory.
            app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
            k = app.ZgnData()->KlasOpen()->Item(kla);
        }
        // Reads the database rather than the loaded class, so a change made only in memory would
        // not pass. Index 0 of the result is position 1; the pupil index is zero-based too.
        QList<int> grades(int pupil)
        {
            ado::Recordset rs = ado::Recordset::Open(
                app.Db().Conn(),
                QStringLiteral("SELECT No1, No2, No3, No4, No5, No6, No7 FROM tbZgn34Data WHERE SchueID = ?"),
                {pupils[pupil]});
            QList<int> g;
            for (int i = 0; i < 7; ++i)
                g << rs.Fields(i).Value().toInt();
            return g;
        }
        // Lists only positions that have a row. An emptied position is expected to lose its row,
        // so it is absent here rather than present with a zero.
        QList<int> storedPositions()
        {
            ado::Recordset rs = ado::Recordset::Open(
                app.Db().Conn(),
                QStringLiteral("SELECT Fach_Pos FROM tbKlaFas WHERE Klassen_ID = ? ORDER BY Fach_Pos"),
                {kla});
            QList<int> p;
            for (; !rs.Eof(); rs.MoveNext())
                p << rs.Fields(0).Value().toInt();
            return p;
        }
    };

    static QPlainTextEdit* box(QWidget& dlg, int p)
    {
        // Returns null if no box has that number; the callers use the result unchecked.
        return dlg.findChild<QPlainTextEdit*>(QStringLiteral("ed_Fach_%1").arg(p));
    }
    static QPushButton* btn(QWidget& dlg, const QString& name) { return dlg.findChild<QPushButton*>(name); }
    static QTreeWidget* list(QWidget& dlg) { return dlg.findChild<QTreeWidget*>(QStringLiteral("lvwFas")); }
    static QStringList listed(QWidget& dlg)
    {
        QStringList l;
        for (int i = 0; i < list(dlg)->topLevelItemCount(); ++i)
            l << list(dlg)->topLevelItem(i)->text(0);
        return l;
    }
    static void chooseListed(QWidget& dlg, const QString& text)
    {
        // A failed QVERIFY leaves only this helper, not the calling test, which runs on with the
        // failure recorded. The text must match as listed, including any "#".
        const auto items = list(dlg)->findItems(text, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        // Clearing first leaves the wanted entry as the only selected one, whatever was selected
        // before.
        list(dlg)->clearSelection();
        list(dlg)->setCurrentItem(items.first());
        items.first()->setSelected(true);
    }
    // Englisch moved from 3 to 5, which pushes Sport out.
    static void moveEnglischTo5(frmKlaFas& dlg)
    {
        // The order matters: Englisch is in the list only after it has been removed from 3.
        // Inserting it at the occupied 5 then sends Sport back to the list, so 3 ends empty and
        // Sport has no position.
        dlg.Grid()->SetFaSelection(3);
        btn(dlg, QStringLiteral("cmdRemove"))->click();
        dlg.Grid()->SetFaSelection(5);
        chooseListed(dlg, QStringLiteral("Englisch"));
        btn(dlg, QStringLiteral("cmdInsert"))->click();
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void movingASubjectMovesItsGrades()
    {
        Level4 d;
        // An average definition refers to positions, so changing the combination makes the dialog
        // ask before it deletes the definitions.
        d.app.Db().AddKlaGesNo(d.kla, QStringLiteral("Hauptfächer"));
        ErrorCatcher errors;
        QList<forms::MsgBoxRequest> asked;
        forms::Answer answer = forms::Answer::No;
        // The answer is captured by reference, so the same callback says No at the first OK and
        // Yes after the variable is changed below.
        forms::ScopedAnswerer answers([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return answer;
        });
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        // In the grid the "#" becomes a line break. The subject takes 7 and 8, which is why box 8
        // is hidden.
        QCOMPARE(box(dlg, 7)->toPlainText(), QStringLiteral("Heimat- und\nSachunterricht"));
        QVERIFY(box(dlg, 8)->isHidden());
        QCOMPARE(listed(dlg), QStringList{QStringLiteral("Musik")});
        moveEnglischTo5(dlg);
        QCOMPARE(box(dlg, 5)->toPlainText(), QStringLiteral("Englisch"));
        QCOMPARE(listed(dlg), (QStringList{QStringLiteral("Musik"), QStringLiteral("Sport")}));

        // "Nein" to deleting the averages changes nothing.
        btn(dlg, QStringLiteral("cmdOk"))->click();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.startsWith(QStringLiteral("Mit der Änderung der Fächerkombination")));
        QVERIFY(dlg.isVisible());
        // The dialog counts as cancelled until an OK has gone through, so a refused OK looks to
        // the caller like no OK at all.
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(d.app.Db().Count(QStringLiteral("tbKlaGesNos")), 1);
        QCOMPARE(d.storedPositions(), (QList<int>{2, 3, 4, 5, 7}));

        answer = forms::Answer::Yes;
        btn(dlg, QStringLiteral("cmdOk"))->click();
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(d.app.Db().Count(QStringLiteral("tbKlaGesNos")), 0);
        QCOMPARE(d.storedPositions(), (QList<int>{2, 4, 5, 7}));
        // Traced from 100, 200, 300, 400, 500, 600, 250: Englisch's 300 goes from 3 to 5 and
        // leaves 0 behind, Sport's 500 is dropped with its subject, and the 600 at 6 is cleared
        // because no subject stands there. Position 1 keeps its 100 although it has no subject
        // row.
        for (int pupil = 0; pupil < 2; ++pupil)
            QCOMPARE(d.grades(pupil), (QList<int>{100, 200, 0, 400, 300, 0, 250}));
        // Memory follows the database.
        QCOMPARE(d.k->KlaFas()->Item(5)->Bez(), QStringLiteral("Englisch"));
        // An empty position still yields an item, recognisable by the subject id 0.
        QCOMPARE(d.k->KlaFas()->Item(3)->FachID(), 0);
        QCOMPARE(d.k->KlaGesNos()->Count(), 0);
        // The first argument is the position and the second the pupil, counted from 1.
        QCOMPARE(d.k->GetNoteBySchue(5, 1), 300);
    }

    void aFailedStoreChangesNothing()
    {
        Level4 d;
        d.app.Db().AddKlaGesNo(d.kla, QStringLiteral("Hauptfächer"));
        // The second pupil's grade row refuses every change.
        d.app.Db().Conn().Execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbZgn34Data WHEN OLD.SchueID = '%1' "
                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                .arg(d.pupils[1]));
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        moveEnglischTo5(dlg);
        btn(dlg, QStringLiteral("cmdOk"))->click();
        // The question about the averages was answered Yes on the way, but only the failed store
        // counts as an error.
        QCOMPARE(errors.Count(), 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(d.storedPositions(), (QList<int>{2, 3, 4, 5, 7}));
        QCOMPARE(d.app.Db().Count(QStringLiteral("tbKlaGesNos")), 1);
        // The trigger guards the second pupil alone. That the first one's row is unchanged as well
        // shows that the store is all or nothing, and the stray 600 shows that no clearing was
        // kept either.
        for (int pupil = 0; pupil < 2; ++pupil)
            QCOMPARE(d.grades(pupil), (QList<int>{100, 200, 300, 400, 500, 600, 250}));
        QCOMPARE(d.k->KlaFas()->Item(3)->Bez(), QStringLiteral("Englisch"));
        QCOMPARE(d.k->KlaGesNos()->Count(), 1);
        QCOMPARE(d.k->GetNoteBySchue(3, 1), 300);
        // The working copy stays for another try.
        QCOMPARE(box(dlg, 5)->toPlainText(), QStringLiteral("Englisch"));
    }

    void storedCombinationBreakingTheRulesShowsAsStored()
    {
        Level4 d;
        DbFixture& f = d.app.Db();
        // A multi-column subject at an even position, and one at 9 over a filled 10 (after a type
        // change in the catalogue).
        const int kunst = f.AddFa(4, QStringLiteral("Kunst"), QString(), true);
        const int werken = f.AddFa(4, QStringLiteral("Werken"), QString(), true);
        const int musik = f.AddFa(4, QStringLiteral("Chor"));
        f.AddKlaFa(d.kla, 8, kunst);
        f.AddKlaFa(d.kla, 9, werken);
        f.AddKlaFa(d.kla, 10, musik);
        // A pupil without a grade row.
        const QString neu = f.AddSchue(d.kla, QStringLiteral("Neu"), QStringLiteral("Nora"));
        // The fixture loaded the class before these rows existed. Closing and reopening it reads
        // them, and the pointer has to be fetched again so that the dialog gets the new object.
        d.app.ZgnData()->KlasOpen()->CloseKla(d.kla);
        d.app.ZgnData()->KlasOpen()->AddNewFromDB(d.kla);
        d.k = d.app.ZgnData()->KlasOpen()->Item(d.kla);
        ErrorCatcher errors;
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        // By the grid's own rules 9 would cover 10, but a stored subject at 10 must stay visible
        // and enabled; otherwise the next OK could lose it.
        for (int p : {8, 9, 10})
            QVERIFY(dlg.Grid()->IsBoxEnabled(p));
        QCOMPARE(box(dlg, 10)->toPlainText(), QStringLiteral("Chor"));
        // Any edit, then OK: no subject is dropped, and the pupil without grades gets no row.
        dlg.Grid()->SetFaSelection(20);
        chooseListed(dlg, QStringLiteral("Musik"));
        btn(dlg, QStringLiteral("cmdInsert"))->click();
        btn(dlg, QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(d.storedPositions(), (QList<int>{2, 3, 4, 5, 7, 8, 9, 10, 20}));
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data"), QStringLiteral("SchueID = ?"), {neu}), 0);
        // The one difference is at 6: storing clears the grade that has no subject, even though
        // the edit was made elsewhere.
        QCOMPARE(d.grades(0), (QList<int>{100, 200, 300, 400, 500, 0, 250}));
    }

    void okWithoutChangeStoresNothing()
    {
        Level4 d;
        ErrorCatcher errors;
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        btn(dlg, QStringLiteral("cmdOk"))->click();
        QVERIFY(!dlg.IsCanceled());
        QVERIFY(errors.Boxes().isEmpty());
        // The stray 600 at 6 is the proof. Any real store would have cleared it, as in the tests
        // above, so its survival means that OK wrote no grades.
        QCOMPARE(d.grades(0), (QList<int>{100, 200, 300, 400, 500, 600, 250}));
    }

    void multiColumnSubjects()
    {
        Level4 d;
        const int kunst = d.app.Db().AddFa(4, QStringLiteral("Kunst#und Werken"), QStringLiteral("AG"), true);
        // The id is not needed, as the tests pick the subject by its listed text.
        Q_UNUSED(kunst);
        ErrorCatcher errors;
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        // At an even position: refused, the name as listed.
        dlg.Grid()->SetFaSelection(4);
        chooseListed(dlg, QStringLiteral("Kunst#und Werken"));
        btn(dlg, QStringLiteral("cmdInsert"))->click();
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes()[0].title, QStringLiteral("Fach einfügen"));
        QCOMPARE(errors.Boxes()[0].text,
                 QStringLiteral(
                     "Das Fach  'Kunst#und Werken'  kann an der markierten Stelle nicht eingefügt werden."));
        QCOMPARE(box(dlg, 4)->toPlainText(), QStringLiteral("Mathematik"));
        // At 3 over a filled 4: Englisch and Mathematik go back to the list, 4 is covered.
        dlg.Grid()->SetFaSelection(3);
        chooseListed(dlg, QStringLiteral("Kunst#und Werken"));
        btn(dlg, QStringLiteral("cmdInsert"))->click();
        QVERIFY(box(dlg, 4)->isHidden());
        QVERIFY(!box(dlg, 4)->isEnabled());
        QVERIFY(listed(dlg).contains(QStringLiteral("Mathematik")));
        QVERIFY(listed(dlg).contains(QStringLiteral("Englisch")));
        // Hiding box 4 only marks the layout as dirty. It has to be activated and the events
        // processed before the geometry below can be compared.
        dlg.Grid()->layout()->activate();
        QCoreApplication::processEvents();
        QCOMPARE(box(dlg, 3)->geometry().left(), box(dlg, 5)->geometry().left());
        // Box 3 must reach the right edge of the second column, as box 6 does; one pixel is
        // allowed for rounding.
        QVERIFY(box(dlg, 3)->geometry().right() >= box(dlg, 6)->geometry().right() - 1);
        // Down from 3 skips nothing below; Down from 2 skips the covered 4.
        dlg.Grid()->SetFaSelection(2);
        QTest::keyClick(box(dlg, 2), Qt::Key_Down);
        QCOMPARE(dlg.Grid()->SelectedPos(), 6);
        // Up from 5 reaches 3, Left from 6 reaches 5.
        dlg.Grid()->SetFaSelection(5);
        QTest::keyClick(box(dlg, 5), Qt::Key_Up);
        QCOMPARE(dlg.Grid()->SelectedPos(), 3);
        // Typing never changes a box.
        QTest::keyClicks(box(dlg, 3), QStringLiteral("xy"));
        QCOMPARE(box(dlg, 3)->toPlainText(), QStringLiteral("Kunst\nund Werken"));
        // The combination is stored with the covered position empty.
        btn(dlg, QStringLiteral("cmdOk"))->click();
        // Position 4 has no row of its own while 3 covers it. Englisch and Mathematik took their
        // grades with them when they left, so 3 and 4 read 0: the new subject does not inherit the
        // 300. The 600 at 6 goes as well.
        QCOMPARE(d.storedPositions(), (QList<int>{2, 3, 5, 7}));
        QCOMPARE(d.grades(0), (QList<int>{100, 200, 0, 0, 500, 0, 250}));
    }

    // Rows for the fixture's grid, where only 8 is covered, by the subject at 7. A vertical step
    // is 2 and a sideways step is 1; a covered target is passed over vertically, and a step with
    // no target leaves the selection alone. From 10, Up meets 8 and goes on to 6.
    void keysAndRemoveAll_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The target would be 1, which the selection does not enter; "left from 2" ends the same
        // way.
        QTest::newRow("up from 3") << 3 << int(Qt::Key_Up) << 3;
        QTest::newRow("up from 5") << 5 << int(Qt::Key_Up) << 3;
        QTest::newRow("up from 9 over covered") << 9 << int(Qt::Key_Up) << 7;
        QTest::newRow("up from 10 skips covered 8") << 10 << int(Qt::Key_Up) << 6;
        QTest::newRow("left from 4") << 4 << int(Qt::Key_Left) << 3;
        QTest::newRow("left from 2") << 2 << int(Qt::Key_Left) << 2;
        QTest::newRow("right from 7 covered") << 7 << int(Qt::Key_Right) << 7;
        QTest::newRow("right from 5") << 5 << int(Qt::Key_Right) << 6;
        // The grid ends at 20: 19 plus 2 lies outside it, while 18 plus 2 is the last box.
        QTest::newRow("down from 19") << 19 << int(Qt::Key_Down) << 19;
        QTest::newRow("down from 18") << 18 << int(Qt::Key_Down) << 20;
    }
    void keysAndRemoveAll()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Level4 d;
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        dlg.Grid()->SetFaSelection(from);
        // The key goes to the box of the start position, since the boxes themselves receive the
        // keyboard input.
        QTest::keyClick(box(dlg, from), Qt::Key(key));
        QCOMPARE(dlg.Grid()->SelectedPos(), to);
    }

    void removeAllOnEmptyGridIsAChange()
    {
        AppFixture app;
        const int kla = StoreKla(app.Db(), QStringLiteral("3b"), 3, 20102011, 2);
        // The subjects are added to the catalogue of level 3, the class's own level, and not to
        // the class, so the grid starts empty and all three are listed.
        for (const QString& name :
             {QStringLiteral("Werken & Gestalten"), QStringLiteral("Ökologie"), QStringLiteral("Musik")})
            app.Db().AddFa(3, name);
        app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
        auto k = app.ZgnData()->KlasOpen()->Item(kla);
        ErrorCatcher errors;
        frmKlaFas dlg;
        dlg.Init(k);
        dlg.show();
        // German order, not code points: "Ökologie" between "Musik" and "Werken".
        QCOMPARE(listed(dlg), (QStringList{QStringLiteral("Musik"), QStringLiteral("Ökologie"),
                                           QStringLiteral("Werken & Gestalten")}));
        // The default button follows the list's selection.
        list(dlg)->clearSelection();
        QVERIFY(!btn(dlg, QStringLiteral("cmdInsert"))->isEnabled());
        QVERIFY(!btn(dlg, QStringLiteral("cmdInsert"))->isDefault());
        chooseListed(dlg, QStringLiteral("Musik"));
        QVERIFY(btn(dlg, QStringLiteral("cmdInsert"))->isDefault());
        btn(dlg, QStringLiteral("cmdRemoveAll"))->click();
        btn(dlg, QStringLiteral("cmdOk"))->click();
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(errors.Count(), 0);
    }

    void rightClickOpensTheBoxMenu()
    {
        Level4 d;
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* menu = dlg.findChild<QMenu*>(QStringLiteral("mnuFaecherKomb"));
        QVERIFY(menu);
        // A QPlainTextEdit receives mouse events on its viewport, so events sent to the box itself
        // would not act like a real click.
        QTest::mousePress(box(dlg, 6)->viewport(), Qt::RightButton);
        QTest::mouseRelease(box(dlg, 6)->viewport(), Qt::RightButton);
        // The menu may open only after further event processing, so the check polls instead of
        // testing once.
        QTRY_VERIFY(menu->isVisible());
        // Position 6 holds no subject: "Entfernen" is off.
        QCOMPARE(dlg.Grid()->SelectedPos(), 6);
        // The index relies on the order of the menu's entries; a new entry placed before
        // "Entfernen" would shift it.
        QVERIFY(!menu->actions().at(2)->isEnabled());
        menu->hide();
    }

    void screenshot()
    {
        Level4 d;
        frmKlaFas dlg;
        dlg.Init(d.k);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        SaveScreenshot(&dlg, QStringLiteral("frmKlaFas"));
        // The helper returns the headings that are cut off, so an empty list means that all are
        // readable.
        QCOMPARE(CutHeadings(dlg), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_frmKlaFas)
#include "tst_frmKlaFas.moc"
