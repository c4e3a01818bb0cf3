/*
 * Queues clicks, sounds the beep and sets the wait cursor. Beep goes to one listener shared by the
 * whole program and falls back to the system's sound when none is set; the two guard classes set
 * their state on construction and put the earlier one back on destruction.
 */
#include "platform/forms/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

namespace forms {

void PostClick(QWidget* widget)
{
    if (!widget)
        return;
    if (qobject_cast<QAbstractButton*>(widget)) {
        // Qt drops the queued call if the button is destroyed before it runs.
        QMetaObject::invokeMethod(widget, "click", Qt::QueuedConnection);
        return;
    }
    const QPointF local(0, 0);
    const QPointF global = widget->mapToGlobal(local);
    // The event queue takes ownership of posted events, so they are made with new and not deleted
    // here.
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

namespace {
std::function<void()>& beepListener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

void Beep()
{
    if (beepListener())
        beepListener()();
    else
        QApplication::beep();
}

// The earlier listener is moved out before the new one goes in; nested listeners must therefore
// end in reverse order.
ScopedBeepListener::ScopedBeepListener(std::function<void()> listener) : m_prev(std::move(beepListener()))
{
    beepListener() = std::move(listener);
}

ScopedBeepListener::~ScopedBeepListener()
{
    beepListener() = std::move(m_prev);
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace forms
