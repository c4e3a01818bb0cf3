/*
 * Checks how grades, held as whole numbers a hundred times the grade (225 is a 2 minus), are
 * shown, typed, stored and averaged. Most tests come as a pair: the slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name once for each row. The tests that need a pupil
 * build a Graded, which opens a pupil list and a list of average definitions over one test
 * database. Grades are then set through SetNoteBySchue and read back directly or as the text of an
 * average.
 */
#include "core/GlobalTexts.h"
#include "dblib/clsDBZgnData.h"
#include "model/basNoten.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItems.h"
#include "model/clsKlaGesNos.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgnHj311Data.h"
#include "platform/forms/Ui.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Failure.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace basNoten;

namespace {

// A class of the report kind with one pupil whose grades are set in memory.
struct Graded {
    // Declared first, so it is built before the two collections that are initialised from it and
    // destroyed after them.
    DbFixture f;
    int kla = 0;
    clsSchues schues;
    clsKlaGesNos gesNos;
    explicit Graded(int dataType)
    {
        // Data type 1 gets a class made with 1; types 2 and 3 both get one made with 3.
        kla = f.AddKla(QStringLiteral("3a"), dataType == 1 ? 1 : 3);
        f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        // The pupil must be in the database before this list is opened, as the tests address that
        // pupil as item 1.
        schues.Init(f.ZgnDataPtr(), dataType, kla, 1);
        schues.OpenFromDB();
        gesNos.Init(f.ZgnDataPtr(), kla);
        gesNos.OpenFromDB();
    }
};

} // namespace

