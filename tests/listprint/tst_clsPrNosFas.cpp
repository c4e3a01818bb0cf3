/*
 * Exercises the column list of a printed class list, which is two lists in one object: the columns
 * to print and the data fields still available. Init fills both from an opened class, and AddPrFa
 * and Delete move fields between them. Positions count from 1 in both lists. The tests read the
 * lists back through small helpers, so an expected list checks content and order at once. Changed
 * is watched with a signal spy, because its argument tells listeners which column to select after
 * a move or deletion.
 */
#include "listprint/NotenKlaFixture.h"

#include "listprint/clsPrNosFa.h"
#include "listprint/clsPrNosFas.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Positions run from 1 to CountPrFas inclusive; a loop from 0 would miss the last column.
QStringList headers(const clsPrNosFas& fas)
{
    QStringList list;
    for (int i = 1; i <= fas.CountPrFas(); ++i)
        list << fas.GetPrFaItem(i)->ColHeader();
    return list;
}

// Reads the designation and not the column header, because a field that returns from the printed
// columns has an empty header.
QStringList available(const clsPrNosFas& fas)
{
    QStringList list;
    for (int i = 1; i <= fas.CountDBFas(); ++i)
        list << fas.GetDBFaItem(i)->DBFieldBez();
    return list;
}

// n blank columns "1" ... "n".
void blanks(clsPrNosFas& fas, int n)
{
    // The header is the starting position, so after a move or deletion the headers show where each
    // column came from.
    for (int i = 1; i <= n; ++i)
        fas.AddPrFa(0, QString::number(i), 0, QString(), QString());
}

} // namespace

