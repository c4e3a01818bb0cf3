/*
 * Tests the dialog that copies the pupils of another class into the open one. Classes are stored
 * first, then the fixture opens its own class and the dialog is initialised with it, so the list
 * reflects what the database held by then. Success is judged by counting tbSchues rows per KlaID,
 * failure by the reported place, the open window and the canceled state.
 */
#include "pupils/PupilsFixture.h"

#include "model/clsSchues.h"
#include "pupils/frmSchuesUebern.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class tst_frmSchuesUebern : public QObject {
    Q_OBJECT

    static QTreeWidget* list(QDialog& d) { return d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")); }

private Q_SLOTS:
    // Classes of both half-years and every school year are offered, the open class is not; a double
    // click copies the chosen class's pupils and closes.
    void copiesOneClass()
    {
        PupilsFixture p(3, {"Ober"});
        const int other = StoreKla(p.app.Db(), QStringLiteral("2b"), 2, 20092010, 1);
        StoreKla(p.app.Db(), QStringLiteral("4c"), 4, 20112012, 2);
        for (const char* n : {"A", "B", "C"})
            p.app.Db().AddSchue(other, QString::fromLatin1(n), QStringLiteral("V"));
        auto kla = p.Open();
        ErrorCatcher errors;
        frmSchuesUebern dlg;
        dlg.Init(kla);
        dlg.show();
        // Row rectangles and mouse positions are dependable once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(list(dlg)->topLevelItemCount(), 2);
        SaveScreenshot(&dlg, QStringLiteral("frmSchuesUebern"));
        QTreeWidgetItem* row = nullptr;
        // The row is looked up by its text, so the test does not depend on the sort order of the
        // list.
        for (int i = 0; i < 2; ++i) {
            if (list(dlg)->topLevelItem(i)->text(0) == QStringLiteral("2b"))
                row = list(dlg)->topLevelItem(i);
        }
        QVERIFY(row);
        // "&Ok" with nothing chosen does nothing.
        list(dlg)->clearSelection();
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QVERIFY(dlg.isVisible());
        // visualItemRect gives viewport coordinates, which is why the mouse events go to the
        // viewport and not to the tree itself.
        const QRect r = list(dlg)->visualItemRect(row);
        QTest::mouseClick(list(dlg)->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list(dlg)->viewport(), Qt::LeftButton, {}, r.center());
        // Keeps processing events until the dialog is gone, so closing may happen a little after
        // the double click.
        QTRY_VERIFY(!dlg.isVisible());
        QVERIFY(!dlg.IsCanceled());
        // One pupil of its own plus three copies. The source still has its three afterwards:
        // pupils are copied, not moved.
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {p.kla}), 4);
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {other}), 3);
        QCOMPARE(errors.Count(), 0);
    }

    void onlyClassLeavesOkOff()
    {
        PupilsFixture p(3, {});
        auto kla = p.Open();
        frmSchuesUebern dlg;
        dlg.Init(kla);
        dlg.show();
        // The open class is the sole one stored and is not offered, so there is nothing to choose.
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        QVERIFY(dlg.IsCanceled());
    }

    // A copy failing in the database adds nobody and leaves the dialog open, cancelled.
    void failingCopyAddsNobody()
    {
        PupilsFixture p(3, {});
        const int other = StoreKla(p.app.Db(), QStringLiteral("2b"), 2, 20092010, 1);
        for (const char* n : {"A", "B", "C"})
            p.app.Db().AddSchue(other, QString::fromLatin1(n), QStringLiteral("V"));
        // ABORT takes back the INSERT of C alone; the count of 0 below shows that the copies of A
        // and B were undone too.
        p.app.Db().Conn().Execute(
            QStringLiteral("CREATE TRIGGER failC BEFORE INSERT ON tbSchues WHEN NEW.Name = 'C' "
                           "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        auto kla = p.Open();
        ErrorCatcher errors;
        frmSchuesUebern dlg;
        dlg.Init(kla);
        dlg.show();
        // Row 0 must be "2b", since the open class is left out of the list.
        list(dlg)->topLevelItem(0)->setSelected(true);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Places(), QStringList{"cKla :: ImportSchuesFromKla"});
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(p.app.Db().Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {p.kla}), 0);
    }
};

KALMORA_TEST_MAIN(tst_frmSchuesUebern)
#include "tst_frmSchuesUebern.moc"
