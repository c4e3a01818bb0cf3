/*
 * Checks how subjects are stored and how they are found again by class level, designations and the
 * flag for two-column subjects. The lookup test is table-driven: each row runs against a fresh
 * fixture with the same eight subjects and names the expected one by a key, because the IDs are
 * known only after inserting. The other slots cover two subjects that match alike, and what AddNew
 * stores or refuses.
 */
#include "dblib/clsDBFas.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

class TestClsDBFas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void getFaIdByBez_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<QString>("bez");
        QTest::addColumn<QString>("bez2");
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<QString>("expected"); // name of the stored subject, empty for -1

        QTest::newRow("single column") << 3 << "Sport"
                                       << "" << false << "sport";
        // Without isLong the second designation plays no part in the search, so any text in it is
        // harmless.
        QTest::newRow("single column ignores bez2") << 3 << "Sport"
                                                    << "egal" << false << "sport";
        QTest::newRow("letter case ignored") << 3 << "SPORT"
                                             << "" << false << "sport";
        // SQLite's built-in case folding covers ASCII only, so matching "ä" with the stored "Ä"
        // needs more than NOCASE or lower().
        QTest::newRow("umlaut letter case ignored") << 3 << "ärztliches"
                                                    << "" << false << "aerztlich";
        QTest::newRow("apostrophe") << 3 << "Kunst'n Werken"
                                    << "" << false << "kunst";
        QTest::newRow("class level picks") << 4 << "Sport"
                                           << "" << false << "sport4";
        QTest::newRow("not at that class level") << 4 << "Kunst'n Werken"
                                                 << "" << false << "";
        // With isLong and no second designation, only a subject stored as long may match; "Sport"
        // at level 3 is not one.
        QTest::newRow("single column is not long") << 3 << "Sport"
                                                   << "" << true << "";
        // This row and the next belong together: an empty second designation has to match both a
        // Null and an empty text in FaBez2.
        QTest::newRow("long, FaBez2 Null") << 3 << "Deutsch"
                                           << "" << true << "deutschNull";
        QTest::newRow("long, FaBez2 empty") << 3 << "Sachunterricht"
                                            << "" << true << "sachEmpty";
        QTest::newRow("long not found as single") << 3 << "Sachunterricht"
                                                  << "" << false << "";
        QTest::newRow("both designations, IsLong 255") << 3 << "Englisch"
                                                       << "Hören" << true << "englischLong";
        // "Religion" is stored with IsLong 0 and is still found by a long search. Once a second
        // designation is given, the two names decide and the stored flag does not.
        QTest::newRow("both designations, IsLong 0") << 3 << "Religion"
                                                     << "ev." << true << "religionShort";
        QTest::newRow("second designation case") << 3 << "englisch"
                                                 << "HÖREN" << true << "englischLong";
        QTest::newRow("wrong second designation") << 3 << "Englisch"
                                                  << "Lesen" << true << "";
        // The reverse of a wrong second designation: leaving it out does not act as a wildcard for
        // "Hören".
        QTest::newRow("with FaBez2 not found without") << 3 << "Englisch"
                                                       << "" << true << "";
        QTest::newRow("unknown") << 3 << "Latein"
                                 << "" << false << "";
    }
    void getFaIdByBez()
    {
        QFETCH(int, klaSt);
        QFETCH(QString, bez);
        QFETCH(QString, bez2);
        QFETCH(bool, isLong);
        QFETCH(QString, expected);
        DbFixture f;
        QHash<QString, int> ids;
        // Level 4 goes in before level 3, so a search that ignored the class level would meet the
        // wrong "Sport" first.
        ids[QStringLiteral("sport4")] = f.AddFa(4, QStringLiteral("Sport"));
        ids[QStringLiteral("sport")] = f.AddFa(3, QStringLiteral("Sport"));
        ids[QStringLiteral("aerztlich")] = f.AddFa(3, QStringLiteral("Ärztliches"));
        ids[QStringLiteral("kunst")] = f.AddFa(3, QStringLiteral("Kunst'n Werken"), QStringLiteral(""));
        ids[QStringLiteral("deutschNull")] = f.AddFa(3, QStringLiteral("Deutsch"), QVariant(), true);
        ids[QStringLiteral("sachEmpty")] =
            f.AddFa(3, QStringLiteral("Sachunterricht"), QStringLiteral(""), true);
        ids[QStringLiteral("englischLong")] =
            f.AddFa(3, QStringLiteral("Englisch"), QStringLiteral("Hören"), true);
        ids[QStringLiteral("religionShort")] =
            f.AddFa(3, QStringLiteral("Religion"), QStringLiteral("ev."), false);

        clsDBFas& fas = *f.ZgnData().Fas();
        // An unknown key would yield 0 here, not -1, so each non-empty expected name in the table
        // must be one of the keys filled above.
        const int want = expected.isEmpty() ? -1 : ids.value(expected);
        QCOMPARE(fas.GetFaIdByBez(klaSt, bez, bez2, isLong), want);
        // IsFaExist must agree with the lookup for the same arguments, found or not.
        QCOMPARE(fas.IsFaExist(klaSt, bez, bez2, isLong), want != -1);
    }

    void firstStoredMatchDecides()
    {
        DbFixture f;
        const int first = f.AddFa(3, QStringLiteral("Musik"));
        // Differs from the first only in letter case, so both match the search and the one stored
        // earlier must be returned.
        f.AddFa(3, QStringLiteral("musik"));
        QCOMPARE(f.ZgnData().Fas()->GetFaIdByBez(3, QStringLiteral("Musik"), QString(), false), first);
    }

    void addNewStoresTheSubject()
    {
        DbFixture f;
        clsDBFas& fas = *f.ZgnData().Fas();
        // The apostrophe and the "#" in the name must reach the table unchanged.
        QVERIFY(fas.AddNew(RecDoc({{"KlaSt", "4"},
                                   {"FaBez", "Heimat'kunde#und Sachunterricht"},
                                   {"FaBez2", ""},
                                   {"IsLong", "255"}})));
        const int id =
            fas.GetFaIdByBez(4, QStringLiteral("Heimat'kunde#und Sachunterricht"), QString(), true);
        QVERIFY(id > 0);
        // Looks at the raw row: the flag is kept as 255 rather than turned into 1, and the empty
        // designation is stored as empty text, not as Null.
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ? AND IsLong = 255 AND FaBez2 = ''"),
                         {id}),
                 1);

        try {
            // A blank class level must throw. If it does not, QFAIL ends the test; if it does, the
            // handler compares the full source text, so renaming that text breaks this check.
            fas.AddNew(RecDoc({{"KlaSt", ""}, {"FaBez", "Kunst"}, {"FaBez2", ""}, {"IsLong", "0"}}));
            QFAIL("a subject without class level was stored");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cDBFas::AddNew"));
        }
        // FaBez2 is missing altogether here. The element is required even for a single-column
        // subject, where an empty one would do.
        QVERIFY_THROWS_EXCEPTION(KalmoError,
                                 fas.AddNew(RecDoc({{"KlaSt", "3"}, {"FaBez", "Kunst"}, {"IsLong", "0"}})));
        // Only the first subject is there, so neither refused call left a row behind.
        QCOMPARE(f.Count(QStringLiteral("tbFas")), 1);
    }
};

KALMORA_TEST_MAIN(TestClsDBFas)
#include "tst_clsDBFas.moc"
