#include "platform/forms/CommandIcon.h"
#include "platform/forms/Help.h"
#include "platform/forms/KeyboardRules.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/forms/WindowRules.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace forms;

namespace {

// Holds back what the window system tells of every window while it lives, as before a window manager
// has framed a new window.
class HeldReports : public QObject {
public:
    HeldReports() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldReports() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        return watched->isWindowType() &&
               (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose);
    }
};

} // namespace

class tst_Forms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First: no test before it has asked for the rules.
    void rulesOnlyWhenInstalled();
    void answererReceivesTheRequest();
    void untitledMessageShowsTheProgramsTitle();
    void messageBoxShowsGermanButtons_data();
    void messageBoxShowsGermanButtons();
    void escapeNeverAnswersNo_data();
    void escapeNeverAnswersNo();
    void messageBoxTextIsPlain();
    void boxWithoutAWindowComesToTheFront();
    void beepReachesTheListener();
    void execReturnsWhatTheDriverChose();
    void scopedAnswererRestoresThePrevious();
    void twipsAre15PerPixelAt96Dpi();
    void postClickRunsLater();
    void waitCursorNests();
    void helpWithoutFolderSaysSo();
    void helpFindsTopicPage();
    void progressPumpRunsTheLoopAtMostEveryInterval();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void altNeverTypesIntoAField_data();
    void altNeverTypesIntoAField();
    void windowOpensWholeOnItsScreen_data();
    void windowOpensWholeOnItsScreen();
    void rulesFitEveryWindowAsItShows_data();
    void rulesFitEveryWindowAsItShows();
    void rulesFitAWindowAgainOnceFramed_data();
    void rulesFitAWindowAgainOnceFramed();
    void scrolledDialogKeepsItsTabOrder();
    void longMessageShowsWhole();
    void closedDialogGivesTheActivationBack_data();
    void closedDialogGivesTheActivationBack();
    void commandPictureFromTheDesktopElseTheProgram_data();
    void commandPictureFromTheDesktopElseTheProgram();
};

// The window and keyboard rules shape every window once they are on the application, so they come
// only when the program (or a test) installs them: before, Enter on a button that is not the
// default does not click it; after, it does.
void tst_Forms::rulesOnlyWhenInstalled()
{
    QDialog dialog;
    auto* button = new QPushButton(QStringLiteral("Hinzufügen"), &dialog);
    button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(button);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks, 0);
    QVERIFY(!qApp->findChild<QObject*>(QStringLiteral("kalmoraWindowRules"), Qt::FindDirectChildrenOnly));
    InstallKeyboardRules();
    InstallWindowRules();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    QVERIFY(qApp->findChild<QObject*>(QStringLiteral("kalmoraWindowRules"), Qt::FindDirectChildrenOnly));
}

void tst_Forms::answererReceivesTheRequest()
{
    QList<MsgBoxRequest> asked;
    ScopedAnswerer answer([&](const MsgBoxRequest& r) {
        asked.append(r);
        return Answer::No;
    });
    const Answer a = MsgBox(QStringLiteral("Zeugnis speichern?"), Buttons::YesNoCancel, Icon::Question,
                            QStringLiteral("Zeugnis unvollständig"), 2, Answer::Yes);
    QCOMPARE(a, Answer::No);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QStringLiteral("Zeugnis speichern?"));
    QCOMPARE(asked[0].title, QStringLiteral("Zeugnis unvollständig"));
    QCOMPARE(asked[0].buttons, Buttons::YesNoCancel);
    QCOMPARE(asked[0].icon, Icon::Question);
    QCOMPARE(asked[0].defaultButton, 2);
    QCOMPARE(asked[0].unattended, std::optional<Answer>(Answer::Yes));
}

