/*
 * Runs the dialog that carries a class's first half-year on into the second against a fixture
 * database filled with class rows. The dialog is driven from a callback while forms::Exec runs,
 * and the tests then compare its answers, the message boxes shown, the stored rows and the classes
 * held open. The two tests that choose a class share one helper; the one with an empty list drives
 * the dialog itself.
 */
#include "app/clsApp.h"
#include "classes/ExchangeRows.h"
#include "classes/frmKlaForts.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// Continuing a first half-year: a new second half-year, or the stored one opened; the first
// half-year never stays held.
class tst_frmKlaForts : public QObject {
    Q_OBJECT

    struct Run {
        int result = -1;
        qint32 klaID = 0;
        bool canceled = true;
        QList<forms::MsgBoxRequest> boxes;
        QStringList errors;
        bool visibleAfterOk = false;
    };

    // Chooses the row whose first column is exactly bez and presses OK; answer goes to whatever
    // message box comes up. The results are copied out because the dialog is gone when this
    // returns.
    static Run run(const QString& bez, forms::Answer answer)
    {
        Run r;
        ErrorCatcher errors([&](const forms::MsgBoxRequest&) { return answer; },
                            [&](QDialog& d) {
                                auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
                                const auto rows = list->findItems(bez, Qt::MatchExactly, 0);
                                // Guards rows.first() below. A failure here leaves only the
                                // lambda, so run() still returns a Run to the test.
                                QCOMPARE(rows.size(), 1);
                                list->setCurrentItem(rows.first());
                                SaveScreenshot(&d, QStringLiteral("frmKlaForts"));
                                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                                // Read right after the click, as this tells a dialog that stayed
                                // open from one that closed.
                                r.visibleAfterOk = d.isVisible();
                            });
        frmKlaForts dlg;
        r.result = forms::Exec(dlg);
        r.klaID = dlg.KlaID();
        r.canceled = dlg.IsCanceled();
        r.boxes = errors.Boxes();
        r.errors = errors.Places();
        return r;
    }

private Q_SLOTS:
    void newSecondHalfYearWithThePupils()
    {
        AppFixture app;
        const int hj1 = ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        // Not twins: another school year, another level.
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20122013, 2);
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 4, 20132014, 2);
        // Yes is only a filler here: the test expects no question at all.
        const Run r = run(QStringLiteral("3a"), forms::Answer::Yes);
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.boxes.size(), 0);
        QVERIFY(!r.canceled);
        QCOMPARE(r.klaID, app.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20132014, 2));
        // The pupils must be stored under the new class's ID, not just remain with the first
        // half-year.
        QCOMPARE(app.Db().Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {r.klaID}), 2);
        const auto klas = app.ZgnData()->KlasOpen();
        QCOMPARE(klas->Count(), 1);
        QVERIFY(klas->IsHeld(r.klaID));
        QVERIFY(!klas->IsHeld(hj1));
    }

    void storedSecondHalfYearIsOffered_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }

    void storedSecondHalfYearIsOffered()
    {
        QFETCH(bool, yes);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        // Differs from the chosen class only in upper case and half-year, so it must be found as a
        // twin regardless of case.
        const int twin = ExchangeRows::AddClass(app.Db(), QStringLiteral("3A"), 3, 20132014, 2);
        // Neither answer may add a class, so the count has to stay the same for both rows.
        const int before = app.Db().Count(QStringLiteral("tbKlas"));
        const Run r = run(QStringLiteral("3a"), yes ? forms::Answer::Yes : forms::Answer::No);
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).title, QStringLiteral("Klasse fortschreiben in 2. Halbjahr"));
        QCOMPARE(
            r.boxes.at(0).text,
            QStringLiteral(
                "Eine Klasse mit den Daten \n\n' Klassenstufe 3  -  2. Hj.  -  Klasse 3a  -  Schuljahr 2013 "
                "/ 2014 '\n\nist schon vorhanden !\n\nMöchten Sie diese Klasse öffnen ?"));
        QCOMPARE(app.Db().Count(QStringLiteral("tbKlas")), before);
        QCOMPARE(r.visibleAfterOk, !yes);
        QCOMPARE(r.canceled, !yes);
        // After No the dialog reports ID 0; after Yes it reports the class already stored.
        QCOMPARE(r.klaID, yes ? twin : 0);
        const auto klas = app.ZgnData()->KlasOpen();
        QCOMPARE(klas->Count(), yes ? 1 : 0);
    }

    void noFirstHalfYearNoOk()
    {
        AppFixture app;
        // The only class is a second half-year, which leaves the list without rows.
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 2);
        ErrorCatcher errors(nullptr, [](QDialog& d) {
            QCOMPARE(d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItemCount(), 0);
            QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        });
        frmKlaForts dlg;
        QCOMPARE(forms::Exec(dlg), int(QDialog::Rejected));
        QVERIFY(dlg.IsCanceled());
    }
};

// The Q_OBJECT class sits in a .cpp file, so moc's output is included after it.
KALMORA_TEST_MAIN(tst_frmKlaForts)
#include "tst_frmKlaForts.moc"
