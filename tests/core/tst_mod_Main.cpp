/*
 * Checks the school year functions of mod_Main and the reading of the school's data into its
 * global variables. A school year is one number made of both calendar years, 20102011 for
 * 2010/2011, and this code is also the item data of the lists that FillListeSJ() fills and
 * SelectSchuljahr() searches. The database tests change tbSchule first, call ReadSchulData()
 * directly or through a program start, and then compare the globals and the errors caught.
 */
#include "app/mod_Main.h"
#include "mainwindow/frm_Main.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"

#include <QDir>

#include <QComboBox>

class TestModMain : public QObject {
    Q_OBJECT

    static QList<int> codes(const QComboBox& cbo)
    {
        // Returns the item data in list order; the entry for all years appears in it as 0.
        QList<int> out;
        for (int i = 0; i < cbo.count(); ++i)
            out << cbo.itemData(i).toInt();
        return out;
    }

private Q_SLOTS:
    void schuljahrText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 full") << 20102011 << 1 << "2010 / 2011";
        QTest::newRow("2 short second") << 20102011 << 2 << "2010 / 11";
        QTest::newRow("3 dash") << 20102011 << 3 << "2010 - 2011";
        QTest::newRow("4 dash short") << 20102011 << 4 << "2010 - 11";
        QTest::newRow("5 both short") << 20102011 << 5 << "10 / 11";
        // The short form keeps two digits, so 2000 becomes "00" and not "0".
        QTest::newRow("5 century turn") << 19992000 << 5 << "99 / 00";
        QTest::newRow("2 century turn") << 19992000 << 2 << "1999 / 00";
        // Styles outside 1 to 5 give an empty text, not an error.
        QTest::newRow("0 none") << 20102011 << 0 << "";
        QTest::newRow("6 none") << 20102011 << 6 << "";
        QTest::newRow("negative none") << 20102011 << -1 << "";
    }
    void schuljahrText()
    {
        QFETCH(int, code);
        QFETCH(int, style);
        QFETCH(QString, expected);
        QCOMPARE(mod_Main::GetSchuljahrText(code, style), expected);
    }

    void previousSchuljahr()
    {
        // Both years go down by one, which is a difference of 10001: 20102011 - 10001 = 20092010.
        // The second check does the same across the change of century.
        QCOMPARE(mod_Main::GetPrevSchuljahr(20102011), 20092010);
        QCOMPARE(mod_Main::GetPrevSchuljahr(20002001), 19992000);
    }

    void currentSchuljahrTurnsInSeptember_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("expected");
        QTest::newRow("1 January") << QDate(2014, 1, 1) << 20132014;
        // The two middle rows mark the boundary: until 31 August the year that began in 2013
        // counts, from 1 September the one beginning in 2014.
        QTest::newRow("31 August") << QDate(2014, 8, 31) << 20132014;
        QTest::newRow("1 September") << QDate(2014, 9, 1) << 20142015;
        QTest::newRow("31 December") << QDate(2014, 12, 31) << 20142015;
    }
    void currentSchuljahrTurnsInSeptember()
    {
        QFETCH(QDate, day);
        QFETCH(int, expected);
        QCOMPARE(mod_Main::GetCurrentSchuljahr(day), expected);
    }

    void listRunsFrom1998ToTheYearAfterTheCurrent()
    {
        QComboBox cbo;
        // This entry must be gone afterwards, as filling replaces the list and does not add to it.
        cbo.addItem(QStringLiteral("old"), 1);
        // On 31 August 2014 the current code is still 20132014, so the list ends one year later
        // with 20142015.
        mod_Main::FillListeSJ(&cbo, false, QDate(2014, 8, 31));
        QCOMPARE(cbo.count(), 2014 - 1998 + 1); // 1998/1999 .. 2014/2015
        QCOMPARE(cbo.itemText(0), QStringLiteral("1998 / 1999"));
        QCOMPARE(cbo.itemData(0).toInt(), 19981999);
        QCOMPARE(cbo.itemText(cbo.count() - 1), QStringLiteral("2014 / 2015"));
        QCOMPARE(cbo.itemData(cbo.count() - 1).toInt(), 20142015);
        // A QComboBox selects the first item added to an empty list by itself, so filling has to
        // remove that selection again.
        QCOMPARE(cbo.currentIndex(), -1);
    }

    void listWithAllStartsWithAlle()
    {
        QComboBox cbo;
        mod_Main::FillListeSJ(&cbo, true, QDate(2030, 10, 1));
        QCOMPARE(cbo.itemText(0), QStringLiteral("( Alle )"));
        QCOMPARE(cbo.itemData(0).toInt(), 0);
        QCOMPARE(cbo.itemText(1), QStringLiteral("1998 / 1999"));
        // 1 October 2030 belongs to 20302031, and the list runs one year further.
        QCOMPARE(cbo.itemData(cbo.count() - 1).toInt(), 20312032);
    }

    void listContainsTodaysSchoolYear()
    {
        QComboBox cbo;
        mod_Main::FillListeSJ(&cbo, false);
        const int current = mod_Main::GetCurrentSchuljahr(QDate::currentDate());
        QVERIFY(cbo.findData(current) >= 0);
        // Adding 10001 raises both years by one and gives the code of the following school year.
        QVERIFY(cbo.findData(current + 10001) >= 0);
        QVERIFY(cbo.findText(mod_Main::GetSchuljahrText(current, 1)) >= 0);
    }

    // A class's own school year is shown even when the list does not offer it.
    void selectingAYearOutsideTheListAddsIt_data()
    {
        QTest::addColumn<bool>("withAll");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("expectedIndex");
        // With the date used below the list holds 1998/1999 to 2014/2015 at positions 0 to 16, so
        // 2010/2011 is at 2010 - 1998 = 12.
        QTest::newRow("in the list") << false << 20102011 << 12;
        QTest::newRow("before the list") << false << 19951996 << 0;
        // The added year comes after the entry for all years, which keeps its first place.
        QTest::newRow("before the list, after Alle") << true << 19951996 << 1;
        QTest::newRow("after the list") << false << 20402041 << 17;
    }
    void selectingAYearOutsideTheListAddsIt()
    {
        QFETCH(bool, withAll);
        QFETCH(int, code);
        QFETCH(int, expectedIndex);
        QComboBox cbo;
        mod_Main::FillListeSJ(&cbo, withAll, QDate(2014, 1, 1));
        const QList<int> before = codes(cbo);
        QCOMPARE(mod_Main::SelectSchuljahr(&cbo, code), expectedIndex);
        QCOMPARE(cbo.currentIndex(), expectedIndex);
        QCOMPARE(cbo.currentData().toInt(), code);
        QCOMPARE(cbo.currentText(), mod_Main::GetSchuljahrText(code, 1));
        QList<int> after = codes(cbo);
        // The year is taken out once from both lists. If it was listed before, a second copy would
        // remain here and fail the comparison; if it was added, the rest must be unchanged and in
        // the old order.
        after.removeOne(code);
        QList<int> expectedRest = before;
        expectedRest.removeOne(code);
        QCOMPARE(after, expectedRest);
    }

    void schulDataNullRules()
    {
        // Declared first and therefore destroyed last, so it outlives the fixture.
        ErrorCatcher errors;
        AppFixture app;
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbSchule SET Schulname1 = ?, Schulname2 = NULL, "
                           "Schulleiter = ?, Schulleiter_Geschlecht = 2, SJahrFormat = 3, "
                           "ZgnTitleFont = 'Times New Roman', IsFaCombExistInKlaSt4 = 255"),
            {QStringLiteral("Grundschule am O'Brien-Platz"), QStringLiteral("Frau Groß")});
        // An old value is planted so that the check below proves NULL empties the variable and
        // does not leave it alone.
        mod_Main::gSchulname2 = QStringLiteral("alt");
        QVERIFY(mod_Main::ReadSchulData());
        QCOMPARE(mod_Main::gSchulname1, QStringLiteral("Grundschule am O'Brien-Platz"));
        QCOMPARE(mod_Main::gSchulname2, QString());
        QCOMPARE(mod_Main::gSchulname3, QString());
        QCOMPARE(mod_Main::gSchulleiter, QStringLiteral("Frau Groß"));
        QCOMPARE(mod_Main::gSchulleiterGeschlecht, qint16(2));
        QCOMPARE(mod_Main::gSJahrFormat, qint16(3));
        QCOMPARE(mod_Main::gSNameFont, QStringLiteral("Arial"));
        QCOMPARE(mod_Main::gZgnTitleFont, QStringLiteral("Times New Roman"));
        QVERIFY(!mod_Main::gIsFaCombExistInKlaSt3);
        // The column holds 255, so any check for exactly 1 would fail here.
        QVERIFY(mod_Main::gIsFaCombExistInKlaSt4);
        QCOMPARE(errors.Count(), 0);

        // A missing font is a fault; what was read before it keeps its new value.
        app.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Neu', SNameFont = NULL"));
        QVERIFY(!mod_Main::ReadSchulData());
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("bM :: ReadSchulData")});
        QCOMPARE(mod_Main::gSchulname1, QStringLiteral("Neu"));
    }

    void emptySchoolTableOpensFailedWindow()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        run.Close();
        {
            // The block ends the life of this connection before the program is started on the same
            // file again.
            ado::Connection conn;
            conn.Open(run.DataDir() + QStringLiteral("Kalmo7.qmd"));
            conn.Execute(QStringLiteral("DELETE FROM tbSchule"));
        }
        // Start() succeeds even without school data; the failure shows in the error caught and in
        // the state of the window, which is still visible.
        QVERIFY(run.Start());
        // Compared before the direct call below, which could add a further error to the list.
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("bM :: ReadSchulData")});
        QVERIFY(run.Window()->IsFailed());
        QVERIFY(run.Window()->isVisible());
        QVERIFY(!mod_Main::ReadSchulData());
    }
};

KALMORA_TEST_MAIN(TestModMain)
#include "tst_mod_Main.moc"
