/*
 * Tests a class's grade averages from definition to result: the list of definitions, the editor
 * that sets subjects, weights and best-of groups, and the chooser that picks subjects. The editor
 * opens the chooser modally, so a driver callback operates each dialog as it appears, following a
 * queue of picks prepared by the test. What the editor stores is compared with the database row,
 * the formula text and the average calculated for a pupil. Definitions inserted directly into the
 * database must be reloaded into the class before a dialog is opened on them.
 */
#include "core/GlobalTexts.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoFaItem.h"
#include "model/clsKlaGesNoFaItems.h"
#include "model/clsKlaGesNos.h"
#include "model/clsKlas.h"
#include "platform/forms/Ui.h"
#include "platform/forms/UpDown.h"
#include "subjects/GetBerechnText.h"
#include "subjects/frmKlaGesNo.h"
#include "subjects/frmKlaGesNoFaAusw.h"
#include "subjects/frmKlaGesNos.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// Grade averages of a class: the list, the editor and its subject chooser.
class tst_frmKlaGesNos : public QObject {
    Q_OBJECT

    // Level 4: Deutsch 2, Mathematik 3, Sport 5, Musik 6; one pupil with grades 225, 300, 250, 200.
    struct Fixture {
        AppFixture app;
        int kla = 0;
        std::shared_ptr<clsKla> k;
        // Grades are held in hundredths, so 225 stands for 2.25. Only Sport and Musik vary,
        // because they form the best-of group in the worked example.
        explicit Fixture(int musik = 200, int sport = 250)
        {
            DbFixture& f = app.Db();
            kla = StoreKla(f, QStringLiteral("4a"), 4, 20102011, 2);
            f.AddKlaFa(kla, 2, f.AddFa(4, QStringLiteral("Deutsch")));
            f.AddKlaFa(kla, 3, f.AddFa(4, QStringLiteral("Mathematik")));
            f.AddKlaFa(kla, 5, f.AddFa(4, QStringLiteral("Sport")));
            f.AddKlaFa(kla, 6, f.AddFa(4, QStringLiteral("Musik")));
            const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
            f.AddZgn(id, 2);
            f.Conn().Execute(
                QStringLiteral(
                    "UPDATE tbZgn34Data SET No2 = 225, No3 = 300, No5 = ?, No6 = ? WHERE SchueID = ?"),
                {sport, musik, id});
            app.ZgnData()->KlasOpen()->AddNewFromDB(kla);
            k = app.ZgnData()->KlasOpen()->Item(kla);
        }
    };
    // Aborts the run with the control's name instead of returning null. QVERIFY is no help here,
    // as it returns without a value and this function has to return one.
    template <class T> static T* get(QWidget& w, const QString& name)
    {
        T* c = w.findChild<T*>(name);
        if (!c)
            qFatal("missing control %s", qPrintable(name));
        return c;
    }
    // Answers the subject chooser by ticking the named entries.
    static forms::DialogDriver ticking(QList<QStringList>* picks)
    {
        // Keeps only the pointer, so the list of picks must outlive the catcher that holds this
        // driver. Each opened chooser takes one entry from the front. Other dialogs, and a chooser
        // opened when the list is empty, are left untouched.
        return [picks](QDialog& dlg) {
            if (dlg.objectName() != QLatin1String("frmKlaGesNoFaAusw") || picks->isEmpty())
                return;
            const QStringList names = picks->takeFirst();
            auto* list = get<QTreeWidget>(dlg, QStringLiteral("lvwFas"));
            // Names that match no entry are ignored silently; a misspelt pick shows only in the
            // later comparisons.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (names.contains(list->topLevelItem(i)->text(0)))
                    list->topLevelItem(i)->setCheckState(0, Qt::Checked);
            get<QPushButton>(dlg, QStringLiteral("cmdOk"))->click();
        };
    }
    // Needs a driver with two picks in this order: the first answers the button for the weighted
    // subjects, the second the one for best-of group 1. In between, the first subject's weight is
    // raised from 1 to 2.
    static void defineWorkedExample(frmKlaGesNo& ed)
    {
        get<QLineEdit>(ed, QStringLiteral("txtBez"))->setText(QStringLiteral("Schnitt"));
        get<QPushButton>(ed, QStringLiteral("cmdFasAdd"))->click();
        auto* lvw = get<QTreeWidget>(ed, QStringLiteral("lvwFas"));
        // The weight buttons work on the current row, so the first subject has to be made current
        // before the click.
        lvw->setCurrentItem(lvw->topLevelItem(0));
        get<QPushButton>(ed, QStringLiteral("cmdFasGewUp"))->click();
        get<QPushButton>(ed, QStringLiteral("cmdBer1Add"))->click();
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    void workedExample()
    {
        Fixture d;
        QList<QStringList> picks{{QStringLiteral("Deutsch"), QStringLiteral("Mathematik")},
                                 {QStringLiteral("Sport"), QStringLiteral("Musik")}};
        ErrorCatcher errors(nullptr, ticking(&picks));
        frmKlaGesNo ed;
        // Without an id the editor starts a new definition, as the window title confirms.
        ed.Init(d.k, QString());
        ed.show();
        QCOMPARE(ed.windowTitle(), QStringLiteral("Notendurchschnitt neu anlegen"));
        // An empty definition cannot be confirmed, and a group's weight cannot be changed while
        // the group has no subjects. Once group 1 is filled, its weight reads 1.
        QVERIFY(!get<QPushButton>(ed, QStringLiteral("cmdOk"))->isEnabled());
        QVERIFY(!get<UpDown>(ed, QStringLiteral("udBer1Gew"))->isEnabled());
        defineWorkedExample(ed);
        QCOMPARE(get<QTreeWidget>(ed, QStringLiteral("lvwFas"))->topLevelItem(0)->text(1),
                 QStringLiteral("2 - fach"));
        QCOMPARE(get<QLineEdit>(ed, QStringLiteral("txtBer1Gew"))->text(), QStringLiteral("1"));
        get<QPushButton>(ed, QStringLiteral("cmdOk"))->click();
        QVERIFY(!ed.IsCanceled());
        QCOMPARE(errors.Count(), 0);

        ado::Recordset rs = ado::Recordset::Open(
            d.app.Db().Conn(),
            QStringLiteral(
                "SELECT FaPosList, FaGewList, BestOfFaPosList1, BestOfGew1, BestOfFaPosList2, BestOfGew2 "
                "FROM tbKlaGesNos WHERE KlaID = ?"),
            {d.kla});
        QVERIFY(!rs.Eof());
        // Positions and weights are two parallel lists joined by colons: position 2 has weight 2
        // and position 3 has weight 1. The group at 5 and 6 has a list of its own and a single
        // weight.
        QCOMPARE(rs.Fields(0).Value().toString(), QStringLiteral("2:3"));
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("2:1"));
        QCOMPARE(rs.Fields(2).Value().toString(), QStringLiteral("5:6"));
        QCOMPARE(rs.Fields(3).Value().toInt(), 1);
        // The unused second group is stored as an empty list with weight 0, so it adds nothing to
        // the divisor.
        QCOMPARE(rs.Fields(4).Value().toString(), QString());
        QCOMPARE(rs.Fields(5).Value().toInt(), 0);

        auto g = d.k->KlaGesNos()->Item(1);
        // A weight of 1 is left out of the formula, and the divisor is the sum of the weights, 2 +
        // 1 + 1 = 4.
        QCOMPARE(
            GetBerechnText(*g, *d.k->KlaFas()),
            QStringLiteral(
                "\u00D8  =  [ 2 * Note(Deutsch) + Note(Mathematik) + BesteNoteAus(Sport; Musik) ]  /  4"));
        // The best grade is the lowest, so the group gives 200 out of 250 and 200: 2 * 225 + 300 +
        // 200 = 950. The result is cut after one decimal; rounding would give "2,4".
        QCOMPARE(d.k->GetGesNoteStrBySchue(1, 1), QStringLiteral("2,3")); // 950 / 400 = 2.375, cut

        frmKlaGesNos list;
        list.Init(d.k);
        // The list is never shown: Init alone selects the first definition and fills the label and
        // the formula.
        QCOMPARE(get<QLabel>(list, QStringLiteral("lblActGesNo"))->text(),
                 QStringLiteral(" Notendurchschnitt  Schnitt"));
        QCOMPARE(get<QPlainTextEdit>(list, QStringLiteral("txtBerechn"))->toPlainText(),
                 GetBerechnText(*g, *d.k->KlaFas()));
    }

