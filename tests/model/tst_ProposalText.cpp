/*
 * Checks the functions that turn a text's place in the bank into a five-digit number and back, and
 * those that move a pupil's name into a wording and out again. Nearly all of it is table-driven: a
 * function ending in _data fills the rows, and the test of the same name runs once for each row.
 * Neither a database nor a window is involved, so a failing row points straight at the function it
 * calls.
 */
#include "model/ProposalText.h"
#include "support/TestMain.h"

using namespace ProposalText;

class TestProposalText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("textID");
        QTest::addColumn<int>("nr");
        // The grade is the leading digit and the text ID fills the other four: 2 * 10000 + 345 =
        // 20345. Kind 4 takes 7 as its leading digit whatever the grade, so grade 0 gives 70012
        // and grade 3 gives 79999.
        QTest::newRow("grade 2") << 3 << 2 << 345 << 20345;
        QTest::newRow("kind 4") << 4 << 0 << 12 << 70012;
        QTest::newRow("grade 6, last") << 1 << 6 << 9999 << 69999;
        QTest::newRow("kind 4, last") << 4 << 3 << 9999 << 79999;
        // An ID of 10000 would run into the leading digit: with grade 1 it would give 20000, which
        // reads as grade 2. Such an ID gets 0, which stands for no number, as does an ID of 0.
        QTest::newRow("number from elsewhere") << 2 << 1 << 10000 << 0;
        QTest::newRow("no number") << 2 << 1 << 0 << 0;
    }
    void numbers()
    {
        QFETCH(int, art);
        QFETCH(int, note);
        QFETCH(int, textID);
        QFETCH(int, nr);
        QCOMPARE(TextNr(art, note, textID), nr);
        if (nr != 0) {
            QVERIFY(IsTextNr(QString::number(nr)));
            // The way back yields only the last four digits; 20345 gives 345.
            QCOMPARE(TextIDOfNr(nr), textID);
        }
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        // The first two rows lie just outside the accepted range, whose ends 10001 and 79999 are
        // tested further down.
        QTest::newRow("10000") << QStringLiteral("10000") << 0;
        QTest::newRow("80000") << QStringLiteral("80000") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("blanks") << QStringLiteral("   ") << 0;
        QTest::newRow("letters") << QStringLiteral("abcde") << 0;
        // Only plain digits count. A conversion that follows German settings would read this one
        // as 20345, and a Unicode digit test would accept the Arabic-Indic row, which spells the
        // same number.
        QTest::newRow("German thousands") << QStringLiteral("20.345") << 0;
        QTest::newRow("decimal comma") << QStringLiteral("20345,0") << 0;
        QTest::newRow("exponent") << QStringLiteral("2e4") << 0;
        QTest::newRow("sign") << QStringLiteral("-20345") << 0;
        QTest::newRow("plus") << QStringLiteral("+20345") << 0;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0662\u0660\u0663\u0664\u0665") << 0;
        QTest::newRow("inner blank") << QStringLiteral("20 345") << 0;
        QTest::newRow("10001") << QStringLiteral("10001") << 10001;
        QTest::newRow("79999") << QStringLiteral("79999") << 79999;
        // Blanks around the number are dropped, while the one inside "20 345" above makes it
        // invalid.
        QTest::newRow("blanks around") << QStringLiteral(" 20345 ") << 20345;
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        // Both functions must agree: a typed text is a number exactly when its value is not 0.
        QCOMPARE(IsTextNr(typed), value != 0);
        QCOMPARE(TextNrValue(typed), value);
    }

    void sameTextIDWhateverTheLeadingDigit()
    {
        QCOMPARE(TextIDOfNr(TextNrValue(QStringLiteral("20345"))), 345);
        QCOMPARE(TextIDOfNr(TextNrValue(QStringLiteral("50345"))), 345);
    }

    void nameIntoWording_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("insert");
        const QString w = QStringLiteral("£ liest gern. £s Schrift ist klar.");
        // With a real name both results are the same. Without one the list shows plain Tim or
        // Tina, while the text to insert carries the name in angle brackets. A name of blanks
        // counts as none.
        QTest::newRow("name") << QStringLiteral("Ben") << true
                              << QStringLiteral("Ben liest gern. Bens Schrift ist klar.")
                              << QStringLiteral("Ben liest gern. Bens Schrift ist klar.");
        QTest::newRow("blank boy") << QStringLiteral("  ") << true
                                   << QStringLiteral("Tim liest gern. Tims Schrift ist klar.")
                                   << QStringLiteral("<Tim> liest gern. <Tim>s Schrift ist klar.");
        QTest::newRow("empty girl") << QString() << false
                                    << QStringLiteral("Tina liest gern. Tinas Schrift ist klar.")
                                    << QStringLiteral("<Tina> liest gern. <Tina>s Schrift ist klar.");
        // A real name is not trimmed, so its leading blank also appears before the genitive,
        // giving two blanks there.
        QTest::newRow("leading blank as typed")
            << QStringLiteral(" Ada") << false << QStringLiteral(" Ada liest gern.  Adas Schrift ist klar.")
            << QStringLiteral(" Ada liest gern.  Adas Schrift ist klar.");
    }
    void nameIntoWording()
    {
        QFETCH(QString, vorname);
        QFETCH(bool, male);
        QFETCH(QString, list);
        QFETCH(QString, insert);
        const QString w = QStringLiteral("£ liest gern. £s Schrift ist klar.");
        // Each £ is replaced, and the genitive s belongs to the wording: "£s" becomes "Bens".
        QCOMPARE(PutName(w, ListName(vorname, male)), list);
        QCOMPARE(PutName(w, InsertName(vorname, male)), insert);
    }

    void nameToPlaceholder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("expected");
        QTest::newRow("genitive") << QStringLiteral("Bens Heft; Ben haben wir gelobt.")
                                  << QStringLiteral("Ben")
                                  << QStringLiteral("<Tim>s Heft; <Tim> haben wir gelobt.");
        // The name is trimmed and compared without regard to case, but must end where the word
        // ends, so Timo stays.
        QTest::newRow("longer name stays") << QStringLiteral("Timo und Tim, TIM.") << QStringLiteral(" tim ")
                                           << QStringLiteral("Timo und <Tim>, <Tim>.");
        QTest::newRow("umlaut word") << QStringLiteral("Özge, Özges, Özgür") << QStringLiteral("Özge")
                                     << QStringLiteral("<Tim>, <Tim>s, Özgür");
        QTest::newRow("digits count as word")
            << QStringLiteral("Ben2 Ben") << QStringLiteral("Ben") << QStringLiteral("Ben2 <Tim>");
        // A blank name must leave the text alone; an empty search pattern would match at every
        // position.
        QTest::newRow("blank name") << QStringLiteral("Ben") << QStringLiteral("  ") << QStringLiteral("Ben");
        // The dot and brackets must be taken literally. The name also ends in a bracket, where a
        // plain regex word boundary before a blank would not match.
        QTest::newRow("name with regex characters")
            << QStringLiteral("Jean-Luc (J.) kam.") << QStringLiteral("Jean-Luc (J.)")
            << QStringLiteral("<Tim> kam.");
    }
    void nameToPlaceholder()
    {
        QFETCH(QString, text);
        QFETCH(QString, vorname);
        QFETCH(QString, expected);
        QCOMPARE(NameToPlaceholder(text, vorname, DialogName(true)), expected);
    }
};

KALMORA_TEST_MAIN(TestProposalText)
#include "tst_ProposalText.moc"
