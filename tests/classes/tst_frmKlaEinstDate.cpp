/*
 * Checks the calendar dialog for a class's report date: which text ZgnDate gives after the
 * different ways of closing it, and how ParseDate reads dates as teachers write them. The dialog
 * gets a text through Init, runs in forms::Exec while a callback closes it, and is asked for its
 * date afterwards.
 */
#include "classes/frmKlaEinstDate.h"
#include "platform/forms/MsgBox.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QtTest>

class tst_frmKlaEinstDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingGivesTheDate_data();
    void closingGivesTheDate();
    void readsTheTeachersDates_data();
    void readsTheTeachersDates();
};

void tst_frmKlaEinstDate::closingGivesTheDate_data()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    // Given text that can be read comes back in the form dd.MM.yyyy: 5.7.2014 becomes 05.07.2014.
    QTest::newRow("escape keeps the shown date") << "5.7.2014"
                                                 << "escape"
                                                 << "05.07.2014";
    QTest::newRow("Schließen") << "05.07.14"
                               << "close"
                               << "05.07.2014";
    QTest::newRow("a day clicked") << "05.07.2014"
                                   << "day"
                                   << "24.12.2014";
    // Closing by reject() gives the text back as it was, while Escape and the button give the day
    // the calendar shows, which is today when the text is no date.
    QTest::newRow("frame keeps the text") << "Ende Juli"
                                          << "frame"
                                          << "Ende Juli";
    QTest::newRow("no date: today") << "Ende Juli"
                                    << "escape" << today;
    QTest::newRow("empty: today") << ""
                                  << "close" << today;
}

void tst_frmKlaEinstDate::closingGivesTheDate()
{
    QFETCH(QString, given);
    QFETCH(QString, how);
    QFETCH(QString, expected);
    frmKlaEinstDate dlg;
    dlg.Init(given);
    forms::ScopedAnswerer drive([&](QDialog& d) {
        auto* cal = d.findChild<QCalendarWidget*>(QStringLiteral("datZgn"));
        QVERIFY(cal);
        if (how == QLatin1String("escape"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            d.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        else if (how == QLatin1String("day"))
            Q_EMIT cal->clicked(QDate(2014, 12, 24));
        else
            d.reject();
        SaveScreenshot(&d, QStringLiteral("frmKlaEinstDate"));
    });
    forms::Exec(dlg);
    QCOMPARE(dlg.ZgnDate(), expected);
}

void tst_frmKlaEinstDate::readsTheTeachersDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("full") << "05.07.2014" << QDate(2014, 7, 5);
    QTest::newRow("short") << "5.7.2014" << QDate(2014, 7, 5);
    QTest::newRow("two-digit year") << "5.7.14" << QDate(2014, 7, 5);
    // Two-digit years are spread over two centuries: 14 is read as 2014, 95 as 1995.
    QTest::newRow("last century") << "1.2.95" << QDate(1995, 2, 1);
    QTest::newRow("month named") << "5. Juli 2014" << QDate(2014, 7, 5);
    // A text that is no date, or a day that does not exist, gives an invalid QDate, and two
    // invalid ones compare equal.
    QTest::newRow("no such day") << "31.02.2014" << QDate();
    QTest::newRow("words") << "Ende Juli" << QDate();
}

void tst_frmKlaEinstDate::readsTheTeachersDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // ParseDate is static and needs no dialog.
    QCOMPARE(frmKlaEinstDate::ParseDate(text), date);
}

KALMORA_TEST_MAIN(tst_frmKlaEinstDate)
#include "tst_frmKlaEinstDate.moc"