    void bestOfWithoutUsableGrades()
    {
        // Neither Sport (0) nor Musik (4) counts as a grade, so the group has nothing to choose
        // from.
        Fixture d(4 /* "*)" */, 0);
        QList<QStringList> picks{{QStringLiteral("Deutsch"), QStringLiteral("Mathematik")},
                                 {QStringLiteral("Sport"), QStringLiteral("Musik")}};
        ErrorCatcher errors(nullptr, ticking(&picks));
        frmKlaGesNo ed;
        ed.Init(d.k, QString());
        ed.show();
        defineWorkedExample(ed);
        get<QPushButton>(ed, QStringLiteral("cmdOk"))->click();
        // The group drops out together with its weight: 2 * 225 + 300 = 750 over 2 + 1 = 3
        // weights. Had the weight stayed, 750 / 400 would show "1,8".
        QCOMPARE(d.k->GetGesNoteStrBySchue(1, 1), QStringLiteral("2,5")); // 750 / 300
    }

    void weightsBeepAtTheirBounds()
    {
        Fixture d;
        QList<QStringList> picks{{QStringLiteral("Deutsch")}};
        ErrorCatcher errors(nullptr, ticking(&picks));
        int beeps = 0;
        forms::ScopedBeepListener listener([&]() { ++beeps; });
        frmKlaGesNo ed;
        ed.Init(d.k, QString());
        ed.show();
        get<QPushButton>(ed, QStringLiteral("cmdFasAdd"))->click();
        // A new subject starts at weight 1, the lower bound, so the first step down beeps and
        // changes nothing.
        get<QPushButton>(ed, QStringLiteral("cmdFasGewDown"))->click();
        QCOMPARE(beeps, 1);
        // From 1, 99 steps lead exactly to 100 without a beep. The next click is the first one
        // beyond the bound and brings the second beep.
        for (int i = 0; i < 99; ++i)
            get<QPushButton>(ed, QStringLiteral("cmdFasGewUp"))->click();
        QCOMPARE(beeps, 1);
        get<QPushButton>(ed, QStringLiteral("cmdFasGewUp"))->click();
        QCOMPARE(beeps, 2);
        QCOMPARE(ed.GesNo()->FaItems()->Item(1)->Gew(), 100);
        // The group arrows stop at their range.
        auto* ud = get<UpDown>(ed, QStringLiteral("udBer2Gew"));
        // Group 2 is empty here and its arrows are off, so the test enables them by hand to reach
        // the upper bound.
        ud->setEnabled(true);
        ud->setValue(100);
        ud->StepUp();
        QCOMPARE(ud->Value(), 100);
    }

