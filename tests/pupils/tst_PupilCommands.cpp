/*
 * Triggers the pupil menu commands on a real main window over a fresh database and checks what
 * they ask of their host and what the class holds afterwards. The host is a set of lambdas that
 * add a word to one call list, so the order of saving, closing windows and showing again is
 * compared as a plain list. Dialogs a command opens are worked by the handler given to
 * ErrorCatcher, so that handler has to exist before the command is triggered.
 */
#include "pupils/PupilsFixture.h"

#include "mainwindow/frm_Main.h"
#include "model/OVXGridNoten.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "pupils/PupilCommands.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class tst_PupilCommands : public QObject {
    Q_OBJECT

    struct Run {
        // What the save callback answers. With 0 the command goes on; with 2 it stops there,
        // before a dialog is opened or the pupil is shown again.
        int saveAnswer = 0;
        QStringList calls;
        // The callbacks write through this Run, so it must outlive the returned host. The class is
        // held by shared pointer and lives as long as the host does.
        PupilCommands::Host host(std::shared_ptr<clsKla> kla)
        {
            PupilCommands::Host h;
            h.ActiveKla = [kla] { return kla; };
            h.SaveSchueAndZgnByUser = [this] {
                calls << QStringLiteral("save");
                return saveAnswer;
            };
            h.ShowSchueAndZgn = [this] { calls << QStringLiteral("show"); };
            h.ShowNoSchue = [this] { calls << QStringLiteral("empty"); };
            h.CloseToolWnds = [this] { calls << QStringLiteral("tools"); };
            h.CloseTextWnds = [this] { calls << QStringLiteral("texts"); };
            return h;
        }
    };

    // A main window with the pupil commands registered for the class.
    struct Menu {
        explicit Menu(const std::shared_ptr<clsKla>& kla, int saveAnswer = 0)
        {
            run.saveAnswer = saveAnswer;
            PupilCommands::Register(main, run.host(kla));
        }
        // Enables the item first, so the command runs whatever state the menu had given it.
        void trigger(const QString& item)
        {
            main.SetEnabled(item, true);
            main.Item(item)->trigger();
        }
        frm_Main main;
        Run run;
    };

