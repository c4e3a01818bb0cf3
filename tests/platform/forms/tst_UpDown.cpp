/*
 * Checks the up-down control through its value, its Change signal and the text of its buddy field.
 * Two table-driven tests build a fresh control for each row, set range, buddy and start value,
 * then step it from code or type into the field. A third clicks the arrow buttons of a control
 * without a buddy. The signal counts matter as much as the values: a step that moves nothing must
 * stay silent.
 */
#include "platform/forms/UpDown.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

class TestUpDown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with steps() by the _data suffix and runs steps() once per row, so column
    // names and types must match the QFETCH lines there.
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
        // 0 goes to 5, then 10; the third step would reach 15, so it is refused whole instead of
        // landing on 12. Hence two changes for three steps.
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
        // Created after setValue, so setting the start value is not counted.
        QSignalSpy change(&upd, &UpDown::Change);
        for (int i = 0; i < std::abs(ups); ++i)
            ups > 0 ? upd.StepUp() : upd.StepDown();
        QCOMPARE(upd.Value(), value);
        QCOMPARE(change.size(), changes);
        QCOMPARE(buddy.text(), QString::number(value));
    }

    // A typed buddy takes digits: the value follows at once and stays within the range; Up and Down
    // step as the arrows do; leaving the field shows the value.
    void typedDigits_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ups"); // Up (negative: Down) keys after typing
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("changes");
        QTest::newRow("one digit") << 0 << 100 << 0 << "3" << 0 << 3 << "3" << 1;
        QTest::newRow("two digits") << 0 << 100 << 0 << "12" << 0 << 12 << "12" << 2;
        // The value follows each key: 1, then 15, then 150 held at 100, which makes three changes.
        QTest::newRow("above the range") << 0 << 100 << 0 << "150" << 0 << 100 << "100" << 3;
        QTest::newRow("below the range") << 5 << 100 << 20 << "3" << 0 << 5 << "5" << 1;
        QTest::newRow("letters and signs are refused") << 0 << 100 << 4 << "a-," << 0 << 4 << "4" << 0;
        QTest::newRow("emptied and left") << 0 << 100 << 4 << "" << 0 << 4 << "4" << 0;
        QTest::newRow("typed, then Up") << 0 << 100 << 0 << "7" << 2 << 9 << "9" << 3;
        // The field is empty when Down is pressed, so the step starts from the kept value 1: one
        // change to 0, then two refused steps.
        QTest::newRow("Down at the least") << 0 << 100 << 1 << "" << -3 << 0 << "0" << 1;
    }
    void typedDigits()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, ups);
        QFETCH(int, value);
        QFETCH(QString, shown);
        QFETCH(int, changes);
        QWidget window;
        UpDown upd(&window);
        QLineEdit* buddy = UpDown::MakeField(QStringLiteral("txtCount"), QStringLiteral("100"), &window);
        upd.setRange(min, max);
        upd.setBuddy(buddy, true);
        upd.setValue(start);
        window.show();
        QVERIFY(!buddy->isReadOnly());
        QCOMPARE(buddy->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(upd.focusProxy(), buddy);
        QSignalSpy change(&upd, &UpDown::Change);
        // Emptying the field first keeps the start value's digits out of the typed text. It must
        // not change the value or emit Change.
        buddy->selectAll();
        QTest::keyClick(buddy, Qt::Key_Backspace);
        QTest::keyClicks(buddy, typed);
        for (int i = 0; i < std::abs(ups); ++i)
            QTest::keyClick(buddy, ups > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(upd.Value(), value);
        // Return stands for leaving the field. Only now is the text compared, since until then it
        // may differ from the value, as with "3" typed where the least is 5.
        QTest::keyClick(buddy, Qt::Key_Return);
        QCOMPARE(buddy->text(), shown);
        QCOMPARE(upd.Value(), value);
        QCOMPARE(change.size(), changes);
    }

    void arrows()
    {
        UpDown upd;
        upd.setRange(1, 3);
        upd.setValue(2);
        upd.show();
        // The buttons are found by object name, so renaming them in the control breaks this test.
        auto* up = upd.findChild<QToolButton*>(QStringLiteral("up"));
        auto* down = upd.findChild<QToolButton*>(QStringLiteral("down"));
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(upd.Value(), 3);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(upd.Value(), 2);
        // A disabled control takes no step; a value set outside the range is kept inside it.
        upd.setEnabled(false);
        // The value is 2 and the maximum 3, so only the disabled state can hold this step back.
        upd.StepUp();
        QCOMPARE(upd.Value(), 2);
        upd.setValue(99);
        QCOMPARE(upd.Value(), 3);
    }
};

KALMORA_TEST_MAIN(TestUpDown)
#include "tst_UpDown.moc"
