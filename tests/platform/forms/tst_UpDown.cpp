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
        QTest::newRow("increment 5, no step past max") << 0 << 12 << 5 << 0 << 3 << 10 << 2;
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
        upd.setRange(min, max);
        upd.setIncrement(increment);
        upd.setBuddy(&buddy);
        upd.setValue(start);
        QCOMPARE(buddy.text(), QString::number(start));
        QSignalSpy change(&upd, &UpDown::Change);
        for (int i = 0; i < std::abs(ups); ++i)
            ups > 0 ? upd.StepUp() : upd.StepDown();
        QCOMPARE(upd.Value(), value);
        QCOMPARE(change.size(), changes);
        QCOMPARE(buddy.text(), QString::number(value));
    }

    void arrows()
    {
        UpDown upd;
        upd.setRange(1, 3);
        upd.setValue(2);
        upd.show();
        auto* up = upd.findChild<QToolButton*>(QStringLiteral("up"));
        auto* down = upd.findChild<QToolButton*>(QStringLiteral("down"));
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(upd.Value(), 3);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(upd.Value(), 2);
        // A disabled control takes no step; a value set outside the range is kept inside it.
        upd.setEnabled(false);
        upd.StepUp();
        QCOMPARE(upd.Value(), 2);
        upd.setValue(99);
        QCOMPARE(upd.Value(), 3);
    }
};

KALMORA_TEST_MAIN(TestUpDown)
#include "tst_UpDown.moc"
