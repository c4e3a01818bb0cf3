/*
 * Works the dialog that picks a print range of pupils as a user would, and checks the answers it
 * hands back. initTestCase() puts three pupils into a database and opens them in one clsSchues,
 * which the tests share. Each test creates its own dlg_PrZgn and gives run() a callback that
 * clicks the controls while the dialog is up. The getters, such as PrRangeStartSchueIdx(), are
 * read after run() has returned. Their positions count from 1, while combo box indexes count from
 * 0.
 */
#include "model/clsSchues.h"
#include "platform/forms/MsgBox.h"
#include "reportforms/common/dlg_PrZgn.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QStringList entries(const QComboBox* cbo)
{
    QStringList out;
    for (int i = 0; i < cbo->count(); ++i)
        out << cbo->itemText(i);
    return out;
}

} // namespace

class TestDlgPrZgn : public QObject {
    Q_OBJECT

    DbFixture m_db;
    // Stays at position 2, Ben, after initTestCase(). The expectations for the current pupil rely
    // on that, so a test that moves it has to move it back.
    std::unique_ptr<clsSchues> m_schues;

    // Shows the dialog and lets the test work it, as the user would.
    void run(dlg_PrZgn& dlg, const std::function<void(QDialog&)>& user, bool entwDefault = false,
             forms::MsgBoxAnswerer boxes = nullptr)
    {
        // Init comes before Exec because it supplies the pupils, the printer name and the starting
        // state of chkEntw. With the default false, IsEntwOn() stays false unless a test clicks
        // the box.
        dlg.Init(m_schues.get(), QStringLiteral("PDF-Datei"), entwDefault);
        forms::ScopedAnswerer answer(boxes, user);
        forms::Exec(dlg);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Sorted by first name: Anna Ober, Ben (no surname), Cara Zeh.
        const int kla = m_db.AddKla(QStringLiteral("1a"), 1);
        // Added in another order than they are listed: Zeh, Ben, Ober go in, and loads() expects
        // Ober, Ben, Zeh.
        m_db.AddSchue(kla, QStringLiteral("Zeh"), QStringLiteral("Cara"), false);
        m_db.AddSchue(kla, QString(), QStringLiteral("Ben"), true);
        m_db.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        m_schues = std::make_unique<clsSchues>();
        m_schues->Init(m_db.ZgnDataPtr(), 1, kla, 2);
        m_schues->OpenFromDB();
        m_schues->MoveToPos(2);
        QCOMPARE(m_schues->Count(), 3);
    }

