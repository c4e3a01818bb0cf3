#include "platform/forms/EndOfWindows.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ProgressPump.h"
#include "platform/forms/Unattended.h"
#include "support/TestMain.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A window in which she typed. Its close asks while it holds what she typed, and nobody's answer is to
// stay; the end asks it to store first: stored, or given back where its store is refused.
class Typing : public QDialog, public forms::KeepsTyped {
public:
    Typing(const QString& title, QStringList& log, bool refused) : m_log(log), m_refused(refused)
    {
        setWindowTitle(title);
    }
    QList<forms::TypedPart> StoreAtEnd() override
    {
        m_log << QStringLiteral("speichert ") + windowTitle();
        if (!std::exchange(m_changed, false) || !m_refused)
            return {};
        return {{{QStringLiteral("Klasse 3a")}, {{QStringLiteral("Name"), QStringLiteral("getippt")}}}};
    }
    void reject() override
    {
        m_log << QStringLiteral("schließt ") + windowTitle();
        if (!m_changed)
            QDialog::reject();
    }

private:
    QStringList& m_log;
    bool m_refused;
    bool m_changed = true;
};

// A dialog whose close is refused whatever is asked: nobody's answer kept it open.
class Staying : public QDialog {
public:
    void reject() override {}
};

// The end's rounds as the main window runs them: each time a loop is about to wait, and on a timer.
class Rounds {
public:
    explicit Rounds(forms::EndOfWindows& end) : m_end(end)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_free = m_end.Step(false) || m_free; });
        m_timer.start();
        m_blocks = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &m_timer,
            [this] { m_free = m_end.Step(true) || m_free; }, Qt::DirectConnection);
        m_end.Step(false);
    }
    ~Rounds() { QObject::disconnect(m_blocks); }
    bool Free() const { return m_free; }

private:
    forms::EndOfWindows& m_end;
    QTimer m_timer;
    QMetaObject::Connection m_blocks;
    bool m_free = false;
};

} // namespace

class tst_EndOfWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Everything open runs a loop of its own, one within the other: a dialog whose close is refused, a
    // window in which she typed, another one, and a button's drop-down menu. The end closes them
    // innermost first, one a round, each window in which she typed asked to store before it closes,
    // and each loop returns to the code that opened it: the menu with no choice, each dialog as
    // rejected, the one that refused hidden all the same. What a window could not store is collected
    // under its title; the end's loop is free only once everything is closed.
    void everyLoopIsClosedInnermostFirst()
    {
        const forms::Unattended nobody;
        forms::EndOfWindows end;
        std::optional<Rounds> rounds;
        QStringList log;
        Staying outer;
        outer.setWindowTitle(QStringLiteral("Bleibt"));
        Typing middle(QStringLiteral("Schuldaten"), log, true);
        Typing inner(QStringLiteral("Optionen"), log, false);
        QToolButton button(&inner);
        QMenu menu(&button);
        menu.addAction(QStringLiteral("Nach Namen"));
        button.setMenu(&menu);
        button.setPopupMode(QToolButton::MenuButtonPopup);
        int middleResult = -1;
        int innerResult = -1;
        bool menuReturned = false;
        QTimer::singleShot(0, &outer, [&] {
            QTimer::singleShot(0, &middle, [&] {
                QTimer::singleShot(0, &inner, [&] {
                    QTimer::singleShot(0, &menu, [&] {
                        QVERIFY(QApplication::activePopupWidget() == &menu);
                        rounds.emplace(end);
                    });
                    button.showMenu();
                    menuReturned = true;
                    log << QStringLiteral("Menü zu");
                });
                innerResult = inner.exec();
            });
            middleResult = middle.exec();
        });
        outer.exec();
        QVERIFY(menuReturned);
        QCOMPARE(innerResult, int(QDialog::Rejected));
        QCOMPARE(middleResult, int(QDialog::Rejected));
        QVERIFY(!outer.isVisible());
        QCOMPARE(log,
                 (QStringList{QStringLiteral("Menü zu"), QStringLiteral("speichert Optionen"),
                              QStringLiteral("schließt Optionen"), QStringLiteral("speichert Schuldaten"),
                              QStringLiteral("schließt Schuldaten")}));
        QCOMPARE(end.Typed().size(), 1);
        QCOMPARE(end.Typed().first().title, QStringLiteral("Schuldaten"));
        QCOMPARE(end.Typed().first().parts.first().fields.first().value, QStringLiteral("getippt"));
        QTRY_VERIFY(rounds->Free());
    }

    // A step on its way lets the loop run inside a dialog's handler: the end closes nothing under it,
    // however many rounds come, and closes the dialog once the step is done.
    void aStepOnItsWayIsWaitedFor()
    {
        const forms::Unattended nobody;
        forms::EndOfWindows end;
        std::optional<Rounds> rounds;
        QDialog dialog;
        bool openAllAlong = true;
        QTimer::singleShot(0, &dialog, [&] {
            // The end comes while the step lets the loop run, as a signal's note is read then.
            QTimer::singleShot(0, [&] { rounds.emplace(end); });
            forms::ProgressPump pump(0);
            while (!rounds || end.RoundsWaited() < 20) {
                pump.Tick();
                openAllAlong = openAllAlong && dialog.isVisible();
            }
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(openAllAlong);
        QVERIFY(end.RoundsWaited() >= 20);
    }

    // A dialog a test's driver runs stands for its own loop: the end closes it as it closes one in its
    // own loop, and the loop is not free while the driver runs, whatever it lets run.
    void aDrivenDialogCountsAsItsOwnLoop()
    {
        forms::EndOfWindows end;
        bool freeInside = true;
        bool closed = false;
        const forms::ScopedAnswerer driver([&](QDialog& d) {
            freeInside = end.Step(true);
            closed = !d.isVisible();
            freeInside = freeInside || end.Step(true);
        });
        QDialog dialog;
        QCOMPARE(forms::Exec(dialog), int(QDialog::Rejected));
        QVERIFY(closed);
        QVERIFY(!freeInside);
        QVERIFY(end.Step(false));
    }
};

KALMORA_TEST_MAIN(tst_EndOfWindows)
#include "tst_EndOfWindows.moc"
