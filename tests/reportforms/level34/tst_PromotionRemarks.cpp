// A promotion click replaces the remarks unasked only while they hold a promotion word; typed text
// is replaced only on the teacher's "Ja".
#include "platform/forms/MsgBox.h"
#include "reportforms/level34/PromotionRemarks.h"
#include "reportforms/level34/Zgn34Profile.h"
#include "support/TestMain.h"

#include <QTest>
#include <optional>

// Checks whether a promotion word may overwrite the remarks, and the values of the six form
// profiles. Both tests are data-driven: Qt Test runs the _data slot first and then the test slot
// once per row. In mayReplace a scoped answerer takes the place of the message box, records the
// request and returns the row's answer, so a row settles both the teacher's reply and whether a
// question may appear. The profiles test looks its profile up by form name and compares it with
// the row.
class tst_PromotionRemarks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mayReplace_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("answer"); // 0 no question expected
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("question");
        const QString head = QStringLiteral("Die Bemerkungen enthalten bereits einen Text.\r\r");
        QTest::newRow("empty") << QString() << "Nicht versetzt" << 0 << true << QString();
        QTest::newRow("blanks") << "  \n "
                                << "Versetzt" << 0 << true << QString();
        // The blank in front and the line break behind do not turn the word into typed text, so no
        // question is expected.
        QTest::newRow("a promotion word") << " Versetzt\n"
                                          << "Nicht versetzt" << 0 << true << QString();
        QTest::newRow("the other word") << "Nicht versetzt"
                                        << "" << 0 << true << QString();
        QTest::newRow("typed, Ja") << "Tim hat fleißig gearbeitet."
                                   << "Nicht versetzt" << int(forms::Answer::Yes) << true
                                   << head + QStringLiteral(
                                                 "Wollen Sie diesen Text durch 'Nicht versetzt' ersetzen ?");
        // Text that merely begins with a promotion word counts as typed: "Versetzt in Klasse 4"
        // must bring the question.
        QTest::newRow("typed, Nein") << "Versetzt in Klasse 4"
                                     << "Versetzt" << int(forms::Answer::No) << false
                                     << head + QStringLiteral(
                                                   "Wollen Sie diesen Text durch 'Versetzt' ersetzen ?");
        // With an empty word there is nothing to put in, so the question speaks of deleting
        // instead of replacing.
        QTest::newRow("typed, class 4 empty word")
            << "Tim hat fleißig gearbeitet."
            << "" << int(forms::Answer::No) << false
            << head + QStringLiteral("Wollen Sie diesen Text löschen ?");
    }
    void mayReplace()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, word);
        QFETCH(int, answer);
        QFETCH(bool, replace);
        QFETCH(QString, question);
        // Stays empty when no box is requested, which tells "not asked" from "asked with a wrong
        // text". Declared before the answerer because the lambda writes to it by reference.
        std::optional<forms::MsgBoxRequest> asked;
        forms::ScopedAnswerer answerer([&](const forms::MsgBoxRequest& r) {
            asked = r;
            return forms::Answer(answer);
        });
        QCOMPARE(PromotionRemarks::MayReplace(remarks, word), replace);
        // Checks both directions: a row with 0 fails if a question comes, a row with Yes or No
        // fails if none does.
        QCOMPARE(asked.has_value(), answer != 0);
        if (asked) {
            QCOMPARE(asked->text, question);
            QCOMPARE(asked->title, QStringLiteral("Klassenziel"));
            QCOMPARE(asked->buttons, forms::Buttons::YesNo);
            QCOMPARE(asked->icon, forms::Icon::Question);
            QCOMPARE(asked->defaultButton, 2);
        }
    }

    // The six forms as profiles: the words, the widths and the text lines.
    void profiles_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("promoted");
        QTest::addColumn<bool>("birth");
        QTest::addColumn<double>("beurtWidth");
        QTest::addColumn<double>("bemWidth");
        QTest::addColumn<double>("bemLine");
        // Outer margin 20 throughout: only the portrait forms follow it.
        QTest::newRow("frm_Zgn3") << "frm_Zgn3"
                                  << "Versetzt" << false << 123.0 << 93.0 << 83.0;
        QTest::newRow("frm_Zgn4") << "frm_Zgn4"
                                  << "" << true << 123.0 << 93.0 << 83.0;
        // The half-year forms have no assessment; 0.0 in this column stands for that and is
        // matched by the substitute value in the test.
        QTest::newRow("frm_ZgnHJ") << "frm_ZgnHJ"
                                   << "" << false << 0.0 << 93.0 << 83.0;
        QTest::newRow("frm_ZgnHJ_A4") << "frm_ZgnHJ_A4"
                                      << "" << false << 0.0 << 130.0 << 120.0;
        QTest::newRow("frm_Zgn3_A4") << "frm_Zgn3_A4"
                                     << "Versetzt" << false << 175.0 << 135.0 << 125.0;
        QTest::newRow("frm_Zgn4_A4") << "frm_Zgn4_A4"
                                     << "" << true << 175.0 << 135.0 << 125.0;
    }
    void profiles()
    {
        QFETCH(QString, form);
        QFETCH(QString, promoted);
        QFETCH(bool, birth);
        QFETCH(double, beurtWidth);
        QFETCH(double, bemWidth);
        QFETCH(double, bemLine);
        const Zgn34Profile* all[] = {&Zgn34Profile::Zgn3(),    &Zgn34Profile::Zgn4(),
                                     &Zgn34Profile::ZgnHJ(),   &Zgn34Profile::ZgnHJ_A4(),
                                     &Zgn34Profile::Zgn3_A4(), &Zgn34Profile::Zgn4_A4()};
        // Stays null when a row's name fits no profile; the QVERIFY below then ends the row before
        // the pointer is used.
        const Zgn34Profile* p = nullptr;
        for (const Zgn34Profile* q : all)
            if (q->FormName == form)
                p = q;
        QVERIFY(p);
        QCOMPARE(p->PromotedWord(), promoted);
        QCOMPARE(p->HasBirthFields(), birth);
        // BeurtWidth is asked only of profiles with an assessment. The argument 20 is the outer
        // margin the table was worked out for.
        QCOMPARE(p->HasAssessment ? p->BeurtWidth(20) : 0.0, beurtWidth);
        QCOMPARE(p->BemWidth(20), bemWidth);
        QCOMPARE(p->BemLine(20), bemLine);
        QCOMPARE(p->ClickRelays(), form == QLatin1String("frm_Zgn4_A4"));
        QCOMPARE(p->HasPromotion(), !form.startsWith(QLatin1String("frm_ZgnHJ")));
    }
};

KALMORA_TEST_MAIN(tst_PromotionRemarks)
#include "tst_PromotionRemarks.moc"