// A message without a title of its own shows the program's name, to the user and to a test's
// answerer alike; never the toolkit's application name.
void tst_Forms::untitledMessageShowsTheProgramsTitle()
{
    QString shown;
    {
        ScopedAnswerer drive([&](QDialog& d) {
            shown = d.windowTitle();
            d.reject();
        });
        MsgBox(QStringLiteral("Die Daten wurden gesichert."));
    }
    QCOMPARE(shown, QStringLiteral("OVX Kalmora"));
    QString asked;
    ScopedAnswerer answer([&](const MsgBoxRequest& r) {
        asked = r.title;
        return Answer::OK;
    });
    MsgBox(QStringLiteral("Die Daten wurden gesichert."), Buttons::OKOnly, Icon::Information);
    QCOMPARE(asked, QStringLiteral("OVX Kalmora"));
    MsgBox(QStringLiteral("Die Daten wurden gesichert."), Buttons::OKOnly, Icon::Information,
           QStringLiteral("Datensicherung"));
    QCOMPARE(asked, QStringLiteral("Datensicherung"));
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
    const Answer a = MsgBox(QStringLiteral("Text"), Buttons(buttons), Icon(icon), QStringLiteral("Titel"),
                            defaultButton, Answer(lastAnswer));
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
    QCOMPARE(int(MsgBox(QStringLiteral("Änderungen übernehmen?"), Buttons(buttons), Icon::None, QString(), 1,
                        Answer(answer))),
             answer);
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

// A box with no window of the program open (a start's refusal while a colleague's program has the
// screen) comes to the front and stays there: the window system would put it behind the window in
// front. A box over the program's active window stands over that window, as every dialog does.
void tst_Forms::boxWithoutAWindowComesToTheFront()
{
    Qt::WindowFlags flags;
    QWindow* transientParent = nullptr;
    bool activated = false;
    ScopedAnswerer drive([&](QDialog& d) {
        flags = d.windowFlags();
        transientParent = d.windowHandle() ? d.windowHandle()->transientParent() : nullptr;
        activated = QTest::qWaitForWindowActive(&d);
        d.reject();
    });
    QVERIFY(!QApplication::activeWindow());
    MsgBox(QStringLiteral("Kalmora läuft bereits."));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(activated);

    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    MsgBox(QStringLiteral("Gespeichert."));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(transientParent, window.windowHandle());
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
        QCOMPARE(MsgBox(QStringLiteral("?"), Buttons::YesNo, Icon::None, QString(), 1, Answer::No),
                 Answer::No);
    }
    QCOMPARE(MsgBox(QStringLiteral("?"), Buttons::YesNo, Icon::None, QString(), 1, Answer::No), Answer::Yes);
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

void tst_Forms::helpWithoutFolderSaysSo()
{
    QList<MsgBoxRequest> asked;
    ScopedAnswerer answer([&](const MsgBoxRequest& r) {
        asked.append(r);
        return Answer::OK;
    });
    QVERIFY(HelpFolder().isEmpty());
    QVERIFY(HelpPage(QStringLiteral("frm_CritError")).isEmpty());
    QVERIFY(!ShowHelp(QStringLiteral("frm_CritError")));
    // One sentence, never silence: the teacher learns that this edition has no help pages.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].text, QStringLiteral("Die Hilfeseiten sind nicht Teil dieser Ausgabe von Kalmora."));
    QCOMPARE(asked[0].buttons, Buttons::OKOnly);
    QCOMPARE(asked[0].icon, Icon::Information);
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
    const auto paint = [&] {
        QMetaObject::invokeMethod(
            qApp, [&] { ++delivered; }, Qt::QueuedConnection);
    };
    // Within the interval the loop does not run: an interval that no busy machine outlasts between
    // two ticks.
    ProgressPump pump(3600 * 1000);
    paint();
    QVERIFY(pump.Tick());
    QCOMPARE(delivered, 1);
    paint();
    QVERIFY(!pump.Tick());
    QCOMPARE(delivered, 1);
    // Once the interval has passed (slept through without the loop), the next tick runs it.
    ProgressPump soon(50);
    QVERIFY(soon.Tick());
    QCOMPARE(delivered, 2);
    paint();
    QTest::qSleep(60);
    QCOMPARE(delivered, 2);
    QVERIFY(soon.Tick());
    QCOMPARE(delivered, 3);
}

// A dialog with a field, "&Ok" as its default button and two buttons that are not: Enter clicks the
// focused button; with the focus in the field it goes to "&Ok"; a button's own key rule is its own.
void tst_Forms::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("Abbrechen, Return") << "cmdCancel" << int(Qt::Key_Return) << "cmdCancel";
    QTest::newRow("Hinzufügen, keypad Enter") << "cmdAdd" << int(Qt::Key_Enter) << "cmdAdd";
    QTest::newRow("Ok itself") << "cmdOk" << int(Qt::Key_Return) << "cmdOk";
    QTest::newRow("the field: the default button") << "txtName" << int(Qt::Key_Return) << "cmdOk";
    QTest::newRow("Abbrechen, Space as ever") << "cmdCancel" << int(Qt::Key_Space) << "cmdCancel";
}

void tst_Forms::enterClicksTheFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, clicked);
    // Installed as the application started; asking again adds no second rule (one click per key).
    InstallKeyboardRules();
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("txtName"));
    QStringList pressed;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    for (const char* name : {"cmdAdd", "cmdOk", "cmdCancel"}) {
        auto* b = new QPushButton(QString::fromLatin1(name), &dialog);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->objectName(); });
    }
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->setDefault(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* target = dialog.findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(pressed, QStringList{clicked});

    // A window that is no dialog follows the same rule.
    QWidget window;
    QPushButton button(&window);
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    // A disabled button takes nothing.
    button.setEnabled(false);
    QTest::keyClick(&button, Qt::Key_Return);
    QCOMPARE(clicks, 1);
}

