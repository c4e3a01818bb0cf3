// Typing stops at the limit, while a longer text set by the program stays whole.
#include "platform/forms/TypingLimit.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

class tst_TypingLimit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void limit()
    {
        QLineEdit edit;
        forms::LimitTyping(&edit, 10);
        QTest::keyClicks(&edit, QStringLiteral("abcdefghijkl"));
        QCOMPARE(edit.text(), QStringLiteral("abcdefghij"));

        // A stored text longer than the limit: shown whole, never grows, may shrink.
        const QString stored = QStringLiteral("Müller-Lüdenscheidt");
        edit.setText(stored);
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_X);
        QCOMPARE(edit.text(), stored);
        QTest::keyClick(&edit, Qt::Key_X);
        QCOMPARE(edit.text(), stored);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), stored.chopped(1));
        QTest::keyClick(&edit, Qt::Key_Z);
        QCOMPARE(edit.text(), stored.chopped(1));
    }
};

KALMORA_TEST_MAIN(tst_TypingLimit)
#include "tst_TypingLimit.moc"
