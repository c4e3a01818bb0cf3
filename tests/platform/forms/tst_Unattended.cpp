#include "platform/forms/MsgBox.h"
#include "platform/forms/Unattended.h"
#include "support/SessionEnds.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QtTest>

using namespace forms;

namespace {

// The test program as a child process ("--child <buttons> <answer or 0>"): asks a question under a
// test's answerer, naming the answer given (0: none), and says what the answerer returned.
int childMain(int argc, char** argv)
{
    if (argc < 4)
        return 200;
    QCoreApplication app(argc, argv);
    // "--child said <text>": a box whose lines a lone CR breaks, answered while nobody is there.
    if (QByteArray(argv[2]) == "said") {
        const Unattended session;
        MsgBox(QString::fromUtf8(argv[3]).replace(QLatin1Char('|'), QLatin1Char('\r')), Buttons::OKOnly,
               Icon::Exclamation);
        return 0;
    }
    const ScopedAnswerer answer([](const MsgBoxRequest&) { return Answer::Yes; });
    const int unattended = QByteArray(argv[3]).toInt();
    const Answer a = MsgBox(QStringLiteral("Wollen Sie die Klasse wirklich löschen ?"),
                            Buttons(QByteArray(argv[2]).toInt()), Icon::Question, QString(), 1,
                            unattended ? std::optional<Answer>(Answer(unattended)) : std::nullopt);
    std::printf("beantwortet %d\n", int(a));
    return 0;
}

} // namespace

class tst_Unattended : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEndGivesTheAnswerTheQuestionNames_data();
    void theEndGivesTheAnswerTheQuestionNames();
    void aQuestionWithoutItsAnswerIsRefused_data();
    void aQuestionWithoutItsAnswerIsRefused();
    void whatTheBoxesSaidKeepsItsLines();
};

void tst_Unattended::theEndGivesTheAnswerTheQuestionNames_data()
{
    QTest::addColumn<bool>("openWhenTheEndComes");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("unattended");
    // A delete confirmed by "Ja", whose default button is "Ja".
    QTest::newRow("asked, Ja/Nein") << false << int(Buttons::YesNo) << 1 << int(Answer::No);
    QTest::newRow("open, Ja/Nein") << true << int(Buttons::YesNo) << 1 << int(Answer::No);
    // "... speichern ?" stores, where "Abbrechen" would be the box's way back.
    QTest::newRow("asked, Ja/Nein/Abbrechen") << false << int(Buttons::YesNoCancel) << 3 << int(Answer::Yes);
    QTest::newRow("open, Ja/Nein/Abbrechen") << true << int(Buttons::YesNoCancel) << 3 << int(Answer::Yes);
    // An OK that stores, open while "Abbrechen" is the box's way back.
    QTest::newRow("open, OK/Abbrechen") << true << int(Buttons::OKCancel) << 2 << int(Answer::OK);
}

// Whether the box is asked while nobody is there or was open, waiting for her, when the end came:
// it answers what its question names, never a rule by its buttons nor its default button, and what
// it said is kept.
void tst_Unattended::theEndGivesTheAnswerTheQuestionNames()
{
    QFETCH(bool, openWhenTheEndComes);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, unattended);
    MsgBoxRequest request;
    request.text = QStringLiteral("Wollen Sie die markierten Schüler wirklich löschen ?");
    request.buttons = Buttons(buttons);
    request.defaultButton = defaultButton;
    request.unattended = Answer(unattended);
    SessionEnds end;
    if (!openWhenTheEndComes)
        end.Now();
    QCOMPARE(int(end.WhileAsking(request)), unattended);
    QVERIFY(end.Began());
    QCOMPARE(Unattended::Said(), QStringList{request.text});
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_Unattended::aQuestionWithoutItsAnswerIsRefused_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("unattended");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Ja/Nein without one") << int(Buttons::YesNo) << 0 << true;
    QTest::newRow("Ja/Nein with Abbrechen, which it does not offer")
        << int(Buttons::YesNo) << int(Answer::Cancel) << true;
    QTest::newRow("Ja/Nein with Nein") << int(Buttons::YesNo) << int(Answer::No) << false;
    QTest::newRow("OK alone needs none") << int(Buttons::OKOnly) << 0 << false;
}

// A question that does not say what the end answers ends the test run that meets it, with its text:
// no call site can be missed by the tests that reach it.
void tst_Unattended::aQuestionWithoutItsAnswerIsRefused()
{
    QFETCH(int, buttons);
    QFETCH(int, unattended);
    QFETCH(bool, refused);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::number(buttons), QString::number(unattended)});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray err = child.readAllStandardError();
    const QByteArray out = child.readAllStandardOutput();
    if (refused) {
        QVERIFY2(!out.contains("beantwortet"), out.constData());
        QVERIFY2(err.contains("Wollen Sie die Klasse wirklich l"), err.constData());
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(out.contains("beantwortet"), err.constData());
    }
}

// What the boxes said while nobody was there goes to the error output with its lines as the box shows
// them: two sentences that a lone CR sets apart stay apart wherever the output is read.
void tst_Unattended::whatTheBoxesSaidKeepsItsLines()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("said"),
                 QStringLiteral("Die aktuellen Daten werden überschrieben.||Wollen Sie das wirklich ?")});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("überschrieben.\n\nWollen Sie")) && !err.contains(QLatin1Char('\r')),
             qPrintable(err));
}

KALMORA_TEST_MAIN_WITH_CHILD(tst_Unattended, childMain)
#include "tst_Unattended.moc"