class tst_basNoten : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the global texts are set up for every row
    // that follows.
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    // One row per style, with the expected texts for a 2 and its neighbours in quarter steps.
    // Styles 0 to 2 have no sign for quarters: 225 reads as a plain 2, while 175, 250 and 275 give
    // an empty text. Style 12 shows that a number outside 0 to 9 falls back to the texts of style
    // 0.
    void notationOfGrade2_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("texts"); // 175, 200, 225, 250, 275
        QTest::newRow("0") << 0 << QStringList{"", "2", "2", "", ""};
        QTest::newRow("1") << 1 << QStringList{"", "gut", "2", "", ""};
        QTest::newRow("2") << 2 << QStringList{"", "gut", "2", "", ""};
        QTest::newRow("3") << 3 << QStringList{"gut +", "gut", "gut -", "gut - bfr", "bfr +"};
        QTest::newRow("4") << 4 << QStringList{"2 +", "2", "2 -", "2 - 3", "3 +"};
        QTest::newRow("5") << 5 << QStringList{"2 +", "2", "2 -", "2,5", "3 +"};
        QTest::newRow("6") << 6 << QStringList{"2 plus", "2", "2 minus", "2 - 3", "3 plus"};
        QTest::newRow("7") << 7 << QStringList{"2 plus", "2", "2 minus", "2,5", "3 plus"};
        QTest::newRow("8") << 8 << QStringList{"1,75", "2", "2,25", "2,5", "2,75"};
        QTest::newRow("9") << 9 << QStringList{"gut plus", "gut", "gut minus", "gut - bfr", "bfr plus"};
        QTest::newRow("outside 0-9") << 12 << QStringList{"", "2", "2", "", ""};
    }
    void notationOfGrade2()
    {
        QFETCH(int, style);
        QFETCH(QStringList, texts);
        // Matched with the texts by position, so a row must hold exactly five of them in this
        // order.
        const QList<int> values{175, 200, 225, 250, 275};
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(GetNotenTextFormated(values[i], style), texts[i]);
    }

    // The edges of the range: 100 and 600 have a text, 99 and 601 do not, and neither does 230,
    // which lies on no quarter step. Small values stand for marks instead of grades, and they need
    // not be round: 15 gives the dash and 45 the single star.
    void fixedPoints_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("100 long") << 100 << 1 << "sehr gut";
        QTest::newRow("300 long") << 300 << 1 << "befriedigend";
        QTest::newRow("300 short") << 300 << 2 << "bfr";
        QTest::newRow("600 short") << 600 << 2 << "ung";
        QTest::newRow("550 style 3") << 550 << 3 << "mgh - ung";
        QTest::newRow("575 style 3") << 575 << 3 << "ung +";
        QTest::newRow("575 style 8") << 575 << 8 << "5,75";
        QTest::newRow("15 mark") << 15 << 4 << "-";
        QTest::newRow("45 mark") << 45 << 0 << "*)";
        QTest::newRow("60 mark") << 60 << 9 << "***)";
        QTest::newRow("0") << 0 << 3 << "";
        QTest::newRow("99") << 99 << 4 << "";
        QTest::newRow("601") << 601 << 4 << "";
        QTest::newRow("625") << 625 << 8 << "";
        QTest::newRow("675") << 675 << 3 << "";
        QTest::newRow("230") << 230 << 4 << "";
        QTest::newRow("-10") << -10 << 4 << "";
    }
    void fixedPoints()
    {
        QFETCH(int, note);
        QFETCH(int, style);
        QFETCH(QString, text);
        QCOMPARE(GetNoStr(note, style), text);
    }

    // The values column holds the grade after each key, so it needs one entry per typed character.
    // The beeps column counts the keys that were refused; a refused key leaves the grade as it
    // was.
    void keys_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("beeps");
        // Traced: 2 gives 200, the minus makes it 225, and the next grade, 3, turns that into the
        // step between, 250. Style 1 has no minus, so in the next row the same keys give 200, the
        // mark 10 and a whole 300.
        QTest::newRow("2 - 3 step") << 4 << 0 << "2-3" << QList<int>{200, 225, 250} << 0;
        QTest::newRow("2 - 3 style 1") << 1 << 0 << "2-3" << QList<int>{200, 10, 300} << 0;
        QTest::newRow("- cycles marks") << 4 << 0 << "----" << QList<int>{10, 20, 30, 10} << 0;
        QTest::newRow("0 cycles marks") << 1 << 0 << "000" << QList<int>{10, 20, 30} << 0;
        QTest::newRow("* cycles") << 3 << 0 << "****" << QList<int>{40, 50, 60, 40} << 0;
        QTest::newRow("+ on 275 keeps") << 5 << 275 << "+" << QList<int>{275} << 0;
        QTest::newRow("+ whole and minus") << 5 << 200 << "+" << QList<int>{175} << 0;
        // A plus replaces the minus instead of adding a quarter: 225 goes to 175, not to 200.
        QTest::newRow("+ on minus") << 5 << 225 << "+" << QList<int>{175} << 0;
        QTest::newRow("+ on 100 keeps") << 5 << 100 << "+" << QList<int>{100} << 0;
        QTest::newRow("- on plus") << 6 << 175 << "-" << QList<int>{225} << 0;
        // There is no grade below 600, so the minus starts the marks at 10 here.
        QTest::newRow("- on 600 mark") << 6 << 600 << "-" << QList<int>{10} << 0;
        QTest::newRow(", between") << 7 << 200 << "," << QList<int>{250} << 0;
        QTest::newRow(", on 600 keeps") << 7 << 600 << "," << QList<int>{600} << 0;
        QTest::newRow("+ plain beeps") << 2 << 300 << "+" << QList<int>{300} << 1;
        QTest::newRow(", plain beeps") << 0 << 300 << "," << QList<int>{300} << 1;
        QTest::newRow("x beeps") << 4 << 300 << "x" << QList<int>{300} << 1;
        QTest::newRow("blank clears") << 4 << 300 << " " << QList<int>{0} << 0;
        QTest::newRow("backspace clears") << 1 << 300 << "\b" << QList<int>{0} << 0;
        // 5 is not the neighbour of 3, so no step between arises and the digit starts afresh at
        // 500.
        QTest::newRow("digit after minus of other grade") << 4 << 325 << "5" << QList<int>{500} << 0;
    }
    void keys()
    {
        QFETCH(int, style);
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(QList<int>, values);
        QFETCH(int, beeps);
        int heard = 0;
        forms::ScopedBeepListener listener([&] { ++heard; });
        int note = start;
        QList<int> got;
        for (QChar c : keys) {
            // A variable of its own, because GetNewNote takes the key by reference and sets it to
            // 0 once handled, also when it beeps.
            qint16 key = qint16(c.unicode());
            // The result is the start for the next key, which is how sequences such as "2-3" build
            // up.
            note = GetNewNote(note, key, style);
            QCOMPARE(key, qint16(0));
            got.append(note);
        }
        QCOMPARE(got, values);
        QCOMPARE(heard, beeps);
    }

    // The shift follows the difference of the two font sizes: in these rows 3 units per point, so
    // 10 against 12 gives 1000 - 6 = 994. A larger grade font means a smaller y.
    void gradeYPos_data()
    {
        QTest::addColumn<double>("label");
        QTest::addColumn<double>("grade");
        QTest::addColumn<int>("y");
        QTest::newRow("equal sizes") << 11.0 << 11.0 << 1000;
        QTest::newRow("L 10, F 12") << 10.0 << 12.0 << 994;
        QTest::newRow("L 12, F 10") << 12.0 << 10.0 << 1006;
    }
    void gradeYPos()
    {
        QFETCH(double, label);
        QFETCH(double, grade);
        QFETCH(int, y);
        QCOMPARE(GetZgnNotenYPosByLabel(1000, label, grade), y);
    }

    void header()
    {
        QCOMPARE(GetKlaFaHeader(true),
                 QStringLiteral("Leistungen in den einzelnen Fächern und Fächerverbünden:"));
        QCOMPARE(GetKlaFaHeader(false), QStringLiteral("Leistungen in den einzelnen Fächern:"));
    }

    // Arguments after the data type are the grade (when setting), its position and the pupil's
    // index. A position unknown to data type 1 is ignored, whereas position 21 of data type 3
    // raises a failure.
    void gradesBySchue()
    {
        Graded k1(1);
        SetNoteBySchue(k1.schues, 1, 200, 1, 1);
        SetNoteBySchue(k1.schues, 1, 300, 2, 1);
        SetNoteBySchue(k1.schues, 1, 400, 3, 1); // no such grade: nothing
        QCOMPARE(GetNoteBySchue(k1.schues, 1, 1, 1), 200);
        QCOMPARE(GetNoteBySchue(k1.schues, 1, 2, 1), 300);
        QCOMPARE(GetNoteBySchue(k1.schues, 1, 3, 1), 0);
        QVERIFY(k1.schues.Item(1)->Zgn12Data()->IsDirty());

        Graded k3(3);
        SetNoteBySchue(k3.schues, 3, 575, 20, 1);
        QCOMPARE(GetNoteBySchue(k3.schues, 3, 20, 1), 575);
        QCOMPARE(k3.schues.Item(1)->ZgnHj311Data()->Note(20), 575);
        QCOMPARE(GetNoteBySchue(k3.schues, 0, 20, 1), 0);
        QVERIFY(FailureOf([&] { GetNoteBySchue(k3.schues, 3, 21, 1); }));
        // Created after the failure above, so it records just the report for the second pupil, who
        // does not exist; the grade then reads as 0.
        ErrorCatcher errors;
        QCOMPARE(GetNoteBySchue(k3.schues, 3, 2, 2), 0);
        QCOMPARE(errors.Places(), QStringList{"cSchues :: Item"});
    }

    // The average is the sum of grade times weight, divided by the weights that counted, and is
    // cut to one decimal.
    void averages_data()
    {
        QTest::addColumn<QList<int>>("notes");   // grades at positions 2, 3, 4, …
        QTest::addColumn<QList<int>>("weights"); // weight of each weighted position
        QTest::addColumn<QList<int>>("group1");  // best-of positions
        QTest::addColumn<int>("gew1");
        QTest::addColumn<QString>("text");
        // (200 * 1 + 300 * 2) / 3 is 266.67, which is cut to 2,6.
        QTest::newRow("2,6 cut, not 2,7")
            << QList<int>{200, 300} << QList<int>{1, 2} << QList<int>{} << 0 << "2,6";
        QTest::newRow("exactly 2.35")
            << QList<int>{200, 250} << QList<int>{3, 7} << QList<int>{} << 0 << "2,3";
        // The sum gives 299.999. Cutting that at once would yield 2,9, so tiny differences have to
        // be rounded away before the cut.
        QTest::newRow("2.99999 rounds to 3,0")
            << QList<int>{300, 200} << QList<int>{99999, 1} << QList<int>{} << 0 << "3,0";
        QTest::newRow("whole") << QList<int>{200} << QList<int>{3} << QList<int>{} << 0 << "2,0";
        // The best of 300, 250 and 275 enters once with weight 1: (200 + 250) / 2 = 225, cut to
        // 2,2.
        QTest::newRow("best of counts 250 once")
            << QList<int>{200, 300, 250, 275} << QList<int>{1} << QList<int>{3, 4, 5} << 1 << "2,2";
        QTest::newRow("best-of weight 0 ignored")
            << QList<int>{200, 100} << QList<int>{1} << QList<int>{3} << 0 << "2,0";
        // The mark 20 and the empty grade drop out together with their weights of 5, leaving (200
        // + 300) / 2 = 250.
        QTest::newRow("marks and 0 skipped")
            << QList<int>{200, 20, 0, 300} << QList<int>{1, 5, 5, 1} << QList<int>{} << 0 << "2,5";
        QTest::newRow("only marks") << QList<int>{40, 0} << QList<int>{1, 1} << QList<int>{} << 0 << "";
        QTest::newRow("nothing defined") << QList<int>{200} << QList<int>{} << QList<int>{} << 0 << "";
    }
    void averages()
    {
        QFETCH(QList<int>, notes);
        QFETCH(QList<int>, weights);
        QFETCH(QList<int>, group1);
        QFETCH(int, gew1);
        QFETCH(QString, text);
        for (int dataType : {2, 3}) {
            Graded k(dataType);
            // Positions start at 2, so entry i of a row belongs to position i + 2, for the grades
            // and the weights alike.
            for (int i = 0; i < notes.size(); ++i)
                SetNoteBySchue(k.schues, dataType, notes[i], i + 2, 1);
            auto def = k.gesNos.AddNew();
            for (int i = 0; i < weights.size(); ++i)
                def->FaItems()->AddNew(i + 2, weights[i]);
            for (int p : group1)
                def->BerItems1()->AddNew(p);
            def->setBestOfGew1(gew1);
            QCOMPARE(GetGesNoteStrBySchue(k.gesNos, k.schues, dataType, 1, 1), text);
        }
    }

    // The second best-of group works without any weighted position, and the order of its entries
    // does not matter: the best of 400 and 100 is 100. For data type 1 the average stays empty
    // even though a weighted grade of 200 is there.
    void averageOfSecondGroupAndLevel12()
    {
        Graded k(2);
        SetNoteBySchue(k.schues, 2, 100, 2, 1);
        SetNoteBySchue(k.schues, 2, 400, 5, 1);
        auto def = k.gesNos.AddNew();
        def->BerItems2()->AddNew(5);
        def->BerItems2()->AddNew(2);
        def->setBestOfGew2(2);
        QCOMPARE(GetGesNoteStrBySchue(k.gesNos, k.schues, 2, 1, 1), QStringLiteral("1,0"));

        Graded k1(1);
        SetNoteBySchue(k1.schues, 1, 200, 1, 1);
        auto d1 = k1.gesNos.AddNew();
        d1->FaItems()->AddNew(1, 1);
        QCOMPARE(GetGesNoteStrBySchue(k1.gesNos, k1.schues, 1, 1, 1), QString());
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its moc code has to be included here, after
// the class.
KALMORA_TEST_MAIN(tst_basNoten)
#include "tst_basNoten.moc"