    void cancelledNewDefinitionNeverStored()
    {
        Fixture d;
        d.app.Db().AddKlaGesNo(d.kla, QStringLiteral("Alt"));
        // The class was loaded before "Alt" was inserted; without this reload the list would open
        // empty.
        d.k->KlaGesNos()->OpenFromDB();
        QList<QStringList> picks{{QStringLiteral("Sport")}};
        auto chooser = ticking(&picks);
        // Two dialogs are nested here: the list opens the editor, and the editor opens the chooser
        // from within its own handler. Both arrive at this one callback, which tells them apart by
        // object name. The references are valid because the picks and the chooser driver are
        // declared before the catcher.
        ErrorCatcher errors(nullptr, [&](QDialog& dlg) {
            if (dlg.objectName() == QLatin1String("frmKlaGesNo")) {
                get<QLineEdit>(dlg, QStringLiteral("txtBez"))->setText(QStringLiteral("Neu"));
                get<QPushButton>(dlg, QStringLiteral("cmdFasAdd"))->click();
                // Rejecting after a name and a subject were entered shows that even a filled
                // definition leaves no trace in the table, the class or the list.
                dlg.reject();
            } else {
                chooser(dlg);
            }
        });
        frmKlaGesNos list;
        list.Init(d.k);
        get<QPushButton>(list, QStringLiteral("cmdAdd"))->click();
        QCOMPARE(d.app.Db().Count(QStringLiteral("tbKlaGesNos")), 1);
        QCOMPARE(d.k->KlaGesNos()->Count(), 1);
        QCOMPARE(get<QTreeWidget>(list, QStringLiteral("lvwGesNos"))->topLevelItemCount(), 1);
        // Deleting the only definition shows the empty state.
        get<QPushButton>(list, QStringLiteral("cmdDel"))->click();
        QCOMPARE(d.app.Db().Count(QStringLiteral("tbKlaGesNos")), 0);
        QCOMPARE(get<QLabel>(list, QStringLiteral("lblActGesNo"))->text(),
                 QStringLiteral(" ( Keine Notendurchschnitte definiert )"));
        QVERIFY(!get<QPushButton>(list, QStringLiteral("cmdEdit"))->isEnabled());
        QCOMPARE(errors.Count(), 0);
    }