class tst_clsPrNosFas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initLevel3()
    {
        NotenKlaFixture f;
        auto kla = f.Open();
        clsPrNosFas fas;
        fas.Init(*kla);
        // Averages come first, then the subjects in an order of their own, not alphabetical.
        QCOMPARE(headers(fas), (QStringList{QStringLiteral("Ø A"), QStringLiteral("Ø B"), "Religionslehre",
                                            "Mathematik", "Heimat und Sachunterricht", "Musik", "Englisch",
                                            "Deutsch", "Sport", "Kunst"}));
        // Guards the literal itself: if the compiler read this UTF-8 source in a one-byte
        // encoding, the first character would be 0x00C3 instead of 0x00D8.
        QCOMPARE(QStringLiteral("Ø A").at(0).unicode(), 0x00D8);
        const auto avg = fas.GetPrFaItem(2);
        QCOMPARE(avg->DataType(), 4);
        QCOMPARE(avg->DBField(), QStringLiteral("2"));
        // The designation has two blanks after the colon, and the comparison is exact.
        QCOMPARE(avg->DBFieldBez(), QStringLiteral("Notendurchschnitt:  B"));
        const auto sub = fas.GetPrFaItem(5);
        QCOMPARE(sub->DataType(), 2);
        QCOMPARE(sub->DBField(), QStringLiteral("5"));
        QCOMPARE(sub->DBFieldBez(), QStringLiteral("Heimat und Sachunterricht"));
        // The data field is not the position: the column at position 3 has field 1. At position 5
        // the two merely coincide.
        QCOMPARE(fas.GetPrFaItem(3)->DBField(), QStringLiteral("1"));
        for (int i = 1; i <= fas.CountPrFas(); ++i) {
            QVERIFY(fas.GetPrFaItem(i)->Selected());
            QCOMPARE(fas.GetPrFaItem(i)->ColWidth(), 0);
        }
        QCOMPARE(available(fas), (QStringList{"Geburtsdatum", "Konfession"}));
        QCOMPARE(fas.GetDBFaItem(1)->DataType(), 1);
        QCOMPARE(fas.GetDBFaItem(1)->DBField(), QStringLiteral("gebdatum"));
        QCOMPARE(fas.GetDBFaItem(2)->DBField(), QStringLiteral("konf"));
        QCOMPARE(fas.PrFasSelIndexList().size(), 10);
    }

    // The report kind decides, not the level: a level-2 class prints German and mathematics.
    void initLevel2()
    {
        PupilsFixture f(2, {"A"}, 2);
        auto kla = f.Open();
        clsPrNosFas fas;
        fas.Init(*kla);
        QCOMPARE(headers(fas), (QStringList{"Deutsch", "Mathematik"}));
        QCOMPARE(fas.GetPrFaItem(1)->DataType(), 3);
        QCOMPARE(fas.GetPrFaItem(2)->DBField(), QStringLiteral("2"));
        QCOMPARE(available(fas), (QStringList{"Geburtsdatum", "Konfession"}));
    }

    // With this fixture no average stands before the single subject.
    void initOnlyReligion()
    {
        PupilsFixture f(4, {"A"}, 1);
        auto kla = f.Open();
        clsPrNosFas fas;
        fas.Init(*kla);
        QCOMPARE(headers(fas), (QStringList{"Religionslehre"}));
    }

    void changed_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("index");
        // Holds the arguments of all signals in order, so an empty list means that no signal may
        // be raised.
        QTest::addColumn<QList<int>>("raised");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("up first") << 3 << "up" << 1 << QList<int>{} << QStringList{"1", "2", "3"};
        QTest::newRow("up 3") << 3 << "up" << 3 << QList<int>{2} << QStringList{"1", "3", "2"};
        QTest::newRow("down last") << 3 << "down" << 3 << QList<int>{} << QStringList{"1", "2", "3"};
        QTest::newRow("down 1") << 3 << "down" << 1 << QList<int>{2} << QStringList{"2", "1", "3"};
        // With no column left the signal carries -1.
        QTest::newRow("delete only") << 1 << "delete" << 1 << QList<int>{-1} << QStringList{};
        // The position raised is the deleted one, limited to the new count: deleting 4 of 4 leaves
        // three columns and gives 3, while deleting 2 of 4 gives 2, where column "3" has moved up.
        QTest::newRow("delete last") << 4 << "delete" << 4 << QList<int>{3} << QStringList{"1", "2", "3"};
        QTest::newRow("delete middle") << 4 << "delete" << 2 << QList<int>{2} << QStringList{"1", "3", "4"};
    }
    void changed()
    {
        QFETCH(int, count);
        QFETCH(QString, op);
        QFETCH(int, index);
        QFETCH(QList<int>, raised);
        QFETCH(QStringList, after);
        clsPrNosFas fas;
        blanks(fas, count);
        // Created after the columns are added, so that only signals of the operation under test
        // are recorded.
        QSignalSpy spy(&fas, &clsPrNosFas::Changed);
        if (op == QLatin1String("up"))
            fas.MoveUp(index);
        else if (op == QLatin1String("down"))
            fas.MoveDown(index);
        else
            fas.Delete(index);
        QList<int> got;
        for (const auto& args : spy)
            got << args.at(0).toInt();
        QCOMPARE(got, raised);
        QCOMPARE(headers(fas), after);
        // Blank columns have no data field: nothing comes back into the available list.
        QCOMPARE(fas.CountDBFas(), 0);
    }

    void religionComesBackAndLeaves()
    {
        NotenKlaFixture f;
        auto kla = f.Open();
        clsPrNosFas fas;
        fas.Init(*kla);
        fas.Delete(3);
        QCOMPARE(available(fas), (QStringList{"Geburtsdatum", "Konfession", "Religionslehre"}));
        // The returned field goes to the end of the available list and keeps its type and data
        // field, but loses its column header.
        const auto back = fas.GetDBFaItem(3);
        QCOMPARE(back->DataType(), 2);
        QCOMPARE(back->DBField(), QStringLiteral("1"));
        QCOMPARE(back->ColHeader(), QString());
        // Adding field 1 again takes it out of the available list, although the header now differs
        // from the designation.
        fas.AddPrFa(2, QStringLiteral("Reli"), 25, QStringLiteral("1"), QStringLiteral("Religionslehre"));
        QCOMPARE(available(fas), (QStringList{"Geburtsdatum", "Konfession"}));
        QCOMPARE(fas.GetPrFaItem(fas.CountPrFas())->ColWidth(), 25);
        // A deleted average comes back under its designation.
        fas.Delete(1);
        QCOMPARE(available(fas).last(), QStringLiteral("Notendurchschnitt:  A"));
    }

    // The items are the stored objects: a tick or mark set on them is the list's.
    void itemsAreStored()
    {
        clsPrNosFas fas;
        blanks(fas, 4);
        fas.GetPrFaItem(2)->setSelected(false);
        fas.GetPrFaItem(3)->setMarked(true);
        fas.GetPrFaItem(4)->setMarked(true);
        // Ticks and marks are independent: column 2 loses its tick only, while 3 and 4 are marked
        // and still ticked.
        QCOMPARE(fas.PrFasSelIndexList(), (QList<qint32>{1, 3, 4}));
        QCOMPARE(fas.CountPrFasMarked(), 2);
        QCOMPARE(fas.FirstPrFasMarkedIndex(), 3);
        for (int i = 1; i <= 4; ++i)
            fas.GetPrFaItem(i)->setSelected(false);
        QVERIFY(fas.PrFasSelIndexList().isEmpty());
        // An empty list has no first mark and answers -1, which cannot be mistaken for a position
        // counted from 1.
        QCOMPARE(clsPrNosFas().FirstPrFasMarkedIndex(), -1);
    }

    void badPositionIsReported()
    {
        ErrorCatcher errors;
        clsPrNosFas fas;
        blanks(fas, 2);
        QSignalSpy spy(&fas, &clsPrNosFas::Changed);
        // Position 5 of 2 must go to the error report and leave the list and its listeners alone.
        fas.Delete(5);
        QCOMPARE(errors.Places(), QStringList{"ckliste :: Delete"});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(fas.CountPrFas(), 2);
    }

    void widthTexts()
    {
        // Widths are in millimetres, 0 meaning automatic; 25 becomes 2,5 cm with a decimal comma
        // and a trailing blank.
        QCOMPARE(clsPrNosFa::WidthListText(0), QStringLiteral("(auto) "));
        QCOMPARE(clsPrNosFa::WidthListText(25), QStringLiteral("2,5 cm "));
        QCOMPARE(clsPrNosFa::WidthCmText(100), QStringLiteral("10,0 cm "));
    }
};

KALMORA_TEST_MAIN(tst_clsPrNosFas)
#include "tst_clsPrNosFas.moc"
