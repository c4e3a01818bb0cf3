/*
 * Exercises the dialog that adds a pair of wordings, one for a boy and one for a girl, under a
 * criterion. Each test starts from a fresh bank with two criteria and no wordings; Init passes
 * kind, area, criterion and grade before the dialog is shown. The tests fill the two boxes, press
 * Ok and look at the messages, the dialog's state and the rows in the bank.
 */
#include "platform/forms/Ui.h"
#include "support/ErrorCatcher.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/WordingDialogProbe.h"
#include "textbank/frmTexteManTextAdd.h"

#include <QApplication>
#include <QLabel>

using namespace WordingDialogProbe;

class TestTexteManTextAdd : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;
    int m_krit1 = 0;
    int m_krit4 = 0;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<TextAppFixture>();
        // One criterion for each of the two cases tested: kind 1 has a grade and stores in
        // tbTexte1, kind 4 has none and stores in tbTexteAll.
        m_krit1 = m_fx->Bank().AddKrit(1, 2, QStringLiteral("Arbeitstempo"));
        m_krit4 = m_fx->Bank().AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        m_fx->Open();
    }
    void cleanup() { m_fx.reset(); }

    // Stored under the node's criterion (and grade); "<TIM>" in any case becomes "£".
    void storesUnderTheNode_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("note");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::newRow("kind 1, grade 3") << 1 << 3 << "tbTexte1"
                                         << "TextNote = 3 AND TextM = '£ rechnet, £ liest.'";
        // Without a grade 0 is passed to Init, and the condition leaves TextNote out.
        QTest::newRow("kind 4") << 4 << 0 << "tbTexteAll"
                                << "TextM = '£ rechnet, £ liest.'";
    }
    void storesUnderTheNode()
    {
        QFETCH(int, art);
        QFETCH(int, note);
        QFETCH(QString, table);
        QFETCH(QString, where);
        ErrorCatcher errors;
        const int krit = art == 4 ? m_krit4 : m_krit1;
        frmTexteManTextAdd dlg;
        dlg.Init(art, art == 4 ? 6 : 2, krit, note);
        dlg.show();
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("la_Kriterium"))->text(),
                 art == 4 ? QStringLiteral(" Bemerkungen") : QStringLiteral(" Arbeitstempo"));
        // isVisible() is true only once the window itself is shown, so this check has to come
        // after show().
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("la_Note"))->isVisible(), art != 4);
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("la_NoteLabel"))->isVisible(), art != 4);
        QVERIFY(!Ok(dlg)->isEnabled());
        Box(dlg, "txtTextM")->setPlainText(QStringLiteral("<TIM> rechnet, <tim> liest."));
        // One filled box is not enough; Ok needs both wordings.
        QVERIFY(!Ok(dlg)->isEnabled());
        // The girl's box, entered empty, takes the boy's wording with her placeholder.
        Q_EMIT Box(dlg, "txtTextW")->Entered();
        // Both spellings of the boy's placeholder, "<TIM>" and "<tim>", must turn into "<Tina>".
        QCOMPARE(Box(dlg, "txtTextW")->toPlainText(), QStringLiteral("<Tina> rechnet, <Tina> liest."));
        if (art == 1)
            SaveScreenshot(&dlg, QStringLiteral("frmTexteManTextAdd"));
        Ok(dlg)->click();
        QVERIFY(!dlg.IsCanceled());
        // The condition compares with "£", so a row that still held a typed placeholder would not
        // be counted.
        QCOMPARE(m_fx->Bank().Count(table, QStringLiteral("KritID = ? AND ") + where, {krit}), 1);
        QCOMPARE(errors.Count(), 0);
    }

    // 260 counted characters: a beep, the short message, the last 5 selected.
    void tooLongWhileTyping()
    {
        int beeps = 0;
        // Stands ready before the text is set, since the beep comes during setPlainText.
        forms::ScopedBeepListener listen([&] { ++beeps; });
        ErrorCatcher errors;
        frmTexteManTextAdd dlg;
        dlg.Init(1, 2, m_krit1, 3);
        dlg.show();
        // The placeholder counts as one character: 1 + 259 = 260, though the string has 264.
        Box(dlg, "txtTextM")->setPlainText(QStringLiteral("<Tim>") + QString(259, QLatin1Char('a')));
        QCOMPARE(beeps, 1);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Der Textvorschlag darf nicht länger als 255 Zeichen sein (Namensplatzhalter "
                                "zählen als ein Zeichen)."));
        // 260 - 255 = 5, so exactly the surplus is selected and one Delete would bring the text
        // down to the limit.
        QCOMPARE(Box(dlg, "txtTextM")->textCursor().selectedText(), QString(5, QLatin1Char('a')));
    }

    // Both too long at Ok: the message, the focus into the boy's box, nothing stored.
    void bothTooLongFocusBoy()
    {
        ErrorCatcher errors;
        frmTexteManTextAdd dlg;
        dlg.Init(1, 2, m_krit1, 3);
        dlg.show();
        // QApplication::focusWidget() reports a widget of the active window, so the dialog must be
        // active before the focus can be compared.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // One character over the limit of 255, with no placeholder to shorten the count.
        const QString tooLong(256, QLatin1Char('b'));
        {
            // With signals on, setting the texts would already bring up the message meant for
            // typing, and the count of one box below would no longer belong to Ok. The braces end
            // the blocking before Ok is pressed.
            const QSignalBlocker m(Box(dlg, "txtTextM"));
            const QSignalBlocker w(Box(dlg, "txtTextW"));
            Box(dlg, "txtTextM")->setPlainText(tooLong);
            Box(dlg, "txtTextW")->setPlainText(tooLong);
        }
        // The blocked signals also kept the dialog from switching Ok on, so it is done by hand.
        Ok(dlg)->setEnabled(true);
        // The focus starts in the girl's box, so finding it in the boy's box afterwards shows that
        // Ok moved it.
        Box(dlg, "txtTextW")->setFocus();
        Ok(dlg)->click();
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(QApplication::focusWidget(), Box(dlg, "txtTextM"));
        QVERIFY(dlg.IsCanceled());
        // Counts the whole table, which works because init adds criteria but no wordings.
        QCOMPARE(m_fx->Bank().Count(QStringLiteral("tbTexte1")), 0);
    }

    // A failed store is reported; the dialog stays open, unconfirmed, with the wordings.
    void failedStoreStaysOpen()
    {
        // Only tbTexteAll is blocked, which is why the dialog below is opened for kind 4.
        m_fx->Bank().Conn().Execute(QStringLiteral(
            "CREATE TRIGGER voll BEFORE INSERT ON tbTexteAll BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        frmTexteManTextAdd dlg;
        dlg.Init(4, 6, m_krit4, 0);
        dlg.show();
        Box(dlg, "txtTextM")->setPlainText(QStringLiteral("<Tim> fehlte."));
        Box(dlg, "txtTextW")->setPlainText(QStringLiteral("<Tina> fehlte."));
        Ok(dlg)->click();
        QCOMPARE(errors.Count(), 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.IsCanceled());
        QCOMPARE(Box(dlg, "txtTextM")->toPlainText(), QStringLiteral("<Tim> fehlte."));
    }
};

KALMORA_TEST_MAIN(TestTexteManTextAdd)
#include "tst_frmTexteManTextAdd.moc"