    void loads()
    {
        dlg_PrZgn dlg;
        QVERIFY(dlg.IsCanceled());
        run(
            dlg,
            [](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Zeugnisse drucken"));
                QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("txtPrinter"))->text(),
                         QStringLiteral("PDF-Datei"));
                QVERIFY(d.findChild<QLineEdit*>(QStringLiteral("txtPrinter"))->isReadOnly());
                QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optSchues_0"))->isChecked());
                QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("chkEntw"))->isChecked());
                // The number is the pupil's position, and a missing surname leaves the comma in
                // place, as in "2:  , Ben".
                const QStringList expected{"1:  Ober, Anna", "2:  , Ben", "3:  Zeh, Cara"};
                for (const char* name : {"cboSchueStart", "cboSchueEnd"}) {
                    auto* cbo = d.findChild<QComboBox*>(QString::fromLatin1(name));
                    QCOMPARE(entries(cbo), expected);
                    // Without the range option the lists are filled but locked, and index -1 means
                    // that no entry is chosen.
                    QVERIFY(!cbo->isEnabled());
                    QCOMPARE(cbo->currentIndex(), -1);
                }
                QCOMPARE(d.focusWidget(), d.findChild<QPushButton*>(QStringLiteral("cmdAbbrechen")));
                d.grab().save(QStringLiteral("/tmp/kalmora_dlg_PrZgn.png"));
                // Enter presses "&Ok" once the focus is off the buttons.
                QApplication::setActiveWindow(&d);
                d.findChild<QRadioButton*>(QStringLiteral("optSchues_0"))->setFocus();
                // In Qt a focused autoDefault button takes over the default role, so this check
                // needs the focus on the radio button first. A radio button does not use Return,
                // which therefore goes on to the dialog and clicks cmdOk.
                QVERIFY(d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isDefault());
                QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            },
            true);
        QVERIFY(!dlg.IsCanceled());
        QVERIFY(dlg.IsEntwOn());
        QCOMPARE(dlg.PrRangeStartSchueIdx(), 2); // the current pupil
        QCOMPARE(dlg.PrRangeEndSchueIdx(), 2);
    }

    // Options are the suffixes of optSchues_: 0 is the current pupil, 1 a range, 2 the whole
    // class. The list choices are indexes and the results positions, so first 1 and last 1 give 2
    // to 2. The rows with two options check that the later one overrides the range picked before.
    void ranges_data()
    {
        QTest::addColumn<QList<int>>("options"); // clicked in this order
        QTest::addColumn<int>("first");          // list choices, -1 leaves the preselection
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("range preselects the class") << QList<int>{1} << -1 << -1 << 1 << 3;
        QTest::newRow("range chosen") << QList<int>{1} << 1 << 1 << 2 << 2;
        QTest::newRow("range chosen wide") << QList<int>{1} << 0 << 2 << 1 << 3;
        QTest::newRow("all") << QList<int>{2} << -1 << -1 << 1 << 3;
        QTest::newRow("range then all") << QList<int>{1, 2} << 1 << 1 << 1 << 3;
        QTest::newRow("range then current") << QList<int>{1, 0} << -1 << -1 << 2 << 2;
    }
    void ranges()
    {
        QFETCH(QList<int>, options);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, start);
        QFETCH(int, end);
        dlg_PrZgn dlg;
        // By default a failed QCOMPARE returns only from the lambda it stands in, so the checks
        // after run() are still made.
        run(dlg, [&](QDialog& d) {
            auto* cboStart = d.findChild<QComboBox*>(QStringLiteral("cboSchueStart"));
            auto* cboEnd = d.findChild<QComboBox*>(QStringLiteral("cboSchueEnd"));
            for (int i = 0; i < options.size(); ++i) {
                d.findChild<QRadioButton*>(QStringLiteral("optSchues_%1").arg(options[i]))->click();
                if (options[i] == 1) {
                    QCOMPARE(cboStart->currentIndex(), 0);
                    QCOMPARE(cboEnd->currentIndex(), 2);
                    if (first >= 0) {
                        cboStart->setCurrentIndex(first);
                        cboEnd->setCurrentIndex(last);
                    }
                }
            }
            // The last click decides: the lists are open for a range only, and leaving the range
            // clears them to -1 again.
            const bool range = options.last() == 1;
            QCOMPARE(cboStart->isEnabled(), range);
            if (!range)
                QCOMPARE(cboEnd->currentIndex(), -1);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        QVERIFY(!dlg.IsCanceled());
        QVERIFY(!dlg.IsEntwOn());
        QCOMPARE(dlg.PrRangeStartSchueIdx(), start);
        QCOMPARE(dlg.PrRangeEndSchueIdx(), end);
    }

    // Start index 2 and end index 0 mean positions 3 to 1 and are refused with one message.
    // Setting the start to 0 gives 1 to 1, which is accepted, so equal ends are allowed.
    void reversedRangeRefused()
    {
        dlg_PrZgn dlg;
        QList<forms::MsgBoxRequest> boxes;
        bool stayedOpen = false;
        const auto answer = [&boxes](const forms::MsgBoxRequest& r) {
            boxes << r;
            return forms::Answer::OK;
        };
        run(
            dlg,
            [&](QDialog& d) {
                d.findChild<QRadioButton*>(QStringLiteral("optSchues_1"))->click();
                d.findChild<QComboBox*>(QStringLiteral("cboSchueStart"))->setCurrentIndex(2);
                d.findChild<QComboBox*>(QStringLiteral("cboSchueEnd"))->setCurrentIndex(0);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                // Kept in a variable because the second Ok closes the dialog. Rejected is also the
                // result a QDialog starts with, so it is isVisible() that shows the dialog stayed
                // open.
                stayedOpen = d.isVisible() && d.result() == QDialog::Rejected;
                d.findChild<QComboBox*>(QStringLiteral("cboSchueStart"))->setCurrentIndex(0);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            },
            false, answer);
        QVERIFY(stayedOpen);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text,
                 QStringLiteral("Der Druckumfang ist ungültig.\n\n»  Der erste Schüler darf in der Liste "
                                "nicht nach dem letzten stehen."));
        QCOMPARE(boxes[0].title, QStringLiteral("Zeugnisse drucken"));
        QCOMPARE(boxes[0].icon, forms::Icon::Exclamation);
        QVERIFY(!dlg.IsCanceled());
        QCOMPARE(dlg.PrRangeStartSchueIdx(), 1);
        QCOMPARE(dlg.PrRangeEndSchueIdx(), 1);
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Esc") << true;
    }
    void cancel()
    {
        QFETCH(bool, escape);
        dlg_PrZgn dlg;
        run(
            dlg,
            [escape](QDialog& d) {
                // Changes the check box and the range first, so that the getters can show that
                // neither survives a cancel. The range then reads 0 to 0, below the first valid
                // position 1.
                d.findChild<QCheckBox*>(QStringLiteral("chkEntw"))->click();
                d.findChild<QRadioButton*>(QStringLiteral("optSchues_2"))->click();
                if (escape)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    d.findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"))->click();
                QVERIFY(!d.isVisible());
            },
            false);
        QVERIFY(dlg.IsCanceled());
        QVERIFY(!dlg.IsEntwOn());
        QCOMPARE(dlg.PrRangeStartSchueIdx(), 0);
        QCOMPARE(dlg.PrRangeEndSchueIdx(), 0);
    }
};

KALMORA_TEST_MAIN(TestDlgPrZgn)
#include "tst_dlg_PrZgn.moc"