    void deletingSelectsTheNeighbour_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        // Deleting row 0 of A, B, C moves the selection on to B. Deleting the last row has no
        // successor, so it falls back to B as well.
        QTest::newRow("first of three") << 0 << "B";
        QTest::newRow("last of three") << 2 << "B";
    }
    void deletingSelectsTheNeighbour()
    {
        QFETCH(int, row);
        QFETCH(QString, shown);
        Fixture d;
        for (const QString& bez : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            d.app.Db().AddKlaGesNo(d.kla, bez);
        d.k->KlaGesNos()->OpenFromDB();
        ErrorCatcher errors;
        frmKlaGesNos list;
        list.Init(d.k);
        auto* lvw = get<QTreeWidget>(list, QStringLiteral("lvwGesNos"));
        lvw->setCurrentItem(lvw->topLevelItem(row));
        get<QPushButton>(list, QStringLiteral("cmdDel"))->click();
        // The item is read again after the deletion, since the one made current above belonged to
        // the deleted row.
        QCOMPARE(lvw->currentItem()->text(0), shown);
        QCOMPARE(get<QLabel>(list, QStringLiteral("lblActGesNo"))->text(),
                 QStringLiteral(" Notendurchschnitt  ") + shown);
        QCOMPARE(d.app.Db().Count(QStringLiteral("tbKlaGesNos")), 2);
    }

    void descriptionAndFailedStore()
    {
        Fixture d;
        QList<QStringList> picks{{QStringLiteral("Deutsch")}};
        ErrorCatcher errors(nullptr, ticking(&picks));
        frmKlaGesNo ed;
        ed.Init(d.k, QString());
        ed.show();
        // A name of blanks only counts as missing, so OK shows a message and stores nothing.
        get<QLineEdit>(ed, QStringLiteral("txtBez"))->setText(QStringLiteral("  "));
        get<QPushButton>(ed, QStringLiteral("cmdFasAdd"))->click();
        get<QPushButton>(ed, QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Boxes().size(), 1); // K1
        QVERIFY(errors.Boxes()[0].text.startsWith(QStringLiteral("Sie haben keine Bezeichnung")));
        // Typing stops at 255 characters, a line break counting two.
        auto* beschr = get<QPlainTextEdit>(ed, QStringLiteral("txtBeschr"));
        beschr->setFocus();
        // 250 characters plus 2 for the line break make 252, which leaves room for "abc"; "def" is
        // refused. The limit applies per keystroke, so the text is cut in the middle of the input
        // rather than rejected whole.
        QTest::keyClicks(beschr, QString(250, QLatin1Char('x')));
        QTest::keyClick(beschr, Qt::Key_Return);
        QTest::keyClicks(beschr, QStringLiteral("abcdef"));
        QCOMPARE(frmKlaGesNo::BeschrLength(beschr->toPlainText()), 255);
        QCOMPARE(beschr->toPlainText(), QString(250, QLatin1Char('x')) + QStringLiteral("\nabc"));
        // The short name: typing stops at 50, a longer text set by the program stays whole.
        auto* bez = get<QLineEdit>(ed, QStringLiteral("txtBez"));
        // QLineEdit's own maxLength would also shorten a text set by code, so the 60 characters
        // staying whole shows that the limit works on typing alone.
        bez->setText(QString(60, QLatin1Char('b')));
        QCOMPARE(bez->text().size(), 60);
        bez->clear();
        QTest::keyClicks(bez, QString(55, QLatin1Char('a')));
        QCOMPARE(bez->text(), QString(50, QLatin1Char('a')));
        bez->setText(QStringLiteral("Kurz"));
        // A store that fails keeps the editor open.
        d.app.Db().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON tbKlaGesNos BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        get<QPushButton>(ed, QStringLiteral("cmdOk"))->click();
        // The message about the missing name is among the boxes but not in this count, which
        // covers errors only.
        QCOMPARE(errors.Count(), 1);
        QVERIFY(ed.IsCanceled());
        QVERIFY(ed.isVisible());
        d.app.Db().Conn().Execute(QStringLiteral("DROP TRIGGER refuse"));
        // The editor has kept its contents, so a second OK stores the same definition once the
        // obstacle is gone.
        get<QPushButton>(ed, QStringLiteral("cmdOk"))->click();
        QVERIFY(!ed.IsCanceled());
        ado::Recordset rs =
            ado::Recordset::Open(d.app.Db().Conn(), QStringLiteral("SELECT Beschr FROM tbKlaGesNos"));
        // The line break comes back as a single "\n", although the length limit counts it as two.
        QCOMPARE(rs.Fields(0).Value().toString(), QString(250, QLatin1Char('x')) + QStringLiteral("\nabc"));
    }

    void chooserOffersUnusedPositions()
    {
        Fixture d;
        ErrorCatcher errors;
        frmKlaGesNoFaAusw chooser;
        // The second argument holds the positions already in use, so Deutsch at 2 and Sport at 5
        // are missing from the list.
        chooser.Init(d.k, {2, 5});
        auto* lvw = get<QTreeWidget>(chooser, QStringLiteral("lvwFas"));
        QStringList names;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i)
            names << lvw->topLevelItem(i)->text(0);
        // The order follows the positions 1, 3 and 6, not the alphabet, and position 1 is offered
        // although the class has no subject row for it.
        QCOMPARE(names, (QStringList{QStringLiteral("Religionslehre"), QStringLiteral("Mathematik"),
                                     QStringLiteral("Musik")}));
        chooser.show();
        // Nothing is ticked, so OK only shows a message and the chooser still counts as cancelled.
        get<QPushButton>(chooser, QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Boxes().size(), 1); // K2
        QVERIFY(chooser.IsCanceled());
    }

    // The three windows as they open, every grid heading whole.
    void screenshots()
    {
        Fixture d;
        d.app.Db().AddKlaGesNo(d.kla, QStringLiteral("Hauptfächer"));
        d.k->KlaGesNos()->OpenFromDB();
        frmKlaGesNos list;
        list.Init(d.k);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        SaveScreenshot(&list, QStringLiteral("frmKlaGesNos"));
        QCOMPARE(CutHeadings(list), QStringList());
        frmKlaGesNo ed;
        // With an existing id the editor opens on the stored definition instead of a new one.
        ed.Init(d.k, d.k->KlaGesNos()->Item(1)->GesNoID());
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        SaveScreenshot(&ed, QStringLiteral("frmKlaGesNo"));
        QCOMPARE(CutHeadings(ed), QStringList());
        frmKlaGesNoFaAusw chooser;
        // No position is excluded, so the chooser is pictured with its full list.
        chooser.Init(d.k, {});
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        SaveScreenshot(&chooser, QStringLiteral("frmKlaGesNoFaAusw"));
        QCOMPARE(CutHeadings(chooser), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_frmKlaGesNos)
#include "tst_frmKlaGesNos.moc"
