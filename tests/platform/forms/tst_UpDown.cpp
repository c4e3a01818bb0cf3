#include "platform/forms/UpDown.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

class TestUpDown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void steps_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("ups"); // negative: downs
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("changes");
        QTest::newRow("up within") << 1 << 100 << 1 << 1 << 3 << 4 << 3;
        QTest::newRow("stops at max") << 3 << 20 << 1 << 19 << 5 << 20 << 1;
        QTest::newRow("stops at min") << 3 << 20 << 1 << 4 << -5 << 3 << 1;
        QTest::newRow("increment 5, clipped") << 0 << 12 << 5 << 0 << 3 << 12 << 3;
    }
    void steps()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, increment);
        QFETCH(int, start);
        QFETCH(int, ups);
        QFETCH(int, value);
        QFETCH(int, changes);
        UpDown upd;
        QLineEdit buddy;
        upd.setMin(min);
        upd.setMax(max);
        upd.setIncrement(increment);
        upd.setValue(start);
        upd.setBuddyControl(&buddy);
        QSignalSpy change(&upd, &UpDown::Change);
        for (int i = 0; i < std::abs(ups); ++i)
            ups > 0 ? upd.StepUp() : upd.StepDown();
        QCOMPARE(upd.Value(), value);
        QCOMPARE(change.size(), changes);
        QCOMPARE(buddy.text(), QString::number(value));
    }

    void arrowsAndKeys()
    {
        UpDown upd;
        upd.setMin(1);
        upd.setMax(3);
        upd.setValue(2);
        upd.show();
        auto* up = upd.findChild<QToolButton*>(QStringLiteral("Up"));
        auto* down = upd.findChild<QToolButton*>(QStringLiteral("Down"));
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(upd.Value(), 3);
        QVERIFY(!up->isEnabled()); // nothing above the maximum
        QTest::keyClick(&upd, Qt::Key_Down);
        QTest::keyClick(&upd, Qt::Key_Down);
        QCOMPARE(upd.Value(), 1);
        QVERIFY(!down->isEnabled());
        // A disabled control takes no step.
        upd.setEnabled(false);
        QVERIFY(!up->isEnabled());
        QTest::keyClick(&upd, Qt::Key_Up);
        QCOMPARE(upd.Value(), 1);
        // Bounds keep the value inside them.
        upd.setEnabled(true);
        upd.setMin(5);
        upd.setMax(8);
        QCOMPARE(upd.Value(), 5);
        upd.setValue(99);
        QCOMPARE(upd.Value(), 8);
    }
};

KALMORA_TEST_MAIN(TestUpDown)
#include "tst_UpDown.moc"
