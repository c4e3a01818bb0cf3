/*
 * Tests the dialog that keeps a default subject combination for each class level, along with its
 * level picker and the deletion of subjects from the catalogue. The Fixture seeds the database,
 * the picker loads a level into the grid, and edits stay in the grid until cmdUebern, a confirmed
 * level change or the end of the program writes them to tbDefKlaFas. Tests compare the grid and
 * the button state with the stored rows, since the two may differ while edits are pending. A level
 * has to be chosen before anything can be inserted, because the dialog starts with an empty list.
 */
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "platform/controls/KlaStAusw.h"
#include "subjects/FachGrid.h"
#include "subjects/frmEinstFas.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The default subject combinations of the class levels and the catalogue's deletion.
class tst_frmEinstFas : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before the ids and the seeding code, which need its database.
        AppFixture app;
        int de = 0, en = 0, mu = 0, hsu = 0;
        Fixture()
        {
            // Deutsch at position 2 is the only stored default, so a test that finds {2, de}
            // afterwards knows that nothing was written. Sachkunde gives level 3 a subject of its
            // own.
            DbFixture& f = app.Db();
            de = f.AddFa(4, QStringLiteral("Deutsch"));
            en = f.AddFa(4, QStringLiteral("Englisch"));
            mu = f.AddFa(4, QStringLiteral("Musik"));
            hsu = f.AddFa(4, QStringLiteral("Heimat- und#Sachunterricht"), QString(), true);
            f.AddFa(3, QStringLiteral("Sachkunde"));
            f.Conn().Execute(
                QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (4, 2, ?)"), {de});
        }
        // Returns position and subject id in turn in one flat list: {2, de, 3, en} means two rows.
        // An empty list means that the level has no stored default.
        QList<int> stored(int klaSt)
        {
            ado::Recordset rs = ado::Recordset::Open(
                app.Db().Conn(),
                QStringLiteral("SELECT Fach_Pos, FaID FROM tbDefKlaFas WHERE KlaSt = ? ORDER BY Fach_Pos"),
                {klaSt});
            QList<int> r;
            for (; !rs.Eof(); rs.MoveNext())
                r << rs.Fields(0).Value().toInt() << rs.Fields(1).Value().toInt();
            return r;
        }
    };
    static QPushButton* btn(QWidget& dlg, const QString& name) { return dlg.findChild<QPushButton*>(name); }
    static QTreeWidget* list(QWidget& dlg) { return dlg.findChild<QTreeWidget*>(QStringLiteral("lvwFas")); }
    // The position is chosen first, then the subject, since cmdInsert works on both selections.
    // Clearing the list first makes sure that just the named subject goes in, and the check for an
    // empty result must stay ahead of first().
    static void insertAt(frmEinstFas& dlg, int pos, const QString& name)
    {
        dlg.Grid()->SetFaSelection(pos);
        const auto items = list(dlg)->findItems(name, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        list(dlg)->clearSelection();
        items.first()->setSelected(true);
        btn(dlg, QStringLiteral("cmdInsert"))->click();
    }
    static QString heading(QWidget& dlg)
    {
        return dlg.findChild<QLabel*>(QStringLiteral("la_ActiveKlaSt"))->text();
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void pickerLevels()
    {
        KlaStAusw picker;
        QSignalSpy changing(&picker, &KlaStAusw::KlaStChanging);
        QSignalSpy changed(&picker, &KlaStAusw::KlaStChanged);
        picker.Init(1, -1);
        QVERIFY(picker.findChild<QToolButton*>(QStringLiteral("optKlaSt_3")));
        QVERIFY(!picker.findChild<QToolButton*>(QStringLiteral("optKlaSt_2")));
        // Lets a queued report arrive; without this, a count of zero would prove nothing. With -1
        // as second argument no level is reported.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        picker.Init(0, 0);
        QCOMPARE(changed.count(), 0); // reported after Init has returned
        // Runs the event loop until the queued report arrives, which a plain comparison would not
        // wait for.
        QTRY_COMPARE(changed.count(), 1);
        // Init was given 0, and the level reported is 1.
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        // The preset level is reported as changed without KlaStChanging before it; that signal
        // comes with the click below.
        QCOMPARE(changing.count(), 0);
        picker.findChild<QToolButton*>(QStringLiteral("optKlaSt_2"))->click();
        QCOMPARE(changing.count(), 1);
        QCOMPARE(picker.KlaSt(), 2);
    }

    void levelChangeWithUnsavedEdits_data()
    {
        // Answers travel as int and are cast back in the callback. A levelAfter of 4 means that
        // the change of level was called off.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("levelAfter");
        QTest::addColumn<bool>("storedLevel4");
        QTest::newRow("Abbrechen") << int(forms::Answer::Cancel) << 4 << false;
        QTest::newRow("Nein") << int(forms::Answer::No) << 3 << false;
        QTest::newRow("Ja") << int(forms::Answer::Yes) << 3 << true;
    }
    void levelChangeWithUnsavedEdits()
    {
        QFETCH(int, answer);
        QFETCH(int, levelAfter);
        QFETCH(bool, storedLevel4);
        Fixture d;
        QList<forms::MsgBoxRequest> asked;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer(answer);
        });
        frmEinstFas dlg;
        dlg.show();
        // Before a level is chosen the dialog shows a general heading, offers no subjects and has
        // nothing to store.
        QCOMPARE(heading(dlg), QStringLiteral(" Fächerstandard"));
        QCOMPARE(list(dlg)->topLevelItemCount(), 0);
        QVERIFY(!btn(dlg, QStringLiteral("cmdUebern"))->isEnabled());
        // Choosing the first level asks nothing, as there are no edits yet; the single question
        // counted further down belongs to the second choice.
        dlg.Picker()->ChooseKlaSt(4);
        QCOMPARE(heading(dlg), QStringLiteral(" Klassenstufe 4"));
        QCOMPARE(dlg.Grid()->Fa(2).FachID(), d.de);
        insertAt(dlg, 3, QStringLiteral("Englisch"));
        QVERIFY(btn(dlg, QStringLiteral("cmdUebern"))->isEnabled());
        dlg.Picker()->ChooseKlaSt(3);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Wollen Sie die aktuelle Einstellung speichern ?"));
        QCOMPARE(asked[0].buttons, forms::Buttons::YesNoCancel);
        QCOMPARE(dlg.Picker()->KlaSt(), levelAfter);
        // Only "Abbrechen" keeps level 4 and its edits. "Nein" drops them and "Ja" stores them, so
        // both end on level 3 with nothing pending.
        QCOMPARE(dlg.IsChanged(), levelAfter == 4);
        // For "Ja" the default grows from {2, de} to {2, de, 3, en}. The other two answers must
        // leave the table as it was seeded.
        QCOMPARE(d.stored(4), storedLevel4 ? (QList<int>{2, d.de, 3, d.en}) : (QList<int>{2, d.de}));
        QCOMPARE(errors.Count(), 0);
    }

    void failedStoreKeepsTheEdits()
    {
        Fixture d;
        // The trigger makes the database refuse new default rows. It has to follow the Fixture,
        // whose own insert into this table would otherwise fail.
        d.app.Db().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON tbDefKlaFas BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::Yes; });
        frmEinstFas dlg;
        dlg.show();
        dlg.Picker()->ChooseKlaSt(4);
        insertAt(dlg, 3, QStringLiteral("Englisch"));
        btn(dlg, QStringLiteral("cmdUebern"))->click();
        // At least one, because the test does not depend on how many errors a refused store
        // reports.
        QVERIFY(errors.Count() >= 1);
        QVERIFY(btn(dlg, QStringLiteral("cmdUebern"))->isEnabled());
        // Deutsch must still be stored: a store that clears the old rows before inserting the new
        // ones has to bring them back when an insert fails.
        QCOMPARE(d.stored(4), (QList<int>{2, d.de}));
        // "Ja" to the level change fails again: the level and the edits stay.
        dlg.Picker()->ChooseKlaSt(3);
        QCOMPARE(dlg.Picker()->KlaSt(), 4);
        QCOMPARE(dlg.Grid()->Fa(3).FachID(), d.en);
        // Closing with "Ja" fails too: the dialog stays open.
        dlg.reject();
        QVERIFY(dlg.isVisible());
    }

    // The end of the program closes the dialog as it closes every modal one, with nobody to answer: a
    // changed combination is stored; where that is refused the end is given the subjects at their
    // positions, and the dialog closes without another question.
    void theEndStoresTheCombination_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused: given to the end") << true;
    }
    void theEndStoresTheCombination()
    {
        QFETCH(bool, refused);
        Fixture d;
        if (refused)
            d.app.Db().Conn().Execute(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbDefKlaFas BEGIN "
                               "SELECT RAISE(ABORT, 'gesperrt'); END"));
        SessionEnds end;
        // Questions are passed on to the simulated end, which answers in place of a person.
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) { return end.WhileAsking(r); });
        frmEinstFas dlg;
        // The dialog is shown without a nested event loop so the test can go on, and modality is
        // therefore set by hand: the end looks for modal dialogs.
        dlg.setModal(true);
        dlg.show();
        dlg.Picker()->ChooseKlaSt(4);
        insertAt(dlg, 3, QStringLiteral("Englisch"));
        end.Now();
        // Waits for the dialog to close with the event loop running, as it may still be open when
        // Now() returns.
        QTRY_VERIFY(!dlg.isVisible());
        // Holds in both cases: edits handed to the end no longer count as pending, so closing has
        // nothing left to ask about.
        QVERIFY(!dlg.IsChanged());
        if (!refused) {
            QCOMPARE(d.stored(4), (QList<int>{2, d.de, 3, d.en}));
            QCOMPARE(end.Typed().size(), 0);
            return;
        }
        QCOMPARE(d.stored(4), (QList<int>{2, d.de}));
        QCOMPARE(end.Typed().size(), 1);
        QCOMPARE(end.Typed().first().title, QStringLiteral("Fächerstandards"));
        // value(0) gives an empty part if the list has none, so the comparisons below fail instead
        // of reading past its end.
        const forms::TypedPart& part = end.Typed().first().parts.value(0);
        QCOMPARE(part.heading, QStringList{QStringLiteral("Fächerstandard der Klassenstufe 4")});
        // The whole combination is handed over, not just the change: the unchanged Deutsch at
        // position 2 comes first and the new Englisch at position 3 second.
        QCOMPARE(part.fields.size(), 2);
        QCOMPARE(part.fields.at(1).label, QStringLiteral("Position 3"));
        QCOMPARE(part.fields.at(1).value, QStringLiteral("Englisch"));
    }

    void multiColumnAt19AndRemoveAll()
    {
        Fixture d;
        ErrorCatcher errors([](const forms::MsgBoxRequest&) { return forms::Answer::No; });
        frmEinstFas dlg;
        dlg.show();
        dlg.Picker()->ChooseKlaSt(4);
        insertAt(dlg, 20, QStringLiteral("Musik"));
        // This subject is multi-column and takes positions 19 and 20, which pushes out the Musik
        // just inserted at 20. That is why the field for 20 is hidden and the stored rows end with
        // 19.
        insertAt(dlg, 19, QStringLiteral("Heimat- und#Sachunterricht"));
        QVERIFY(dlg.findChild<QPlainTextEdit*>(QStringLiteral("ed_Fach_20"))->isHidden());
        btn(dlg, QStringLiteral("cmdUebern"))->click();
        QVERIFY(!btn(dlg, QStringLiteral("cmdUebern"))->isEnabled());
        QCOMPARE(d.stored(4), (QList<int>{2, d.de, 19, d.hsu}));
        // "<<-" with subjects is a change; on an empty grid it is none.
        btn(dlg, QStringLiteral("cmdRemoveAll"))->click();
        QVERIFY(btn(dlg, QStringLiteral("cmdUebern"))->isEnabled());
        btn(dlg, QStringLiteral("cmdUebern"))->click();
        // Storing an empty grid deletes the level's rows, the seeded Deutsch included.
        QCOMPARE(d.stored(4), QList<int>());
        btn(dlg, QStringLiteral("cmdRemoveAll"))->click();
        QVERIFY(!btn(dlg, QStringLiteral("cmdUebern"))->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    void deletingACatalogueSubject()
    {
        Fixture d;
        DbFixture& f = d.app.Db();
        const int a = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
        const int b = StoreKla(f, QStringLiteral("4b"), 4, 20102011, 2);
        f.AddKlaFa(a, 3, d.mu);
        f.AddKlaFa(b, 3, d.mu);
        QList<forms::MsgBoxRequest> asked;
        // Answers "Ja" to everything, so a subject that is still there afterwards was kept by the
        // dialog and not by the answer.
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            asked << r;
            return forms::Answer::Yes;
        });
        frmEinstFas dlg;
        dlg.show();
        dlg.Picker()->ChooseKlaSt(4);
        // Selects one subject in the list of available ones. The old selection is cleared first,
        // so that cmdFasDel is not given a second subject.
        auto choose = [&](const QString& name) {
            const auto items = list(dlg)->findItems(name, Qt::MatchExactly);
            QVERIFY(!items.isEmpty());
            list(dlg)->clearSelection();
            items.first()->setSelected(true);
        };
        // Held by two classes: refused, both on one line.
        choose(QStringLiteral("Musik"));
        btn(dlg, QStringLiteral("cmdFasDel"))->click();
        QCOMPARE(asked.last().icon, forms::Icon::Critical);
        QVERIFY(asked.last().text.contains(
            QStringLiteral("enthalten :\n  -  Klasse  '4a'  -  Klasse  '4b'\r\r»  ")));
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ?"), {d.mu}), 1);
        // Removed from the grid but still in the stored default: the three-part question, both go.
        dlg.Grid()->SetFaSelection(2);
        // Takes Deutsch off the grid without storing, so the grid and tbDefKlaFas now disagree
        // about position 2.
        btn(dlg, QStringLiteral("cmdRemove"))->click();
        choose(QStringLiteral("Deutsch"));
        btn(dlg, QStringLiteral("cmdFasDel"))->click();
        QVERIFY(asked.last().text.contains(
            QStringLiteral("Das Fach wurde aus der Standard-Fächerkombination entfernt. "
                           "Durch den Löschvorgang")));
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ?"), {d.de}), 0);
        // The deletion also removes the default row that used the subject, without a click on
        // cmdUebern; a row left here would point to a subject that no longer exists.
        QCOMPARE(d.stored(4), QList<int>());
        QVERIFY(dlg.IsChanged()); // the grid keeps its other edits
        // Used nowhere: the short question.
        choose(QStringLiteral("Englisch"));
        btn(dlg, QStringLiteral("cmdFasDel"))->click();
        QCOMPARE(asked.last().text,
                 QStringLiteral("Wollen Sie das Fach  'Englisch'  wirklich aus der Liste der "
                                "verfügbaren Fächer löschen ?"));
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ?"), {d.en}), 0);
        QCOMPARE(errors.Count(), 0);
    }

    void screenshot()
    {
        Fixture d;
        frmEinstFas dlg;
        dlg.show();
        // A level is chosen first so that the picture shows a filled list and grid.
        dlg.Picker()->ChooseKlaSt(4);
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        SaveScreenshot(&dlg, QStringLiteral("frmEinstFas"));
        QCOMPARE(CutHeadings(dlg), QStringList());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it, as the
// next line does.
KALMORA_TEST_MAIN(tst_frmEinstFas)
#include "tst_frmEinstFas.moc"