private Q_SLOTS:
    void goToChosenPupil_data()
    {
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QStringList>("calls");
        // The pupil is saved before the picker opens: answer 0 leads on to the fourth pupil and
        // "show", while answer 2 ends the list at "save" and leaves position 1.
        QTest::newRow("saved") << 0 << 4 << QStringList{"texts", "save", "show"};
        QTest::newRow("cancelled") << 2 << 1 << QStringList{"texts", "save"};
    }
    void goToChosenPupil()
    {
        QFETCH(int, saveAnswer);
        QFETCH(int, pos);
        QFETCH(QStringList, calls);
        PupilsFixture p(3, {"A", "B", "C", "D", "E"});
        auto kla = p.Open();
        Menu m(kla, saveAnswer);
        int dialogs = 0;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            ++dialogs;
            QCOMPARE(d.objectName(), QStringLiteral("frmSchuesAusw"));
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwSListe"));
            // Tree rows count from 0 and pupil positions from 1: row 3 of A to E is D, which
            // becomes position 4.
            list->setCurrentItem(list->topLevelItem(3));
            d.findChild<QPushButton*>(QStringLiteral("cmdShow"))->click();
        });
        m.trigger(QStringLiteral("mnu_Schueler_GeheZuX"));
        QCOMPARE(dialogs, saveAnswer == 2 ? 0 : 1);
        QCOMPARE(kla->Schues()->CurrentPos(), pos);
        QCOMPARE(m.run.calls, calls);
        QCOMPARE(errors.Count(), 0);
    }

    void takeOverReadsThePupilsAgain()
    {
        PupilsFixture p(3, {"Ober"});
        // The other class brings one pupil, A, so taking it over next to Ober makes the expected
        // count two.
        const int other = StoreKla(p.app.Db(), QStringLiteral("2b"), 2, 20092010, 1);
        p.app.Db().AddSchue(other, QStringLiteral("A"), QStringLiteral("V"));
        auto kla = p.Open();
        Menu m(kla);
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        m.trigger(QStringLiteral("mnu_Schueler_Uebern"));
        QCOMPARE(kla->Schues()->Count(), 2);
        QCOMPARE(kla->Schues()->CurrentPos(), 1);
        QCOMPARE(m.run.calls, (QStringList{"tools", "save", "show"}));
        QCOMPARE(errors.Count(), 0);
    }

    // An import that stores pupils past the class's pupil objects (as the grade-book import does):
    // afterwards every pupil of the order is loaded, the first one current.
    void importReadsThePupilsWholly()
    {
        PupilsFixture p(3, {"Ober"});
        auto kla = p.Open();
        Run run;
        ErrorCatcher errors;
        QString stored;
        // The callback writes straight to the database, so the pupil objects know nothing of Adam
        // until RunImport reads them again. Adam sorts before Ober: a list that was not read again
        // would still have Ober at position 1 and a count of one.
        PupilCommands::RunImport(run.host(kla), [&](const std::shared_ptr<clsKla>&) {
            stored = p.app.Db().AddSchue(p.kla, QStringLiteral("Adam"), QStringLiteral("Aaron"));
            return false; // not cancelled
        });
        const auto schues = kla->Schues();
        QCOMPARE(schues->Count(), 2);
        QCOMPARE(schues->CurrentPos(), 1);
        const auto current = schues->GetCurrentSchue();
        QVERIFY(current);
        QCOMPARE(current->SchueID(), stored);
        QVERIFY(schues->Item(2));
        QCOMPARE(run.calls, (QStringList{"save", "show"}));
        QCOMPARE(errors.Places(), QStringList());
    }

    // "Noten eingeben...": the subject picker, then the grade entry on the current pupil.
    void gradeEntryForTheCurrentPupil()
    {
        PupilsFixture p(2, {"A", "B"}, 2);
        auto kla = p.Open();
        // Starts from the second pupil, so a grade entry that simply began at the top would fail
        // the comparison of the active pupil.
        kla->Schues()->MoveToPos(2);
        Menu m(kla);
        QStringList opened;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            opened << d.objectName();
            // Both dialogs come through this one handler in turn and are told apart by object
            // name. A failed QCOMPARE in here leaves the handler, not the test function.
            if (d.objectName() == QStringLiteral("frmFasAusw")) {
                auto* list = d.findChild<QListWidget*>(QStringLiteral("lstFas"));
                list->setCurrentRow(1); // "Mathematik"
            } else {
                auto* grid = d.findChild<OVXGridNoten*>(QStringLiteral("rgrNoten"));
                QCOMPARE(grid->ActiveSchueID(), kla->Schues()->Item(2)->SchueID());
                grid->SetNote(300);
            }
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        m.trigger(QStringLiteral("mnuFasNosEing"));
        QCOMPARE(opened, (QStringList{"frmFasAusw", "frmNotenEing"}));
        // A class of level 2 keeps its grades in tbZgn12Data, and the picker's row 1 decides that
        // the 300 goes to NoMa.
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbZgn12Data"), QStringLiteral("NoMa = 300")), 1);
        QCOMPARE(m.run.calls, (QStringList{"tools", "save", "show"}));
        QCOMPARE(errors.Count(), 0);
    }

    void gradeListAfterSaving()
    {
        PupilsFixture p(3, {"A"});
        auto kla = p.Open();
        Menu m(kla);
        QStringList opened;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            opened << d.objectName();
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        m.trigger(QStringLiteral("mnuFasNos"));
        // Unlike the grade entry, the list opens without a subject picker before it.
        QCOMPARE(opened, QStringList{"frmNotenListe"});
        QCOMPARE(m.run.calls, (QStringList{"tools", "save", "show"}));
        // The grade-book items keep empty slots.
        QVERIFY(!m.main.HasCommand(QStringLiteral("mnu_Klasse_GrdxNosImp")));
        QVERIFY(!m.main.HasCommand(QStringLiteral("mnu_Klasse_GrdxSchuesImp")));
        // An item that does have a command shows that registration took place, so the two negative
        // checks above mean something.
        QVERIFY(m.main.HasCommand(QStringLiteral("mnu_Klasse_Daten_SchuesImp")));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
KALMORA_TEST_MAIN(tst_PupilCommands)
#include "tst_PupilCommands.moc"