// Alt with a letter (a menu without that mnemonic) types nothing into any kind of field; AltGr, as
// its own modifier or as Ctrl+Alt, and plain keys type as ever.
void tst_Forms::altNeverTypesIntoAField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("typed");
    for (const char* kind : {"line", "rich", "plain", "spin"}) {
        const QString c = QStringLiteral("7");
        QTest::addRow("%s, Alt", kind) << kind << int(Qt::AltModifier) << c << QString();
        QTest::addRow("%s, Alt+Shift", kind)
            << kind << int(Qt::AltModifier | Qt::ShiftModifier) << c << QString();
        if (QByteArray(kind) != "spin")
            QTest::addRow("%s, plain", kind) << kind << int(Qt::NoModifier) << c << c;
    }
    QTest::newRow("line, AltGr @") << "line" << int(Qt::GroupSwitchModifier) << "@"
                                   << "@";
    QTest::newRow("line, Ctrl+Alt €") << "line" << int(Qt::ControlModifier | Qt::AltModifier) << "€"
                                      << "€";
    QTest::newRow("rich, AltGr {") << "rich" << int(Qt::GroupSwitchModifier) << "{"
                                   << "{";
}

void tst_Forms::altNeverTypesIntoAField()
{
    QFETCH(QString, kind);
    QFETCH(int, modifiers);
    QFETCH(QString, character);
    QFETCH(QString, typed);
    std::unique_ptr<QWidget> field;
    std::function<QString()> text;
    if (kind == QLatin1String("line")) {
        auto* e = new QLineEdit;
        field.reset(e);
        text = [e] { return e->text(); };
    } else if (kind == QLatin1String("rich")) {
        auto* e = new QTextEdit;
        field.reset(e);
        text = [e] { return e->toPlainText(); };
    } else if (kind == QLatin1String("plain")) {
        auto* e = new QPlainTextEdit;
        field.reset(e);
        text = [e] { return e->toPlainText(); };
    } else {
        auto* e = new QSpinBox;
        e->setRange(0, 99999);
        field.reset(e);
        text = [e] { return e->text(); };
    }
    field->show();
    field->setFocus();
    const QString before = text();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::KeyboardModifiers(modifiers), character);
    QApplication::sendEvent(field.get(), &press);
    QCOMPARE(text(), before + typed);
}

// A window placed or sized for another screen opens whole on this one, frame included; one that fits
// keeps its place and size. FitOnScreen is what windows that place themselves call as they show. Rows are
// given in parts of the usable area, so they hold on any screen.
void tst_Forms::windowOpensWholeOnItsScreen_data()
{
    QTest::addColumn<QRectF>("asked"); // x, y, width, height as parts of the area
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("kept");
    QTest::newRow("fits") << QRectF(0.1, 0.1, 0.5, 0.4) << false << true;
    QTest::newRow("runs off the bottom") << QRectF(0.2, 0.72, 0.35, 0.4) << true << false;
    QTest::newRow("left of and above the screen") << QRectF(-0.3, -0.2, 0.5, 0.5) << false << false;
    // The preview's size on a smaller screen, or a place stored on a larger one.
    QTest::newRow("larger than the screen") << QRectF(0.0, 0.0, 1.25, 1.1) << false << false;
    QTest::newRow("stored on a larger screen") << QRectF(1.4, 0.9, 0.5, 0.5) << false << false;
}

