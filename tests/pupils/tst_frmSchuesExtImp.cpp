/*
 * Drives the pupil import wizard through its widgets: a CSV file goes into the fixture's data
 * directory, its path into the first step, and cmdNext and cmdStart are clicked. The tests then
 * check that the tbSchues rows, the open class's collection and the dialog's canceled state agree.
 * ErrorCatcher is set up ahead of the dialog and takes the message boxes and reported failures.
 * Widgets are found by object name, so renaming one breaks the lookup.
 */
#include "pupils/PupilsFixture.h"

#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/controls/OVXImpExtSchues.h"
#include "pupils/frmSchuesExtImp.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class tst_frmSchuesExtImp : public QObject {
    Q_OBJECT

    // Opens the wizard on a file with these bytes and goes to the pupils' step.
    static void toPupils(frmSchuesExtImp& dlg, PupilsFixture& p, const QByteArray& bytes)
    {
        // Takes raw bytes so that a test controls the encoding. A failing QVERIFY in here leaves
        // just this helper; the calling test runs on.
        QFile f(p.app.DataDir() + QStringLiteral("schueler.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the bytes to disk before the wizard learns the path.
        f.close();
        dlg.show();
        dlg.ImpAssist()->FileField()->setText(f.fileName());
        auto* next = dlg.findChild<QPushButton*>(QStringLiteral("cmdNext"));
        // click() on a disabled button does nothing, so the state is checked first to make a
        // refused file show up here.
        QVERIFY(next->isEnabled());
        next->click();
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdStart"))->isEnabled());
    }
    static void finish(frmSchuesExtImp& dlg)
    {
        dlg.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    }

private Q_SLOTS:
    void importsOneBoy()
    {
        PupilsFixture p(3, {"Ober"});
        auto kla = p.Open();
        ErrorCatcher errors;
        frmSchuesExtImp dlg;
        dlg.Init(kla);
        toPupils(dlg, p, QStringLiteral("Name;Vorname;Geschlecht\nÖzdemir;Can;m\nOber;VOber;w\n").toUtf8());
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblStepTitle"))->text(),
                 QStringLiteral("Schritt  2 von 2   -   Schüler auswählen"));
        auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwSchues"));
        // The file has three lines but two rows are listed: the heading line is not taken for a
        // pupil.
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked); // the class has "Ober, VOber"
        SaveScreenshot(&dlg, QStringLiteral("frmSchuesExtImp"));
        QCOMPARE(CutHeadings(dlg), QStringList());
        finish(dlg);
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes()[0].text, QStringLiteral("Die Schüler wurden erfolgreich importiert."));
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues"),
                                  QStringLiteral("Name = ? AND Vorname = ? AND Geschl <> 0"),
                                  {QStringLiteral("Özdemir"), QStringLiteral("Can")}),
                 1);
        // One pupil from the fixture plus the ticked one makes 2; the unticked duplicate was left
        // out.
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 2);
    }

    void incompleteImportsNothing()
    {
        PupilsFixture p(3, {});
        auto kla = p.Open();
        ErrorCatcher errors;
        frmSchuesExtImp dlg;
        dlg.Init(kla);
        // The second row lacks the third field. \xC3\x96 is "Ö" in UTF-8.
        toPupils(dlg, p, "Meier;Jan;m\n\xC3\x96zdemir;Can\n");
        finish(dlg);
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes()[0].text.startsWith(QStringLiteral("Die Schülerdaten sind unvollständig.")));
        QVERIFY(dlg.IsCanceled());
        QVERIFY(!dlg.isVisible());
        // The complete first row is not stored either: one short row refuses the whole file, in
        // the database as well as in memory.
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 0);
        QCOMPARE(kla->Schues()->Count(), 0);
    }

    void overlongAsks_data()
    {
        QTest::addColumn<int>("answer");
        // Serves twice: as the expected row count and, when 0, as the sign that the dialog must
        // report itself canceled.
        QTest::addColumn<int>("stored");
        QTest::newRow("Ja cuts to 40") << int(forms::Answer::Yes) << 1;
        QTest::newRow("Nein imports nothing") << int(forms::Answer::No) << 0;
    }
    void overlongAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, stored);
        PupilsFixture p(3, {});
        auto kla = p.Open();
        // The Yes/No question gets the answer of the data row; other boxes are closed with OK so
        // that the run goes on.
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? forms::Answer(answer) : forms::Answer::OK;
        });
        frmSchuesExtImp dlg;
        dlg.Init(kla);
        const QString name41 = QString(41, u'x');
        toPupils(dlg, p, (name41 + QStringLiteral(";Lea;w\n")).toUtf8());
        finish(dlg);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues"), QStringLiteral("Name = ?"), {name41.left(40)}),
                 stored);
        QCOMPARE(dlg.IsCanceled(), stored == 0);
    }

    // A store failing at the third pupil adds nobody, keeps the current pupil and the window open,
    // and shows no success; a second try stores each pupil once.
    void failedStoreLeavesTheClass()
    {
        PupilsFixture p(3, {"Ober", "Unter"});
        auto kla = p.Open();
        // Moved to the second pupil so that a position changed by the failed import would be
        // noticed.
        kla->Schues()->MoveToPos(2);
        // SQLite's ABORT undoes just the failing INSERT. A and B go in before C, so they disappear
        // only if the import takes its whole batch back.
        p.app.Db().Conn().Execute(
            QStringLiteral("CREATE TRIGGER failC BEFORE INSERT ON tbSchues WHEN NEW.Name = 'C' "
                           "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        frmSchuesExtImp dlg;
        dlg.Init(kla);
        toPupils(dlg, p, "A;a;m\nB;b;w\nC;c;m\n");
        finish(dlg);
        QCOMPARE(errors.Places(), QStringList{"cSchues :: SyncWithZgnData"});
        QVERIFY(errors.Boxes().isEmpty());
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(kla->Schues()->Count(), 2);
        QCOMPARE(kla->Schues()->CurrentPos(), 2);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 2);
        p.app.Db().Conn().Execute(QStringLiteral("DROP TRIGGER failC"));
        // The same dialog tries again: 2 pupils plus 3 new ones must give 5, and a leftover of the
        // first try would raise that.
        finish(dlg);
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues")), 5);
    }

    void refusedFileStaysOnTheFirstStep()
    {
        PupilsFixture p(3, {});
        auto kla = p.Open();
        ErrorCatcher errors;
        frmSchuesExtImp dlg;
        dlg.Init(kla);
        // Written by hand instead of through toPupils, which insists that the second step is
        // reached.
        QFile f(p.app.DataDir() + QStringLiteral("kaputt.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("A;a;q\n");
        f.close();
        dlg.show();
        dlg.ImpAssist()->FileField()->setText(f.fileName());
        SaveScreenshot(&dlg, QStringLiteral("frmSchuesExtImp_1"));
        dlg.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY(errors.Boxes()[0].text.contains(QStringLiteral("Zeile 1")));
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdStart"))->isEnabled());
        // Esc is "Abbrechen".
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
    }
};

KALMORA_TEST_MAIN(tst_frmSchuesExtImp)
#include "tst_frmSchuesExtImp.moc"
