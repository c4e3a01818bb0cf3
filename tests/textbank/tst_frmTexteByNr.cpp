/*
 * Checks the window that inserts a proposal by its typed number. The bank is filled once in
 * initTestCase and shared by both test functions and all data rows, so a row that changes the
 * application's state must put it back. Each run gives the window a first name, the sex and the
 * kind, presses Enter in the number box, and reads the result either from the TextInsertClick
 * signal or from the caught message box.
 */
#include "app/clsApp.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"
#include "support/TextAppFixture.h"
#include "textbank/frmTexteByNr.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>

class TestTexteByNr : public QObject {
    Q_OBJECT

    std::unique_ptr<TextAppFixture> m_fx;

private Q_SLOTS:
    void initTestCase()
    {
        m_fx = std::make_unique<TextAppFixture>();
        const int k = m_fx->Bank().AddKrit(1, 1, QStringLiteral("Sozialverhalten"));
        // Reached as 20012, grade 2 and ID 12. The next proposal is 30013 in the same way.
        m_fx->Bank().AddText(1, k, 2, QStringLiteral("£ hilft."), QStringLiteral("£ hilft gern."), 12);
        m_fx->Bank().AddText(1, k, 3, QStringLiteral("£s Heft ist sauber."), QStringLiteral("£s Heft."), 13);
        const int z = m_fx->Bank().AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        m_fx->Bank().AddText(4, z, 0, QStringLiteral("£ fehlte selten."), QStringLiteral("£ fehlte."), 16);
        m_fx->Open();
    }
    void cleanupTestCase() { m_fx.reset(); }

    // Type, Enter, type, Enter: two proposals without the mouse; the window follows a new pupil.
    void typeAndEnter()
    {
        ErrorCatcher errors;
        frmTexteByNr wnd;
        wnd.setVorname(QStringLiteral("Tim"));
        wnd.setIsGeschlM(true);
        wnd.setTextArt(1);
        wnd.show();
        QSignalSpy inserted(&wnd, &frmTexteByNr::TextInsertClick);
        auto* box = wnd.findChild<QLineEdit*>(QStringLiteral("ed_TextNr"));
        box->setFocus();
        // Return leaves the typed number selected, so the next digits replace it. Were it not
        // selected, the second number would be added to the first.
        QTest::keyClicks(box, QStringLiteral("20012"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->selectedText(), QStringLiteral("20012"));
        QTest::keyClicks(box, QStringLiteral("30013"));
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("Tim hilft."));
        QCOMPARE(inserted.at(1).at(0).toString(), QStringLiteral("Tims Heft ist sauber."));
        // 30013 still stands in the box. A new name and sex alone must be enough: the third Return
        // looks the number up again and now gives the girl's wording.
        wnd.setVorname(QStringLiteral("Ida"));
        wnd.setIsGeschlM(false);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(inserted.at(2).at(0).toString(), QStringLiteral("Idas Heft."));
        QVERIFY(errors.Boxes().isEmpty());
        QVERIFY(wnd.grab().save(QStringLiteral("/tmp/kalmora_frmTexteByNr.png")));
    }

    void lookups_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Diese Text-Nr. ist ungültig.");
        const QString none = QStringLiteral("Für diese Text-Nr. wurde kein Textvorschlag gefunden.");
        // These two rows try the numbers just outside the range, with a leading 1 and a leading 8.
        // Leading digits 2, 3, 6 and 7 are accepted in the rows below.
        QTest::newRow("10000") << 1 << "10000"
                               << "" << invalid;
        QTest::newRow("80000") << 1 << "80000"
                               << "" << invalid;
        QTest::newRow("letters") << 1 << "2a012"
                                 << "" << invalid;
        // ID 16 exists, but in kind 4, while the window searches kind 1. The number is valid, so
        // the message is the one for nothing found.
        QTest::newRow("not in the kind") << 1 << "20016"
                                         << "" << none;
        // The last four digits give ID 12, whose grade is 2. The 6 in front only has to be a
        // permitted digit; it is not held against the grade.
        QTest::newRow("leading digit not compared") << 1 << "60012"
                                                    << "Ben hilft."
                                                    << "";
        QTest::newRow("kind 4 by 7") << 4 << "70016"
                                     << "Ben fehlte selten."
                                     << "";
        // Here too the 3 is not compared, although kind 4 has no grades: 0016 alone finds the
        // proposal.
        QTest::newRow("kind 4 by 3") << 4 << "30016"
                                     << "Ben fehlte selten."
                                     << "";
        // With no bank chosen, no number has a proposal.
        QTest::newRow("no bank") << 1 << "20012"
                                 << "" << none;
    }
    void lookups()
    {
        QFETCH(int, art);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, message);
        clsApp* app = m_fx->App().App();
        // The guard also runs when a failed comparison leaves the function early. Without it the
        // bank would stay unset for whatever runs next on the shared fixture.
        const auto back = qScopeGuard([app] { app->SetNewTextDB(QStringLiteral("Schule")); });
        if (QByteArray(QTest::currentDataTag()) == "no bank")
            app->SetNewTextDB(QString());
        ErrorCatcher errors;
        frmTexteByNr wnd;
        wnd.setVorname(QStringLiteral("Ben"));
        wnd.setIsGeschlM(true);
        wnd.setTextArt(art);
        wnd.show();
        QSignalSpy inserted(&wnd, &frmTexteByNr::TextInsertClick);
        auto* box = wnd.findChild<QLineEdit*>(QStringLiteral("ed_TextNr"));
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
        // Each row ends in exactly one of two ways: a wording handed out and no message, or a
        // message and no signal.
        QCOMPARE(inserted.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty())
            QCOMPARE(inserted.at(0).at(0).toString(), text);
        QCOMPARE(errors.Boxes().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(errors.Boxes().at(0).text, message);
            QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Textvorschlag einfügen"));
        }
        // The number is selected after a failure as well, ready to be typed over.
        QCOMPARE(box->selectedText(), typed);
        QSignalSpy unloaded(&wnd, &frmTexteByNr::TextNrsUnloaded);
        // The second close must not raise the signal again.
        wnd.close();
        wnd.close();
        QCOMPARE(unloaded.size(), 1);
    }
};

KALMORA_TEST_MAIN(TestTexteByNr)
#include "tst_frmTexteByNr.moc"
