/*
 * Checks four index-to-text lookups around InitGlobalTexts: empty strings before the fill, fixed
 * German wording after it, a KalmoError for an index outside the range, and the same wording after
 * a second fill. The wording test is table-driven, and a helper turns each row's table name back
 * into a call. The filled tables outlive a single test and nothing here empties them again, so the
 * order of the tests matters.
 */
#include "core/GlobalTexts.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace mod_Main;

class tst_GlobalTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order of their declaration. This one must stay first, since
    // the others call InitGlobalTexts and the emptiness checks would then fail.
    void emptyBeforeInit();
    void texts_data();
    void texts();
    void indexOutsideRangeFails();
    void initAgainGivesSameTexts();

private:
    // A name that matches none of the three comparisons ends up in gTextArtBez, so a misspelt
    // table in a row fails there. Only gNotenBez uses j; rows for the other tables pass 0.
    static QString lookup(const QString& table, int i, int j)
    {
        if (table == QLatin1String("gNoteSonderBez"))
            return gNoteSonderBez(i);
        if (table == QLatin1String("gNotenBez"))
            return gNotenBez(i, j);
        if (table == QLatin1String("gTextBerBez"))
            return gTextBerBez(i);
        return gTextArtBez(i);
    }
};

// Runs first: nothing has filled the tables yet.
void tst_GlobalTexts::emptyBeforeInit()
{
    for (int i = 1; i <= 6; ++i) {
        QVERIFY(gNoteSonderBez(i).isEmpty());
        QVERIFY(gTextBerBez(i).isEmpty());
        QVERIFY(gNotenBez(1, i).isEmpty());
        QVERIFY(gNotenBez(2, i).isEmpty());
    }
    for (int i = 1; i <= 4; ++i)
        QVERIFY(gTextArtBez(i).isEmpty());
}

void tst_GlobalTexts::texts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QString>("text");
    auto row = [](const char* table, int i, int j, const char* text) {
        QTest::addRow("%s(%d,%d)", table, i, j)
            << QString::fromLatin1(table) << i << j << QString::fromUtf8(text);
    };
    // The lookups count from 1 and these arrays from 0: i = 1 expects sonder[0], "-".
    const char* const sonder[] = {"-", "--", "---", "*)", "**)", "***)"};
    for (int i = 1; i <= 6; ++i)
        row("gNoteSonderBez", i, 0, sonder[i - 1]);
    const char* const lang[] = {"sehr gut", "gut", "befriedigend", "ausreichend", "mangelhaft", "ungenügend"};
    const char* const kurz[] = {"sgt", "gut", "bfr", "ausr", "mgh", "ung"};
    for (int i = 1; i <= 6; ++i) {
        // The first index picks the form, the second the grade: (1, 3) is "befriedigend", (2, 3)
        // is "bfr".
        row("gNotenBez", 1, i, lang[i - 1]);
        row("gNotenBez", 2, i, kurz[i - 1]);
    }
    const char* const ber[] = {"Verhalten", "Arbeiten",   "Lernen", "Allgemeine Beurteilung",
                               "Hinweise",  "Bemerkungen"};
    for (int i = 1; i <= 6; ++i)
        row("gTextBerBez", i, 0, ber[i - 1]);
    row("gTextArtBez", 1, 0, "Beurteilungstexte für < Klassenstufe 1 >");
    row("gTextArtBez", 2, 0, "Beurteilungstexte für < Klassenstufe 2 >");
    row("gTextArtBez", 3, 0, "Beurteilungstexte für < Klassenstufe 3 und 4 >");
    row("gTextArtBez", 4, 0, "Allgemeine Zusatztexte");
}

void tst_GlobalTexts::texts()
{
    QFETCH(QString, table);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QString, text);
    // Filled anew for each row, so a single row can also be run alone.
    InitGlobalTexts();
    QCOMPARE(lookup(table, i, j), text);
}

void tst_GlobalTexts::indexOutsideRangeFails()
{
    InitGlobalTexts();
    QVERIFY_THROWS_EXCEPTION(KalmoError, gNoteSonderBez(0));
    QVERIFY_THROWS_EXCEPTION(KalmoError, gNoteSonderBez(7));
    QVERIFY_THROWS_EXCEPTION(KalmoError, gNotenBez(3, 1));
    QVERIFY_THROWS_EXCEPTION(KalmoError, gNotenBez(1, 7));
    QVERIFY_THROWS_EXCEPTION(KalmoError, gTextArtBez(5));
    // Caught by hand because the error number is checked too, not just the type.
    try {
        (void)gTextBerBez(0);
        QFAIL("no failure for index 0");
    } catch (const KalmoError& e) {
        QCOMPARE(e.Number(), long(KalmoError::SubscriptOutOfRange));
    }
}

void tst_GlobalTexts::initAgainGivesSameTexts()
{
    InitGlobalTexts();
    InitGlobalTexts();
    QCOMPARE(gNotenBez(1, 3), QStringLiteral("befriedigend"));
    QCOMPARE(gNotenBez(2, 3), QStringLiteral("bfr"));
    QCOMPARE(gTextArtBez(4), QStringLiteral("Allgemeine Zusatztexte"));
}

KALMORA_TEST_MAIN(tst_GlobalTexts)
#include "tst_GlobalTexts.moc"
