/*
 * Drives the grade entry dialog over a class read from a fresh database. Grades go in by button,
 * by key or through the grid and land in the pupil objects first; the tables get them on OK or
 * when the program ends. The tests therefore look at both sides, the note in the pupil object and
 * the rows counted in the table. The level of the class decides where a grade lives: Zgn12Data in
 * the tests with levels 1 and 2, Zgn36Data and tbZgn34Data in those with level 3. Where a store
 * has to fail, a database trigger refuses it.
 */
#include "pupils/PupilsFixture.h"

#include "model/OVXGridNoten.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn36Data.h"
#include "pupils/frmNotenEing.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"
#include <QLabel>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <optional>

class tst_frmNotenEing : public QObject {
    Q_OBJECT

    static QPushButton* note(QDialog& d, int i)
    {
        // The number in the object name runs from 0 to 20. The tests use the result unchecked, so
        // a renamed button crashes them.
        return d.findChild<QPushButton*>(QStringLiteral("cmdNote_%1").arg(i));
    }
    static OVXGridNoten* grid(QDialog& d) { return d.findChild<OVXGridNoten*>(QStringLiteral("rgrNoten")); }

private Q_SLOTS:
    void buttonsByNotation_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<int>("visible");
        QTest::newRow("2: whole grades") << 2 << 6;
        QTest::newRow("3: tendencies") << 3 << 21;
    }
    void buttonsByNotation()
    {
        QFETCH(int, notation);
        QFETCH(int, visible);
        PupilsFixture p(3, {"A", "B"});
        p.AddFa(3, 3, QStringLiteral("Heimat#und Sachunterricht"));
        auto kla = p.Open();
        // The notation is set before Init, as in the other tests that choose one.
        kla->setNoBezArt(notation);
        frmNotenEing dlg;
        dlg.Init(kla, 3, QString(), 9000);
        dlg.show();
        int shown = 0;
        // isVisibleTo asks whether the button itself is hidden inside the dialog, so the count
        // does not depend on the window really being on screen.
        for (int i = 0; i <= 20; ++i)
            shown += note(dlg, i)->isVisibleTo(&dlg) ? 1 : 0;
        QCOMPARE(shown, visible);
        // The # in the stored subject name appears as a blank in the label.
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblFa"))->text(),
                 QStringLiteral("Heimat und Sachunterricht"));
        // Typing "-" after "2": a minus grade with tendencies, a mark without.
        auto* table = grid(dlg)->Table();
        QTest::keyClicks(table, QStringLiteral("2-"));
        // Both keys count for the first pupil. With notation 3 they combine to 225; with notation
        // 2 the minus stands for itself and leaves 10, not a changed 2.
        QCOMPARE(kla->Schues()->Item(1)->Zgn36Data()->Note(3), notation > 2 ? 225 : 10);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    }

    // The buttons set their codes and move on; OK stores the class as one unit.
    void buttonsSetAndOkStores()
    {
        PupilsFixture p(3, {"A", "B", "C"});
        auto kla = p.Open();
        kla->setNoBezArt(4);
        ErrorCatcher errors;
        frmNotenEing dlg;
        // The pupil id makes the entry start at B. The tests that pass an empty id work from the
        // first pupil on.
        dlg.Init(kla, 1, p.ids[1], 9000);
        dlg.show();
        QCOMPARE(grid(dlg)->ActiveSchueID(), p.ids[1]);
        // The first click gives B 150 and moves the cursor down, so the second click gives C 575
        // without any selection in between.
        note(dlg, 2)->click();  // "1-2"
        note(dlg, 19)->click(); // "6+"
        QCOMPARE(note(dlg, 2)->text(), QStringLiteral("1-2"));
        QCOMPARE(note(dlg, 19)->text(), QStringLiteral("6+"));
        QCOMPARE(kla->Schues()->Item(2)->Zgn36Data()->Note(1), 150);
        QCOMPARE(kla->Schues()->Item(3)->Zgn36Data()->Note(1), 575);
        // Grid rows count from 0, so row 1 is B. The cell writes the grade with blanks around the
        // dash, the button without.
        QCOMPARE(grid(dlg)->Table()->item(1, 1)->text(), QStringLiteral("1 - 2"));
        SaveScreenshot(&dlg, QStringLiteral("frmNotenEing"));
        QCOMPARE(CutHeadings(dlg), QStringList());
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QVERIFY(!dlg.IsCanceled());
        // Subject position 1 is column No1. Two rows are expected, for B and C; A got no grade.
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No1 IN (150, 575)")), 2);
        QCOMPARE(errors.Count(), 0);
    }

    void closing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("asked");
        QTest::newRow("unchanged closes unasked") << false << 0;
        QTest::newRow("a same-value change asks") << true << 1;
    }
    void closing()
    {
        QFETCH(bool, change);
        QFETCH(int, asked);
        PupilsFixture p(1, {"A", "B"});
        auto kla = p.Open();
        // Set on the pupil object directly, past the dialog, and in another subject than the one
        // opened. It shows what leaving the dialog does to data the dialog did not touch.
        kla->Schues()->Item(2)->Zgn12Data()->setNoDe(300); // typed before, not stored
        int boxes = 0;
        forms::ScopedAnswerer answers([&](const forms::MsgBoxRequest& r) {
            ++boxes;
            // QCOMPARE returns without a value when it fails, which this lambda cannot do because
            // it has to return an answer. The inner lambda takes that return.
            [&] { QCOMPARE(r.title, QStringLiteral("Noten eingeben")); }();
            // The first question is answered with No, which keeps the dialog open; a second one
            // gets Yes, so that close() further down can finish.
            return boxes == 1 ? forms::Answer::No : forms::Answer::Yes;
        });
        frmNotenEing dlg;
        dlg.Init(kla, 2, QString(), 9000);
        dlg.show();
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblFa"))->text(), QStringLiteral("Mathematik"));
        // The grade is 0 already. Setting it again still counts as a change, so Cancel has to ask.
        if (change)
            grid(dlg)->SetNote(0); // the value it had
        dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        QCOMPARE(boxes, asked);
        QCOMPARE(dlg.isVisible(), change); // "Nein" keeps it open
        if (change) {
            dlg.close();
            QCOMPARE(boxes, 2);
            QVERIFY(!dlg.isVisible());
            // "Ja" dropped the unsaved data of every pupil, also those typed before.
            QCOMPARE(kla->Schues()->Item(2)->Zgn12Data()->NoDe(), 0);
        } else {
            // Leaving without a change asks nothing and drops nothing: the 300 is still in the
            // pupil object.
            QCOMPARE(kla->Schues()->Item(2)->Zgn12Data()->NoDe(), 300);
        }
        QVERIFY(dlg.IsCanceled());
    }

    void kindOnePositionTwoIsMathematics()
    {
        PupilsFixture p(2, {"A"});
        auto kla = p.Open();
        frmNotenEing dlg;
        dlg.Init(kla, 2, QString(), 9000);
        dlg.show();
        // Position 2 has to reach NoMa. The check that NoDe stays 0 would catch positions that are
        // off by one.
        QTest::keyClick(grid(dlg)->Table(), Qt::Key_3);
        QCOMPARE(kla->Schues()->Item(1)->Zgn12Data()->NoMa(), 300);
        QCOMPARE(kla->Schues()->Item(1)->Zgn12Data()->NoDe(), 0);
    }

    // A failing store keeps the dialog open, answers "cancelled" and stores nobody.
    void failedOkKeepsTheDialog()
    {
        PupilsFixture p(3, {"A", "B", "C", "D"});
        auto kla = p.Open();
        kla->setNoBezArt(4);
        // Refuses the row of the last pupil, D, and no other. That no row at all is left
        // afterwards shows that the grades of A, B and C are not kept when a later one fails.
        p.app.Db().Conn().Execute(
            QStringLiteral("CREATE TRIGGER failFourth BEFORE INSERT ON tbZgn34Data "
                           "WHEN NEW.SchueID = '%1' BEGIN SELECT RAISE(ABORT, 'voll'); END")
                .arg(p.ids[3]));
        ErrorCatcher errors;
        frmNotenEing dlg;
        dlg.Init(kla, 1, QString(), 9000);
        dlg.show();
        // Each click moves on to the next pupil, so four clicks on the same button give all four a
        // grade.
        for (int i = 0; i < 4; ++i)
            note(dlg, 4)->click();
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Places(), QStringList{"cSchues :: SyncWithZgnData"});
        QVERIFY(dlg.isVisible());
        // IsCanceled answers true until an OK has gone through, so a caller does not take the
        // failed store for a success.
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data")), 0);
    }

    // The end of the program closes the dialog as it closes every modal one, with nobody to answer, also
    // while she is asked whether to leave without storing: what she typed is stored as OK stores it;
    // where the store is refused the end is given each grade by its class, pupil and subject as the
    // window shows them, the window drops them and closes without a question, and nothing of them is
    // left for the card to name a second time.
    void theEndStoresTheGrades_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("askedWhenTheEndCame");
        QTest::newRow("stored") << false << false;
        QTest::newRow("stored, asked when the end came") << false << true;
        QTest::newRow("refused: given to the end") << true << false;
        QTest::newRow("refused, asked when the end came") << true << true;
    }
    void theEndStoresTheGrades()
    {
        QFETCH(bool, refused);
        QFETCH(bool, askedWhenTheEndCame);
        PupilsFixture p(3, {"Adler", "Berg"});
        p.AddFa(3, 3, QStringLiteral("Sachunterricht"));
        auto kla = p.Open();
        kla->setNoBezArt(2);
        if (refused)
            p.app.Db().Conn().Execute(QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON tbZgn34Data "
                                                     "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        SessionEnds end;
        QStringList asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r.text;
            // Lets the end of the program arrive while the question is open. In the rows without a
            // question this handler is not reached, and the list stays empty.
            return end.WhileAsking(r);
        });
        frmNotenEing dlg;
        // Shown modal but without exec(), so the test keeps control and can bring on the end
        // itself.
        dlg.setModal(true);
        dlg.Init(kla, 3, QString(), 9000);
        dlg.show();
        QTest::keyClicks(grid(dlg)->Table(), QStringLiteral("2"));
        // Cancel after a typed grade raises the question, and the end comes inside it. Otherwise
        // the end comes with no question open.
        if (askedWhenTheEndCame)
            dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        else
            end.Now();
        // Waits with the event loop running, since the window need not be closed by the time the
        // call above returns.
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(asked.size(), askedWhenTheEndCame ? 1 : 0);
        if (!refused) {
            // The typed 2 is stored as 200, and subject position 3 is column No3.
            QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No3 = 200")), 1);
            QCOMPARE(end.Typed().size(), 0);
            return;
        }
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data")), 0);
        QCOMPARE(end.Typed().size(), 1);
        const forms::TypedWindow& typed = end.Typed().first();
        QCOMPARE(typed.title, QStringLiteral("Noten eingeben"));
        QCOMPARE(typed.parts.size(), 1);
        // The fixture builds first names as V plus the surname, hence VAdler. The joined heading
        // is also the failure message.
        QVERIFY2(typed.parts.first().heading.join(QLatin1Char('|')).contains(QStringLiteral("Adler, VAdler")),
                 qPrintable(typed.parts.first().heading.join(QLatin1Char('|'))));
        bool named = false;
        // The end gets the grade as text in notation 2, the way the window shows it, and not the
        // stored number 200.
        for (const forms::TypedField& field : typed.parts.first().fields)
            named = named || (field.label == QStringLiteral("Sachunterricht") &&
                              field.value == kla->GetNotenTextFormated(200, 2));
        QVERIFY(named);
        // Dropped here: nothing of them is left unstored for the card.
        for (qint32 i = 1; i <= kla->Schues()->Count(); ++i)
            QCOMPARE(kla->Schues()->Item(i)->UnstoredZgnData().size(), 0);
    }

    // A grade she set to none, whose store is refused at the end, is given to the end empty, for the file
    // to keep as „(leer)“: the file still holds the grade she cleared.
    void theEndKeepsAClearedGradeEmpty()
    {
        PupilsFixture p(3, {"Adler"});
        p.AddFa(3, 3, QStringLiteral("Sachunterricht"));
        // Inserted before Open, so the class reads the 200 as a stored grade. Because the row
        // exists, the later store is an update, which is why the trigger below watches UPDATE and
        // not INSERT.
        p.app.Db().Conn().Execute(QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No3) VALUES (?, 200)"),
                                  {p.ids.first()});
        auto kla = p.Open();
        kla->setNoBezArt(2);
        p.app.Db().Conn().Execute(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON tbZgn34Data "
                                                 "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        SessionEnds end;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) { return end.WhileAsking(r); });
        frmNotenEing dlg;
        dlg.setModal(true);
        dlg.Init(kla, 3, QString(), 9000);
        dlg.show();
        QTest::keyClick(grid(dlg)->Table(), Qt::Key_Delete);
        // Clearing with Delete puts 0 in the pupil object, while the table keeps 200 until a store
        // succeeds.
        QCOMPARE(kla->Schues()->Item(1)->Zgn36Data()->Note(3), 0);
        end.Now();
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No3 = 200")), 1);
        QCOMPARE(end.Typed().size(), 1);
        QCOMPARE(end.Typed().first().parts.size(), 1);
        const QList<forms::TypedField> fields = end.Typed().first().parts.first().fields;
        QCOMPARE(fields.size(), 1);
        QCOMPARE(fields.first().label, QStringLiteral("Sachunterricht"));
        // A cleared grade arrives as an empty text and not as "0". QString() compares equal to an
        // empty string, so null and empty both pass.
        QCOMPARE(fields.first().value, QString());
    }
};

KALMORA_TEST_MAIN(tst_frmNotenEing)
#include "tst_frmNotenEing.moc"
