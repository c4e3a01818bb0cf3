#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "support/ErrorCatcher.h"
#include "support/EveryWindow.h"
#include "support/TestMain.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using EveryWindow::Factory;

// The fields of a window that the teacher can type or choose in: text fields, spin boxes,
// drop-down lists, lists and grids, in the order the window made them. The line edit of a
// drop-down list or a spin box counts with its owner; a drop-down list's popup is no field.
QList<QWidget*> Fields(QWidget& window)
{
    QList<QWidget*> fields;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || w->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget* owner = w->parentWidget();
        if (qobject_cast<QLineEdit*>(w) &&
            (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QAbstractItemView*>(w))
            fields << w;
    }
    return fields;
}

// Brings the pages that hold the field to the front, as the teacher clicks their tabs.
void Reach(QWidget* field, QWidget& window)
{
    for (QWidget* w = field; w && w != &window; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack || stack->currentWidget() == w)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

// Every dialog and window of the program, closed while the focus sits in one of its fields. The
// field's last signals as it loses the focus (editing finished, a corrected value, a selection) come
// while the window is being destroyed: they must reach none of its handlers. A sanitizer build sees
// any handler run on the half-destroyed window; every build sees one that asks or reports something.
class tst_WindowsClosedWithFocus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The class import takes its assistant from the library, as the program's start sets it.
    void initTestCase() { OVXKalmoImpKlasAss72::SetAssistantFactory(); }
    void closedWithFocusInEachField_data();
    void closedWithFocusInEachField();
};

void tst_WindowsClosedWithFocus::closedWithFocusInEachField_data()
{
    QTest::addColumn<Factory>("make");
    EveryWindow::AddRows();
}

void tst_WindowsClosedWithFocus::closedWithFocusInEachField()
{
    QFETCH(Factory, make);
    EveryWindow::World world;
    QStringList dialogs;
    ErrorCatcher errors(nullptr, [&](QDialog& d) { dialogs << NameOf(&d); });
    const auto open = [&] {
        std::unique_ptr<QWidget> window = make(world);
        window->show();
        window->activateWindow();
        return window;
    };
    // First with the focus where the window put it, then in each field.
    qsizetype count = 0;
    for (qsizetype i = -1; i < count; ++i) {
        std::unique_ptr<QWidget> window = open();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QString where = NameOf(window.get());
        if (i < 0) {
            count = Fields(*window).size();
        } else {
            QWidget* field = Fields(*window).value(i);
            QVERIFY(field);
            Reach(field, *window);
            // A field the window keeps hidden or disabled here is none the teacher can reach.
            if (!field->isVisible() || !field->isEnabled())
                continue;
            field->setFocus(Qt::TabFocusReason);
            where += QStringLiteral(" / ") + NameOf(field);
            QTRY_VERIFY2(field->hasFocus(), qPrintable(where));
        }
        errors.Clear();
        dialogs.clear();
        window.reset();
        QVERIFY2(errors.Count() == 0, qPrintable(where + QStringLiteral(": ") + errors.Places().join(", ")));
        QVERIFY2(errors.Boxes().isEmpty(),
                 qPrintable(where + QStringLiteral(": ") + errors.Boxes().value(0).text));
        QVERIFY2(dialogs.isEmpty(), qPrintable(where + QStringLiteral(": ") + dialogs.join(", ")));
    }
}

KALMORA_TEST_MAIN(tst_WindowsClosedWithFocus)
#include "tst_WindowsClosedWithFocus.moc"