void tst_Forms::windowOpensWholeOnItsScreen()
{
    QFETCH(QRectF, asked);
    QFETCH(bool, fixedSize);
    QFETCH(bool, kept);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect area = owner.screen()->availableGeometry();
    const QRect rect(area.x() + qRound(asked.x() * area.width()),
                     area.y() + qRound(asked.y() * area.height()), qRound(asked.width() * area.width()),
                     qRound(asked.height() * area.height()));
    QDialog window(&owner);
    window.setMinimumSize(50, 50);
    if (fixedSize)
        window.setFixedSize(rect.size());
    else
        window.resize(rect.size());
    window.move(rect.topLeft());
    FitOnScreen(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    if (kept) {
        QCOMPARE(window.pos(), rect.topLeft());
        QCOMPARE(window.size(), rect.size());
    }
    // Whatever must give way, the window stays as large as it may be.
    QCOMPARE(window.width(), std::min(rect.width(), area.width() - (frame.width() - window.width())));
    QCOMPARE(window.height(), std::min(rect.height(), area.height() - (frame.height() - window.height())));
}

// The window rules fit every dialog as it shows, whatever its own code did: one placed inside the
// screen keeps its place, one placed past an edge opens whole, and one laid out for a larger screen
// scrolls its content within the screen, its buttons reached by scrolling.
void tst_Forms::rulesFitEveryWindowAsItShows_data()
{
    QTest::addColumn<QRectF>("asked"); // x, y, width, height as parts of the area
    QTest::addColumn<bool>("tall");    // its fields alone are taller than the screen
    QTest::addColumn<bool>("kept");
    QTest::newRow("inside") << QRectF(0.1, 0.1, 0.5, 0.4) << false << true;
    QTest::newRow("past the bottom right") << QRectF(0.7, 0.8, 0.5, 0.4) << false << false;
    QTest::newRow("laid out for a larger screen") << QRectF(0.1, 0.1, 0.5, 0.4) << true << false;
}

void tst_Forms::rulesFitEveryWindowAsItShows()
{
    QFETCH(QRectF, asked);
    QFETCH(bool, tall);
    QFETCH(bool, kept);
    InstallWindowRules();
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect area = owner.screen()->availableGeometry();
    const QRect rect(area.x() + qRound(asked.x() * area.width()),
                     area.y() + qRound(asked.y() * area.height()), qRound(asked.width() * area.width()),
                     qRound(asked.height() * area.height()));
    QDialog dialog(&owner);
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QPlainTextEdit(&dialog);
    if (tall)
        field->setMinimumHeight(area.height() + 100);
    layout->addWidget(field);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    layout->addWidget(ok);
    dialog.resize(rect.size());
    dialog.move(rect.topLeft());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    if (kept) {
        QCOMPARE(dialog.pos(), rect.topLeft());
        QCOMPARE(dialog.size(), rect.size());
    }
    auto* scroll = dialog.findChild<QScrollArea*>();
    QCOMPARE(scroll != nullptr, tall);
    if (scroll)
        scroll->ensureWidgetVisible(ok);
    QTRY_VERIFY(area.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    // The fields stay the dialog's own.
    QCOMPARE(field->window(), &dialog);
}

// A window manager frames a window only after it shows and puts the frame where it likes, while the
// window's own code placed it with a frame guessed from other windows. Once the window system reports
// the framed window, a frame past the screen's edge is moved in whole; one inside keeps its place.
// Later moves are the user's: a window she pulls half past an edge stays there.
void tst_Forms::rulesFitAWindowAgainOnceFramed_data()
{
    QTest::addColumn<Qt::WindowType>("type");
    QTest::addColumn<QPointF>("framed"); // where the frame is put, as parts of the area
    QTest::addColumn<bool>("kept");
    QTest::newRow("dialog inside") << Qt::Dialog << QPointF(0.2, 0.2) << true;
    QTest::newRow("window past the bottom") << Qt::Window << QPointF(0.2, 0.8) << false;
    QTest::newRow("tool window past the bottom right") << Qt::Tool << QPointF(0.8, 0.9) << false;
}

void tst_Forms::rulesFitAWindowAgainOnceFramed()
{
    QFETCH(Qt::WindowType, type);
    QFETCH(QPointF, framed);
    QFETCH(bool, kept);
    InstallWindowRules();
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect area = owner.screen()->availableGeometry();
    QWidget window(&owner, type);
    const QSize size(area.width() / 3, area.height() / 3);
    window.resize(size);
    {
        // The window manager has not framed the window yet: the window system says nothing of it.
        HeldReports held;
        window.show();
        QCoreApplication::processEvents();
    }
    const auto reported = [&window](const QPoint& corner) {
        window.windowHandle()->setFramePosition(corner);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    // The window system's first report on the framed window.
    const QPoint corner(area.x() + qRound(framed.x() * area.width()),
                        area.y() + qRound(framed.y() * area.height()));
    reported(corner);
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    QCOMPARE(frame.topLeft() == corner, kept);
    QCOMPARE(window.size(), size);
    const QPoint pulled(area.right() - frame.width() / 2, area.bottom() - frame.height() / 2);
    reported(pulled);
    QCOMPARE(window.frameGeometry().topLeft(), pulled);
}

// The scroll area that the rules give a dialog laid out for a larger screen is no field of it: the
// dialog's first field has the focus as it opens, and Tab goes from field to field without a stop on
// the scroll area.
void tst_Forms::scrolledDialogKeepsItsTabOrder()
{
    InstallWindowRules();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new QLineEdit(&dialog);
    auto* tall = new QLineEdit(&dialog);
    tall->setMinimumHeight(QGuiApplication::primaryScreen()->availableGeometry().height() + 100);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(tall), static_cast<QWidget*>(ok)})
        layout->addWidget(w);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.findChild<QScrollArea*>());
    QCOMPARE(QApplication::focusWidget(), first);
    QList<QWidget*> stops;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    QCOMPARE(stops, (QList<QWidget*>{tall, ok, first}));
}

