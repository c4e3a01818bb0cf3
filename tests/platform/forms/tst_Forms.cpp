#include "platform/forms/Help.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace forms;

class tst_Forms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answererReceivesTheRequest();
    void messageBoxShowsGermanButtons_data();
    void messageBoxShowsGermanButtons();
    void escapeNeverAnswersNo_data();
    void escapeNeverAnswersNo();
    void messageBoxTextIsPlain();
    void beepReachesTheListener();
    void execReturnsWhatTheDriverChose();
    void scopedAnswererRestoresThePrevious();
    void twipsAre15PerPixelAt96Dpi();
    void postClickRunsLater();
    void waitCursorNests();
    void helpWithoutFolderDoesNothing();
    void helpFindsTopicPage();
    void progressPumpRunsTheLoopAtMostEveryInterval();
};

void tst_Forms::answererReceivesTheRequest()
{
    QList<MsgBoxRequest> asked;
    ScopedAnswerer answer([&](const MsgBoxRequest& r) {
        asked.append(r);
        return Answer::No;
    });
    const Answer a = MsgBox(QStringLiteral("Zeugnis speichern?"), Buttons::YesNoCancel, Icon::Question,
                            QStringLiteral("Zeugnis unvollständig"), 2);
    QCOMPARE(a, Answer::No);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QStringLiteral("Zeugnis speichern?"));
    QCOMPARE(asked[0].title, QStringLiteral("Zeugnis unvollständig"));
    QCOMPARE(asked[0].buttons, Buttons::YesNoCancel);
    QCOMPARE(asked[0].icon, Icon::Question);
    QCOMPARE(asked[0].defaultButton, 2);
}

void tst_Forms::messageBoxShowsGermanButtons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("qtIcon");
    QTest::addColumn<int>("lastAnswer"); // the answer of the last button, which the driver clicks
    QTest::newRow("ok") << int(Buttons::OKOnly) << QStringList{"OK"} << 1 << int(Icon::Critical)
                        << int(QMessageBox::Critical) << int(Answer::OK);
    QTest::newRow("ok cancel") << int(Buttons::OKCancel) << QStringList{"OK", "Abbrechen"} << 2
                               << int(Icon::Exclamation) << int(QMessageBox::Warning) << int(Answer::Cancel);
    QTest::newRow("yes no cancel") << int(Buttons::YesNoCancel) << QStringList{"Ja", "Nein", "Abbrechen"} << 3
                                   << int(Icon::Question) << int(QMessageBox::Question)
                                   << int(Answer::Cancel);
    QTest::newRow("yes no") << int(Buttons::YesNo) << QStringList{"Ja", "Nein"} << 1 << int(Icon::Information)
                            << int(QMessageBox::Information) << int(Answer::No);
    QTest::newRow("retry cancel") << int(Buttons::RetryCancel) << QStringList{"Wiederholen", "Abbrechen"} << 1
                                  << int(Icon::None) << int(QMessageBox::NoIcon) << int(Answer::Cancel);
}

// Without an answerer the real message box is built and goes to the dialog driver: what the user
// would see.
void tst_Forms::messageBoxShowsGermanButtons()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    QFETCH(int, defaultButton);
    QFETCH(int, icon);
    QFETCH(int, qtIcon);
    QFETCH(int, lastAnswer);

    QStringList seen;
    QString title;
    QString defaultText;
    int seenIcon = -1;
    ScopedAnswerer drive([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        QVERIFY(box);
        title = box->windowTitle();
        seenIcon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.append(b->text());
        defaultText = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == texts.constLast())
                b->click();
        }
    });
    const Answer a =
        MsgBox(QStringLiteral("Text"), Buttons(buttons), Icon(icon), QStringLiteral("Titel"), defaultButton);
    std::sort(seen.begin(), seen.end());
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(seen, expected);
    QCOMPARE(title, QStringLiteral("Titel"));
    QCOMPARE(defaultText, texts.at(defaultButton - 1));
    QCOMPARE(seenIcon, qtIcon);
    QCOMPARE(int(a), lastAnswer);
}

void tst_Forms::escapeNeverAnswersNo_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("answer");
    QTest::newRow("Ja/Nein: Escape does nothing") << int(Buttons::YesNo) << false << int(Answer::Yes);
    QTest::newRow("Abbrechen/Wiederholen/Ignorieren")
        << int(Buttons::AbortRetryIgnore) << false << int(Answer::Retry);
    QTest::newRow("Ja/Nein/Abbrechen: Escape cancels")
        << int(Buttons::YesNoCancel) << true << int(Answer::Cancel);
    QTest::newRow("OK/Abbrechen") << int(Buttons::OKCancel) << true << int(Answer::Cancel);
}

void tst_Forms::escapeNeverAnswersNo()
{
    QFETCH(int, buttons);
    QFETCH(bool, closes);
    QFETCH(int, answer);
    bool closedByEscape = false;
    ScopedAnswerer drive([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        QTest::keyClick(box, Qt::Key_Escape);
        d.close();
        closedByEscape = !box->isVisible();
        if (box->isVisible()) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String("Ja") || b->text() == QLatin1String("Wiederholen"))
                    b->click();
        }
    });
    QCOMPARE(int(MsgBox(QStringLiteral("Änderungen übernehmen?"), Buttons(buttons))), answer);
    QCOMPARE(closedByEscape, closes);
}