// A modal dialog or message box that closes hands the activation back to the window it was opened
// over, and the keyboard focus is where it was: a window manager that does not would leave the main
// window's menus deaf until a click.
void tst_Forms::closedDialogGivesTheActivationBack_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("dialog over the window") << false;
    QTest::newRow("message over a dialog over the window") << true;
}

void tst_Forms::closedDialogGivesTheActivationBack()
{
    QFETCH(bool, nested);
    InstallWindowRules();
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QDialog dialog(&window);
    auto* dialogField = new QLineEdit(&dialog);
    bool dialogActiveAgain = !nested;
    ScopedAnswerer driver([&](QDialog& d) {
        QTRY_COMPARE(QApplication::activeWindow(), &d);
        if (nested && &d == &dialog) {
            dialogField->setFocus();
            QDialog message(&dialog);
            Exec(message);
            QTRY_COMPARE(QApplication::activeWindow(), &dialog);
            QCOMPARE(QApplication::focusWidget(), dialogField);
            dialogActiveAgain = true;
        }
        d.reject();
    });
    Exec(dialog);
    QVERIFY(dialogActiveAgain);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), field);
}

// A toolbar button shows the desktop's picture of its command where the desktop's theme has one,
// else the program's own; never none, also where the desktop names no theme.
void tst_Forms::commandPictureFromTheDesktopElseTheProgram_data()
{
    QTest::addColumn<QString>("desktopTheme"); // empty: the desktop names none
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("desktops"); // the desktop's picture, else the program's own
    QTest::newRow("no theme named") << ""
                                    << "edit-paste" << false;
    QTest::newRow("the desktop's theme has it") << "Schreibtisch"
                                                << "edit-copy" << true;
    QTest::newRow("the desktop's theme lacks it") << "Schreibtisch"
                                                  << "edit-paste" << false;
}

void tst_Forms::commandPictureFromTheDesktopElseTheProgram()
{
    QFETCH(QString, desktopTheme);
    QFETCH(QString, command);
    QFETCH(bool, desktops);
    // A desktop theme of one red "edit-copy" that inherits the base theme, as desktops' themes do.
    QTemporaryDir themes;
    QVERIFY(QDir().mkpath(themes.filePath(QStringLiteral("Schreibtisch/24x24/actions"))));
    QFile index(themes.filePath(QStringLiteral("Schreibtisch/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Schreibtisch\nInherits=hicolor\nDirectories=24x24/actions\n\n"
                "[24x24/actions]\nSize=24\nType=Fixed\n");
    index.close();
    QImage red(24, 24, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QVERIFY(red.save(themes.filePath(QStringLiteral("Schreibtisch/24x24/actions/edit-copy.png"))));
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths(QStringList(paths) << themes.path());
    QIcon::setThemeName(desktopTheme);
    const QImage shown = CommandIcon(command).pixmap(24, 24).toImage().convertToFormat(red.format());
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);

    const QImage own = QImage(QStringLiteral(":/icons/%1/24x24/actions/%2.png").arg(OwnIconTheme(), command))
                           .convertToFormat(red.format());
    QVERIFY(!own.isNull());
    QCOMPARE(shown, desktops ? red : own);
}

KALMORA_TEST_MAIN(tst_Forms)
// A message box with a long question (the take-over question of a locked data folder) wraps its
// text and shows whole: it is never put into a scroll area, nor shrunk below what its text needs.
void tst_Forms::longMessageShowsWhole()
{
    InstallWindowRules();
    QString text;
    for (int i = 0; i < 6; ++i)
        text +=
            QStringLiteral("Der Datenordner '/srv/kalmora/' ist seit dem 13.12.2026 um 18:56 Uhr für Kalmora "
                           "auf dem Computer „schul-pc-07“ vom Benutzerkonto „anna“ gesperrt. ");
    QMessageBox box(QMessageBox::Question, QStringLiteral("OVX Kalmora"), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.findChild<QScrollArea*>());
    QVERIFY2(box.width() >= 300 && box.height() >= 100,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    QVERIFY(box.screen()->availableGeometry().contains(box.geometry()));
}

#include "tst_Forms.moc"