void tst_Forms::messageBoxTextIsPlain()
{
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    ScopedAnswerer drive([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        format = box->textFormat();
        shown = box->text();
        d.reject();
    });
    const QString name = QStringLiteral("<b>Anna</b> & <i>Co</i>");
    QCOMPARE(MsgBox(name), Answer::OK); // Escape on a lone OK means OK
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, name);

    // Messages written with lone carriage returns still break their lines.
    MsgBox(QStringLiteral("Zeile 1\rZeile 2\r\nZeile 3\nZeile 4"));
    QCOMPARE(shown, QStringLiteral("Zeile 1\nZeile 2\nZeile 3\nZeile 4"));
}

void tst_Forms::beepReachesTheListener()
{
    int beeps = 0;
    {
        ScopedBeepListener listen([&] { ++beeps; });
        Beep();
        Beep();
    }
    Beep(); // the system's again
    QCOMPARE(beeps, 2);
}

void tst_Forms::execReturnsWhatTheDriverChose()
{
    QDialog dlg;
    bool visibleWhenDriven = false;
    {
        ScopedAnswerer drive([&](QDialog& d) {
            visibleWhenDriven = d.isVisible();
            d.accept();
        });
        QCOMPARE(Exec(dlg), int(QDialog::Accepted));
    }
    QVERIFY(visibleWhenDriven);
    QVERIFY(!dlg.isVisible());

    // A driver that leaves the dialog open: it is closed as cancelled.
    ScopedAnswerer leave([](QDialog&) {});
    QCOMPARE(Exec(dlg), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

void tst_Forms::scopedAnswererRestoresThePrevious()
{
    ScopedAnswerer outer([](const MsgBoxRequest&) { return Answer::Yes; });
    {
        ScopedAnswerer inner([](const MsgBoxRequest&) { return Answer::No; });
        QCOMPARE(MsgBox(QStringLiteral("?"), Buttons::YesNo), Answer::No);
    }
    QCOMPARE(MsgBox(QStringLiteral("?"), Buttons::YesNo), Answer::Yes);
}

void tst_Forms::twipsAre15PerPixelAt96Dpi()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->logicalDotsPerInchX(), 96.0);
    QCOMPARE(TwipsPerPixelX(), 15.0);
    QCOMPARE(TwipsPerPixelY(), 15.0);
    QCOMPARE(ScreenWidthTwips(), screen->geometry().width() * 15.0);
    QCOMPARE(ScreenHeightTwips(), screen->geometry().height() * 15.0);
    QCOMPARE(TwipsToPixelsX(1200), 80);
    QCOMPARE(TwipsToPixelsY(345), 23);
    QCOMPARE(PixelsToTwipsX(80), 1200.0);
}

void tst_Forms::postClickRunsLater()
{
    QPushButton button;
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    PostClick(&button);
    QCOMPARE(clicks, 0); // the caller's handler finishes first
    QTRY_COMPARE(clicks, 1);

    QLabel label;
    label.show();
    struct Counter : QObject {
        int presses = 0, releases = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            presses += e->type() == QEvent::MouseButtonPress;
            releases += e->type() == QEvent::MouseButtonRelease;
            return false;
        }
    } counter;
    label.installEventFilter(&counter);
    PostClick(&label);
    QCOMPARE(counter.presses, 0);
    QTRY_COMPARE(counter.releases, 1);
    QCOMPARE(counter.presses, 1);
}

void tst_Forms::waitCursorNests()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        WaitCursor outer;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            WaitCursor inner;
        }
        QVERIFY(QGuiApplication::overrideCursor());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_Forms::helpWithoutFolderDoesNothing()
{
    QVERIFY(HelpFolder().isEmpty());
    QVERIFY(HelpPage(QStringLiteral("frm_CritError")).isEmpty());
    QVERIFY(!ShowHelp(QStringLiteral("frm_CritError")));
}

void tst_Forms::helpFindsTopicPage()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/help");
    QVERIFY(QDir().mkpath(folder));
    auto write = [&](const QString& name) {
        QFile f(folder + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    };
    write(QStringLiteral("frmLogin.html"));
    QCOMPARE(HelpFolder(), QDir::cleanPath(folder));
    QCOMPARE(HelpPage(QStringLiteral("frmLogin")), folder + QStringLiteral("/frmLogin.html"));
    // No start page yet: a topic without a page shows nothing.
    QVERIFY(HelpPage(QStringLiteral("frmKlaFas")).isEmpty());
    write(QStringLiteral("index.html"));
    QCOMPARE(HelpPage(QStringLiteral("frmKlaFas")), folder + QStringLiteral("/index.html"));
    QCOMPARE(HelpPage(QString()), folder + QStringLiteral("/index.html"));
    // A topic cannot reach outside the folder.
    QCOMPARE(HelpPage(QStringLiteral("../frmLogin")), folder + QStringLiteral("/index.html"));
    QDir(folder).removeRecursively();
}

void tst_Forms::progressPumpRunsTheLoopAtMostEveryInterval()
{
    // A queued call stands for a paint the operation waits for.
    int delivered = 0;
    ProgressPump pump(50);
    QMetaObject::invokeMethod(
        qApp, [&] { ++delivered; }, Qt::QueuedConnection);
    QVERIFY(pump.Tick());
    QCOMPARE(delivered, 1);
    QMetaObject::invokeMethod(
        qApp, [&] { ++delivered; }, Qt::QueuedConnection);
    QVERIFY(!pump.Tick()); // within the interval the loop does not run
    QCOMPARE(delivered, 1);
    QTest::qWait(60);
    QCOMPARE(delivered, 2);
    QVERIFY(pump.Tick());
}

KALMORA_TEST_MAIN(tst_Forms)
#include "tst_Forms.moc"
